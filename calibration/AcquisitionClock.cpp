#include "calibration/AcquisitionClock.h"

#include <QThread>

AcquisitionClock::AcquisitionClock()
{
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
