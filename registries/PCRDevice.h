#pragma once

#include "data/Struct_SystemInfo.h"

#include <QDateTime>
#include <QStringList>
#include <QWidget>

#include <functional>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The registry of the PCR devices under test (page 0): add, modify, delete and
// view, with each device's calibration state.
class PCRDevice : public QWidget
{
    Q_OBJECT

public:
    explicit PCRDevice(QWidget *parent = nullptr);

    // The clock of the calibration states; tests set it.
    static std::function<QDateTime()> CurrentTime;

    // Keeps the shared settings record (not owned), copies the logged-in user,
    // and loads the remembered values, the header and the rows.
    void SetSystemInfo(Struct_SystemInfo *info);

    void InitComboBoxes();
    void InitTable();
    void RefreshTable();
    // Fills the record from the form and remembers the combo texts: 0 when it
    // is complete, 1 without Number, 2 without SerialNumber, 3 without CertificateNumber.
    int GetFormData(Tool::Struct_PCRDevice &device);
    void ShowDevice(Tool::Struct_PCRDevice device);

public slots:
    void Add_clicked();
    void Modify_clicked();
    void Delete_clicked();
    void TableWidget_clicked(int row, int column);

private:
    void setupUi();
    void warn(const QString &text);
    // The stored row of that Number, if there is one.
    bool findDevice(const QString &number, Tool::Struct_PCRDevice *device);

    Struct_SystemInfo *m_SystemInfo = nullptr;
    Tool::Struct_UesrManagement m_CurrentUser;
    QString m_SelectedNumber;
    QStringList m_StateWords;
    QString m_QuestionTitle;
    QString m_WarningTitle;

    QGridLayout *gridLayout_2 = nullptr;
    QGroupBox *groupBox_DeviceName = nullptr;
    QGroupBox *groupBox_Operation = nullptr;
    QLabel *label_Number = nullptr;
    QLabel *label_DeviceName = nullptr;
    QLabel *label_SerialNumber = nullptr;
    QLabel *label_CalibrationCycle = nullptr;
    QLabel *label_CalibrationCycle1 = nullptr;
    QLabel *label_CalibrationState = nullptr;
    QLabel *label_DeviceModel = nullptr;
    QLabel *label_CertificateNumber = nullptr;
    QLabel *label_CalibrationDate = nullptr;
    QLabel *label_CalibrationMode = nullptr;
    QLabel *label_AccuracyGrade = nullptr;
    QLabel *label_Manufacturer = nullptr;
    QLabel *label_ResumptionDate = nullptr;
    QLineEdit *lineEdit_Number = nullptr;
    QComboBox *comboBox_DeviceName = nullptr;
    QLineEdit *lineEdit_SerialNumber = nullptr;
    QLineEdit *lineEdit_CalibrationCycle = nullptr;
    QComboBox *comboBox_CalibrationState = nullptr;
    QComboBox *comboBox_DeviceModel = nullptr;
    QLineEdit *lineEdit_CertificateNumber = nullptr;
    QLineEdit *lineEdit_CalibrationDate = nullptr;
    QComboBox *comboBox_CalibrationMode = nullptr;
    QLineEdit *lineEdit_AccuracyGrade = nullptr;
    QComboBox *comboBox_Manufacturer = nullptr;
    QLineEdit *lineEdit_Stability = nullptr;
    QPushButton *pushButton_Add = nullptr;
    QPushButton *pushButton_Modify = nullptr;
    QPushButton *pushButton_Delete = nullptr;
    QTableWidget *tableWidget_List = nullptr;
};
