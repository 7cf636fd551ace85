#pragma once

#include "data/Struct_SystemInfo.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The calibration project set-up: project data, ambient conditions, interval,
// the device, instrument, probe file and layout map, and the items with their
// cycle programmes. Accepted by "下一步" once every check has passed; the
// project, probe file and instrument are then in the settings record.
class Calibration : public QDialog
{
    Q_OBJECT

public:
    explicit Calibration(QWidget *parent = nullptr);
    ~Calibration() override;

    // Keeps the shared settings record (not owned), copies the unit and the
    // logged-in user, then sets up the form, its lists and remembered values.
    void SetSystemInfo(Struct_SystemInfo *info);

    void InitView();
    void InitLists();
    void LoadConfig();
    void SaveConfig();

public slots:
    void Next_clicked();
    void Rate_clicked();
    void Uniformity_clicked();

private:
    void BuildForm();

    QString m_WarningTitle;
    QString m_Unit;
    Struct_SystemInfo *m_SystemInfo = nullptr;
    Tool::Struct_UesrManagement m_CurrentUser;
    QList<Tool::Struct_Layout> m_Layouts;
    QList<Tool::Struct_PCRDevice> m_Devices;
    QList<Tool::Struct_CyclicFile> m_Programmes;
    QList<Tool::Struct_Standardizer> m_ProbeFiles;
    QList<Tool::Struct_Electrometer> m_Instruments;

    QGroupBox *groupBox_Calibration = nullptr;
    QGroupBox *groupBox = nullptr;
    QLineEdit *lineEdit_ProjectName = nullptr;
    QLineEdit *lineEdit_Company = nullptr;
    QLineEdit *lineEdit_ProjectRemarks = nullptr;
    QLineEdit *lineEdit_AmbientTemperature = nullptr;
    QLabel *label_AmbientTemperature_1 = nullptr;
    QLineEdit *lineEdit_AmbientHumidity = nullptr;
    QLineEdit *lineEdit_AmbientPressure = nullptr;
    QLineEdit *lineEdit_Interval = nullptr;
    QGroupBox *groupBox_1 = nullptr;
    QComboBox *comboBox_PCRList = nullptr;
    QComboBox *comboBox_ElectrometerList = nullptr;
    QComboBox *comboBox_StandardizerList = nullptr;
    QComboBox *comboBox_Layout = nullptr;
    QGroupBox *groupBox_2 = nullptr;
    QCheckBox *checkBox_Uniformity = nullptr;
    QComboBox *comboBox_Uniformity = nullptr;
    QCheckBox *checkBox_Rate = nullptr;
    QComboBox *comboBox_Rate = nullptr;
    QCheckBox *checkBox_Linear = nullptr;
    QComboBox *comboBox_Linear = nullptr;
    QLineEdit *lineEdit_Calibrated = nullptr;
    QLineEdit *lineEdit_Checked = nullptr;
    QPushButton *pushButton_Next = nullptr;
};
