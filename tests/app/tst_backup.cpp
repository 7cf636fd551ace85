// The automatic backup: when it is due, where the copy goes, and that a copy
// never replaces a file that is there already.
#include "app/PCR.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A fixed clock, so the due and target results do not depend on when the tests run.
const QDateTime Now(QDate(2024, 5, 6), QTime(10, 0, 0));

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
};

void TestBackup::due_data()
{
    QTest::addColumn<bool>("autoBackup");
    QTest::addColumn<int>("cycle");
    QTest::addColumn<QDateTime>("last");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("expected");

    // Exactly one day before Now, so a one-day cycle runs out at Now itself.
    const QDateTime yesterdayTen = Now.addDays(-1);
    QTest::newRow("off, years since the last") << false << 1 << Now.addYears(-3) << Now << false;
    QTest::newRow("off, never backed up") << false << 1 << QDateTime() << Now << false;
    // With backup on, a missing or unparsable last time counts as due.
    QTest::newRow("never backed up") << true << 7 << QDateTime() << Now << true;
    QTest::newRow("unparsable last time") << true << 7
                                          << QDateTime::fromString(QStringLiteral("x"), QStringLiteral("yyyy"))
                                          << Now << true;
    // A cycle of 0 makes a backup due even right after the last one.
    QTest::newRow("cycle 0, just backed up") << true << 0 << Now << Now << true;
    QTest::newRow("one day, exactly run out") << true << 1 << yesterdayTen << Now << true;
    // Two minutes short of a full day, so not yet due.
    QTest::newRow("one day, two minutes left") << true << 1 << yesterdayTen << Now.addSecs(-120) << false;
    QTest::newRow("one day, long run out") << true << 1 << yesterdayTen << Now.addDays(5) << true;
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
    QCOMPARE(PCR::BackupDue(info, now), expected);
}

void TestBackup::target_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("expected");
    const QTime morning(9, 15, 42);
    // The name is the directory, "/", then year_month_day_hour_minute and "_PCR.db3"; the 42
    // seconds are dropped, so backups within one minute get the same name.
    QTest::newRow("directory") << "/data/bk" << morning << "/data/bk/2024_05_06_09_15_PCR.db3";
    // Backslashes become forward slashes.
    QTest::newRow("backslashes") << "D:\\PCR\\bk" << morning << "D:/PCR/bk/2024_05_06_09_15_PCR.db3";
    // An empty directory gives a path at the root.
    QTest::newRow("empty path is the root") << "" << morning << "/2024_05_06_09_15_PCR.db3";
    QTest::newRow("24-hour clock") << "/bk" << QTime(21, 5) << "/bk/2024_05_06_21_05_PCR.db3";
}

void TestBackup::target()
{
    QFETCH(QString, path);
    QFETCH(QTime, time);
    QFETCH(QString, expected);
    QCOMPARE(PCR::BackupTarget(path, QDateTime(QDate(2024, 5, 6), time)), expected);
}

void TestBackup::copy()
{
    QTemporaryDir work;
    QTemporaryDir backups;
    QVERIFY(work.isValid() && backups.isValid());
    QVERIFY(writeFile(work.filePath(QStringLiteral("PCR.db3")), "database"));

    const QString target = PCR::BackupTarget(backups.path(), Now);
    // The first argument is the directory holding PCR.db3; the copy lands at the full target path.
    QVERIFY(PCR::CopyDatabase(work.path(), target));
    QCOMPARE(readFile(target), QByteArray("database"));

    // A backup of the same minute is there already: it stays as it was.
    QVERIFY(writeFile(work.filePath(QStringLiteral("PCR.db3")), "newer database"));
    // Fails when the target exists, and the earlier copy keeps its content.
    QVERIFY(!PCR::CopyDatabase(work.path(), target));
    QCOMPARE(readFile(target), QByteArray("database"));

    // A target directory that does not exist makes the copy fail; it is not created.
    QVERIFY(!PCR::CopyDatabase(work.path(), PCR::BackupTarget(backups.filePath(QStringLiteral("missing")), Now)));
    // A source directory without PCR.db3 fails; the target is one minute later so that an existing
    // file cannot be the reason.
    QVERIFY(!PCR::CopyDatabase(backups.filePath(QStringLiteral("nowhere")),
                               PCR::BackupTarget(backups.path(), Now.addSecs(60))));
}

QTEST_MAIN(TestBackup)
#include "tst_backup.moc"
