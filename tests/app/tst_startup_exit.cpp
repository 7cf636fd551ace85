// A start-up that cannot go on ends the process itself, before any event loop
// runs: leaving the login gives exit code 0, a database that does not open 1.
// The test starts itself as the program, with "--child <working dir>".
#include "app/MessageOutput.h"
#include "app/PCR.h"

#include "tests/support/ModalAnswerer.h"
#include "tests/support/TestWorkDir.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

namespace {
int runChild(const QString &workDir, int argc, char **argv)
{
    qInstallMessageHandler(MessageOutput);
    QApplication app(argc, argv);
    QDir::setCurrent(workDir);
    PCR::SplashMilliseconds = 0;
    ModalAnswerer answerer;
    answerer.setDialogHandler([](QDialog *dialog) {
        if (auto *cancel = dialog->findChild<QPushButton *>(QStringLiteral("btn_Cancle")))
            cancel->click();
        return true;
    });
    PCR window;
    // Reached only when start-up went on.
    return 99;
}
} // namespace

class TestStartupExit : public QObject
{
    Q_OBJECT

private slots:
    void ends_data();
    void ends();
};

void TestStartupExit::ends_data()
{
    QTest::addColumn<bool>("database");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("login cancelled") << true << 0;
    QTest::newRow("no database") << false << 1;
}

void TestStartupExit::ends()
{
    QFETCH(bool, database);
    QFETCH(int, exitCode);
    TestWorkDir dir(false);
    QVERIFY(dir.isValid());
    if (!database)
        QVERIFY(QFile::remove(dir.databasePath()));

    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), dir.path()});
    QVERIFY(child.waitForFinished(120000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), exitCode);

    // The child logged through the program's handler, and nothing went wrong on the way out.
    const QStringList logs = QDir(dir.path()).entryList({QStringLiteral("log_*.log")}, QDir::Files);
    for (const QString &name : logs) {
        QFile log(dir.filePath(name));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray text = log.readAll();
        QVERIFY2(!text.contains("Critical:") && !text.contains("Fatal:"), text.constData());
    }
}

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0)
        return runChild(QString::fromLocal8Bit(argv[2]), argc, argv);
    QApplication app(argc, argv);
    TestStartupExit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup_exit.moc"
