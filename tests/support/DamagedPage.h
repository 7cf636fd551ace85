#pragma once

#include <QByteArray>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVector>

// Damages a table's b-tree in a closed database file, as a failing disk or a
// write cut short does. The pages are found through SQLite's dbstat table; the
// leaves, in key order, hold the table's rows in rowid order.
//
// Root, FirstLeaf, MiddleLeaf and LastLeaf overwrite one page with bytes that
// are no page at all: reading the table through it gives "database disk image
// is malformed".
//
// The others leave every page readable, so that a plain read of the table
// walks through the damage without an error; they need a table whose root is
// an interior page with leaves for children:
// - DuplicatedChild: the root's third child pointer names the second child's
//   leaf, whose rows are then read twice and the third leaf's never;
// - ForeignLeaf: the root's first child pointer names the root leaf of
//   another table (`other`), whose rows are then read as the table's own;
// - ZeroedBytes: 512 bytes in the middle of a middle leaf are set to zero;
// - SwappedLeaf: the table's first leaf and the first leaf of `other` trade
//   places, each tree naming the other's page. Where the rows of each fit the
//   range that the other's parent gives, SQLite's quick check sees nothing.
// - RootOverTwoChildren, RootOverThreeChildren: the root is copied over its
//   first two or three children, which then name them and the root's other
//   children again, each a tree as deep as one cares to follow it;
// - ChildNamesItself: the root's second child pointer names the root;
// - OverflowLoop: the last page of the first overflow chain of two pages or
//   more names the chain's first page as its next;
// - OverflowIntoAnother: the page of the first overflow chain of one page
//   names the first page of another chain as its next, which two rows then
//   share.
// These work on the tree of a table or of an index (`table` is its name);
// the overflow ones need rows with overflow chains of both lengths.
class DamagedPage
{
public:
    enum Which {
        Root,
        FirstLeaf,
        MiddleLeaf,
        LastLeaf,
        DuplicatedChild,
        ForeignLeaf,
        ZeroedBytes,
        SwappedLeaf,
        RootOverTwoChildren,
        RootOverThreeChildren,
        ChildNamesItself,
        OverflowLoop,
        OverflowIntoAnother
    };

    // Which rows (counted from 0 in rowid order) were on the damaged page, or
    // on the leaf that the damaged pointer named before: `rows` of them from
    // `first`; every row for the root. `rows` is -1 when nothing was damaged.
    int first = 0;
    int rows = -1;

    DamagedPage(const QString &file, const QString &table, Which which,
                const QString &other = QStringLiteral("UesrManagement"))
    {
        struct Page
        {
            qint64 number;
            int cells;
        };
        QVector<Page> leaves;
        qint64 root = 0;
        bool twoLevels = true; // every leaf a child of the root
        int total = 0;
        qint64 pageSize = 0;
        qint64 otherRoot = 0;
        qint64 otherLeaf = 0;
        QVector<QVector<qint64>> chains; // overflow pages, chain by chain
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("damage"));
            db.setDatabaseName(file);
            if (db.open()) {
                QSqlQuery query(db);
                query.prepare(QStringLiteral("select pageno, pagetype, ncell, path from dbstat where name = ? "
                                             "and pagetype in ('internal', 'leaf') order by path"));
                query.addBindValue(table);
                if (query.exec()) {
                    while (query.next()) {
                        const QString path = query.value(3).toString();
                        if (path == QLatin1String("/"))
                            root = query.value(0).toLongLong();
                        if (query.value(1).toString() == QLatin1String("leaf")) {
                            leaves.append({query.value(0).toLongLong(), query.value(2).toInt()});
                            total += query.value(2).toInt();
                            twoLevels = twoLevels && path.count(QLatin1Char('/')) == 2;
                        }
                    }
                }
                query.prepare(QStringLiteral("select pageno from dbstat where name = ? and path = '/' "
                                             "and pagetype = 'leaf'"));
                query.addBindValue(other);
                if (query.exec() && query.next())
                    otherRoot = query.value(0).toLongLong();
                query.prepare(QStringLiteral("select pageno from dbstat where name = ? and pagetype = 'leaf' "
                                             "order by path limit 1"));
                query.addBindValue(other);
                if (query.exec() && query.next())
                    otherLeaf = query.value(0).toLongLong();
                if (query.exec(QStringLiteral("pragma page_size")) && query.next())
                    pageSize = query.value(0).toLongLong();
                // Overflow pages by the cell they belong to, in the chain's order.
                query.prepare(QStringLiteral("select pageno, path from dbstat where name = ? "
                                             "and pagetype = 'overflow' order by path"));
                query.addBindValue(table);
                if (query.exec()) {
                    QString cell;
                    while (query.next()) {
                        const QString path = query.value(1).toString();
                        if (path.section(QLatin1Char('+'), 0, 0) != cell || chains.isEmpty())
                            chains.append(QVector<qint64>());
                        cell = path.section(QLatin1Char('+'), 0, 0);
                        chains.last().append(query.value(0).toLongLong());
                    }
                }
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("damage"));
        if (leaves.size() < 3 || root == 0 || pageSize == 0)
            return; // too small a table to tell its pages apart

        QFile out(file);
        if (!out.open(QIODevice::ReadWrite))
            return;
        const auto rowsBefore = [&](int leaf) {
            int count = 0;
            for (int i = 0; i < leaf; ++i)
                count += leaves.at(i).cells;
            return count;
        };
        if (which == Root || which == FirstLeaf || which == MiddleLeaf || which == LastLeaf) {
            qint64 page = root;
            int count = total;
            if (which != Root) {
                const int index = which == FirstLeaf ? 0 : which == MiddleLeaf ? leaves.size() / 2 : leaves.size() - 1;
                first = rowsBefore(index);
                page = leaves.at(index).number;
                count = leaves.at(index).cells;
            }
            if (out.seek((page - 1) * pageSize) && out.write(QByteArray(int(pageSize), '\xff')) == pageSize)
                rows = count;
            return;
        }
        if (which == SwappedLeaf) {
            const qint64 leaf = leaves.first().number;
            QByteArray pages[2];
            if (otherLeaf == 0 || !out.seek((leaf - 1) * pageSize)
                || (pages[0] = out.read(pageSize)).size() != pageSize || !out.seek((otherLeaf - 1) * pageSize)
                || (pages[1] = out.read(pageSize)).size() != pageSize)
                return;
            if (out.seek((leaf - 1) * pageSize) && out.write(pages[1]) == pageSize
                && out.seek((otherLeaf - 1) * pageSize) && out.write(pages[0]) == pageSize)
                rows = leaves.first().cells;
            return;
        }
        // The first four bytes of page `number`: an overflow page's next.
        const auto setNext = [&](qint64 number, qint64 next) {
            QByteArray pointer(4, '\0');
            for (int i = 0; i < 4; ++i)
                pointer[i] = char((next >> (8 * (3 - i))) & 0xff);
            return out.seek((number - 1) * pageSize) && out.write(pointer) == 4;
        };
        if (which == OverflowLoop || which == OverflowIntoAnother) {
            for (int i = 0; i < chains.size(); ++i) {
                if (which == OverflowLoop && chains.at(i).size() >= 2) {
                    if (setNext(chains.at(i).last(), chains.at(i).first()))
                        rows = 1;
                    return;
                }
                if (which == OverflowIntoAnother && chains.at(i).size() == 1 && chains.size() >= 2) {
                    if (setNext(chains.at(i).first(), chains.at(i == 0 ? 1 : 0).first()))
                        rows = 1;
                    return;
                }
            }
            return;
        }
        if (which == ZeroedBytes) {
            const int index = leaves.size() / 2;
            if (out.seek((leaves.at(index).number - 1) * pageSize + pageSize / 2 - 256)
                && out.write(QByteArray(512, '\0')) == 512) {
                first = rowsBefore(index);
                rows = leaves.at(index).cells;
            }
            return;
        }

        // A child pointer of the root: the first four bytes of a cell, whose
        // offset on the page is in the cell pointer array after the 12 bytes
        // of an interior page's header.
        if (!twoLevels || (which == ForeignLeaf && otherRoot == 0))
            return;
        const qint64 start = (root - 1) * pageSize;
        if (!out.seek(start))
            return;
        const QByteArray page = out.read(pageSize);
        // A table's interior page, or an index's.
        if (page.size() != pageSize || (quint8(page.at(0)) != 5 && quint8(page.at(0)) != 2))
            return;
        if (which == RootOverTwoChildren || which == RootOverThreeChildren) {
            const int children = which == RootOverTwoChildren ? 2 : 3;
            for (int i = 0; i < children; ++i) {
                if (!out.seek((leaves.at(i).number - 1) * pageSize) || out.write(page) != pageSize)
                    return;
            }
            rows = rowsBefore(children);
            return;
        }
        const auto cellOffset = [&](int cell) {
            return (quint8(page.at(12 + 2 * cell)) << 8) | quint8(page.at(13 + 2 * cell));
        };
        const int cells = (quint8(page.at(3)) << 8) | quint8(page.at(4));
        if (cells < 3)
            return;
        int cell = 0;
        QByteArray pointer(4, '\0');
        if (which == DuplicatedChild) {
            cell = 2;
            pointer = page.mid(cellOffset(1), 4);
        } else if (which == ChildNamesItself) {
            cell = 1;
            for (int i = 0; i < 4; ++i)
                pointer[i] = char((root >> (8 * (3 - i))) & 0xff);
        } else {
            for (int i = 0; i < 4; ++i)
                pointer[i] = char((otherRoot >> (8 * (3 - i))) & 0xff);
        }
        if (out.seek(start + cellOffset(cell)) && out.write(pointer) == 4) {
            first = rowsBefore(cell);
            rows = leaves.at(cell).cells;
        }
    }
};
