/*
 * Builds the main window and runs the whole start-up in its constructor: splash, single-instance
 * lock, database, configuration, clean-up of leftover copies, translation and login, in that
 * order, because each step reads what the one before produced. After login the window shows at
 * most one page at a time, picked from an eight-entry table that gives each page's title, icon,
 * tool-bar action and factory. A page is created when it is chosen and deleted when it is left,
 * inside a scroll area below the tool bar. The settings record in m_SystemInfo is shared by
 * pointer with every page and dialog. Two timers drive the status-bar clock and the periodic
 * backup check.
 */
#include "app/PCR.h"

#include "app/DailyLog.h"
#include "app/Login.h"
#include "data/AuditCode.h"
#include "data/DatabaseAccess.h"
#include "data/DatabaseBackup.h"
#include "data/DatabaseLeftovers.h"
#include "data/SystemConfig.h"

#include "widgets/WorkerGuard.h"

#include "admin/Admin.h"
#include "admin/AuditLog.h"
#include "calibration/Calibration.h"
#include "calibration/CalibrationSet.h"
#include "registries/CyclicFile.h"
#include "export/DataExport.h"
#include "registries/Electrometer.h"
#include "admin/Help.h"
#include "registries/Layout.h"
#include "registries/PCRDevice.h"
#include "registries/Standardizer.h"
#include "admin/SystemSet.h"
#include "probe/Thermistor.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QLayout>
#include <QLibraryInfo>
#include <QLockFile>
#include <QEventLoop>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSplashScreen>
#include <QSqlError>
#include <QStatusBar>
#include <QTextCodec>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QtDebug>

#include <cstdio>
#include <cstdlib>
#include <memory>

// One entry per page: its title, its action's icon (the "_grey" one while the
// page is shown), its action, and how it is made.
struct PageEntry
{
    // Source text marked with QT_TRANSLATE_NOOP in the "PCR" context, so it is translated with
    // tr() only when it is shown.
    const char *title;
    // Base name under ImagePrefix; markShownPage appends ".png" or "_grey.png".
    const char *icon;
    // Pointer to member, read as this->*action, so one static table serves any window.
    QAction *PCR::*action;
    // Factory that parents the page to the window and hands it the shared settings record.
    QWidget *(*create)(PCR *window, Struct_SystemInfo *info);
};

namespace {
// Relative name, so the database lives in the working directory; it is handed to
// DatabaseAccess::open.
const QString DatabaseFile = QStringLiteral("PCR.db3");
const QString InstanceLockFile = QStringLiteral("lumivert.lock");
const QString ImagePrefix = QStringLiteral(":/PCR/Image/");
// Five minutes; each tick only asks DatabaseBackup::runIfDue, which decides whether a backup is
// due.
constexpr int BackupInterval = 300000; // ms
// Starting size of the window, and the upper bound StartSize keeps to.
const QSize FormSize(1285, 779);
constexpr int MinimumWidth = 1200;
constexpr int MinimumHeight = 700;
// The most a window frame takes around the client area: a title bar and the
// borders, as on the desktops the laboratories use.
const QSize FrameAllowance(16, 39);

template <typename Page>
QWidget *makePage(PCR *window, Struct_SystemInfo *info)
{
    // Parented to the window, so the window deletes it if switchPage has not already done so.
    auto *page = new Page(window);
    page->SetSystemInfo(info);
    return page;
}

// SystemSet is the only page that also drives the window: it can close and reopen the database and
// switch the language.
QWidget *makeSystemSet(PCR *window, Struct_SystemInfo *info)
{
    auto *page = new SystemSet(window);
    page->SetSystemInfo(info);
    QObject::connect(page, &SystemSet::SQListOpen_signals, window, &PCR::SQListOpen_slots);
    QObject::connect(page, &SystemSet::SQListClose_signals, window, &PCR::SQListClose_slots);
    QObject::connect(page, &SystemSet::Language_signals, window, &PCR::Language_slots);
    return page;
}

bool isPage(int page)
{
    // -1 (nothing shown yet) and NoPage (100) both fall outside, so both mean "no page".
    return page >= 0 && page < PCR::PageCount;
}
} // namespace

const PageEntry *PCR::pageEntry(int page)
{
    // The index of each entry is the page number used by the triggered slots: 0 devices, 1
    // instruments, 2 layout, 3 export, 4 users, 5 audit log, 6 settings, 7 probe calibration,
    // which builds a Thermistor page. The table is a function-local static, so it is built on the
    // first call.
    static const PageEntry Pages[PCR::PageCount] = {
        {QT_TRANSLATE_NOOP("PCR", "PCR仪设备管理"), "RCRDevice", &PCR::Action_RCRDevice, &makePage<PCRDevice>},
        {QT_TRANSLATE_NOOP("PCR", "测温仪器管理"), "Electrometer", &PCR::Action_Electrometer, &makePage<Electrometer>},
        {QT_TRANSLATE_NOOP("PCR", "布点图设置"), "Layout", &PCR::Action_Layout, &makePage<Layout>},
        {QT_TRANSLATE_NOOP("PCR", "数据导出"), "DataExport", &PCR::Action_DataExport, &makePage<DataExport>},
        {QT_TRANSLATE_NOOP("PCR", "用户管理"), "Admin", &PCR::Action_Admin, &makePage<Admin>},
        {QT_TRANSLATE_NOOP("PCR", "审计日志"), "AuditLog", &PCR::Action_AuditLog, &makePage<AuditLog>},
        {QT_TRANSLATE_NOOP("PCR", "系统设置"), "SystemSet", &PCR::Action_SystemSet, &makeSystemSet},
        {QT_TRANSLATE_NOOP("PCR", "探头校准"), "Standardizer", &PCR::Action_StandardizerCalibration,
         &makePage<Thermistor>},
    };
    // Null for any out-of-range index, so callers check isPage first or loop only over
    // 0..PageCount-1.
    return isPage(page) ? &Pages[page] : nullptr;
}

// The tool bar marks the page shown, and only that one: its action is checked
// and carries the "_grey" icon. Set after every page request, refused ones
// included, since a click toggles a checkable action before its slot runs.
void PCR::markShownPage()
{
    // When no page is shown (-1 or NoPage), every page action ends unchecked with its normal icon.
    for (int page = 0; page < PageCount; ++page) {
        const PageEntry *entry = pageEntry(page);
        QAction *pageAction = this->*(entry->action);
        const bool shown = page == m_CurrentPage;
        pageAction->setChecked(shown);
        pageAction->setIcon(QIcon(ImagePrefix + QLatin1String(entry->icon)
                                  + (shown ? QStringLiteral("_grey.png") : QStringLiteral(".png"))));
    }
}

// std::exit skips the destructors of objects on the stack, this window included, so the streams
// are flushed here first.
std::function<void(int)> PCR::EndProgram = [](int code) {
    std::fflush(nullptr);
    std::exit(code);
};

// A negative value is treated as 0 where the splash waits.
int PCR::SplashMilliseconds = 2000;

PCR::PCR(QWidget *parent)
    : QMainWindow(parent)
{
    setupUi();
    fitScreen();

    // The splash is painted and stays up for its time; what the user types meanwhile is not taken.
    std::unique_ptr<QSplashScreen> splash(new QSplashScreen(QPixmap(ImagePrefix + QStringLiteral("Open.png"))));
    splash->show();
    {
        // A local event loop lets the splash paint and timers fire for the splash time before
        // start-up goes on.
        QEventLoop wait;
        QTimer::singleShot(qMax(0, SplashMilliseconds), &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }

    // Pages and dialogs keep pointers to the record; they all go before the window.
    m_SystemInfo = std::make_unique<Struct_SystemInfo>();

    // A second instance on the same working directory would write the same
    // database and files behind this one's back.
    m_InstanceLock = std::make_unique<QLockFile>(QDir::current().filePath(InstanceLockFile));
    m_InstanceLock->setStaleLockTime(0);
    // A timeout of 0 makes tryLock return at once instead of waiting for the other holder.
    if (!m_InstanceLock->tryLock(0)) {
        splash->hide();
        // Only a lock held by a live instance means a second one; any other
        // failure is a directory that takes no files (no log, no export either).
        QMessageBox::information(this, tr("警告"),
                                 m_InstanceLock->error() == QLockFile::LockFailedError
                                     ? tr("程序已在此工作目录中运行！")
                                     : tr("无法在工作目录中写入文件，程序不能运行！"));
        // The return matters when tests replace EndProgram with one that comes back: the rest of
        // start-up is skipped.
        EndProgram(1);
        return;
    }

    if (!openDatabase()) {
        splash->hide();
        QMessageBox::information(this, tr("警告"), tr("打开数据库失败！"));
        // Without a database no user can log in, and every page needs one.
        EndProgram(1);
        return;
    }

    // Must come before the clean-up and the translation below, which read BackupPath and Language
    // from the record it fills.
    LoadConfig();
    // What a backup or a restore killed half-way left behind.
    DatabaseLeftovers::removeRestoreCopies(QDir::currentPath());
    // Backup leftovers are looked for only when a backup path is set, in the folder of the file
    // name DatabaseBackup::target gives for now.
    if (!m_SystemInfo->BackupPath.isEmpty())
        DatabaseLeftovers::removeBackupCopies(
            QFileInfo(DatabaseBackup::target(m_SystemInfo->BackupPath, QDateTime::currentDateTime())).path());
    loadTranslation(m_SystemInfo->Language);
    // Called again because setupUi ran it before any translator of this window was installed.
    retranslateUi();
    setAutoFillBackground(true);
    setPalette(QPalette(QColor(245, 245, 245)));
    splash->hide();

    {
        // Scoped, so the login dialog is gone before the window is built further.
        Login login;
        login.SetSystemInfo(m_SystemInfo.get());
        if (login.exec() != QDialog::Accepted) {
            // Closed here because EndProgram exits without running this window's destructor.
            m_Database.close();
            EndProgram(0);
            return;
        }
    }

    DeleteOldLogs();
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(16);
    toolBar->setFont(font);
    toolBar->setMovable(false);
    toolBar->setIconSize(QSize(50, 50));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setupStatusBar();
    // Receives the language and calibration basis just loaded from the configuration.
    Tool::resetDefaultCyclicFiles(m_SystemInfo->Language, m_SystemInfo->CalibrationBasis);
    // Set before the first page is shown; closeEvent accepts any close without asking until this
    // is true.
    m_Started = true;
    // From -1 there is nothing to delete; the device page (0) is created and its action is marked.
    ShowPage(0);

    // Started only after a successful login, so no backup runs during start-up.
    m_BackupTimer = new QTimer(this);
    m_BackupTimer->setObjectName(QStringLiteral("BackupTimer"));
    connect(m_BackupTimer, &QTimer::timeout, this, &PCR::BackupTimer_slots);
    m_BackupTimer->start(BackupInterval);
}

PCR::~PCR()
{
    // A page may still use the database while it goes.
    if (isPage(m_CurrentPage))
        delete m_Pages[m_CurrentPage];
    // Cleared so no slot keeps a pointer that could be read during the rest of teardown.
    for (QWidget *&page : m_Pages)
        page = nullptr;
    QCoreApplication::removeTranslator(&m_Translator);
    QCoreApplication::removeTranslator(&m_QtTranslator);
    if (m_Database.isValid()) {
        m_Database.close();
        // The window's own handle is released first; removeDatabase warns when a QSqlDatabase
        // still refers to the connection.
        m_Database = QSqlDatabase();
        QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    }
}

void PCR::setupUi()
{
    setObjectName(QStringLiteral("PCRClass"));
    resize(FormSize);
    setMinimumSize(MinimumWidth, MinimumHeight);
    setWindowIcon(QIcon(ImagePrefix + QStringLiteral("PCR.ico")));

    m_CentralWidget = new QWidget(this);
    m_CentralWidget->setObjectName(QStringLiteral("centralWidget"));
    verticalLayout = new QVBoxLayout(m_CentralWidget);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(11, 11, 11, 11);
    // Inner layout with no spacing; it holds only the scroll area of the current page.
    verticalLayout_Widget = new QVBoxLayout();
    verticalLayout_Widget->setObjectName(QStringLiteral("verticalLayout_Widget"));
    verticalLayout_Widget->setSpacing(0);
    verticalLayout->addLayout(verticalLayout_Widget);
    setCentralWidget(m_CentralWidget);

    toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    addToolBar(Qt::TopToolBarArea, toolBar);
    QStatusBar *bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("statusBar"));
    setStatusBar(bar);

    // Each action is owned by the window and added in call order, so the tool bar's order is the
    // order of the lines below.
    auto addAction = [this](const char *name, const QString &icon, void (PCR::*slot)()) {
        auto *action = new QAction(this);
        action->setObjectName(QLatin1String(name));
        action->setIcon(QIcon(ImagePrefix + icon));
        toolBar->addAction(action);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    Action_SystemSet = addAction("Action_SystemSet", QStringLiteral("SystemSet.png"), &PCR::SystemSet_triggered);
    Action_RCRDevice = addAction("Action_RCRDevice", QStringLiteral("RCRDevice.png"), &PCR::PCRDevice_triggererd);
    Action_Electrometer =
        addAction("Action_Electrometer", QStringLiteral("Electrometer.png"), &PCR::Electrometer_triggererd);
    Action_Standardizer = addAction("Action_Standardizer", QStringLiteral("StandardizerManagers.png"),
                                    &PCR::Standardizer_triggererd);
    Action_StandardizerCalibration = addAction("Action_StandardizerCalibration", QStringLiteral("Standardizer.png"),
                                               &PCR::StandardizerCalibration_triggererd);
    Action_CyclicFile = addAction("Action_CyclicFile", QStringLiteral("CyclicFile.png"), &PCR::CyclicFile_triggererd);
    Action_Layout = addAction("Action_Layout", QStringLiteral("Layout.png"), &PCR::Layout_triggered);
    Action_Calibration =
        addAction("Action_Calibration", QStringLiteral("Calibrate.png"), &PCR::Calibration_triggererd);
    Action_DataExport = addAction("Action_DataExport", QStringLiteral("DataExport.png"), &PCR::DataExport_triggererd);
    Action_Admin = addAction("Action_Admin", QStringLiteral("Admin.png"), &PCR::Admin_triggererd);
    Action_AuditLog = addAction("Action_AuditLog", QStringLiteral("AuditLog.png"), &PCR::AuditLog_triggererd);
    Action_Help = addAction("Action_Help", QStringLiteral("Help.png"), &PCR::Help_triggeed);
    // Only the eight page actions are checkable. Standardizer, CyclicFile, Calibration and Help
    // open modal dialogs instead.
    for (int page = 0; page < PageCount; ++page)
        (this->*(pageEntry(page)->action))->setCheckable(true);

    retranslateUi();
}

QSize PCR::StartSize(const QSize &available)
{
    // Example: an available area of 1366×728 less the frame gives 1350×689; bounded by the form's
    // 1285×779 that is 1285×689; raised to the 1200×700 minimum it becomes 1285×700.
    return FormSize.boundedTo(available - FrameAllowance).expandedTo(QSize(MinimumWidth, MinimumHeight));
}

void PCR::fitScreen()
{
    const QScreen *shown = screen();
    // With no screen the window keeps the size setupUi gave it.
    if (!shown)
        return;
    resize(StartSize(shown->availableGeometry().size()));
}

void PCR::retranslateUi()
{
    // These texts use the "PCRClass" context, unlike the page titles and status bar, which use
    // tr() in "PCR".
    setWindowTitle(QCoreApplication::translate("PCRClass", "Lumivert"));
    Action_SystemSet->setText(QCoreApplication::translate("PCRClass", "系统设置"));
    Action_SystemSet->setToolTip(QCoreApplication::translate("PCRClass", "系统设置"));
    Action_RCRDevice->setText(QCoreApplication::translate("PCRClass", "设备管理"));
    Action_RCRDevice->setToolTip(QCoreApplication::translate("PCRClass", "RCR仪设备管理"));
    Action_Electrometer->setText(QCoreApplication::translate("PCRClass", "测温仪器 "));
    Action_Electrometer->setToolTip(QCoreApplication::translate("PCRClass", "电测仪器管理"));
    Action_Standardizer->setText(QCoreApplication::translate("PCRClass", "探头管理"));
    Action_Standardizer->setToolTip(QCoreApplication::translate("PCRClass", "探头管理"));
    Action_StandardizerCalibration->setText(QCoreApplication::translate("PCRClass", "探头校准"));
    Action_CyclicFile->setText(QCoreApplication::translate("PCRClass", "循环文件"));
    Action_CyclicFile->setToolTip(QCoreApplication::translate("PCRClass", "循环文件设置"));
    Action_Layout->setText(QCoreApplication::translate("PCRClass", "布点图"));
    Action_Layout->setToolTip(QCoreApplication::translate("PCRClass", "布点图设置"));
    Action_Calibration->setText(QCoreApplication::translate("PCRClass", "设备校准"));
    Action_Calibration->setToolTip(QCoreApplication::translate("PCRClass", "PCR仪设备校准"));
    Action_DataExport->setText(QCoreApplication::translate("PCRClass", "数据导出"));
    Action_DataExport->setToolTip(QCoreApplication::translate("PCRClass", "数据导出"));
    Action_Admin->setText(QCoreApplication::translate("PCRClass", "用户管理"));
    Action_Admin->setToolTip(QCoreApplication::translate("PCRClass", "用户管理"));
    Action_AuditLog->setText(QCoreApplication::translate("PCRClass", "审计日志"));
    Action_AuditLog->setToolTip(QCoreApplication::translate("PCRClass", "审计日志"));
    Action_Help->setText(QCoreApplication::translate("PCRClass", "关于"));
    Action_Help->setToolTip(QCoreApplication::translate("PCRClass", "关于"));
}

void PCR::setupStatusBar()
{
    m_Version = new QLabel(this);
    m_Version->setObjectName(QStringLiteral("label_Version"));
    m_Version->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_Version->setTextFormat(Qt::RichText);
    m_Version->setOpenExternalLinks(true);
    statusBar()->addPermanentWidget(m_Version);

    m_PageTitle = new QLabel(this);
    m_PageTitle->setObjectName(QStringLiteral("label_PageTitle"));
    m_PageTitle->setMinimumSize(100, 20);
    m_Clock = new QLabel(this);
    m_Clock->setObjectName(QStringLiteral("label_Time"));
    m_Clock->setMinimumSize(200, 20);
    m_User = new QLabel(this);
    m_User->setObjectName(QStringLiteral("label_User"));
    m_User->setMinimumSize(200, 20);
    // An account name is shown as typed, never as markup.
    m_User->setTextFormat(Qt::PlainText);
    statusBar()->addWidget(m_PageTitle);
    statusBar()->addWidget(m_Clock);
    statusBar()->addWidget(m_User);
    retranslateStatusBar();

    m_ClockTimer = new QTimer(this);
    m_ClockTimer->setObjectName(QStringLiteral("ClockTimer"));
    connect(m_ClockTimer, &QTimer::timeout, this, &PCR::TimeUpdate_slots);
    // Ticks once a second; the clock label stays empty until the first tick.
    m_ClockTimer->start(1000);
}

// The status bar speaks the language of the rest of the window: it is set
// again with the tool bar after a switch, not only at the next page or start.
void PCR::retranslateStatusBar()
{
    // The labels exist only after setupStatusBar, which runs after login; before that there is
    // nothing to translate.
    if (!m_PageTitle)
        return;
    m_Version->setText(tr("版本号 ") + m_SystemInfo->Version);
    // Empty while no page is shown, such as while a tool-bar dialog is open.
    m_PageTitle->setText(isPage(m_CurrentPage) ? tr(pageEntry(m_CurrentPage)->title) : QString());
    m_User->setText(tr("当前用户为：") + m_SystemInfo->CurrentUser.Name);
}

bool PCR::openDatabase()
{
    if (!m_Database.isValid()) {
        const QString name = QLatin1String(QSqlDatabase::defaultConnection);
        // The default connection is reused if it exists, for instance after SQListClose_slots
        // closed it; otherwise a new SQLite connection is added. Each call opens it again through
        // DatabaseAccess.
        m_Database = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                  : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    }
    QString error;
    if (!DatabaseAccess::open(m_Database, DatabaseFile, &error)) {
        qDebug().noquote() << "打开数据库失败:" << error;
        return false;
    }
    return true;
}

void PCR::loadTranslation(const QString &language)
{
    // Both are removed first, so switching from Chinese to English also drops Qt's Chinese texts.
    QCoreApplication::removeTranslator(&m_Translator);
    QCoreApplication::removeTranslator(&m_QtTranslator);
    // Exact comparison: any other value, an empty one included, picks the English file.
    const bool chinese = language == QStringLiteral("中文");
    const QString file = chinese ? QStringLiteral("pcr_zh.qm") : QStringLiteral("pcr_en.qm");
    // A missing file leaves the translator empty: the Chinese source texts show.
    if (!m_Translator.load(file, QDir::currentPath()))
        qDebug() << "翻译文件加载失败:" << file;
    QCoreApplication::installTranslator(&m_Translator);
    // Qt's own texts (Yes, No, OK, Cancel) follow the language; they are English by default.
    if (chinese) {
        // Qt's own catalogue is looked up in the translations folder of the Qt installation.
        if (m_QtTranslator.load(QStringLiteral("qt_zh_CN"), QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&m_QtTranslator);
        else
            qDebug() << "Qt 中文翻译加载失败";
    }
}

QWidget *PCR::currentPageWidget() const
{
    return isPage(m_CurrentPage) ? m_Pages[m_CurrentPage] : nullptr;
}

bool PCR::ShowPage(int page)
{
    const bool shown = switchPage(page);
    // Called whether or not the switch went through, so the tool bar always matches m_CurrentPage.
    markShownPage();
    return shown;
}

bool PCR::switchPage(int page)
{
    // Choosing the page already shown keeps it as it is; nothing is recreated.
    if (page == m_CurrentPage)
        return true;
    // A page whose worker still runs keeps its drivers and data until the worker has reported.
    bool busy = WorkerGuard::isBusy(currentPageWidget());
    // The probe calibration page has a running check of its own besides the worker guard.
    if (!busy && m_CurrentPage == 7) {
        auto *thermistor = qobject_cast<Thermistor *>(m_Pages[7]);
        busy = thermistor && thermistor->IsRunning();
    }
    if (busy) {
        // The tool bar shows the page that stays while the warning is up.
        markShownPage();
        QMessageBox::information(this, tr("警告"), tr("设备正在运行中，请停止运行！"));
        return false;
    }

    // The label is null only before setupStatusBar, that is, during start-up.
    if (m_PageTitle)
        m_PageTitle->setText(isPage(page) ? tr(pageEntry(page)->title) : QString());

    if (isPage(m_CurrentPage)) {
        QWidget *old = m_Pages[m_CurrentPage];
        // The slot is cleared before the delete, so currentPageWidget never returns a widget that
        // is being destroyed.
        m_Pages[m_CurrentPage] = nullptr;
        delete old;
        // The page is already deleted, so deleting its scroll area does not delete it a second
        // time.
        if (m_PageArea) {
            verticalLayout_Widget->removeWidget(m_PageArea);
            delete m_PageArea;
            m_PageArea = nullptr;
        }
    }

    // For NoPage nothing is created: the area stays empty and m_CurrentPage becomes NoPage.
    if (isPage(page)) {
        QWidget *widget = pageEntry(page)->create(this, m_SystemInfo.get());
        m_Pages[page] = widget;
        // A page that needs more room than the window gives scrolls; the
        // window keeps its size whichever page is shown.
        m_PageArea = new QScrollArea(m_CentralWidget);
        m_PageArea->setObjectName(QStringLiteral("scrollArea_Page"));
        m_PageArea->setFrameShape(QFrame::NoFrame);
        m_PageArea->setWidgetResizable(true);
        // Never squeezed below what its layout needs, whatever minimum its form sets.
        if (widget->layout())
            widget->layout()->setSizeConstraint(QLayout::SetMinimumSize);
        // setWidget reparents the page into the scroll area, which resizes it to the viewport.
        m_PageArea->setWidget(widget);
        verticalLayout_Widget->addWidget(m_PageArea);
    }

    m_CurrentPage = page;
    return true;
}

void PCR::Help_triggeed()
{
    // Opens over the current page without leaving it.
    Help help;
    help.SetSystemInfo(m_SystemInfo.get());
    help.exec();
}

void PCR::Layout_triggered()
{
    ShowPage(2);
}

void PCR::Admin_triggererd()
{
    ShowPage(4);
}

void PCR::AuditLog_triggererd()
{
    ShowPage(5);
}

void PCR::SystemSet_triggered()
{
    ShowPage(6);
}

void PCR::PCRDevice_triggererd()
{
    ShowPage(0);
}

void PCR::CyclicFile_triggererd()
{
    // The current page is closed before the dialog opens; if it refuses to go, no dialog opens.
    // Afterwards no page is shown until the user picks one.
    if (!ShowPage(NoPage))
        return;
    CyclicFile dialog;
    dialog.SetSystemInfo(m_SystemInfo.get());
    dialog.exec();
}

void PCR::DataExport_triggererd()
{
    ShowPage(3);
}

void PCR::Calibration_triggererd()
{
    if (!ShowPage(NoPage))
        return;
    {
        // Scoped, so the setup dialog is destroyed before the runner starts; the runner opens only
        // when setup was accepted.
        Calibration setup;
        setup.SetSystemInfo(m_SystemInfo.get());
        if (setup.exec() != QDialog::Accepted)
            return;
    }
    CalibrationSet runner;
    runner.SetSystemInfo(m_SystemInfo.get());
    runner.exec();
}

void PCR::Standardizer_triggererd()
{
    if (!ShowPage(NoPage))
        return;
    Standardizer dialog;
    dialog.SetSystemInfo(m_SystemInfo.get());
    dialog.exec();
}

void PCR::Electrometer_triggererd()
{
    ShowPage(1);
}

void PCR::StandardizerCalibration_triggererd()
{
    ShowPage(7);
}

void PCR::TimeUpdate_slots()
{
    if (m_Clock)
        m_Clock->setText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

void PCR::SQListOpen_slots()
{
    // Reached from the settings page after it closed the database with SQListClose_slots.
    if (!openDatabase())
        QMessageBox::information(this, tr("警告"), tr("打开数据库失败！"));
}

void PCR::SQListClose_slots()
{
    m_Database.close();
}

void PCR::BackupTimer_slots()
{
    // Each tick hands over the current time, the working directory and the configuration file;
    // runIfDue decides the rest.
    DatabaseBackup::runIfDue(m_SystemInfo.get(), QDateTime::currentDateTime(), QDir::currentPath(),
                             SystemConfig::defaultFile());
}

void PCR::Language_slots(QString language)
{
    loadTranslation(language);
    retranslateUi();
    retranslateStatusBar();
    // m_Pages[6] is null unless settings is the current page; qobject_cast of null gives null, so
    // nothing is called.
    if (auto *settings = qobject_cast<SystemSet *>(m_Pages[6]))
        settings->Retranslate();
}

void PCR::closeEvent(QCloseEvent *event)
{
    // Before login, for instance while start-up is cut short, a close is taken without asking.
    if (!m_Started) {
        event->accept();
        return;
    }
    if (WorkerGuard::isBusy(currentPageWidget())) {
        QMessageBox::information(this, tr("警告"), tr("设备正在运行中，请停止运行！"));
        event->ignore();
        return;
    }
    const auto answer = QMessageBox::question(this, tr("退出程序"), tr("确认退出程序?"),
                                              QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    // Written only after the user confirmed, just before the window accepts the close.
    Tool::SaveAuditLog(AuditCode::UserLogin, m_SystemInfo->CurrentUser.Name, tr("退出软件。"));
    event->accept();
}

void PCR::LoadConfig()
{
    SystemConfig::load(m_SystemInfo.get(), SystemConfig::defaultFile());
    // A first start stores what is now in effect, which the settings page shows.
    if (!SystemConfig::storeMissing(*m_SystemInfo, SystemConfig::defaultFile()))
        qDebug().noquote() << QStringLiteral("配置文件写入失败:") << SystemConfig::defaultFile();
}

void PCR::DeleteOldLogs()
{
    // "." is the working directory, where the log files are written.
    DailyLog::deleteOld(QDate::currentDate(), QDir(QStringLiteral(".")));
}
