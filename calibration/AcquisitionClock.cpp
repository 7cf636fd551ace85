/*
 * Serves the clock that acquisitions use by default: one system instance that a test can replace.
 * Each clock gives wall time, milliseconds since it was built, and a blocking sleep.
 */
#include "calibration/AcquisitionClock.h"

#include <QThread>

namespace {
AcquisitionClock *replacement = nullptr;
} // namespace

AcquisitionClock &AcquisitionClock::standard()
{
    static AcquisitionClock system;
    // A null replacement falls back to the built-in instance, which lives until the program exits.
    return replacement ? *replacement : system;
}

void AcquisitionClock::setStandard(AcquisitionClock *clock)
{
    replacement = clock;
}

AcquisitionClock::AcquisitionClock()
{
    // elapsedMs counts from here, so it measures time since this clock was built, not since any
    // run began.
    m_Timer.start();
}

AcquisitionClock::~AcquisitionClock() = default;

QDateTime AcquisitionClock::now()
{
    return QDateTime::currentDateTime();
}

qint64 AcquisitionClock::elapsedMs()
{
    return m_Timer.elapsed();
}

void AcquisitionClock::sleepMs(int milliseconds)
{
    QThread::msleep(ulong(milliseconds));
}
