#pragma once

#include "calibration/AcquisitionClock.h"

#include <atomic>

// A clock that does not wait: a sleep moves it on at once. Only the thread
// that runs the acquisition moves it.
class VirtualClock : public AcquisitionClock
{
public:
    explicit VirtualClock(const QDateTime &base) : m_Base(base) {}

    QDateTime now() override { return m_Base.addMSecs(m_Elapsed); }
    qint64 elapsedMs() override { return m_Elapsed; }
    void sleepMs(int milliseconds) override { m_Elapsed += milliseconds; }
    void advance(qint64 milliseconds) { m_Elapsed += milliseconds; }

private:
    QDateTime m_Base;
    std::atomic<qint64> m_Elapsed{0};
};
