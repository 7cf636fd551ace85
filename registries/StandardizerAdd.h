#pragma once

#include "data/Struct_SystemInfo.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidgetL;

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

    QString m_InformationTitle;
    QString m_WarningTitle;
    QTableWidgetL *m_Table = nullptr;
    Struct_SystemInfo *m_SystemInfo = nullptr;
    Tool::Struct_UesrManagement m_CurrentUser;
    QVector<QStringList> m_DeviceCoefficients;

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
