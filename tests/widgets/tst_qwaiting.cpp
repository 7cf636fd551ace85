// The busy dialog shown over a page while a worker runs.
#include "widgets/QWaiting.h"
#include "tests/support/TestWorkDir.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMovie>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

namespace {
// Looks the movie label up by object name; findChild returns null when the form has no such child,
// so construction() checks both labels before the other tests use them.
QLabel *movieLabel(const QWaiting &dialog)
{
    return dialog.findChild<QLabel *>(QStringLiteral("label_Movie"));
}

QLabel *textLabel(const QWaiting &dialog)
{
    return dialog.findChild<QLabel *>(QStringLiteral("label_Text"));
}
} // namespace

class TestQWaiting : public QObject
{
    Q_OBJECT

private slots:
    void construction_data();
    void construction();
    void ignoresCloseRequests_data();
    void ignoresCloseRequests();
    void ownerRemovesIt();
    void setText();
    void blocksOtherWindows();
};

void TestQWaiting::construction_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    // The "source" row installs no translator, so the label must show the untranslated source
    // text; the "en" row expects the English text loaded from pcr_en.qm.
    QTest::newRow("source") << QString() << QStringLiteral("参数设置中，请稍等...");
    QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("Setting parameters, please wait...");
}

void TestQWaiting::construction()
{
    QFETCH(QString, language);
    QFETCH(QString, text);

    TestWorkDir dir(false);
    QVERIFY(dir.isValid());
    QTranslator translator;
    if (!language.isEmpty()) {
        QVERIFY(dir.installTranslations());
        QVERIFY(translator.load(dir.filePath(QStringLiteral("pcr_%1.qm").arg(language))));
        QCoreApplication::installTranslator(&translator);
    }

    QWaiting dialog;
    // The translator is removed right after construction, so the text comparison below passes only
    // if the label received its translated text inside the constructor.
    QCoreApplication::removeTranslator(&translator);
    QVERIFY(dialog.isModal());
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
    // Equal minimum and maximum sizes pin the dialog at 300 by 80.
    QCOMPARE(dialog.minimumSize(), QSize(300, 80));
    QCOMPARE(dialog.maximumSize(), QSize(300, 80));

    QVERIFY(movieLabel(dialog));
    QVERIFY(textLabel(dialog));
    QCOMPARE(textLabel(dialog)->text(), text);
    QMovie *movie = movieLabel(dialog)->movie();
    QVERIFY(movie);
    QCOMPARE(movie->fileName(), QStringLiteral(":/PCR/Image/wait.gif"));
    QVERIFY(movieLabel(dialog)->hasScaledContents());
    QVERIFY(movie->isValid());
    // The movie is already running after construction, before any show().
    QCOMPARE(movie->state(), QMovie::Running);
}

void TestQWaiting::ignoresCloseRequests_data()
{
    QTest::addColumn<QString>("request");
    QTest::newRow("close()") << QStringLiteral("close");
    QTest::newRow("close event") << QStringLiteral("event");
    QTest::newRow("Esc") << QStringLiteral("escape");
}

void TestQWaiting::ignoresCloseRequests()
{
    QFETCH(QString, request);

    QWaiting dialog;
    // Esc on a QDialog normally goes through reject(), which emits finished; a count of zero shows
    // that no route ended the dialog, even if it stayed visible.
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    if (request == QLatin1String("close")) {
        QVERIFY(!dialog.close());
    } else if (request == QLatin1String("event")) {
        QCloseEvent event;
        QCoreApplication::sendEvent(&dialog, &event);
        // The dialog's close handling must leave the event ignored; an accepted close event would
        // let the window close.
        QVERIFY(!event.isAccepted());
    } else {
        QTest::keyClick(&dialog, Qt::Key_Escape);
    }
    // Lets any queued hide or close run before visibility is checked.
    QCoreApplication::processEvents();
    QVERIFY(dialog.isVisible());
    QCOMPARE(finished.count(), 0);
}

void TestQWaiting::ownerRemovesIt()
{
    QWidget page;
    auto *dialog = new QWaiting(&page);
    QCOMPARE(dialog->parentWidget(), &page);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // Ending through done() still hides it, so only close requests from the user are refused; the
    // page is the parent and deletes the dialog with itself.
    dialog->done(0);
    QVERIFY(!dialog->isVisible());
    dialog->show();
    dialog->hide();
    QVERIFY(!dialog->isVisible());
}

void TestQWaiting::setText()
{
    QWaiting dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // An empty text hides the text label and leaves the movie showing.
    dialog.setText(QString());
    QVERIFY(movieLabel(dialog)->isVisible());
    QVERIFY(!textLabel(dialog)->isVisible());

    dialog.setText(QStringLiteral("数据导出中，请稍等..."));
    QVERIFY(textLabel(dialog)->isVisible());
    QCOMPARE(textLabel(dialog)->text(), QStringLiteral("数据导出中，请稍等..."));
    QVERIFY(movieLabel(dialog)->isVisible());
}

// Clicks go through the window system, where modality is enforced.
void TestQWaiting::blocksOtherWindows()
{
    QMainWindow window;
    auto *button = new QPushButton(QStringLiteral("x"), &window);
    window.setCentralWidget(button);
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicked(button, &QPushButton::clicked);
    // The click goes to the window handle at the button's centre in window coordinates, so the
    // window system's modality can block it.
    const auto clickButton = [&] {
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          button->mapTo(&window, button->rect().center()));
    };

    auto *dialog = new QWaiting(&window);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(QApplication::activeModalWidget(), dialog);
    clickButton();
    QCOMPARE(clicked.count(), 0);

    // Deleting the dialog lifts the application modality, so the same click now reaches the
    // button.
    delete dialog;
    clickButton();
    QCOMPARE(clicked.count(), 1);
}

QTEST_MAIN(TestQWaiting)
#include "tst_qwaiting.moc"
