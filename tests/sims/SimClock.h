#pragma once

#include <QElapsedTimer>
#include <QMutex>

#include <functional>

// The time a simulator plays its profiles by: seconds since it started,
// optionally faster than real time, or from a source the test sets.
class SimClock
{
public:
    using Source = std::function<double()>;

    SimClock();

    double seconds() const;
    // Real time times `factor` from now on, continuing from the present value.
    void setSpeed(double factor);
    // Null: back to real time.
    void setSource(Source source);
    // Seconds start again from `at`.
    void restart(double at = 0.0);

private:
    mutable QMutex m_mutex;
    QElapsedTimer m_timer;
    double m_base = 0.0;
    double m_speed = 1.0;
    Source m_source;
};
