// Restore: which files count as a database of this program, that the audit
// trail goes on across it, also from a live database whose audit log is
// damaged, from one in WAL mode, and with another program writing to it
// meanwhile, and that whatever fails on the way (a full disk among them),
// "PCR.db3" stays whole and open and no copy is left.
#include "data/AuditLogCarry.h"
#include "data/AuditLogSalvage.h"
#include "data/DatabaseBackup.h"
#include "data/DatabaseHold.h"
#include "data/DatabaseLeftovers.h"
#include "data/DatabaseRestore.h"
#include "data/Schema.h"
#include "data/SqliteResult.h"
#include "data/Tool.h"
#include "tests/support/DamagedPage.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/RandomLogDamage.h"
#include "tests/support/TestWorkDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opens a connection that writes fixtures: nothing waits for its writes to
// reach the disk, as no fixture needs to outlive a crash of the machine.
bool openFixture(QSqlDatabase &db)
{
    return db.open() && QSqlQuery(db).exec(QStringLiteral("pragma synchronous = off"));
}

// Runs statements on a database file of its own.
bool runOn(const QString &file, const QStringList &statements)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(file);
        ok = openFixture(db);
        for (const QString &statement : statements) {
            QSqlQuery query(db);
            ok = ok && query.exec(statement);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return ok;
}

QStringList deviceNumbers()
{
    QList<Tool::Struct_PCRDevice> devices;
    if (!Tool::getPCRDevice(devices, QString()))
        return {QStringLiteral("<database not open>")};
    QStringList numbers;
    for (const Tool::Struct_PCRDevice &device : devices)
        numbers << device.Number;
    return numbers;
}

void addDevice(const QString &number)
{
    Tool::Struct_PCRDevice device;
    device.Number = number;
    device.SerialNumber = number;
    QVERIFY(Tool::addPCRDevice(device));
}

QStringList auditDetails()
{
    QStringList details;
    QSqlQuery query(QStringLiteral("select Details from AuditLog order by rowid"));
    while (query.next())
        details << query.value(0).toString();
    return details;
}

// Adds audit entries given as "time|operator|details", all of one type, to a database file.
bool addAudit(const QString &file, const QStringList &entries)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(file);
        ok = openFixture(db) && db.transaction();
        QSqlQuery insert(db);
        ok = ok && insert.prepare(QStringLiteral("insert into AuditLog values (?, ?, 't', ?)"));
        for (const QString &entry : entries) {
            for (const QString &field : entry.split(QLatin1Char('|')))
                insert.addBindValue(field);
            ok = ok && insert.exec();
        }
        ok = db.commit() && ok;
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return ok;
}

// The audit log of the open database as "time|operator|details", in its order.
QStringList auditEntries()
{
    QStringList entries;
    QSqlQuery query(QStringLiteral("select Time, Operator, Details from AuditLog order by rowid"));
    while (query.next())
        entries << QStringList{query.value(0).toString(), query.value(1).toString(), query.value(2).toString()}
                       .join(QLatin1Char('|'));
    return entries;
}

QStringList files(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

using Entry = QVariantList; // time, operator, type, details; a null QVariant is NULL

// The i-th entry of a live log written from 10:00 on, one a second, each of
// some 140 bytes.
Entry liveEntry(int i)
{
    return Entry{QStringLiteral("2024-05-06 10:%1:%2.000")
                     .arg(i / 60 % 60, 2, 10, QLatin1Char('0'))
                     .arg(i % 60, 2, 10, QLatin1Char('0')),
                 "op", "t", QStringLiteral("entry %1 %2").arg(i).arg(QString(100, QLatin1Char('x')))};
}

// Writes audit entries, NULLs among them, into the AuditLog table of a file.
bool writeAudit(const QString &file, const QVector<Entry> &entries)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(file);
        ok = openFixture(db) && db.transaction();
        QSqlQuery insert(db);
        ok = ok && insert.prepare(QStringLiteral("insert into AuditLog values (?, ?, ?, ?)"));
        for (const Entry &entry : entries) {
            for (const QVariant &value : entry)
                insert.addBindValue(value);
            ok = ok && insert.exec();
        }
        ok = db.commit() && ok;
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return ok;
}

// The audit log of a file, each entry as SQLite quotes its values (NULL apart
// from ''), in rowid order.
QStringList quotedAudit(const QString &file)
{
    QStringList entries;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(file);
        QSqlQuery query(db);
        if (db.open() && query.exec(QStringLiteral("select quote(Time) || '|' || quote(Operator) || '|' || "
                                                   "quote(Type) || '|' || quote(Details) from AuditLog order by rowid")))
            while (query.next())
                entries << query.value(0).toString();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return entries;
}

QStringList quoted(const QVector<Entry> &entries)
{
    QStringList quoted;
    for (const Entry &entry : entries) {
        QStringList values;
        for (const QVariant &value : entry)
            values << (value.isNull() ? QStringLiteral("NULL")
                                      : QLatin1Char('\'') + value.toString().replace(QLatin1Char('\''), QStringLiteral("''"))
                                            + QLatin1Char('\''));
        quoted << values.join(QLatin1Char('|'));
    }
    return quoted;
}

// The first line of SQLite's quick check of a file: "ok" for a sound one.
QString quickCheck(const QString &file)
{
    QString result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(file);
        QSqlQuery query(db);
        if (db.open() && query.exec(QStringLiteral("pragma quick_check")) && query.next())
            result = query.value(0).toString();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return result;
}

// Removes audit entries by rowid, leaving gaps between the rowids of a log.
bool removeEntries(const QString &file, const QVector<qint64> &rowids)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(file);
        ok = openFixture(db) && db.transaction();
        QSqlQuery remove(db);
        ok = ok && remove.prepare(QStringLiteral("delete from AuditLog where rowid = ?"));
        for (const qint64 rowid : rowids) {
            remove.addBindValue(rowid);
            ok = ok && remove.exec();
        }
        ok = db.commit() && ok;
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return ok;
}

// The numbers of the entries that the audit writer (another program) said
// were `word` ("committed" or "failed").
QSet<QString> writerSaid(const QByteArray &output, const QByteArray &word)
{
    QSet<QString> entries;
    for (const QByteArray &line : output.split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() >= 2 && words.at(0) == word)
            entries << QStringLiteral("entry %1").arg(QString::fromLatin1(words.at(1)).remove(QLatin1Char(':')));
    }
    return entries;
}

// The details of the open database's entries written by the audit writer.
QStringList otherProgramEntries()
{
    QStringList details;
    QSqlQuery query(QStringLiteral("select Details from AuditLog where Operator = 'other program' order by rowid"));
    while (query.next())
        details << query.value(0).toString();
    return details;
}

QString sorted(QSet<QString> entries)
{
    QStringList list = entries.values();
    list.sort();
    return list.join(QStringLiteral(", "));
}

// The program's database open in a work dir, and a folder with the backup to
// restore over it. Its restore closes and opens the database as the program
// does, and counts the closes.
struct Fixture
{
    TestWorkDir work;
    QTemporaryDir backups;
    const QString backup;
    int closes = 0;

    explicit Fixture(const QString &backupName = QStringLiteral("2024_05_06_10_00_PCR.db3"))
        : backup(backups.filePath(backupName))
    {
    }
    bool isValid() const { return work.isValid() && backups.isValid(); }
    // Copies the live database, as it stands, to the backup.
    bool backUp() const { return DatabaseBackup::copy(work.databasePath(), backup); }
    DatabaseRestore::Result restore(QString *error = nullptr, DatabaseRestore::Report *report = nullptr)
    {
        return DatabaseRestore::restore(
            backup, work.databasePath(),
            [this] {
                ++closes;
                work.closeDatabase();
            },
            [this] { work.openDatabase(); }, error, report);
    }
};

using Copy = std::function<bool(const QString &, const QString &, QString *)>;
} // namespace

Q_DECLARE_METATYPE(Copy)
Q_DECLARE_METATYPE(QVector<Entry>)
Q_DECLARE_METATYPE(DatabaseRestore::Result)
Q_DECLARE_METATYPE(DatabaseRestore::Content)

class TestRestore : public QObject
{
    Q_OBJECT

private slots:
    void programDatabase_data();
    void programDatabase();
    void restoresBackup();
    void auditTrailGoesOn_data();
    void auditTrailGoesOn();
    void damagedLiveLog_data();
    void damagedLiveLog();
    void damagedTree_data();
    void damagedTree();
    void fewerCellsCounted_data();
    void fewerCellsCounted();
    void carriesWhatTheBackupLacks_data();
    void carriesWhatTheBackupLacks();
    void countOverRandomDamage();
    void carryRuleOverRandomLogs();
    void lockedLiveDatabase();
    void changeUnderWay();
    void nothingCommittedMeanwhileIsLost();
    void walLiveDatabase_data();
    void walLiveDatabase();
    void missingLiveFile();
    void emptyLiveFile();
    void pageReadsKeepTheHold();
    void liveFileNotWritable();
    void keptNameNeverTaken();
    void failureKeepsLiveDatabase_data();
    void failureKeepsLiveDatabase();
    void usableAdministrator_data();
    void usableAdministrator();

private:
    Copy m_copy = DatabaseRestore::CopyDatabase;
};

void TestRestore::programDatabase_data()
{
    using Content = DatabaseRestore::Content;
    QTest::addColumn<QByteArray>("content");    // raw file, when no statements
    QTest::addColumn<QStringList>("statements"); // run on the file after the schema, when "schema" is set
    QTest::addColumn<bool>("schema");
    QTest::addColumn<Content>("expected");

    QTest::newRow("this program's database") << QByteArray() << QStringList() << true << Content::ProgramDatabase;
    QTest::newRow("with rows") << QByteArray() << QStringList{"insert into AuditLog values ('t', 'o', 'y', 'd')"}
                               << true << Content::ProgramDatabase;
    QTest::newRow("a text file named .db3") << QByteArray("PCR backup\n") << QStringList() << false
                                            << Content::NotProgramDatabase;
    QTest::newRow("an empty file") << QByteArray() << QStringList() << false << Content::NotProgramDatabase;
    QTest::newRow("a database of another program")
        << QByteArray() << QStringList{"create table Customers (Name TEXT)"} << false << Content::NotProgramDatabase;
    QTest::newRow("the account table only")
        << QByteArray() << QStringList{"create table UesrManagement (Name TEXT)"} << false
        << Content::NotProgramDatabase;
    QTest::newRow("a table missing") << QByteArray() << QStringList{"drop table DataSheet"} << true
                                     << Content::NotProgramDatabase;
    QTest::newRow("the index of the samples missing")
        << QByteArray() << QStringList{"drop index CalibrationData_Name"} << true << Content::NotProgramDatabase;
    QTest::newRow("the audit log with other columns")
        << QByteArray()
        << QStringList{"drop table AuditLog", "create table AuditLog (Time TEXT, Operator TEXT, Details TEXT)"}
        << true << Content::NotProgramDatabase;
    // Same columns, but every insert of an audit entry would fail.
    QTest::newRow("the audit log with a check of its own")
        << QByteArray()
        << QStringList{"drop table AuditLog",
                       "create table AuditLog (Time TEXT, Operator TEXT, Type TEXT, Details TEXT CHECK (0))"}
        << true << Content::NotProgramDatabase;
    QTest::newRow("a table of its own besides")
        << QByteArray() << QStringList{"create table Notes (Text TEXT)"} << true << Content::ForeignObjects;
    QTest::newRow("an index of its own")
        << QByteArray() << QStringList{"create index AuditLog_Type on AuditLog (Type)"} << true
        << Content::ForeignObjects;
    QTest::newRow("a view") << QByteArray() << QStringList{"create view Accounts as select Name from UesrManagement"}
                            << true << Content::ForeignObjects;
    QTest::newRow("a trigger")
        << QByteArray()
        << QStringList{"create trigger Keep before delete on PCRDevice begin select raise(ignore); end"} << true
        << Content::ForeignObjects;
}

void TestRestore::programDatabase()
{
    using Content = DatabaseRestore::Content;
    QFETCH(QByteArray, content);
    QFETCH(QStringList, statements);
    QFETCH(bool, schema);
    QFETCH(Content, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("chosen.db3"));
    if (schema)
        QVERIFY(runOn(file, Schema::statements()));
    if (!statements.isEmpty())
        QVERIFY(runOn(file, statements));
    else if (!schema)
        QVERIFY(writeFile(file, content));

    QString error;
    QCOMPARE(DatabaseRestore::content(file, &error), expected);
    QCOMPARE(error.isEmpty(), expected == Content::ProgramDatabase);
    QCOMPARE(DatabaseRestore::isProgramDatabase(file), expected == Content::ProgramDatabase);
    QVERIFY(!DatabaseRestore::isProgramDatabase(dir.filePath(QStringLiteral("missing.db3"))));
}

void TestRestore::restoresBackup()
{
    Fixture f;
    QVERIFY(f.isValid());
    addDevice(QStringLiteral("in the backup"));
    QVERIFY(f.backUp());
    addDevice(QStringLiteral("after the backup"));
    const QFile::Permissions rights = QFileInfo(f.work.databasePath()).permissions();
    QVERIFY(rights != QFileInfo(f.backup).permissions());

    QStringList calls;
    const auto result = DatabaseRestore::restore(
        f.backup, f.work.databasePath(),
        [&] {
            calls << QStringLiteral("close");
            f.work.closeDatabase();
        },
        [&] {
            calls << QStringLiteral("open");
            f.work.openDatabase();
        });
    QCOMPARE(result, DatabaseRestore::Result::Restored);
    QCOMPARE(calls, (QStringList{"close", "open"}));
    QCOMPARE(deviceNumbers(), QStringList{"in the backup"});
    QCOMPARE(QFileInfo(f.work.databasePath()).permissions(), rights);
    QCOMPARE(files(f.work.path()), QStringList{"PCR.db3"});
    QCOMPARE(files(f.backups.path()), QStringList{"2024_05_06_10_00_PCR.db3"});
}

// The data go back to the backup; the record of what was done does not. Live
// entries are told apart by what they say, not by their time, a local clock
// reading that can go back: each one that the backup does not hold is carried,
// in the live order, and a second restore of the same backup repeats none.
void TestRestore::auditTrailGoesOn_data()
{
    // Entries as "time|operator|details", all of one type.
    QTest::addColumn<QStringList>("backedUp");
    QTest::addColumn<QStringList>("since");

    QTest::newRow("later, and again in the very moment of the last backed-up one")
        << QStringList{"2024-05-06 09:00:00.000|admin|first", "2024-05-06 10:00:00.000|admin|saved"}
        << QStringList{"2024-05-06 10:00:00.000|admin|saved", "2024-05-06 10:05:00.000|op|device added",
                       "2024-05-06 10:07:00.000|op|device added"};
    QTest::newRow("the clock set back after the backup")
        << QStringList{"2024-05-06 02:00:00.000|admin|first", "2024-05-06 02:40:00.000|admin|backed up"}
        << QStringList{"2024-05-06 02:10:00.000|op|clock corrected", "2024-05-06 02:50:00.000|op|device added"};
    // Summer time ends: the hour repeats, and with it an entry of the same
    // time and text as one in the backup.
    QTest::newRow("the hour repeated at the end of summer time")
        << QStringList{"2024-10-27 02:30:00.000|op|user logged in", "2024-10-27 02:50:00.000|op|device added"}
        << QStringList{"2024-10-27 02:30:00.000|op|user logged in", "2024-10-27 02:40:00.000|op|device viewed"};
    QTest::newRow("nothing since the backup") << QStringList{"2024-05-06 09:00:00.000|admin|first"} << QStringList();
}

void TestRestore::auditTrailGoesOn()
{
    QFETCH(QStringList, backedUp);
    QFETCH(QStringList, since);
    Fixture f;
    QVERIFY(f.isValid());
    QVERIFY(addAudit(f.work.databasePath(), backedUp));
    QVERIFY(f.backUp());
    addDevice(QStringLiteral("after the backup"));
    QVERIFY(addAudit(f.work.databasePath(), since));
    const QStringList trail = backedUp + since;
    QCOMPARE(auditEntries(), trail);

    for (int round = 0; round < 2; ++round) {
        const auto result = f.restore();
        QCOMPARE(result, DatabaseRestore::Result::Restored);
        QCOMPARE(deviceNumbers(), QStringList());
        QCOMPARE(auditEntries(), trail);
        QCOMPARE(files(f.work.path()), QStringList{"PCR.db3"});
    }
}

// A damaged live database is the reason for many a restore: a live audit log
// that cannot be read whole does not stop it. What can be read is carried, and
// the replaced file stays beside the database, where the clean-up of leftovers
// leaves it.
void TestRestore::damagedLiveLog_data()
{
    QTest::addColumn<QString>("damage"); // a page of the live audit log, "whole file" or "no log"
    QTest::addColumn<int>("backedUpCount"); // the first entries of the live log, in the backup too
    QTest::addColumn<bool>("counted");   // whether the entries lost end before the last entry read
    QTest::addColumn<bool>("known");     // whether the restore can know how many the restored log lacks
    QTest::addColumn<QString>("reason"); // what SQLite says to a plain read of the log, and the restore records

    const QString malformed = QStringLiteral("database disk image is malformed");
    QTest::newRow("a leaf in the middle") << "middle leaf" << 3 << true << true << malformed;
    // The backup holds the entries lost, between entries read that it holds
    // under the same rowids: none is lacking.
    QTest::newRow("a leaf in the middle, backed up") << "middle leaf" << 150 << true << true << malformed;
    // Backed-up entries among those lost: the backup brings them back, but
    // no entry read shows that its entries are the ones lost: at least the
    // others are lacking.
    QTest::newRow("the first leaf") << "first leaf" << 3 << true << false << malformed;
    // Nothing after the last readable entry tells how many followed it.
    QTest::newRow("the last leaf") << "last leaf" << 3 << false << false << malformed;
    QTest::newRow("the root") << "root" << 3 << false << false << malformed;
    QTest::newRow("not a database at all") << "whole file" << 3 << false << false << "file is not a database";
    QTest::newRow("the audit log gone") << "no log" << 3 << false << false << "no such table: AuditLog";
    // SQLite cannot read the schema: no program writes to the file through
    // SQLite, and the restore goes on as for any damaged file.
    QTest::newRow("the schema's page zeroed") << "schema page" << 3 << false << false << malformed;
    QTest::newRow("the log's root past the end of the file")
        << "root out of the file" << 3 << false << false << "malformed database schema (AuditLog)";
}

void TestRestore::damagedLiveLog()
{
    QFETCH(QString, damage);
    QFETCH(int, backedUpCount);
    QFETCH(bool, counted);
    QFETCH(bool, known);
    QFETCH(QString, reason);
    Fixture f;
    QVERIFY(f.isValid());
    QStringList live;
    for (int i = 0; i < 203; ++i) {
        live << QStringLiteral("2024-05-06 10:%1:00.000|op|entry %2 %3")
                    .arg(i % 60, 2, 10, QLatin1Char('0'))
                    .arg(i)
                    .arg(QString(100, QLatin1Char('x')));
    }
    const QStringList backedUp = live.mid(0, backedUpCount);
    QVERIFY(addAudit(f.work.databasePath(), backedUp));
    QVERIFY(f.backUp());
    QVERIFY(addAudit(f.work.databasePath(), live.mid(backedUpCount)));

    f.work.closeDatabase();
    int lostFrom = 0;
    int lostTo = live.size();
    if (damage == QLatin1String("whole file")) {
        QVERIFY(writeFile(f.work.databasePath(), QByteArray("not a database").repeated(1000)));
    } else if (damage == QLatin1String("no log")) {
        QVERIFY(runOn(f.work.databasePath(), {QStringLiteral("drop table AuditLog")}));
    } else if (damage == QLatin1String("schema page")) {
        // Page 1 after the file's header: the root of the schema.
        QByteArray bytes = readFile(f.work.databasePath());
        const int pageSize = (quint8(bytes.at(16)) << 8) | quint8(bytes.at(17));
        bytes.replace(100, pageSize - 100, QByteArray(pageSize - 100, '\0'));
        QVERIFY(writeFile(f.work.databasePath(), bytes));
    } else if (damage == QLatin1String("root out of the file")) {
        QVERIFY(runOn(f.work.databasePath(), {QStringLiteral("pragma writable_schema = 1"),
                                              QStringLiteral("update sqlite_master set rootpage = 100000 "
                                                             "where name = 'AuditLog'")}));
    } else {
        const QHash<QString, DamagedPage::Which> pages{{"root", DamagedPage::Root},
                                                       {"first leaf", DamagedPage::FirstLeaf},
                                                       {"middle leaf", DamagedPage::MiddleLeaf},
                                                       {"last leaf", DamagedPage::LastLeaf}};
        const DamagedPage page(f.work.databasePath(), QStringLiteral("AuditLog"), pages.value(damage));
        QVERIFY(page.rows > 0);
        lostFrom = page.first;
        if (counted) {
            lostTo = page.first + page.rows;
            QVERIFY(lostFrom > 0 || lostTo > backedUp.size());
            QVERIFY(lostTo < live.size());
        }
    }
    const QByteArray damaged = readFile(f.work.databasePath());
    QVERIFY(f.work.openDatabase());
    QSqlQuery read;
    QVERIFY(!read.exec(QStringLiteral("select count(*) from AuditLog")) || !read.next());
    QVERIFY2(read.lastError().text().contains(reason), qPrintable(read.lastError().text()));

    DatabaseRestore::Report report;
    QString error;
    const auto result = f.restore(&error, &report);
    QCOMPARE(result, DatabaseRestore::Result::Restored);
    QVERIFY(report.log.damaged);
    QCOMPARE(report.log.unreadKnown, known);
    QCOMPARE(report.log.unread, counted ? qint64(lostTo - qMax(lostFrom, qMin(lostTo, backedUp.size()))) : 0);
    // SQLite's own words.
    QVERIFY2(report.log.readError.contains(reason), qPrintable(report.log.readError));
    QStringList carried;
    for (int i = backedUp.size(); i < live.size(); ++i) {
        if (i < lostFrom || i >= lostTo)
            carried << live.at(i);
    }
    QCOMPARE(auditEntries(), backedUp + carried);

    const QFileInfo kept(report.keptFile);
    QCOMPARE(kept.absolutePath(), QFileInfo(f.work.databasePath()).absolutePath());
    QVERIFY2(QRegularExpression(QStringLiteral("^PCR_damaged_\\d{4}(_\\d\\d){5}\\.db3$")).match(kept.fileName()).hasMatch(),
             qPrintable(kept.fileName()));
    QCOMPARE(readFile(report.keptFile), damaged);
    QCOMPARE(DatabaseLeftovers::removeRestoreCopies(f.work.path()), QStringList());
    QCOMPARE(files(f.work.path()), (QStringList{"PCR.db3", kept.fileName()}));
}

// Damage to the tree of the live log that a plain read walks through without
// an error: a child pointer named twice, one to another table's leaf, zeros
// over part of a leaf; or damage elsewhere in the file, to the calibration
// data's tree or its index's, cycles among their pages among it: a root put
// over children of its own (each a tree as deep as one follows it), a child
// pointer that names its own page, an overflow chain that comes back to its
// start or runs on into another. The restore's check of the live file finds
// it: the file is kept and the report says so, and the restore ends.
// What is carried are live entries only, each once and in their order, the
// entries after the damage among them; the report counts those left behind.
// Damage elsewhere leaves the whole log to carry, and "all" to say.
void TestRestore::damagedTree_data()
{
    QTest::addColumn<QString>("tree"); // the table or index whose tree is damaged
    QTest::addColumn<int>("damage");   // a DamagedPage::Which
    QTest::addColumn<QString>("other"); // the table whose leaf takes the log's place
    const QString log = QStringLiteral("AuditLog");
    const QString samples = QStringLiteral("CalibrationData");
    const QString names = QStringLiteral("CalibrationData_Name");
    QTest::newRow("a child pointer named twice") << log << int(DamagedPage::DuplicatedChild) << QString();
    QTest::newRow("a child pointer to the accounts' leaf")
        << log << int(DamagedPage::ForeignLeaf) << "UesrManagement";
    QTest::newRow("512 zero bytes inside a leaf") << log << int(DamagedPage::ZeroedBytes) << QString();
    QTest::newRow("a page of another table") << samples << int(DamagedPage::MiddleLeaf) << QString();
    // SQLite's quick check sees nothing of these: the rowids of each leaf
    // fit where the other was. The accounts' rows hold the administrator's
    // name and password hash; the calibration data's are four texts, as the
    // log's are.
    QTest::newRow("a leaf swapped with the accounts' leaf") << log << int(DamagedPage::SwappedLeaf) << "UesrManagement";
    QTest::newRow("a leaf swapped with a calibration data leaf")
        << log << int(DamagedPage::SwappedLeaf) << "CalibrationData";
    QTest::newRow("the name index's root over two of its children")
        << names << int(DamagedPage::RootOverTwoChildren) << QString();
    QTest::newRow("the name index's root over three of its children")
        << names << int(DamagedPage::RootOverThreeChildren) << QString();
    // The leaf that the pointer named before is named by nothing: its rows
    // are four texts, as the log's are, but the name index names them.
    QTest::newRow("a calibration data page naming itself") << samples << int(DamagedPage::ChildNamesItself) << QString();
    QTest::newRow("a calibration data overflow chain back to its start")
        << samples << int(DamagedPage::OverflowLoop) << QString();
    QTest::newRow("a calibration data overflow chain into another")
        << samples << int(DamagedPage::OverflowIntoAnother) << QString();
}

void TestRestore::damagedTree()
{
    QFETCH(QString, tree);
    QFETCH(int, damage);
    QFETCH(QString, other);
    const bool elsewhere = tree != QLatin1String("AuditLog");
    Fixture f;
    QVERIFY(f.isValid());
    // Backed up before any entry: every entry of the live log is one to carry.
    QVERIFY(f.backUp());
    QCOMPARE(quotedAudit(f.backup), QStringList());
    QVector<Entry> entries;
    for (int i = 0; i < 600; ++i)
        entries << liveEntry(i);
    f.work.closeDatabase();
    QVERIFY(writeAudit(f.work.databasePath(), entries));
    const QStringList live = quoted(entries);
    if (elsewhere) {
        // Samples of eight projects, whose names fill a few leaves of the
        // index; the last ten with an overflow chain of one page or two, on
        // leaves of their own at the end.
        QStringList rows;
        for (int i = 0; i < 200; ++i)
            rows << QStringLiteral("insert into CalibrationData values ('project %1 %2', 'model', 't', '%3')")
                        .arg(i / 25)
                        .arg(QString(80, QLatin1Char('p')))
                        .arg(QString(i < 190 ? 300 : i % 2 ? 12000 : 6000, QLatin1Char(char('0' + i % 10))));
        QVERIFY(runOn(f.work.databasePath(), rows));
    }
    QStringList measurements;
    if (other == QLatin1String("CalibrationData") && damage == DamagedPage::SwappedLeaf) {
        for (int i = 0; i < 20; ++i) {
            measurements << QStringLiteral("'run %1'|'model'|'2024-05-06 09:00:%2'|'%3'")
                                .arg(i)
                                .arg(i, 2, 10, QLatin1Char('0'))
                                .arg(QStringLiteral("36.%1,36.5,36.4").arg(i));
        }
        QStringList rows;
        for (const QString &row : measurements)
            rows << QStringLiteral("insert into CalibrationData values (%1)").arg(QString(row).replace('|', ','));
        QVERIFY(runOn(f.work.databasePath(), rows));
    }
    const DamagedPage page(f.work.databasePath(), tree, DamagedPage::Which(damage),
                           other.isEmpty() ? QStringLiteral("UesrManagement") : other);
    QVERIFY(page.rows > 0);
    // A plain read of the log goes through: whole, or with entries lost,
    // read twice, empty or not the log's at all. SQLite's check finds the
    // damage, but for a swapped leaf.
    const QStringList plain = quotedAudit(f.work.databasePath());
    QCOMPARE(plain == live, elsewhere);
    QVERIFY(!plain.isEmpty());
    if (damage == DamagedPage::SwappedLeaf) {
        QCOMPARE(quickCheck(f.work.databasePath()), QStringLiteral("ok"));
        for (const QString &row : measurements)
            QVERIFY2(plain.contains(row), qPrintable(row));
    } else {
        QVERIFY(quickCheck(f.work.databasePath()) != QLatin1String("ok"));
    }
    const QByteArray damaged = readFile(f.work.databasePath());
    QVERIFY(f.work.openDatabase());

    DatabaseRestore::Report report;
    QString error;
    const auto result = f.restore(&error, &report);
    QVERIFY2(result == DatabaseRestore::Result::Restored, qPrintable(error));
    QVERIFY(!report.keptFile.isEmpty());
    QCOMPARE(readFile(report.keptFile), damaged);
    QVERIFY(report.log.damaged);
    QVERIFY(!report.log.readError.isEmpty());

    f.work.closeDatabase();
    const QStringList carried = quotedAudit(f.work.databasePath());
    QVERIFY(f.work.openDatabase());
    int at = 0;
    for (const QString &entry : carried) {
        const int found = live.indexOf(entry, at);
        QVERIFY2(found >= 0, qPrintable(QStringLiteral("not a live entry, or out of its order: ") + entry));
        at = found + 1;
    }
    const QStringList after = live.mid(elsewhere ? live.size() : page.first + page.rows);
    QCOMPARE(carried.mid(carried.size() - after.size()), after);
    QVERIFY(report.log.unreadKnown);
    QCOMPARE(report.log.unread, qint64(live.size() - carried.size()));
    if (elsewhere)
        QCOMPARE(carried, live);
    if (damage == DamagedPage::ZeroedBytes) {
        // Only the entries that the zeros reach stay behind, the rest of the
        // leaf is carried: a run of neighbours, no more than 512 bytes reach
        // of entries of 140 bytes and more (a part at either end).
        const int lost = live.size() - carried.size();
        QVERIFY2(lost >= 1 && lost <= 5, qPrintable(QString::number(lost)));
        int from = 0;
        while (from < carried.size() && carried.at(from) == live.at(from))
            ++from;
        QStringList expected = live;
        expected.erase(expected.begin() + from, expected.begin() + from + lost);
        QCOMPARE(carried, expected);
    }
}

// The cell count in the header of a leaf of the live log is lowered: the
// leaf's last cells are no longer named, their bytes accounted for by
// nothing. Of a middle leaf, the entries after them show how many are
// missing; of the last leaf, nothing does: the count is not "all".
void TestRestore::fewerCellsCounted_data()
{
    QTest::addColumn<bool>("lastLeaf");
    QTest::addColumn<int>("fewer");
    for (const int fewer : {1, 2, 5}) {
        QTest::newRow(qPrintable(QStringLiteral("the last leaf, %1 fewer").arg(fewer))) << true << fewer;
        QTest::newRow(qPrintable(QStringLiteral("a middle leaf, %1 fewer").arg(fewer))) << false << fewer;
    }
}

void TestRestore::fewerCellsCounted()
{
    QFETCH(bool, lastLeaf);
    QFETCH(int, fewer);
    Fixture f;
    QVERIFY(f.isValid());
    QVERIFY(f.backUp());
    f.work.closeDatabase();
    // Entries until the last leaf holds more than 5.
    QVector<Entry> entries;
    QVector<QPair<qint64, int>> leaves; // the leaves of the log in key order, with their cells
    qint64 pageSize = 0;
    while (leaves.isEmpty() || leaves.last().second <= 5) {
        QVector<Entry> more;
        for (int i = entries.size(); i < (entries.isEmpty() ? 600 : entries.size() + 10); ++i)
            more << liveEntry(i);
        QVERIFY(writeAudit(f.work.databasePath(), more));
        entries += more;
        leaves.clear();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(f.work.databasePath());
        QVERIFY(db.open());
        {
            QSqlQuery query(db);
            QVERIFY(query.exec(QStringLiteral("select pageno, ncell from dbstat where name = 'AuditLog' and "
                                              "pagetype = 'leaf' order by path")));
            while (query.next())
                leaves << qMakePair(query.value(0).toLongLong(), query.value(1).toInt());
            QVERIFY(query.exec(QStringLiteral("pragma page_size")) && query.next());
            pageSize = query.value(0).toLongLong();
        }
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    }
    const QStringList live = quoted(entries);
    QVERIFY(leaves.size() >= 3);
    const int index = lastLeaf ? leaves.size() - 1 : leaves.size() / 2;
    QVERIFY(leaves.at(index).second > fewer);
    int before = 0;
    for (int i = 0; i < index; ++i)
        before += leaves.at(i).second;
    // The cells that are no longer named: the leaf's last, in key order.
    const int lostFrom = before + leaves.at(index).second - fewer;
    {
        QFile file(f.work.databasePath());
        QVERIFY(file.open(QIODevice::ReadWrite));
        const int cells = leaves.at(index).second - fewer;
        QByteArray count(2, '\0');
        count[0] = char(cells >> 8);
        count[1] = char(cells & 0xff);
        QVERIFY(file.seek((leaves.at(index).first - 1) * pageSize + 3) && file.write(count) == 2);
    }
    QVERIFY(f.work.openDatabase());

    DatabaseRestore::Report report;
    QString error;
    const auto result = f.restore(&error, &report);
    QVERIFY2(result == DatabaseRestore::Result::Restored, qPrintable(error));
    QVERIFY(report.log.damaged);
    f.work.closeDatabase();
    const QStringList carried = quotedAudit(f.work.databasePath());
    QVERIFY(f.work.openDatabase());
    QCOMPARE(carried, live.mid(0, lostFrom) + live.mid(lostFrom + fewer));
    if (lastLeaf) {
        QVERIFY(!report.log.unreadKnown);
        QVERIFY(report.log.unread <= fewer);
    } else {
        QVERIFY(report.log.unreadKnown);
        QCOMPARE(report.log.unread, qint64(fewer));
    }
}

// Entries are counted as they stand, missing values and all: each live entry
// is carried as often as the live log holds it more often than the backup,
// in the live order, whether the live log is read at once or round a damaged
// page; a second carry into the same backup gives the same log.
void TestRestore::carriesWhatTheBackupLacks_data()
{
    QTest::addColumn<QVector<Entry>>("backedUp");
    QTest::addColumn<QVector<Entry>>("live");
    QTest::addColumn<QVector<Entry>>("carried");
    QTest::addColumn<bool>("damaged"); // the last leaf of the live log

    const QVariant none;
    const Entry a{"2024-05-06 10:00:00.000", "op", "t", "same"};
    const Entry b{"2024-05-06 10:01:00.000", "op", "t", "b"};
    const Entry c{"2024-05-06 10:02:00.000", "op", "t", "c"};
    const Entry x{"2023-01-01 08:00:00.000", "other", "t", "another lineage"};
    const Entry nulls{none, "op", none, "no time, no type"};
    const Entry allNull{none, none, none, none};
    const Entry empty{"", "", "", ""};
    const QString longText = QString(300000, QLatin1Char('d'));
    const Entry longA{"2024-05-06 10:03:00.000", "op", "t", longText};
    const Entry longB{"2024-05-06 10:03:00.000", "op", "t", longText + QLatin1Char('e')};
    for (const bool damaged : {false, true}) {
        const char *const how = damaged ? " (damaged)" : "";
        QTest::newRow(qPrintable(QStringLiteral("three copies live, one backed up%1").arg(how)))
            << QVector<Entry>{a} << QVector<Entry>{a, b, a, c, a} << QVector<Entry>{b, a, c, a} << damaged;
        QTest::newRow(qPrintable(QStringLiteral("more copies backed up than live%1").arg(how)))
            << QVector<Entry>{a, a, a} << QVector<Entry>{a, b} << QVector<Entry>{b} << damaged;
        QTest::newRow(qPrintable(QStringLiteral("another lineage%1").arg(how)))
            << QVector<Entry>{x, a} << QVector<Entry>{a, b, c} << QVector<Entry>{b, c} << damaged;
        QTest::newRow(qPrintable(QStringLiteral("missing values%1").arg(how)))
            << QVector<Entry>{nulls, empty} << QVector<Entry>{allNull, nulls, empty, nulls, allNull, empty}
            << QVector<Entry>{allNull, nulls, allNull, empty} << damaged;
        QTest::newRow(qPrintable(QStringLiteral("empty texts are not missing values%1").arg(how)))
            << QVector<Entry>{allNull} << QVector<Entry>{empty, allNull} << QVector<Entry>{empty} << damaged;
        QTest::newRow(qPrintable(QStringLiteral("long details%1").arg(how)))
            << QVector<Entry>{longA} << QVector<Entry>{longA, longB, longA} << QVector<Entry>{longB, longA}
            << damaged;
    }
}

void TestRestore::carriesWhatTheBackupLacks()
{
    QFETCH(QVector<Entry>, backedUp);
    QFETCH(QVector<Entry>, live);
    QFETCH(QVector<Entry>, carried);
    QFETCH(bool, damaged);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString liveFile = dir.filePath(QStringLiteral("live.db3"));
    const QString backup = dir.filePath(QStringLiteral("backup.db3"));
    QVERIFY(runOn(liveFile, Schema::statements()));
    QVERIFY(runOn(backup, Schema::statements()));
    QVERIFY(writeAudit(backup, backedUp));
    QVERIFY(writeAudit(liveFile, live));
    // Later entries enough for a damaged last leaf that holds none of the above.
    QVector<Entry> later;
    for (int i = 0; i < 200; ++i)
        later << Entry{QStringLiteral("2024-05-07 09:00:00.%1").arg(i, 3, 10, QLatin1Char('0')), "op", "t",
                       QString(100, QLatin1Char('y'))};
    QVERIFY(writeAudit(liveFile, later));
    if (damaged) {
        const DamagedPage page(liveFile, QStringLiteral("AuditLog"), DamagedPage::LastLeaf);
        QVERIFY(page.rows > 0 && page.first > live.size());
        later.resize(page.first - live.size());
    }
    const QStringList expected = quoted(backedUp) + quoted(carried) + quoted(later);

    for (int round = 0; round < 2; ++round) {
        const QString restored = dir.filePath(QStringLiteral("restored%1.db3").arg(round));
        QVERIFY(QFile::copy(backup, restored));
        // The second time, the first restored file is the live one.
        const QString from = round == 0 ? liveFile : dir.filePath(QStringLiteral("restored0.db3"));
        AuditLogCarry::Outcome outcome;
        QString error;
        QVERIFY2(AuditLogCarry::carry(from, restored, &outcome, &error) == AuditLogCarry::Result::Carried,
                 qPrintable(error));
        QCOMPARE(outcome.damaged, damaged && round == 0);
        QCOMPARE(quotedAudit(restored), expected);
    }
}

// Logs damaged at random (seeded; many more seeds in bench_restore): every
// kind of damage on a few logs drawn from a seed. Whatever the damage, the
// carry goes through and carries nothing that nobody wrote; the number it
// reports is the number of live entries that the restored log lacks, or,
// said as "at least", never more; "all" is never said with one missing; no
// row of another table is carried as an audit entry. The
// seeds meet each way of saying it: an exact number of entries lost, "at
// least", and "all" of a damaged file.
void TestRestore::countOverRandomDamage()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    int exactLost = 0;
    int atLeast = 0;
    int allOfDamaged = 0;
    for (quint32 seed = 1; seed <= 4; ++seed) {
        for (int kind = 0; kind < RandomLogDamage::Kinds; ++kind) {
            const RandomLogDamage damage(dir.path(), seed * RandomLogDamage::Kinds + quint32(kind),
                                         RandomLogDamage::Kind(kind));
            QVERIFY2(damage.failure().isEmpty(), qPrintable(damage.failure() + QStringLiteral(": ")
                                                            + damage.description()));
            if (!damage.outcome.damaged)
                continue;
            if (!damage.outcome.unreadKnown)
                ++atLeast;
            else if (damage.outcome.unread > 0)
                ++exactLost;
            else
                ++allOfDamaged;
        }
    }
    // Seeds of bench_restore that the restore once got wrong, with the kind
    // of damage that they were drawn for: a leaf of the log swapped with the
    // accounts' leaf (their rows carried as entries), the cell count of the
    // log's last leaf lowered ("all" with 2 missing), damage to the tree of
    // another table or index on which the restore did not end.
    const QVector<QPair<quint32, RandomLogDamage::Kind>> once{{52, RandomLogDamage::SwappedLeaf},
                                                              {97, RandomLogDamage::SwappedLeaf},
                                                              {242, RandomLogDamage::HeaderField},
                                                              {86, RandomLogDamage::OtherTree},
                                                              {835, RandomLogDamage::OtherCycle}};
    QTemporaryDir onceDir; // their seeds may be among those above
    QVERIFY(onceDir.isValid());
    for (const auto &[seed, kind] : once) {
        const RandomLogDamage damage(onceDir.path(), seed, kind);
        QVERIFY2(damage.failure().isEmpty(), qPrintable(damage.failure() + QStringLiteral(": ")
                                                        + damage.description()));
    }
    QVERIFY2(exactLost > 0 && atLeast > 0 && allOfDamaged > 0,
             qPrintable(QStringLiteral("exact %1, at least %2, all %3").arg(exactLost).arg(atLeast).arg(allOfDamaged)));
}

// The carry rule over many logs drawn at random (seeded): few values, NULLs
// and empty texts among them, so that equal entries are common; a stretch
// that both logs share at their start, and rowids missing on either side. A
// live entry is carried when the live log, up to and including it, holds
// more entries equal to it than the restored file; carried entries follow
// the restored file's own, in the live order.
void TestRestore::carryRuleOverRandomLogs()
{
    QRandomGenerator random(20241027);
    const QVariant none;
    const QVector<QVariant> times{none, "", "2024-05-06 10:00:00.000", "2024-05-06 10:00:01.000"};
    const QVector<QVariant> operators{none, "", "op", "op "};
    const QVector<QVariant> types{"t", none};
    const QVector<QVariant> details{none, "", "a", "ab", "a\nb"};
    const auto pick = [&](const QVector<QVariant> &values) { return values.at(random.bounded(values.size())); };
    const auto draw = [&](int count) {
        QVector<Entry> entries;
        for (int i = 0; i < count; ++i)
            entries << Entry{pick(times), pick(operators), pick(types), pick(details)};
        return entries;
    };
    // Rowids, from 1, that a log of `size` entries no longer holds.
    const auto gaps = [&](int size) {
        QVector<qint64> rowids;
        if (size > 0 && random.bounded(3) == 0) {
            for (int i = random.bounded(3); i >= 0; --i)
                rowids << 1 + random.bounded(size);
        }
        return rowids;
    };

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString empty = dir.filePath(QStringLiteral("empty.db3"));
    QVERIFY(runOn(empty, Schema::statements()));
    for (int round = 0; round < 200; ++round) {
        const QVector<Entry> shared = draw(random.bounded(10));
        const QVector<Entry> backedUp = shared + draw(random.bounded(6));
        const QVector<Entry> written = shared + draw(random.bounded(14));
        const QString backup = dir.filePath(QStringLiteral("backup%1.db3").arg(round));
        const QString liveFile = dir.filePath(QStringLiteral("live%1.db3").arg(round));
        const QString restored = dir.filePath(QStringLiteral("restored%1.db3").arg(round));
        QVERIFY(QFile::copy(empty, backup));
        QVERIFY(QFile::copy(empty, liveFile));
        QVERIFY(writeAudit(backup, backedUp));
        QVERIFY(writeAudit(liveFile, written));
        QVERIFY(removeEntries(backup, gaps(backedUp.size())));
        QVERIFY(removeEntries(liveFile, gaps(written.size())));
        QVERIFY(QFile::copy(backup, restored));

        // The rule, worked out apart from the program.
        const QStringList held = quotedAudit(backup);
        const QStringList live = quotedAudit(liveFile);
        QHash<QString, int> copies;
        for (const QString &entry : held)
            ++copies[entry];
        QHash<QString, int> seen;
        QStringList expected = held;
        for (const QString &entry : live) {
            if (++seen[entry] > copies.value(entry))
                expected << entry;
        }

        QString error;
        QVERIFY2(AuditLogCarry::carry(liveFile, restored, nullptr, &error) == AuditLogCarry::Result::Carried,
                 qPrintable(error));
        const QStringList result = quotedAudit(restored);
        if (result != expected) {
            qWarning().noquote() << "round" << round << "\nbacked up:" << held << "\nlive:" << live;
            QCOMPARE(result, expected);
        }
    }
}

// Another program holds the live database in an exclusive transaction, as a
// database browser does while it writes: the file is not damaged. The restore
// is refused at its first read of the live file, which waits no longer than
// its own short limit, without closing the database; the live file is left as
// it is and nothing is kept beside it. The carry, asked on its own, carries
// nothing, also when the lock comes after the check. Once the other program
// lets go, the restore goes ahead.
void TestRestore::lockedLiveDatabase()
{
    Fixture f;
    QVERIFY(f.isValid());
    addDevice(QStringLiteral("in the backup"));
    QVERIFY(f.backUp());
    const QString restored = f.backups.filePath(QStringLiteral("restored.db3"));
    QVERIFY(DatabaseBackup::copy(f.work.databasePath(), restored));
    addDevice(QStringLiteral("live"));
    QVERIFY(addAudit(f.work.databasePath(), {QStringLiteral("2024-05-06 10:05:00.000|op|after the backup")}));
    const QByteArray live = readFile(f.work.databasePath());
    const QByteArray copy = readFile(restored);

    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other program"));
        other.setDatabaseName(f.work.databasePath());
        QVERIFY(other.open());
        QVERIFY(QSqlQuery(other).exec(QStringLiteral("begin exclusive")));

        DatabaseRestore::Report report;
        QString error;
        const auto result = f.restore(&error, &report);
        QCOMPARE(result, DatabaseRestore::Result::LiveInUse);
        QVERIFY2(error.contains(QStringLiteral("database is locked")), qPrintable(error));
        QCOMPARE(f.closes, 0);
        QCOMPARE(readFile(f.work.databasePath()), live);
        QCOMPARE(files(f.work.path()), QStringList{"PCR.db3"});
        QCOMPARE(report.keptFile, QString());

        QCOMPARE(AuditLogCarry::carry(f.work.databasePath(), restored, nullptr, &error), AuditLogCarry::Result::InUse);
        QVERIFY2(error.contains(QStringLiteral("database is locked")), qPrintable(error));
        // The same when the lock was taken after the file was found sound.
        error.clear();
        AuditLogCarry::Outcome outcome;
        QCOMPARE(AuditLogCarry::carry(f.work.databasePath(), restored, AuditLogCarry::Check(), &outcome, &error),
                 AuditLogCarry::Result::InUse);
        QVERIFY2(error.contains(QStringLiteral("database is locked")), qPrintable(error));
        QVERIFY(!outcome.damaged);
        QCOMPARE(readFile(restored), copy);
        QCOMPARE(readFile(f.work.databasePath()), live);

        QVERIFY(QSqlQuery(other).exec(QStringLiteral("rollback")));
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other program"));

    const auto result = f.restore();
    QCOMPARE(result, DatabaseRestore::Result::Restored);
    QCOMPARE(deviceNumbers(), QStringList{"in the backup"});
    QCOMPARE(auditEntries(), QStringList{"2024-05-06 10:05:00.000|op|after the backup"});
}

// Another program is in the middle of a change: it has written an audit entry
// but not yet committed it, and readers still read the file. The restore is
// refused as one of a file in use, without closing the database, since that
// entry would go into the replaced file. Once committed, it is carried.
void TestRestore::changeUnderWay()
{
    Fixture f;
    QVERIFY(f.isValid());
    addDevice(QStringLiteral("in the backup"));
    QVERIFY(f.backUp());
    addDevice(QStringLiteral("live"));
    const QByteArray live = readFile(f.work.databasePath());

    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other program"));
        other.setDatabaseName(f.work.databasePath());
        QVERIFY(other.open());
        QVERIFY(QSqlQuery(other).exec(QStringLiteral("begin immediate")));
        QVERIFY(QSqlQuery(other).exec(
            QStringLiteral("insert into AuditLog values ('2024-05-06 10:05:00.000', 'op', 't', 'under way')")));
        QCOMPARE(deviceNumbers(), (QStringList{"in the backup", "live"}));

        QString error;
        const auto result = f.restore(&error);
        QCOMPARE(result, DatabaseRestore::Result::LiveInUse);
        QVERIFY2(error.contains(QStringLiteral("database is locked")), qPrintable(error));
        QCOMPARE(f.closes, 0);
        QVERIFY(QSqlQuery(other).exec(QStringLiteral("commit")));
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other program"));
    QVERIFY(readFile(f.work.databasePath()) != live);

    const auto result = f.restore();
    QCOMPARE(result, DatabaseRestore::Result::Restored);
    QCOMPARE(deviceNumbers(), QStringList{"in the backup"});
    QCOMPARE(auditDetails(), QStringList{"under way"});
}

// Another program commits an audit entry every few milliseconds while the
// backup is restored over and over. Whatever it commits before the restore's
// carry reads the log is carried; whatever comes later waits for the new file
// or fails. So every entry whose commit it saw succeed is in the database in
// the end, once, and none whose commit failed.
void TestRestore::nothingCommittedMeanwhileIsLost()
{
    Fixture f;
    QVERIFY(f.isValid());
    addDevice(QStringLiteral("in the backup"));
    QVERIFY(f.backUp());
    const QString stop = f.backups.filePath(QStringLiteral("stop"));

    QProcess writer;
    writer.start(QStringLiteral(LUMIVERT_AUDITWRITER), {QStringLiteral("write"), f.work.databasePath(), stop});
    QVERIFY2(writer.waitForStarted(), qPrintable(writer.errorString()));
    QByteArray said;
    const auto committed = [&] {
        said += writer.readAllStandardOutput();
        return said.count("committed ");
    };
    QTRY_VERIFY(committed() > 0);

    constexpr int Rounds = 20;
    int restored = 0;
    QStringList refused;
    for (int round = 0; round < Rounds; ++round) {
        const int before = committed();
        QString error;
        const auto result = f.restore(&error);
        // The other program may hold its lock for longer than the restore waits.
        QVERIFY2(result == DatabaseRestore::Result::Restored || result == DatabaseRestore::Result::LiveInUse,
                 qPrintable(error));
        if (result == DatabaseRestore::Result::Restored)
            ++restored;
        else
            refused << error;
        // It goes on writing, into the restored file.
        QTRY_VERIFY(committed() > before);
    }
    QVERIFY(writeFile(stop, QByteArray()));
    QVERIFY(writer.waitForFinished(30000));
    said += writer.readAllStandardOutput();
    QCOMPARE(writer.exitCode(), 0);

    QVERIFY2(restored > Rounds / 2, qPrintable(refused.join(QLatin1Char('\n'))));
    const QSet<QString> done = writerSaid(said, "committed");
    const QSet<QString> failed = writerSaid(said, "failed");
    const QStringList held = otherProgramEntries();
    const QSet<QString> heldSet(held.cbegin(), held.cend());
    QCOMPARE(heldSet.size(), held.size());
    QVERIFY2((done - heldSet).isEmpty(), qPrintable(QStringLiteral("%1 of %2 committed entries lost: %3")
                                                         .arg((done - heldSet).size())
                                                         .arg(done.size())
                                                         .arg(sorted(done - heldSet))));
    QVERIFY2((failed & heldSet).isEmpty(), qPrintable(sorted(failed & heldSet)));
    QCOMPARE(heldSet, done);
    qInfo("%d restores, %d refused; the other program committed %d entries, %d failed", restored,
          int(refused.size()), int(done.size()), int(failed.size()));
    QCOMPARE(deviceNumbers(), QStringList{"in the backup"});
    QCOMPARE(files(f.work.path()), QStringList{"PCR.db3"});
}

// A database browser can leave the live file in WAL mode, with the WAL merged
// into it, still beside it after the browser ended abruptly, or an empty
// -wal and -shm left by a reader. The restore carries every entry, the WAL's
// among them, and leaves nothing beside the database, so that the next
// restore works too. While another program holds the file open in WAL mode,
// the restore is refused as one of a file in use, and the database is opened
// again as it was.
void TestRestore::walLiveDatabase_data()
{
    QTest::addColumn<QString>("otherProgram"); // how the other program ends: close, crash or hold
    QTest::addColumn<bool>("reader");          // whether a read-only reader came after it

    QTest::newRow("switched to WAL and closed") << "close" << false;
    QTest::newRow("WAL left beside it by a program that ended abruptly") << "crash" << false;
    QTest::newRow("empty -wal and -shm left by a reader") << "close" << true;
    QTest::newRow("held open in WAL mode by another program") << "hold" << false;
}

void TestRestore::walLiveDatabase()
{
    QFETCH(QString, otherProgram);
    QFETCH(bool, reader);

    Fixture f;
    QVERIFY(f.isValid());
    addDevice(QStringLiteral("in the backup"));
    QVERIFY(f.backUp());
    addDevice(QStringLiteral("live"));
    const QStringList written{"entry 1", "entry 2", "entry 3"};

    f.work.closeDatabase();
    QProcess other;
    other.start(QStringLiteral(LUMIVERT_AUDITWRITER), {QStringLiteral("wal"), f.work.databasePath(),
                                                       QString::number(written.size()), otherProgram});
    QVERIFY2(other.waitForStarted(), qPrintable(other.errorString()));
    QByteArray said;
    if (otherProgram == QLatin1String("hold")) {
        QTRY_VERIFY((said += other.readAllStandardOutput()).contains("holding"));
    } else {
        QVERIFY(other.waitForFinished(30000));
        said = other.readAllStandardOutput();
        QCOMPARE(other.exitCode(), 0);
    }
    QCOMPARE(writerSaid(said, "committed").size(), written.size());
    QCOMPARE(QFileInfo::exists(f.work.databasePath() + QStringLiteral("-wal")), otherProgram != QLatin1String("close"));
    if (reader) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
            db.setDatabaseName(f.work.databasePath());
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("select count(*) from AuditLog")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("reader"));
        QCOMPARE(files(f.work.path()), (QStringList{"PCR.db3", "PCR.db3-shm", "PCR.db3-wal"}));
    }
    // The program's own connection reads it in WAL mode, as it would.
    QVERIFY(f.work.openDatabase());
    QCOMPARE(otherProgramEntries(), written);

    if (otherProgram == QLatin1String("hold")) {
        QString error;
        const auto result = f.restore(&error);
        QCOMPARE(result, DatabaseRestore::Result::LiveInUse);
        QVERIFY2(error.contains(QStringLiteral("WAL")), qPrintable(error));
        QCOMPARE(f.closes, 1);
        QCOMPARE(deviceNumbers(), (QStringList{"in the backup", "live"}));
        QCOMPARE(otherProgramEntries(), written);
        other.closeWriteChannel();
        QVERIFY(other.waitForFinished(30000));
        QCOMPARE(other.exitCode(), 0);
    }

    // Restored, and restored again.
    for (int round = 0; round < 2; ++round) {
        QString error;
        const auto result = f.restore(&error);
        QVERIFY2(result == DatabaseRestore::Result::Restored, qPrintable(error));
        QCOMPARE(deviceNumbers(), QStringList{"in the backup"});
        QCOMPARE(otherProgramEntries(), written);
        QCOMPARE(files(f.work.path()), QStringList{"PCR.db3"});
    }
}

// A live file that is gone has no audit log to carry nor to keep: the backup
// still takes its place.
void TestRestore::missingLiveFile()
{
    Fixture f;
    QVERIFY(f.isValid());
    addDevice(QStringLiteral("in the backup"));
    QVERIFY(f.backUp());

    f.work.closeDatabase();
    QVERIFY(QFile::remove(f.work.databasePath()));

    DatabaseRestore::Report report;
    QString error;
    const auto result = f.restore(&error, &report);
    QVERIFY2(result == DatabaseRestore::Result::Restored, qPrintable(error));
    QCOMPARE(deviceNumbers(), QStringList{"in the backup"});
    QCOMPARE(report.keptFile, QString());
    QVERIFY(QFileInfo(f.work.databasePath()).permissions() & QFile::ReadOwner);
    QCOMPARE(files(f.work.path()), QStringList{"PCR.db3"});
}

// The restore reads the held live file page by page (its check, and the
// carry from a damaged file): that read lets go of no lock (POSIX lets go of
// all of a process's locks on a file when any descriptor of it closes), so
// another program's write still waits until the new file is in place.
void TestRestore::pageReadsKeepTheHold()
{
    TestWorkDir work;
    QVERIFY(work.isValid());
    QVERIFY(addAudit(work.databasePath(), {QStringLiteral("2024-05-06 10:00:00.000|op|entry")}));
    work.closeDatabase();
    // Another program: SQLite's shell, which does not wait for a lock.
    const auto otherWrites = [&] {
        QProcess shell;
        shell.start(QStringLiteral("sqlite3"), {work.databasePath(), QStringLiteral("begin immediate; rollback;")});
        return shell.waitForFinished(30000) && shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0;
    };
    {
        DatabaseHold hold(work.databasePath());
        QCOMPARE(hold.state(), DatabaseHold::State::Held);
        QVERIFY(!otherWrites());
        QCOMPARE(AuditLogCarry::check(work.databasePath()).state, AuditLogCarry::State::Sound);
        QVERIFY(!otherWrites());
        AuditLogSalvage salvage(work.databasePath());
        int read = 0;
        QVERIFY(salvage.read([&read](const AuditLogSalvage::Entry &) { return ++read > 0; }));
        QCOMPARE(read, 1);
        QVERIFY(!otherWrites());
    }
    QVERIFY(otherWrites());
}

// An empty live file is an empty database to SQLite, and one without an
// audit log: the backup takes its place, the file is kept beside it, and
// nothing else is left (no journal of the restore's own lock on it).
void TestRestore::emptyLiveFile()
{
    Fixture f;
    QVERIFY(f.isValid());
    addDevice(QStringLiteral("in the backup"));
    QVERIFY(f.backUp());
    f.work.closeDatabase();
    QVERIFY(writeFile(f.work.databasePath(), QByteArray()));

    DatabaseRestore::Report report;
    QString error;
    const auto result = f.restore(&error, &report);
    QVERIFY2(result == DatabaseRestore::Result::Restored, qPrintable(error));
    QCOMPARE(deviceNumbers(), QStringList{"in the backup"});
    QVERIFY(report.log.damaged);
    QVERIFY(!report.log.unreadKnown);
    QCOMPARE(readFile(report.keptFile), QByteArray());
    QCOMPARE(files(f.work.path()), (QStringList{"PCR.db3", QFileInfo(report.keptFile).fileName()}));
}

// The restore cannot take the live file's write lock for a reason other
// than damage or another program's lock: SQLite opens it read-only, as it
// does a file that the user cannot write in a folder that he can (opened so
// here, since permissions stop no write as root). A program that can write to
// it would lose what it commits meanwhile: nothing is restored, the database
// is not closed, and the reason is SQLite's.
void TestRestore::liveFileNotWritable()
{
    Fixture f;
    QVERIFY(f.isValid());
    QVERIFY(f.backUp());
    addDevice(QStringLiteral("live"));
    const QByteArray live = readFile(f.work.databasePath());

    const auto uri = DatabaseHold::Uri;
    DatabaseHold::Uri = [](const QString &file) { return SqliteResult::uri(file, "ro"); };
    QString error;
    const auto result = f.restore(&error);
    DatabaseHold::Uri = uri;
    QVERIFY2(result == DatabaseRestore::Result::LiveNotWritable, qPrintable(QStringLiteral("%1: %2").arg(int(result)).arg(error)));
    QVERIFY2(error.contains(QStringLiteral("readonly")), qPrintable(error));
    QCOMPARE(f.closes, 0);
    QCOMPARE(readFile(f.work.databasePath()), live);
    QCOMPARE(deviceNumbers(), QStringList{"live"});
    QCOMPARE(files(f.work.path()), QStringList{"PCR.db3"});
}

// Two restores over damaged files within one second: the second file kept
// never takes the place of the first. When every name of that second is
// taken, none is given, and the caller learns that this is why.
void TestRestore::keptNameNeverTaken()
{
    TestWorkDir work(false);
    QVERIFY(work.isValid());
    const QDateTime now(QDate(2024, 10, 27), QTime(2, 30, 15));
    QVERIFY(writeFile(work.filePath(QStringLiteral("PCR_damaged_2024_10_27_02_30_15.db3")), "kept before"));
    QCOMPARE(DatabaseRestore::keepDamaged(work.databasePath(), now),
             work.filePath(QStringLiteral("PCR_damaged_2024_10_27_02_30_15_2.db3")));
    QCOMPARE(readFile(work.filePath(QStringLiteral("PCR_damaged_2024_10_27_02_30_15.db3"))), QByteArray("kept before"));
    QCOMPARE(readFile(work.filePath(QStringLiteral("PCR_damaged_2024_10_27_02_30_15_2.db3"))),
             readFile(work.databasePath()));

    for (int number = 3; number <= 100; ++number)
        QVERIFY(writeFile(work.filePath(QStringLiteral("PCR_damaged_2024_10_27_02_30_15_%1.db3").arg(number)), "kept"));
    QString error;
    bool namesTaken = false;
    QCOMPARE(DatabaseRestore::keepDamaged(work.databasePath(), now, &error, &namesTaken), QString());
    QVERIFY(namesTaken);
    QVERIFY(!error.isEmpty());
    QCOMPARE(files(work.path()).size(), 101);
}

void TestRestore::failureKeepsLiveDatabase_data()
{
    QTest::addColumn<bool>("textFile");
    QTest::addColumn<Copy>("copy");
    QTest::addColumn<bool>("journalLeft");
    QTest::addColumn<QString>("diskFull"); // while "copying" or while "carrying" the audit trail
    QTest::addColumn<DatabaseRestore::Result>("expected");

    const auto half = [](bool claimsSuccess) -> Copy {
        return [claimsSuccess](const QString &source, const QString &target, QString *error) {
            const QByteArray content = readFile(source);
            if (!claimsSuccess && error)
                *error = QStringLiteral("No space left on device");
            return writeFile(target, content.left(content.size() / 2)) && claimsSuccess;
        };
    };
    QTest::newRow("not a database") << true << m_copy << false << QString()
                                    << DatabaseRestore::Result::NotProgramDatabase;
    QTest::newRow("copy fails halfway") << false << half(false) << false << QString()
                                        << DatabaseRestore::Result::CopyFailed;
    QTest::newRow("copy cut short unnoticed") << false << half(true) << false << QString()
                                              << DatabaseRestore::Result::CopyFailed;
    QTest::newRow("journal left by the close") << false << m_copy << true << QString()
                                               << DatabaseRestore::Result::SwapFailed;
    QTest::newRow("disk full while copying") << false << m_copy << false << "copying"
                                             << DatabaseRestore::Result::CopyFailed;
    QTest::newRow("disk full while carrying the audit trail")
        << false << m_copy << false << "carrying" << DatabaseRestore::Result::SwapFailed;
}

void TestRestore::failureKeepsLiveDatabase()
{
    QFETCH(bool, textFile);
    QFETCH(Copy, copy);
    QFETCH(bool, journalLeft);
    QFETCH(QString, diskFull);
    QFETCH(DatabaseRestore::Result, expected);

    Fixture f(QStringLiteral("chosen.db3"));
    QVERIFY(f.isValid());
    if (textFile)
        QVERIFY(writeFile(f.backup, "not a database"));
    else
        QVERIFY(f.backUp());
    addDevice(QStringLiteral("live"));
    // More entries since the backup than its last page holds.
    QVERIFY(QSqlDatabase::database().transaction());
    for (int i = 0; i < 100; ++i)
        Tool::SaveAuditLog(11, QStringLiteral("admin"), QStringLiteral("after the backup ").repeated(10));
    QVERIFY(QSqlDatabase::database().commit());
    const QStringList trail = auditDetails();
    const QByteArray live = readFile(f.work.databasePath());
    const QString journal = f.work.databasePath() + QStringLiteral("-journal");

    // The copy of the backup is as large as the backup; carried entries make it larger.
    std::unique_ptr<FileSizeLimit> full;
    if (!diskFull.isEmpty()) {
        full = std::make_unique<FileSizeLimit>(diskFull == QLatin1String("copying") ? 8192
                                                                                    : QFileInfo(f.backup).size());
        QVERIFY(full->isActive());
    }
    DatabaseRestore::CopyDatabase = copy;
    int closes = 0;
    QString error;
    const auto result = DatabaseRestore::restore(
        f.backup, f.work.databasePath(),
        [&] {
            ++closes;
            f.work.closeDatabase();
            if (journalLeft)
                QVERIFY(writeFile(journal, QByteArray()));
        },
        [&] { f.work.openDatabase(); }, &error);
    DatabaseRestore::CopyDatabase = m_copy;
    full.reset();
    QFile::remove(journal);

    QCOMPARE(result, expected);
    QVERIFY(!error.isEmpty());
    // Nothing is closed for a file that fails its checks.
    QCOMPARE(closes, expected == DatabaseRestore::Result::SwapFailed ? 1 : 0);
    QCOMPARE(readFile(f.work.databasePath()), live);
    QCOMPARE(deviceNumbers(), QStringList{"live"});
    QCOMPARE(auditDetails(), trail);
    // Right after the failure, neither a copy nor a journal of one is left.
    QCOMPARE(files(f.work.path()), QStringList{"PCR.db3"});
}

// A backup in which nobody could administer the accounts is never put in place.
void TestRestore::usableAdministrator_data()
{
    QTest::addColumn<QStringList>("statements"); // run on the backup of a fresh database
    QTest::addColumn<bool>("usable");
    const QString second = QStringLiteral("insert into UesrManagement (Name, Rights, State, ExpirationDate) "
                                          "values ('boss', '管理员', '%1', '%2')");
    QTest::newRow("as made") << QStringList() << true;
    QTest::newRow("no account") << QStringList{"delete from UesrManagement"} << false;
    QTest::newRow("administrator expired")
        << QStringList{"update UesrManagement set ExpirationDate = '2020-01-01 00:00:00'"} << false;
    QTest::newRow("expiry no date")
        << QStringList{"update UesrManagement set ExpirationDate = '2020-13-45 99:99:99'"} << false;
    QTest::newRow("administrator locked") << QStringList{"update UesrManagement set State = '锁定'"} << false;
    QTest::newRow("a supervisor only") << QStringList{"update UesrManagement set Rights = '主管'"} << false;
    QTest::newRow("locked, and a second expired")
        << QStringList{"update UesrManagement set State = '锁定'", second.arg("正常", "2021-01-01 00:00:00")}
        << false;
    QTest::newRow("locked, and a second who can log in")
        << QStringList{"update UesrManagement set State = '锁定'", second.arg("正常", "2099-01-01 00:00:00")}
        << true;
    // An administrator must stay able to log in for a day at least.
    const auto expiresIn = [](int seconds) {
        return QStringLiteral("update UesrManagement set ExpirationDate = '%1'")
            .arg(QDateTime::currentDateTime().addSecs(seconds).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    };
    QTest::newRow("administrator expires in 20 s") << QStringList{expiresIn(20)} << false;
    QTest::newRow("administrator expires in 23 h") << QStringList{expiresIn(23 * 3600)} << false;
    QTest::newRow("administrator expires in 25 h") << QStringList{expiresIn(25 * 3600)} << true;
    QTest::newRow("locked, and a second who expires in 20 s")
        << QStringList{"update UesrManagement set State = '锁定'",
                       second.arg("正常", QDateTime::currentDateTime().addSecs(20).toString("yyyy-MM-dd hh:mm:ss"))}
        << false;
}

void TestRestore::usableAdministrator()
{
    QFETCH(QStringList, statements);
    QFETCH(bool, usable);
    Fixture f(QStringLiteral("chosen.db3"));
    QVERIFY(f.isValid());
    QVERIFY(f.backUp());
    if (!statements.isEmpty())
        QVERIFY(runOn(f.backup, statements));
    addDevice(QStringLiteral("live"));
    const QByteArray live = readFile(f.work.databasePath());

    QCOMPARE(DatabaseRestore::hasUsableAdministrator(f.backup), usable);
    QString error;
    const auto result = f.restore(&error);
    if (usable) {
        QCOMPARE(result, DatabaseRestore::Result::Restored);
        QCOMPARE(deviceNumbers(), QStringList());
        return;
    }
    QCOMPARE(result, DatabaseRestore::Result::NoUsableAdministrator);
    QVERIFY(!error.isEmpty());
    // Refused before anything was copied or closed.
    QCOMPARE(f.closes, 0);
    QCOMPARE(readFile(f.work.databasePath()), live);
    QCOMPARE(deviceNumbers(), QStringList{"live"});
    QCOMPARE(files(f.work.path()), QStringList{"PCR.db3"});
}

QTEST_GUILESS_MAIN(TestRestore)
#include "tst_databaserestore.moc"
