#include "instruments/SignalWait.h"

SignalWait::SignalWait(int milliseconds)
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, &m_loop, &QEventLoop::quit);
    m_timer.start(milliseconds);
}

bool SignalWait::wait()
{
    if (!m_timer.isActive())
        return false;
    // No user input while a call blocks: a click must not start a second
    // scan or open inside this one.
    m_loop.exec(QEventLoop::ExcludeUserInputEvents);
    return m_timer.isActive();
}
