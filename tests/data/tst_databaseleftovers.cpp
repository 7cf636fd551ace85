// What backups and restores killed half-way leave behind, and its removal: a
// child process copies or restores in a loop and is killed while its
// temporary copy is there; the removal then takes exactly those files, each
// with a log line, and leaves every file of the user's with a similar name
// and every copy that is still being written.
// The test starts itself as that child, with "--backups" or "--restores".
#include "data/DatabaseBackup.h"
#include "data/DatabaseLeftovers.h"
#include "data/DatabaseRestore.h"
#include "data/TemporaryCopy.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorkDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

#include <sys/file.h>

namespace {
// Copies `source` into `dir` until killed.
int copyForever(const QString &source, const QString &dir)
{
    for (int i = 0;; ++i)
        DatabaseBackup::copy(source, QDir(dir).filePath(QStringLiteral("copy-%1.db3").arg(i)));
}

// Restores `backup` over `live` until killed.
int restoreForever(const QString &backup, const QString &live)
{
    for (;;)
        DatabaseRestore::restore(backup, live, [] {}, [] {});
}

QStringList files(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QStringList matching(const QString &dir, const QString &pattern)
{
    return files(dir).filter(QRegularExpression(pattern));
}

bool makeFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("the user's own") > 0;
}

// Samples enough that a copy takes a while.
bool fillDatabase()
{
    QSqlDatabase db = QSqlDatabase::database();
    if (!db.transaction())
        return false;
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("insert into CalibrationData values (?, ?, ?, ?)"));
    const QString values = QStringLiteral("95.000,").repeated(150);
    for (int i = 0; i < 4000; ++i) {
        insert.addBindValue(QStringLiteral("project"));
        insert.addBindValue(QStringLiteral("均匀度"));
        insert.addBindValue(QString::number(i));
        insert.addBindValue(values);
        if (!insert.exec())
            return false;
    }
    return db.commit();
}

// Runs the child with `arguments` until a file matching `leftover` is in
// `dir`, then kills it; tried again when the kill came just after the file
// was gone. Returns the leftovers found after the kill.
QStringList killWhileThere(const QStringList &arguments, const QString &dir, const QString &leftover)
{
    for (int attempt = 0; attempt < 20; ++attempt) {
        QFileSystemWatcher watcher({dir});
        QSignalSpy changed(&watcher, &QFileSystemWatcher::directoryChanged);
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), arguments);
        if (!child.waitForStarted())
            return {};
        while (matching(dir, leftover).isEmpty() && changed.wait(30000)) {
        }
        child.kill();
        child.waitForFinished();
        const QStringList found = matching(dir, leftover);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

// One log line per removed file, naming it.
void checkLog(const LogCapture &log, const QString &dir, const QStringList &removed)
{
    const QStringList lines = log.debugLines().filter(QStringLiteral("删除遗留的临时文件"));
    QCOMPARE(lines.size(), removed.size());
    for (const QString &name : removed) {
        const QString path = QDir::toNativeSeparators(QDir(dir).absoluteFilePath(name));
        QCOMPARE(std::count_if(lines.cbegin(), lines.cend(), [&](const QString &line) { return line.endsWith(path); }),
                 1);
    }
}

const QString BackupLeftover = QStringLiteral("^\\.backup-[A-Za-z]{6}\\.db3(-journal)?\\z");
const QString RestoreLeftover = QStringLiteral("^\\.restore-[A-Za-z]{6}\\.db3\\z");
} // namespace

class TestLeftovers : public QObject
{
    Q_OBJECT

private slots:
    void killedBackup();
    void killedRestore();
    void lockWithoutOwner_data();
    void lockWithoutOwner();
};

void TestLeftovers::killedBackup()
{
    TestWorkDir work;
    QVERIFY(work.isValid());
    QVERIFY(fillDatabase());
    QTemporaryDir backups;
    QVERIFY(backups.isValid());
    const QStringList users{".Backup-abcdef.db3",      ".backup-abcde.db3",      ".backup-abcdefg.db3",
                            ".backup-abc123.db3",      ".backup-abcdef.db3.bak", ".backup-abcdef.db3-wal",
                            ".restore-abcdef.db3",     "backup-abcdef.db3",      "my.backup-abcdef.db3",
                            "2024_05_06_09_15_PCR.db3", ".backup-abcdef.db3\n",  ".backup-abcdef.db3-journal\n"};
    for (const QString &name : users)
        QVERIFY(makeFile(backups.filePath(name)));
    QVERIFY(QDir(backups.path()).mkdir(QStringLiteral(".backup-folder.db3")));

    // Killed in the middle of the copy, while SQLite's journal of it is there.
    const QStringList journals =
        killWhileThere({QStringLiteral("--backups"), work.databasePath(), backups.path()}, backups.path(),
                       QStringLiteral("^\\.backup-[A-Za-z]{6}\\.db3-journal\\z"));
    QCOMPARE(journals.size(), 1);
    const QStringList leftovers = matching(backups.path(), BackupLeftover);
    QVERIFY(leftovers.contains(journals.first().chopped(QStringLiteral("-journal").size())));
    const QStringList copies = matching(backups.path(), QStringLiteral("^copy-"));
    // A copy that is being written, with its journal.
    TemporaryCopy running(backups.path(), DatabaseLeftovers::BackupTemplate);
    QVERIFY(running.create());
    QVERIFY(makeFile(running.fileName() + QStringLiteral("-journal")));
    const QString runningName = QFileInfo(running.fileName()).fileName();
    const QStringList writing{runningName, runningName + QStringLiteral("-journal"),
                              QFileInfo(TemporaryCopy::lockFileName(running.fileName())).fileName()};

    LogCapture log;
    QCOMPARE(DatabaseLeftovers::removeBackupCopies(backups.path()), leftovers);
    checkLog(log, backups.path(), leftovers);
    QStringList expected = users + copies + writing;
    expected.sort();
    QCOMPARE(files(backups.path()), expected);
    QVERIFY(QFileInfo(backups.filePath(QStringLiteral(".backup-folder.db3"))).isDir());
    QVERIFY(QFileInfo::exists(work.databasePath()));

    // Nothing more to remove.
    QCOMPARE(DatabaseLeftovers::removeBackupCopies(backups.path()), QStringList());
}

void TestLeftovers::killedRestore()
{
    TestWorkDir work;
    QVERIFY(work.isValid());
    QVERIFY(fillDatabase());
    QTemporaryDir backups;
    QVERIFY(backups.isValid());
    const QString backup = backups.filePath(QStringLiteral("2024_05_06_09_15_PCR.db3"));
    QVERIFY(DatabaseBackup::copy(work.databasePath(), backup));
    work.closeDatabase();
    const QStringList users{".restore-abcdef.db3.old", ".restore-abcde.db3",      "restore-abcdef.db3",
                            "my.restore-abcdef.db3",   ".restore-ABCDEF.db3-wal", ".restore-abcdef.db3\n"};
    for (const QString &name : users)
        QVERIFY(makeFile(work.filePath(name)));

    QStringList leftovers =
        killWhileThere({QStringLiteral("--restores"), backup, work.databasePath()}, work.path(), RestoreLeftover);
    QVERIFY(!leftovers.isEmpty());
    // The copy into the restore's file goes through a backup copy of its own.
    leftovers = matching(work.path(), RestoreLeftover + QLatin1Char('|') + BackupLeftover);

    LogCapture log;
    QCOMPARE(DatabaseLeftovers::removeRestoreCopies(work.path()), leftovers);
    checkLog(log, work.path(), leftovers);
    QStringList expected = users + QStringList{QStringLiteral("PCR.db3")};
    expected.sort();
    QCOMPARE(files(work.path()), expected);
    QVERIFY(DatabaseRestore::isProgramDatabase(work.databasePath()));
    QCOMPARE(files(backups.path()), QStringList{QFileInfo(backup).fileName()});
}

void TestLeftovers::lockWithoutOwner_data()
{
    // What a lock file that this process has taken says of its owner.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QByteArray live;
    {
        const QString name = dir.filePath(QStringLiteral("held.lock"));
        QLockFile held(name);
        QVERIFY(held.tryLock(0));
        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        live = file.readAll();
    }
    QVERIFY(live.startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));

    QTest::addColumn<QByteArray>("lock");
    QTest::addColumn<bool>("writing"); // the lock file is held open and locked, as by its writer
    QTest::addColumn<bool>("removed");
    // A backup killed (or a computer switched off) before the lock said whose it is.
    QTest::newRow("empty") << QByteArray() << false << true;
    QTest::newRow("empty lines") << QByteArray("\n\n\n") << false << true;
    QTest::newRow("no process number") << QByteArray("lumivert\nlab-pc-7\n") << false << true;
    QTest::newRow("process number 0") << QByteArray("0\nlumivert\nlab-pc-7\n") << false << true;
    // A writer that has created its lock and not yet written its number into it.
    QTest::newRow("empty, its writer just started") << QByteArray() << true << false;
    QTest::newRow("a running process of this computer") << live << false << false;
    // Whether that process runs cannot be told from here: its lock holds for an hour.
    QTest::newRow("a process of another computer") << QByteArray("4242\nlumivert\nlab-pc-7\n") << false << false;
}

void TestLeftovers::lockWithoutOwner()
{
    QFETCH(QByteArray, lock);
    QFETCH(bool, writing);
    QFETCH(bool, removed);
    QTemporaryDir backups;
    QVERIFY(backups.isValid());
    const QString copy = QStringLiteral(".backup-qwerty.db3");
    const QStringList leftovers{copy, copy + QStringLiteral("-journal")};
    for (const QString &name : leftovers)
        QVERIFY(makeFile(backups.filePath(name)));
    QFile lockFile(TemporaryCopy::lockFileName(backups.filePath(copy)));
    QVERIFY(lockFile.open(QIODevice::WriteOnly));
    QCOMPARE(lockFile.write(lock), qint64(lock.size()));
    QVERIFY(lockFile.flush());
    if (writing)
        QCOMPARE(::flock(lockFile.handle(), LOCK_EX | LOCK_NB), 0);
    else
        lockFile.close();

    LogCapture log;
    QCOMPARE(DatabaseLeftovers::removeBackupCopies(backups.path()), removed ? leftovers : QStringList());
    checkLog(log, backups.path(), removed ? leftovers : QStringList());
    QStringList kept = leftovers + QStringList{QFileInfo(lockFile).fileName()};
    kept.sort();
    QCOMPARE(files(backups.path()), removed ? QStringList() : kept);
}

int main(int argc, char *argv[])
{
    if (argc == 4 && qstrcmp(argv[1], "--backups") == 0) {
        QCoreApplication app(argc, argv);
        return copyForever(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    if (argc == 4 && qstrcmp(argv[1], "--restores") == 0) {
        QCoreApplication app(argc, argv);
        return restoreForever(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QCoreApplication app(argc, argv);
    TestLeftovers test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_databaseleftovers.moc"
