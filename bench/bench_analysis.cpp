// Takes a stored project the way an export does: loading its samples and
// programmes, ramp detection, automatic plateau placing and confirmation, and
// the analyses of both bases. Prints the time of each step for projects of
// several lengths (16 channels, 1 s interval, half of the time each item), so
// that the growth with the number of rows shows; each the best of five runs.
// Usage: bench_analysis [hours...] (default 2 4 8)
#include "data/CalibrationBasis.h"
#include "data/DatabaseCreator.h"
#include "data/Tool.h"
#include "export/ExportDataLoader.h"
#include "export/GbtAnalysis.h"
#include "export/JjfAnalysis.h"
#include "export/PlateauRecognition.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace {
// Probes per row: each stored row carries this many comma-separated values, and autoSegment is
// told the same count.
constexpr int Channels = 16;
// The project record and every sample row are stored under this name, and the loaders find the
// rows through data.Project.
const QString ProjectName = QStringLiteral("bench project");

// Set point and hold of each step; the rows follow them at 2 ℃ per second.
struct Step
{
    // Set point in ℃.
    double temperature;
    // Hold in minutes: profile multiplies it by 60 to get rows, and programme writes it as the
    // step's duration.
    double minutes;
};

// Means of one item: from 25 ℃ through every step, one row per second, until
// `rows` rows are written.
QList<double> profile(const QList<Step> &steps, int rows)
{
    QList<double> means;
    double level = 25.0;
    // The index wraps with the modulo, so the steps repeat until `rows` rows exist; `steps` must
    // not be empty.
    for (int i = 0; means.size() < rows; i = (i + 1) % steps.size()) {
        const Step &step = steps.at(i);
        // Moves 2 ℃ a row until within 2 ℃ of the target. From 25 towards 45 this writes 27, 29, …
        // 43, which is nine rows, and stops there because the gap of 2 is not above 2.
        while (std::fabs(level - step.temperature) > 2.0 && means.size() < rows) {
            level += level < step.temperature ? 2.0 : -2.0;
            means << level;
        }
        // Snaps to the exact set point, so the remaining gap of at most 2 ℃ is closed by the first
        // hold row.
        level = step.temperature;
        for (int s = 0; s < step.minutes * 60 && means.size() < rows; ++s)
            means << level;
    }
    return means;
}

// Writes one row per mean, one second apart as Interval "1" says. The seed starts again on each
// call, so both items carry the same noise sequence. Stops at the first failed insert.
bool store(const QString &model, const QList<double> &means, QTextStream &out)
{
    const QDateTime start(QDate(2024, 5, 1), QTime(8, 0));
    quint32 seed = 7;
    for (int i = 0; i < means.size(); ++i) {
        QStringList values;
        for (int j = 0; j < Channels; ++j) {
            // Unsigned arithmetic wraps modulo 2^32, so this sequence is the same on every run.
            seed = seed * 1664525u + 1013904223u;
            // (seed >> 8) % 21 lies in 0…20, so the offset lies in −0.010…+0.010. For example, a
            // mean of 45 and a remainder of 15 give "45.005".
            values << QString::number(means.at(i) + (seed >> 8) % 21 * 0.001 - 0.01, 'f', 3);
        }
        if (!Tool::addCalibrationData({ProjectName, model,
                                       start.addSecs(i).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
                                       values.join(QLatin1Char(','))})) {
            out << "insert failed\n";
            return false;
        }
    }
    return true;
}

// Builds the record as: number, name, step count, a fixed time, then three parallel comma-joined
// lists. These are the step numbers from 1, the set points and the minutes; 15 steps give
// "1,2,…,15".
Tool::Struct_CyclicFile programme(const QString &number, const QString &name, const QList<Step> &steps)
{
    QStringList numbers, temperatures, durations;
    for (int i = 0; i < steps.size(); ++i) {
        numbers << QString::number(i + 1);
        temperatures << QString::number(steps.at(i).temperature);
        durations << QString::number(steps.at(i).minutes);
    }
    return {number, name, QString::number(steps.size()), QStringLiteral("2024-01-01 00:00:00"),
            numbers.join(','), temperatures.join(','), durations.join(',')};
}

bool run(double hours, QTextStream &out)
{
    // The directory and the database in it are removed when run returns.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PCR.db3"));
    QString error;
    if (!dir.isValid() || !DatabaseCreator::create(path, QStringLiteral("bench"), QStringLiteral("bench"), 1000, &error)) {
        out << "cannot create the database: " << error << "\n";
        return false;
    }
    // Uses the default connection; main removes it after each run so the next run can add it
    // again.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(path);
    if (!db.open()) {
        out << "cannot open the database: " << db.lastError().text() << "\n";
        return false;
    }

    // Half of the time for each item at one row a second: 2 h gives 7200 s, so 3600 rows each.
    const int rowsPerItem = int(hours * 3600 / 2);
    // Fifteen plateaus of 45, 72 and 95 ℃ and six ramp steps, each as long as the item allows.
    QList<Step> uniformity;
    for (int i = 0; i < 15; ++i)
        uniformity.append({i % 3 == 0 ? 45.0 : i % 3 == 1 ? 72.0 : 95.0, std::floor(rowsPerItem / 15.0 / 60.0) - 1});
    QList<Step> rate;
    for (int i = 0; i < 6; ++i)
        rate.append({i % 2 == 0 ? 45.0 : 95.0, std::floor(rowsPerItem / 6.0 / 60.0) - 1});

    Tool::Struct_Calibration project;
    project.CalibrationName = ProjectName;
    project.Time = QStringLiteral("2024-05-01 08:00:00");
    project.Interval = QStringLiteral("1");
    project.ChannelCount = QString::number(Channels);
    project.UniformityFile = QStringLiteral("bench uniformity");
    project.RateFile = QStringLiteral("bench rate");
    // Everything is written in one transaction. The chain stops at the first failure, so nothing
    // later is stored after a failed insert.
    if (!db.transaction() || !Tool::addCalibration(project)
        || !Tool::addCyclicFile(programme(QStringLiteral("10"), project.UniformityFile, uniformity))
        || !Tool::addCyclicFile(programme(QStringLiteral("11"), project.RateFile, rate))
        || !store(ExportDataLoader::UniformityModel, profile(uniformity, rowsPerItem), out)
        || !store(ExportDataLoader::RateModel, profile(rate, rowsPerItem), out) || !db.commit()) {
        out << "cannot store the project\n";
        return false;
    }

    // The machine is shared: each step's best of five runs is printed, and the
    // whole path of the first, cold run.
    constexpr int Runs = 5;
    const QStringList names = {"samples", "programmes", "ramps", "placing", "confirmation", "JJF", "GB/T"};
    // Starts huge so that the first run's time always replaces it through std::min.
    QVector<double> best(names.size(), 1e300);
    double bestWhole = 1e300;
    double firstWhole = 0.0;
    bool ok = true;
    int rows = 0;
    for (int run = 0; run < Runs; ++run) {
        // A fresh ExportData on each run, so every run loads from the database again.
        ExportData data;
        data.Project = project;
        QVector<double> times;
        QElapsedTimer total;
        QElapsedTimer step;
        // Records the milliseconds since the previous lap and restarts the step timer. The seven
        // laps must stay in the order of `names`.
        const auto lap = [&] {
            times << step.nsecsElapsed() / 1e6;
            step.restart();
        };
        total.start();
        step.start();
        // Once ok is false, the later loader calls are skipped, but their laps are still recorded.
        ok = ok && ExportDataLoader::loadCalibrationData(data).isOk();
        lap();
        ok = ok && ExportDataLoader::loadCyclicFiles(data, CalibrationBasis::gbt()).isOk();
        lap();
        ok = ok && ExportDataLoader::detectRateSegments(data).isOk();
        lap();
        const PlateauRecognition::Placement placement = PlateauRecognition::autoSegment(
            data.UniformityRows, data.UniformitySteps, Channels, data.interval(), 0.1, 10.0, 10.0);
        lap();
        QList<std::optional<QDateTime>> lines;
        // Flattens the placement into start, end, start, end, …; it stops at the shorter of the
        // two lists.
        for (int k = 0; k < placement.Starts.size() && k < placement.Ends.size(); ++k)
            lines << placement.Starts.at(k) << placement.Ends.at(k);
        // confirm runs only when a placement was found; it fills data.Plateaus, which both
        // analyses read.
        ok = ok && placement.Found
             && PlateauRecognition::confirm(lines, data.UniformityRows, data.UniformitySteps, data.Plateaus)
                    == PlateauRecognition::Check::Ok;
        lap();
        // Both JJF analyses fall inside one lap.
        const JjfRateResult jjfRate = JjfAnalysis::rate(data);
        const QList<JjfUniformityRow> jjfRows = JjfAnalysis::uniformity(data);
        lap();
        const GbtResult gbt = GbtAnalysis::analyse(data);
        lap();
        const double whole = total.nsecsElapsed() / 1e6;
        if (run == 0)
            firstWhole = whole;
        bestWhole = std::min(bestWhole, whole);
        for (int i = 0; i < names.size(); ++i)
            best[i] = std::min(best[i], times.at(i));
        // The results are checked only after timing, so the check does not add to the laps.
        ok = ok && jjfRate.Valid && jjfRows.size() == 3 && gbt.code == GbtResult::Ok;
        // The count from the last run is the one printed.
        rows = data.UniformityRows.size() + data.RateRows.size();
    }

    QStringList figures;
    for (int i = 0; i < names.size(); ++i)
        figures << QStringLiteral("%1 %2 ms").arg(names.at(i)).arg(best.at(i), 0, 'f', 1);
    out << QStringLiteral("%1 h, %2 rows: %3; whole path %4 ms (%5 µs per row, first run %6 ms)%7\n")
               .arg(hours)
               .arg(rows)
               .arg(figures.join(QStringLiteral(", ")))
               .arg(bestWhole, 0, 'f', 1)
               .arg(rows ? bestWhole * 1000.0 / rows : 0.0, 0, 'f', 2)
               .arg(firstWhole, 0, 'f', 1)
               .arg(ok ? QString() : QStringLiteral(" -- the path failed"));
    out.flush();
    db.close();
    return true;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The page logs a line per analysis; the figures alone are wanted here.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QTextStream out(stdout);
    QList<double> hours;
    for (int i = 1; i < argc; ++i)
        hours << QString::fromLocal8Bit(argv[i]).toDouble();
    if (hours.isEmpty())
        hours = {2, 4, 8};
    for (double h : hours) {
        if (!(h > 0)) {
            out << "usage: bench_analysis [hours...]\n";
            return 2;
        }
        if (!run(h, out))
            return 1;
        // run's handle is gone by now; removing the connection lets the next run add it anew.
        QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
    }
    return 0;
}
