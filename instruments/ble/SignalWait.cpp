#include "instruments/ble/SignalWait.h"

SignalWait::SignalWait(int milliseconds)
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, &m_loop, &QEventLoop::quit);
    m_timer.start(milliseconds);
}

void SignalWait::restart(int milliseconds)
{
    if (!m_ending)
        m_timer.start(milliseconds);
}

void SignalWait::wake()
{
    m_woken = true;
    m_loop.quit();
}

bool SignalWait::wait()
{
    if (m_ending || !m_timer.isActive())
        return false;
    m_woken = false;
    // No user input while a call blocks: a click must not start a second
    // scan or open inside this one.
    m_loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (m_woken || !m_timer.isActive())
        return m_timer.isActive();
    // Neither woken nor timed out: the loop was ended from outside, or would
    // not start at all, because the thread is quitting.
    m_ending = true;
    m_timer.stop();
    return false;
}
