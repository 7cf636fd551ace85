/*
 * Answers the scanner's text commands from a per-channel map, a temperature source and a unit
 * flag, all touched by answer() with the base class's mutex held. Queries produce a reply; set-up
 * commands change m_channels or m_fahrenheit and return empty, so LineInstrument sends nothing. A
 * measurement reads the clock, adds the offset and one noise draw, then converts and scales it per
 * enabled channel.
 */
#include "tests/sims/ScannerSimulator.h"

#include <QMutexLocker>
#include <QRegularExpression>

ScannerSimulator::ScannerSimulator()
    : m_identity(QStringLiteral("FLUKE,1586A,3021005,1.10")), m_source([](double) { return 25.0; })
{
    // reset() empties the map, so after *RST no channel is enabled until one is switched on.
    m_channels[101].enabled = true;
}

void ScannerSimulator::setIdentity(const QString &identity)
{
    QMutexLocker lock(&m_mutex);
    m_identity = identity;
}

void ScannerSimulator::setSource(TemperatureSource source)
{
    QMutexLocker lock(&m_mutex);
    m_source = std::move(source);
}

void ScannerSimulator::setOffset(double celsius)
{
    QMutexLocker lock(&m_mutex);
    m_offset = celsius;
}

void ScannerSimulator::setReadingText(const QString &text)
{
    QMutexLocker lock(&m_mutex);
    m_readingText = text;
}

double ScannerSimulator::reading(double seconds) const
{
    QMutexLocker lock(&m_mutex);
    return m_source(seconds) + m_offset;
}

QList<int> ScannerSimulator::enabledChannels() const
{
    QMutexLocker lock(&m_mutex);
    QList<int> enabled;
    for (auto it = m_channels.cbegin(); it != m_channels.cend(); ++it) {
        if (it->enabled)
            enabled << it.key();
    }
    return enabled;
}

void ScannerSimulator::reset()
{
    m_channels.clear();
    m_fahrenheit = false;
}

QString ScannerSimulator::measure()
{
    // One noise draw serves every channel of the reading, so all enabled channels start from the
    // same temperature before their own scaling.
    const double celsius = m_source(clock().seconds()) + m_offset + noise();
    QStringList fields;
    for (const Channel &channel : qAsConst(m_channels)) {
        if (!channel.enabled)
            continue;
        // Example: 25 ℃ gives 77 ℉; with gain 2 and offset 1 the channel reports +1.550000E+02.
        double value = m_fahrenheit ? celsius * 9.0 / 5.0 + 32.0 : celsius;
        if (channel.scaled)
            value = channel.gain * value + channel.offset;
        fields << QString::asprintf("%+.6E", value);
    }
    // With no channel enabled this is empty, and LineInstrument then sends no reply.
    return fields.join(QLatin1Char(','));
}

QString ScannerSimulator::answer(const QString &command)
{
    if (command == QLatin1String("*IDN?"))
        return m_identity;
    if (command == QLatin1String("READ?"))
        return m_readingText.isEmpty() ? measure() : m_readingText;
    if (command == QLatin1String("*RST")) {
        reset();
        return QString();
    }
    if (command == QLatin1String("UNIT:TEMP C") || command == QLatin1String("UNIT:TEMP F")) {
        m_fahrenheit = command.endsWith(QLatin1Char('F'));
        return QString();
    }
    // A channel command: "<header> <value>,(@<channel>)".
    static const QRegularExpression channelCommand(QStringLiteral("^(\\S+) ([^,]*),\\(@(\\d+)\\)$"));
    const QRegularExpressionMatch match = channelCommand.match(command);
    if (!match.hasMatch())
        return QString();
    const QString header = match.captured(1);
    const QString value = match.captured(2);
    // operator[] creates a default channel for a number not seen before, even when the header
    // turns out to be unrecognised.
    Channel &channel = m_channels[match.captured(3).toInt()];
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    if (header == QLatin1String("ROUT:CHAN:STAT"))
        channel.enabled = value == QLatin1String("ON");
    else if (header == QLatin1String("CALC:SCAL:STAT"))
        channel.scaled = value == QLatin1String("ON");
    else if (header == QLatin1String("CALC:SCAL:GAIN") && isNumber)
        channel.gain = number;
    else if (header == QLatin1String("CALC:SCAL:OFFS") && isNumber)
        channel.offset = number;
    return QString();
}

QString ScannerSimulator::notANumber(const QString &reply) const
{
    // The identity is left as it is, so a NotANumber fault changes only READ? replies.
    return reply == m_identity ? reply : QStringLiteral("OVLD");
}
