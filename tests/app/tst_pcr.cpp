// The main window: start-up through the login to the first page, the ways
// start-up ends early, the page host, the exit question, the language switch,
// the database signals of the settings page, the backup timer and a backup
// folder shared with another instance.
#include "app/Login.h"
#include "app/PCR.h"
#include "widgets/WorkerGuard.h"
#include "data/DatabaseBackup.h"
#include "data/DatabaseLeftovers.h"
#include "admin/SystemSet.h"
#include "probe/Thermistor.h"
#include "data/CalibrationBasis.h"
#include "export/documents/DocumentExport.h"

#include "tests/export/DocumentFixtures.h"

#include "tests/support/LogCapture.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/TestWorkDir.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QSplashScreen>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QFileDialog>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTextCodec>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>


namespace {
// The exit codes that PCR::EndProgram receives; initTestCase puts a recorder in place of ending
// the process, and init empties it before each test.
QList<int> endings;

// Answers the login with the given account and closes every later dialog,
// recording the object names of the dialogs it saw.
class Session
{
public:
    // How Session leaves the login: No logs in as admin, Cancel, Close and Escape leave it at
    // once, and the two Then values make one attempt with a wrong or the right password and cancel
    // when the dialog comes back.
    enum class Leave { No, Cancel, Close, Escape, WrongThenCancel, RightThenCancel };

    // The button given to message boxes unless a test queues another; every dialog goes to
    // handle().
    explicit Session(QMessageBox::StandardButton answer = QMessageBox::Ok)
        : answerer(answer)
    {
        answerer.setDialogHandler([this](QDialog *dialog) { return handle(dialog); });
    }

    ModalAnswerer answerer;
    // Object names of the dialogs seen, each recorded once, in the order they first came.
    QStringList dialogs;
    Leave leave = Leave::No;
    // Whether the Calibration dialog is accepted or rejected.
    bool acceptCalibration = true;
    // The Help dialog's version label, read while the dialog is open.
    QString helpVersion;

private:
    // The login goes to login(); Help has its version read; Calibration is accepted when
    // acceptCalibration says so; every other dialog is rejected at once.
    bool handle(QDialog *dialog)
    {
        const QString name = dialog->objectName();
        // The answerer may come back to a dialog that is still busy with the
        // answer it was given; it is recorded once.
        if (!m_seen.contains(dialog)) {
            m_seen << dialog;
            dialogs << name;
        }
        // The login dialog is not closed here: login() either leaves it or makes an attempt.
        if (name == QStringLiteral("Login"))
            return login(dialog);
        if (name == QStringLiteral("Help"))
            helpVersion = dialog->findChild<QLabel *>(QStringLiteral("label_editiun"))->text();
        // The set-up's own checks are tested with the calibration dialogs;
        // here it only matters what the main window does with its answer.
        if (name == QStringLiteral("Calibration") && acceptCalibration)
            dialog->accept();
        else
            dialog->reject();
        // Returned for every dialog; only a handler that returns false leaves a dialog unhandled,
        // as the file-dialog handler in firstStartSettingsInEffect does for other dialogs.
        return true;
    }

    // Fills in admin and clicks Login, or leaves the dialog, as leave says.
    bool login(QDialog *dialog)
    {
        // While a click is queued the dialog is left alone, so each attempt is made once.
        if (m_pending)
            return true;
        // Looked up before the switch because three of the cases click it.
        auto *cancel = dialog->findChild<QPushButton *>(QStringLiteral("btn_Cancle"));
        switch (leave) {
        case Leave::Cancel:
            cancel->click();
            return true;
        case Leave::Close:
            dialog->close();
            return true;
        case Leave::Escape:
            QTest::keyClick(dialog, Qt::Key_Escape);
            return true;
        case Leave::WrongThenCancel:
        case Leave::RightThenCancel:
            // The first visit makes the attempt; the next visit cancels. With WrongThenCancel,
            // visit one types "wrong" and queues the click, the warning comes, and visit two
            // clicks the cancel button.
            if (m_attempts++ > 0) {
                cancel->click();
                return true;
            }
            break;
        case Leave::No:
            // The same dialog is handled once; later visits while it is still open change nothing.
            if (m_loggedIn == dialog)
                return true;
            m_loggedIn = dialog;
            break;
        }
        // Always the admin account of the work directory; only the password differs by leave.
        dialog->findChild<QComboBox *>(QStringLiteral("comboBox_UserName"))->setCurrentText(QStringLiteral("admin"));
        dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_UserPassword"))
            ->setText(leave == Leave::WrongThenCancel ? QStringLiteral("wrong") : TestWorkDir::AdminPassword);
        // A failed attempt opens a box; the answerer's timer does not fire
        // while this handler runs, so the click comes after it has returned.
        m_pending = true;
        // The click is queued on the button so it runs after this handler has returned, and the
        // box of a failed attempt can then be answered.
        auto *button = dialog->findChild<QPushButton *>(QStringLiteral("btn_Login"));
        // The button is the timer's context object: if it is destroyed first, the click is
        // dropped.
        QTimer::singleShot(0, button, [this, button] {
            m_pending = false;
            button->click();
        });
        return true;
    }

    // Visits counted for the Then values.
    int m_attempts = 0;
    bool m_pending = false;
    // QPointer entries become null when a dialog is destroyed.
    QList<QPointer<QDialog>> m_seen;
    // The dialog that has had its attempt; null until the first one.
    QPointer<QDialog> m_loggedIn;
};

// Passes an empty string for each of the four filters; the tests treat the result as the whole
// log.
QList<Tool::Struct_AuditLog> auditRows()
{
    QList<Tool::Struct_AuditLog> rows;
    Tool::getAuditLog(rows, QString(), QString(), QString(), QString());
    return rows;
}

QString labelText(const PCR &window, const char *name)
{
    const auto *label = window.findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<none>");
}

QAction *action(const PCR &window, const QString &name)
{
    return window.findChild<QAction *>(name);
}

// Compares the action's icon with the resource image, both drawn at 32 pixels.
bool showsIcon(const QAction *action, const QString &image)
{
    const QIcon expected(QStringLiteral(":/PCR/Image/") + image);
    // A null expected icon gives false, so a missing image file never matches an action without an
    // icon.
    return !expected.isNull() && action->icon().pixmap(32).toImage() == expected.pixmap(32).toImage();
}

// The eight page actions, in the order of pages 0 to 7 in pages_data.
const char *const PageActions[] = {"Action_RCRDevice", "Action_Electrometer", "Action_Layout",
                                   "Action_DataExport", "Action_Admin", "Action_AuditLog",
                                   "Action_SystemSet", "Action_StandardizerCalibration"};

// The page actions that the tool bar shows checked, as their buttons are drawn.
QStringList checkedPages(const PCR &window)
{
    // The window's tool bar, found by object name, through which each action's button is read.
    const auto *toolBar = window.findChild<QToolBar *>(QStringLiteral("toolBar"));
    QStringList checked;
    for (const char *name : PageActions) {
        QAction *pageAction = action(window, QLatin1String(name));
        const auto *button = qobject_cast<QToolButton *>(toolBar->widgetForAction(pageAction));
        // Either the action or its drawn button being checked counts, so a button left checked
        // after its action was unchecked shows up too.
        if (pageAction->isChecked() || (button && button->isChecked()))
            checked << QLatin1String(name);
    }
    return checked;
}

// The number of items in the page host's layout: 1 with a page shown, 0 after a tool-bar dialog
// closed the page.
int hostedWidgets(const PCR &window)
{
    return window.findChild<QVBoxLayout *>(QStringLiteral("verticalLayout_Widget"))->count();
}

// The text of a message box's Yes button in the installed language.
QString yesButtonText()
{
    // A fresh box is built each time, so its Yes text follows whichever Qt translation is
    // installed at that moment.
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"), QMessageBox::Yes | QMessageBox::No);
    return box.button(QMessageBox::Yes)->text();
}

// Samples enough that a copy of the database takes a while.
bool fillDatabase(const QString &file)
{
    // Stays false as soon as one step fails, and later steps are then skipped.
    bool ok = false;
    {
        // Its own connection name, so the default connection the window uses is not touched.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
        db.setDatabaseName(file);
        // One transaction, so the 3000 inserts are committed once.
        ok = db.open() && db.transaction();
        QSqlQuery insert(db);
        ok = ok && insert.prepare(QStringLiteral("insert into CalibrationData values (?, ?, ?, ?)"));
        // "95.000," is 7 characters, so each row carries 1050 characters, and 3000 rows about 3.15
        // million.
        const QString values = QStringLiteral("95.000,").repeated(150);
        // The loop stops at the first failed insert.
        for (int i = 0; ok && i < 3000; ++i) {
            insert.addBindValue(QStringLiteral("project"));
            insert.addBindValue(QStringLiteral("均匀度"));
            insert.addBindValue(QString::number(i));
            insert.addBindValue(values);
            ok = insert.exec();
        }
        // Committed only when every insert succeeded.
        ok = ok && db.commit();
        db.close();
    }
    // Called after the block, once db and insert are destroyed, since Qt's removeDatabase expects
    // no handle on the connection to be left.
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    return ok;
}

// Writes config.ini before the window is built, so the window reads it at start-up.
void writeConfig(const TestWorkDir &dir, const QString &text)
{
    QFile file(dir.filePath(QStringLiteral("config.ini")));
    // A failing QVERIFY here returns from this helper only; the failure is still recorded for the
    // test.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}
} // namespace

// Each test builds a PCR window on its own TestWorkDir; the window's constructor runs the whole
// start-up, login included, so a Session must exist before it.
class TestPCR : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void startUp();
    void databaseDoesNotOpen_data();
    void databaseDoesNotOpen();
    void readOnlyDatabase();
    void readOnlyDirectory();
    void expiredAdministratorUnlocked_data();
    void expiredAdministratorUnlocked();
    void secondInstance();
    void splashIsPainted();
    void leavingLoginEnds_data();
    void leavingLoginEnds();
    void pages_data();
    void pages();
    void runningProbePageIsKept();
    void busyPageIsKept();
    void refusedPageLeavesToolbarMark();
    void dialogsLeaveHostEmpty_data();
    void dialogsLeaveHostEmpty();
    void aboutKeepsPage();
    void exitQuestion_data();
    void exitQuestion();
    void languageAtStart_data();
    void languageAtStart();
    void firstStartSettingsInEffect();
    void languageSwitch();
    void databaseSignals();
    void backupTimer();
    void leftoversGoAtStart();
    void sharedBackupFolder();
};

void TestPCR::initTestCase()
{
    // No splash wait, so each start-up runs at once.
    PCR::SplashMilliseconds = 0;
    // The window's ends are recorded instead of ending the test process.
    PCR::EndProgram = [](int code) { endings << code; };
    // Passwords that the program sets are hashed with the test's small count of iterations.
    Login::NewPasswordIterations = TestWorkDir::HashIterations;
}

// Runs before each test, so endings holds only that test's codes.
void TestPCR::init()
{
    endings.clear();
}

// A full start with a login as admin: window, tool bar, timer, audit log and the clean-up after
// login.
void TestPCR::startUp()
{
    TestWorkDir dir(false);
    QVERIFY(dir.isValid());
    // An old-dated log file, which start-up must remove.
    QVERIFY(QFile(dir.filePath(QStringLiteral("log_2000-01-01.log"))).open(QIODevice::WriteOnly));
    Session session;
    PCR window;

    // No end was requested: the start went through.
    QVERIFY(endings.isEmpty());
    QVERIFY(window.isStarted());
    QCOMPARE(session.dialogs.join(","), QStringLiteral("Login"));
    QCOMPARE(window.systemInfo()->CurrentUser.Name, QStringLiteral("admin"));
    QVERIFY(window.systemInfo()->CurrentUser.SQLBackups);
    QCOMPARE(window.objectName(), QStringLiteral("PCRClass"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Lumivert"));
    QVERIFY(!window.isVisible()); // main shows it

    // Page 0, the device page, is the first shown.
    QCOMPARE(window.currentPage(), 0);
    QCOMPARE(window.currentPageWidget()->objectName(), QStringLiteral("PCRDevice"));
    QCOMPARE(hostedWidgets(window), 1);
    QCOMPARE(labelText(window, "label_PageTitle"), QStringLiteral("PCR仪设备管理"));
    QCOMPARE(labelText(window, "label_User"), QStringLiteral("当前用户为：admin"));
    QCOMPARE(labelText(window, "label_Version"), QStringLiteral("版本号 V1.2.6"));
    // The shown page's action carries the grey variant of its icon.
    QVERIFY(showsIcon(action(window, QStringLiteral("Action_RCRDevice")), QStringLiteral("RCRDevice_grey.png")));

    const auto *toolBar = window.findChild<QToolBar *>(QStringLiteral("toolBar"));
    // The bar starts with the settings action and ends with Help.
    QCOMPARE(toolBar->actions().size(), 12);
    QCOMPARE(toolBar->actions().first()->objectName(), QStringLiteral("Action_SystemSet"));
    QCOMPARE(toolBar->actions().last()->objectName(), QStringLiteral("Action_Help"));
    QCOMPARE(toolBar->font().family(), QStringLiteral("宋体"));
    QCOMPARE(toolBar->font().pixelSize(), 16);
    QVERIFY(!toolBar->isMovable());
    QCOMPARE(toolBar->iconSize(), QSize(50, 50));
    QCOMPARE(toolBar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);

    const auto *backup = window.findChild<QTimer *>(QStringLiteral("BackupTimer"));
    QVERIFY(backup && backup->isActive());
    // 300000 milliseconds is five minutes.
    QCOMPARE(backup->interval(), 300000);
    // QTRY_VERIFY lets the event loop run until the time label has text or the timeout passes.
    QTRY_VERIFY(!labelText(window, "label_Time").isEmpty());

    // The start-up leaves one audit entry, the admin's login.
    const QList<Tool::Struct_AuditLog> rows = auditRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.last().Operator, QStringLiteral("admin"));
    QCOMPARE(rows.last().Details, QStringLiteral("用户登录。"));
    QList<Tool::Struct_UesrManagement> users;
    QVERIFY(Tool::getUesrManagement(users, QStringLiteral("admin")));
    QCOMPARE(users.value(0).ErrorsNumber, QStringLiteral("0"));

    // After the login: the built-in cycle programmes and the old logs.
    QList<Tool::Struct_CyclicFile> programmes;
    // Empty name as filter; the test reads the full list.
    QVERIFY(Tool::getCyclicFile(programmes, QString()));
    QStringList numbers;
    for (const Tool::Struct_CyclicFile &programme : programmes)
        numbers << programme.Number;
    // Programmes "1" and "2" exist after the login.
    QVERIFY(numbers.contains(QStringLiteral("1")) && numbers.contains(QStringLiteral("2")));
    // The old log is gone.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("log_2000-01-01.log"))));
}

// Database files the program cannot open.
void TestPCR::databaseDoesNotOpen_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file
    QTest::addColumn<bool>("directory");
    // QByteArray() is null, so no file is written; QByteArray("") is not null, so an empty file is
    // written.
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("a directory") << QByteArray() << true;
    QTest::newRow("not a database") << QByteArray(4096, 'x') << false;
    // An empty file exists but has no tables.
    QTest::newRow("empty file, no tables") << QByteArray("") << false;
}

// The start ends with 1 and one warning, before any login.
void TestPCR::databaseDoesNotOpen()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, directory);
    TestWorkDir dir(false);
    QVERIFY(dir.isValid());
    // The database the work directory made is removed first.
    QVERIFY(QFile::remove(dir.databasePath()));
    if (directory) {
        // A directory named like the database takes its place.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("PCR.db3")));
    } else if (!content.isNull()) {
        QFile file(dir.databasePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    Session session;
    PCR window;
    // Exit code 1, unlike the 0 of a left login.
    QCOMPARE(endings, QList<int>({1}));
    QCOMPARE(session.answerer.count(), 1);
    QCOMPARE(session.answerer.last().title, QStringLiteral("警告"));
    QCOMPARE(session.answerer.last().text, QStringLiteral("打开数据库失败！"));
    // No login dialog was shown.
    QVERIFY(session.dialogs.isEmpty());
    QVERIFY(!window.isStarted());
    // No page is built.
    QCOMPARE(window.currentPage(), -1);
    // A missing database is not made empty in its place.
    QCOMPARE(QFileInfo::exists(dir.databasePath()), directory || !content.isNull());
}

// Failed logins and audit entries could not be written: treated like a
// database that does not open. The database's header asks for a newer writer
// than SQLite, so every write fails with SQLITE_READONLY ("attempt to write a
// readonly database"), as a file without write permission makes it fail, for
// root too.
void TestPCR::readOnlyDatabase()
{
    // The work directory's database, damaged in one header byte.
    TestWorkDir dir(false);
    QVERIFY(dir.isValid());
    {
        // Closed at the end of the block, so the byte is on disk before the window opens the file.
        QFile file(dir.databasePath());
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(18)); // the file format's write version
        QCOMPARE(file.write("\x03", 1), qint64(1));
    }
    Session session;
    PCR window;
    QCOMPARE(endings, QList<int>({1}));
    // The same message as a database that does not open.
    QCOMPARE(session.answerer.texts(), QStringList({"打开数据库失败！"}));
    QVERIFY(session.dialogs.isEmpty());
    QVERIFY(!window.isStarted());
}

// Not even the lock file can be made: said as it is, not as a second instance.
// No file can be made in /proc, for root either.
void TestPCR::readOnlyDirectory()
{
    // A start in a directory where nothing can be written.
    TestWorkDir dir(false);
    QVERIFY(dir.isValid());
    // Kept so the guard can go back to it.
    const QString workDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(QStringLiteral("/proc")));
    // Runs when the test returns, a failing QVERIFY included, so later tests get the working
    // directory back.
    const auto back = qScopeGuard([&] { QDir::setCurrent(workDir); });
    // Checks that a file really cannot be made here.
    QVERIFY(!QFile(QStringLiteral("lumivert-probe")).open(QIODevice::WriteOnly));
    Session session;
    PCR window;
    QCOMPARE(endings, QList<int>({1}));
    // The message names the write failure, not a second instance.
    QCOMPARE(session.answerer.texts(), QStringList({"无法在工作目录中写入文件，程序不能运行！"}));
    QVERIFY(session.dialogs.isEmpty());
    QVERIFY(!window.isStarted());
}

// The only administrator's expiry has passed: the login refuses him, the
// database tool unlocks him, and the next start logs him in.
void TestPCR::expiredAdministratorUnlocked_data()
{
    // Three expirations that the login treats as expired.
    QTest::addColumn<QString>("expiration");
    QTest::newRow("passed") << QDateTime::currentDateTime().addSecs(-5).toString("yyyy-MM-dd hh:mm:ss");
    // A date that does not exist counts as expired.
    QTest::newRow("no such date") << "2020-13-45 99:99:99";
    QTest::newRow("empty") << "";
}

// Sets the admin's expiry, starts and is refused, unlocks the admin with the database tool, and
// starts again.
void TestPCR::expiredAdministratorUnlocked()
{
    QFETCH(QString, expiration);
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    QList<Tool::Struct_UesrManagement> users;
    QVERIFY(Tool::getUesrManagement(users, QStringLiteral("admin")));
    // The admin as the work directory made him; only the expiration is changed.
    Tool::Struct_UesrManagement admin = users.value(0);
    admin.ExpirationDate = expiration;
    QVERIFY(Tool::modifyUesrManagement(admin));
    // The test's own connection is closed before the window and the tool open the file.
    dir.closeDatabase();

    {
        Session session;
        // The right password is refused as expired; the dialog is then cancelled.
        session.leave = Session::Leave::RightThenCancel;
        PCR window;
        // Leaving the login ends with 0.
        QCOMPARE(endings, QList<int>({0}));
        // The expiry message is the only box.
        QCOMPARE(session.answerer.texts(), QStringList({"用户已过期!"}));
        QVERIFY(!window.isStarted());
    }
    endings.clear();

    // With the program closed, as the README says.
    QProcess tool;
    // Run in the work directory, on its database file.
    tool.setWorkingDirectory(dir.path());
    // The tool's path comes from the build as LUMIVERT_MAKEDB; it is given the file, the account
    // and the password.
    tool.start(QStringLiteral(LUMIVERT_MAKEDB), {"PCR.db3", "--unlock", "admin", "--password",
                                                  TestWorkDir::AdminPassword, "--iterations", "1000"});
    // Waits up to 120 seconds.
    QVERIFY(tool.waitForFinished(120000));
    QCOMPARE(tool.exitCode(), 0);
    const QString said = QString::fromUtf8(tool.readAllStandardOutput());
    // The tool's output is shown if the check fails.
    QVERIFY2(said.contains(QStringLiteral("now expires")), qPrintable(said));

    Session session;
    PCR window;
    QVERIFY(endings.isEmpty());
    QVERIFY(window.isStarted());
    // The second start logs in with no box.
    QCOMPARE(session.answerer.count(), 0);
    QCOMPARE(window.systemInfo()->CurrentUser.Name, QStringLiteral("admin"));
}

// A held lock file ends the start; a released or stale one does not.
void TestPCR::secondInstance()
{
    TestWorkDir dir(false);
    QVERIFY(dir.isValid());
    QLockFile other(dir.filePath(QStringLiteral("lumivert.lock")));
    // Another holder takes the lock at once, as a running instance would.
    QVERIFY(other.tryLock(0));
    {
        Session session;
        PCR window;
        // Ends with 1 and the second-instance message, before any login.
        QCOMPARE(endings, QList<int>({1}));
        QCOMPARE(session.answerer.texts(), QStringList({"程序已在此工作目录中运行！"}));
        QVERIFY(session.dialogs.isEmpty());
    }
    other.unlock();
    endings.clear();
    // Once the other instance has gone, the program starts.
    {
        Session session;
        PCR window;
        QVERIFY(window.isStarted());
        QVERIFY(endings.isEmpty());
    }

    // A lock left behind by an instance that died (a crash, a kill) does not keep the program out.
    QProcess gone;
    // A process that exits right away gives a process id that no longer runs.
    gone.start(QStringLiteral("true"), QStringList());
    QVERIFY(gone.waitForStarted());
    const qint64 deadPid = gone.processId();
    QVERIFY(gone.waitForFinished());
    QFile stale(dir.filePath(QStringLiteral("lumivert.lock")));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    // A lock file in QLockFile's layout that names that exited process on this host.
    stale.write(QByteArray::number(deadPid) + "\nlumivert\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    stale.close();
    // The stale lock does not stop this start.
    Session session;
    PCR window;
    QVERIFY(window.isStarted());
    QVERIFY(endings.isEmpty());
}

namespace {
// Records whether a splash screen was painted.
class SplashWatch : public QObject
{
public:
    // Set by the filter once any splash screen gets a paint event.
    bool painted = false;

protected:
    // Installed on the application, so it sees events of every object.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<QSplashScreen *>(watched))
            painted = true;
        // Events are never swallowed; the filter only watches.
        return false;
    }
};
} // namespace

// With a short splash time the splash screen must be painted during start-up.
void TestPCR::splashIsPainted()
{
    TestWorkDir dir(false);
    QVERIFY(dir.isValid());
    SplashWatch watch;
    // Installed before the window, so paint events from its construction are seen.
    qApp->installEventFilter(&watch);
    // Fifty milliseconds gives the splash time to paint; set back to 0 right after construction so
    // later tests do not wait.
    PCR::SplashMilliseconds = 50;
    Session session;
    PCR window;
    PCR::SplashMilliseconds = 0;
    qApp->removeEventFilter(&watch);
    QVERIFY(window.isStarted());
    QVERIFY(watch.painted);
}

// The ways of leaving the login and how many wrong-password boxes and audit entries each leaves.
void TestPCR::leavingLoginEnds_data()
{
    QTest::addColumn<int>("leave");
    QTest::addColumn<int>("wrongEntries");
    QTest::newRow("cancel button") << int(Session::Leave::Cancel) << 0;
    QTest::newRow("close box") << int(Session::Leave::Close) << 0;
    QTest::newRow("escape") << int(Session::Leave::Escape) << 0;
    // Only the wrong password leaves a box and an audit entry.
    QTest::newRow("cancel after a wrong password") << int(Session::Leave::WrongThenCancel) << 1;
}

// Leaving the login ends with 0 and builds nothing of the main window.
void TestPCR::leavingLoginEnds()
{
    QFETCH(int, leave);
    QFETCH(int, wrongEntries);
    TestWorkDir dir(false);
    QVERIFY(dir.isValid());
    Session session;
    session.leave = Session::Leave(leave);
    PCR window;

    // Code 0 and the window not started.
    QCOMPARE(endings, QList<int>({0}));
    QVERIFY(!window.isStarted());
    QVERIFY(!window.isVisible());
    QCOMPARE(window.currentPage(), -1);
    // No status labels or backup timer are made without a login.
    QVERIFY(!window.findChild<QLabel *>(QStringLiteral("label_User")));
    QVERIFY(!window.findChild<QTimer *>(QStringLiteral("BackupTimer")));
    QVERIFY(window.close()); // no exit question without a user
    QCOMPARE(session.answerer.count(), wrongEntries);

    // The test opens the database itself to read the log.
    QVERIFY(dir.openDatabase());
    // Cancelling writes nothing; the wrong password wrote one entry.
    QCOMPARE(auditRows().size(), wrongEntries);
}

// The action of each page, its index, its widget's class and object name, its title and its icon's
// base name.
void TestPCR::pages_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("icon");
    // The device page keeps the "RCR" spelling in its action and icon names.
    QTest::newRow("0") << "Action_RCRDevice" << 0 << "PCRDevice" << "PCR仪设备管理" << "RCRDevice";
    QTest::newRow("1") << "Action_Electrometer" << 1 << "Electrometer" << "测温仪器管理" << "Electrometer";
    QTest::newRow("2") << "Action_Layout" << 2 << "Layout" << "布点图设置" << "Layout";
    QTest::newRow("3") << "Action_DataExport" << 3 << "DataExport" << "数据导出" << "DataExport";
    QTest::newRow("4") << "Action_Admin" << 4 << "Admin" << "用户管理" << "Admin";
    QTest::newRow("5") << "Action_AuditLog" << 5 << "AuditLog" << "审计日志" << "AuditLog";
    QTest::newRow("6") << "Action_SystemSet" << 6 << "SystemSet" << "系统设置" << "SystemSet";
    // Page 7's class is Thermistor and its icon base is Standardizer.
    QTest::newRow("7") << "Action_StandardizerCalibration" << 7 << "Thermistor" << "探头校准" << "Standardizer";
}

// Shows each page through its action, then checks that showing it again keeps it and that another
// page replaces it.
void TestPCR::pages()
{
    QFETCH(QString, actionName);
    QFETCH(int, page);
    QFETCH(QString, className);
    QFETCH(QString, title);
    QFETCH(QString, icon);
    TestWorkDir dir(false);
    Session session;
    PCR window;
    QVERIFY(window.isStarted());

    QAction *pageAction = action(window, actionName);
    // Triggering goes through the same slot as a tool-bar click.
    pageAction->trigger();
    QCOMPARE(window.currentPage(), page);
    QPointer<QWidget> shown = window.currentPageWidget();
    QVERIFY(shown);
    // The class name and object name match.
    QCOMPARE(shown->metaObject()->className(), className.toLatin1().constData());
    QCOMPARE(shown->objectName(), className);
    // The page lives inside the central widget.
    QVERIFY(window.centralWidget()->isAncestorOf(shown));
    QCOMPARE(hostedWidgets(window), 1);
    QCOMPARE(labelText(window, "label_PageTitle"), title);
    QVERIFY(showsIcon(pageAction, icon + QStringLiteral("_grey.png")));
    // Only this page's action is marked.
    QCOMPARE(checkedPages(window), QStringList{actionName});

    // The page shown is not rebuilt, and its action stays marked.
    QVERIFY(window.ShowPage(page));
    // Triggered again: still the same widget, and still marked.
    pageAction->trigger();
    // The QPointer would be null had the page been rebuilt.
    QCOMPARE(window.currentPageWidget(), shown.data());
    QCOMPARE(checkedPages(window), QStringList{actionName});

    // Another page replaces it, and its action gets its normal icon back.
    QVERIFY(window.ShowPage(page == 0 ? 1 : 0));
    // The QPointer is null: the old page was destroyed.
    QVERIFY(!shown);
    QCOMPARE(hostedWidgets(window), 1);
    // The left page's action gets the normal icon and is unchecked.
    QVERIFY(showsIcon(pageAction, icon + QStringLiteral(".png")));
    QVERIFY(!pageAction->isChecked());
    QCOMPARE(session.answerer.count(), 0);
}

// While the probe page runs, no page change or tool-bar dialog is allowed; only Help opens.
void TestPCR::runningProbePageIsKept()
{
    TestWorkDir dir(false);
    Session session;
    PCR window;
    QVERIFY(window.ShowPage(7));
    QPointer<Thermistor> probe = qobject_cast<Thermistor *>(window.currentPageWidget());
    QVERIFY(probe);
    // Marks the probe page as running.
    probe->SetRunning(true);
    // Cleared so only dialogs opened from here on are counted.
    session.dialogs.clear();

    // One refused page change and four refused actions give five warnings.
    QVERIFY(!window.ShowPage(0));
    for (const char *name : {"Action_Calibration", "Action_CyclicFile", "Action_Standardizer", "Action_Admin"})
        action(window, QLatin1String(name))->trigger();
    // Each refusal shows the same warning; none opens a dialog.
    QCOMPARE(session.answerer.count(), 5);
    for (const ModalAnswerer::Box &box : session.answerer.boxes()) {
        QCOMPARE(box.title, QStringLiteral("警告"));
        QCOMPARE(box.text, QStringLiteral("设备正在运行中，请停止运行！"));
    }
    // No dialog was opened by the refused actions.
    QVERIFY(session.dialogs.isEmpty());
    QCOMPARE(window.currentPage(), 7);
    QCOMPARE(window.currentPageWidget(), probe.data());
    QCOMPARE(labelText(window, "label_PageTitle"), QStringLiteral("探头校准"));

    // Help is allowed and keeps the running page.
    action(window, QStringLiteral("Action_Help"))->trigger();
    QCOMPARE(session.dialogs, QStringList({"Help"}));
    QCOMPARE(window.currentPageWidget(), probe.data());

    // After a pause the page may be left.
    probe->SetRunning(false);
    // With the run stopped the page may be left, and it is destroyed.
    QVERIFY(window.ShowPage(0));
    QVERIFY(!probe);
}

// A page whose driver job still runs is neither left nor closed with the program.
void TestPCR::busyPageIsKept()
{
    // A page marked busy by the WorkerGuard property blocks both a page change and closing the
    // window.
    TestWorkDir dir(false);
    // Yes is the default answer, so an exit question would have been answered yes.
    Session session(QMessageBox::Yes);
    PCR window;
    QVERIFY(window.ShowPage(1));
    QWidget *page = window.currentPageWidget();
    // The property that marks a page as busy.
    page->setProperty(WorkerGuard::BusyProperty, true);
    // The page change is refused and the page stays.
    QVERIFY(!window.ShowPage(0));
    QCOMPARE(window.currentPageWidget(), page);
    // Closing is refused as well.
    QVERIFY(!window.close());
    // Two warnings and no exit question: the busy check comes before the question.
    QCOMPARE(session.answerer.texts(),
             QStringList({"设备正在运行中，请停止运行！", "设备正在运行中，请停止运行！"}));
    // Once cleared, the page may be left.
    page->setProperty(WorkerGuard::BusyProperty, false);
    QVERIFY(window.ShowPage(0));
}

// The user clicks other tool-bar buttons while a run is busy: the bar goes on
// marking the page shown, with its grey icon and checked, and only that one.
void TestPCR::refusedPageLeavesToolbarMark()
{
    // Real mouse clicks on the tool buttons, which need the window shown.
    TestWorkDir dir(false);
    Session session;
    PCR window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *toolBar = window.findChild<QToolBar *>(QStringLiteral("toolBar"));
    // Clicks the button the tool bar drew for an action.
    auto click = [&](const char *name) {
        QTest::mouseClick(toolBar->widgetForAction(action(window, QLatin1String(name))), Qt::LeftButton);
    };
    // While the run is on, only the probe page's action may be marked.
    const QStringList probePage{"Action_StandardizerCalibration"};
    click("Action_StandardizerCalibration");
    QPointer<Thermistor> probe = qobject_cast<Thermistor *>(window.currentPageWidget());
    QVERIFY(probe);
    probe->SetRunning(true);

    // Five clicks: four other buttons and the probe page's own.
    for (const char *refused : {"Action_Admin", "Action_SystemSet", "Action_Calibration", "Action_CyclicFile",
                                "Action_StandardizerCalibration"}) {
        click(refused);
        QCOMPARE(window.currentPageWidget(), probe.data());
        // After each click, the page, the marks, the icons and the title stay as before.
        QCOMPARE(checkedPages(window), probePage);
        QVERIFY(showsIcon(action(window, QStringLiteral("Action_StandardizerCalibration")),
                          QStringLiteral("Standardizer_grey.png")));
        QVERIFY(showsIcon(action(window, QStringLiteral("Action_Admin")), QStringLiteral("Admin.png")));
        QVERIFY(showsIcon(action(window, QStringLiteral("Action_SystemSet")), QStringLiteral("SystemSet.png")));
        QCOMPARE(labelText(window, "label_PageTitle"), QStringLiteral("探头校准"));
    }
    // Four refusals; the page's own button asks nothing.
    QCOMPARE(session.answerer.count(), 4);

    // Stopped: the admin page can be shown, and the marks and icons follow.
    probe->SetRunning(false);
    click("Action_Admin");
    QCOMPARE(window.currentPage(), 4);
    QCOMPARE(checkedPages(window), QStringList{"Action_Admin"});
    QVERIFY(showsIcon(action(window, QStringLiteral("Action_Admin")), QStringLiteral("Admin_grey.png")));
    QVERIFY(showsIcon(action(window, QStringLiteral("Action_StandardizerCalibration")),
                      QStringLiteral("Standardizer.png")));
    // A dialog of the tool bar closes the page: no page is marked.
    click("Action_CyclicFile");
    // A tool-bar dialog leaves no page shown.
    QCOMPARE(window.currentPage(), int(PCR::NoPage));
    // No action is marked then.
    QCOMPARE(checkedPages(window), QStringList());
}

// Tool-bar dialogs, and which dialogs each opens, in order.
void TestPCR::dialogsLeaveHostEmpty_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<bool>("acceptCalibration");
    QTest::addColumn<QStringList>("dialogs");
    QTest::newRow("cycle programmes") << "Action_CyclicFile" << true << QStringList({"CyclicFile"});
    QTest::newRow("probe files") << "Action_Standardizer" << true << QStringList({"Standardizer"});
    // An accepted Calibration dialog opens CalibrationSetClass next.
    QTest::newRow("calibration") << "Action_Calibration" << true
                                 << QStringList({"Calibration", "CalibrationSetClass"});
    // A rejected Calibration dialog opens nothing more.
    QTest::newRow("calibration set-up closed") << "Action_Calibration" << false << QStringList({"Calibration"});
}

// Opening a tool-bar dialog destroys the shown page and empties the host; a page chosen later is
// built again.
void TestPCR::dialogsLeaveHostEmpty()
{
    QFETCH(QString, actionName);
    QFETCH(bool, acceptCalibration);
    QFETCH(QStringList, dialogs);
    TestWorkDir dir(false);
    Session session;
    session.acceptCalibration = acceptCalibration;
    PCR window;
    // The device page shown after login, watched through a QPointer.
    QPointer<QWidget> first = window.currentPageWidget();
    // Cleared so only the action's dialogs are compared.
    session.dialogs.clear();

    action(window, actionName)->trigger();
    QCOMPARE(session.dialogs, dialogs);
    // No page is shown while the dialog runs or after it.
    QCOMPARE(window.currentPage(), int(PCR::NoPage));
    QVERIFY(!window.currentPageWidget());
    // The first page was destroyed.
    QVERIFY(!first);
    QCOMPARE(hostedWidgets(window), 0);
    // The title is empty, not missing.
    QCOMPARE(labelText(window, "label_PageTitle"), QString());
    QVERIFY(showsIcon(action(window, QStringLiteral("Action_RCRDevice")), QStringLiteral("RCRDevice.png")));

    // A page chosen afterwards is made afresh.
    QVERIFY(window.ShowPage(0));
    // A new widget is built for page 0.
    QVERIFY(window.currentPageWidget());
    QCOMPARE(hostedWidgets(window), 1);
    QCOMPARE(labelText(window, "label_PageTitle"), QStringLiteral("PCR仪设备管理"));
}

// Help keeps the page shown.
void TestPCR::aboutKeepsPage()
{
    TestWorkDir dir(false);
    Session session;
    PCR window;
    QVERIFY(window.ShowPage(4));
    QPointer<QWidget> users = window.currentPageWidget();
    session.dialogs.clear();
    action(window, QStringLiteral("Action_Help"))->trigger();
    QCOMPARE(session.dialogs, QStringList({"Help"}));
    // The Help dialog's version label.
    QCOMPARE(session.helpVersion, QStringLiteral("版本：V1.2.6"));
    QCOMPARE(window.currentPage(), 4);
    QCOMPARE(window.currentPageWidget(), users.data());
}

// The answer to the exit question and whether the window then closes.
void TestPCR::exitQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("no") << int(QMessageBox::No) << false;
    QTest::newRow("yes") << int(QMessageBox::Yes) << true;
}

// Closing asks once; only Yes closes the window and writes an exit entry.
void TestPCR::exitQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    TestWorkDir dir(false);
    Session session;
    PCR window;
    window.show();
    // Counted after the login entry, so only the exit entry is compared.
    const int before = auditRows().size();

    // Queued for the next box, the exit question.
    session.answerer.queueAnswer(QMessageBox::StandardButton(answer));
    // close() returns whether the window closed.
    QCOMPARE(window.close(), closes);
    QCOMPARE(window.isVisible(), !closes);
    QCOMPARE(session.answerer.count(), 1);
    QCOMPARE(session.answerer.last().title, QStringLiteral("退出程序"));
    QCOMPARE(session.answerer.last().text, QStringLiteral("确认退出程序?"));
    QCOMPARE(session.answerer.last().icon, QMessageBox::Question);

    const QList<Tool::Struct_AuditLog> rows = auditRows();
    // One exit entry only when the window closed.
    QCOMPARE(rows.size(), before + (closes ? 1 : 0));
    if (closes) {
        QCOMPARE(rows.last().Operator, QStringLiteral("admin"));
        QCOMPARE(rows.last().Type, QStringLiteral("用户管理-登录"));
        QCOMPARE(rows.last().Details, QStringLiteral("退出软件。"));
    }
    // Closing the window does not call EndProgram.
    QVERIFY(endings.isEmpty());
}

// The Language value in config.ini, the window title, and the settings action's text at start-up.
void TestPCR::languageAtStart_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("settingsText");
    QTest::newRow("Chinese") << "中文" << "Lumivert" << "系统设置";
    QTest::newRow("English") << "English" << "Lumivert" << "Settings";
    // An empty value gives the English texts.
    QTest::newRow("empty is English") << "" << "Lumivert" << "Settings";
}

// Starts with a given language and reads the texts the translation gives.
void TestPCR::languageAtStart()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QString, settingsText);
    TestWorkDir dir(false);
    // The translation files are put in the work directory first.
    QVERIFY(dir.installTranslations());
    // Written before the window reads it.
    writeConfig(dir, QStringLiteral("[SystemSet]\nLanguage=%1\n").arg(language));
    Session session;
    PCR window;
    QVERIFY(window.isStarted());
    QCOMPARE(window.windowTitle(), title);
    QCOMPARE(action(window, QStringLiteral("Action_SystemSet"))->text(), settingsText);
}

// A first start without "config.ini": what the settings page shows is in
// effect and stored, a certificate exports without applying the settings, and
// applying them unchanged records no change.
void TestPCR::firstStartSettingsInEffect()
{
    // A start with no config.ini: defaults in effect, written to the file, shown on the settings
    // page.
    TestWorkDir dir(false);
    // No config.ini before the start.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("config.ini"))));
    Session session;
    PCR window;
    QVERIFY(window.isStarted());
    const Struct_SystemInfo *info = window.systemInfo();
    // The defaults the window puts in effect.
    QCOMPARE(info->Format, QStringLiteral("Word"));
    QCOMPARE(info->TemperatureUnit, QStringLiteral("℃"));
    QCOMPARE(info->TemperatureAccuracy, 2);
    QCOMPARE(info->Language, QStringLiteral("English"));
    QCOMPARE(info->CalibrationBasis, CalibrationBasis::jjf());
    {
        // config.ini is read back as the window wrote it.
        QSettings config(dir.filePath(QStringLiteral("config.ini")), QSettings::IniFormat);
        // Read as UTF-8, so values such as ℃ come back as written.
        config.setIniCodec(QTextCodec::codecForName("UTF-8"));
        QCOMPARE(config.value(QStringLiteral("SystemSet/Format")).toString(), info->Format);
        QCOMPARE(config.value(QStringLiteral("SystemSet/TemperatureUnit")).toString(), info->TemperatureUnit);
        QCOMPARE(config.value(QStringLiteral("SystemSet/TemperatureAccuracy")).toInt(), info->TemperatureAccuracy);
        QCOMPARE(config.value(QStringLiteral("SystemSet/Language")).toString(), info->Language);
        QCOMPARE(config.value(QStringLiteral("SystemSet/CalibrationBasis")).toString(), info->CalibrationBasis);
        // The company name is written, even when empty.
        QVERIFY(config.contains(QStringLiteral("SystemSet/CorporateName")));
        QCOMPARE(config.value(QStringLiteral("Backups/AutoBackup")).toBool(), info->AutoBackup);
        QCOMPARE(config.value(QStringLiteral("Backups/BackupsCycle")).toInt(), info->BackupsCycle);
    }

    // The settings page is page 6.
    window.show();
    QVERIFY(window.ShowPage(6));
    QWidget *page = window.currentPageWidget();
    const auto combo = [page](const char *name) { return page->findChild<QComboBox *>(QLatin1String(name)); };
    // Format and basis are compared by their item data, the others by the text shown.
    QCOMPARE(combo("comboBox_Format")->currentData().toString(), info->Format);
    QCOMPARE(combo("comboBox_TemperatureUnit")->currentText(), info->TemperatureUnit);
    QCOMPARE(combo("comboBox_DataNumber")->currentText(), QString::number(info->TemperatureAccuracy));
    QCOMPARE(combo("comboBox_Language")->currentText(), info->Language);
    QCOMPARE(combo("comboBox_CalibrationBasis")->currentData().toString(), info->CalibrationBasis);
    QCOMPARE(page->findChild<QLineEdit *>(QStringLiteral("lineEdit_CompanyName"))->text(), info->CorporateName);
    QCOMPARE(page->findChild<QLineEdit *>(QStringLiteral("lineEdit_BackupsCycle"))->text(),
             QString::number(info->BackupsCycle));

    // The certificate, as the data-export page hands it over.
    QWidget exportPage;
    // A shown parent for the export, as on the data-export page.
    exportPage.show();
    // Owned by exportPage, so it goes with it.
    auto *documents = new DocumentExport(&exportPage);
    documents->setTemplateDirectory(QStringLiteral(LUMIVERT_TEMPLATE_DIR));
    // Takes the window's settings as they are, without the settings page being applied.
    documents->SetSystemInfo(window.systemInfo());
    const QString file = dir.filePath(QStringLiteral("certificate.doc"));
    // File dialogs are pointed at certificate.doc in the work directory and accepted; other
    // dialogs are refused with false.
    session.answerer.setDialogHandler([&file](QDialog *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        if (!files)
            return false;
        files->setDirectory(QFileInfo(file).absolutePath());
        // The name field is filled only when the dialog has one under this object name.
        if (auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name->setText(QFileInfo(file).fileName());
        dialog->accept();
        return true;
    });
    // exportFinished marks the end of the export.
    QSignalSpy finished(documents, &DocumentExport::exportFinished);
    ExportData data = DocumentFixtures::uniformity({95, 55}, 3);
    DocumentFixtures::addJjfRamps(data);
    documents->exportCertificate(data);
    // Waits up to 240 seconds for the export.
    QVERIFY(finished.wait(240000));
    // The success box may come after the signal, so the event loop runs until it does.
    QTRY_COMPARE(session.answerer.count(), 1);
    QCOMPARE(session.answerer.last().text, QStringLiteral("数据导出成功！"));
    QVERIFY(QFileInfo(file).size() > 0);
    session.answerer.clear();

    // Nothing was changed on the page: its first apply records nothing.
    const int audited = auditRows().size();
    // Applies the settings page without changing anything.
    QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("pushButton_Set")), Qt::LeftButton);
    QCOMPARE(session.answerer.count(), 1);
    QCOMPARE(session.answerer.last().text, QStringLiteral("设置成功！"));
    // No audit entry for an apply that changed nothing.
    QCOMPARE(auditRows().size(), audited);
}

// The user switches the language on the settings page; the window, its status
// bar included, and the page follow at once.
void TestPCR::languageSwitch()
{
    // Starts in Chinese, switches to English, then back.
    TestWorkDir dir(false);
    QVERIFY(dir.installTranslations());
    // Chinese at start.
    writeConfig(dir, QStringLiteral("[SystemSet]\nLanguage=中文\n"));
    Session session;
    PCR window;
    window.show();
    QVERIFY(window.ShowPage(6));
    auto *settings = qobject_cast<SystemSet *>(window.currentPageWidget());
    QVERIFY(settings);
    auto *languages = settings->findChild<QComboBox *>(QStringLiteral("comboBox_Language"));
    auto *apply = settings->findChild<QPushButton *>(QStringLiteral("pushButton_Set"));
    auto *settingsGroup = settings->findChild<QGroupBox *>(QStringLiteral("groupBox_Backups"));
    QVERIFY(languages && apply && settingsGroup);
    QCOMPARE(languages->currentText(), QStringLiteral("中文"));
    QCOMPARE(labelText(window, "label_PageTitle"), QStringLiteral("系统设置"));
    // Qt's own buttons speak the interface's language too.
    QCOMPARE(yesButtonText(), QStringLiteral("是(&Y)"));

    // What the window, the page and Qt's own texts must show after each switch.
    struct Expected
    {
        QString language, windowTitle, settingsAction, deviceToolTip, pageTitle, user, version, group, yes,
            boxTitle, boxText;
    };
    // English first, then Chinese again.
    const Expected switches[] = {
        {"English", "Lumivert", "Settings", "PCR device management", "System settings", "Current user: admin",
         "Version V1.2.6", "Backup", "&Yes", "Information", "Settings applied."},
        {"中文", "Lumivert", "系统设置", "RCR仪设备管理", "系统设置", "当前用户为：admin", "版本号 V1.2.6",
         "备份设置", "是(&Y)", "提示", "设置成功！"},
    };
    // Each switch is applied with the page's own button.
    for (const Expected &expected : switches) {
        // Cleared so only this apply's box is compared.
        session.answerer.clear();
        languages->setCurrentText(expected.language);
        QTest::mouseClick(apply, Qt::LeftButton);
        QCOMPARE(window.systemInfo()->Language, expected.language);
        QCOMPARE(window.windowTitle(), expected.windowTitle);
        QCOMPARE(action(window, QStringLiteral("Action_SystemSet"))->text(), expected.settingsAction);
        QCOMPARE(action(window, QStringLiteral("Action_RCRDevice"))->toolTip(), expected.deviceToolTip);
        QCOMPARE(labelText(window, "label_PageTitle"), expected.pageTitle);
        QCOMPARE(labelText(window, "label_User"), expected.user);
        QCOMPARE(labelText(window, "label_Version"), expected.version);
        QCOMPARE(settingsGroup->title(), expected.group);
        QCOMPARE(yesButtonText(), expected.yes);
        // Each apply shows one box in the new language.
        QCOMPARE(session.answerer.count(), 1);
        QCOMPARE(session.answerer.last().title, expected.boxTitle);
        QCOMPARE(session.answerer.last().text, expected.boxText);
        // The settings page is kept, not rebuilt.
        QCOMPARE(window.currentPageWidget(), settings);
    }
    // Another page's title is in Chinese too.
    QVERIFY(window.ShowPage(0));
    QCOMPARE(labelText(window, "label_PageTitle"), QStringLiteral("PCR仪设备管理"));
}

// The settings page's close and open signals close and reopen the database on the default
// connection.
void TestPCR::databaseSignals()
{
    TestWorkDir dir(false);
    Session session;
    PCR window;
    QVERIFY(window.ShowPage(6));
    auto *settings = qobject_cast<SystemSet *>(window.currentPageWidget());
    QVERIFY(settings);
    // Passing false to QSqlDatabase::database does not open the connection, so the check does not
    // change what it checks.
    const auto isOpen = [] {
        return QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false).isOpen();
    };

    // Emitted as the settings page does.
    emit settings->SQListClose_signals();
    QVERIFY(!isOpen());
    // The database is moved away while closed.
    QVERIFY(QFile::rename(dir.databasePath(), dir.filePath(QStringLiteral("moved.db3"))));
    // Opening fails: the connection stays closed and a warning is shown.
    emit settings->SQListOpen_signals();
    QVERIFY(!isOpen());
    QCOMPARE(session.answerer.count(), 1);
    QCOMPARE(session.answerer.last().title, QStringLiteral("警告"));
    QCOMPARE(session.answerer.last().text, QStringLiteral("打开数据库失败！"));

    // The restored file is opened again on the connection every Tool function uses.
    QVERIFY(QFile::rename(dir.filePath(QStringLiteral("moved.db3")), dir.databasePath()));
    // Opened again on the restored file.
    emit settings->SQListOpen_signals();
    QVERIFY(isOpen());
    // The login entry is readable again.
    QCOMPARE(auditRows().size(), 1);
}

// One tick of the window's backup timer at a chosen time.
static bool runBackup(PCR &window, const TestWorkDir &dir, const QDateTime &at)
{
    // Returns whether a backup was made; the window's settings and the backup folder come from
    // config.ini.
    return DatabaseBackup::runIfDue(window.systemInfo(), at, dir.path(), dir.filePath(QStringLiteral("config.ini")));
}

// A backup each minute at most, named by the minute, and none when AutoBackup is off.
void TestPCR::backupTimer()
{
    TestWorkDir dir(false);
    QTemporaryDir backups;
    QVERIFY(backups.isValid());
    // BackupsCycle=0, so a backup is due each tick.
    writeConfig(dir, QStringLiteral("[Backups]\nAutoBackup=true\nBackupsCycle=0\nBackupPath=%1\n").arg(backups.path()));
    Session session;
    PCR window;
    QVERIFY(window.isStarted());
    QVERIFY(window.systemInfo()->AutoBackup);

    // A fixed time, so the file name is known: 09:15:10 gives 2024_05_06_09_15_PCR.db3.
    const QDateTime at(QDate(2024, 5, 6), QTime(9, 15, 10));
    QVERIFY(runBackup(window, dir, at));
    const QString first = backups.filePath(QStringLiteral("2024_05_06_09_15_PCR.db3"));
    QVERIFY(QFile::exists(first));
    // The time of the backup is kept in the window's settings.
    QCOMPARE(window.systemInfo()->BackupTime, at);
    {
        QSettings config(dir.filePath(QStringLiteral("config.ini")), QSettings::IniFormat);
        config.setIniCodec(QTextCodec::codecForName("UTF-8"));
        // It is also written to config.ini in the stored format.
        QCOMPARE(config.value(QStringLiteral("Backups/BackupTime")).toString(), QStringLiteral("2024-05-06 09:15:10"));
    }

    // Same minute: the file is there already, so nothing changes until the next tick.
    QVERIFY(!runBackup(window, dir, at.addSecs(30)));
    // A second tick within the minute makes no file and leaves BackupTime as it was.
    QCOMPARE(window.systemInfo()->BackupTime, at);
    // One minute later, a new file named 09_16.
    QVERIFY(runBackup(window, dir, at.addSecs(60)));
    QVERIFY(QFile::exists(backups.filePath(QStringLiteral("2024_05_06_09_16_PCR.db3"))));

    // Turned off on the window's own settings.
    window.systemInfo()->AutoBackup = false;
    // Thirty days later, still no backup.
    QVERIFY(!runBackup(window, dir, at.addDays(30)));
    // Only the two backups are in the folder.
    QCOMPARE(QDir(backups.path()).entryList(QDir::Files).size(), 2);
}

// Copies of the database left by a backup and by a restore that were killed
// half-way: gone once the program has started, each with a log line; the
// user's files of similar names stay.
void TestPCR::leftoversGoAtStart()
{
    // Leftovers of killed backups and restores go at start-up; files of the user with similar
    // names stay.
    TestWorkDir dir(false);
    QVERIFY(dir.isValid());
    QTemporaryDir backups;
    QVERIFY(backups.isValid());
    // The backup folder is set in config.ini, so start-up also clears it.
    writeConfig(dir, QStringLiteral("[Backups]\nBackupPath=%1\n").arg(backups.path()));
    // A whole copy of the database, password hashes and all, under a name the program gives its copies.
    const auto leftover = [&dir](const QString &folder, const QString &nameTemplate, bool journal) {
        // Empty when a step fails, which the QVERIFY below catches.
        QString name;
        {
            // QTemporaryFile only picks a name that fits the template; it removes its file when it
            // goes out of scope, and copy() then writes a fresh file under that name.
            QTemporaryFile file(QDir(folder).filePath(nameTemplate));
            if (file.open())
                name = file.fileName();
        }
        // A real copy of the database under that name.
        if (name.isEmpty() || !DatabaseBackup::copy(dir.databasePath(), name))
            return QString();
        // A journal beside the copy, as a write under way leaves one.
        if (journal && !QFile(name + QStringLiteral("-journal")).open(QIODevice::WriteOnly))
            return QString();
        // Only the file name, for comparing with directory listings.
        return QFileInfo(name).fileName();
    };
    // Three copies, two with journals: five files to remove.
    const QStringList ours{leftover(dir.path(), DatabaseLeftovers::RestoreTemplate, false),
                           leftover(dir.path(), DatabaseLeftovers::BackupTemplate, true),
                           leftover(backups.path(), DatabaseLeftovers::BackupTemplate, true)};
    for (const QString &name : ours)
        QVERIFY(!name.isEmpty());
    // Names close to the program's own that do not fit its templates.
    const QStringList usersHere{QStringLiteral(".restore-abcdef.db3.old"), QStringLiteral("restore-abcdef.db3")};
    // A backup named like the program's own backups must stay as well.
    const QStringList usersThere{QStringLiteral(".backup-abcdef.db3.bak"), QStringLiteral("2024_05_06_09_15_PCR.db3")};
    for (const QString &name : usersHere)
        QVERIFY(QFile(dir.filePath(name)).open(QIODevice::WriteOnly));
    for (const QString &name : usersThere)
        QVERIFY(QFile(backups.filePath(name)).open(QIODevice::WriteOnly));

    // Captures the program's log lines during start-up.
    LogCapture log;
    Session session;
    PCR window;
    QVERIFY(window.isStarted());

    // Hidden files are listed, since some names begin with a dot.
    const auto files = [](const QString &folder) {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    };
    for (const QString &name : ours)
        QVERIFY2(!files(dir.path()).contains(name), qPrintable(name));
    // No journal is left.
    QCOMPARE(files(dir.path()).filter(QStringLiteral("-journal")), QStringList());
    for (const QString &name : usersHere)
        QVERIFY(files(dir.path()).contains(name));
    // The backup folder holds only the user's files.
    QStringList there = usersThere;
    there.sort();
    QCOMPARE(files(backups.path()), there);
    // One log line per removed file: three copies and two journals make five.
    QCOMPARE(log.debugLines().filter(QStringLiteral("删除遗留的临时文件")).size(), 5);
}

// Two working directories share a backup folder. While the other instance
// holds a copy under way there and writes one backup after the other into it,
// this one starts, which clears that folder of what killed backups left, and
// makes its own backups there. The copy under way stays, and every backup of
// both instances is made.
void TestPCR::sharedBackupFolder()
{
    // Another instance writes into the same backup folder while this one starts and backs up.
    TestWorkDir dir(false);
    QVERIFY(dir.isValid());
    QTemporaryDir other;
    QTemporaryDir backups;
    QVERIFY(other.isValid() && backups.isValid());
    // A large database, so each copy the other instance makes takes time.
    QVERIFY(fillDatabase(dir.databasePath()));
    // The other instance's own database, a copy of this one.
    QVERIFY(QFile::copy(dir.databasePath(), other.filePath(QStringLiteral("PCR.db3"))));
    // Backups due every tick, into the shared folder.
    writeConfig(dir, QStringLiteral("[Backups]\nAutoBackup=true\nBackupsCycle=0\nBackupPath=%1\n").arg(backups.path()));

    // The file whose creation tells the writer to stop.
    const QString stop = other.filePath(QStringLiteral("stop"));
    QProcess writer;
    // The writer's path comes from the build as LUMIVERT_BACKUPWRITER; it gets its database, the
    // folder and the stop file.
    writer.start(QStringLiteral(LUMIVERT_BACKUPWRITER),
                 {other.filePath(QStringLiteral("PCR.db3")), backups.path(), stop});
    QVERIFY(writer.waitForStarted());
    // What the other instance tells: the copy it holds, then one line per
    // copy made; the count only grows, so waiting on it cannot miss a copy
    // that came and went meanwhile.
    QString held;
    // Copies reported made so far.
    int made = 0;
    QStringList report;
    // Reads every full line waiting and returns the count of copies made.
    const auto read = [&] {
        while (writer.canReadLine()) {
            const QString line = QString::fromUtf8(writer.readLine()).trimmed();
            // "holding " is 8 characters, so mid(8) is the path of the copy held.
            if (line.startsWith(QStringLiteral("holding ")))
                held = line.mid(8);
            else if (line.startsWith(QStringLiteral("made ")))
                ++made;
            else
                report << line;
        }
        // Lines that are neither go into report, shown when a check fails.
        return made;
    };

    // Waits up to 30 seconds for the first copy, or stops early if the writer has exited.
    QTRY_VERIFY_WITH_TIMEOUT(read() > 0 || writer.state() == QProcess::NotRunning, 30000);
    // The writer's report is shown if no copy came.
    QVERIFY2(made > 0, qPrintable(report.join(QLatin1Char('\n'))));
    // The copy under way exists before the start.
    QVERIFY(QFileInfo::exists(held));
    Session session;
    PCR window;
    QVERIFY(window.isStarted());
    // Start-up did not remove the copy under way.
    QVERIFY(QFileInfo::exists(held));
    // Minutes 0 to 2 give backups named 09_15, 09_16 and 09_17.
    const QDateTime at(QDate(2024, 5, 6), QTime(9, 15, 10));
    QStringList ours;
    for (int minute = 0; minute < 3; ++minute) {
        // The other instance goes on writing between two of ours.
        const int before = made;
        // Waits for one more copy of the other instance before each of ours.
        QTRY_VERIFY2_WITH_TIMEOUT(read() > before, qPrintable(report.join(QLatin1Char('\n'))), 30000);
        // Each backup is made while the other instance goes on writing.
        QVERIFY(runBackup(window, dir, at.addSecs(60 * minute)));
        QVERIFY(QFileInfo::exists(held));
        // Named by the minute of the tick.
        ours << QStringLiteral("2024_05_06_09_%1_PCR.db3").arg(15 + minute);
    }

    // Creating the stop file tells the writer to end.
    QVERIFY(QFile(stop).open(QIODevice::WriteOnly));
    // Waits up to 60 seconds for it to end.
    QVERIFY(writer.waitForFinished(60000));
    // Reads what it wrote last.
    read();
    QVERIFY2(writer.exitStatus() == QProcess::NormalExit && writer.exitCode() == 0,
             qPrintable(report.join(QLatin1Char('\n'))));
    // Our backups, whole; of the other instance's copies nothing is left over.
    QCOMPARE(QDir(backups.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), ours);
    // Each backup of ours is a whole database.
    for (const QString &name : ours)
        QVERIFY(DatabaseBackup::verify(backups.filePath(name)));
}

// Builds the Qt test main for TestPCR.
QTEST_MAIN(TestPCR)
#include "tst_pcr.moc"
