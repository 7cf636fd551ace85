#pragma once

#include "data/DatabaseRestore.h"
#include "data/Struct_SystemInfo.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The system settings page (page 6): backup, restore and the system parameters.
// Every change goes into the shared settings record at once, into "config.ini"
// and into the audit log.
class SystemSet : public QWidget
{
    Q_OBJECT

public:
    explicit SystemSet(QWidget *parent = nullptr);

    // Keeps the shared settings record (not owned), copies the logged-in user,
    // enables the widgets by its rights and shows the record.
    void SetSystemInfo(Struct_SystemInfo *info);
    // Sets the page's texts again from the installed translator; the values on
    // the form stay as they are.
    void Retranslate();
    // Writes the group SystemSet of "config.ini" from the record: 0 when written.
    int SaveSystemSettings();

signals:
    // After a restore, the database must be open again when the emit returns.
    void SQListOpen_signals();
    // Before a restore swaps "PCR.db3", the database must be closed when the emit returns.
    void SQListClose_signals();
    // The new language, "中文" or "English"; the main window retranslates this page.
    void Language_signals(QString language);

public slots:
    void Set_clicked();
    void Select_clicked();
    void Backups_clicked();
    void Recovery_clicked();
    void AutoBackup_clicked();

private:
    void setupUi();
    void audit(int code, const QString &details);
    void restoredOverDamaged(const DatabaseRestore::Report &report);

    Struct_SystemInfo *m_SystemInfo = nullptr;
    Tool::Struct_UesrManagement m_CurrentUser;
    QString m_InformationTitle;
    QString m_WarningTitle;

    QGroupBox *groupBox_Backups = nullptr;
    QLabel *label_BackupsCycle = nullptr;
    QLineEdit *lineEdit_BackupsCycle = nullptr;
    QLabel *labelBackupsCycle1 = nullptr;
    QLabel *label_BackupPath = nullptr;
    QLineEdit *lineEdit_BackupPath = nullptr;
    QPushButton *pushButton_Select = nullptr;
    QCheckBox *checkBox_AutoBackup = nullptr;
    QPushButton *pushButton_Backups = nullptr;
    QPushButton *pushButton_Recovery = nullptr;

    QGroupBox *groupBox_System = nullptr;
    QLabel *label_CompanyName = nullptr;
    QLineEdit *lineEdit_CompanyName = nullptr;
    QLabel *label_CalibrationBasis = nullptr;
    QComboBox *comboBox_CalibrationBasis = nullptr;
    QLabel *label_Language = nullptr;
    QComboBox *comboBox_Language = nullptr;
    QLabel *label_DataNumber = nullptr;
    QComboBox *comboBox_DataNumber = nullptr;
    QLabel *label_TemperatureUnit = nullptr;
    QComboBox *comboBox_TemperatureUnit = nullptr;
    QLabel *label_Format = nullptr;
    QComboBox *comboBox_Format = nullptr;
    QPushButton *pushButton_Set = nullptr;
};
