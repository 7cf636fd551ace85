// lumivert-sim: the collector, scanner and bath simulators on 127.0.0.1 or on
// pseudo-terminals, so that Lumivert can be tried on one machine without
// instruments. Prints where each one listens and runs until stopped.
#include "instruments/CommSettingsFile.h"
#include "tests/sims/BathSimulator.h"
#include "tests/sims/CollectorProfiles.h"
#include "tests/sims/CollectorSimulator.h"
#include "tests/sims/ScannerSimulator.h"
#include "tests/support/PtyPeer.h"
#include "tests/support/TcpPeer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSettings>
#include <QTextStream>
#include <QTimer>

#include <limits>
#include <memory>

namespace {

// The longest run that --seconds can ask for: its milliseconds fit an int.
constexpr int MaxRunSeconds = std::numeric_limits<int>::max() / 1000;

// "tcp", "tcp:PORT", "pty" or "off".
struct Where
{
    // True only when the text is one of the four accepted forms; anything else, such as "udp",
    // leaves it false.
    bool ok = false;
    bool off = false;
    bool pty = false;
    // Zero for off and pty; for plain "tcp" it is the caller's default port.
    quint16 port = 0;
};

// "tcp:6000" gives port 6000; "tcp:70000" converts but exceeds 65535 and fails; "tcp:" leaves an
// empty number, so toUInt fails. The bath passes 0 as its default, and main refuses a tcp bath
// anyway.
Where parseWhere(const QString &text, quint16 defaultPort)
{
    Where where;
    if (text == QLatin1String("off")) {
        where.ok = where.off = true;
    } else if (text == QLatin1String("pty")) {
        where.ok = where.pty = true;
    } else if (text == QLatin1String("tcp")) {
        where.ok = true;
        where.port = defaultPort;
    } else if (text.startsWith(QLatin1String("tcp:"))) {
        // mid(4) drops the "tcp:" prefix before the number is read.
        const uint port = text.mid(4).toUInt(&where.ok);
        where.ok = where.ok && port <= 65535;
        where.port = static_cast<quint16>(port);
    }
    return where;
}

// The peer of one simulator, kept alive with it.
struct Connection
{
    // start() sets at most one of tcp and pty; both stay null for a simulator that is off.
    std::unique_ptr<TcpPeer> tcp;
    std::unique_ptr<PtyPeer> pty;
    // Filled by start() and used both for the printed address and for --write-config.
    Struct_CommSettings link;

    // Prefers tcp and otherwise returns pty, which is null when neither was started; main calls it
    // only after start() succeeded.
    InstrumentPeer *peer() const
    {
        return tcp ? static_cast<InstrumentPeer *>(tcp.get()) : static_cast<InstrumentPeer *>(pty.get());
    }
};

// Prints the reason to err and returns false when no pseudo-terminal opens or no port can be
// listened on; main then exits with 1.
bool start(const Where &where, const QString &model, Connection &connection, QTextStream &err)
{
    connection.link.Name = model;
    if (where.pty) {
        connection.pty = std::make_unique<PtyPeer>();
        if (!connection.pty->open()) {
            err << model << ": no pseudo-terminal\n";
            return false;
        }
        // The serial mode value; for this link the IP field carries the pseudo-terminal's device
        // name and Port a fixed "9600".
        connection.link.Mode = QStringLiteral("串口");
        connection.link.IP = connection.pty->portName();
        connection.link.Port = QStringLiteral("9600");
        return true;
    }
    connection.tcp = std::make_unique<TcpPeer>();
    // A port that is taken gives way to any free one.
    if (!connection.tcp->listen(where.port) && !connection.tcp->listen(0)) {
        err << model << ": cannot listen on 127.0.0.1\n";
        return false;
    }
    connection.link.Mode = QStringLiteral("网络");
    connection.link.IP = QStringLiteral("127.0.0.1");
    // The port actually bound, so after the fallback to listen(0) it reports the free port that
    // was chosen.
    connection.link.Port = QString::number(connection.tcp->port());
    return true;
}

} // namespace

// Exits with 2 for invalid options, 1 when a link cannot start, and otherwise with the event
// loop's result.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lumivert-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Simulates the collector 8403A, the Fluke 1586A scanner and the ZURE bath. Each runs on 127.0.0.1 "
        "(tcp or tcp:PORT) or on a pseudo-terminal (pty), or not at all (off)."));
    parser.addHelpOption();
    const QCommandLineOption collector(QStringLiteral("collector"), QStringLiteral("Collector: tcp[:PORT] (default tcp:5980), pty or off."),
                                       QStringLiteral("where"), QStringLiteral("tcp"));
    const QCommandLineOption scanner(QStringLiteral("scanner"), QStringLiteral("Scanner: tcp[:PORT] (default tcp:5981), pty or off."),
                                     QStringLiteral("where"), QStringLiteral("tcp"));
    const QCommandLineOption bath(QStringLiteral("bath"), QStringLiteral("Bath: pty (default) or off; it has a serial link only."),
                                  QStringLiteral("where"), QStringLiteral("pty"));
    const QCommandLineOption profile(
        QStringLiteral("profile"),
        QStringLiteral("What the collector's probes measure: bath (the bath's temperature) or a programme that "
                       "the cycler plays from the start at every acquisition: pcr (40 PCR cycles, default); "
                       "jjf-uniformity, jjf-rate, gbt-uniformity, gbt-rate (the built-in programmes 1 and 2 of "
                       "each calibration basis); jjf or gbt (that basis's uniformity programme, then its rate "
                       "programme, in turn)."),
        QStringLiteral("name"), QStringLiteral("pcr"));
    const QCommandLineOption speed(QStringLiteral("speed"), QStringLiteral("Time runs this many times faster (default 1)."),
                                   QStringLiteral("factor"), QStringLiteral("1"));
    const QCommandLineOption address(QStringLiteral("address"), QStringLiteral("The collector's address, 1 to 247 (default 1)."),
                                     QStringLiteral("number"), QStringLiteral("1"));
    const QCommandLineOption noise(QStringLiteral("noise"), QStringLiteral("Standard deviation of every reading in ℃ (default 0.02)."),
                                   QStringLiteral("celsius"), QStringLiteral("0.02"));
    const QCommandLineOption config(QStringLiteral("write-config"),
                                    QStringLiteral("Writes the links into the groups TCollection, TCriteria and "
                                                   "TField of this config.ini."),
                                    QStringLiteral("file"));
    const QCommandLineOption seconds(QStringLiteral("seconds"),
                                     QStringLiteral("Stops after this many seconds, at most %1 (24.8 days).")
                                         .arg(MaxRunSeconds),
                                     QStringLiteral("seconds"));
    parser.addOptions({collector, scanner, bath, profile, speed, address, noise, config, seconds});
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    const Where collectorAt = parseWhere(parser.value(collector), 5980);
    const Where scannerAt = parseWhere(parser.value(scanner), 5981);
    // The bath's default port is 0 because only pty and off pass the check below.
    const Where bathAt = parseWhere(parser.value(bath), 0);
    bool ok = false;
    const double factor = parser.value(speed).toDouble(&ok);
    const bool speedOk = ok && factor > 0;
    const uint collectorAddress = parser.value(address).toUInt(&ok);
    const bool addressOk = ok && collectorAddress >= 1 && collectorAddress <= 247;
    const double sigma = parser.value(noise).toDouble(&ok);
    const bool noiseOk = ok && sigma >= 0;
    // The stop is one timer, which waits at most INT_MAX milliseconds.
    const double runSeconds = parser.value(seconds).toDouble(&ok);
    // Only checked when given. The ceiling keeps runSeconds * 1000 within an int: 2147483 seconds
    // is 2147483000 ms, just under INT_MAX.
    const bool secondsOk = !parser.isSet(seconds) || (ok && runSeconds >= 0 && runSeconds <= MaxRunSeconds);
    const QString profileName = parser.value(profile);
    const bool bathProfile = profileName == QLatin1String("bath");
    RunSource programme;
    // For the "bath" profile the || short-circuits, so CollectorProfiles::source runs, and fills
    // programme, only for other names; an unknown name fails the whole check.
    if (!collectorAt.ok || !scannerAt.ok || !bathAt.ok || (!bathAt.off && !bathAt.pty) || !speedOk || !addressOk
        || !noiseOk || !secondsOk || (!bathProfile && !CollectorProfiles::source(profileName, programme))) {
        err << "invalid options; see --help\n";
        return 2;
    }

    BathSimulator bathSim;
    bathSim.clock().setSpeed(factor);
    bathSim.setTemperature(25.0);
    // With the default noise of 0.02 ℃ the bath gets 0.01, the collector 0.02 and the scanner
    // 0.005.
    bathSim.setNoise(sigma / 2);
    // Ignores its argument and reads the bath's current temperature; it holds bathSim by
    // reference, and bathSim is declared before the other simulators, so it is destroyed after
    // them.
    const TemperatureSource bathTemperature = [&bathSim](double) { return bathSim.temperature(); };

    CollectorSimulator collectorSim;
    collectorSim.clock().setSpeed(factor);
    collectorSim.setAddress(static_cast<quint8>(collectorAddress));
    collectorSim.setNoise(sigma);
    if (bathProfile) {
        // The offsets that follow are ((input * 7) % 11 - 5) * 0.03 ℃: input 0 gets -0.15, input 1
        // gets 0.06, input 2 gets -0.06, and every value lies within ±0.15.
        collectorSim.setSource(-1, bathTemperature);
        // Each probe reads a little off, as real probes do.
        for (int input = 0; input < CollectorSimulator::Inputs; ++input)
            collectorSim.setOffset(input, ((input * 7) % 11 - 5) * 0.03);
    } else {
        // The wells of the cycler's block have their own offsets already.
        collectorSim.setRunSource(programme);
    }

    ScannerSimulator scannerSim;
    scannerSim.clock().setSpeed(factor);
    scannerSim.setNoise(sigma / 4);
    // The scanner also reads the bath's temperature; its link is written to the reference group.
    scannerSim.setSource(bathTemperature);

    // The links are declared after the simulators, so on return their peers are destroyed before
    // the simulators attached to them.
    Connection collectorLink;
    Connection scannerLink;
    Connection bathLink;
    if (!collectorAt.off) {
        if (!start(collectorAt, QStringLiteral("8403A"), collectorLink, err))
            return 1;
        // start() succeeded here, so peer() is not null.
        collectorSim.attach(*collectorLink.peer());
        out << "collector 8403A: " << collectorLink.link.Mode << ' ' << collectorLink.link.IP << ' '
            << collectorLink.link.Port << " (address " << collectorAddress << ", "
            << (bathProfile ? QStringLiteral("following the bath") : CollectorProfiles::description(profileName))
            << ")\n";
        // Shown only when the collector plays a programme at a speed other than 1.
        if (!bathProfile && factor != 1.0)
            out << "note: at a speed other than 1 the holds are shorter than the programme says, and the export's "
                   "automatic plateau recognition does not find them\n";
    }
    if (!scannerAt.off) {
        if (!start(scannerAt, QStringLiteral("Fluke 1586A"), scannerLink, err))
            return 1;
        scannerSim.attach(*scannerLink.peer());
        out << "scanner Fluke 1586A: " << scannerLink.link.Mode << ' ' << scannerLink.link.IP << ' '
            << scannerLink.link.Port << '\n';
    }
    if (!bathAt.off) {
        if (!start(bathAt, QStringLiteral("ZURE"), bathLink, err))
            return 1;
        bathSim.attach(*bathLink.peer());
        out << "bath ZURE: " << bathLink.link.Mode << ' ' << bathLink.link.IP << ' ' << bathLink.link.Port << '\n';
    }
    if (parser.isSet(config)) {
        QSettings settings(parser.value(config), QSettings::IniFormat);
        // The mode values are non-ASCII text, so the file is written as UTF-8; only links that run
        // are written below.
        settings.setIniCodec("UTF-8");
        if (!collectorAt.off)
            CommSettingsFile::Write(settings, CommSettingsFile::CollectorGroup(), collectorLink.link);
        if (!scannerAt.off)
            CommSettingsFile::Write(settings, CommSettingsFile::ReferenceGroup(), scannerLink.link);
        if (!bathAt.off)
            CommSettingsFile::Write(settings, CommSettingsFile::BathGroup(), bathLink.link);
        // Writes the settings to the file before the message says they were written.
        settings.sync();
        out << "links written to " << parser.value(config) << '\n';
    }
    out << "running; Ctrl+C stops\n";
    // Flushes so the listening addresses appear before the event loop takes over, also when stdout
    // is a pipe.
    out.flush();

    // Without --seconds there is no timer and the loop runs until the process is stopped; a value
    // of 0 quits as soon as the loop starts.
    if (parser.isSet(seconds))
        QTimer::singleShot(static_cast<int>(runSeconds * 1000), &app, &QCoreApplication::quit);
    return app.exec();
}
