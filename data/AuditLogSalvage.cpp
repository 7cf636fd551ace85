#include "data/AuditLogSalvage.h"

#include "data/DatabaseHold.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include <unistd.h>

// The layout of the file is SQLite's (https://www.sqlite.org/fileformat2.html).
namespace {
// Deeper than any b-tree of a file that SQLite can write.
constexpr int MaxDepth = 40;
// The longest value SQLite stores.
constexpr quint64 MaxPayload = 1000000000;

enum PageType : quint8 { IndexInterior = 2, TableInterior = 5, IndexLeaf = 10, TableLeaf = 13 };

quint32 be16(const uchar *p)
{
    return (quint32(p[0]) << 8) | p[1];
}

quint32 be32(const uchar *p)
{
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3];
}

// The variable-length integer at `at`, which must end before `end`.
bool varint(const uchar *data, int at, int end, quint64 *value, int *length)
{
    quint64 v = 0;
    for (int i = 0; i < 9; ++i) {
        if (at + i >= end)
            return false;
        const uchar byte = data[at + i];
        if (i == 8) {
            *value = (v << 8) | byte;
            *length = 9;
            return true;
        }
        v = (v << 7) | (byte & 0x7f);
        if (!(byte & 0x80)) {
            *value = v;
            *length = i + 1;
            return true;
        }
    }
    return false;
}

// How much of a payload of `size` bytes a cell holds on its page; the rest
// goes to overflow pages.
quint64 localSize(quint64 size, quint32 usable, bool tableLeaf)
{
    const quint64 maxLocal = tableLeaf ? usable - 35 : (usable - 12) * 64 / 255 - 23;
    const quint64 minLocal = (usable - 12) * 32 / 255 - 23;
    if (size <= maxLocal)
        return size;
    const quint64 local = minLocal + (size - minLocal) % (usable - 4);
    return local <= maxLocal ? local : minLocal;
}

struct Cell
{
    int offset = 0;      // on the page
    int size = 0;        // bytes it takes on the page
    quint32 child = 0;   // interior pages
    quint64 key = 0;     // a table's rowid
    quint64 payload = 0; // leaves and index pages: the record's size
    int payloadAt = 0;   // where the record starts on the page
    int local = 0;       // how much of it is on the page
    quint32 overflow = 0;
};

struct Page
{
    quint8 type = 0;
    quint32 rightChild = 0;
    std::vector<Cell> cells;
};

// The cell at `at` of a page of `type`, which must lie within the usable bytes.
bool parseCell(const uchar *data, int at, quint32 usable, quint8 type, Cell *cell)
{
    const int end = int(usable);
    cell->offset = at;
    int length = 0;
    int next = at;
    if (type == TableInterior || type == IndexInterior) {
        if (at + 4 > end)
            return false;
        cell->child = be32(data + at);
        next += 4;
    }
    if (type == TableInterior) {
        if (!varint(data, next, end, &cell->key, &length))
            return false;
        cell->size = 4 + length;
        return at + cell->size <= end;
    }
    if (!varint(data, next, end, &cell->payload, &length))
        return false;
    next += length;
    if (type == TableLeaf) {
        if (!varint(data, next, end, &cell->key, &length))
            return false;
        next += length;
    }
    if (cell->payload > MaxPayload)
        return false;
    cell->payloadAt = next;
    cell->local = int(localSize(cell->payload, usable, type == TableLeaf));
    cell->size = next - at + cell->local + (quint64(cell->local) < cell->payload ? 4 : 0);
    cell->size = std::max(cell->size, 4);
    if (at + cell->size > end)
        return false;
    if (quint64(cell->local) < cell->payload)
        cell->overflow = be32(data + next + cell->local);
    return true;
}

// Parses b-tree page `number` and checks its layout as SQLite's own check
// does; false, with the reason, when it does not hold.
bool parsePage(const QByteArray &bytes, quint32 number, quint32 usable, Page *page, QString *reason)
{
    const auto fail = [reason](const char *text) {
        *reason = QString::fromLatin1(text);
        return false;
    };
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const int header = number == 1 ? 100 : 0;
    if (bytes.size() < int(usable) || header + 12 > int(usable))
        return fail("cannot be read");
    page->type = data[header];
    if (page->type != IndexInterior && page->type != TableInterior && page->type != IndexLeaf
        && page->type != TableLeaf)
        return fail("not a b-tree page");
    const bool interior = page->type == IndexInterior || page->type == TableInterior;
    const int headerSize = interior ? 12 : 8;
    const int cells = int(be16(data + header + 3));
    quint32 content = be16(data + header + 5);
    if (content == 0)
        content = 65536;
    const int cellsFirst = header + headerSize + 2 * cells;
    if (cellsFirst > int(content) || content > usable)
        return fail("cell pointers over the cell content");
    page->rightChild = interior ? be32(data + header + 8) : 0;

    // Every byte from the start of the cell content to the end of the usable
    // part belongs to one cell or one free block, or is one of the fragments
    // that the header counts.
    std::vector<std::pair<int, int>> used; // first and last byte
    page->cells.clear();
    page->cells.reserve(cells);
    for (int i = 0; i < cells; ++i) {
        const int at = int(be16(data + header + headerSize + 2 * i));
        Cell cell;
        if (at < int(content) || at > int(usable) - 4 || !parseCell(data, at, usable, page->type, &cell))
            return fail("a cell out of the page");
        page->cells.push_back(cell);
        used.emplace_back(at, at + cell.size - 1);
    }
    int block = int(be16(data + header + 1));
    for (int blocks = 0; block != 0; ++blocks) {
        if (blocks > int(usable) / 4 || block < int(content) || block > int(usable) - 4)
            return fail("a free block out of the page");
        const int size = int(be16(data + block + 2));
        const int next = int(be16(data + block));
        if (size < 4 || block + size > int(usable) || (next != 0 && next <= block + size + 3))
            return fail("a free block out of order");
        used.emplace_back(block, block + size - 1);
        block = next;
    }
    std::sort(used.begin(), used.end());
    int previous = int(content) - 1;
    int fragments = 0;
    for (const auto &range : used) {
        if (range.first <= previous)
            return fail("cells or free blocks overlap");
        fragments += range.first - previous - 1;
        previous = range.second;
    }
    fragments += int(usable) - previous - 1;
    if (fragments != data[header + 7])
        return fail("free bytes other than the header says");
    return true;
}

// True when `bytes` are UTF-8 as SQLite writes text: well formed, no NUL.
bool wellFormedText(const uchar *bytes, quint64 size)
{
    for (quint64 i = 0; i < size;) {
        const uchar lead = bytes[i];
        if (lead == 0)
            return false;
        int follow = 0;
        quint32 code = lead;
        if (lead < 0x80)
            follow = 0;
        else if ((lead & 0xe0) == 0xc0)
            follow = 1, code = lead & 0x1f;
        else if ((lead & 0xf0) == 0xe0)
            follow = 2, code = lead & 0x0f;
        else if ((lead & 0xf8) == 0xf0)
            follow = 3, code = lead & 0x07;
        else
            return false;
        if (size - i <= quint64(follow))
            return false;
        for (int k = 1; k <= follow; ++k) {
            if ((bytes[i + k] & 0xc0) != 0x80)
                return false;
            code = (code << 6) | (bytes[i + k] & 0x3f);
        }
        static const quint32 least[] = {0, 0x80, 0x800, 0x10000};
        if (code < least[follow] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        i += quint64(follow) + 1;
    }
    return true;
}

// The cells of table leaf `number` whose layout does not hold (zeros or
// noise over part of it): those that its cell pointers name, that lie within
// the page and overlap no other. False when the page is no table leaf.
// `dropped`, if given, counts the pointers of the page left out;
// `unaccounted`, if given, says whether bytes of the cell content that are
// not all zero lie in no cell read and no free block, beyond the fragments
// that the header counts: cells that no pointer names (a cell count set
// too low, say), whose entries may have been the last.
bool parseLeafCells(const QByteArray &bytes, quint32 number, quint32 usable, Page *page, int *dropped = nullptr,
                    bool *unaccounted = nullptr)
{
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const int header = number == 1 ? 100 : 0;
    if (bytes.size() < int(usable) || header + 8 > int(usable) || data[header] != TableLeaf)
        return false;
    page->type = TableLeaf;
    page->rightChild = 0;
    page->cells.clear();
    const int cells = int(be16(data + header + 3));
    const int cellsFirst = header + 8 + 2 * cells;
    if (cellsFirst > int(usable))
        return false;
    std::vector<Cell> found;
    for (int i = 0; i < cells; ++i) {
        const int at = int(be16(data + header + 8 + 2 * i));
        Cell cell;
        if (at >= cellsFirst && at <= int(usable) - 4 && parseCell(data, at, usable, TableLeaf, &cell))
            found.push_back(cell);
    }
    std::vector<int> order(found.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::sort(order.begin(), order.end(), [&found](int a, int b) { return found[a].offset < found[b].offset; });
    std::vector<bool> overlaps(found.size(), false);
    for (size_t i = 1; i < order.size(); ++i) {
        const Cell &before = found[order[i - 1]];
        if (found[order[i]].offset < before.offset + before.size)
            overlaps[order[i - 1]] = overlaps[order[i]] = true;
    }
    for (size_t i = 0; i < found.size(); ++i) {
        if (!overlaps[i])
            page->cells.push_back(found[i]);
    }
    if (dropped)
        *dropped = cells - int(page->cells.size());
    if (unaccounted) {
        std::vector<bool> covered(usable, false);
        const auto cover = [&covered](int from, int size) {
            for (int i = from; i < from + size && i < int(covered.size()); ++i)
                covered[size_t(i)] = true;
        };
        for (const Cell &cell : page->cells)
            cover(cell.offset, cell.size);
        // The free blocks, as far as their chain holds.
        int block = int(be16(data + header + 1));
        for (int blocks = 0; block >= cellsFirst && block <= int(usable) - 4 && blocks <= int(usable) / 4; ++blocks) {
            const int size = int(be16(data + block + 2));
            if (size < 4 || block + size > int(usable))
                break;
            cover(block, size);
            const int next = int(be16(data + block));
            if (next <= block)
                break;
            block = next;
        }
        // From the start of the cell content that the header gives, where
        // it lies after the cell pointers.
        const int content = std::max(cellsFirst, int(be16(data + header + 5)));
        int free = 0;
        for (int i = content; i < int(usable); ++i)
            free += !covered[size_t(i)] && data[i] != 0 ? 1 : 0;
        *unaccounted = free > data[header + 7];
    }
    return true;
}

// Decodes a record of at most `columns` columns; false when it is not whole.
// With `logRow`, only a row as the audit log holds it passes: exactly
// `columns` columns, each NULL, a text or a blob (its columns take text, so
// SQLite stores a number given to them as text), texts well formed.
bool decodeRecord(const QByteArray &record, int encoding, int columns, QVariant *values, bool logRow = false)
{
    const auto *data = reinterpret_cast<const uchar *>(record.constData());
    const quint64 size = quint64(record.size());
    quint64 headerSize = 0;
    int length = 0;
    if (!varint(data, 0, int(size), &headerSize, &length) || headerSize < quint64(length) || headerSize > size)
        return false;
    int at = length;
    quint64 body = headerSize;
    for (int column = 0; quint64(at) < headerSize; ++column) {
        quint64 type = 0;
        if (column >= columns || !varint(data, at, int(headerSize), &type, &length))
            return false;
        at += length;
        quint64 bytes = 0;
        if (type >= 12)
            bytes = (type - 12) / 2;
        else if (type == 10 || type == 11)
            return false;
        else
            bytes = type <= 4 ? type : type == 5 ? 6 : type <= 7 ? 8 : 0;
        if (bytes > size - body)
            return false;
        const uchar *value = data + body;
        if (logRow && type != 0 && type < 12)
            return false;
        if (logRow && type >= 13 && type % 2 == 1 && encoding != 2 && encoding != 3 && !wellFormedText(value, bytes))
            return false;
        if (type == 0) {
            values[column] = QVariant();
        } else if (type <= 6) {
            qint64 number = (value[0] & 0x80) ? -1 : 0;
            for (quint64 i = 0; i < bytes; ++i)
                number = qint64((quint64(number) << 8) | value[i]);
            values[column] = number;
        } else if (type == 7) {
            quint64 bits = 0;
            for (int i = 0; i < 8; ++i)
                bits = (bits << 8) | value[i];
            double number = 0;
            std::memcpy(&number, &bits, sizeof number);
            values[column] = number;
        } else if (type == 8 || type == 9) {
            values[column] = qint64(type - 8);
        } else if (type % 2 == 0) {
            values[column] = QByteArray(reinterpret_cast<const char *>(value), int(bytes));
        } else if (encoding == 2 || encoding == 3) {
            QVector<char16_t> units(int(bytes / 2));
            for (int i = 0; i < units.size(); ++i) {
                const uchar *unit = value + 2 * i;
                units[i] = encoding == 2 ? char16_t(unit[0] | (unit[1] << 8)) : char16_t((unit[0] << 8) | unit[1]);
            }
            if (logRow && (bytes % 2 != 0 || units.contains(char16_t(0))))
                return false;
            values[column] = QString::fromUtf16(units.constData(), units.size());
        } else {
            values[column] = QString::fromUtf8(reinterpret_cast<const char *>(value), int(bytes));
        }
        body += bytes;
        if (logRow && quint64(at) == headerSize && column != columns - 1)
            return false;
    }
    if (logRow && headerSize == quint64(length))
        return false;
    // A record that SQLite writes fills its payload.
    return body == size;
}

// The serial types of a record's columns, and where its values start, from
// the first `size` bytes of its payload; false when they do not hold its
// header whole.
bool recordHeader(const uchar *data, int size, std::vector<quint64> *types, int *bodyAt)
{
    quint64 headerSize = 0;
    int length = 0;
    if (!varint(data, 0, size, &headerSize, &length) || headerSize < quint64(length) || headerSize > quint64(size))
        return false;
    types->clear();
    for (int at = length; quint64(at) < headerSize; at += length) {
        quint64 type = 0;
        if (!varint(data, at, int(headerSize), &type, &length))
            return false;
        types->push_back(type);
    }
    *bodyAt = int(headerSize);
    return true;
}

// The bytes of a value of serial type `type`.
quint64 valueSize(quint64 type)
{
    return type >= 12 ? (type - 12) / 2 : type <= 4 ? type : type == 5 ? 6 : type <= 7 ? 8 : 0;
}

// A row of a table told by its rowid and its first value (serial type and
// bytes), as an index on that column names it.
QByteArray keyOf(qint64 rowid, quint64 type, const uchar *value)
{
    QByteArray key(reinterpret_cast<const char *>(&rowid), int(sizeof rowid));
    key += QByteArray::number(type) + ':';
    key.append(reinterpret_cast<const char *>(value), int(valueSize(type)));
    return key;
}

// The same of a row of a table from its record; empty for a first value
// that is NULL, which tells no row, or that `size` bytes do not hold.
QByteArray rowKey(qint64 rowid, const uchar *record, int size)
{
    std::vector<quint64> types;
    int bodyAt = 0;
    if (!recordHeader(record, size, &types, &bodyAt) || types.empty() || types.front() == 0
        || types.front() == 10 || types.front() == 11 || quint64(bodyAt) + valueSize(types.front()) > quint64(size))
        return QByteArray();
    return keyOf(rowid, types.front(), record + bodyAt);
}

// The row that an index's entry names: the rowid that ends its record, and
// its first value (serial type, and where it starts); false when the entry
// names none that rowKey tells.
bool indexEntry(const uchar *record, int size, qint64 *rowid, quint64 *type, int *valueAt)
{
    quint64 headerSize = 0;
    int length = 0;
    if (!varint(record, 0, size, &headerSize, &length) || headerSize < quint64(length) || headerSize > quint64(size))
        return false;
    quint64 first = 0;
    quint64 last = 0;
    quint64 before = 0; // the bytes of the values before the last
    int count = 0;
    for (int at = length; quint64(at) < headerSize; at += length) {
        quint64 next = 0;
        if (!varint(record, at, int(headerSize), &next, &length))
            return false;
        if (count == 0)
            first = next;
        else
            before += valueSize(last);
        if (before > quint64(size))
            return false;
        last = next;
        ++count;
    }
    if (count < 2 || last == 0 || last > 9 || last == 7)
        return false;
    const quint64 at = headerSize + before;
    if (at + valueSize(last) != quint64(size) || first == 0 || first == 10 || first == 11
        || headerSize + valueSize(first) > quint64(size))
        return false;
    qint64 value = last == 8 ? 0 : last == 9 ? 1 : ((record[at] & 0x80) ? -1 : 0);
    for (quint64 i = 0; i < valueSize(last); ++i)
        value = qint64((quint64(value) << 8) | record[at + i]);
    *rowid = value;
    *type = first;
    *valueAt = int(headerSize);
    return true;
}

// A fingerprint of the key of a row (keyOf): rows of equal keys have equal
// fingerprints, rows of other keys seldom do.
quint64 fingerprint(qint64 rowid, quint64 type, const uchar *value)
{
    quint64 hash = 0xcbf29ce484222325ULL ^ (quint64(rowid) * 0x9e3779b97f4a7c15ULL);
    hash = (hash ^ type) * 0x100000001b3ULL;
    const quint64 size = valueSize(type);
    for (quint64 i = 0; i < size; ++i)
        hash = (hash ^ value[i]) * 0x100000001b3ULL;
    return hash ^ (hash >> 31);
}

// The pages that one walk of the file has read. A walk reads each page once
// at most: a page that it meets again (a child pointer that names a page of
// the tree above, or twice the same, an overflow chain that comes back or
// runs into another) is damage, and the walk goes no further there; so every
// walk ends, and none reads more pages than the file holds.
class PagesRead
{
public:
    explicit PagesRead(quint32 pageCount)
        : m_read(size_t(pageCount) + 1, false)
    {
    }
    // True the first time the walk meets page `number` of the file.
    bool first(quint32 number)
    {
        if (number >= m_read.size() || m_read[number])
            return false;
        m_read[number] = true;
        return true;
    }

private:
    std::vector<bool> m_read;
};

// The database file, page by page, and what is known of its pages.
class Pages
{
public:
    explicit Pages(const QString &name)
        : m_file(std::make_unique<QFile>(name))
    {
    }
    // A hold of this process on the file keeps its lock.
    ~Pages() { DatabaseHold::closeLater(std::move(m_file)); }
    Pages(const Pages &) = delete;
    Pages &operator=(const Pages &) = delete;

    // Reads the header; false, with the reason, when the file is no SQLite database.
    bool open(QString *reason)
    {
        if (!m_file->open(QIODevice::ReadOnly)) {
            *reason = m_file->errorString();
            return false;
        }
        const QByteArray header = m_file->read(100);
        const auto *data = reinterpret_cast<const uchar *>(header.constData());
        if (header.size() < 100 || !header.startsWith(QByteArray("SQLite format 3", 16))) {
            *reason = QStringLiteral("not an SQLite database");
            return false;
        }
        pageSize = be16(data + 16) == 1 ? 65536 : be16(data + 16);
        if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0 || pageSize - data[20] < 480) {
            *reason = QStringLiteral("no page size in the header");
            return false;
        }
        usable = pageSize - data[20];
        encoding = int(be32(data + 56));
        // The size that the header states, when it is valid, but no page
        // past the end of the file.
        const quint32 filePages = quint32(std::min<qint64>(m_file->size() / pageSize, 0xffffffff));
        const quint32 stated = be32(data + 28);
        const bool statedValid = stated != 0 && be32(data + 92) == be32(data + 24);
        pageCount = statedValid ? std::min(stated, filePages) : filePages;
        // Pages lost at the end may have held any of the log's.
        cutShort = m_file->size() % pageSize != 0 || (statedValid && filePages < stated);
        freelistTrunk = be32(data + 32);
        autoVacuum = be32(data + 52) != 0;
        references.assign(size_t(pageCount) + 1, 0);
        return true;
    }

    // Page `number` (from 1); shorter than a page when the file ends before it.
    QByteArray page(quint32 number)
    {
        if (number < 1 || number > pageCount)
            return QByteArray();
        if (number < m_windowFirst || number - m_windowFirst >= m_windowPages) {
            // A page a little after the one read last: the walk goes through
            // pages written one after the other, as the leaves of a table
            // that grew by its rowids are, and the next of them come in the
            // same read.
            const bool onward = number > m_lastRead && number - m_lastRead <= ReadAheadGap;
            const quint32 pages = onward ? std::min<quint32>(ReadAhead, pageCount - number + 1) : 1;
            m_window.resize(int(pages * pageSize));
            qint64 done = 0;
            while (done < m_window.size()) {
                const ssize_t got = ::pread(m_file->handle(), m_window.data() + done, size_t(m_window.size() - done),
                                            off_t(qint64(number - 1) * pageSize + done));
                if (got < 0 && errno == EINTR)
                    continue;
                if (got <= 0)
                    break;
                done += got;
            }
            m_window.truncate(int(done));
            m_windowFirst = number;
            m_windowPages = quint32(done / pageSize) + (done % pageSize != 0 ? 1 : 0);
        }
        m_lastRead = number;
        return m_window.mid(int((number - m_windowFirst) * pageSize), int(pageSize));
    }

    bool exists(quint32 number) const { return number >= 1 && number <= pageCount; }

    // Counts a reference to `number`; true the first time.
    bool reach(quint32 number)
    {
        if (!exists(number))
            return false;
        if (references[number] < 255)
            ++references[number];
        return references[number] == 1;
    }

    // The record of `cell` on `bytes`, with its overflow chain, none of whose
    // pages the walk that reads it (`read`) has read before: a chain that
    // comes back to a page, or takes one of another chain or of the tree,
    // is no record. With `named` 0 or more, every overflow page must be
    // named that often in the file (once, by this chain alone, when the page
    // of the cell was counted; never when it was not), and the chain must
    // end with the payload.
    bool payload(const QByteArray &bytes, const Cell &cell, int named, PagesRead &read, QByteArray *record)
    {
        *record = bytes.mid(cell.payloadAt, cell.local);
        quint64 rest = cell.payload - quint64(cell.local);
        quint32 next = cell.overflow;
        while (rest > 0) {
            if (!exists(next) || next == 1 || (named >= 0 && references[next] != named) || !read.first(next))
                return false;
            const QByteArray overflow = page(next);
            if (overflow.size() < int(usable))
                return false;
            const quint64 take = std::min<quint64>(rest, usable - 4);
            record->append(overflow.constData() + 4, int(take));
            rest -= take;
            next = be32(reinterpret_cast<const uchar *>(overflow.constData()));
        }
        // The chain ends where the size says, as SQLite writes it: one that
        // goes on took pages of another chain.
        return named < 0 || next == 0;
    }

    // Counts the pages of the tree at `root`, each overflow page among them.
    void countTree(quint32 root, int depth)
    {
        if (!reach(root) || depth > MaxDepth)
            return;
        const QByteArray bytes = page(root);
        Page parsed;
        QString reason;
        if (!parsePage(bytes, root, usable, &parsed, &reason))
            return;
        for (const Cell &cell : parsed.cells) {
            if (quint64(cell.local) < cell.payload)
                countChain(cell.overflow, (cell.payload - quint64(cell.local) + usable - 5) / (usable - 4));
        }
        if (parsed.type == TableInterior || parsed.type == IndexInterior) {
            for (const Cell &cell : parsed.cells)
                countTree(cell.child, depth + 1);
            countTree(parsed.rightChild, depth + 1);
        }
    }

    void countChain(quint32 first, quint64 length)
    {
        quint32 next = first;
        for (quint64 i = 0; i < length && reach(next); ++i) {
            const QByteArray overflow = page(next);
            if (overflow.size() < 4)
                return;
            next = be32(reinterpret_cast<const uchar *>(overflow.constData()));
        }
    }

    void countFreelist()
    {
        quint32 trunk = freelistTrunk;
        while (trunk != 0 && reach(trunk)) {
            const QByteArray bytes = page(trunk);
            if (bytes.size() < int(usable))
                return;
            const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
            const quint32 leaves = be32(data + 4);
            if (leaves > usable / 4 - 2)
                return;
            for (quint32 i = 0; i < leaves; ++i)
                reach(be32(data + 8 + 4 * i));
            trunk = be32(data);
        }
    }

    // The pages that map the others' parents in a file that vacuums itself.
    void countPointerMaps()
    {
        if (!autoVacuum)
            return;
        for (quint64 number = 2; number <= pageCount; number += usable / 5 + 1)
            reach(quint32(number));
    }

    quint32 pageSize = 0;
    quint32 usable = 0;
    quint32 pageCount = 0;
    int encoding = 1;
    quint32 freelistTrunk = 0;
    bool autoVacuum = false;
    bool cutShort = false; // the file ends in a page, or before the last page its header names
    std::vector<quint8> references; // by page number, up to 255

private:
    // Pages read at once where a walk reads on through the file, and how
    // far after the page read last a page may lie for that.
    static constexpr quint32 ReadAhead = 16;
    static constexpr quint32 ReadAheadGap = 4;

    std::unique_ptr<QFile> m_file;
    // The pages read last, from m_windowFirst on.
    QByteArray m_window;
    quint32 m_windowFirst = 0;
    quint32 m_windowPages = 0;
    quint32 m_lastRead = 0;
};

// A table or an index of the schema, with the root page of its tree.
struct SchemaObject
{
    bool table = false;
    QString name;
    QString tableName; // of an index, the table it indexes
    quint32 root = 0;

    bool isLog() const { return tableName.compare(QLatin1String("AuditLog"), Qt::CaseInsensitive) == 0; }
};

// The tables and indexes of the schema; read leniently, as far as the schema
// can be read.
void readSchema(Pages &pages, quint32 number, int depth, PagesRead &read, std::vector<SchemaObject> *objects)
{
    if (!pages.exists(number) || depth > MaxDepth || !read.first(number))
        return;
    const QByteArray bytes = pages.page(number);
    Page page;
    QString reason;
    if (!parsePage(bytes, number, pages.usable, &page, &reason))
        return;
    if (page.type == TableInterior) {
        for (const Cell &cell : page.cells)
            readSchema(pages, cell.child, depth + 1, read, objects);
        readSchema(pages, page.rightChild, depth + 1, read, objects);
        return;
    }
    if (page.type != TableLeaf)
        return;
    for (const Cell &cell : page.cells) {
        QByteArray record;
        QVariant values[5]; // type, name, table, root page, definition
        if (!pages.payload(bytes, cell, -1, read, &record) || !decodeRecord(record, pages.encoding, 5, values))
            continue;
        const QString type = values[0].toString();
        const qint64 root = values[3].type() == QVariant::LongLong ? values[3].toLongLong() : 0;
        if ((type != QLatin1String("table") && type != QLatin1String("index")) || root < 1 || root > 0xffffffff)
            continue;
        SchemaObject object;
        object.table = type == QLatin1String("table");
        object.name = values[1].toString();
        object.tableName = values[2].toString();
        object.root = quint32(root);
        objects->push_back(object);
    }
}

// Rows of the log that an index of another table may name, each told by a
// fingerprint of its key (rowKey): eight bytes a row, however much the other
// tables hold. A row whose first value is not on its page, nor at hand
// without its overflow chain, is told by its rowid alone.
class LogRows
{
public:
    // A row of `rowid` whose record has `total` bytes, the first `available` of them at `record`.
    void add(qint64 rowid, const uchar *record, int available, quint64 total)
    {
        const int atHand = int(std::min<quint64>(quint64(std::max(available, 0)), total));
        const bool whole = quint64(atHand) == total;
        quint64 headerSize = 0;
        int length = 0;
        if (!varint(record, 0, atHand, &headerSize, &length)) {
            if (!whole)
                keep(rowid);
            return;
        }
        // No first value, or none that a key tells (rowKey).
        if (headerSize <= quint64(length) || headerSize > total)
            return;
        quint64 type = 0;
        int typeLength = 0;
        if (!varint(record, length, int(std::min<quint64>(headerSize, quint64(atHand))), &type, &typeLength)) {
            if (headerSize > quint64(atHand))
                keep(rowid);
            return;
        }
        if (type == 0 || type == 10 || type == 11 || headerSize + valueSize(type) > total)
            return;
        if (headerSize + valueSize(type) > quint64(atHand)) {
            keep(rowid);
            return;
        }
        m_fingerprints.push_back(fingerprint(rowid, type, record + headerSize));
        bound(rowid);
    }

    // Sorts what was added, for mayBeNamed().
    void finish()
    {
        std::sort(m_fingerprints.begin(), m_fingerprints.end());
        m_fingerprints.erase(std::unique(m_fingerprints.begin(), m_fingerprints.end()), m_fingerprints.end());
        std::sort(m_anyValue.begin(), m_anyValue.end());
        m_anyValue.erase(std::unique(m_anyValue.begin(), m_anyValue.end()), m_anyValue.end());
    }

    bool empty() const { return m_fingerprints.empty() && m_anyValue.empty(); }

    // Whether an index entry that names the row of `rowid` whose first value,
    // of serial type `type`, is at `value` may name one of these rows.
    bool mayBeNamed(qint64 rowid, quint64 type, const uchar *value) const
    {
        return rowid >= m_low && rowid <= m_high
               && (std::binary_search(m_anyValue.cbegin(), m_anyValue.cend(), rowid)
                   || std::binary_search(m_fingerprints.cbegin(), m_fingerprints.cend(),
                                         fingerprint(rowid, type, value)));
    }

private:
    void keep(qint64 rowid)
    {
        m_anyValue.push_back(rowid);
        bound(rowid);
    }
    void bound(qint64 rowid)
    {
        m_low = std::min(m_low, rowid);
        m_high = std::max(m_high, rowid);
    }

    std::vector<quint64> m_fingerprints;
    std::vector<qint64> m_anyValue;
    qint64 m_low = std::numeric_limits<qint64>::max();
    qint64 m_high = std::numeric_limits<qint64>::min();
};

// Rows that indexes name (rowKey), and their rowids, which are looked up first.
struct RowKeys
{
    QSet<QByteArray> keys;
    QSet<qint64> rowids;

    bool contains(qint64 rowid, const uchar *record, int size) const
    {
        return rowids.contains(rowid) && keys.contains(rowKey(rowid, record, size));
    }
};

// The entries of the index's tree at `root` that may name one of `rows`,
// kept exactly (rowKey). A leaf of another table put in the log's tree holds
// rows of the log's shape at times (four texts), but the table's index names
// them. The tree is read leniently, as far as it can be read.
void namingEntries(Pages &pages, quint32 root, int depth, PagesRead &read, const LogRows &rows, RowKeys *keys)
{
    if (!pages.exists(root) || depth > MaxDepth || !read.first(root))
        return;
    const QByteArray bytes = pages.page(root);
    Page page;
    QString reason;
    if (!parsePage(bytes, root, pages.usable, &page, &reason)
        || (page.type != IndexInterior && page.type != IndexLeaf))
        return;
    QByteArray whole;
    for (const Cell &cell : page.cells) {
        const uchar *record = reinterpret_cast<const uchar *>(bytes.constData()) + cell.payloadAt;
        int size = cell.local;
        bool atHand = quint64(cell.local) == cell.payload;
        if (!atHand && pages.payload(bytes, cell, -1, read, &whole)) {
            record = reinterpret_cast<const uchar *>(whole.constData());
            size = whole.size();
            atHand = true;
        }
        qint64 rowid = 0;
        quint64 type = 0;
        int valueAt = 0;
        if (atHand && indexEntry(record, size, &rowid, &type, &valueAt)
            && rows.mayBeNamed(rowid, type, record + valueAt)) {
            keys->keys.insert(keyOf(rowid, type, record + valueAt));
            keys->rowids.insert(rowid);
        }
        if (page.type == IndexInterior)
            namingEntries(pages, cell.child, depth + 1, read, rows, keys);
    }
    if (page.type == IndexInterior)
        namingEntries(pages, page.rightChild, depth + 1, read, rows, keys);
}

// The entries of the indexes of tables other than the log that name one of `rows`.
RowKeys otherTablesEntries(Pages &pages, const std::vector<SchemaObject> &objects, const LogRows &rows)
{
    RowKeys keys;
    if (rows.empty())
        return keys;
    for (const SchemaObject &object : objects) {
        if (!object.table && !object.isLog()) {
            PagesRead read(pages.pageCount);
            namingEntries(pages, object.root, 0, read, rows, &keys);
        }
    }
    return keys;
}

// True when a row of the log's tree is one that an index of another table names.
bool namedElsewhere(const RowKeys &keys, qint64 rowid, const QByteArray &record)
{
    return keys.contains(rowid, reinterpret_cast<const uchar *>(record.constData()), record.size());
}

// Whether the tree at `root` holds only rows of its table, as far as their
// shape tells: `columns` of them (any number when 0); for the log, each a
// NULL, a text or a blob, no row that another table's index names (`keys`),
// and no page below the root empty, nor any met twice. What was found first,
// or empty. The log's rows go to `rows`, if given.
QString strayRows(Pages &pages, quint32 root, const QString &table, int columns, bool log, const RowKeys &keys,
                  PagesRead &read, LogRows *rows, int depth = 0)
{
    // A page of another table that cannot be read tells nothing of the log:
    // SQLite's check is the judge of it.
    if (!pages.exists(root) || depth > MaxDepth)
        return log ? QStringLiteral("page %1 of %2: no page of the file").arg(root).arg(table) : QString();
    if (!read.first(root))
        return log ? QStringLiteral("page %1 of %2: named more than once").arg(root).arg(table) : QString();
    const QByteArray bytes = pages.page(root);
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    Page page;
    QString reason;
    if (!parsePage(bytes, root, pages.usable, &page, &reason))
        return log ? QStringLiteral("page %1 of %2: %3").arg(root).arg(table, reason) : QString();
    if (page.type != TableInterior && page.type != TableLeaf)
        return log ? QStringLiteral("page %1 of %2: not a page of a table").arg(root).arg(table) : QString();
    if (log && depth > 0 && page.cells.empty())
        return QStringLiteral("page %1 of %2: an empty page").arg(root).arg(table);
    if (page.type == TableInterior) {
        for (const Cell &cell : page.cells) {
            const QString found = strayRows(pages, cell.child, table, columns, log, keys, read, rows, depth + 1);
            if (!found.isEmpty())
                return found;
        }
        return strayRows(pages, page.rightChild, table, columns, log, keys, read, rows, depth + 1);
    }
    std::vector<quint64> types;
    QByteArray whole;
    for (const Cell &cell : page.cells) {
        const uchar *record = data + cell.payloadAt;
        int size = cell.local;
        int bodyAt = 0;
        // The header, and for the log the first value, on the page as a rule.
        if (!recordHeader(record, size, &types, &bodyAt)
            || (log && !types.empty() && quint64(bodyAt) + valueSize(types.front()) > quint64(size))) {
            if (!pages.payload(bytes, cell, -1, read, &whole)
                || !recordHeader(reinterpret_cast<const uchar *>(whole.constData()), whole.size(), &types, &bodyAt)) {
                if (log)
                    return QStringLiteral("page %1 of %2: a row that is not whole").arg(root).arg(table);
                continue;
            }
            record = reinterpret_cast<const uchar *>(whole.constData());
            size = whole.size();
        }
        bool shaped = columns == 0 || int(types.size()) == columns;
        for (size_t i = 0; log && shaped && i < types.size(); ++i)
            shaped = types[i] == 0 || types[i] >= 12;
        if (!shaped || (log && keys.contains(qint64(cell.key), record, size)))
            return QStringLiteral("page %1 of %2: rows of another table").arg(root).arg(table);
        if (rows)
            rows->add(qint64(cell.key), record, size, cell.payload);
    }
    return QString();
}

// Walks the audit log's tree, handing on the entries of sound pages, and the
// whole entries of a leaf whose layout does not hold. Run first to gather the
// rows that it may hand on (`rows`), it hands on none but reads the same
// pages of the tree, and more.
class LogWalk
{
public:
    LogWalk(Pages &pages, const RowKeys &otherKeys, const std::function<bool(const AuditLogSalvage::Entry &)> &take,
            LogRows *rows = nullptr)
        : m_pages(pages)
        , m_otherKeys(otherKeys)
        , m_take(take)
        , m_rows(rows)
        , m_read(pages.pageCount)
    {
    }

    struct Bound
    {
        bool set = false;
        qint64 value = 0;
    };

    // False when `take` stopped the walk. The log's rowids start at 1.
    bool walk(quint32 root)
    {
        return walk(root, {true, 0}, {}, 0);
    }

    // The highest rowid read, 0 when none was, and how many entries were.
    qint64 last() const { return m_last; }
    qint64 taken() const { return m_taken; }
    // True when something was not read after the last entry that was.
    bool endNotRead() const { return m_notRead; }
    QString problem() const { return m_problem; }

private:
    bool walk(quint32 number, Bound low, Bound high, int depth)
    {
        if (m_stopped)
            return false;
        if (depth > MaxDepth)
            return notSound(number, "too deep");
        if (number < 2 || !m_pages.exists(number))
            return notSound(number, "no page of the file");
        if (m_pages.references[number] != 1 || !m_read.first(number))
            return notSound(number, "named more than once in the file");
        const QByteArray bytes = m_pages.page(number);
        Page page;
        QString reason;
        const bool laidOut = parsePage(bytes, number, m_pages.usable, &page, &reason);
        if (!laidOut) {
            // A leaf with zeros or noise over part of it: its cells that are
            // whole are read, one by one. Nothing of it was counted, so
            // neither was any overflow page of its cells.
            int dropped = 0;
            bool unaccounted = false;
            if (!parseLeafCells(bytes, number, m_pages.usable, &page, &dropped, &unaccounted))
                return notSound(number, qPrintable(reason));
            notSound(number, qPrintable(reason));
            const bool going = readLeaf(page, bytes, low, high, 0);
            // A cell left out, or one that no pointer names, may have been
            // the page's last.
            m_notRead = m_notRead || dropped > 0 || unaccounted;
            return going;
        }
        if (page.type != TableInterior && page.type != TableLeaf)
            return notSound(number, "not a page of a table");
        // SQLite leaves no page empty but the root of an empty table: an
        // empty page below the root is another table's root put in its place.
        if (page.cells.empty() && (depth > 0 || page.type == TableInterior))
            return notSound(number, "an empty page");
        // Keys in order, within the parent's range: above `low`, up to `high`.
        Bound previous = low;
        for (const Cell &cell : page.cells) {
            const qint64 key = qint64(cell.key);
            if ((previous.set && key <= previous.value) || (high.set && key > high.value))
                return notSound(number, "keys out of order");
            previous = {true, key};
        }
        if (page.type == TableInterior) {
            Bound from = low;
            for (const Cell &cell : page.cells) {
                const Bound to{true, qint64(cell.key)};
                if (!walk(cell.child, from, to, depth + 1))
                    return false;
                from = to;
            }
            return walk(page.rightChild, from, high, depth + 1);
        }
        const bool whole = readLeaf(page, bytes, low, high, 1);
        if (whole && !m_stopped && m_skipped)
            notSound(number, "an entry that is not whole");
        return whole;
    }

    // Hands on the entries of a leaf, in key order, that are whole rows of
    // the log with keys in order and within the parent's range; the overflow
    // pages of each named `named` times in the file. Gathering rows, takes
    // every cell's, as far as its page holds it, and reads no overflow page.
    bool readLeaf(const Page &page, const QByteArray &bytes, Bound low, Bound high, int named)
    {
        m_skipped = false;
        if (m_rows) {
            for (const Cell &cell : page.cells)
                m_rows->add(qint64(cell.key), reinterpret_cast<const uchar *>(bytes.constData()) + cell.payloadAt,
                            cell.local, cell.payload);
            return true;
        }
        Bound previous = low;
        for (const Cell &cell : page.cells) {
            AuditLogSalvage::Entry entry;
            entry.rowid = qint64(cell.key);
            QByteArray record;
            if ((previous.set && entry.rowid <= previous.value) || (high.set && entry.rowid > high.value)
                || !m_pages.payload(bytes, cell, named, m_read, &record)
                || !decodeRecord(record, m_pages.encoding, 4, entry.values, true)
                || namedElsewhere(m_otherKeys, entry.rowid, record)) {
                m_skipped = true;
                m_notRead = true;
                continue;
            }
            previous = {true, entry.rowid};
            m_last = entry.rowid;
            ++m_taken;
            m_notRead = false;
            if (!m_take(entry)) {
                m_stopped = true;
                return false;
            }
        }
        return true;
    }

    bool notSound(quint32 number, const char *reason)
    {
        if (m_problem.isEmpty())
            m_problem = QStringLiteral("page %1 of the audit log: %2").arg(number).arg(QLatin1String(reason));
        m_notRead = true;
        return true;
    }

    Pages &m_pages;
    const RowKeys &m_otherKeys;
    const std::function<bool(const AuditLogSalvage::Entry &)> &m_take;
    LogRows *m_rows;
    PagesRead m_read;
    qint64 m_last = 0;
    qint64 m_taken = 0;
    bool m_notRead = false;
    bool m_skipped = false;
    bool m_stopped = false;
    QString m_problem;
};

// True when a page that nothing in the file names may hold entries of the
// log above `last`, the last entry read. Such pages are left where the page
// that named them was lost. A table leaf, whole or not, may when it has a
// cell that is a whole row of the log's shape and a key above it, and that
// no index of another table names; other tables' rows of four texts look
// the same, so it is not read, but the end of the log is then not known.
// Where the log was read without a fault (`clean`), nothing in it explains
// such pages: its root may have been put over by a sound page, leaving the
// rest of the log, or its cells' overflow pages, unnamed. Then any such
// leaf, and any page that is no b-tree page (an overflow page, zeros,
// noise), may.
// The rows of such leaves are gathered first, and looked up among the
// entries of the other tables' indexes that may name them; each page of the
// file is read once a round, each overflow page once.
bool entriesBeyond(Pages &pages, const std::vector<SchemaObject> &objects, qint64 last, bool clean)
{
    // The page that holds the byte at 1 GiB, which SQLite never uses.
    const quint64 pending = 0x40000000ULL / pages.pageSize + 1;
    LogRows rows;
    // Gathers the rows of the log's shape into `rows` (true at once for one
    // that no index can name), or, with `named`, finds one that it does not name.
    const auto look = [&](const RowKeys *named) {
        PagesRead chains(pages.pageCount);
        for (quint32 number = 2; number <= pages.pageCount; ++number) {
            if (pages.references[number] != 0 || number == pending)
                continue;
            const QByteArray bytes = pages.page(number);
            Page page;
            QString reason;
            if (!parsePage(bytes, number, pages.usable, &page, &reason)) {
                if (!parseLeafCells(bytes, number, pages.usable, &page)) {
                    if (clean)
                        return true;
                    continue;
                }
            } else if (page.type != TableLeaf) {
                continue;
            }
            for (const Cell &cell : page.cells) {
                QByteArray record;
                QVariant values[4];
                if ((!clean && qint64(cell.key) <= last) || !pages.payload(bytes, cell, -1, chains, &record)
                    || !decodeRecord(record, pages.encoding, 4, values, true))
                    continue;
                const auto *data = reinterpret_cast<const uchar *>(record.constData());
                if (named) {
                    if (!named->contains(qint64(cell.key), data, record.size()))
                        return true;
                } else if (rowKey(qint64(cell.key), data, record.size()).isEmpty()) {
                    return true;
                } else {
                    rows.add(qint64(cell.key), data, record.size(), quint64(record.size()));
                }
            }
        }
        return false;
    };
    if (look(nullptr))
        return true;
    if (rows.empty())
        return false;
    rows.finish();
    const RowKeys named = otherTablesEntries(pages, objects, rows);
    return look(&named);
}
} // namespace

AuditLogSalvage::AuditLogSalvage(const QString &file)
    : m_file(file)
{
}

bool AuditLogSalvage::read(const std::function<bool(const Entry &)> &take)
{
    m_unread = 0;
    m_unreadKnown = false;
    m_problem.clear();
    Pages pages(m_file);
    if (!pages.open(&m_problem))
        return true;
    PagesRead schemaRead(pages.pageCount);
    std::vector<SchemaObject> objects;
    readSchema(pages, 1, 0, schemaRead, &objects);
    std::vector<quint32> roots;
    std::vector<quint32> logRoots;
    for (const SchemaObject &object : objects) {
        roots.push_back(object.root);
        if (object.table && object.isLog())
            logRoots.push_back(object.root);
    }
    if (logRoots.size() != 1) {
        m_problem = logRoots.empty() ? QStringLiteral("no audit log in the schema")
                                     : QStringLiteral("more than one audit log in the schema");
        return true;
    }
    pages.countTree(1, 0);
    for (const quint32 root : roots)
        pages.countTree(root, 0);
    pages.countFreelist();
    pages.countPointerMaps();

    // The rows that the walk may hand on, and those of them that another
    // table's index names.
    LogRows rows;
    const RowKeys none;
    LogWalk(pages, none, take, &rows).walk(logRoots.front());
    rows.finish();
    const RowKeys otherKeys = otherTablesEntries(pages, objects, rows);
    LogWalk walk(pages, otherKeys, take);
    const bool whole = walk.walk(logRoots.front());
    // Every rowid up to the last one read that was not read is an entry lost.
    m_unread = walk.last() - walk.taken();
    m_problem = walk.problem();
    m_unreadKnown = whole && !walk.endNotRead();
    if (m_unreadKnown && pages.cutShort) {
        m_unreadKnown = false;
        if (m_problem.isEmpty())
            m_problem = QStringLiteral("the file is cut short");
    }
    if (m_unreadKnown && entriesBeyond(pages, objects, walk.last(), m_problem.isEmpty())) {
        m_unreadKnown = false;
        if (m_problem.isEmpty())
            m_problem = QStringLiteral("pages that no page names");
    }
    // A log that reads empty in a damaged file does not tell whether its root
    // was put over by another table's empty root.
    if (m_unreadKnown && m_problem.isEmpty() && walk.last() == 0) {
        m_unreadKnown = false;
        m_problem = QStringLiteral("no audit entry");
    }
    return whole;
}

QString AuditLogSalvage::strayRows(const QString &file, const QHash<QString, int> &columns)
{
    Pages pages(file);
    QString problem;
    if (!pages.open(&problem))
        return problem;
    PagesRead schemaRead(pages.pageCount);
    std::vector<SchemaObject> objects;
    readSchema(pages, 1, 0, schemaRead, &objects);
    // The shape of every table's rows; the log's are gathered on the way.
    LogRows rows;
    const RowKeys none;
    for (const SchemaObject &object : objects) {
        if (!object.table)
            continue;
        PagesRead read(pages.pageCount);
        const QString found = ::strayRows(pages, object.root, object.name, columns.value(object.name.toLower()),
                                          object.isLog(), none, read, object.isLog() ? &rows : nullptr);
        if (!found.isEmpty())
            return found;
    }
    // The log's rows that an index of another table may name are looked at
    // again, against those entries.
    rows.finish();
    const RowKeys named = otherTablesEntries(pages, objects, rows);
    if (named.keys.isEmpty())
        return QString();
    for (const SchemaObject &object : objects) {
        if (!object.table || !object.isLog())
            continue;
        PagesRead read(pages.pageCount);
        const QString found = ::strayRows(pages, object.root, object.name, columns.value(object.name.toLower()),
                                          true, named, read, nullptr);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}
