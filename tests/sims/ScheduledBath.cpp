/*
 * Describes the bath's line protocol to ScheduledInstrument. parse() classifies the first complete
 * line in the buffer and says whether it is answered or slow. answer() builds the reply from that
 * class, keeping the set point and coefficients it is sent. Readings and serial numbers are made
 * from the request's serial, so a test can tell which request a reply answers.
 */
#include "tests/sims/ScheduledBath.h"

#include <cmath>

namespace {

QString lineOf(const QByteArray &bytes)
{
    // Strips every CR and LF, wherever they are in the bytes.
    QString line = QString::fromLatin1(bytes);
    line.remove(QLatin1Char('\r'));
    line.remove(QLatin1Char('\n'));
    return line;
}

QByteArray replyLine(const QString &text)
{
    return text.toLatin1() + "\r\n";
}

} // namespace

ScheduledBath::ScheduledBath(qint64 windowMs, quint64 seed) : ScheduledInstrument(windowMs, seed) {}

double ScheduledBath::temperature(int serial)
{
    // Example: serial 32 reads −100.5 ℃; steps of 1/64 are exact in a double, so
    // serialFromTemperature() maps the value back exactly.
    return -(100.0 + serial / 64.0);
}

int ScheduledBath::serialFromTemperature(double value)
{
    const double m = (-value - 100.0) * 64.0;
    // A value above −100 ℃, off a 1/64 step, or not finite gives -1; the upper bound keeps the
    // cast to int in range.
    if (!std::isfinite(value) || m < 0.0 || m != std::floor(m) || m > 1.0e9)
        return -1;
    return static_cast<int>(m);
}

int ScheduledBath::serialFrom(const QString &serialNumber)
{
    if (!serialNumber.startsWith(QLatin1String("BATH-")))
        return -1;
    bool ok = false;
    // Example: "BATH-42" gives 42; trailing text or an empty number makes toInt fail and gives -1.
    const int serial = serialNumber.mid(5).toInt(&ok, 10);
    return ok ? serial : -1;
}

QStringList ScheduledBath::coefficientNames()
{
    return {QStringLiteral("Rtp"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A4"),
            QStringLiteral("B4")};
}

ScheduledInstrument::Parsed ScheduledBath::parse(const QByteArray &pending) const
{
    Parsed parsed;
    const int end = pending.indexOf('\n');
    if (end < 0)
        return parsed;
    // The length includes the newline.
    parsed.length = end + 1;
    const QString line = lineOf(pending.left(end + 1));
    const int equals = line.indexOf(QLatin1Char('='));
    const QString name = equals < 0 ? line : line.left(equals);
    // Exact matches come first, so a bare "s" is a query while "s=…" sets; equals > 0 excludes a
    // line that begins with '='.
    if (line == QLatin1String("sn") || line == QLatin1String("s")) {
        parsed.kind = line;
    } else if (line == QLatin1String("r")) {
        parsed.kind = line;
        parsed.slow = true;
    } else if (equals > 0 && name == QLatin1String("s")) {
        parsed.kind = QStringLiteral("s=");
        parsed.answers = false;
    } else if (equals > 0 && coefficientNames().contains(name)) {
        parsed.kind = QStringLiteral("coefficient");
        parsed.detail = coefficientNames().indexOf(name);
    } else {
        parsed.kind = QStringLiteral("setting");
        parsed.answers = false;
    }
    return parsed;
}

QByteArray ScheduledBath::answer(const ScheduledRequest &request)
{
    const QString line = lineOf(request.bytes);
    // For a line without '=', indexOf gives -1 and value is the whole line; only the s= and
    // coefficient kinds use it.
    const QString value = line.mid(line.indexOf(QLatin1Char('=')) + 1);
    if (request.kind == QLatin1String("sn"))
        return replyLine(QStringLiteral("sn:BATH-%1").arg(request.serial));
    if (request.kind == QLatin1String("r"))
        return replyLine(QStringLiteral("r: %1 C").arg(temperature(request.serial), 0, 'f', 6));
    if (request.kind == QLatin1String("s"))
        return replyLine(QStringLiteral("set: %1 C").arg(m_setPoint));
    if (request.kind == QLatin1String("s=")) {
        m_setPoint = value;
        return QByteArray();
    }
    if (request.kind == QLatin1String("coefficient")) {
        // detail holds the index parse() found in the same list, so this names the line's
        // coefficient.
        const QString name = coefficientNames().at(request.detail);
        m_coefficients[name] = value;
        return replyLine(name + QStringLiteral(" Save!"));
    }
    return QByteArray();
}

QString ScheduledBath::show(const QByteArray &bytes) const
{
    return QLatin1Char('"') + lineOf(bytes) + QLatin1Char('"');
}
