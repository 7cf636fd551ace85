#pragma once

#include "data/Struct_SystemInfo.h"

#include <QStringList>
#include <QWidget>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWaiting;
class WorkerGuard;

// The registry of the temperature instruments (page 1): the collectors with
// their identity, validity and link settings, and a link test that reads the
// collector's serial number onto the form.
class Electrometer : public QWidget
{
    Q_OBJECT

public:
    explicit Electrometer(QWidget *parent = nullptr);
    ~Electrometer() override;

    // Keeps the shared settings record (not owned), copies the logged-in user,
    // and loads the header, the remembered values and the rows.
    void SetSystemInfo(Struct_SystemInfo *info);

    void InitTable();
    void InitComboBoxes();
    void RefreshTable();
    // Fills the record from the form and remembers the combo texts: 0 when it
    // is complete, 1 without Number, 2 without DeviceName, 3 without SerialNumber.
    int GetFormData(Tool::Struct_Electrometer &device);
    void ShowDevice(Tool::Struct_Electrometer device);

    bool IsTesting() const;

signals:
    void MessageBox_signals(QString title, QString text);

public slots:
    void Scan_clicked();
    void Add_clicked();
    void Modify_clicked();
    void Delete_clicked();
    void Communication_clicked(QString kind);
    void TableWidget_clicked(int row, int column);
    void MessageBox_slots(QString title, QString text);

private:
    void setupUi();
    void warn(const QString &text);
    // The stored row of that Number, if there is one.
    bool findDevice(const QString &number, Tool::Struct_Electrometer *device);

    Struct_SystemInfo *m_SystemInfo = nullptr;
    Tool::Struct_UesrManagement m_CurrentUser;
    QString m_SelectedNumber;
    QString m_QuestionTitle;
    QString m_WarningTitle;
    const QStringList m_LinkKinds;
    const QStringList m_States;
    const QStringList m_BaudRates;
    // What the running link test uses; written before it starts.
    QString m_ScanMode;
    QString m_ScanAddress;
    QString m_ScanRate;
    QWaiting *m_Waiting = nullptr;
    WorkerGuard *m_Guard = nullptr;
    bool m_Destroying = false;

    QGridLayout *gridLayout_2 = nullptr;
    QGridLayout *gridLayout_3 = nullptr;
    QGroupBox *groupBox_DeviceName = nullptr;
    QGroupBox *groupBox_DeviceName_2 = nullptr;
    QLabel *label_CalibrationState = nullptr;
    QLabel *label_Number = nullptr;
    QLabel *label_DeviceName = nullptr;
    QLabel *label_DeviceModel = nullptr;
    QLabel *label_SerialNumber = nullptr;
    QLabel *label_Manufacturer = nullptr;
    QLabel *label_CalibrationCycle = nullptr;
    QLabel *label_Uncertain = nullptr;
    QLabel *label_CertificateNumber = nullptr;
    QComboBox *comboBox_CalibrationState = nullptr;
    QLineEdit *lineEdit_Number = nullptr;
    QComboBox *comboBox_DeviceName = nullptr;
    QComboBox *comboBox_DeviceModel = nullptr;
    QLineEdit *lineEdit_SerialNumber = nullptr;
    QComboBox *comboBox_Manufacturer = nullptr;
    QLineEdit *lineEdit_CalibrationCycle = nullptr;
    QLineEdit *lineEdit_Uncertain = nullptr;
    QLineEdit *lineEdit_CertificateNumber = nullptr;
    QLabel *label_Communication = nullptr;
    QComboBox *comboBox_Communication = nullptr;
    QPushButton *pushButton_Scan = nullptr;
    QLabel *label_Com = nullptr;
    QLineEdit *lineEdit_Com = nullptr;
    QComboBox *comboBox_Com = nullptr;
    QLabel *label_BaudRate = nullptr;
    QLineEdit *lineEdit_BaudRate = nullptr;
    QComboBox *comboBox_BaudRate = nullptr;
    QPushButton *pushButton_Delete = nullptr;
    QPushButton *pushButton_Modify = nullptr;
    QPushButton *pushButton_Add = nullptr;
    QTableWidget *tableWidget_List = nullptr;
};
