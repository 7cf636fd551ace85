// The About dialog: the version from the record, and what "帮助" does with the
// help file and the desktop's handler for it.
#include "admin/Help.h"

#include "tests/support/ModalAnswerer.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

class TestHelp : public QObject
{
    Q_OBJECT

private slots:
    void showsVersion();
    void helpFile_data();
    void helpFile();
    void okCloses();
};

void TestHelp::showsVersion()
{
    Struct_SystemInfo info;
    Help help;
    help.SetSystemInfo(&info);
    QCOMPARE(help.windowTitle(), QStringLiteral("关于"));
    QCOMPARE(help.findChild<QLabel *>(QStringLiteral("label_editiun"))->text(), QStringLiteral("版本：V1.2.6"));
    QCOMPARE(help.findChild<QLabel *>(QStringLiteral("label_name"))->text(), QStringLiteral("Lumivert"));
}

void TestHelp::helpFile_data()
{
    QTest::addColumn<bool>("filePresent");
    QTest::addColumn<bool>("handlerOpens");
    QTest::addColumn<int>("launches");
    QTest::addColumn<QString>("message"); // empty: none

    QTest::newRow("opened") << true << true << 1 << QString();
    QTest::newRow("no help file") << false << true << 0 << "帮助文件不存在！";
    QTest::newRow("no handler for it") << true << false << 1 << "没有能打开帮助文件的程序！";
}

void TestHelp::helpFile()
{
    QFETCH(bool, filePresent);
    QFETCH(bool, handlerOpens);
    QFETCH(int, launches);
    QFETCH(QString, message);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));
    if (filePresent) {
        QFile file(QStringLiteral("help.chm"));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    QStringList opened;
    const auto launcher = Help::OpenWithDesktop;
    Help::OpenWithDesktop = [&](const QString &file) {
        opened << file;
        return handlerOpens;
    };
    ModalAnswerer answerer;
    Help help;
    help.show();
    help.findChild<QPushButton *>(QStringLiteral("pushButton_Help"))->click();
    Help::OpenWithDesktop = launcher;
    QDir::setCurrent(previous);

    QCOMPARE(opened.size(), launches);
    if (launches > 0)
        QCOMPARE(QFileInfo(opened.first()).canonicalFilePath(), QFileInfo(work.filePath("help.chm")).canonicalFilePath());
    QCOMPARE(answerer.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty())
        QCOMPARE(answerer.last().title, QStringLiteral("提示"));
    // The dialog stays open beside the viewer.
    QVERIFY(help.isVisible());
}

void TestHelp::okCloses()
{
    Help help;
    help.show();
    QVERIFY(help.isVisible());
    help.findChild<QPushButton *>(QStringLiteral("pushButton_OK"))->click();
    QVERIFY(!help.isVisible());
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
