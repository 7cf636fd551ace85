/*
 * Plays the scanner's line protocol on top of ScheduledInstrument. parse() cuts the input at each
 * LF and names the line, and answer() builds replies that carry the request's serial. The static
 * helpers recover the serial from a reply, so a test can match each reply to its request.
 */
#include "tests/sims/ScheduledScanner.h"

#include <QStringList>

#include <cmath>

namespace {

QString lineOf(const QByteArray &bytes)
{
    QString line = QString::fromLatin1(bytes);
    line.remove(QLatin1Char('\r'));
    line.remove(QLatin1Char('\n'));
    return line;
}

} // namespace

ScheduledScanner::ScheduledScanner(qint64 windowMs, quint64 seed) : ScheduledInstrument(windowMs, seed) {}

double ScheduledScanner::reading(int serial)
{
    // Serial 6 reads 201.5.
    return 200.0 + serial / 4.0;
}

int ScheduledScanner::serialFromReading(double value)
{
    // Inverts reading(): 201.5 gives 6. A value that is not a whole number of quarters above 200,
    // or more than 1e9 quarters above it, gives -1.
    const double m = (value - 200.0) * 4.0;
    if (!std::isfinite(value) || m < 0.0 || m != std::floor(m) || m > 1.0e9)
        return -1;
    return static_cast<int>(m);
}

int ScheduledScanner::serialFrom(const QString &identification)
{
    const QStringList fields = identification.split(QLatin1Char(','));
    // Needs exactly four comma-separated fields, with FLUKE first and SC plus digits third:
    // FLUKE,1586A,SC12,1.0 gives 12.
    if (fields.size() != 4 || fields.at(0) != QLatin1String("FLUKE") || !fields.at(2).startsWith(QLatin1String("SC")))
        return -1;
    bool ok = false;
    const int serial = fields.at(2).mid(2).toInt(&ok, 10);
    return ok ? serial : -1;
}

ScheduledInstrument::Parsed ScheduledScanner::parse(const QByteArray &pending) const
{
    Parsed parsed;
    // With no LF yet the length stays 0, which means wait. The line includes its LF, and CR and LF
    // are stripped before comparing.
    const int end = pending.indexOf('\n');
    if (end < 0)
        return parsed;
    parsed.length = end + 1;
    const QString line = lineOf(pending.left(end + 1));
    if (line == QLatin1String("*IDN?")) {
        parsed.kind = line;
    } else if (line == QLatin1String("READ?")) {
        parsed.kind = line;
        parsed.slow = true;
    } else {
        parsed.kind = QStringLiteral("command");
        // Every other line, an empty one included, is a command with no reply.
        parsed.answers = false;
    }
    return parsed;
}

QByteArray ScheduledScanner::answer(const ScheduledRequest &request)
{
    if (request.kind == QLatin1String("*IDN?"))
        return QStringLiteral("FLUKE,1586A,SC%1,1.0\r\n").arg(request.serial).toLatin1();
    if (request.kind == QLatin1String("READ?"))
        return QString::asprintf("%+.8E\r\n", reading(request.serial)).toLatin1();
    // Commands are recorded when acted on, which schedule() does at once unless the request is
    // lost, ignored or silent.
    m_commands << lineOf(request.bytes);
    return QByteArray();
}

QString ScheduledScanner::show(const QByteArray &bytes) const
{
    return QLatin1Char('"') + lineOf(bytes) + QLatin1Char('"');
}
