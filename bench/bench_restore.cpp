// Restores a small backup over a live database whose audit log has grown by
// many entries since, as the settings page does; prints the time the restore
// takes and how far the process's memory rose above what it held before.
// With "damaged", a page of the live audit log in the middle cannot be read:
// the restore then reads it row by row past the page.
// Usage: bench_restore [entries since the backup] [entries in the backup] [damaged]
// (defaults 1000000 and 1000)
#include "data/DatabaseBackup.h"
#include "data/DatabaseCreator.h"
#include "data/DatabaseRestore.h"
#include "tests/support/DamagedPage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

namespace {
// A field of /proc/self/status in kB, -1 when it cannot be read.
qint64 statusKilobytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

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
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const qint64 entries = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 1000000;
    const qint64 backedUp = argc > 2 ? QString::fromLocal8Bit(argv[2]).toLongLong() : 1000;
    const bool damaged = argc > 3 && QLatin1String(argv[3]) == QLatin1String("damaged");
    if (entries <= 0 || backedUp < 0 || (argc > 3 && !damaged)) {
        out << "usage: bench_restore [entries since the backup] [entries in the backup] [damaged]\n";
        return 2;
    }

    QTemporaryDir dir;
    const QString live = dir.filePath(QStringLiteral("PCR.db3"));
    const QString backup = dir.filePath(QStringLiteral("2024_05_06_08_00_PCR.db3"));
    QString error;
    if (!dir.isValid() || !DatabaseCreator::create(live, QStringLiteral("bench"), QStringLiteral("bench"), 1000, &error)
        || !addEntries(live, 0, backedUp, &error) || !DatabaseBackup::copy(live, backup, &error)
        || !addEntries(live, backedUp, entries, &error)) {
        out << "cannot make the databases: " << error << "\n";
        return 1;
    }
    int unreadable = 0;
    if (damaged) {
        const DamagedPage page(live, QStringLiteral("AuditLog"), DamagedPage::MiddleLeaf);
        if (page.rows <= 0) {
            out << "cannot damage the live audit log\n";
            return 1;
        }
        unreadable = page.rows;
    }

    const bool peakReset = resetPeak();
    const qint64 before = statusKilobytes(peakReset ? "VmRSS" : "VmHWM");
    QElapsedTimer timer;
    timer.start();
    DatabaseRestore::Report report;
    const DatabaseRestore::Result result = DatabaseRestore::restore(backup, live, [] {}, [] {}, &error, &report);
    const qint64 elapsed = timer.elapsed();
    const qint64 peak = statusKilobytes("VmHWM");
    if (result != DatabaseRestore::Result::Restored) {
        out << "restore failed: " << error << "\n";
        return 1;
    }
    const qint64 restored = auditEntries(live);
    const qint64 expected = backedUp + entries - unreadable;
    out << "audit entries: " << backedUp << " in the backup, " << entries << " since";
    if (damaged)
        out << ", " << unreadable << " on a damaged page (" << report.log.unread << " counted, kept as "
            << report.keptFile << ")";
    out << "\n";
    out << "restore: " << elapsed << " ms, " << restored << " entries in the restored log"
        << (restored == expected ? "" : " (expected another number)") << "\n";
    out << "memory: " << (peak - before) / 1024 << " MB above the " << before / 1024 << " MB held before"
        << (peakReset ? "" : " (peak since start: clear_refs not writable)") << "\n";
    return restored == expected ? 0 : 1;
}
