#pragma once

#include "data/Struct_SystemInfo.h"

#include <QDateTime>
#include <QMainWindow>
#include <QSqlDatabase>
#include <QTranslator>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QLockFile;
class QScrollArea;
class QTimer;
class QToolBar;
class QVBoxLayout;

// The program's main window. Its constructor is the start-up: splash, settings
// record, database, configuration, translation and login. Afterwards it hosts
// one page at a time below its tool bar.
class PCR : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int PageCount = 8;
    // The closed state before a modal dialog of the tool bar: no page shown.
    static constexpr int NoPage = 100;

    explicit PCR(QWidget *parent = nullptr);
    ~PCR() override;

    // Ends the process when start-up cannot go on: 0 after the login was left,
    // 1 when the database does not open. The event loop has not started then,
    // so quitting it would do nothing. Tests replace it to watch the ending.
    static std::function<void(int)> EndProgram;
    // How long the splash is shown, in ms.
    static int SplashMilliseconds;

    // Reads "config.ini" of the working directory into the settings record.
    void LoadConfig();
    // Removes the log files of the working directory older than 90 days.
    static void DeleteOldLogs();

    // The window's size at its start on a screen whose free area is
    // `available`: the form's size where the area holds it with the window's
    // frame, less where it does not, but never below the form's minimum.
    static QSize StartSize(const QSize &available);

    // Shows page 0 to 7, or none (NoPage). False when the switch is refused.
    bool ShowPage(int page);

    Struct_SystemInfo *systemInfo() const { return m_SystemInfo.get(); }
    // True once a user has logged in and the window is built.
    bool isStarted() const { return m_Started; }
    int currentPage() const { return m_CurrentPage; }
    QWidget *currentPageWidget() const;

public slots:
    void Help_triggeed();
    void Layout_triggered();
    void Admin_triggererd();
    void AuditLog_triggererd();
    void SystemSet_triggered();
    void PCRDevice_triggererd();
    void CyclicFile_triggererd();
    void DataExport_triggererd();
    void Calibration_triggererd();
    void Standardizer_triggererd();
    void Electrometer_triggererd();
    void StandardizerCalibration_triggererd();
    void TimeUpdate_slots();
    void SQListOpen_slots();
    void SQListClose_slots();
    void BackupTimer_slots();
    void Language_slots(QString language);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void fitScreen();
    void retranslateUi();
    void setupStatusBar();
    void retranslateStatusBar();
    bool openDatabase();
    void loadTranslation(const QString &language);
    static const struct PageEntry *pageEntry(int page);
    bool switchPage(int page);
    void markShownPage();

    QTranslator m_Translator;
    QTranslator m_QtTranslator;
    std::unique_ptr<QLockFile> m_InstanceLock;
    QSqlDatabase m_Database;
    std::unique_ptr<Struct_SystemInfo> m_SystemInfo;
    QWidget *m_Pages[PageCount] = {};
    int m_CurrentPage = -1;
    bool m_Started = false;

    QWidget *m_CentralWidget = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QVBoxLayout *verticalLayout_Widget = nullptr;
    QScrollArea *m_PageArea = nullptr;
    QToolBar *toolBar = nullptr;
    QAction *Action_SystemSet = nullptr;
    QAction *Action_RCRDevice = nullptr;
    QAction *Action_Electrometer = nullptr;
    QAction *Action_Standardizer = nullptr;
    QAction *Action_StandardizerCalibration = nullptr;
    QAction *Action_CyclicFile = nullptr;
    QAction *Action_Layout = nullptr;
    QAction *Action_Calibration = nullptr;
    QAction *Action_DataExport = nullptr;
    QAction *Action_Admin = nullptr;
    QAction *Action_AuditLog = nullptr;
    QAction *Action_Help = nullptr;

    QLabel *m_Version = nullptr;
    QLabel *m_PageTitle = nullptr;
    QLabel *m_Clock = nullptr;
    QLabel *m_User = nullptr;
    QTimer *m_ClockTimer = nullptr;
    QTimer *m_BackupTimer = nullptr;
};
