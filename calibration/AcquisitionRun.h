#pragma once

#include "data/Tool.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

class AcquisitionClock;
class Collection;

// The body of one timed acquisition, apart from any window: it opens and sets
// up the collector, waits for the start time, reads every channel once per
// interval on the fixed schedule of AcquisitionSchedule, and closes the
// collector. It runs on the worker thread and reports each reading through a
// callback; it never touches a widget or the database.
class AcquisitionRun
{
public:
    struct Plan
    {
        Tool::Struct_Electrometer instrument;   // its link settings
        Tool::Struct_Standardizer probeFile;
        double intervalSeconds = 0;
        int durationMs = -1;
        QDateTime start;
    };

    using Reading = std::function<void(int index, const QStringList &values)>;

    // Neither the collector, the stop flag nor the clock is owned; all must
    // outlive the run. A null collector fails to open. The stop flag also
    // winds the collector down (DriverLink::SetStop) for the run's lifetime.
    AcquisitionRun(Collection *collector, const std::atomic_bool &stop, AcquisitionClock &clock);
    ~AcquisitionRun();
    AcquisitionRun(const AcquisitionRun &) = delete;
    AcquisitionRun &operator=(const AcquisitionRun &) = delete;

    void setPlan(const Plan &plan) { m_Plan = plan; }
    const Plan &plan() const { return m_Plan; }

    // Opens the collector with the instrument's link and hands it the probe
    // file's channels. False with the error to show.
    bool open(QString &error);

    // Waits for the start time, then reads until the run is over, stopped, or
    // a reading fails; closes the collector in every case. `opened` is the
    // result of open(). Returns whether the run ended well; `error` holds the
    // text to show otherwise. An open or a reading that fails once the stop
    // is asked was cut short by it: the run ends as stopped.
    bool acquire(bool opened, const Reading &reading, QString &error);

    // The moment the readings started, from which reading i is due
    // i × interval later. Set before the first reading is reported.
    QDateTime startTime() const { return m_StartTime; }

    // The nominal time of reading `index`.
    QDateTime readingTime(int index) const;

private:
    Collection *m_Collector;
    const std::atomic_bool &m_Stop;
    AcquisitionClock &m_Clock;
    Plan m_Plan;
    QDateTime m_StartTime;
};
