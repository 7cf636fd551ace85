// The database tool as a user runs it: what it refuses, the first account it
// makes, and the unlock of a locked account.
#include "data/PasswordHash.h"
#include "data/RecordCodec.h"
#include "data/Tool.h"
#include "tests/support/RecordFixtures.h"
#include "tests/support/TestWorkDir.h"

#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <cerrno>
#include <memory>

namespace {
// The outcome of one finished tool run; exitCode stays -1 unless runTool saw a normal exit.
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// The whole file's bytes, or an empty array when it cannot be opened.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestMakeDb : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so each row starts from a freshly
    // created database in its own directory.
    void init()
    {
        // The database is made but not opened: the tool is another process.
        m_work = std::make_unique<TestWorkDir>(false);
        QVERIFY(m_work->isValid());
    }
    // Destroying the fixture closes the default connection and restores the current directory
    // before the temporary directory itself is removed.
    void cleanup() { m_work.reset(); }

    void refusals_data();
    void refusals();
    void createsFirstAccount();
    void unlocksAccount();
    void unlockRenewsPassedExpiry_data();
    void unlockRenewsPassedExpiry();

private:
    // Appends a low iteration count so hashing stays fast, and runs the tool from the work
    // directory so relative names such as new.db3 land there. Returns false on a start failure, a
    // two-minute timeout or a crash; only a normal exit fills run.
    bool runTool(QStringList args, Run &run)
    {
        args << QStringLiteral("--iterations") << QStringLiteral("1000");
        QProcess process;
        process.setWorkingDirectory(m_work->path());
        process.start(QStringLiteral(LUMIVERT_MAKEDB), args);
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
            return false;
        run.exitCode = process.exitCode();
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        return true;
    }

    // Made in init and reset in cleanup, so no two tests share a directory.
    std::unique_ptr<TestWorkDir> m_work;
};

// Each row gives the arguments, the exit code and a fragment of standard error; rows with 2 are
// malformed arguments, rows with 1 are refused against the files or the database.
void TestMakeDb::refusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty answer") << QStringList{"new.db3", "--answer", ""} << 2 << "answer must not be empty";
    QTest::newRow("blank answer") << QStringList{"new.db3", "--answer", "  "} << 2 << "answer must not be empty";
    QTest::newRow("empty password") << QStringList{"new.db3", "--password", ""} << 2 << "must not be empty";
    QTest::newRow("leading space") << QStringList{"new.db3", "--password", " secret"} << 2 << "space";
    QTest::newRow("trailing space") << QStringList{"new.db3", "--password", "secret "} << 2 << "space";
    QTest::newRow("second file name") << QStringList{"new.db3", "other.db3"} << 2 << "not used: other.db3";
    // PCR.db3 is the fixture's own database, so creating it must be refused.
    QTest::newRow("existing file") << QStringList{"PCR.db3"} << 1 << "exists";
    // The system's reason, in its own words.
    QTest::newRow("missing folder") << QStringList{"no/such/new.db3"} << 1 << qt_error_string(ENOENT);
    QTest::newRow("unlock, missing file") << QStringList{"gone.db3", "--unlock", "admin", "--password", "new"} << 1
                                          << "no database file";
    // Without a file name the tool acts on PCR.db3 in the working directory, as unlocksAccount's
    // output shows; that database holds only admin.
    QTest::newRow("unlock, unknown account") << QStringList{"--unlock", "nobody", "--password", "new"} << 1
                                             << "no account named nobody";
    QTest::newRow("unlock, no password") << QStringList{"--unlock", "admin"} << 2 << "--password";
    QTest::newRow("unlock, spaced password") << QStringList{"--unlock", "admin", "--password", "new "} << 2
                                             << "space";
    QTest::newRow("unlock, answer given")
        << QStringList{"--unlock", "admin", "--password", "new", "--answer", "a"} << 2 << "--answer";
}

// Snapshots the directory listing and the database bytes first, so a refusal that made a file or
// rewrote the database fails the comparisons after the run.
void TestMakeDb::refusals()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const QStringList before = QDir(m_work->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const QByteArray database = contents(m_work->databasePath());
    // A non-empty snapshot shows the fixture made the database, so the byte comparison below has
    // something to compare.
    QVERIFY(!database.isEmpty());

    Run run;
    QVERIFY(runTool(args, run));
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY2(run.out.isEmpty(), qPrintable(run.out));
    // Nothing made, nothing touched.
    QCOMPARE(QDir(m_work->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QCOMPARE(contents(m_work->databasePath()), database);
}

// Creates a second file beside the fixture's database and reads it on its own named connection,
// leaving the default connection unused.
void TestMakeDb::createsFirstAccount()
{
    Run run;
    // A password with an inner space is accepted, unlike the leading and trailing spaces refused
    // above; the non-ASCII answer passes through the argument list before being hashed.
    QVERIFY(runTool({"made.db3", "--password", "two words", "--answer", "我的答案"}, run));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("created made.db3\n"));

    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("made"));
        db.setDatabaseName(m_work->filePath(QStringLiteral("made.db3")));
        QVERIFY(db.open());
        // Password and Answer hold hashes, so they are checked with PasswordHash::verify rather
        // than compared as text.
        QSqlQuery query(QStringLiteral("select Name, Password, Problem, Answer from UesrManagement"), db);
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("admin"));
        QVERIFY(PasswordHash::verify(QStringLiteral("two words"), query.value(1).toString()));
        // One of the questions the account dialogs offer.
        QCOMPARE(query.value(2).toString(), QStringLiteral("你所在的公司为？"));
        QVERIFY(PasswordHash::verify(QStringLiteral("我的答案"), query.value(3).toString()));
        QVERIFY(!query.next());
    }
    // The query and database handles ended with the block above, so the named connection can be
    // removed without a still-in-use warning.
    QSqlDatabase::removeDatabase(QStringLiteral("made"));
}

// Locks admin through the program's own Tool functions, lets the tool process unlock it, then
// reopens the database and compares the record field by field.
void TestMakeDb::unlocksAccount()
{
    // Three wrong passwords have locked the only administrator.
    QVERIFY(m_work->openDatabase());
    // Sets the error count to 3 and the state to the string compared below, on the default
    // connection.
    QVERIFY(Tool::modifyUesrManagementError(QStringLiteral("admin"), QStringLiteral("3"), QStringLiteral("锁定")));
    QList<Tool::Struct_UesrManagement> users;
    QVERIFY(Tool::getUesrManagement(users, QStringLiteral("admin")));
    const Tool::Struct_UesrManagement locked = users.value(0);
    QCOMPARE(locked.State, QStringLiteral("锁定"));
    // Closed before the run, so no connection in this process holds the file while the tool writes
    // it.
    m_work->closeDatabase();

    Run run;
    QVERIFY(runTool({"--unlock", "admin", "--password", "new pass 1"}, run));
    QCOMPARE(run.exitCode, 0);
    // startsWith, because a renewed expiry adds a second line to the output.
    QVERIFY2(run.out.startsWith(QStringLiteral("unlocked admin in PCR.db3")), qPrintable(run.out));
    // Neither stream may carry the new password nor the string pbkdf2.
    for (const QString &secret : {QStringLiteral("new pass 1"), QStringLiteral("pbkdf2")})
        QVERIFY2(!(run.out + run.err).contains(secret), qPrintable(run.out + run.err));

    // Reopened only after the tool has exited, so the reads see its changes.
    QVERIFY(m_work->openDatabase());
    QVERIFY(Tool::getUesrManagement(users, QStringLiteral("admin")));
    QCOMPARE(users.size(), 1);
    Tool::Struct_UesrManagement admin = users[0];
    QCOMPARE(admin.State, QStringLiteral("正常"));
    QCOMPARE(admin.ErrorsNumber, QStringLiteral("0"));
    QVERIFY(PasswordHash::verify(QStringLiteral("new pass 1"), admin.Password));
    QVERIFY(!PasswordHash::verify(TestWorkDir::AdminPassword, admin.Password));
    // Everything else stays as it was, the security answer included.
    Tool::Struct_UesrManagement expected = locked;
    // Only these three fields may differ from the locked record; any other change, the hashed
    // answer included, fails the comparison below.
    expected.Password = admin.Password;
    expected.State = admin.State;
    expected.ErrorsNumber = admin.ErrorsNumber;
    QCOMPARE(RecordFixtures::fields(admin), RecordFixtures::fields(expected));
    // Every right flag the codec exposes must be set on the unlocked admin.
    const QVector<bool *> rights = RecordCodec::rights(admin);
    for (bool *right : rights)
        QVERIFY(*right);

    // Empty filters fetch the whole log; exactly one entry must be there, by admin, with the type
    // string compared, and its details must not carry the new password.
    QList<Tool::Struct_AuditLog> entries;
    QVERIFY(Tool::getAuditLog(entries, QString(), QString(), QString(), QString()));
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0].Operator, QStringLiteral("admin"));
    QCOMPARE(entries[0].Type, QStringLiteral("用户管理-修改"));
    QVERIFY(!entries[0].Details.isEmpty());
    QVERIFY(!entries[0].Details.contains(QStringLiteral("new pass")));
}

// Past, unparsable and empty expiries are all renewed; only an expiry still ahead is kept.
void TestMakeDb::unlockRenewsPassedExpiry_data()
{
    QTest::addColumn<QString>("expiration");
    QTest::addColumn<bool>("renewed");
    // Built from the clock in the same format that the renewal is parsed with below.
    QTest::newRow("a minute ago") << QDateTime::currentDateTime().addSecs(-60).toString("yyyy-MM-dd hh:mm:ss") << true;
    QTest::newRow("no such date") << "2020-13-45 99:99:99" << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("ahead: kept") << "2031-06-30 12:00:00" << false;
}

// Writes the row's expiry into admin through Tool, closes the connection, unlocks through the tool
// and reads the expiry back.
void TestMakeDb::unlockRenewsPassedExpiry()
{
    QFETCH(QString, expiration);
    QFETCH(bool, renewed);
    QVERIFY(m_work->openDatabase());
    QList<Tool::Struct_UesrManagement> users;
    QVERIFY(Tool::getUesrManagement(users, QStringLiteral("admin")));
    Tool::Struct_UesrManagement admin = users.value(0);
    admin.ExpirationDate = expiration;
    QVERIFY(Tool::modifyUesrManagement(admin));
    m_work->closeDatabase();

    // Taken before the run, so the renewal can be bounded from both sides.
    const QDateTime started = QDateTime::currentDateTime();
    Run run;
    QVERIFY(runTool({"--unlock", "admin", "--password", "new pass 1"}, run));
    QCOMPARE(run.exitCode, 0);

    QVERIFY(m_work->openDatabase());
    QVERIFY(Tool::getUesrManagement(users, QStringLiteral("admin")));
    const QString after = users.value(0).ExpirationDate;
    // Empty lines are dropped: a kept expiry leaves only the unlocked line, a renewal adds a line
    // naming the new expiry.
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!renewed) {
        QCOMPARE(after, expiration);
        QCOMPARE(lines.size(), 1);
        return;
    }
    // One year from the unlock, whole seconds.
    const QDateTime renewal = QDateTime::fromString(after, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QVERIFY2(renewal.isValid(), qPrintable(after));
    // One second of slack because the stored value has whole seconds: started at 12:00:00.700, a
    // renewal stored as 12:00:00 is still above 11:59:59.700.
    QVERIFY(renewal >= started.addYears(1).addSecs(-1));
    // Bounded by the clock after the run, so any renewal made during it fits.
    QVERIFY(renewal <= QDateTime::currentDateTime().addYears(1));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(1), QStringLiteral("its expiry had passed or was no valid date; it now expires ") + after);

    QList<Tool::Struct_AuditLog> entries;
    QVERIFY(Tool::getAuditLog(entries, QString(), QString(), QString(), QString()));
    QCOMPARE(entries.size(), 1);
    // The audit entry's details carry the new expiry text exactly as stored.
    QVERIFY2(entries[0].Details.contains(after), qPrintable(entries[0].Details));
}

// No GUI application is needed: the tests only start processes and run SQL.
QTEST_GUILESS_MAIN(TestMakeDb)
#include "tst_makedb.moc"
