// Records a simulated 8-hour uniformity run (16 channels, 1 s interval, 28,800
// readings) through the acquisition dialog, its table and chart, as fast as the
// simulated collector answers over TCP, then saves it; prints the readings per
// second, the GUI thread's cost of one reading at the start and at the end of
// the run, and the save time.
// Usage: QT_QPA_PLATFORM=offscreen bench_acquisition [readings] (default 28800)
#include "calibration/CalibrationGetData.h"
#include "calibration/CalibrationSave.h"
#include "calibration/CollectorFactory.h"
#include "data/DatabaseCreator.h"
#include "instruments/collector/Collection8403A.h"
#include "tests/calibration/CalibrationFixtures.h"
#include "tests/calibration/VirtualClock.h"
#include "tests/sims/CollectorSimulator.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/TcpPeer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <cmath>

namespace {
// Sixteen simulated inputs, one per channel of the probe file used below.
constexpr int Channels = 16;
// A busy-time sample is taken every 1000 readings, and at least two samples are needed to compare
// the start with the end.
constexpr int Window = 1000;   // readings per figure

// Adds up the time the GUI thread spends handling events (outermost only);
// the driver's, the worker's and the simulator's threads pass through.
class TimedApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        // Events delivered in any other thread are passed on without timing.
        if (QThread::currentThread() != thread())
            return QApplication::notify(receiver, event);
        // Nested deliveries, such as events sent while another is being handled, are timed only
        // through the outermost call, so no nanosecond is counted twice.
        if (m_depth++ > 0) {
            const bool handled = QApplication::notify(receiver, event);
            --m_depth;
            return handled;
        }
        QElapsedTimer timer;
        timer.start();
        const bool handled = QApplication::notify(receiver, event);
        busyNs += timer.nsecsElapsed();
        --m_depth;
        return handled;
    }

    qint64 busyNs = 0;

private:
    int m_depth = 0;
};
} // namespace

int main(int argc, char *argv[])
{
    // Offscreen by default, so the dialog runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TimedApplication app(argc, argv);
    QTextStream out(stdout);
    // A non-numeric argument gives 0 and ends at the usage line below.
    const int readings = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 28800;
    if (readings < 2 * Window) {
        out << "usage: bench_acquisition [readings >= " << 2 * Window << "]\n";
        return 2;
    }
    // Debug and info output is dropped so it does not slow the run; warnings and worse still reach
    // stderr.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            fprintf(stderr, "%s\n", qPrintable(message));
    });

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PCR.db3"));
    QString error;
    if (!dir.isValid() || !DatabaseCreator::create(path, QStringLiteral("bench"), QStringLiteral("bench"), 1000, &error)) {
        out << "cannot create the database: " << error << "\n";
        return 1;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(path);
    if (!db.open()) {
        out << "cannot open the database: " << db.lastError().text() << "\n";
        return 1;
    }

    CollectorSimulator sim;
    TcpPeer peer;
    if (!peer.listen()) {
        out << "cannot listen on 127.0.0.1\n";
        return 1;
    }
    sim.attach(peer);
    // Each input follows 60 + 0.1·input + 35·sin(t/60); for example, input 3 reads 60.3 at t = 0.
    for (int input = 0; input < Channels; ++input)
        sim.setSource(input, [input](double seconds) { return 60.0 + input * 0.1 + 35.0 * std::sin(seconds / 60.0); });
    // The driver looks for the reply every millisecond rather than every ten.
    CollectorFactory::setMaker([] {
        auto *collector = new Collection8403A;
        DriverTiming timing = collector->Timing();
        // 3000 polls of 1 ms each.
        timing.replyPollMs = 1;
        timing.replyPolls = 3000;
        collector->SetTiming(timing);
        return collector;
    });

    Struct_SystemInfo info;
    info.TemperatureUnit = QStringLiteral("℃");
    info.TemperatureAccuracy = 2;
    info.CurrentStandardizer = CalibrationFixtures::probeFile(Channels);
    info.CurrentElectrometer = CalibrationFixtures::instrument(QStringLiteral("网络"), QStringLiteral("127.0.0.1"),
                                                               QString::number(peer.port()));
    info.CurrentCalibration.CalibrationName = QStringLiteral("bench");
    info.CurrentCalibration.Interval = QStringLiteral("1");
    info.CurrentCalibration.ChannelCount = QString::number(Channels);

    ModalAnswerer answerer;
    const QDateTime start = QDateTime::currentDateTime();
    VirtualClock clock(start);
    CalibrationGetData dialog(nullptr, &clock);
    dialog.show();

    // GUI busy time at each window's end, by reading index.
    QVector<qint64> busyAt;
    QVector<qint64> wallAt;
    QElapsedTimer wall;
    // Fires at indices 999, 1999 and so on, sampling busy and wall time once per window.
    QObject::connect(&dialog, &CalibrationGetData::DisplayData_signals, &dialog, [&](int index, const QStringList &) {
        if ((index + 1) % Window == 0) {
            busyAt << app.busyNs;
            wallAt << wall.nsecsElapsed();
        }
    });
    QEventLoop loop;
    // Queued, so the loop ends only after the dialog has finished handling its own close.
    QObject::connect(&dialog, &CalibrationGetData::Close_signals, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    wall.start();
    // Reset so the set-up above is not counted as reading cost.
    app.busyNs = 0;
    // With a 1 s interval, readings span (readings − 1) s: 28,800 readings start at 0 and end at
    // 28,799,000 ms.
    dialog.SetSystemInfo(&info, start, (readings - 1) * 1000);
    loop.exec();
    const qint64 elapsedNs = wall.nsecsElapsed();

    const QList<Struct_CalibrationSample> samples = dialog.Samples();
    // On a short run the texts of the message boxes answered during it tell why it stopped.
    if (samples.size() != readings || busyAt.size() < 2) {
        out << "the run ended after " << samples.size() << " readings: " << answerer.texts().join(" / ") << "\n";
        return 1;
    }
    out << "readings: " << samples.size() << " in " << QString::number(elapsedNs / 1e9, 'f', 1) << " s, "
        << QString::number(samples.size() / (elapsedNs / 1e9), 'f', 0) << " readings/s through table and chart\n";
    out << "GUI thread per reading (table row, chart point, repaints), by window of " << Window << " readings:\n";
    for (int i = 0; i < busyAt.size(); ++i) {
        // Prints the first and last windows and every fourth one (i = 3, 7, 11, …).
        if (i != 0 && i != busyAt.size() - 1 && i % 4 != 3)
            continue;
        // Consecutive samples are subtracted to get one window's share; for example, 2,500,000 ns
        // over 1000 readings prints 2.5 us.
        const qint64 busy = busyAt.at(i) - (i ? busyAt.at(i - 1) : 0);
        const qint64 span = wallAt.at(i) - (i ? wallAt.at(i - 1) : 0);
        out << "  readings " << i * Window << ".." << (i + 1) * Window - 1 << ": "
            << QString::number(busy / 1e3 / Window, 'f', 1) << " us busy, "
            << QString::number(span / 1e3 / Window, 'f', 1) << " us apart\n";
    }
    const qint64 first = busyAt.first();
    // The last window alone, measured the same way as the first.
    const qint64 last = busyAt.last() - busyAt.at(busyAt.size() - 2);
    out << "one row at the start: " << QString::number(first / 1e3 / Window, 'f', 1) << " us, at the end: "
        << QString::number(last / 1e3 / Window, 'f', 1) << " us\n";
    out.flush();

    QElapsedTimer save;
    save.start();
    if (!CalibrationSave::save(info.CurrentCalibration, samples, {})) {
        out << "the save failed\n";
        return 1;
    }
    out << "save of " << samples.size() << " readings: " << save.elapsed() << " ms\n";
    return 0;
}
