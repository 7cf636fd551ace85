#include "tests/sims/FaultPlan.h"

#include <QMutexLocker>

void FaultPlan::set(SimFault fault, int replies, int after)
{
    QMutexLocker lock(&m_mutex);
    m_fault = replies == 0 ? SimFault::None : fault;
    m_remaining = replies;
    m_before = after;
}

SimFault FaultPlan::take()
{
    QMutexLocker lock(&m_mutex);
    if (m_fault == SimFault::None)
        return SimFault::None;
    if (m_before > 0) {
        --m_before;
        return SimFault::None;
    }
    const SimFault fault = m_fault;
    if (m_remaining > 0 && --m_remaining == 0)
        m_fault = SimFault::None;
    return fault;
}

int FaultPlan::remaining() const
{
    QMutexLocker lock(&m_mutex);
    return m_remaining;
}
