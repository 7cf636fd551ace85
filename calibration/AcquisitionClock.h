#pragma once

#include <QDateTime>
#include <QElapsedTimer>

// The clocks an acquisition runs on: the wall clock for the times of the
// readings, a monotonic millisecond clock for their pacing, and the sleep
// between them. Tests and the benchmark put in a clock that does not wait.
class AcquisitionClock
{
public:
    AcquisitionClock();
    virtual ~AcquisitionClock();

    virtual QDateTime now();
    virtual qint64 elapsedMs();
    virtual void sleepMs(int milliseconds);

    // The clock of the acquisitions that are given none: the system's, unless
    // a test has put in its own (not owned; null restores the system's).
    static AcquisitionClock &standard();
    static void setStandard(AcquisitionClock *clock);

private:
    QElapsedTimer m_Timer;
};
