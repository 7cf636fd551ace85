#pragma once

#include "data/Struct_SystemInfo.h"
#include "instruments/Struct_CommSettings.h"
#include "registries/ProbeFile.h"

#include <QDialog>
#include <QStringList>

class Collection8403A;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidgetL;
class WorkerGuard;

// Enters one new probe file: number, name and up to 16 channels with their
// coefficients, typed, imported from an INI file or read from a collector.
class StandardizerAdd : public QDialog
{
    Q_OBJECT

public:
    explicit StandardizerAdd(QWidget *parent = nullptr);
    ~StandardizerAdd() override;

    // Keeps the shared settings record (not owned) and copies the logged-in user.
    void SetSystemInfo(Struct_SystemInfo *info);
    void InitTable();
    // True while a collector import runs.
    bool IsImporting() const;
    // Brings the number of rows to the chosen channel count.
    void SetChannelRows();

public slots:
    void Set_clicked();
    void Add_clicked();
    void Clear_clicked();
    void Device_clicked();
    void Import_clicked();
    void tw_cellClicked(int row, int column);
    void AddData_slots();
    void MessageBox_slots(QString title, QString text);

signals:
    void AddData_signals();
    void MessageBox_signals(QString title, QString text);

private:
    void setupUi();
    void appendRow();
    void fillCoefficients(const QVector<QStringList> &coefficients);
    void warn(const QString &text);
    // The message that names the first cell of the table that cannot be stored.
    QString badCellText(const ProbeFile::BadCell &bad) const;
    // On the worker: reads the coefficients of these channels from the collector.
    void therad_Device(Collection8403A *collector, QList<int> channels);

    QString m_InformationTitle;
    QString m_WarningTitle;
    QTableWidgetL *m_Table = nullptr;
    Struct_SystemInfo *m_SystemInfo = nullptr;
    Tool::Struct_UesrManagement m_CurrentUser;
    // B0..B3 of the collector import, one entry per row; written by its
    // worker, read by AddData_slots.
    QVector<QStringList> m_DeviceCoefficients;
    // The collector's link, as last accepted in the settings dialog.
    Struct_CommSettings m_Link;
    WorkerGuard *m_Guard = nullptr;
    bool m_Destroying = false;

    QLabel *label_Number = nullptr;
    QLineEdit *lineEdit_Number = nullptr;
    QLabel *label_Name = nullptr;
    QLineEdit *lineEdit_Name = nullptr;
    QLabel *label_CHNumber = nullptr;
    QComboBox *comboBox_CHNumber = nullptr;
    QPushButton *pushButton_Clear = nullptr;
    QPushButton *pushButton_Set = nullptr;
    QPushButton *pushButton_Import = nullptr;
    QPushButton *pushButton_Device = nullptr;
    QPushButton *pushButton_Add = nullptr;
};
