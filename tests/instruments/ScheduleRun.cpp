/*
 * Runs one seeded schedule of driver operations and checks each one against the instrument's
 * record of requests and replies. run() asks the subclass to set up, draws the phases and a fault
 * mix from the seeded generator, then for each operation idles the link, maybe asks a stop, calls
 * runOperation and checks the result. checkOperation applies the silent, stop and clean-phase
 * limits and calls the subclass's checkValues, which is expected to use checkOrigin,
 * checkAnswered, beyondTheLimit, excuse and textNoiseTaken. These share m_operation, m_start,
 * m_end, m_previousStart and m_previousEnd, which describe the current and previous operation, and
 * m_ownSerial, which checkOrigin or checkAnswered set so that checkOperation's read-wait figures
 * use the request the operation took. At the end every request of the instrument is tallied into
 * the counts that run() returns.
 */
#include "tests/instruments/ScheduleRun.h"

#include "tests/instruments/ScheduleLink.h"
#include "tests/sims/ScheduledInstrument.h"

#include <QVector>

namespace {

using Phase = ScheduledInstrument::Phase;

// Gives the phase's word for the operation header and returns an empty string for a value outside
// the three cases.
QString phaseName(Phase phase)
{
    switch (phase) {
    case Phase::Faulty:
        return QStringLiteral("faulty");
    case Phase::Silent:
        return QStringLiteral("silent");
    case Phase::Clean:
        return QStringLiteral("clean");
    }
    return QString();
}

} // namespace

// The generator is seeded with the run's seed, so the phases, the mix and every operation draw
// repeat for the same seed.
ScheduleRun::ScheduleRun(quint64 seed, int operations, qint64 windowMs)
    : m_seed(seed), m_operations(operations), m_window(windowMs), m_random(seed)
{
}

ScheduleRun::~ScheduleRun() = default;

// Both ends are inclusive; when the range is empty or a single value it returns `from` without
// drawing, which keeps std::uniform_int_distribution's requirement that from <= to. For example,
// uniform(r, 5, 3) returns 5.
qint64 ScheduleRun::uniform(std::mt19937_64 &random, qint64 from, qint64 to)
{
    if (to <= from)
        return from;
    return std::uniform_int_distribution<qint64>(from, to)(random);
}

// Draws from the half-open range [from, to).
double ScheduleRun::uniformReal(std::mt19937_64 &random, double from, double to)
{
    return std::uniform_real_distribution<double>(from, to)(random);
}

ScheduleCounts ScheduleRun::run()
{
    // The counts describe this one seed.
    m_counts.seeds = 1;
    QString failure;
    // A failed set-up is counted directly rather than through violation(), so its report has no
    // operation header or request log; tearDown still runs before returning.
    if (!setUp(failure)) {
        m_counts.violations[QStringLiteral("set-up")] += 1;
        m_counts.reports << QStringLiteral("seed %1: the set-up failed: %2").arg(m_seed).arg(failure);
        tearDown();
        return m_counts;
    }

    // The phases: faulty with two silent stretches, clean at the end.
    const int clean = qMin(m_operations, qMax(10, m_operations / 8));
    // The clean phase is an eighth of the run but at least 10 operations and never more than all
    // of them. For example, 100 operations give 12 clean and 88 faulty, 40 give 10 and 30, and 6
    // give 6 clean and none faulty.
    const int faulty = m_operations - clean;
    QVector<Phase> phases(m_operations, Phase::Faulty);
    for (int i = faulty; i < m_operations; ++i)
        phases[i] = Phase::Clean;
    // Each stretch is 3 to 6 operations long and starts between operation 5 (or `faulty` if
    // smaller) and faulty − length. The two stretches may overlap, and the loop stops at `faulty`,
    // so silence never enters the clean phase. For example, with faulty = 88 and length = 4 the
    // start falls in [5, 84]; with faulty = 0 both bounds are 0 and nothing is marked.
    for (int stretch = 0; stretch < 2; ++stretch) {
        const int length = static_cast<int>(uniform(m_random, 3, 6));
        const int from = static_cast<int>(uniform(m_random, qMin(5, faulty), qMax(0, faulty - length)));
        for (int i = from; i < qMin(faulty, from + length); ++i)
            phases[i] = Phase::Silent;
    }
    // The mix is drawn in a fixed order right after the phases, so changing the order or a range
    // changes every later draw for the same seed.
    ScheduledInstrument::Mix mix;
    mix.late = uniformReal(m_random, 0.05, 0.35);
    mix.slowLate = uniformReal(m_random, 0.2, 0.6);
    mix.lost = uniformReal(m_random, 0.02, 0.12);
    mix.ignored = uniformReal(m_random, 0.1, 0.5);
    mix.ahead = uniformReal(m_random, 0.1, 0.6);
    mix.glued = uniformReal(m_random, 0.03, 0.15);
    mix.split = uniformReal(m_random, 0.03, 0.15);
    instrument().setMix(mix);
    instrument().setPhase(Phase::Faulty);
    // QString::arg fills the lowest-numbered placeholder first, so slowLate, passed last, lands in
    // %8, which the text puts right after "late".
    if (m_trace) {
        m_trace(QStringLiteral("seed %1: late %2 (slow ones %8), lost %3, ignored while busy %4, quick ahead %5, "
                               "glued %6, split %7")
                    .arg(m_seed)
                    .arg(mix.late, 0, 'f', 2)
                    .arg(mix.lost, 0, 'f', 2)
                    .arg(mix.ignored, 0, 'f', 2)
                    .arg(mix.ahead, 0, 'f', 2)
                    .arg(mix.glued, 0, 'f', 2)
                    .arg(mix.split, 0, 'f', 2)
                    .arg(mix.slowLate, 0, 'f', 2));
    }

    m_previousEnd = link().now();
    m_previousStart = m_previousEnd;
    for (int number = 0; number < m_operations; ++number) {
        const Phase phase = phases.at(number);
        // Drawn for every operation, used or not.
        const double idleDraw = uniformReal(m_random, 0.0, 1.0);
        // shortIdle is at most half a window and longIdle at most three windows. stopPause runs
        // from 1 to a fifth of a window, for example 1 to 120 ms with a 600 ms window.
        const qint64 shortIdle = uniform(m_random, 0, m_window / 2);
        const qint64 longIdle = uniform(m_random, 0, 3 * m_window);
        const bool stop = uniformReal(m_random, 0.0, 1.0) < 0.1;
        const int stopPause = static_cast<int>(uniform(m_random, 1, 2 * m_window / 10));

        // On entering the clean phase the link idles until 10 ms past the time the instrument
        // gives as drainedBy, so any reply still owed arrives before the first clean operation.
        if (phase != instrument().phase()) {
            // The faults end once every reply still owed has come.
            if (phase == Phase::Clean && instrument().drainedBy() >= link().now())
                link().idle(instrument().drainedBy() - link().now() + 10);
            instrument().setPhase(phase);
        }
        // 60% of operations start at once, 25% after the short idle and 15% after the long one.
        link().idle(idleDraw < 0.6 ? 0 : idleDraw < 0.85 ? shortIdle : longIdle);
        // Stops are asked only in the faulty and silent phases, never in the clean one.
        if (phase != Phase::Clean && stop)
            link().stopAt(stopPause);

        // This is the arrival time of the newest request of any earlier operation, or -1 when
        // there is none; it sets the extra allowance on a silent instrument.
        const qint64 lastEarlier = instrument().requests().isEmpty() ? -1 : instrument().requests().last().arrival;
        m_operation = number;
        instrument().setOperation(number);
        m_start = link().now();
        // Starts at 0 each operation so that checkOrigin and checkAnswered record only this
        // operation's taken reply.
        m_ownSerial = 0;
        Operation operation;
        runOperation(m_random, operation);
        link().sync();
        m_end = link().now();
        m_header = QStringLiteral("seed %1, operation %2 (%3): %4 → %5 %6, from %7 to %8 ms (%9 ms)")
                       .arg(m_seed)
                       .arg(number)
                       .arg(phaseName(phase))
                       .arg(operation.call)
                       .arg(operation.ok ? QStringLiteral("true") : QStringLiteral("false"))
                       .arg(operation.result)
                       .arg(m_start)
                       .arg(m_end)
                       .arg(m_end - m_start);
        // A non-negative stopAskedAt means a stop was asked during this operation.
        if (link().stopAskedAt() >= 0)
            m_header += QStringLiteral(", stop asked at %1").arg(link().stopAskedAt());
        if (m_trace) {
            m_trace(m_header);
            for (const ScheduledRequest &request : instrument().requests()) {
                if (request.operation == number)
                    m_trace(QStringLiteral("    ") + instrument().describe(request));
            }
        }
        // A broken link ends the schedule; the requests made so far are still tallied and tearDown
        // still runs.
        if (link().broken()) {
            violation(QStringLiteral("link"), link().failure());
            break;
        }
        checkOperation(operation, int(phase), lastEarlier);
        // The stop is cleared only after checkOperation, which reads stopAskedAt.
        link().clearStop();
        m_previousStart = m_start;
        m_previousEnd = m_end;
    }
    // One request can add to several fault counts: its fault kind, glued, split, shared write,
    // noise and lateness.
    for (const ScheduledRequest &request : instrument().requests()) {
        ++m_counts.requests;
        ++m_counts.faults[ScheduledInstrument::faultName(request.fault)];
        if (request.glued)
            ++m_counts.faults[QStringLiteral("glued to the next")];
        if (request.split)
            ++m_counts.faults[QStringLiteral("split")];
        if (request.sharedWrite)
            ++m_counts.faults[QStringLiteral("in one write with another")];
        if (request.noise != ScheduleNoise::None)
            ++m_counts.faults[ScheduledInstrument::noiseName(request.noise)];
        // A reply 2.5 windows late or more counts as at the limit, for example 1500 ms or more
        // with a 600 ms window.
        if (request.answered() && request.lateness() >= m_window * 5 / 2)
            ++m_counts.faults[QStringLiteral("at the limit")];
    }
    tearDown();
    return m_counts;
}

namespace {
// Every driver here looks at its receive buffer every 10 ms.
constexpr qint64 ReplyPollMs = 10;
} // namespace

void ScheduleRun::checkOperation(const Operation &operation, int phaseNumber, qint64 lastEarlier)
{
    const Phase phase = Phase(phaseNumber);
    ScheduleCounts &counts = m_counts;
    ++counts.operations;
    ++counts.ran[operation.name];
    if (operation.ok) {
        ++counts.successes;
        ++counts.succeeded[operation.name];
    } else {
        ++counts.failures;
    }
    // Counts only the requests the instrument tagged with this operation's number.
    int requests = 0;
    for (const ScheduledRequest &request : instrument().requests())
        requests += request.operation == m_operation ? 1 : 0;

    if (phase == Phase::Silent) {
        ++counts.silentOperations;
        if (operation.needsReply) {
            if (operation.ok)
                violation(QStringLiteral("silent success"), QStringLiteral("succeeded on a silent instrument"));
            // The driver looks once a reply poll (10 ms), so the wait ends within one poll of its time.
            const qint64 rest =
                lastEarlier < 0 ? 0 : qMax<qint64>(0, lastEarlier + m_window * 5 / 2 + ReplyPollMs - m_start);
            if (m_end - m_start > operation.silentLimit + rest) {
                violation(QStringLiteral("silent too long"),
                          QStringLiteral("took %1 ms on a silent instrument; the limit is %2 ms and %3 ms of "
                                         "2.5 windows after the last earlier request")
                              .arg(m_end - m_start)
                              .arg(operation.silentLimit)
                              .arg(rest));
            }
        }
    }
    if (link().stopAskedAt() >= 0) {
        ++counts.stops;
        // The operation must end within two windows of the stop, 1200 ms with a 600 ms window.
        if (m_end - link().stopAskedAt() > 2 * m_window) {
            violation(QStringLiteral("stop too long"),
                      QStringLiteral("ended %1 ms after the stop; the limit is the window running and one more, %2 ms")
                          .arg(m_end - link().stopAskedAt())
                          .arg(2 * m_window));
        }
    }
    if (phase == Phase::Clean) {
        ++counts.cleanOperations;
        // The first clean operation, and the first clean read, are exempt from the request-count
        // check but not from the must-succeed check.
        const bool first = m_cleanOperations == 0 || (operation.read && m_cleanReads == 0);
        if (!operation.ok && operation.mustSucceed) {
            violation(QStringLiteral("clean failure"), QStringLiteral("failed on an instrument that answers everything"));
        } else if (operation.ok && !first && operation.cleanRequests > 0 && requests != operation.cleanRequests) {
            violation(QStringLiteral("clean extra requests"),
                      QStringLiteral("cost %1 requests on an instrument that answers everything; its own are %2")
                          .arg(requests)
                          .arg(operation.cleanRequests));
        }
        ++m_cleanOperations;
        if (operation.read)
            ++m_cleanReads;
    }
    // Histograms keyed by the number of requests a single-request read cost, kept apart for the
    // clean phase and the other phases.
    if (operation.valueRead && operation.cleanRequests == 1)
        ++(phase == Phase::Clean ? counts.cleanRequestsPerRead : counts.requestsPerRead)[requests];
    // Faulty-phase reads are timed in two groups, depending on whether an answered noisy reply was
    // delivered between the previous operation's start and this one's.
    if (operation.valueRead && operation.cleanRequests == 1 && phase == Phase::Faulty) {
        bool noise = false;
        for (const ScheduledRequest &request : instrument().requests()) {
            noise = noise
                    || (request.noise != ScheduleNoise::None && request.answered()
                        && request.delivered >= m_previousStart && request.delivered < m_start);
        }
        const qint64 took = m_end - m_start;
        if (noise) {
            ++counts.noiseReads;
            counts.noiseReadMs += took;
            counts.noiseReadMax = qMax(counts.noiseReadMax, took);
        } else {
            ++counts.otherReads;
            counts.otherReadMs += took;
            counts.otherReadMax = qMax(counts.otherReadMax, took);
        }
    }

    // Value checks and the read-wait figures apply only to successes.
    if (!operation.ok)
        return;
    checkValues(operation);
    const ScheduledRequest *own = instrument().request(m_ownSerial);
    // The wait runs from the delivery of the reply that was taken to the end of the operation,
    // split by whether that reply's request shared a write with another.
    if (operation.read && own && own->answered()) {
        const qint64 wait = m_end - own->delivered;
        if (own->sharedWrite) {
            ++counts.gluedReads;
            counts.gluedWaitMs += wait;
            counts.gluedWaitMax = qMax(counts.gluedWaitMax, wait);
        } else {
            ++counts.apartReads;
            counts.apartWaitMs += wait;
            counts.apartWaitMax = qMax(counts.apartWaitMax, wait);
        }
    }
}

void ScheduleRun::excuse()
{
    ++m_counts.excused;
    if (m_trace)
        m_trace(QStringLiteral("    under the limit: a value of a reply more than two windows late, or put out of "
                               "place by one"));
}

void ScheduleRun::textNoiseTaken(int serial)
{
    ++m_counts.textNoise;
    if (m_trace)
        m_trace(QStringLiteral("    under the limit: the reply to #%1 with a stray byte in front that is text").arg(serial));
}

// Every violation is counted by kind, but a report is added only while fewer than reportLimit
// reports exist.
void ScheduleRun::violation(const QString &kind, const QString &text)
{
    ++m_counts.violations[kind];
    if (m_counts.reports.size() >= m_counts.reportLimit)
        return;
    m_counts.reports << QStringLiteral("%1\n  %2: %3\n  requests around it (times in ms on the driver's clock, "
                                       "window %4 ms):\n%5")
                            .arg(m_header, kind, text)
                            .arg(m_window)
                            .arg(requestLog());
}

// Lists the requests of this operation and the two before it, plus any reply delivered between the
// previous operation's end and this one's end.
QString ScheduleRun::requestLog()
{
    QStringList lines;
    for (const ScheduledRequest &request : instrument().requests()) {
        const bool near = request.operation >= m_operation - 2 && request.operation <= m_operation;
        const bool came = request.answered() && request.delivered >= m_previousEnd && request.delivered <= m_end;
        if (near || came)
            lines << QStringLiteral("    ") + instrument().describe(request);
    }
    return lines.join(QLatin1Char('\n'));
}

// The cases are checked in order: a reply that never came, or came after the operation ended; a
// reply garbled by noise; a reply of the right kind from this operation, which is accepted and
// recorded in m_ownSerial; a late reply that falls under the limit, which is excused; the wrong
// kind; and the right kind from another operation. The excuse never covers a missing or garbled
// reply.
void ScheduleRun::checkOrigin(int serial, const QString &kind, int detail, const QString &what)
{
    const ScheduledRequest *request = instrument().request(serial);
    if (!request || !request->answered() || request->delivered > m_end) {
        violation(QStringLiteral("another kind"), QStringLiteral("%1 names no reply that came (#%2)").arg(what).arg(serial));
        return;
    }
    if (request->garbled) {
        violation(QStringLiteral("noise taken"),
                  QStringLiteral("%1 came from the reply to #%2, which noise made no answer (%3)")
                      .arg(what)
                      .arg(serial)
                      .arg(ScheduledInstrument::noiseName(request->noise)));
        return;
    }
    // A negative `detail` matches a request of the same kind with any detail.
    const bool ownKind = request->kind == kind && (detail < 0 || request->detail == detail);
    if (ownKind && request->operation == m_operation) {
        m_ownSerial = serial;
        return;
    }
    if (beyondTheLimit(*request)) {
        excuse();
        return;
    }
    if (!ownKind) {
        violation(QStringLiteral("another kind"),
                  QStringLiteral("%1 came from the reply to #%2, a %3(%4) request, where a %5(%6) one was asked")
                      .arg(what)
                      .arg(serial)
                      .arg(request->kind)
                      .arg(request->detail)
                      .arg(kind)
                      .arg(detail));
        return;
    }
    violation(QStringLiteral("foreign reply"),
              QStringLiteral("%1 came from the reply to #%2 of operation %3, which came %4 ms after its request")
                  .arg(what)
                  .arg(serial)
                  .arg(request->operation)
                  .arg(request->lateness()));
}

// With a 600 ms window, "late" means more than 1200 ms between a request and its reply.
bool ScheduleRun::beyondTheLimit(const ScheduledRequest &taken)
{
    // The reply itself came more than two windows after its request; or such
    // a reply came after this one's request, or since the operation before
    // this one began, and may have answered in the driver's books the
    // request that this one answers, so that this one went on to a later
    // request.
    // A reply put out of place puts the one of the operation after it out of
    // place in turn: the operation before this one counts too.
    return taken.lateness() > 2 * m_window || lateReplySince(qMin(taken.arrival, m_previousStart));
}

// Scans every request, and only answered ones count; the span runs from `from` to this operation's
// end, both ends included.
bool ScheduleRun::lateReplySince(qint64 from)
{
    for (const ScheduledRequest &request : instrument().requests()) {
        if (request.answered() && request.lateness() > 2 * m_window && request.delivered >= from
            && request.delivered <= m_end)
            return true;
    }
    return false;
}

// The first loop accepts an answered, ungarbled reply to one of this operation's requests
// delivered by the end, and keeps any m_ownSerial that checkOrigin already set.
void ScheduleRun::checkAnswered(const std::function<bool(const ScheduledRequest &)> &matches, const QString &what)
{
    const QList<ScheduledRequest> &requests = instrument().requests();
    for (const ScheduledRequest &request : requests) {
        if (request.operation == m_operation && matches(request) && request.answered() && !request.garbled
            && request.delivered <= m_end) {
            if (m_ownSerial == 0)
                m_ownSerial = request.serial;
            return;
        }
    }
    // A reply more than two windows late that came since the operation
    // before this one began may have answered that one's request in the
    // driver's books, and that one's reply this one's.
    for (const ScheduledRequest &request : requests) {
        if (request.answered() && request.delivered >= m_previousStart && request.delivered <= m_end
            && request.lateness() > 2 * m_window) {
            excuse();
            return;
        }
    }
    violation(QStringLiteral("taken without its reply"), QStringLiteral("%1: none of its requests was answered").arg(what));
}
