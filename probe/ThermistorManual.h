#pragma once

#include "data/Struct_SystemInfo.h"
#include "data/Tool.h"
#include "instruments/Struct_ChannelConfig.h"
#include "probe/ManualCollection.h"
#include "probe/ProbeDeviceFactory.h"
#include "instruments/Struct_CommSettings.h"
#include "probe/ProbeProgress.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QCloseEvent;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class WorkerGuard;

// The manual collection dialog: the operator brings the bath to each
// temperature by hand and collects one point per press, the reference read
// from an instrument or typed. In calibration mode the points' resistances
// are kept and "计算" fits the coefficients into the probe file; in
// verification mode each point is judged at once. The points are the page's
// run progress, shared through "config.ini".
class ThermistorManual : public QDialog
{
    Q_OBJECT

public:
    explicit ThermistorManual(QWidget *parent = nullptr);
    ~ThermistorManual() override;

    // Not owned; null gives the program's own drivers. Before SetMode.
    void SetDeviceFactory(ProbeDeviceFactory *factory);
    // Copies the logged-in user, whom the audit entry of stored coefficients names.
    void SetSystemInfo(Struct_SystemInfo *info);
    // false: calibration, true: verification.
    void SetMode(bool mode);
    bool LoadStandardizer();
    bool CreateDevices();
    void LoadConfig();
    void SaveConfig();

    const ProbeProgress &Progress() const { return m_Progress; }

    // Every way out (OK, Esc, the close box, close()) comes here: refused while
    // a driver job runs, else the points are saved and the drivers closed and
    // freed before the dialog goes.
    void done(int result) override;

signals:
    void PlainTextEdit_signals(QString text);
    void MessageBox_signals(QString title, QString text);

public slots:
    void P1_clicked();
    void P2_clicked();
    void P3_clicked();
    void P4_clicked();
    void P5_clicked();
    void P6_clicked();
    void P7_clicked();
    void P8_clicked();
    void P9_clicked();
    void Open_clicked();
    void Count_clicked();
    void PlainTextEdit_slots(QString text);
    void MessageBox_slots(QString title, QString text);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void InitWidgetLists();
    void PointClicked(int index);
    void OpenEnded();
    void CloseEnded();
    void CollectionEnded(int index);
    void Release();
    bool Busy();
    ProbeKind Kind() const { return Mode ? ProbeKind::Verification : ProbeKind::Calibration; }
    ManualDrivers Drivers() const;
    ProbeLinks Links() const { return ProbeLinks{FieldComm, CriteriaComm, CollectionComm}; }

    QString TipTitle;
    QString WarnTitle;
    QStringList OpenTexts;
    QStringList CollectTexts;
    double ManualValue = 0.0;
    Tool::Struct_UesrManagement m_CurrentUser;
    ProbeDrivers m_Drivers;
    ProbeDeviceFactory *m_Factory = nullptr;
    Tool::Struct_Standardizer SelectedStandardizer;
    Struct_ChannelConfig CriteriaChannel;
    Struct_CommSettings FieldComm;
    Struct_CommSettings CriteriaComm;
    Struct_CommSettings CollectionComm;
    bool Mode = false;
    ProbeProgress m_Progress;
    QList<QLineEdit *> PointEdits;
    QList<QPushButton *> PointButtons;

    WorkerGuard *m_Guard = nullptr;
    ManualCollection::Outcome m_Outcome;
    ManualCollection::Reading m_Reading;

    QPushButton *pushButton_Open = nullptr;
    QPushButton *pushButton_Count = nullptr;
    QPlainTextEdit *plainTextEdit_Data = nullptr;
};
