// Seeded random schedules of the drivers' operations against instruments
// that answer late, never, out of order, glued or split, fall silent and at
// last answer cleanly, the collector and the scanner also with noise on some replies
// (tests/instruments/ScheduleRun.h): many seeds per instrument, with the
// counts of what the drivers did, the time of the measurements right after
// a reply with noise, and the violations.
//
//   bench_schedule [--instrument collector|bath|scanner|all] [--seeds FROM-TO]
//                  [--operations N] [--reports N] [--trace SEED]
//
// --trace prints every operation of that seed with its requests, and the
// drivers' log lines, for a replay.

#include "tests/instruments/BathSchedule.h"
#include "tests/instruments/CollectorSchedule.h"
#include "tests/instruments/ScannerSchedule.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace {

bool tracing = false;

void quiet(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // The drivers log every failed read; only warnings and worse are shown, unless a seed is traced.
    if (tracing)
        std::fprintf(stdout, "    log: %s\n", qPrintable(message));
    else if (type != QtDebugMsg && type != QtInfoMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

std::unique_ptr<ScheduleRun> makeRun(const QString &instrument, quint64 seed, int operations)
{
    if (instrument == QLatin1String("collector"))
        return std::make_unique<CollectorSchedule>(seed, operations);
    if (instrument == QLatin1String("bath"))
        return std::make_unique<BathSchedule>(seed, operations);
    return std::make_unique<ScannerSchedule>(seed, operations);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    qInstallMessageHandler(quiet);
    QTextStream out(stdout);

    QStringList instruments{QStringLiteral("collector"), QStringLiteral("bath"), QStringLiteral("scanner")};
    quint64 from = 1;
    quint64 to = 500;
    int operations = 200;
    int reports = 5;
    qint64 trace = -1;
    const QStringList arguments = application.arguments();
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        const QString value = i + 1 < arguments.size() ? arguments.at(i + 1) : QString();
        if (argument == QLatin1String("--instrument") && !value.isEmpty()) {
            if (value != QLatin1String("all"))
                instruments = QStringList{value};
            ++i;
        } else if (argument == QLatin1String("--seeds") && !value.isEmpty()) {
            const QStringList range = value.split(QLatin1Char('-'));
            from = range.first().toULongLong();
            to = range.last().toULongLong();
            ++i;
        } else if (argument == QLatin1String("--operations") && !value.isEmpty()) {
            operations = value.toInt();
            ++i;
        } else if (argument == QLatin1String("--reports") && !value.isEmpty()) {
            reports = value.toInt();
            ++i;
        } else if (argument == QLatin1String("--trace") && !value.isEmpty()) {
            trace = value.toLongLong();
            ++i;
        } else {
            out << "usage: bench_schedule [--instrument collector|bath|scanner|all] [--seeds FROM-TO] "
                   "[--operations N] [--reports N] [--trace SEED]\n";
            return 2;
        }
    }
    for (const QString &instrument : qAsConst(instruments)) {
        if (instrument != QLatin1String("collector") && instrument != QLatin1String("bath")
            && instrument != QLatin1String("scanner")) {
            out << "no such instrument: " << instrument << '\n';
            return 2;
        }
    }
    if (trace >= 0) {
        tracing = true;
        from = to = static_cast<quint64>(trace);
        reports = qMax(reports, 1000);
    }

    int total = 0;
    for (const QString &instrument : qAsConst(instruments)) {
        out << "== " << instrument << ", seeds " << from << " to " << to << ", " << operations
            << " operations each\n";
        out.flush();
        ScheduleCounts counts;
        counts.reportLimit = reports;
        QElapsedTimer timer;
        timer.start();
        for (quint64 seed = from; seed <= to; ++seed) {
            std::unique_ptr<ScheduleRun> run = makeRun(instrument, seed, operations);
            run->setReportLimit(reports);
            if (trace >= 0)
                run->setTrace([&out](const QString &line) { out << line << '\n' << Qt::flush; });
            const ScheduleCounts seedCounts = run->run();
            if (seedCounts.violationCount() > 0) {
                QStringList kinds;
                for (auto it = seedCounts.violations.cbegin(); it != seedCounts.violations.cend(); ++it)
                    kinds << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
                out << "seed " << seed << ": " << kinds.join(QStringLiteral(", ")) << '\n';
                out.flush();
            }
            counts.add(seedCounts);
        }
        out << counts.summary() << '\n';
        out << "real time " << timer.elapsed() / 1000.0 << " s\n";
        for (const QString &report : qAsConst(counts.reports))
            out << '\n' << report << '\n';
        out << '\n';
        out.flush();
        total += counts.violationCount();
    }
    return total > 0 ? 1 : 0;
}
