#pragma once

#include "calibration/Struct_CalibrationSample.h"
#include "data/Struct_SystemInfo.h"

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QStringList>

#include <atomic>
#include <memory>

class AcquisitionClock;
class AcquisitionRun;
class ChartView;
class Collection;
class QCloseEvent;
class QLabel;
class QPushButton;
class QTableView;
class QThread;
class QVBoxLayout;
class SampleTableModel;

// Records one calibration item: from the start time on, for the duration, it
// reads every probe channel once per interval on a worker thread, shows each
// reading in the live table and the trend chart, and keeps the samples for
// its owner. The dialog cannot be closed until the worker has ended; it owns
// and joins the worker, and its collector outlives it.
class CalibrationGetData : public QDialog
{
    Q_OBJECT

public:
    // The clock (not owned) paces the run; the standard clock when none is given.
    explicit CalibrationGetData(QWidget *parent = nullptr, AcquisitionClock *clock = nullptr);
    ~CalibrationGetData() override;

    // Sets up the table and chart and starts the acquisition at once.
    // durationMs: 0 to 86 399 000; -1 counts as 0.
    void SetSystemInfo(Struct_SystemInfo *info, QDateTime start, int durationMs);

    // Opens the collector and hands it the channels; called by the worker.
    bool OpenCollection(QString &error);
    // The worker's body.
    void therad_StartUp();

    // The readings in their order; complete once the dialog has closed.
    const QList<Struct_CalibrationSample> &Samples() const;

signals:
    void Close_signals(bool ok, QString error);
    void DisplayData_signals(int index, QStringList values);

public slots:
    void Stop_clicked();
    void Close_slots(bool ok, QString error);
    void DisplayData_slots(int index, QStringList values);

protected:
    void closeEvent(QCloseEvent *event) override;
    // Escape rejects the dialog; not while the worker runs.
    void reject() override;

private:
    void BuildForm();
    void FitColumns(const QStringList &texts);

    int m_Decimals = 0;
    QString m_Unit;
    Struct_SystemInfo *m_SystemInfo = nullptr;
    ChartView *m_Chart = nullptr;
    std::unique_ptr<Collection> m_Collector;
    std::atomic_bool m_Stop{false};
    int m_DurationMs = -1;
    double m_Interval = 0;
    QDateTime m_StartTime;
    Tool::Struct_Standardizer m_Standardizer;
    Tool::Struct_Electrometer m_Electrometer;
    SampleTableModel *m_Samples = nullptr;

    AcquisitionClock *m_Clock = nullptr;
    std::unique_ptr<AcquisitionRun> m_Run;
    QThread *m_Worker = nullptr;
    bool m_Ended = false;

    QLabel *label = nullptr;
    QTableView *tableWidget_Data = nullptr;
    QLabel *label_ChartName = nullptr;
    QVBoxLayout *verticalLayout_5 = nullptr;
    QPushButton *pushButton_Stop = nullptr;
};
