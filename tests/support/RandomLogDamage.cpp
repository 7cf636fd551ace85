/*
 * Builds, from a seed, one audit-log database with random damage and checks what
 * AuditLogCarry::carry makes of it. The constructor writes a live file and a backup through Qt's
 * SQLite driver, may add rows of other tables, reads page numbers from dbstat, then changes the
 * live file's raw bytes page by page once or twice. It carries the damaged log into a copy of the
 * backup and compares the carried entries, each quoted by SQLite, with those written, those the
 * damaged file still reads and those of other tables. description() reports the case; failure()
 * names the first broken expectation.
 */
#include "tests/support/RandomLogDamage.h"

#include "data/Schema.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QVector>

#include <utility>

namespace {
// One connection name serves every helper: each adds it, uses it and removes it before it returns,
// so the helpers run one after another and never hold two connections.
const QString Connection = QStringLiteral("randomlogdamage");

using Entry = QVariantList; // time, operator, type, details

// Runs `before` on `file`, then inserts `rows` with `statement`, each row's
// values bound, in one transaction.
bool insert(const QString &file, const QString &statement, const QVector<QVariantList> &rows, QString *error,
            const QStringList &before = {})
{
    // ok chains every step: after the first failure the later exec(), transaction and commit calls
    // are skipped by short-circuit.
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Connection);
        db.setDatabaseName(file);
        ok = db.open();
        QSqlQuery query(db);
        // Nothing waits for the writes to reach the disk: no file here needs
        // to outlive a crash of the machine.
        ok = ok && query.exec(QStringLiteral("pragma synchronous = off"));
        for (const QString &run : before)
            ok = ok && query.exec(run);
        ok = ok && db.transaction() && query.prepare(statement);
        // Each row's values are bound in order to the ? placeholders of the one prepared
        // statement, which is then executed once per row.
        for (const QVariantList &row : rows) {
            for (const QVariant &value : row)
                query.addBindValue(value);
            ok = ok && query.exec();
        }
        ok = ok && db.commit();
        // Both texts are joined because the failing step may be the query's or the connection's
        // (open, transaction, commit).
        if (!ok)
            *error = query.lastError().text() + db.lastError().text();
        db.close();
    }
    // Called after the inner block has closed, when no QSqlDatabase or QSqlQuery of the connection
    // is left; Qt warns about a connection still in use otherwise.
    QSqlDatabase::removeDatabase(Connection);
    return ok;
}

// Runs `statements` on `file`, then inserts `entries` into its audit log, in one transaction.
bool write(const QString &file, const QStringList &statements, const QVector<Entry> &entries, QString *error)
{
    // An Entry holds the four values of an AuditLog row in table order, so the insert names no
    // columns.
    return insert(file, QStringLiteral("insert into AuditLog values (?, ?, ?, ?)"), entries, error, statements);
}

// The audit log of `file` as SQLite reads it, each entry quoted by SQLite (NULL apart from '');
// false when it cannot be read.
bool quoted(const QString &file, QStringList *entries, const QString &table = QStringLiteral("AuditLog"))
{
    bool ok = false;
    // Cleared first, so a failed read leaves no entries of an earlier call behind.
    entries->clear();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Connection);
        db.setDatabaseName(file);
        QSqlQuery query(db);
        // Each row becomes one string of four quote() results joined by '|', so NULL and '' differ
        // and rows can be compared as sets of strings. UesrManagement is read by Name, Password,
        // Rights and State; any other table by Name, Model, Time and "Values".
        ok = db.open()
             && query.exec(table == QLatin1String("AuditLog")
                               ? QStringLiteral("select quote(Time) || '|' || quote(Operator) || '|' || quote(Type) "
                                                "|| '|' || quote(Details) from AuditLog order by rowid")
                               : QStringLiteral("select quote(Name) || '|' || quote(%1) || '|' || quote(%2) || '|' "
                                                "|| quote(%3) from %4 order by rowid")
                                     .arg(table == QLatin1String("UesrManagement") ? "Password" : "Model",
                                          table == QLatin1String("UesrManagement") ? "Rights" : "Time",
                                          table == QLatin1String("UesrManagement") ? "State" : "\"Values\"",
                                          table));
        while (ok && query.next())
            *entries << query.value(0).toString();
        // A read that stops on an error after some rows, as on a damaged page met midway, still
        // counts as failed.
        ok = ok && !query.lastError().isValid();
        db.close();
    }
    QSqlDatabase::removeDatabase(Connection);
    return ok;
}

// The pages of the log (tree and overflow) by SQLite's dbstat: its root, its
// leaves, all of them; and those of the schema, which names its root.
struct LogPages
{
    qint64 root = 0;
    QVector<qint64> leaves;
    QVector<qint64> all;
    QVector<qint64> schema;
};

// Ordered by path, the root's "/" comes before every other page and the leaves come in key order.
// The schema's pages are gathered too, so that logTouched also notices damage to the table list.
LogPages logPages(const QString &file)
{
    LogPages pages;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Connection);
        db.setDatabaseName(file);
        QSqlQuery query(db);
        if (db.open()
            && query.exec(QStringLiteral("select pageno, pagetype, path from dbstat where name = 'AuditLog' "
                                         "order by path"))) {
            while (query.next()) {
                const qint64 number = query.value(0).toLongLong();
                pages.all << number;
                if (query.value(2).toString() == QLatin1String("/"))
                    pages.root = number;
                if (query.value(1).toString() == QLatin1String("leaf"))
                    pages.leaves << number;
            }
        }
        // Both names of SQLite's schema table are asked, so the query matches whichever one dbstat
        // reports.
        if (query.exec(QStringLiteral("select pageno from dbstat where name in ('sqlite_master', 'sqlite_schema')"))) {
            while (query.next())
                pages.schema << query.value(0).toLongLong();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(Connection);
    return pages;
}

// The leaves of `table`, in key order.
QVector<qint64> leavesOf(const QString &file, const QString &table)
{
    // Leaves in key order, so that the SwappedLeaf damage can pick the other table's first leaf.
    QVector<qint64> leaves;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Connection);
        db.setDatabaseName(file);
        QSqlQuery query(db);
        if (db.open() && query.prepare(QStringLiteral("select pageno from dbstat where name = ? and pagetype = 'leaf' "
                                                      "order by path"))) {
            query.addBindValue(table);
            if (query.exec()) {
                while (query.next())
                    leaves << query.value(0).toLongLong();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(Connection);
    return leaves;
}


// A page of a table's or an index's tree, by SQLite's dbstat.
struct TreePage
{
    qint64 number = 0;
    QString type; // "internal", "leaf" or "overflow"
    QString path; // an overflow page's: its cell's, "+" and its place in the chain
};

// Keeps each page's type and path, which the OtherTree and OtherCycle damage use; the root, path
// "/", comes first.
QVector<TreePage> treePages(const QString &file, const QString &tree)
{
    QVector<TreePage> pages;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Connection);
        db.setDatabaseName(file);
        QSqlQuery query(db);
        if (db.open()
            && query.prepare(QStringLiteral("select pageno, pagetype, path from dbstat where name = ? order by path"))) {
            query.addBindValue(tree);
            if (query.exec()) {
                while (query.next())
                    pages.append({query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString()});
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(Connection);
    return pages;
}

// Whether SQLite's check of `file` finds a page that nothing in the file names.
bool pageNeverUsed(const QString &file)
{
    bool found = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Connection);
        db.setDatabaseName(file);
        QSqlQuery query(db);
        // Every finding, not only the first hundred.
        if (db.open() && query.exec(QStringLiteral("pragma quick_check(1000000)"))) {
            // found stays true once any finding contains the phrase.
            while (query.next())
                found = found || query.value(0).toString().contains(QLatin1String("never used"));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(Connection);
    return found;
}

// Pads base with random pieces until it has at least length characters; it may end slightly past
// length. The pieces mix ASCII with multi-byte UTF-8 text, so cells of the same character count
// differ in bytes.
QString text(const QString &base, QRandomGenerator &random, int length)
{
    static const QString pieces[] = {QStringLiteral("x"), QStringLiteral("设备"), QStringLiteral(" 校准"),
                                     QStringLiteral("-7"), QStringLiteral("é")};
    QString result = base;
    while (result.size() < length)
        result += pieces[random.bounded(5)];
    return result;
}
} // namespace

// Every random choice comes from this one generator, in a fixed order, so a seed and kind always
// give the same files and damage; a draw added before an existing one changes every case built
// after it.
RandomLogDamage::RandomLogDamage(const QString &dir, quint32 seed, Kind kind)
{
    QRandomGenerator random(seed);
    // From one entry on a single page to 1200 entries that need many leaves.
    static const int sizes[] = {1, 30, 250, 1200};
    entries = sizes[random.bounded(4)];
    pageSize = random.bounded(2) == 0 ? 1024 : 4096;
    // backedUp lies in 0..entries: that many entries are in both files; the rest are written to
    // the live file only, after the copy.
    backedUp = random.bounded(entries + 1);
    // One time in four the backup gets one to five entries of its own, which the live file never
    // has.
    ownEntries = random.bounded(4) == 0 ? 1 + random.bounded(5) : 0;

    const QDateTime start(QDate(2024, 5, 6), QTime(8, 0));
    QVector<Entry> live;
    for (int i = 0; i < entries; ++i) {
        // About one entry in twelve has 1500 to 8999 characters, more than a page holds, so it
        // gets an overflow chain; the others have 20 to 199.
        const int length = random.bounded(12) == 0 ? 1500 + random.bounded(7500) : 20 + random.bounded(180);
        // Times are 1.5 s apart, so no two entries are equal; entry i has a NULL operator when i %
        // 9 == 4 (i = 4, 13, 22, ...), so that NULL and '' both appear.
        live << Entry{start.addMSecs(1500LL * i).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")),
                      i % 9 == 4 ? QVariant() : QVariant(i % 2 ? QStringLiteral("admin") : QStringLiteral("操作员甲")),
                      QStringLiteral("PCR设备管理-修改"),
                      text(QStringLiteral("记录 %1-%2 ").arg(seed).arg(i), random, length)};
    }
    QVector<Entry> own;
    // Their details carry the seed and the index, so none equals a live entry.
    for (int i = 0; i < ownEntries; ++i)
        own << Entry{QStringLiteral("2023-01-0%1 09:00:00.000").arg(i + 1), QStringLiteral("admin"),
                     QStringLiteral("系统设置-手动备份"), QStringLiteral("own %1-%2").arg(seed).arg(i)};

    const QString prefix = QDir(dir).filePath(QStringLiteral("seed%1_").arg(seed));
    const QString liveFile = prefix + QStringLiteral("live.db3");
    const QString backup = prefix + QStringLiteral("backup.db3");
    const QString restored = prefix + QStringLiteral("restored.db3");
    QStringList statements{QStringLiteral("pragma page_size = %1").arg(pageSize)};
    statements << Schema::statements();
    QStringList written;
    QStringList held;
    // The order matters: the backup is copied after only backedUp entries, then the own entries go
    // to the backup and the remaining entries to the live file. If written does not read back all
    // entries, the case stays not set up, with error filled by the failing write.
    if (!write(liveFile, statements, live.mid(0, backedUp), &error) || !QFile::copy(liveFile, backup)
        || !write(backup, {}, own, &error) || !write(liveFile, {}, live.mid(backedUp), &error)
        || !quoted(liveFile, &written) || !quoted(backup, &held) || written.size() != entries)
        return;
    // Another table's rows, for a leaf of it to trade places with one of the log.
    QString otherTable;
    // Only for SwappedLeaf: 2 to 5 account rows or 20 to 119 calibration rows go into the live
    // file, are read back quoted for the foreign count, and their leaves are listed.
    QStringList otherRows;
    QVector<qint64> otherLeaves;
    if (kind == SwappedLeaf) {
        const bool accounts = random.bounded(2) == 0;
        otherTable = accounts ? QStringLiteral("UesrManagement") : QStringLiteral("CalibrationData");
        const int rows = accounts ? 2 + random.bounded(4) : 20 + random.bounded(100);
        QStringList inserts;
        for (int i = 0; i < rows; ++i) {
            // Every value is written into the statement text, with nothing bound, because write()
            // runs these as plain statements.
            inserts << (accounts ? QStringLiteral("insert into UesrManagement (Name, Password, Rights, State) values "
                                                  "('user%1', 'pbkdf2-sha256$%2', '管理员', '正常')")
                                       .arg(i)
                                       .arg(QString(64, QLatin1Char('a' + i % 6)))
                                 : QStringLiteral("insert into CalibrationData values ('run %1', 'model', "
                                                  "'2024-05-06 09:%2:00', '%3')")
                                       .arg(i)
                                       .arg(i % 60, 2, 10, QLatin1Char('0'))
                                       .arg(text(QStringLiteral("36.%1,").arg(i), random, 20 + random.bounded(60))));
        }
        if (!write(liveFile, inserts, {}, &error) || !quoted(liveFile, &otherRows, otherTable))
            return;
        otherLeaves = leavesOf(liveFile, otherTable);
    }
    // The calibration data's rows and the accounts', for damage to the tree
    // of one of them or of one of their indexes: samples of a few runs,
    // some with an overflow chain.
    QString otherTree;
    QVector<TreePage> otherPages;
    // For OtherTree and OtherCycle both tables are filled: 40 to 199 samples, one in eight of 1500
    // to 5999 characters so that some rows get overflow chains, plus 2 to 5 accounts named user1
    // upwards.
    if (kind == OtherTree || kind == OtherCycle) {
        QVector<QVariantList> samples;
        const int count = 40 + random.bounded(160);
        for (int i = 0; i < count; ++i) {
            const int length = random.bounded(8) == 0 ? 1500 + random.bounded(4500) : 40 + random.bounded(160);
            samples << QVariantList{QStringLiteral("run %1 %2").arg(i / 10).arg(QString(20 + random.bounded(40), 'n')),
                                    QStringLiteral("model"),
                                    start.addSecs(600LL * i).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")),
                                    text(QStringLiteral("36.%1,").arg(i), random, length)};
        }
        QVector<QVariantList> accounts;
        for (int i = 2 + random.bounded(4); i > 0; --i)
            accounts << QVariantList{QStringLiteral("user%1").arg(i),
                                     QStringLiteral("pbkdf2-sha256$%1").arg(QString(64, QLatin1Char('a' + i % 6))),
                                     QStringLiteral("管理员"), QStringLiteral("正常")};
        QStringList accountRows;
        if (!insert(liveFile, QStringLiteral("insert into CalibrationData values (?, ?, ?, ?)"), samples, &error)
            || !insert(liveFile,
                       QStringLiteral("insert into UesrManagement (Name, Password, Rights, State) values (?, ?, ?, ?)"),
                       accounts, &error)
            || !quoted(liveFile, &otherRows, QStringLiteral("CalibrationData"))
            || !quoted(liveFile, &accountRows, QStringLiteral("UesrManagement")))
            return;
        // Rows of both tables count as foreign when they turn up in the carried log.
        otherRows += accountRows;
        // CalibrationData and CalibrationData_Name are each drawn two times in six, UesrManagement
        // and sqlite_autoindex_UesrManagement_1 each one time in six.
        static const char *const trees[] = {"CalibrationData", "CalibrationData", "CalibrationData_Name",
                                            "CalibrationData_Name", "UesrManagement",
                                            "sqlite_autoindex_UesrManagement_1"};
        otherTree = QLatin1String(trees[random.bounded(6)]);
        otherPages = treePages(liveFile, otherTree);
        // A tree that dbstat lists no pages for leaves the case not set up.
        if (otherPages.isEmpty())
            return;
    }
    // Page numbers are read from the intact file, before any damage; from here on the file is
    // changed through its bytes alone, without SQLite.
    const LogPages log = logPages(liveFile);
    QFile file(liveFile);
    if (log.all.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    QByteArray bytes = file.readAll();
    file.close();

    // The damage, on the file's bytes.
    QSet<qint64> touched;
    // A page within the file as it stands, mostly one of the log.
    const auto draw = [&]() -> qint64 {
        // Four times in five a page of the log, otherwise 0 for any page; a log page past a cut
        // end, or the 0, falls back to 1 + bounded(pageCount). E.g. with 40 pages in the file, 0
        // becomes a page from 1 to 40.
        const int pageCount = bytes.size() / pageSize;
        const qint64 number = random.bounded(5) != 0 ? log.all.at(random.bounded(log.all.size())) : 0;
        return number >= 1 && number <= pageCount ? number : 1 + random.bounded(pageCount);
    };
    // Pages are numbered from 1, as SQLite numbers them: page n is bytes (n-1)*pageSize up to
    // n*pageSize.
    const auto page = [&](qint64 number) { return bytes.mid(int((number - 1) * pageSize), pageSize); };
    const auto put = [&](qint64 number, const QByteArray &content) {
        bytes.replace(int((number - 1) * pageSize), pageSize, content);
        touched.insert(number);
    };
    const auto damage = [&](Kind what) {
        const qint64 pageCount = bytes.size() / pageSize;
        const qint64 a = draw();
        qint64 b = draw();
        // a % pageCount + 1 is the page after a, wrapping the last to the first: with 40 pages, a
        // = b = 40 gives b = 1.
        if (b == a)
            b = a % pageCount + 1;
        switch (what) {
        case Zeroed:
            put(a, QByteArray(pageSize, '\0'));
            damages << QStringLiteral("page %1 zeroed").arg(a);
            break;
        case Noise: {
            QByteArray noise(pageSize, '\0');
            for (char &byte : noise)
                byte = char(random.bounded(256));
            put(a, noise);
            damages << QStringLiteral("page %1 noise").arg(a);
            break;
        }
        case CopiedOver:
            // The copy names what the page names: the same child pages and
            // overflow pages are then named twice.
            put(b, page(a));
            // a is counted as touched too: its bytes are unchanged, but what it names is now named
            // twice.
            touched.insert(a);
            damages << QStringLiteral("page %1 copied over page %2").arg(a).arg(b);
            break;
        case Swapped: {
            const QByteArray first = page(a);
            put(a, page(b));
            put(b, first);
            damages << QStringLiteral("pages %1 and %2 swapped").arg(a).arg(b);
            break;
        }
        case CutShort: {
            // At least one whole page is kept: length runs from pageSize up to one byte short of
            // the file. E.g. pageSize 1024, 10240 bytes and length 3000: 3000 / 1024 + 1 = 3, so
            // pages 3 to 10 count as touched, page 3 partly kept.
            const int length = pageSize + random.bounded(bytes.size() - pageSize);
            for (qint64 number = length / pageSize + 1; number <= pageCount; ++number)
                touched.insert(number);
            bytes.truncate(length);
            cutShort = true;
            damages << QStringLiteral("cut to %1 bytes").arg(length);
            break;
        }
        case ZeroedInside: {
            // Two times in three a leaf of the log, otherwise the drawn page; with pageSize 1024
            // the 512 bytes start at 0 to 512 within the page.
            qint64 target = log.leaves.isEmpty() || random.bounded(3) == 0
                                ? a
                                : log.leaves.at(random.bounded(log.leaves.size()));
            if (target > pageCount)
                target = a;
            const int at = int((target - 1) * pageSize) + random.bounded(pageSize - 512 + 1);
            if (at + 512 <= bytes.size()) {
                bytes.replace(at, 512, QByteArray(512, '\0'));
                touched.insert(target);
            }
            // at % pageSize is the offset within the page.
            damages << QStringLiteral("512 zero bytes at %1 of page %2").arg(at % pageSize).arg(target);
            break;
        }
        case SwappedLeaf: {
            // A leaf of the log, the first at times (its rowids fit where
            // the other table's first leaf was), and one of the other table.
            const qint64 leaf = log.leaves.isEmpty() ? a
                                : random.bounded(2) == 0 ? log.leaves.first()
                                                         : log.leaves.at(random.bounded(log.leaves.size()));
            const qint64 other = otherLeaves.isEmpty() ? b
                                 : random.bounded(2) == 0 ? otherLeaves.first()
                                                          : otherLeaves.at(random.bounded(otherLeaves.size()));
            // With a leaf past the end, or the same page on both sides, the file stays as it was
            // and no damage is listed.
            if (leaf > pageCount || other > pageCount || leaf == other)
                break;
            const QByteArray first = page(leaf);
            put(leaf, page(other));
            put(other, first);
            damages << QStringLiteral("leaf %1 of the log swapped with leaf %2 of %3")
                           .arg(leaf)
                           .arg(other)
                           .arg(otherTable.isEmpty() ? QStringLiteral("the file") : otherTable);
            break;
        }
        case HeaderField: {
            // A leaf of the log, its last at times; the field of its header.
            qint64 target = log.leaves.isEmpty() || random.bounded(4) == 0 ? a
                            : random.bounded(2) == 0 ? log.leaves.last()
                                                     : log.leaves.at(random.bounded(log.leaves.size()));
            if (target > pageCount)
                target = a;
            // Page 1 begins with SQLite's 100-byte database header, so its b-tree page header
            // starts at offset 100.
            const int at = int((target - 1) * pageSize) + (target == 1 ? 100 : 0);
            // Fields of the page header are two-byte big-endian: at 1 the first freeblock, at 3
            // the cell count, at 5 the start of the cell content area.
            const auto field = [&](int offset) {
                return (quint8(bytes.at(at + offset)) << 8) | quint8(bytes.at(at + offset + 1));
            };
            const auto setField = [&](int offset, int value) {
                bytes[at + offset] = char((value >> 8) & 0xff);
                bytes[at + offset + 1] = char(value & 0xff);
                touched.insert(target);
            };
            static const int lowered[] = {1, 2, 5};
            switch (random.bounded(3)) {
            case 0: {
                const int cells = field(3);
                // One time in four raised by 1 to 3, otherwise lowered by 1, 2 or 5 but not below
                // 0: 12 cells become 13 to 15, or 11, 10 or 7.
                const int value = random.bounded(4) == 0 ? cells + 1 + random.bounded(3)
                                                         : qMax(0, cells - lowered[random.bounded(3)]);
                setField(3, value);
                damages << QStringLiteral("cell count of page %1 %2 -> %3").arg(target).arg(cells).arg(value);
                break;
            }
            case 1: {
                // Half the time 0, which means no freeblock, otherwise any offset below the page
                // size.
                const int value = random.bounded(2) == 0 ? 0 : random.bounded(pageSize);
                // Listed before setField, so the old value is the one reported.
                damages << QStringLiteral("first free block of page %1 %2 -> %3").arg(target).arg(field(1)).arg(value);
                setField(1, value);
                break;
            }
            default: {
                const int value = random.bounded(pageSize);
                // Listed before setField, so the old value is reported, as above.
                damages << QStringLiteral("cell content start of page %1 %2 -> %3").arg(target).arg(field(5)).arg(value);
                setField(5, value);
                break;
            }
            }
            break;
        }
        case OtherTree:
        case OtherCycle: {
            // Empty when the case did not fill otherPages: a second damage of these kinds, drawn
            // after LeafOverRoot for instance, changes nothing.
            if (otherPages.isEmpty())
                break;
            const auto pick = [&](const QString &type) {
                QVector<qint64> numbers;
                for (const TreePage &tree : otherPages) {
                    // Pages past a cut end are left out of every list.
                    if ((type.isEmpty() || tree.type == type) && tree.number <= pageCount)
                        numbers << tree.number;
                }
                return numbers;
            };
            const qint64 root = otherPages.first().number; // the path "/" comes first
            const QVector<qint64> interior = pick(QStringLiteral("internal"));
            const QVector<qint64> overflow = pick(QStringLiteral("overflow"));
            const QVector<qint64> all = pick(QString());
            // A root cut away leaves nothing to change.
            if (all.isEmpty() || root > pageCount)
                break;
            // Reads length bytes at an absolute offset as one big-endian number, as SQLite stores
            // page numbers.
            const auto be = [&](int at, int length) {
                qint64 value = 0;
                for (int i = 0; i < length; ++i)
                    value = (value << 8) | quint8(bytes.at(at + i));
                return value;
            };
            const auto setBe32 = [&](qint64 number, int offset, qint64 value) {
                const int at = int((number - 1) * pageSize) + offset;
                for (int i = 0; i < 4; ++i)
                    bytes[at + i] = char((value >> (8 * (3 - i))) & 0xff);
                touched.insert(number);
            };
            // The child pointers of an interior page, by their offset on it.
            const auto childPointers = [&](qint64 number) {
                const int at = int((number - 1) * pageSize);
                // Offset 8 holds the right-most child pointer of an interior page's 12-byte
                // header; each cell starts with its child's 4-byte number, at the offset read from
                // the cell pointer array at 12 + 2i. A root with 3 cells gives 8 and three cell
                // offsets.
                QVector<int> offsets{8};
                const int cells = int(be(at + 3, 2));
                // Offsets that would run past the page, and 0, are left out, so a damaged header
                // does not lead outside the page.
                for (int i = 0; i < cells && 12 + 2 * i + 1 < pageSize; ++i) {
                    const int offset = int(be(at + 12 + 2 * i, 2));
                    if (offset > 0 && offset + 4 <= pageSize)
                        offsets << offset;
                }
                return offsets;
            };
            if (what == OtherTree) {
                const qint64 target = all.at(random.bounded(all.size()));
                // The fourth case, copying the root over its children, is drawn only when the root
                // is an interior page.
                switch (interior.contains(root) ? random.bounded(4) : random.bounded(3)) {
                case 0:
                    put(target, QByteArray(pageSize, '\0'));
                    damages << QStringLiteral("page %1 of %2 zeroed").arg(target).arg(otherTree);
                    break;
                case 1: {
                    QByteArray noise(pageSize, '\0');
                    for (char &byte : noise)
                        byte = char(random.bounded(256));
                    put(target, noise);
                    damages << QStringLiteral("page %1 of %2 noise").arg(target).arg(otherTree);
                    break;
                }
                case 2: {
                    qint64 over = all.at(random.bounded(all.size()));
                    // The same wrap as for b: the page after target, the last wrapping to the
                    // first.
                    if (over == target)
                        over = target % pageCount + 1;
                    put(over, page(target));
                    damages << QStringLiteral("page %1 of %2 copied over page %3").arg(target).arg(otherTree).arg(over);
                    break;
                }
                default: {
                    // Over one to three of its own children: each names them again.
                    const QByteArray copy = page(root);
                    const QVector<int> pointers = childPointers(root);
                    QStringList over;
                    for (int n = 1 + random.bounded(3); n > 0; --n) {
                        // Reads the 4-byte page number found at one of the root's pointer offsets.
                        const qint64 child = be(int((root - 1) * pageSize) + pointers.at(random.bounded(pointers.size())), 4);
                        // Page 1, pages past the end and the root itself are never overwritten; a
                        // child drawn twice is written and listed twice.
                        if (child >= 2 && child <= pageCount && child != root) {
                            put(child, copy);
                            over << QString::number(child);
                        }
                    }
                    damages << QStringLiteral("root %1 of %2 copied over its children %3")
                                   .arg(root)
                                   .arg(otherTree, over.join(QLatin1Char(' ')));
                    break;
                }
                }
                break;
            }
            // OtherCycle builds a loop: with overflow pages, and half the time when interior pages
            // exist too, an overflow page's next pointer is changed; otherwise a child pointer of
            // an interior page.
            if (!overflow.isEmpty() && (interior.isEmpty() || random.bounded(2) == 0)) {
                // An overflow page's next: the first page of its own chain
                // (itself, at times), or of another chain.
                const qint64 target = overflow.at(random.bounded(overflow.size()));
                QString chain;
                for (const TreePage &tree : otherPages) {
                    // A path holds its cell's path, '+' and the place in the chain, so the part
                    // before '+' names the chain.
                    if (tree.number == target)
                        chain = tree.path.section(QLatin1Char('+'), 0, 0);
                }
                QVector<qint64> own;
                QVector<qint64> others;
                for (const TreePage &tree : otherPages) {
                    // A path ending in "+000000" marks the first page of a chain.
                    if (tree.type == QLatin1String("overflow") && tree.path.endsWith(QLatin1String("+000000")))
                        (tree.path.section(QLatin1Char('+'), 0, 0) == chain ? own : others) << tree.number;
                }
                const bool loop = others.isEmpty() || random.bounded(2) == 0;
                // With no first page found for its own chain, own.value(0, target) makes the page
                // name itself.
                const qint64 next = loop ? own.value(0, target) : others.at(random.bounded(others.size()));
                // The first 4 bytes of an overflow page hold the number of the next page of its
                // chain.
                setBe32(target, 0, next);
                damages << QStringLiteral("overflow page %1 of %2 goes on to %3 (%4)")
                               .arg(target)
                               .arg(otherTree)
                               .arg(next)
                               .arg(loop ? QStringLiteral("its own chain") : QStringLiteral("another chain"));
            } else if (!interior.isEmpty()) {
                // A child pointer names its own page, or the root above it.
                const qint64 target = interior.at(random.bounded(interior.size()));
                const QVector<int> pointers = childPointers(target);
                const int offset = pointers.at(random.bounded(pointers.size()));
                // Half the time the page names itself, otherwise the root; either way a walk down
                // from the root comes back to a page it has already passed.
                const qint64 named = random.bounded(2) == 0 ? target : root;
                setBe32(target, offset, named);
                damages << QStringLiteral("a child pointer of page %1 of %2 names page %3")
                               .arg(target)
                               .arg(otherTree)
                               .arg(named);
            } else {
                // A tree of one page, without a chain, has no pages to go round.
                put(root, QByteArray(pageSize, '\0'));
                damages << QStringLiteral("page %1 of %2 zeroed").arg(root).arg(otherTree);
            }
            break;
        }
        case LeafOverRoot: {
            if (log.root > pageCount)
                break;
            // A leaf of the log, otherwise b; the leaf's whole page is copied over the log's root.
            qint64 leaf = log.leaves.isEmpty() ? b : log.leaves.at(random.bounded(log.leaves.size()));
            // When the only leaf is the root itself, b is used, or the page after the root should
            // b be the root.
            if (leaf == log.root || leaf > pageCount)
                leaf = b == log.root ? log.root % pageCount + 1 : b;
            put(log.root, page(leaf));
            damages << QStringLiteral("page %1 copied over the log's root %2").arg(leaf).arg(log.root);
            break;
        }
        }
    };
    // One time in four, when at least two pages are left, a second damage follows from the same
    // generator.
    damage(kind);
    // The kinds that came first draw among themselves, so that their seeds
    // give the damage they always gave.
    if (random.bounded(4) == 0 && bytes.size() >= 2 * pageSize)
        damage(Kind(random.bounded(kind < OtherTree ? int(OtherTree) : Kinds)));
    // logTouched: some changed page belongs to the log or to the schema; failure() uses it to tell
    // whether the log could have lost entries.
    for (const qint64 number : touched)
        logTouched = logTouched || log.schema.contains(number) || log.all.contains(number);
    // The damaged bytes replace the live file; a failed write leaves setUp false.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return;
    file.close();
    // Whether SQLite's check of the damaged file finds a page that nothing names, read before the
    // carry.
    unnamedLeft = pageNeverUsed(liveFile);
    // The carry writes into a fresh copy of the backup, so the backup itself keeps what was
    // written to it.
    if (!QFile::copy(backup, restored))
        return;
    setUp = true;

    // carry() fills outcome and error; this code reads its result and outcome's damaged, unread,
    // unreadKnown and readError.
    result = AuditLogCarry::carry(liveFile, restored, &outcome, &error);
    QStringList carried;
    if (!quoted(restored, &carried))
        return;
    const QSet<QString> restoredSet(carried.cbegin(), carried.cend());
    const QSet<QString> writtenSet(written.cbegin(), written.cend());
    const QSet<QString> heldSet(held.cbegin(), held.cend());
    // lacking counts the written entries that are missing from the carried log, compared as quoted
    // strings.
    for (const QString &entry : written)
        lacking += restoredSet.contains(entry) ? 0 : 1;
    // A file that passes SQLite's check is carried as SQLite reads it, damage
    // that the check does not see (zeros in a text) and all.
    QStringList read;
    if (quoted(liveFile, &read)) {
        for (const QString &entry : read)
            lackingRead += restoredSet.contains(entry) ? 0 : 1;
    } else {
        // -1 when SQLite cannot read the damaged log to its end, which failure() rejects for a
        // file the carry judged sound.
        lackingRead = -1;
    }
    const QSet<QString> readSet(read.cbegin(), read.cend());
    const QSet<QString> otherSet(otherRows.cbegin(), otherRows.cend());
    for (const QString &entry : carried) {
        // An entry read from the live file is excused only when the carry judged the file sound;
        // from a damaged file every carried entry must be one written to the live file or held by
        // the backup.
        const bool read = !outcome.damaged && readSet.contains(entry);
        const bool ours = writtenSet.contains(entry) || heldSet.contains(entry);
        unwritten += ours || read ? 0 : 1;
        // foreign counts carried entries that match rows of other tables and none of the log.
        foreign += !ours && otherSet.contains(entry) ? 1 : 0;
    }

}

// QString::arg fills the lowest-numbered placeholder first, so the arguments follow placeholder
// numbers: the error, %12, comes before foreign, %13, though it stands last in the text. A setup
// error is shown in place of the carry's readError.
QString RandomLogDamage::description() const
{
    return QStringLiteral("%1 entries, %2 backed up and %3 of the backup's own, pages of %4 bytes; %5; "
                          "carry %6, %7 (%8%9), %10 lacking, %11 unwritten, %13 foreign: %12")
        .arg(entries)
        .arg(backedUp)
        .arg(ownEntries)
        .arg(pageSize)
        .arg(damages.join(QStringLiteral(", ")))
        .arg(result == AuditLogCarry::Result::Carried ? QStringLiteral("done") : QStringLiteral("failed"))
        .arg(outcome.damaged ? QStringLiteral("damaged") : QStringLiteral("sound"))
        .arg(outcome.unreadKnown ? QString() : QStringLiteral(">="))
        .arg(outcome.unread)
        .arg(lacking)
        .arg(unwritten)
        .arg(error.isEmpty() ? outcome.readError : error)
        .arg(foreign);
}

// The checks run in order and the first that fails is reported; a null QString means every check
// passed.
QString RandomLogDamage::failure() const
{
    if (!setUp)
        return QStringLiteral("not set up: ") + error;
    if (result != AuditLogCarry::Result::Carried)
        return QStringLiteral("the carry failed");
    if (foreign > 0)
        return QStringLiteral("rows of another table carried as audit entries");
    if (unwritten > 0)
        return QStringLiteral("entries carried that nobody wrote");
    // A file the carry judged sound must have everything SQLite reads from it carried.
    if (!outcome.damaged)
        return lackingRead == 0 ? QString() : QStringLiteral("a sound file not carried whole");
    // For a damaged file, an exact unread count must equal the number lacking; a count given only
    // as a lower bound may not exceed it.
    if (outcome.unreadKnown && outcome.unread != lacking)
        return QStringLiteral("an exact count that is not the number lacking");
    if (!outcome.unreadKnown && outcome.unread > lacking)
        return QStringLiteral("\"at least\" more than are lacking");
    // A count that is only a lower bound is accepted only when some damage could hide lost
    // entries: a changed log or schema page, a page nothing names, or a file cut short.
    if (!logTouched && !unnamedLeft && !cutShort && !outcome.unreadKnown)
        return QStringLiteral("no count for a log that no damage reached");
    return QString();
}
