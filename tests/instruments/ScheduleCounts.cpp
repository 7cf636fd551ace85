/*
 * Adds up the counts of several seeded schedules and writes them out as lines of text. add merges
 * one schedule's counts into a running total: counters and keyed maps are summed, each maximum
 * keeps the larger value, and reports are kept only while reportLimit leaves room. summary then
 * formats the totals, with histogram and average turning maps and sums into text.
 */
#include "tests/instruments/ScheduleCounts.h"

namespace {

// QMap keeps its keys in ascending order, so {1: 5, 2: 3} reads "1 request: 5, 2 requests: 3", and
// an empty map reads "none".
QString histogram(const QMap<int, int> &counts)
{
    QStringList parts;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        parts << QStringLiteral("%1 request%2: %3").arg(it.key()).arg(it.key() == 1 ? "" : "s").arg(it.value());
    return parts.isEmpty() ? QStringLiteral("none") : parts.join(QStringLiteral(", "));
}

// Gives one decimal, so 25 ms over 2 reads gives "12.5". With no reads the text is "-", which
// avoids dividing by zero.
QString average(qint64 sum, int count)
{
    return count > 0 ? QString::number(double(sum) / count, 'f', 1) : QStringLiteral("-");
}

} // namespace

int ScheduleCounts::violationCount() const
{
    int total = 0;
    for (const int count : violations)
        total += count;
    return total;
}

void ScheduleCounts::add(const ScheduleCounts &other)
{
    seeds += other.seeds;
    operations += other.operations;
    successes += other.successes;
    failures += other.failures;
    stops += other.stops;
    silentOperations += other.silentOperations;
    cleanOperations += other.cleanOperations;
    excused += other.excused;
    textNoise += other.textNoise;
    requests += other.requests;
    // operator[] inserts a missing key at 0 first, so keys that only the other side has are taken
    // over with their counts.
    for (auto it = other.faults.cbegin(); it != other.faults.cend(); ++it)
        faults[it.key()] += it.value();
    for (auto it = other.ran.cbegin(); it != other.ran.cend(); ++it)
        ran[it.key()] += it.value();
    for (auto it = other.succeeded.cbegin(); it != other.succeeded.cend(); ++it)
        succeeded[it.key()] += it.value();
    for (auto it = other.requestsPerRead.cbegin(); it != other.requestsPerRead.cend(); ++it)
        requestsPerRead[it.key()] += it.value();
    for (auto it = other.cleanRequestsPerRead.cbegin(); it != other.cleanRequestsPerRead.cend(); ++it)
        cleanRequestsPerRead[it.key()] += it.value();
    gluedReads += other.gluedReads;
    gluedWaitMs += other.gluedWaitMs;
    // Maxima are not summed; the total keeps the largest wait of either side.
    gluedWaitMax = qMax(gluedWaitMax, other.gluedWaitMax);
    apartReads += other.apartReads;
    apartWaitMs += other.apartWaitMs;
    apartWaitMax = qMax(apartWaitMax, other.apartWaitMax);
    noiseReads += other.noiseReads;
    noiseReadMs += other.noiseReadMs;
    noiseReadMax = qMax(noiseReadMax, other.noiseReadMax);
    otherReads += other.otherReads;
    otherReadMs += other.otherReadMs;
    otherReadMax = qMax(otherReadMax, other.otherReadMax);
    for (auto it = other.violations.cbegin(); it != other.violations.cend(); ++it)
        violations[it.key()] += it.value();
    // The limit is this object's, not the other's. Reports are kept in merge order, so with 2 held
    // and a limit of 3, only the first of the incoming reports is added.
    for (const QString &report : other.reports) {
        if (reports.size() < reportLimit)
            reports << report;
    }
}

QString ScheduleCounts::summary() const
{
    QStringList lines;
    lines << QStringLiteral("seeds %1, operations %2: %3 succeeded, %4 failed; %5 on a silent instrument, %6 after "
                            "the faults ended, %7 with a stop asked")
                 .arg(seeds)
                 .arg(operations)
                 .arg(successes)
                 .arg(failures)
                 .arg(silentOperations)
                 .arg(cleanOperations)
                 .arg(stops);
    QStringList faultCounts;
    for (auto it = faults.cbegin(); it != faults.cend(); ++it)
        faultCounts << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
    lines << QStringLiteral("requests %1: %2").arg(requests).arg(faultCounts.join(QStringLiteral(", ")));
    QStringList names;
    for (auto it = ran.cbegin(); it != ran.cend(); ++it)
        names << QStringLiteral("%1 %2/%3").arg(it.key()).arg(succeeded.value(it.key())).arg(it.value());
    lines << QStringLiteral("succeeded/ran: ") + names.join(QStringLiteral(", "));
    lines << QStringLiteral("requests per measurement while faulty: ") + histogram(requestsPerRead);
    lines << QStringLiteral("requests per measurement after the faults: ") + histogram(cleanRequestsPerRead);
    lines << QStringLiteral("own reply to return: in one write with another %1 reads, mean %2 ms, max %3 ms; alone %4 "
                            "reads, mean %5 ms, max %6 ms")
                 .arg(gluedReads)
                 .arg(average(gluedWaitMs, gluedReads))
                 .arg(gluedWaitMax)
                 .arg(apartReads)
                 .arg(average(apartWaitMs, apartReads))
                 .arg(apartWaitMax);
    // The noise split is printed only when some measurement followed a noisy reply; the text-noise
    // line below is likewise printed only when its count is above zero.
    if (noiseReads > 0) {
        lines << QStringLiteral("measurements while faulty, start to return: after a reply with noise %1 reads, mean "
                                "%2 ms, max %3 ms; the others %4 reads, mean %5 ms, max %6 ms")
                     .arg(noiseReads)
                     .arg(average(noiseReadMs, noiseReads))
                     .arg(noiseReadMax)
                     .arg(otherReads)
                     .arg(average(otherReadMs, otherReads))
                     .arg(otherReadMax);
    }
    lines << QStringLiteral("values of replies more than two windows late taken by another operation: %1").arg(excused);
    if (textNoise > 0)
        lines << QStringLiteral("replies taken with a stray byte in front that is text: %1").arg(textNoise);
    QStringList kinds;
    for (auto it = violations.cbegin(); it != violations.cend(); ++it)
        kinds << QStringLiteral("%1: %2").arg(it.key()).arg(it.value());
    // With no violations the line is just "violations: 0"; otherwise the kinds follow in
    // parentheses, as in "violations: 3 (another kind: 2, noise taken: 1)".
    lines << QStringLiteral("violations: %1%2")
                 .arg(violationCount())
                 .arg(kinds.isEmpty() ? QString() : QStringLiteral(" (") + kinds.join(QStringLiteral(", ")) + ')');
    return lines.join(QLatin1Char('\n'));
}
