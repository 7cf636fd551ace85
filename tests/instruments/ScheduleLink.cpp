/*
 * Implements the lockstep between the driver and the fake. onPause and idle move the counted clock
 * forward, and syncAt passes the bytes in each direction and waits for them to arrive. The first
 * wait that runs past its cap leaves the link broken.
 */
#include "tests/instruments/ScheduleLink.h"

#include "tests/sims/ScheduledInstrument.h"
#include "tests/support/InstrumentPeer.h"

#include <QElapsedTimer>
#include <QThread>

namespace {

// Far beyond what a thread hop takes on a loaded machine.
constexpr qint64 RealCapMs = 20000;
constexpr qint64 IdleStepMs = 10;

} // namespace

ScheduleLink::ScheduleLink(InstrumentPeer &peer, ScheduledInstrument &instrument)
    : m_peer(peer), m_instrument(instrument)
{
}

void ScheduleLink::install(DriverLink &driver)
{
    m_driver = &driver;
    m_counter.onPause = [this] { onPause(); };
    m_counter.install(driver);
    driver.SetStop([this] { return m_stop.load(); });
}

void ScheduleLink::onPause()
{
    // The bytes written before this pause went out when it began.
    const qint64 paused = m_counter.milliseconds - m_countedMs;
    m_countedMs = m_counter.milliseconds;
    syncAt(m_counter.clock - paused);
    // The stop is set only once, on the first pause at or past the mark, and the time it was asked
    // is noted.
    if (m_stopAt >= 0 && m_counter.pauses >= m_stopAt && !m_stop) {
        m_stop = true;
        m_stopAskedAt = m_counter.clock;
    }
}

void ScheduleLink::sync()
{
    syncAt(m_counter.clock);
}

void ScheduleLink::idle(qint64 ms)
{
    for (qint64 passed = 0; passed < ms; passed += IdleStepMs) {
        // The last step may be shorter: idle(25) advances 10, then 10, then 5, syncing after each.
        m_counter.clock += qMin(IdleStepMs, ms - passed);
        sync();
    }
}

void ScheduleLink::stopAt(int pause)
{
    // Counted from the pauses so far, so that at 12 pauses, stopAt(3) stops at the 15th.
    m_stopAt = m_counter.pauses + pause;
}

void ScheduleLink::clearStop()
{
    m_stopAt = -1;
    m_stop = false;
    m_stopAskedAt = -1;
}

bool ScheduleLink::waitFor(const std::function<bool()> &done, const QString &what)
{
    // A wait that is already met needs no timer. A timed-out wait sets the failure, which makes
    // broken() true and makes every later syncAt return at once.
    if (done())
        return true;
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > RealCapMs) {
            m_failure = QStringLiteral("the schedule's link gave up after %1 s of real time waiting for %2")
                            .arg(RealCapMs / 1000)
                            .arg(what);
            return false;
        }
        QThread::usleep(50);
    }
    return true;
}

void ScheduleLink::syncAt(qint64 sentAt)
{
    if (broken() || !m_driver)
        return;
    const quint64 written = m_written.load();
    if (written > m_taken) {
        const quint64 expected = written - m_taken;
        if (!waitFor([&] { return static_cast<quint64>(m_peer.received().size()) >= expected; },
                     QStringLiteral("the instrument to receive %1 bytes of the driver").arg(expected)))
            return;
        // The driver writes nothing while it pauses: these are all its bytes.
        const QByteArray bytes = m_peer.received();
        m_peer.clearReceived();
        m_taken += static_cast<quint64>(bytes.size());
        m_instrument.take(bytes, sentAt);
    }
    const QByteArray replies = m_instrument.takeDue(m_counter.clock);
    if (!replies.isEmpty()) {
        m_peer.send(replies);
        m_sent += static_cast<quint64>(replies.size());
    }
    // Waits until the driver's transport has counted every byte the instrument sent, so the driver
    // has the replies before its pause ends.
    if (m_sent > m_driver->ReceivedTotal())
        waitFor([&] { return m_driver->ReceivedTotal() >= m_sent; },
                QStringLiteral("the driver's transport to receive %1 bytes").arg(m_sent - m_driver->ReceivedTotal()));
}
