// Restores a backup over a live database, as the settings page does, in two
// cases side by side: a recent backup (1,000,000 audit entries in the backup,
// 1,000 written since) and an old one (1,000 in the backup, 1,000,000 since).
// Prints for each the time that SQLite's quick check and integrity check of
// the live file take, that of the restore's own check (the quick check and
// the shape of each table's rows), the time of the whole restore, and how far
// the process's memory rose above what it held before.
// With "damaged", a page of the live audit log in the middle cannot be read:
// the restore then reads the log page by page.
// With "random", live logs are damaged at random (RandomLogDamage, seeds
// from the first given, each kind of damage in turn) and carried into their
// backups, each in a process of its own that may take a time limit (60 s
// unless given), some at a time (4 unless given); prints how often the count
// was exact, every case that broke its rules or did not end in time, how
// many rows of another table, wrong exact counts and entries that nobody
// wrote there were, and the time taken.
// Usage: bench_restore [damaged]
//        bench_restore <entries since the backup> <entries in the backup> [damaged]
//        bench_restore random [cases] [first seed] [seconds a case] [cases at a time]
#include "bench/ProcessStatus.h"
#include "data/AuditLogCarry.h"
#include "data/DatabaseBackup.h"
#include "data/DatabaseCreator.h"
#include "data/DatabaseRestore.h"
#include "tests/support/DamagedPage.h"
#include "tests/support/RandomLogDamage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <vector>

namespace {
// The peak (VmHWM) starts again from the present resident size.
bool resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// Adds `count` audit entries of a working day, each of its own, in one statement.
bool addEntries(const QString &file, qint64 first, qint64 count, QString *error)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery query(db);
            ok = query.prepare(QStringLiteral(
                     "with recursive n(i) as (select ? union all select i + 1 from n where i < ?) "
                     "insert into AuditLog (Time, Operator, Type, Details) "
                     "select strftime('%Y-%m-%d %H:%M:%f', '2024-05-06 08:00:00', (i / 10.0) || ' seconds'), "
                     "'operator ' || (i % 7), 'PCR设备管理-修改', 'PCR设备修改：编号 BENCH-' || i || '，备注已更新。' "
                     "from n"));
            query.addBindValue(first);
            query.addBindValue(first + count - 1);
            ok = ok && query.exec();
            if (!ok)
                *error = query.lastError().text();
        } else {
            *error = db.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return ok;
}

qint64 auditEntries(const QString &file)
{
    qint64 count = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery query(QStringLiteral("select count(*) from AuditLog"), db);
            if (query.next())
                count = query.value(0).toLongLong();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return count;
}
// The first line of SQLite's check `pragma` of a file.
QString pragmaCheck(const QString &file, const char *pragma)
{
    QString result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(file);
        QSqlQuery query(db);
        if (db.open() && query.exec(QStringLiteral("pragma %1").arg(QLatin1String(pragma))) && query.next())
            result = query.value(0).toString();
        else
            result = query.lastError().text();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return result;
}

// One restore of a backup of `backedUp` entries over a live log of `since`
// more; false when it went wrong.
bool benchmark(qint64 since, qint64 backedUp, bool damaged, QTextStream &out)
{
    QTemporaryDir dir;
    const QString live = dir.filePath(QStringLiteral("PCR.db3"));
    const QString backup = dir.filePath(QStringLiteral("2024_05_06_08_00_PCR.db3"));
    QString error;
    if (!dir.isValid() || !DatabaseCreator::create(live, QStringLiteral("bench"), QStringLiteral("bench"), 1000, &error)
        || !addEntries(live, 0, backedUp, &error) || !DatabaseBackup::copy(live, backup, &error)
        || !addEntries(live, backedUp, since, &error)) {
        out << "cannot make the databases: " << error << "\n";
        return false;
    }
    int unreadable = 0;
    qint64 missing = 0; // entries lost that the backup does not bring back
    if (damaged) {
        const DamagedPage page(live, QStringLiteral("AuditLog"), DamagedPage::MiddleLeaf);
        if (page.rows <= 0) {
            out << "cannot damage the live audit log\n";
            return false;
        }
        unreadable = page.rows;
        const qint64 end = page.first + page.rows;
        missing = end - std::max<qint64>(page.first, std::min<qint64>(backedUp, end));
    }
    out << "audit entries: " << backedUp << " in the backup, " << since << " since";
    if (damaged)
        out << ", " << unreadable << " on a damaged page";
    out << " (live file " << QFileInfo(live).size() / (1024 * 1024) << " MB)\n";

    QElapsedTimer timer;
    timer.start();
    const QString quick = pragmaCheck(live, "quick_check");
    out << "  SQLite's quick check: " << timer.elapsed() << " ms (" << quick << ")\n";
    timer.restart();
    const QString integrity = pragmaCheck(live, "integrity_check");
    out << "  SQLite's integrity check: " << timer.elapsed() << " ms (" << integrity << ")\n";
    timer.restart();
    const AuditLogCarry::Check checked = AuditLogCarry::check(live);
    out << "  the restore's check of the live file: " << timer.elapsed() << " ms ("
        << (checked.state == AuditLogCarry::State::Sound ? QStringLiteral("sound") : checked.reason) << ")\n";

    const bool peakReset = resetPeak();
    const qint64 before = statusKilobytes(peakReset ? "VmRSS" : "VmHWM");
    timer.restart();
    DatabaseRestore::Report report;
    const DatabaseRestore::Result result = DatabaseRestore::restore(backup, live, [] {}, [] {}, &error, &report);
    const qint64 elapsed = timer.elapsed();
    const qint64 peak = statusKilobytes("VmHWM");
    if (result != DatabaseRestore::Result::Restored) {
        out << "restore failed: " << error << "\n";
        return false;
    }
    const qint64 restored = auditEntries(live);
    const qint64 expected = backedUp + since - missing;
    out << "  restore: " << elapsed << " ms, " << restored << " entries in the restored log"
        << (restored == expected ? "" : " (expected another number)") << "\n";
    if (damaged)
        out << "  " << report.log.unread << " counted as lost, kept as " << QFileInfo(report.keptFile).fileName()
            << "\n";
    out << "  memory: " << (peak - before) / 1024 << " MB above the " << before / 1024 << " MB held before"
        << (peakReset ? "" : " (peak since start: clear_refs not writable)") << "\n";
    out.flush();
    return restored == expected;
}
// One random damage, in this process: prints its figures on one line
// (found damaged, counted exactly, "all carried", entries lacking, entries
// counted, rows of another table carried, entries carried that nobody
// wrote, an exact count that is not the number lacking), and what broke the
// rules, if anything, on the next.
int randomCase(quint32 seed, QTextStream &out)
{
    QTemporaryDir dir;
    const RandomLogDamage damage(dir.path(), seed, RandomLogDamage::Kind(seed % RandomLogDamage::Kinds));
    const bool exact = damage.outcome.damaged && damage.outcome.unreadKnown;
    out << (damage.outcome.damaged ? 1 : 0) << ' ' << (exact ? 1 : 0) << ' '
        << (exact && damage.outcome.unread == 0 ? 1 : 0) << ' ' << (damage.outcome.damaged ? damage.lacking : 0) << ' '
        << (damage.outcome.damaged ? damage.outcome.unread : 0) << ' ' << damage.foreign << ' ' << damage.unwritten
        << ' ' << (exact && damage.outcome.unread != damage.lacking ? 1 : 0) << '\n';
    const QString failure = damage.failure();
    if (!failure.isEmpty())
        out << failure << ": " << damage.description() << '\n';
    return 0;
}

// `cases` random damages from seed `first` on, each in a process of its own
// that may take `limit` seconds, `jobs` of them at a time; false when one
// broke the count's rules or did not end.
bool randomDamage(quint32 cases, quint32 first, int limit, int jobs, QTextStream &out)
{
    enum Figure { Damaged, Exact, All, Lacking, Counted, Foreign, Unwritten, WrongExact, Figures };
    qint64 totals[Figures] = {};
    int foreignCases = 0;
    int unwrittenCases = 0;
    int failures = 0;
    QStringList unended;
    QElapsedTimer timer;
    timer.start();
    struct Running
    {
        quint32 seed;
        std::unique_ptr<QProcess> process;
        QElapsedTimer since;
    };
    std::vector<Running> running;
    quint32 next = first;
    while (next < first + cases || !running.empty()) {
        while (next < first + cases && int(running.size()) < jobs) {
            Running started{next, std::make_unique<QProcess>(), QElapsedTimer()};
            started.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            started.process->start(QCoreApplication::applicationFilePath(),
                                   {QStringLiteral("random-case"), QString::number(next)});
            started.since.start();
            running.push_back(std::move(started));
            ++next;
        }
        for (auto it = running.begin(); it != running.end();) {
            QProcess &process = *it->process;
            const bool ended = process.waitForFinished(20);
            if (!ended && it->since.elapsed() < qint64(limit) * 1000) {
                ++it;
                continue;
            }
            if (!ended) {
                process.kill();
                process.waitForFinished(-1);
                unended << QString::number(it->seed);
                ++failures;
                out << "seed " << it->seed << ": did not end within " << limit << " s\n";
                out.flush();
                it = running.erase(it);
                continue;
            }
            const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
            const QStringList figures = lines.value(0).split(QLatin1Char(' '));
            if (process.exitStatus() != QProcess::NormalExit || figures.size() != Figures) {
                ++failures;
                out << "seed " << it->seed << ": ended without its figures\n";
            } else {
                for (int i = 0; i < Figures; ++i)
                    totals[i] += figures.at(i).toLongLong();
                foreignCases += figures.at(Foreign).toLongLong() > 0 ? 1 : 0;
                unwrittenCases += figures.at(Unwritten).toLongLong() > 0 ? 1 : 0;
                if (!lines.value(1).isEmpty()) {
                    ++failures;
                    out << "seed " << it->seed << ": " << lines.value(1) << "\n";
                }
            }
            out.flush();
            it = running.erase(it);
        }
    }
    out << cases << " random damages in " << timer.elapsed() << " ms: " << totals[Damaged] << " found damaged, "
        << totals[Exact] << " of them counted exactly (" << totals[All] << " \"all carried\"); " << totals[Counted]
        << " entries counted of " << totals[Lacking] << " lacking; " << failures << " against the rules\n"
        << "  rows of another table carried: " << totals[Foreign] << " (in " << foreignCases << " cases)\n"
        << "  exact counts that are not the number lacking: " << totals[WrongExact] << "\n"
        << "  entries carried that nobody wrote: " << totals[Unwritten] << " (in " << unwrittenCases << " cases)\n"
        << "  cases that did not end within " << limit << " s: " << unended.size()
        << (unended.isEmpty() ? QString() : QStringLiteral(" (seeds %1)").arg(unended.join(QLatin1Char(' ')))) << "\n";
    return failures == 0;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QStringList arguments = app.arguments().mid(1);
    if (arguments.size() == 2 && arguments.first() == QLatin1String("random-case"))
        return randomCase(arguments.at(1).toUInt(), out);
    if (!arguments.isEmpty() && arguments.first() == QLatin1String("random")) {
        const quint32 cases = arguments.size() > 1 ? arguments.at(1).toUInt() : 1000;
        const quint32 first = arguments.size() > 2 ? arguments.at(2).toUInt() : 1;
        const int limit = arguments.size() > 3 ? arguments.at(3).toInt() : 60;
        const int jobs = arguments.size() > 4 ? arguments.at(4).toInt() : 4;
        return randomDamage(cases, first, std::max(limit, 1), std::max(jobs, 1), out) ? 0 : 1;
    }
    const bool damaged = !arguments.isEmpty() && arguments.last() == QLatin1String("damaged");
    if (damaged)
        arguments.removeLast();
    QVector<QPair<qint64, qint64>> cases{{1000, 1000000}, {1000000, 1000}}; // since, in the backup
    if (arguments.size() == 2)
        cases = {{arguments.at(0).toLongLong(), arguments.at(1).toLongLong()}};
    if ((arguments.size() != 0 && arguments.size() != 2) || cases.first().first <= 0 || cases.first().second < 0) {
        out << "usage: bench_restore [damaged]\n"
               "       bench_restore <entries since the backup> <entries in the backup> [damaged]\n";
        return 2;
    }
    bool ok = true;
    for (const auto &entries : cases)
        ok = benchmark(entries.first, entries.second, damaged, out) && ok;
    return ok ? 0 : 1;
}
