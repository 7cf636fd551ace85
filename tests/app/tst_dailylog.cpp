// The daily log: line format, file per day, clean-up after 90 days, and the
// message handler under several threads and when it cannot write.
#include "app/DailyLog.h"
#include "app/MessageOutput.h"
#include "app/PCR.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {
// Decodes as UTF-8 and drops one trailing line feed so the split leaves no empty last entry; a
// missing file gives an empty list, an empty file one empty string.
QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

// The lines of every day's file in the working directory, oldest day first: a
// test that runs across midnight finds its lines in two files.
QStringList loggedLines()
{
    QStringList lines;
    // Sorting by name puts the dated files in date order, because the date in each name is written
    // with fixed-width fields.
    const QStringList files =
        QDir::current().entryList({QStringLiteral("log_*.log")}, QDir::Files, QDir::Name);
    for (const QString &file : files)
        lines << readLines(file);
    return lines;
}
} // namespace

class TestDailyLog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void lineFormat_data();
    void lineFormat();
    void handlerWritesTodaysFile();
    void midnightStartsNextFile();
    void deleteOld_data();
    void deleteOld();
    void deleteOldKeepsDirectories();
    void threadsWriteWholeLines();
    void unwritableDirectoryLosesMessage();

private:
    // Made anew for each test function in init() and deleted in cleanup(), so no log file carries
    // over between tests.
    QTemporaryDir *m_dir = nullptr;
    QString m_previous;
};

// Runs before each test function and makes a fresh temporary directory the working directory,
// where the log files are written and looked for.
void TestDailyLog::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    m_previous = QDir::currentPath();
    QDir::setCurrent(m_dir->path());
}

void TestDailyLog::cleanup()
{
    // Removed again here in case a test failed before removing it, so later output does not go to
    // a deleted directory.
    qInstallMessageHandler(nullptr);
    QDir::setCurrent(m_previous);
    delete m_dir;
    m_dir = nullptr;
}

void TestDailyLog::lineFormat_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("label");
    QTest::newRow("debug") << int(QtDebugMsg) << "Debug:";
    QTest::newRow("warning") << int(QtWarningMsg) << "Warning:";
    QTest::newRow("critical") << int(QtCriticalMsg) << "Critical:";
    QTest::newRow("fatal") << int(QtFatalMsg) << "Fatal:";
    // Info lines carry no label, so they start with the space before the time.
    QTest::newRow("info") << int(QtInfoMsg) << "";
}

void TestDailyLog::lineFormat()
{
    QFETCH(int, type);
    QFETCH(QString, label);
    const QDateTime now(QDate(2024, 5, 6), QTime(9, 15, 7, 123));
    // Taken from the same date formatting, so the expected line holds whatever day name the
    // current locale gives.
    const QString weekday = now.toString(QStringLiteral("ddd"));
    // The source path shrinks to its base name, PCR.cpp.
    const QString line = DailyLog::formatLine(QtMsgType(type), "/src/app/PCR.cpp", 42, QStringLiteral("打开 x"), now);
    QCOMPARE(line, label + QStringLiteral(" (2024-05-06 09:15:07 ") + weekday +
                       QStringLiteral(")   File:(PCR.cpp) Line:(42) 打开 x"));
    // A message without a source position (Qt's own) names no file and line 0.
    const QString bare = DailyLog::formatLine(QtMsgType(type), nullptr, 0, QStringLiteral("m"), now);
    QVERIFY(bare.endsWith(QStringLiteral("   File:() Line:(0) m")));
    if (label.isEmpty())
        QVERIFY(bare.startsWith(QLatin1Char(' ')));
}

void TestDailyLog::handlerWritesTodaysFile()
{
    qInstallMessageHandler(MessageOutput);
    // qDebug puts a space between arguments, which gives "hello 5" in the line.
    qDebug() << "hello" << 5;
    qInfo("info line");
    qInstallMessageHandler(nullptr);
    const QStringList lines = loggedLines();
    // Exactly two lines: the handler writes nothing besides the two messages.
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].startsWith(QLatin1String("Debug: (")), qPrintable(lines[0]));
    QVERIFY(lines[0].contains(QLatin1String("   File:(tst_dailylog.cpp) Line:(")));
    QVERIFY(lines[0].endsWith(QLatin1String(") hello 5")));
    QVERIFY(lines[1].startsWith(QLatin1String(" (")));
    QCOMPARE(DailyLog::fileName(QDate(2024, 5, 6)), QStringLiteral("log_2024-05-06.log"));
    // Lines end in a single line feed.
    for (const QString &name : QDir::current().entryList({QStringLiteral("log_*.log")}, QDir::Files)) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains('\r'));
    }
}

void TestDailyLog::midnightStartsNextFile()
{
    // append writes to the file of the date it is given, not of the current date.
    QVERIFY(DailyLog::append(QStringLiteral("before"), QDate(2024, 3, 31)));
    QVERIFY(DailyLog::append(QStringLiteral("after"), QDate(2024, 4, 1)));
    QCOMPARE(readLines(QStringLiteral("log_2024-03-31.log")), QStringList{QStringLiteral("before")});
    QCOMPARE(readLines(QStringLiteral("log_2024-04-01.log")), QStringList{QStringLiteral("after")});
}

void TestDailyLog::deleteOld_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("removed");
    const QDate mar31(2024, 3, 31);
    const QDate apr1(2024, 4, 1);
    // The limit is 90 days: a file exactly 90 days older than today stays, one 91 days older goes.
    QTest::newRow("90 days back stays") << mar31 << "log_2024-01-01.log" << false;
    QTest::newRow("91 days back goes") << apr1 << "log_2024-01-01.log" << true;
    QTest::newRow("today stays") << apr1 << "log_2024-04-01.log" << false;
    QTest::newRow("years back goes") << apr1 << "log_2019-07-15.log" << true;
    // Only names of the form lower-case "log_", a readable date and ".log" are ever removed.
    QTest::newRow("not a date") << apr1 << "log_old.log" << false;
    QTest::newRow("upper-case prefix") << apr1 << "LOG_2024-01-01.log" << false;
    QTest::newRow("other name") << apr1 << "trace.log" << false;
    QTest::newRow("other extension") << apr1 << "log_2019-01-01.txt" << false;
}

void TestDailyLog::deleteOld()
{
    QFETCH(QDate, today);
    QFETCH(QString, name);
    QFETCH(bool, removed);
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Today and the directory are passed in, so the outcome does not depend on the clock.
    DailyLog::deleteOld(today, QDir(QStringLiteral(".")));
    QCOMPARE(QFile::exists(name), !removed);
}

void TestDailyLog::deleteOldKeepsDirectories()
{
    QVERIFY(QDir().mkdir(QStringLiteral("log_2020-01-01.log")));
    QFile old(QStringLiteral("log_2020-01-02.log"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.close();
    // Uses the current date and working directory; an old-dated directory survives while the old
    // file goes.
    PCR::DeleteOldLogs();
    QVERIFY(QFileInfo(QStringLiteral("log_2020-01-01.log")).isDir());
    QVERIFY(!QFile::exists(QStringLiteral("log_2020-01-02.log")));
}

void TestDailyLog::threadsWriteWholeLines()
{
    qInstallMessageHandler(MessageOutput);
    constexpr int PerThread = 200;
    // A 300-character payload makes each line long, so interleaved writes from different threads
    // would show up as broken lines.
    const QString payload(300, QLatin1Char('x'));
    QList<QThread *> threads;
    for (int t = 0; t < 4; ++t) {
        threads << QThread::create([t, payload] {
            for (int i = 0; i < PerThread; ++i)
                qDebug("thread %d line %d %s", t, i, qPrintable(payload));
        });
    }
    for (QThread *thread : threads)
        thread->start();
    for (QThread *thread : threads) {
        // Each thread is deleted only after it has finished, and a thread still running after 60 s
        // fails the test.
        QVERIFY(thread->wait(60000));
        delete thread;
    }
    qInstallMessageHandler(nullptr);
    const QStringList lines = loggedLines();
    // 4 threads times 200 lines gives 800, and every line must match the full pattern: none lost,
    // merged or cut.
    QCOMPARE(lines.size(), 4 * PerThread);
    QRegularExpression whole(QStringLiteral("^Debug: \\(.*\\)   File:\\(tst_dailylog\\.cpp\\) Line:\\(\\d+\\) "
                                            "thread \\d line \\d+ x{300}$"));
    for (const QString &line : lines)
        QVERIFY2(whole.match(line).hasMatch(), qPrintable(line.left(80)));
}

void TestDailyLog::unwritableDirectoryLosesMessage()
{
    // A directory in place of today's file makes every write fail; the handler
    // must neither block nor report its own failure through itself.
    const QDate today = QDate::currentDate();
    // A directory with today's file name; the handler dates its file by the same current date
    // unless midnight passes in between.
    QVERIFY(QDir().mkdir(DailyLog::fileName(today)));
    qInstallMessageHandler(MessageOutput);
    qWarning("lost");
    qDebug("lost too");
    qInstallMessageHandler(nullptr);
    QVERIFY(QFileInfo(DailyLog::fileName(today)).isDir());
    // append reports false when the day's file cannot be opened.
    QVERIFY(!DailyLog::append(QStringLiteral("x"), today));
}

QTEST_GUILESS_MAIN(TestDailyLog)
#include "tst_dailylog.moc"
