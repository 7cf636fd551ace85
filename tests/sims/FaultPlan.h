#pragma once

#include <QMutex>

// Ways a simulated instrument can misbehave, each applied to one reply.
enum class SimFault {
    None,
    Silence,        // no reply at all
    Garbage,        // bytes that are no reply
    BadCrc,         // collector: a CRC that does not match the frame
    WrongAddress,   // collector: the reply comes from another address
    WrongLength,    // collector: one byte more, with a matching CRC
    NotANumber,     // scanner and bath: a reply whose value is no number
    WrongHeader,    // thermometer: a frame that is not a reading
};

// Which fault the next replies carry. Thread-safe: the test sets it, the
// simulator's thread takes it.
class FaultPlan
{
public:
    // After `after` good replies, the next `replies` replies carry `fault`;
    // -1: every reply until cleared.
    void set(SimFault fault, int replies = -1, int after = 0);
    void clear() { set(SimFault::None, 0); }
    // The fault for the reply about to go out; counts it.
    SimFault take();
    // How many replies a counted fault still applies to.
    int remaining() const;

private:
    mutable QMutex m_mutex;
    SimFault m_fault = SimFault::None;
    int m_remaining = 0;
    int m_before = 0;
};
