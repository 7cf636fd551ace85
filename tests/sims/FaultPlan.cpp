/*
 * Keeps a queue of fault steps and the state of one late reply, all behind m_mutex so the test
 * thread and the simulator's thread can share it. set() replaces the queue, then() appends to it,
 * and take() counts down the front step. sendLate() marks the plan busy, then either schedules the
 * reply on the peer or parks it for releaseLate().
 */
#include "tests/sims/FaultPlan.h"

#include "tests/support/InstrumentPeer.h"

#include <QMutexLocker>
#include <QPointer>

void FaultPlan::set(SimFault fault, int replies, int after)
{
    QMutexLocker lock(&m_mutex);
    m_steps.clear();
    if (replies == 0 || fault == SimFault::None)
        return;
    // With after = 2 the queue starts with two None steps, so take() returns None twice before the
    // fault.
    if (after > 0)
        m_steps << Step{SimFault::None, after};
    m_steps << Step{fault, replies};
}

void FaultPlan::then(SimFault fault, int replies)
{
    QMutexLocker lock(&m_mutex);
    if (replies != 0)
        m_steps << Step{fault, replies};
}

void FaultPlan::setLateMs(int milliseconds)
{
    QMutexLocker lock(&m_mutex);
    m_lateMs = milliseconds;
}

int FaultPlan::lateMs() const
{
    QMutexLocker lock(&m_mutex);
    return m_lateMs;
}

void FaultPlan::sendLate(InstrumentPeer &peer, const QByteArray &reply)
{
    QMutexLocker lock(&m_mutex);
    m_busy = true;
    if (m_holdLate) {
        m_held = reply;
        m_heldPeer = &peer;
        return;
    }
    goOut(peer, m_lateMs, reply);
}

void FaultPlan::holdLate(bool hold)
{
    QMutexLocker lock(&m_mutex);
    m_holdLate = hold;
}

int FaultPlan::releaseLate()
{
    QMutexLocker lock(&m_mutex);
    const QByteArray reply = m_held;
    m_held.clear();
    if (reply.isEmpty() || !m_heldPeer)
        return 0;
    goOut(*m_heldPeer, 0, reply);
    return reply.size();
}

void FaultPlan::goOut(InstrumentPeer &peer, int milliseconds, const QByteArray &reply)
{
    // The QPointer lets the callback skip sending when the peer is gone; busy is cleared either
    // way, under the lock, before the send.
    peer.runLater(milliseconds, [this, reply, target = QPointer<InstrumentPeer>(&peer)] {
        {
            QMutexLocker lock(&m_mutex);
            m_busy = false;
        }
        if (target)
            target->send(reply);
    });
}

bool FaultPlan::busy() const
{
    QMutexLocker lock(&m_mutex);
    return m_busy;
}

SimFault FaultPlan::take()
{
    QMutexLocker lock(&m_mutex);
    if (m_steps.isEmpty())
        return SimFault::None;
    Step &step = m_steps.first();
    const SimFault fault = step.fault;
    // A -1 count fails the first test and is never decremented, so that step stays in force until
    // set() or clear() replaces the queue.
    if (step.replies > 0 && --step.replies == 0)
        m_steps.removeFirst();
    return fault;
}

int FaultPlan::remaining() const
{
    QMutexLocker lock(&m_mutex);
    // The None steps that set() puts in front for `after` are skipped, so this counts only the
    // fault's replies; -1 comes back for a fault without end.
    for (const Step &step : m_steps) {
        if (step.fault != SimFault::None)
            return step.replies;
    }
    return 0;
}
