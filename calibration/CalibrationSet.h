#pragma once

#include "calibration/Struct_CalibrationSample.h"
#include "data/Struct_SystemInfo.h"

#include <QDialog>
#include <QList>

class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimeEdit;

// The calibration item runner, opened after the project set-up: it records
// the uniformity and rate items through the acquisition dialog, takes the
// linearity values, and on "保存" stores the project with all its samples.
class CalibrationSet : public QDialog
{
    Q_OBJECT

public:
    explicit CalibrationSet(QWidget *parent = nullptr);
    ~CalibrationSet() override;

    // Keeps the shared settings record (not owned) and copies the logged-in
    // user and the project; items the project lacks are disabled.
    void SetSystemInfo(Struct_SystemInfo *info);

    void LoadConfig();
    void SaveConfig();

    const Tool::Struct_Calibration &calibration() const { return m_Calibration; }
    const QList<Struct_CalibrationSample> &uniformitySamples() const { return m_UniformitySamples; }
    const QList<Struct_CalibrationSample> &rateSamples() const { return m_RateSamples; }

public slots:
    void Save_clicked();
    void Rate_clicked();
    void Linear_clicked();
    void Uniformity_clicked();

private:
    void BuildForm();
    void RunItem(QDateTimeEdit *startEdit, QTimeEdit *durationEdit, const QString &auditText,
                 QList<Struct_CalibrationSample> &samples);

    Struct_SystemInfo *m_SystemInfo = nullptr;
    Tool::Struct_UesrManagement m_CurrentUser;
    Tool::Struct_Calibration m_Calibration;
    QList<Struct_CalibrationSample> m_RateSamples;
    QList<Struct_CalibrationSample> m_UniformitySamples;

    QGroupBox *groupBox_Uniformity = nullptr;
    QTimeEdit *timeEdit_Long_1 = nullptr;
    QDateTimeEdit *dateTimeEdit_Time_1 = nullptr;
    QPushButton *pushButton_Uniformity = nullptr;
    QGroupBox *groupBox_Rate = nullptr;
    QDateTimeEdit *dateTimeEdit_Time_2 = nullptr;
    QTimeEdit *timeEdit_Long_2 = nullptr;
    QPushButton *pushButton_Rate = nullptr;
    QGroupBox *groupBox_Linear = nullptr;
    QPushButton *pushButton_Linear = nullptr;
    QPushButton *pushButton_Save = nullptr;
};
