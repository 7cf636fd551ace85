// Restores a backup over a live database again and again while another
// program (the tests' audit writer, a process of its own) commits an audit
// entry every few milliseconds, and counts against what that program says it
// committed: entries lost (committed, yet not in the database in the end),
// entries whose commit failed yet which are there, and the restores made and
// refused, with their mean and longest time. Between two restores the writer
// commits at least one entry.
// Usage: bench_restorewriter [rounds]   (500 unless given)
#include "data/DatabaseBackup.h"
#include "data/DatabaseCreator.h"
#include "data/DatabaseRestore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {
// The entries the writer said were `word` ("committed" or "failed").
QSet<QByteArray> said(const QByteArray &output, const QByteArray &word)
{
    QSet<QByteArray> entries;
    for (const QByteArray &line : output.split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() >= 2 && words.at(0) == word)
            entries << "entry " + QByteArray(words.at(1)).replace(':', "");
    }
    return entries;
}

QSet<QByteArray> writtenEntries(const QString &file)
{
    QSet<QByteArray> entries;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery query(QStringLiteral("select Details from AuditLog where Operator = 'other program'"), db);
            while (query.next())
                entries << query.value(0).toString().toUtf8();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return entries;
}
const char *nameOf(DatabaseRestore::Result result)
{
    switch (result) {
    case DatabaseRestore::Result::Restored:
        return "Restored";
    case DatabaseRestore::Result::LiveInUse:
        return "LiveInUse";
    case DatabaseRestore::Result::LiveUnreadable:
        return "LiveUnreadable";
    case DatabaseRestore::Result::SwapFailed:
        return "SwapFailed";
    default:
        return "another failure";
    }
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int rounds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 500;
    if (rounds <= 0) {
        out << "usage: bench_restorewriter [rounds]\n";
        return 2;
    }
    QTemporaryDir dir;
    const QString live = dir.filePath(QStringLiteral("PCR.db3"));
    const QString backup = dir.filePath(QStringLiteral("2024_05_06_08_00_PCR.db3"));
    const QString stop = dir.filePath(QStringLiteral("stop"));
    QString error;
    if (!dir.isValid() || !DatabaseCreator::create(live, QStringLiteral("bench"), QStringLiteral("bench"), 1000, &error)
        || !DatabaseBackup::copy(live, backup, &error)) {
        out << "cannot make the databases: " << error << "\n";
        return 1;
    }

    QProcess writer;
    writer.start(QStringLiteral(LUMIVERT_AUDITWRITER), {QStringLiteral("write"), live, stop});
    if (!writer.waitForStarted() || !writer.waitForReadyRead(10000)) {
        out << "the writer does not start: " << writer.errorString() << "\n";
        return 1;
    }
    QByteArray output;
    int restored = 0;
    QMap<QString, int> refused; // by result
    qint64 total = 0;
    qint64 longest = 0;
    QElapsedTimer timer;
    for (int round = 0; round < rounds; ++round) {
        timer.start();
        const DatabaseRestore::Result result = DatabaseRestore::restore(backup, live, [] {}, [] {}, &error);
        const qint64 elapsed = timer.elapsed();
        total += elapsed;
        longest = std::max(longest, elapsed);
        if (result == DatabaseRestore::Result::Restored)
            ++restored;
        else
            ++refused[QLatin1String(nameOf(result))];
        // The writer commits again before the next restore.
        const int before = output.count("committed ");
        while (output.count("committed ") == before && writer.waitForReadyRead(1000))
            output += writer.readAllStandardOutput();
    }
    QFile(stop).open(QIODevice::WriteOnly);
    writer.waitForFinished(30000);
    output += writer.readAllStandardOutput();
    const QSet<QByteArray> committed = said(output, "committed");
    const QSet<QByteArray> failed = said(output, "failed");
    const QSet<QByteArray> held = writtenEntries(live);

    out << rounds << " restores: " << restored << " made";
    for (auto it = refused.cbegin(); it != refused.cend(); ++it)
        out << ", " << it.value() << " " << it.key();
    out << "; mean " << double(total) / rounds << " ms, longest " << longest << " ms\n";
    out << "the other program: " << committed.size() << " entries committed, " << failed.size() << " failed\n";
    out << "lost (committed, not in the database): " << (committed - held).size() << "\n";
    out << "failed, yet in the database: " << (failed & held).size() << "\n";
    return (committed - held).isEmpty() && (failed & held).isEmpty() ? 0 : 1;
}
