/*
 * Turns bytes from a driver into numbered requests, plans when each reply goes out, and hands out
 * the replies that are due as writes. take() buffers the bytes, cuts whole requests with the
 * subclass's parse(), records each one in m_requests and passes it to schedule(). schedule() draws
 * the request's fault, noise and timing from the seeded generator and inserts an Item into m_wire.
 * takeDue() drains m_wire from the front as the clock passes each item's due times and stamps the
 * matching requests. Items refer back to their requests by serial, and m_requests is only appended
 * to, so serial - 1 indexes it.
 */
#include "tests/sims/ScheduledInstrument.h"

#include <QSet>

namespace {

// The time an item is wholly out: its second part's time when it has one (secondDue >= 0), else
// its first due time.
qint64 itemEnd(qint64 due, qint64 secondDue)
{
    return secondDue >= 0 ? secondDue : due;
}

} // namespace

// Clean replies come within a quarter window by default, so a 1000 ms window gives up to 250 ms.
ScheduledInstrument::ScheduledInstrument(qint64 windowMs, quint64 seed)
    : m_window(windowMs), m_random(seed), m_cleanDelay(windowMs / 4)
{
}

ScheduledInstrument::~ScheduledInstrument() = default;

void ScheduledInstrument::setPhase(Phase phase)
{
    // Items still on the wire are discarded and their requests marked as dropped, so nothing
    // planned before the silence goes out later. Their planned due, reply and fault stay recorded.
    if (phase == Phase::Silent) {
        for (const Item &item : qAsConst(m_wire))
            m_requests[item.serial - 1].dropped = true;
        m_wire.clear();
    }
    m_phase = phase;
}

const ScheduledRequest *ScheduledInstrument::request(int serial) const
{
    // Serial 1 is index 0. Zero, negative serials and serials not yet given return null.
    if (serial < 1 || serial > m_requests.size())
        return nullptr;
    return &m_requests.at(serial - 1);
}

qint64 ScheduledInstrument::uniform(qint64 from, qint64 to)
{
    // An empty or inverted range returns its lower end without using a draw.
    if (to <= from)
        return from;
    return std::uniform_int_distribution<qint64>(from, to)(m_random);
}

bool ScheduledInstrument::chance(double p)
{
    // Uses one draw per call whatever p is, so a p of 0 or 1 still advances the generator.
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_random) < p;
}

// Busy while any slow reply is still planned or only partly out.
bool ScheduledInstrument::busy() const
{
    for (const Item &item : m_wire) {
        if (item.slow)
            return true;
    }
    return false;
}

qint64 ScheduledInstrument::lastPlanned() const
{
    // Starts at -1, so with an empty wire qMax leaves the caller's own time.
    qint64 last = -1;
    for (const Item &item : m_wire)
        last = qMax(last, itemEnd(item.due, item.secondDue));
    return last;
}

// Like lastPlanned, but a glued item counts by its cap, when it goes alone if no next reply joins
// it, or by its due if that is later.
qint64 ScheduledInstrument::drainedBy() const
{
    qint64 last = -1;
    for (const Item &item : m_wire)
        last = qMax(last, item.glued ? qMax(item.cap, item.due) : itemEnd(item.due, item.secondDue));
    return last;
}

void ScheduledInstrument::take(const QByteArray &bytes, qint64 now)
{
    // Bytes accumulate across calls, so a request spread over several writes is parsed once it is
    // whole.
    m_pending += bytes;
    while (!m_pending.isEmpty()) {
        const Parsed parsed = parse(m_pending);
        // A length of 0 means the front is not whole yet: wait for more bytes.
        if (parsed.length == 0)
            break;
        if (parsed.length < 0) {
            // A negative length skips that many junk bytes without making a request.
            m_pending.remove(0, -parsed.length);
            continue;
        }
        ScheduledRequest request;
        request.serial = m_requests.size() + 1;
        request.operation = m_operation;
        request.bytes = m_pending.left(parsed.length);
        m_pending.remove(0, parsed.length);
        request.kind = parsed.kind;
        request.detail = parsed.detail;
        request.slow = parsed.slow;
        request.arrival = now;
        m_requests << request;
        // The stored element is passed, so the fields schedule() sets land in m_requests.
        schedule(m_requests.last(), parsed.answers);
    }
}

// Every draw is made for every request in the same order, so that the plan
// follows from the seed and the requests alone.
void ScheduledInstrument::schedule(ScheduledRequest &request, bool answers)
{
    // The latest time for any part of the reply: 2.5 windows after arrival, e.g. 2500 ms for a
    // 1000 ms window.
    const qint64 limit = request.arrival + m_window * 5 / 2;
    // A silent instrument makes no draws at all, so the draws for later requests start where this
    // one would have begun.
    if (m_phase == Phase::Silent) {
        request.fault = ScheduleFault::Silent;
        return;
    }
    // The fault draws are also made in the Clean phase, where their results are unused.
    const bool ignore = chance(m_mix.ignored);
    const bool lose = chance(m_mix.lost);
    const bool late = chance(request.slow ? m_mix.slowLate : m_mix.late);
    const bool ahead = chance(m_mix.ahead);
    const bool glued = chance(m_mix.glued);
    const bool split = chance(m_mix.split);
    const qint64 promptDelay = uniform(0, m_window / 10);
    // When m_atLimit is 0 the && skips the draw, so leaving the setting off does not shift the
    // sequence of draws.
    const bool atLimit = m_atLimit > 0.0 && chance(m_atLimit);
    // With a 1000 ms window: a prompt reply waits 0 to 100 ms, a late one 0 to 2500 ms, and an
    // at-limit one exactly 2500 ms.
    const qint64 delay = !late ? promptDelay : atLimit ? limit - request.arrival : uniform(0, limit - request.arrival);
    // The delay of a split reply's second part: from 10 ms to 0.3 window, i.e. 10 to 300 ms for a
    // 1000 ms window.
    const qint64 gap = uniform(10, m_window * 3 / 10);
    const qint64 cleanDelay = uniform(0, m_cleanDelay);
    const bool faulty = m_phase == Phase::Faulty;
    ScheduleNoise noise = ScheduleNoise::None;
    char stray = 0;
    qint64 copyGap = 0;
    // Noise draws happen only when noise is on, and the gap draw only with four kinds, so these
    // settings change the sequence of draws.
    if (m_noise > 0.0) {
        const bool noisy = chance(m_noise);
        // A kind from 1 to m_noiseKinds maps onto ExtraByte, WrongAddress, StrayByte and
        // GarbledCopy in enum order.
        const int kind = static_cast<int>(uniform(1, m_noiseKinds));
        stray = static_cast<char>(uniform(0, 255));
        if (m_noiseKinds > 3)
            copyGap = uniform(-m_window / 40, m_window / 20);   // about a third in one write
        if (faulty && noisy)
            noise = ScheduleNoise(kind);
    }
    // A request is ignored only while a slow reply is still on the wire.
    if (faulty && ignore && busy()) {
        request.fault = ScheduleFault::Ignored;
        return;
    }
    if (faulty && lose) {
        request.fault = ScheduleFault::Lost;
        return;
    }
    // A command that gets no reply is acted on at once and nothing is planned for it. Lost
    // requests above are never acted on.
    if (!answers) {
        answer(request);
        request.fault = ScheduleFault::None;
        return;
    }

    Item item;
    item.serial = request.serial;
    item.slow = request.slow;
    // The insert position; it defaults to the end, which keeps replies in order.
    int at = m_wire.size();
    qint64 due = 0;
    if (!faulty) {
        request.fault = ScheduleFault::Clean;
        // A reply never starts before the last planned one ends. For example, a request at 100
        // with a 50 ms delay, behind a reply ending at 400, is due at 400.
        due = qMax(request.arrival + cleanDelay, lastPlanned());
    } else {
        request.fault = late ? ScheduleFault::Late : ScheduleFault::Prompt;
        due = qMax(request.arrival + delay, lastPlanned());
        // Reordering happens only for a quick request, at an instrument that does not keep input
        // order, while a slow reply is pending.
        if (!request.slow && ahead && busy() && !inOrder()) {
            // Taken up at once while the slow one is still in work.
            // Behind the reply going out and behind every quick one, before
            // the first slow one planned later than this one.
            int first = !m_wire.isEmpty() && m_wire.first().firstOut ? 1 : 0;
            // first ends up just after the last quick item, so a quick reply never goes ahead of
            // another quick one.
            for (int i = 0; i < m_wire.size(); ++i) {
                if (!m_wire.at(i).slow)
                    first = i + 1;
            }
            // The time it would go with only its prompt delay, ignoring the wire.
            const qint64 own = request.arrival + promptDelay;
            for (int i = first; i < m_wire.size(); ++i) {
                if (m_wire.at(i).due > own) {
                    qint64 start = own;
                    // It still cannot start before every item ahead of position i has wholly gone
                    // out.
                    for (int j = 0; j < i; ++j)
                        start = qMax(start, itemEnd(m_wire.at(j).due, m_wire.at(j).secondDue));
                    // If it does not fit before item i's due, at and due keep their defaults: the
                    // reply stays at the end.
                    if (start <= m_wire.at(i).due) {
                        at = i;
                        due = start;
                        request.fault = ScheduleFault::Ahead;
                    }
                    // Only the first item due later than own is tried.
                    break;
                }
            }
        }
    }
    // A reply that cannot start by the limit is dropped before answer() is called, so the request
    // is not acted on.
    if (due > limit) {
        request.fault = ScheduleFault::Ignored;
        return;
    }
    // answer() runs only for requests that will get a reply, once each and in arrival order.
    QByteArray reply = answer(request);
    // An empty reply from answer() means there is nothing to send: no fault is recorded and
    // nothing is planned.
    if (reply.isEmpty()) {
        request.fault = ScheduleFault::None;
        return;
    }
    // Noise is recorded only when garble() changed the reply. The base garble() never changes it.
    if (noise == ScheduleNoise::ExtraByte || noise == ScheduleNoise::WrongAddress) {
        const QByteArray noisy = garble(request, reply, noise, request.garbled);
        if (noisy != reply) {
            reply = noisy;
            request.noise = noise;
        }
    }
    // The recorded reply includes ExtraByte or WrongAddress noise. Stray bytes and copies go only
    // into the bytes sent.
    request.reply = reply;
    // What goes out for it.
    QByteArray wire = reply;
    if (noise == ScheduleNoise::StrayByte) {
        wire.prepend(stray);
        request.noise = noise;
    }
    QByteArray copy;
    if (noise == ScheduleNoise::GarbledCopy) {
        bool noAnswer = false;
        // The low bit of the stray byte's draw picks the copy's noise, so no extra draw is needed.
        copy = garble(request, reply, (stray & 1) ? ScheduleNoise::ExtraByte : ScheduleNoise::WrongAddress, noAnswer);
        if (noAnswer)
            request.noise = noise;
        else
            copy.clear();   // a copy that would answer the request: none
    }
    item.due = due;
    item.first = wire;
    // The time by which a glued item goes out alone even if no next reply has come.
    item.cap = limit;
    request.due = due;
    if (!copy.isEmpty()) {
        // The sound reply right behind its copy, never later than the limit.
        const qint64 behind = qMin(due + qMax<qint64>(copyGap, 0), limit);
        item.first = behind > due ? copy : copy + wire;
        if (behind > due) {
            item.second = wire;
            item.secondDue = behind;
            request.secondDue = behind;
        }
        // Only an item appended at the end is glued, never one inserted ahead.
        item.glued = faulty && glued && at == m_wire.size();
        request.glued = item.glued;
    } else if (faulty && glued && at == m_wire.size()) {
        item.glued = true;
        request.glued = true;
    } else if (faulty && split && wire.size() >= 2 && due + gap <= limit) {
        const int cut = static_cast<int>(uniform(1, wire.size() - 1));
        item.first = wire.left(cut);
        item.second = wire.mid(cut);
        item.secondDue = due + gap;
        request.split = true;
        request.secondDue = item.secondDue;
    }
    m_wire.insert(at, item);
}

// Works only from the front of m_wire, so an item not yet due holds back everything behind it,
// even items due earlier.
QByteArray ScheduledInstrument::takeDue(qint64 now)
{
    QByteArray out;
    // Serials with any bytes in this write, used to tell which finished replies shared the write.
    QSet<int> inWrite;
    QList<int> finished;
    while (!m_wire.isEmpty()) {
        Item &item = m_wire.first();
        if (!item.firstOut) {
            if (item.due > now)
                break;
            // A glued reply waits for the next one, so that both go in one write.
            if (item.glued && now < item.cap && (m_wire.size() < 2 || m_wire.at(1).due > now))
                break;
            out += item.first;
            item.firstOut = true;
            inWrite << item.serial;
            // Stamps the request with the time its first part went out.
            m_requests[item.serial - 1].firstOut = now;
            if (item.second.isEmpty()) {
                finished << item.serial;
                m_wire.removeFirst();
                continue;
            }
        }
        // An item whose first part has gone out waits here for its second part's time and stays at
        // the front, holding back the rest.
        if (item.secondDue > now)
            break;
        out += item.second;
        inWrite << item.serial;
        finished << item.serial;
        m_wire.removeFirst();
    }
    // sharedWrite is set when another serial, finished or not, had bytes in the same write.
    for (const int serial : qAsConst(finished)) {
        ScheduledRequest &request = m_requests[serial - 1];
        request.delivered = now;
        request.sharedWrite = inWrite.size() > 1;
    }
    return out;
}

QString ScheduledInstrument::faultName(ScheduleFault fault)
{
    switch (fault) {
    case ScheduleFault::None:
        return QStringLiteral("no reply asked");
    case ScheduleFault::Prompt:
        return QStringLiteral("prompt");
    case ScheduleFault::Late:
        return QStringLiteral("late");
    case ScheduleFault::Ahead:
        return QStringLiteral("ahead of a slow one");
    case ScheduleFault::Lost:
        return QStringLiteral("lost");
    case ScheduleFault::Ignored:
        return QStringLiteral("ignored, busy");
    case ScheduleFault::Silent:
        return QStringLiteral("silent");
    case ScheduleFault::Clean:
        return QStringLiteral("clean");
    }
    // Reached only for a value outside the enum.
    return QString();
}

QString ScheduledInstrument::noiseName(ScheduleNoise noise)
{
    switch (noise) {
    case ScheduleNoise::None:
        return QString();
    case ScheduleNoise::ExtraByte:
        return QStringLiteral("extra byte");
    case ScheduleNoise::WrongAddress:
        return QStringLiteral("wrong address");
    case ScheduleNoise::StrayByte:
        return QStringLiteral("stray byte");
    case ScheduleNoise::GarbledCopy:
        return QStringLiteral("garbled copy");
    }
    return QString();
}

// The base version applies no noise of these kinds. With it, ExtraByte, WrongAddress and
// GarbledCopy never appear on a reply.
QByteArray ScheduledInstrument::garble(const ScheduledRequest &, const QByteArray &reply, ScheduleNoise,
                                       bool &garbled) const
{
    garbled = false;
    return reply;
}

QString ScheduledInstrument::show(const QByteArray &bytes) const
{
    // Upper-case hex: bytes 0x0A 0xFF show as 0AFF.
    return QString::fromLatin1(bytes.toHex()).toUpper();
}

QString ScheduledInstrument::describe(const ScheduledRequest &request) const
{
    // The detail and its parentheses are left out when detail is -1.
    QString text = QStringLiteral("#%1 op %2 %3%4 %5 at %6: %7")
                       .arg(request.serial)
                       .arg(request.operation)
                       .arg(request.kind)
                       .arg(request.detail >= 0 ? QStringLiteral("(%1)").arg(request.detail) : QString())
                       .arg(request.slow ? QStringLiteral("slow") : QStringLiteral("quick"))
                       .arg(request.arrival)
                       .arg(faultName(request.fault));
    if (request.due >= 0)
        text += QStringLiteral(", due %1").arg(request.due);
    if (request.split)
        text += QStringLiteral(", split, rest due %1").arg(request.secondDue);
    if (request.glued)
        text += QStringLiteral(", glued to the next");
    if (request.noise != ScheduleNoise::None)
        text += QStringLiteral(", %1%2").arg(noiseName(request.noise),
                                            request.garbled ? QStringLiteral(" (no answer)") : QString());
    if (request.dropped)
        text += QStringLiteral(", dropped by the silence");
    // Delivery is shown only for answered requests. Lateness in windows: 1250 ms at a 1000 ms
    // window shows 1.25.
    if (request.answered()) {
        text += QStringLiteral(", delivered %1 (%2 ms after it, %3 windows)%4")
                    .arg(request.delivered)
                    .arg(request.lateness())
                    .arg(double(request.lateness()) / double(m_window), 0, 'f', 2)
                    .arg(request.sharedWrite ? QStringLiteral(" in one write with another") : QString());
    }
    text += QStringLiteral(" | asked %1").arg(show(request.bytes));
    if (!request.reply.isEmpty())
        text += QStringLiteral(" | reply %1").arg(show(request.reply));
    return text;
}
