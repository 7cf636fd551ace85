// Backups: when the automatic one is due, where the copy goes, that a copy is a
// sound database even while another connection writes, and that a failure
// (a full disk among them) leaves no file and no new backup time behind.
#include "data/DatabaseBackup.h"
#include "data/DatabaseLeftovers.h"
#include "data/SystemConfig.h"
#include "data/Tool.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestWorkDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace {
// Fixed clock for every test, so expected names and due checks do not depend on when the suite
// runs; backups made at Now are named 2024_05_06_10_00_PCR.db3.
const QDateTime Now(QDate(2024, 5, 6), QTime(10, 0, 0));

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // True only when the file opens and every byte of content is written; a short write counts as
    // failure.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// An empty file under the name a backup's copy gets while it is made.
QString makeLeftover(const QString &dir)
{
    QTemporaryFile file(QDir(dir).filePath(DatabaseLeftovers::BackupTemplate));
    // Keeps the file on disk after the QTemporaryFile goes out of scope, so it stays behind the
    // way a killed backup's copy would; an empty string comes back when it cannot be created.
    file.setAutoRemove(false);
    return file.open() ? file.fileName() : QString();
}
} // namespace

class TestBackup : public QObject
{
    Q_OBJECT

private slots:
    void due_data();
    void due();
    void target_data();
    void target();
    void copy();
    void notADatabase();
    void duringWriteTransaction();
    void diskFull();
    void runIfDue();
};

void TestBackup::due_data()
{
    QTest::addColumn<bool>("autoBackup");
    QTest::addColumn<int>("cycle");
    QTest::addColumn<QDateTime>("last");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("expected");

    const QDateTime yesterdayTen = Now.addDays(-1);
    // With AutoBackup off, nothing is due, however old or missing the last backup time is.
    QTest::newRow("off, years since the last") << false << 1 << Now.addYears(-3) << Now << false;
    QTest::newRow("off, never backed up") << false << 1 << QDateTime() << Now << false;
    QTest::newRow("never backed up") << true << 7 << QDateTime() << Now << true;
    // Parsing "x" with the "yyyy" format yields an invalid QDateTime, which must count as never
    // backed up.
    QTest::newRow("unparsable last time") << true << 7
                                          << QDateTime::fromString(QStringLiteral("x"), QStringLiteral("yyyy"))
                                          << Now << true;
    // A cycle of 0 makes a backup due at every check, even at the very moment of the last one.
    QTest::newRow("cycle 0, just backed up") << true << 0 << Now << Now << true;
    QTest::newRow("one day, exactly run out") << true << 1 << yesterdayTen << Now << true;
    // Last at 10:00 yesterday, checked at 09:58 today: 23 h 58 min have passed, under the one-day
    // cycle, so it is not due yet.
    QTest::newRow("one day, two minutes left") << true << 1 << yesterdayTen << Now.addSecs(-120) << false;
    QTest::newRow("one day, long run out") << true << 1 << yesterdayTen << Now.addDays(5) << true;
    // Six days passed against a seven-day cycle: not due.
    QTest::newRow("seven days, six passed") << true << 7 << Now.addDays(-6) << Now << false;
}

void TestBackup::due()
{
    QFETCH(bool, autoBackup);
    QFETCH(int, cycle);
    QFETCH(QDateTime, last);
    QFETCH(QDateTime, now);
    QFETCH(bool, expected);
    Struct_SystemInfo info;
    info.AutoBackup = autoBackup;
    info.BackupsCycle = cycle;
    info.BackupTime = last;
    QCOMPARE(DatabaseBackup::due(info, now), expected);
}

void TestBackup::target_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("expected");
    const QTime morning(9, 15, 42);
    // The name takes the time to the minute only (09:15:42 gives 09_15), so two backups within one
    // minute share a name.
    QTest::newRow("directory") << "/data/bk" << morning << "/data/bk/2024_05_06_09_15_PCR.db3";
    // Backslashes in the folder are turned into forward slashes before the name is joined.
    QTest::newRow("backslashes") << "D:\\PCR\\bk" << morning << "D:/PCR/bk/2024_05_06_09_15_PCR.db3";
    // An empty folder is not the current directory but the root, giving a leading "/".
    QTest::newRow("empty path is the root") << "" << morning << "/2024_05_06_09_15_PCR.db3";
    // Hours use the 24-hour clock with two digits: 21:05 gives 21_05.
    QTest::newRow("24-hour clock") << "/bk" << QTime(21, 5) << "/bk/2024_05_06_21_05_PCR.db3";
}

void TestBackup::target()
{
    QFETCH(QString, path);
    QFETCH(QTime, time);
    QFETCH(QString, expected);
    QCOMPARE(DatabaseBackup::target(path, QDateTime(QDate(2024, 5, 6), time)), expected);
}

static int deviceRows(const QString &file)
{
    // -1 marks a file that cannot be opened or has no readable PCRDevice table.
    int rows = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("count"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery query(QStringLiteral("SELECT COUNT(*) FROM PCRDevice"), db);
            if (query.next())
                rows = query.value(0).toInt();
        }
        // The inner block ends the QSqlDatabase handle before removeDatabase, which otherwise
        // warns that the connection is still in use.
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("count"));
    return rows;
}

static QStringList entries(const QString &dir)
{
    // Hidden is included so temporary copies whose names start with a dot show up in the listings.
    return QDir(dir).entryList(QDir::Files | QDir::Hidden);
}

static void addDevice(const QString &number)
{
    Tool::Struct_PCRDevice device;
    device.Number = number;
    device.SerialNumber = number;
    // QVERIFY returns from this helper only; the calling test goes on after a failed insert.
    QVERIFY(Tool::addPCRDevice(device));
}

void TestBackup::copy()
{
    TestWorkDir work;
    QVERIFY(work.isValid());
    QTemporaryDir backups;
    QVERIFY(backups.isValid());
    addDevice(QStringLiteral("A-1"));

    const QString target = DatabaseBackup::target(backups.path(), Now);
    QString error;
    QVERIFY2(DatabaseBackup::copy(work.databasePath(), target, &error), qPrintable(error));
    QVERIFY(DatabaseBackup::verify(target));
    // One device existed when the copy was made, so the copy must hold exactly one row.
    QCOMPARE(deviceRows(target), 1);
    QCOMPARE(entries(backups.path()), QStringList{QFileInfo(target).fileName()});

    // A backup of the same minute is there already: it stays as it was.
    addDevice(QStringLiteral("A-2"));
    // The target of this minute exists already: the copy is refused, and the row count of 1 shows
    // it was not overwritten with the second device.
    QVERIFY(!DatabaseBackup::copy(work.databasePath(), target, &error));
    QCOMPARE(deviceRows(target), 1);

    // The target folder does not exist, so the copy must fail without creating it.
    QVERIFY(!DatabaseBackup::copy(work.databasePath(),
                                  DatabaseBackup::target(backups.filePath(QStringLiteral("missing")), Now)));
    // A missing source fails too; the next minute's target name keeps this case apart from the
    // refusal above.
    QVERIFY(!DatabaseBackup::copy(backups.filePath(QStringLiteral("nowhere.db3")),
                                  DatabaseBackup::target(backups.path(), Now.addSecs(60))));
    // None of the failed copies left a file beside the first backup.
    QCOMPARE(entries(backups.path()).size(), 1);
}

void TestBackup::notADatabase()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString source = dir.filePath(QStringLiteral("PCR.db3"));
    // A file holding plain text, not an SQLite database.
    QVERIFY(writeFile(source, "database"));
    QString error;
    QVERIFY(!DatabaseBackup::copy(source, dir.filePath(QStringLiteral("copy.db3")), &error));
    QVERIFY(!error.isEmpty());
    // The same check that accepts a finished copy rejects this source.
    QVERIFY(!DatabaseBackup::verify(source));
    // Neither the copy nor its temporary file is left.
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("PCR.db3")});
}

void TestBackup::duringWriteTransaction()
{
    TestWorkDir work;
    QVERIFY(work.isValid());
    QTemporaryDir backups;
    QVERIFY(backups.isValid());
    addDevice(QStringLiteral("committed"));

    // Another writer is in the middle of its transaction while the backup runs.
    {
        QSqlDatabase writer = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
        writer.setDatabaseName(work.databasePath());
        QVERIFY(writer.open());
        // The transaction stays open over all three copies; its 200 rows are never committed.
        QVERIFY(writer.transaction());
        QSqlQuery insert(writer);
        QVERIFY(insert.prepare(QStringLiteral("INSERT INTO PCRDevice (Number, SerialNumber) VALUES (?, ?)")));
        for (int i = 0; i < 200; ++i) {
            insert.addBindValue(QStringLiteral("pending-%1").arg(i));
            insert.addBindValue(QStringLiteral("pending-%1").arg(i));
            QVERIFY(insert.exec());
        }
        for (int i = 0; i < 3; ++i) {
            // Targets a minute apart, so each copy gets a name of its own.
            const QString target = DatabaseBackup::target(backups.path(), Now.addSecs(60 * i));
            QString error;
            QVERIFY2(DatabaseBackup::copy(work.databasePath(), target, &error), qPrintable(error));
            QVERIFY(DatabaseBackup::verify(target));
            // Each copy holds only the committed row, none of the writer's pending ones.
            QCOMPARE(deviceRows(target), 1);
        }
        QVERIFY(writer.rollback());
        writer.close();
    }
    // Called after the block so no handle of the "writer" connection is still alive.
    QSqlDatabase::removeDatabase(QStringLiteral("writer"));
}

// The disk fills up while the copy is written: the backup fails, and the
// half-written copy goes at once, together with SQLite's journal of it.
void TestBackup::diskFull()
{
    TestWorkDir work;
    QVERIFY(work.isValid());
    {
        QSqlDatabase db = QSqlDatabase::database();
        QVERIFY(db.transaction());
        QSqlQuery insert(db);
        QVERIFY(insert.prepare(QStringLiteral("INSERT INTO CalibrationData VALUES (?, ?, ?, ?)")));
        // 1000 rows, each with about 1050 characters of values ("95.000," repeated 150 times),
        // make the database far larger than the 256 KiB limit below.
        for (int i = 0; i < 1000; ++i) {
            insert.addBindValue(QStringLiteral("project"));
            insert.addBindValue(QStringLiteral("均匀度"));
            insert.addBindValue(QString::number(i));
            insert.addBindValue(QStringLiteral("95.000,").repeated(150));
            QVERIFY(insert.exec());
        }
        QVERIFY(db.commit());
    }
    QTemporaryDir backups;
    QVERIFY(backups.isValid());
    // A backup named for 09:15 must outlive the failed 10:00 one: only the copy's own files may be
    // removed.
    const QString older = QStringLiteral("2024_05_06_09_15_PCR.db3");
    QVERIFY(writeFile(backups.filePath(older), "older backup"));

    QString error;
    {
        // The limit lasts only for this block, so the copy after it runs with room again.
        FileSizeLimit full(256 * 1024);
        QVERIFY(full.isActive());
        QVERIFY(!DatabaseBackup::copy(work.databasePath(), DatabaseBackup::target(backups.path(), Now), &error));
    }
    QVERIFY(!error.isEmpty());
    // The folder holds only the older backup: no half-written copy and no journal.
    QCOMPARE(entries(backups.path()), QStringList{older});
    // The disk has room again: the next backup goes through.
    QVERIFY(DatabaseBackup::copy(work.databasePath(), DatabaseBackup::target(backups.path(), Now), &error));
}

void TestBackup::runIfDue()
{
    TestWorkDir work;
    QVERIFY(work.isValid());
    QTemporaryDir backups;
    QVERIFY(backups.isValid());
    const QString config = work.filePath(QStringLiteral("config.ini"));

    Struct_SystemInfo info;
    info.AutoBackup = true;
    info.BackupsCycle = 1;
    // A backup folder that does not exist, so the copy is bound to fail.
    info.BackupPath = backups.filePath(QStringLiteral("missing"));
    // A failed copy keeps the old time, so the next tick tries again.
    QVERIFY(!DatabaseBackup::runIfDue(&info, Now, work.path(), config));
    QVERIFY(!info.BackupTime.isValid());
    // The config file is not written when the backup fails.
    QVERIFY(!QFile::exists(config));

    // What a killed backup left goes before the next one; a file of the user's stays.
    info.BackupPath = backups.path();
    const QString leftover = makeLeftover(backups.path());
    // A journal beside the leftover, as SQLite leaves one when a copy is killed mid-write.
    QVERIFY(writeFile(leftover + QStringLiteral("-journal"), "journal"));
    // A user's file whose name looks like a backup copy's but must not be taken for one.
    QVERIFY(writeFile(backups.filePath(QStringLiteral("my.backup-abcdef.db3")), "mine"));
    QVERIFY(DatabaseBackup::runIfDue(&info, Now, work.path(), config));
    QCOMPARE(info.BackupTime, Now);
    // The leftover and its journal are gone; only the new backup and the user's file remain, in
    // name order.
    QCOMPARE(entries(backups.path()), (QStringList{QFileInfo(DatabaseBackup::target(backups.path(), Now)).fileName(),
                                                   QStringLiteral("my.backup-abcdef.db3")}));
    Struct_SystemInfo read;
    // Reading the config back proves the new backup time was saved, not only set in memory.
    SystemConfig::load(&read, config);
    QCOMPARE(read.BackupTime, Now);

    // Not due again within the cycle.
    QVERIFY(!DatabaseBackup::runIfDue(&info, Now.addSecs(3600), work.path(), config));
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestBackup)
#include "tst_databasebackup.moc"
