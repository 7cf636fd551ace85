/*
 * Blocks a simulated radio call while engaged: pass() counts itself into a semaphore for
 * waitUntilEntered(), then runs a SignalWait woken by release()'s signal until the flag clears or
 * the wait ends.
 */
#include "tests/support/SimulatedRadioHold.h"

#include "instruments/ble/SignalWait.h"

void SimulatedRadioHold::engage()
{
    m_engaged = true;
}

void SimulatedRadioHold::release()
{
    m_engaged = false;
    emit released();
}

bool SimulatedRadioHold::pass(int limitMs)
{
    if (!m_engaged)
        return true;
    SignalWait wait(limitMs);
    wait.wakeOn(this, &SimulatedRadioHold::released);
    m_entered.release();
    while (m_engaged && wait.wait()) {
    }
    return !m_engaged;
}

bool SimulatedRadioHold::waitUntilEntered(int timeoutMs)
{
    return m_entered.tryAcquire(1, timeoutMs);
}
