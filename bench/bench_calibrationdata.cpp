// Saves the samples of a large project in one transaction, as the item runner
// does, and reads them back; prints rows per second both ways.
// Usage: bench_calibrationdata [rows] (default 100000; 16 channels per row)
#include "data/DatabaseCreator.h"
#include "data/Tool.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTextStream>

namespace {
// Values per row; valuesText writes this many.
constexpr int Channels = 16;

QString valuesText(int row)
{
    // Deterministic per row: (row×7 + channel×13) % 1000 lies in 0…999, giving 25.000…25.999. Row
    // 1, channel 2 gives 33, so "25.033".
    QStringList values;
    for (int channel = 0; channel < Channels; ++channel)
        values << QString::number(25.0 + 0.001 * ((row * 7 + channel * 13) % 1000), 'f', 3);
    return values.join(QLatin1Char(','));
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    // Text that is not a number gives 0, which is rejected as a usage error.
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    if (rows <= 0) {
        out << "usage: bench_calibrationdata [rows]\n";
        return 2;
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PCR.db3"));
    QString error;
    if (!dir.isValid() || !DatabaseCreator::create(path, QStringLiteral("bench"), QStringLiteral("bench"), 1000, &error)) {
        out << "cannot create the database: " << error << "\n";
        return 1;
    }
    {
        // Kept inside the block so the handle is destroyed before removeDatabase below.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        db.setDatabaseName(path);
        if (!db.open()) {
            out << "cannot open the database: " << db.lastError().text() << "\n";
            return 1;
        }

        // Prepare the records first so that only the database work is timed.
        const QDateTime start(QDate(2024, 5, 1), QTime(9, 0));
        QList<Tool::Struct_CalibrationData> samples;
        samples.reserve(rows);
        for (int i = 0; i < rows; ++i) {
            Tool::Struct_CalibrationData sample;
            sample.Name = QStringLiteral("bench project");
            sample.Model = QStringLiteral("均匀度校准");
            // Rows are 500 ms apart, so each time carries milliseconds. The qint64 keeps i × 500
            // from overflowing int on large counts.
            sample.Time = start.addMSecs(qint64(i) * 500).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
            sample.Values = valuesText(i);
            samples << sample;
        }

        QElapsedTimer timer;
        timer.start();
        // The commit is inside the timed write, because one transaction is what the timed path
        // pays for.
        if (!db.transaction()) {
            out << "cannot begin a transaction\n";
            return 1;
        }
        for (const Tool::Struct_CalibrationData &sample : samples) {
            if (!Tool::addCalibrationData(sample)) {
                // Discards the partial insert before exiting.
                db.rollback();
                out << "insert failed\n";
                return 1;
            }
        }
        if (!db.commit()) {
            out << "commit failed: " << db.lastError().text() << "\n";
            return 1;
        }
        const qint64 writeNs = timer.nsecsElapsed();

        QList<Tool::Struct_CalibrationData> read;
        timer.restart();
        const bool ok = Tool::getCalibrationData(read, QStringLiteral("bench project"));
        const qint64 readNs = timer.nsecsElapsed();
        // Passes only if every row came back and the first and last match in stored order.
        if (!ok || read.size() != rows || read.first().Values != samples.first().Values
            || read.last().Time != samples.last().Time) {
            out << "read back failed: " << read.size() << " rows\n";
            return 1;
        }

        out << "rows: " << rows << ", channels: " << Channels << "\n";
        // Rows per second is rows divided by the elapsed seconds.
        out << QStringLiteral("write: %1 s, %2 rows/s\n").arg(writeNs / 1e9, 0, 'f', 3).arg(rows / (writeNs / 1e9), 0, 'f', 0);
        out << QStringLiteral("read:  %1 s, %2 rows/s\n").arg(readNs / 1e9, 0, 'f', 3).arg(rows / (readNs / 1e9), 0, 'f', 0);
        db.close();
    }
    QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
    return 0;
}
