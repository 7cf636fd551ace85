#pragma once

#include "data/Struct_SystemInfo.h"
#include "data/Tool.h"
#include "probe/ProbeConfig.h"
#include "probe/ProbeDeviceFactory.h"
#include "instruments/Struct_CommSettings.h"
#include "probe/ProbeProgress.h"
#include "probe/ProbeRun.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <atomic>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class ChartView;
class WorkerGuard;

// The probe calibration and verification page (page 7): a bath steps through
// set points against a reference while the collector reads every probe of a
// probe file; a calibration fits each probe's coefficients into the file, a
// verification judges each probe. The progress of an unfinished run lives in
// "config.ini" so that it can be resumed, also from the manual dialog. The
// page checks no rights; of the settings record it takes the logged-in user,
// who is named in the audit entry of stored coefficients.
class Thermistor : public QWidget
{
    Q_OBJECT

public:
    explicit Thermistor(QWidget *parent = nullptr);
    ~Thermistor() override;

    // Keeps the shared settings record (not owned) for the manual dialog and
    // copies the logged-in user.
    void SetSystemInfo(Struct_SystemInfo *info);

    // Set while a calibration or verification run goes. The workers poll it,
    // the main window reads it before leaving the page.
    void SetRunning(bool on);
    bool IsRunning() const { return Running.load(); }

    // Not owned; null gives the program's own drivers. The manual dialog gets
    // the same.
    void SetDeviceFactory(ProbeDeviceFactory *factory);
    void SetRunClock(const ProbeClock &clock);
    const ProbeProgress &Progress() const { return m_Progress; }

    bool GetParameter();
    bool GetParameter1();
    bool CreateDevices();
    void InitView();
    void LoadConfig();
    void SaveConfig();

signals:
    void Save_signals();
    void Verification_signals();
    void MessageBox_signals(QString title, QString text);

public slots:
    void Scan1_clicked();
    void Scan2_clicked();
    void Scan3_clicked();
    void Calibration_clicked();
    void Verification_clicked();
    void ManualCalibration_clicked();
    void ManualVerification_clicked();
    void Save_slots();
    void Verification_slots();
    void MessageBox_slots(QString title, QString text);

private:
    void setupUi();
    void RunClicked(ProbeKind kind);
    bool ReadParameters(ProbeKind kind);
    bool CanContinue(ProbeKind kind);
    bool DriversReady();
    void StartRun(ProbeKind kind);
    void RunEnded(ProbeKind kind);
    void ManualClicked(ProbeKind kind);
    bool ChosenStandardizer(Tool::Struct_Standardizer *file);
    bool Busy();
    ProbeReference ReferenceFromForm() const;
    void EditLink(Struct_CommSettings *link, QComboBox *models);
    QPushButton *RunButton(ProbeKind kind) const;
    const QStringList &RunTexts(ProbeKind kind) const;
    void Inform(const QString &title, const QString &text);

    QString TipTitle;
    QString WarnTitle;
    QStringList FieldModels;
    QStringList CollectionModels;
    QStringList CriteriaModels;
    QStringList ModeList;
    QStringList ChannelList;
    QStringList CalibrationTexts;
    QStringList VerificationTexts;

    Struct_SystemInfo *m_SystemInfo = nullptr;
    Tool::Struct_UesrManagement m_CurrentUser;
    ProbeDrivers m_Drivers;
    ProbeDeviceFactory *m_Factory = nullptr;
    Tool::Struct_Standardizer SelectedStandardizer;
    Struct_CommSettings FieldComm;
    Struct_CommSettings CriteriaComm;
    Struct_CommSettings CollectionComm;
    QList<Tool::Struct_Standardizer> StandardizerList;
    int Delay = 0;
    std::atomic_bool Running{false};
    double Index = 0.0;
    ProbeProgress m_Progress;
    QList<double> SetPoints;
    QList<bool> LiquidFlags;
    QList<QLineEdit *> SetPointEdits;
    QList<QCheckBox *> LiquidBoxes;

    ProbeRun *m_Run = nullptr;
    ProbeRunResult m_Result;
    WorkerGuard *m_Guard = nullptr;
    bool m_Closing = false;

    ChartView *Chart = nullptr;
    QComboBox *comboBox_Field = nullptr;
    QComboBox *comboBox_Acquisition = nullptr;
    QComboBox *comboBox_Criteria = nullptr;
    QComboBox *comboBox_Channel = nullptr;
    QComboBox *comboBox_ChannelNumber = nullptr;
    QComboBox *comboBox_Mode = nullptr;
    QLineEdit *lineEdit_A = nullptr;
    QLineEdit *lineEdit_B = nullptr;
    QLineEdit *lineEdit_C = nullptr;
    QLineEdit *lineEdit_D = nullptr;
    QLineEdit *lineEdit_R0 = nullptr;
    QLineEdit *lineEdit_A4 = nullptr;
    QLineEdit *lineEdit_B4 = nullptr;
    QLineEdit *lineEdit_Delay = nullptr;
    QLineEdit *lineEdit_Index = nullptr;
    QLineEdit *lineEdit_SetTemp = nullptr;
    QLineEdit *lineEdit_CurrentTemp = nullptr;
    QLineEdit *lineEdit_TempChange = nullptr;
    QPushButton *pushButton_Scan1 = nullptr;
    QPushButton *pushButton_Scan2 = nullptr;
    QPushButton *pushButton_Scan3 = nullptr;
    QPushButton *pushButton_Calibration = nullptr;
    QPushButton *pushButton_Verification = nullptr;
    QPushButton *pushButton_ManualCalibration = nullptr;
    QPushButton *pushButton_ManualVerification = nullptr;
    QVBoxLayout *verticalLayout_Chart = nullptr;
};
