#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QPointer>

class InstrumentPeer;

// Ways a simulated instrument can misbehave, each applied to one reply.
enum class SimFault {
    None,
    Silence,        // no reply at all
    Garbage,        // bytes that are no reply
    BadCrc,         // collector: a CRC that does not match the frame
    WrongAddress,   // collector: the reply comes from another address
    WrongLength,    // collector: one byte more, with a matching CRC
    StrayByte,      // a byte of no reply goes out just before the reply: the collector's own address,
                    // a line instrument's LineInstrument::setStrayByte
    NotANumber,     // scanner and bath: a reply whose value is no number
    WrongHeader,    // thermometer: a frame that is not a reading
    Late,           // the reply goes out after the plan's delay; the instrument is
                    // busy until then and answers nothing that comes meanwhile
};

// Which fault the next replies carry. Thread-safe: the test sets it, the
// simulator's thread takes it.
class FaultPlan
{
public:
    // After `after` good replies, the next `replies` replies carry `fault`;
    // -1: every reply until cleared.
    void set(SimFault fault, int replies = -1, int after = 0);
    // Once the faults set so far are used up, the next `replies` replies carry `fault`.
    void then(SimFault fault, int replies = 1);
    void clear() { set(SimFault::None, 0); }
    // How long a late reply is held back.
    void setLateMs(int milliseconds);
    int lateMs() const;
    // Sends `reply` through `peer` lateMs() from now; the instrument is busy
    // until it has gone out.
    void sendLate(InstrumentPeer &peer, const QByteArray &reply);
    // True: a late reply is held back, and the instrument busy, until
    // releaseLate(), however long lateMs() is: the test lets it go by its own
    // clock.
    void holdLate(bool hold);
    // Lets the reply held back go out, on the peer's thread after what it is
    // doing. Gives its length; 0 when none is held.
    int releaseLate();
    bool busy() const;
    // The fault for the reply about to go out; counts it.
    SimFault take();
    // How many replies a counted fault still applies to.
    int remaining() const;

private:
    struct Step
    {
        SimFault fault;
        int replies;   // -1: for good
    };

    // With m_mutex held.
    void goOut(InstrumentPeer &peer, int milliseconds, const QByteArray &reply);

    mutable QMutex m_mutex;
    QList<Step> m_steps;   // the first is the one in force
    int m_lateMs = 4000;
    bool m_busy = false;   // a late reply has not gone out yet
    bool m_holdLate = false;
    QByteArray m_held;     // ... held back until releaseLate()
    QPointer<InstrumentPeer> m_heldPeer;
};
