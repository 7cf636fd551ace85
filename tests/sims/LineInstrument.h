#pragma once

#include "tests/sims/FaultPlan.h"
#include "tests/sims/SimClock.h"

#include <QByteArray>
#include <QMutex>
#include <QPointer>
#include <QStringList>

#include <random>

class InstrumentPeer;

// What the simulated instruments that speak text lines share: the line
// splitting, the record of commands received, the faults, the clock and the
// noise. A subclass answers one command line at a time. A late reply
// (SimFault::Late) keeps the instrument busy until it has gone out: lines
// that come meanwhile are kept in commands() but neither acted on nor answered.
class LineInstrument
{
public:
    LineInstrument() = default;
    virtual ~LineInstrument() = default;
    LineInstrument(const LineInstrument &) = delete;
    LineInstrument &operator=(const LineInstrument &) = delete;

    // Answers on `peer` from now on. The simulator must outlive the peer's use of it.
    void attach(InstrumentPeer &peer);
    // Replies go out in chunks of this many bytes (0: whole), through the attached peer.
    void setSplit(int chunkBytes);
    FaultPlan &faults() { return m_faults; }
    SimClock &clock() { return m_clock; }
    const SimClock &clock() const { return m_clock; }
    void setNoise(double sigma, quint32 seed = 1);
    // The byte that goes in front of a reply with SimFault::StrayByte.
    void setStrayByte(char byte);

    // Every line received, without its line end, in order.
    QStringList commands() const;
    void clearCommands();

    // The responder: answers each complete line at the front of `pending`.
    QByteArray respond(QByteArray &pending);

protected:
    // With the mutex held. The reply line without its line end; empty: none.
    virtual QString answer(const QString &command) = 0;
    // With the mutex held: the text a reply carries when its value is no number.
    virtual QString notANumber(const QString &reply) const = 0;
    // With the mutex held: a draw of the noise (0 when there is none).
    double noise();

    mutable QMutex m_mutex;

private:
    FaultPlan m_faults;
    SimClock m_clock;
    QPointer<InstrumentPeer> m_peer;
    QStringList m_commands;
    double m_noise = 0.0;
    char m_stray = '\xFF';
    std::mt19937 m_random{1};
};
