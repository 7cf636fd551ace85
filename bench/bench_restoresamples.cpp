// A restore over a live database that holds many calibration samples, as a
// laboratory's database grows to: ten projects of the same size, stored as a
// run stores them (16 channels a sample), and 1,500 audit entries, 500 of
// them written since the backup (a copy of the live file before them).
// Each case runs in a process of its own, on a fresh copy of the live file
// written to the disk beforehand, so that the peak memory (VmHWM) of one does
// not hide another's, and no case waits for another's writes; it prints
// the time (and the processor time) and the peak of the restore's check of
// the live file alone, and of the whole restore. Other builds of this bench can be given: the cases
// of each run in turn, round after round, on the same files, each round
// starting with the next build.
// Usage: bench_restoresamples [samples] [rounds] [other bench_restoresamples ...]
//        (default 2000000 samples, 3 rounds)
#include "bench/ProcessStatus.h"
#include "data/AuditLogCarry.h"
#include "data/DatabaseBackup.h"
#include "data/DatabaseCreator.h"
#include "data/DatabaseRestore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

#include <sys/resource.h>
#include <unistd.h>

namespace {
constexpr int Projects = 10;
constexpr int Channels = 16;
constexpr int AuditEntries = 1500;
constexpr int SinceBackup = 500;

// Runs `statements`, each with its rows of values, on `file` in one transaction.
bool run(const QString &file, const QVector<QPair<QString, QVector<QVariantList>>> &statements, QString *error)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(file);
        ok = db.open();
        QSqlQuery query(db);
        // Made once for the bench: nothing is lost if the machine stops meanwhile.
        ok = ok && query.exec(QStringLiteral("pragma synchronous = off")) && db.transaction();
        for (const auto &statement : statements) {
            ok = ok && query.prepare(statement.first);
            for (const QVariantList &values : statement.second) {
                for (const QVariant &value : values)
                    query.addBindValue(value);
                ok = ok && query.exec();
            }
        }
        ok = ok && db.commit();
        if (!ok)
            *error = query.lastError().text() + db.lastError().text();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return ok;
}

QVector<QVariantList> auditEntries(int from, int to)
{
    const QDateTime start(QDate(2024, 5, 6), QTime(8, 0));
    QVector<QVariantList> entries;
    for (int i = from; i < to; ++i)
        entries << QVariantList{start.addSecs(37LL * i).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
                                QStringLiteral("operator %1").arg(i % 7), QStringLiteral("校准管理-保存"),
                                QStringLiteral("保存校准项目：bench project %1，样本已写入。").arg(i)};
    return entries;
}

// The live database, with its samples inserted project by project, and the backup.
bool makeDatabases(const QString &live, const QString &backup, qint64 samples, QString *error)
{
    if (!DatabaseCreator::create(live, QStringLiteral("bench"), QStringLiteral("bench"), 1000, error))
        return false;
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(live);
        ok = db.open();
        QSqlQuery query(db);
        ok = ok && query.exec(QStringLiteral("pragma synchronous = off")) && db.transaction();
        QSqlQuery project(db);
        ok = ok && project.prepare(QStringLiteral("insert into Calibration (CalibrationName, Company, Time, "
                                                  "ChannelCount) values (?, ?, ?, ?)"));
        ok = ok && query.prepare(QStringLiteral("insert into CalibrationData values (?, ?, ?, ?)"));
        const QDateTime start(QDate(2024, 1, 8), QTime(9, 0));
        const qint64 perProject = samples / Projects;
        for (int p = 0; ok && p < Projects; ++p) {
            const QString name = QStringLiteral("校准项目 2024-%1").arg(p + 1, 3, 10, QLatin1Char('0'));
            const QDateTime begun = start.addDays(7 * p);
            project.addBindValue(name);
            project.addBindValue(QStringLiteral("Bench laboratory"));
            project.addBindValue(begun.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
            project.addBindValue(QString::number(Channels));
            ok = project.exec();
            const qint64 count = p == Projects - 1 ? samples - perProject * (Projects - 1) : perProject;
            for (qint64 i = 0; ok && i < count; ++i) {
                QStringList values;
                for (int channel = 0; channel < Channels; ++channel)
                    values << QString::number(25.0 + 0.001 * double((i * 7 + channel * 13) % 70000), 'f', 3);
                query.addBindValue(name);
                query.addBindValue(i < count / 2 ? QStringLiteral("均匀度校准") : QStringLiteral("升降温速率校准"));
                query.addBindValue(begun.addMSecs(500 * i).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
                query.addBindValue(values.join(QLatin1Char(',')));
                ok = query.exec();
            }
        }
        ok = ok && db.commit();
        if (!ok)
            *error = query.lastError().text() + project.lastError().text() + db.lastError().text();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    const QString audit = QStringLiteral("insert into AuditLog values (?, ?, ?, ?)");
    return ok && run(live, {{audit, auditEntries(0, AuditEntries - SinceBackup)}}, error)
           && DatabaseBackup::copy(live, backup, error)
           && run(live, {{audit, auditEntries(AuditEntries - SinceBackup, AuditEntries)}}, error);
}

// One case, in this process: "check" or "restore" of `live`; prints
// "<ms> <peak kB> <outcome>".
int runCase(const QString &what, const QString &live, const QString &backup)
{
    QTextStream out(stdout);
    QElapsedTimer timer;
    QString outcome;
    timer.start();
    if (what == QLatin1String("check")) {
        const AuditLogCarry::Check checked = AuditLogCarry::check(live);
        outcome = checked.state == AuditLogCarry::State::Sound ? QStringLiteral("sound") : checked.reason;
    } else {
        QString error;
        DatabaseRestore::Report report;
        const auto result = DatabaseRestore::restore(backup, live, [] {}, [] {}, &error, &report);
        outcome = result != DatabaseRestore::Result::Restored ? QStringLiteral("failed: ") + error
                  : report.log.damaged                         ? QStringLiteral("restored, live file damaged")
                                                               : QStringLiteral("restored");
    }
    const qint64 elapsed = timer.elapsed();
    // The processor time too: on a busy machine, it varies less.
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const qint64 processor = (qint64(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1000
                             + (qint64(usage.ru_utime.tv_usec) + usage.ru_stime.tv_usec) / 1000;
    out << elapsed << ' ' << statusKilobytes("VmHWM") << ' ' << processor << ' ' << outcome << '\n';
    return 0;
}

struct Figures
{
    QVector<qint64> ms;
    QVector<qint64> kB;
    QVector<qint64> processorMs;
};

qint64 median(QVector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

QString summary(const Figures &figures)
{
    if (figures.ms.isEmpty())
        return QStringLiteral("-");
    QStringList each;
    for (const qint64 value : figures.ms)
        each << QString::number(value);
    return QStringLiteral("%1 ms median (%2), processor %3 ms median, peak %4 MB")
        .arg(median(figures.ms))
        .arg(each.join(QLatin1Char('/')))
        .arg(median(figures.processorMs))
        .arg(double(*std::max_element(figures.kB.cbegin(), figures.kB.cend())) / 1024.0, 0, 'f', 1);
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    if (arguments.size() == 4 && arguments.first() == QLatin1String("--case"))
        return runCase(arguments.at(1), arguments.at(2), arguments.at(3));

    QTextStream out(stdout);
    const qint64 samples = arguments.isEmpty() ? 2000000 : arguments.takeFirst().toLongLong();
    const int rounds = arguments.isEmpty() ? 3 : arguments.takeFirst().toInt();
    if (samples < Projects || rounds < 1) {
        out << "usage: bench_restoresamples [samples] [rounds] [other bench_restoresamples ...]\n";
        return 2;
    }
    QStringList programs{QCoreApplication::applicationFilePath()};
    for (const QString &other : arguments)
        programs << QFileInfo(other).absoluteFilePath();

    QTemporaryDir dir;
    const QString pristine = dir.filePath(QStringLiteral("pristine.db3"));
    const QString backup = dir.filePath(QStringLiteral("2024_05_06_08_00_PCR.db3"));
    const QString live = dir.filePath(QStringLiteral("work/PCR.db3"));
    QString error;
    QElapsedTimer timer;
    timer.start();
    if (!dir.isValid() || !QDir(dir.path()).mkdir(QStringLiteral("work"))
        || !makeDatabases(pristine, backup, samples, &error)) {
        out << "cannot make the databases: " << error << "\n";
        return 1;
    }
    out << samples << " calibration samples in " << Projects << " projects, " << AuditEntries
        << " audit entries (" << SinceBackup << " since the backup); live file "
        << QFileInfo(pristine).size() / (1024 * 1024) << " MB, made in " << timer.elapsed() << " ms\n";
    out.flush();

    QMap<QString, Figures> figures; // by case and program
    bool ok = true;
    for (int round = 0; round < rounds; ++round) {
        for (const QString &what : {QStringLiteral("check"), QStringLiteral("restore")}) {
            // Each program in turn, starting with another one each round.
            for (int turn = 0; turn < programs.size(); ++turn) {
                const int p = (round + turn) % programs.size();
                QFile::remove(live);
                if (!QFile::copy(pristine, live)) {
                    out << "cannot copy the live file\n";
                    return 1;
                }
                // The copy on the disk before the case starts: its writing
                // would slow the case's own writes down.
                ::sync();
                QProcess child;
                child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
                child.start(programs.at(p), {QStringLiteral("--case"), what, live, backup});
                if (!child.waitForFinished(-1)) {
                    out << programs.at(p) << ": " << child.errorString() << "\n";
                    return 1;
                }
                const QStringList line = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(' ');
                const QString outcome = line.mid(3).join(QLatin1Char(' '));
                out << "round " << round + 1 << ", " << what << ", program " << p + 1 << ": " << line.value(0)
                    << " ms (processor " << line.value(2) << " ms), peak " << line.value(1).toLongLong() / 1024
                    << " MB, " << outcome << "\n";
                out.flush();
                const bool expected = what == QLatin1String("check") ? outcome == QLatin1String("sound")
                                                                     : outcome == QLatin1String("restored");
                ok = ok && expected;
                Figures &into = figures[QStringLiteral("%1 %2").arg(what).arg(p + 1)];
                into.ms << line.value(0).toLongLong();
                into.kB << line.value(1).toLongLong();
                into.processorMs << line.value(2).toLongLong();
            }
        }
    }
    for (int p = 0; p < programs.size(); ++p) {
        out << "program " << p + 1 << " (" << programs.at(p) << "):\n"
            << "  check:   " << summary(figures.value(QStringLiteral("check %1").arg(p + 1))) << "\n"
            << "  restore: " << summary(figures.value(QStringLiteral("restore %1").arg(p + 1))) << "\n";
    }
    return ok ? 0 : 1;
}
