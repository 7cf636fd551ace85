#pragma once

#include "tests/instruments/DriverTestKit.h"

#include <QString>

#include <atomic>
#include <functional>

class InstrumentPeer;
class ScheduledInstrument;

// Runs a driver on counted pauses against a ScheduledInstrument behind a
// peer, deterministically although the transport and the peer run on
// threads of their own. The instrument lives on the driver's clock: at every
// pause of the driver (on the driver's calling thread) the link waits until
// the peer has received every byte the driver has written, hands the new
// requests to the instrument with the time at which they were sent, sends
// the replies that have fallen due by the end of the pause, and waits until
// the driver's transport has received them. Each wait has a generous cap in
// real time; a link that runs into it is broken and syncs no more.
class ScheduleLink
{
public:
    ScheduleLink(InstrumentPeer &peer, ScheduledInstrument &instrument);
    ScheduleLink(const ScheduleLink &) = delete;
    ScheduleLink &operator=(const ScheduleLink &) = delete;

    // Counts the bytes the driver writes and takes over its pauses, its clock
    // and its stop. The link must outlive the driver.
    template<typename Driver>
    void attach(Driver &driver)
    {
        QObject::connect(
            &driver, &Driver::Write_signals, &driver,
            [this](const QByteArray &bytes) { m_written += static_cast<quint64>(bytes.size()); },
            Qt::DirectConnection);
        install(driver);
    }

    qint64 now() const { return m_counter.clock; }
    int pauses() const { return m_counter.pauses; }
    // The pauses really sleep too (while a link opens).
    void setRealPauses(bool real) { m_counter.real = real; }

    // Syncs at the driver's clock as it stands, between two operations.
    void sync();
    // Lets `ms` pass on the driver's clock between two operations, in steps
    // of its polls, with the instrument answering meanwhile.
    void idle(qint64 ms);

    // Asks the driver to stop at its `pause`-th pause from now on.
    void stopAt(int pause);
    // Withdraws a stop, asked or not.
    void clearStop();
    // When the stop was asked on the driver's clock; -1: not asked.
    qint64 stopAskedAt() const { return m_stopAskedAt; }

    bool broken() const { return !m_failure.isEmpty(); }
    QString failure() const { return m_failure; }

private:
    void install(DriverLink &driver);
    void onPause();
    void syncAt(qint64 sentAt);
    bool waitFor(const std::function<bool()> &done, const QString &what);

    InstrumentPeer &m_peer;
    ScheduledInstrument &m_instrument;
    DriverLink *m_driver = nullptr;
    PauseCounter m_counter;
    qint64 m_countedMs = 0;
    std::atomic<quint64> m_written{0};   // by the driver
    quint64 m_taken = 0;                 // of those, handed to the instrument
    quint64 m_sent = 0;                  // by the instrument
    int m_stopAt = -1;
    std::atomic_bool m_stop{false};
    qint64 m_stopAskedAt = -1;
    QString m_failure;
};
