// The About dialog: the version from the record, and what "帮助" does with the
// user guide of the interface language and the desktop's handler for it; and
// the guides that the build puts beside the program.
#include "admin/Help.h"

#include "tests/support/ModalAnswerer.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// Qt Test runs each private slot below as a separate test case, in declaration order. QTEST_MAIN
// supplies the main function that does this.
class TestHelp : public QObject
{
    Q_OBJECT

private slots:
    void showsVersion();
    void helpFile_data();
    void helpFile();
    void guidesBesideTheProgram();
    void okCloses();
};

// A default record is enough here. The title, version and name are compared as fixed texts, with
// no record field set.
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
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("guide");   // the file Help must open
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<bool>("handlerOpens");
    QTest::addColumn<int>("launches");
    QTest::addColumn<QString>("message"); // empty: none

    // In every row but the last two that name it, both guides exist. This way the chosen language
    // alone decides which one is opened.
    const QStringList both{"help_zh.html", "help_en.html"};
    QTest::newRow("Chinese") << "中文" << "help_zh.html" << both << true << 1 << QString();
    QTest::newRow("English") << "English" << "help_en.html" << both << true << 1 << QString();
    QTest::newRow("no language set: English") << "" << "help_en.html" << both << true << 1 << QString();
    // Only the English guide exists for a Chinese interface. Zero launches means Help checks that
    // the file exists before calling the hook, and does not fall back to the other language.
    QTest::newRow("only the other language's guide")
        << "中文" << "help_zh.html" << QStringList{"help_en.html"} << true << 0 << "帮助文件不存在！";
    QTest::newRow("no guide") << "English" << "help_en.html" << QStringList() << true << 0 << "帮助文件不存在！";
    // The file exists but the hook returns false. So one launch is recorded, and the message about
    // a missing handler follows it.
    QTest::newRow("no handler for it") << "中文" << "help_zh.html" << both << false << 1 << "没有能打开帮助文件的程序！";
}

void TestHelp::helpFile()
{
    QFETCH(QString, language);
    QFETCH(QString, guide);
    QFETCH(QStringList, present);
    QFETCH(bool, handlerOpens);
    QFETCH(int, launches);
    QFETCH(QString, message);

    // Help is expected to find the guides relative to the current directory. The test therefore
    // switches into an empty temporary directory and creates an empty file for each name in
    // `present`.
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));
    for (const QString &name : present) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    QStringList opened;
    // The static hook is saved and replaced so that no real viewer starts. The lambda records each
    // path and answers with `handlerOpens`.
    const auto launcher = Help::OpenWithDesktop;
    Help::OpenWithDesktop = [&](const QString &file) {
        opened << file;
        return handlerOpens;
    };
    // The answerer is created before the click, so it records any message box the click raises.
    ModalAnswerer answerer;
    Struct_SystemInfo info;
    info.Language = language;
    Help help;
    help.SetSystemInfo(&info);
    help.show();
    QTest::mouseClick(help.findChild<QPushButton *>(QStringLiteral("pushButton_Help")), Qt::LeftButton);
    // The hook and the working directory are restored before any comparison. A failed QCOMPARE
    // returns from the test early and would otherwise skip this.
    Help::OpenWithDesktop = launcher;
    QDir::setCurrent(previous);

    QCOMPARE(opened.size(), launches);
    if (launches > 0)
        QCOMPARE(QFileInfo(opened.first()).canonicalFilePath(), QFileInfo(work.filePath(guide)).canonicalFilePath());
    QCOMPARE(answerer.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty())
        QCOMPARE(answerer.last().title, QStringLiteral("提示"));
    // The dialog stays open beside the viewer.
    QVERIFY(help.isVisible());
}

void TestHelp::guidesBesideTheProgram()
{
    // The build is expected to copy each guide from the source directory to the program directory.
    // The built copy must match its source byte for byte.
    const QDir program(QStringLiteral(LUMIVERT_PROGRAM_DIR));
    const QDir sources(QStringLiteral(LUMIVERT_GUIDE_SOURCE_DIR));
    const QList<QPair<QString, QString>> guides{{"help_zh.html", "<html lang=\"zh-CN\">"},
                                                {"help_en.html", "<html lang=\"en\">"}};
    for (const auto &guide : guides) {
        QFile built(program.filePath(guide.first));
        QFile source(sources.filePath(guide.first));
        QVERIFY2(built.open(QIODevice::ReadOnly), qPrintable(built.fileName()));
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QByteArray text = built.readAll();
        QCOMPARE(text, source.readAll());
        // Each guide is in its own language.
        QVERIFY(text.contains(guide.second.toUtf8()));
    }
}

void TestHelp::okCloses()
{
    Help help;
    help.show();
    QVERIFY(help.isVisible());
    // click() sends no mouse events, so the dialog need not be laid out. Only hiding is checked.
    help.findChild<QPushButton *>(QStringLiteral("pushButton_OK"))->click();
    QVERIFY(!help.isVisible());
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
