/*
 * Gives seconds as a base plus scaled elapsed real time, or from a test's source when one is set.
 * Every member locks the mutex, so the clock may be read and changed from different threads.
 */
#include "tests/sims/SimClock.h"

#include <QMutexLocker>

SimClock::SimClock()
{
    m_timer.start();
}

double SimClock::seconds() const
{
    QMutexLocker lock(&m_mutex);
    if (m_source)
        return m_source();
    return m_base + m_speed * static_cast<double>(m_timer.nsecsElapsed()) / 1e9;
}

void SimClock::setSpeed(double factor)
{
    QMutexLocker lock(&m_mutex);
    // Folds the time so far, at the old speed, into the base so seconds() does not jump. For
    // example, 10 s at speed 2 from base 0 gives base 20.
    m_base += m_speed * static_cast<double>(m_timer.nsecsElapsed()) / 1e9;
    m_timer.restart();
    m_speed = factor;
}

void SimClock::setSource(Source source)
{
    QMutexLocker lock(&m_mutex);
    m_source = std::move(source);
}

void SimClock::restart(double at)
{
    QMutexLocker lock(&m_mutex);
    m_base = at;
    m_timer.restart();
}
