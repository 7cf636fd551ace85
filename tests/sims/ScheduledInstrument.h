#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <random>

// What became of one request at a scheduled instrument.
enum class ScheduleFault
{
    None,      // a command that gets no reply, acted on
    Prompt,    // answered within a tenth of a window
    Late,      // answered after a delay of up to 2.5 windows
    Ahead,     // a quick request answered before an earlier slow one still in work
    Lost,      // never answered and not acted on
    Ignored,   // not taken up: the instrument was busy
    Silent,    // the instrument answers nothing
    Clean,     // answered in order within a quarter window
};

// Noise on a reply while faulty, on top of its fault.
enum class ScheduleNoise
{
    None,
    ExtraByte,     // one byte more, still a sound frame
    WrongAddress,  // a sound frame from another address
    StrayByte,     // a byte that belongs to no reply goes out just before it
    GarbledCopy,   // a copy with ExtraByte or WrongAddress goes out ahead of the sound
                   // reply, in one write with it or up to a twentieth of a window before it
};

// One request as the instrument saw it, with what it planned and did for it.
// Times are on the driver's clock, in milliseconds.
struct ScheduledRequest
{
    int serial = 0;           // from 1, in order of arrival
    int operation = -1;       // the operation running when it arrived
    QByteArray bytes;
    QString kind;             // the instrument's name for what it asks
    int detail = -1;          // an input, a register count, ... (-1: none)
    bool slow = false;        // a measurement, which keeps the instrument busy
    qint64 arrival = 0;
    ScheduleFault fault = ScheduleFault::None;
    bool glued = false;       // goes out in one write with the next reply
    bool split = false;       // goes out in two writes
    bool dropped = false;     // not yet out when the instrument fell silent
    QByteArray reply;         // empty: none
    qint64 due = -1;          // planned for its first byte
    qint64 secondDue = -1;    // planned for the second part of a split reply
    qint64 firstOut = -1;
    qint64 delivered = -1;    // when its last byte went out
    bool sharedWrite = false; // its last byte went out in a write with another reply
    ScheduleNoise noise = ScheduleNoise::None;
    bool garbled = false;     // the noise made the reply no answer to its request

    bool answered() const { return delivered >= 0; }
    // How long after its request the reply was whole at the driver.
    qint64 lateness() const { return delivered - arrival; }
};

// A fake instrument that lives on the driver's clock: each request is taken
// with the time it arrived, gets a serial number, and its reply is planned
// for a later time, with faults drawn from a seed. The instrument answers
// requests of one kind (slow or quick) in order; the only reordering is a
// quick request answered ahead of an earlier slow one still in work, at an
// instrument that does not work through its input in order. No
// reply comes later than 2.5 windows after its request: a request that the
// instrument could not answer by then is ignored, as an instrument busy with
// earlier ones would.
//
// Not thread-safe: used from one thread at a time.
class ScheduledInstrument
{
public:
    enum class Phase
    {
        Faulty,
        Silent,   // answers nothing, and drops what it had not yet sent
        Clean,    // every request answered in order within a quarter window
    };

    // Chances of the faults while faulty, each from 0 to 1.
    struct Mix
    {
        double late = 0.2;      // a reply up to 2.5 windows late
        double slowLate = 0.4;  // the same for a slow request
        double lost = 0.08;     // no reply
        double ignored = 0.3;   // ignored while a slow request is in work
        double ahead = 0.3;     // a quick reply before a slow one in work
        double glued = 0.08;    // in one write with the next reply
        double split = 0.08;    // over two writes
    };

    ScheduledInstrument(qint64 windowMs, quint64 seed);
    virtual ~ScheduledInstrument();
    ScheduledInstrument(const ScheduledInstrument &) = delete;
    ScheduledInstrument &operator=(const ScheduledInstrument &) = delete;

    qint64 window() const { return m_window; }
    void setPhase(Phase phase);
    Phase phase() const { return m_phase; }
    // The longest delay of a clean reply (default: a quarter window).
    void setCleanDelay(qint64 maxMs) { m_cleanDelay = maxMs; }
    void setMix(const Mix &mix) { m_mix = mix; }
    // The chance that a reply while faulty carries noise, one of its kinds
    // drawn evenly (0: none, and no draws for it).
    void setNoise(double chance) { m_noise = chance; }
    // How many of the noise kinds are drawn from, in their order (3: up to
    // StrayByte; 4: GarbledCopy too, with a draw more for its gap).
    void setNoiseKinds(int kinds) { m_noiseKinds = kinds; }
    // The chance that a late reply comes at the very limit, 2.5 windows after
    // its request (0: none, and no draw for it).
    void setAtLimit(double chance) { m_atLimit = chance; }
    const Mix &mix() const { return m_mix; }
    // Requests taken from now on belong to this operation.
    void setOperation(int operation) { m_operation = operation; }

    // Bytes from the driver that arrived at `now`.
    void take(const QByteArray &bytes, qint64 now);
    // The replies whose time has come by `now`, as one write; empty: none.
    QByteArray takeDue(qint64 now);
    // The last time for which a reply is planned; -1 when none is pending.
    qint64 drainedBy() const;

    const QList<ScheduledRequest> &requests() const { return m_requests; }
    // Serial numbers start at 1: requests()[serial - 1].
    const ScheduledRequest *request(int serial) const;
    int nextSerial() const { return m_requests.size() + 1; }
    // One line for the log of a replay.
    QString describe(const ScheduledRequest &request) const;
    static QString faultName(ScheduleFault fault);
    static QString noiseName(ScheduleNoise noise);

protected:
    struct Parsed
    {
        int length = 0;        // 0: not whole yet; < 0: that many bytes of nothing to skip
        QString kind;
        int detail = -1;
        bool slow = false;
        bool answers = true;   // the instrument replies to it
    };
    // The request at the front of `pending`.
    virtual Parsed parse(const QByteArray &pending) const = 0;
    // Acts on a request the instrument takes up and returns its reply
    // (empty: none). Called once per request, in order of arrival.
    virtual QByteArray answer(const ScheduledRequest &request) = 0;
    // True when the instrument works through its input strictly in the
    // order it came, so that no reply goes ahead of an earlier one.
    virtual bool inOrder() const { return false; }
    // The request or reply as text for the log.
    virtual QString show(const QByteArray &bytes) const;
    // The reply with `noise` (ExtraByte or WrongAddress) on it; `garbled`:
    // it no longer answers the request. The reply as it was: no such noise.
    virtual QByteArray garble(const ScheduledRequest &request, const QByteArray &reply, ScheduleNoise noise,
                              bool &garbled) const;

private:
    struct Item
    {
        int serial = 0;
        QByteArray first;
        QByteArray second;
        qint64 due = 0;
        qint64 secondDue = -1;
        qint64 cap = 0;           // a glued reply goes alone by then
        bool slow = false;
        bool glued = false;
        bool firstOut = false;
    };

    void schedule(ScheduledRequest &request, bool answers);
    bool busy() const;
    qint64 lastPlanned() const;
    qint64 uniform(qint64 from, qint64 to);
    bool chance(double p);

    qint64 m_window;
    std::mt19937_64 m_random;
    Phase m_phase = Phase::Faulty;
    qint64 m_cleanDelay;
    Mix m_mix;
    double m_noise = 0.0;
    int m_noiseKinds = 3;
    double m_atLimit = 0.0;
    int m_operation = -1;
    QByteArray m_pending;
    QList<ScheduledRequest> m_requests;
    QList<Item> m_wire;   // replies not yet wholly out, in the order they go
};
