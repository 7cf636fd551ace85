/*
 * Drives a SCPI scanner over serial or TCP through DriverLink, with ScpiCommands building the
 * command text. Every command written is followed by a fixed pause, and replies are read as text
 * lines. A measurement sends the read command and then waits repeatedly for a reply line, which
 * ends early when a stop is asked. The two overrides keep stray non-text bytes and bare line ends
 * from being taken as replies.
 */
#include "instruments/scanner/Criteria1586A.h"

#include "instruments/links/LinkKind.h"
#include "instruments/scanner/ScpiCommands.h"


namespace {

DriverTiming scannerTiming()
{
    DriverTiming timing;
    timing.openPolls = 120;
    timing.replyPolls = 300;
    timing.pauseMs = 200;   // after every command
    timing.readWaits = 40;
    return timing;
}

// A byte that a reply line may hold: printable ASCII, or its line end.
bool lineByte(char byte)
{
    // For example, tab, NUL or bytes above 0x7E are not line bytes.
    return (byte >= 0x20 && byte <= 0x7E) || byte == '\r' || byte == '\n';
}

QStringList words(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *word : list)
        result << QString::fromUtf8(word);
    return result;
}

} // namespace

Criteria1586A::Criteria1586A()
    : DriverLink(scannerTiming()),
      connectTypes{LinkWord::Serial(), LinkWord::Network()},
      speeds(words({"快速", "中速", "慢速"})),
      units(words({"℃", "℉", "%RH", "psi", "mbar", "bar", "Pa", "KPa", "MPa", "mV", "V", "Ω", "kΩ", "MΩ"})),
      cjcModes(words({"内部补偿", "外部补偿", "固定冷端"})),
      wiringOne(words({"二线制"})),
      wiringTwo(words({"二线制", "四线制"})),
      wiringThree(words({"二线制", "三线制", "四线制"})),
      sensorTypes(words({"热电偶", "热敏电阻", "铂电阻", "直流电压", "电阻", "直流电流"})),
      resistanceRanges(words({"自动", "100Ω", "1kΩ", "10kΩ", "100kΩ", "1MΩ", "10MΩ"})),
      thermocoupleTypes(words({"K", "T", "R", "S", "J", "N", "E", "B", "C", "D", "G", "L", "M", "U", "W", "POLY"})),
      rtdTypes(words({"ITS90", "PT385", "PT392", "CVD"})),
      thermistorTypes(words({"R(T)", "2.252kΩ", "5kΩ", "10kΩ"})),
      voltageRanges(words({"自动", "100mV", "1V", "10V", "50V"})),
      currentRanges(words({"自动", "100μA", "1mA", "10mA", "100mA"}))
{
    WireTransport(this);
}

bool Criteria1586A::Open(QString mode, QString address, QString rate)
{
    return OpenLink(mode, address, rate);
}

bool Criteria1586A::Close()
{
    return CloseLink();
}

bool Criteria1586A::WriteData(QString command)
{
    // toLatin1 turns any character outside Latin-1 into '?'.
    if (!Send(command.toLatin1()))
        return false;
    Pause(Timing().pauseMs);
    return true;
}

bool Criteria1586A::ReadData(QString &reply)
{
    return ReadLine(reply);
}

bool Criteria1586A::ReadSN(QString &sn)
{
    QString line;
    if (!WriteData(ScpiCommands::Identify()) || !ReadData(line))
        return false;
    // The identification line is returned even when the ScpiCommands check rejects it and the call
    // returns false.
    sn = line;
    return ScpiCommands::IsFluke(line);
}

bool Criteria1586A::SetRate(const QString &speedWord)
{
    return WriteData(ScpiCommands::Rate(speedWord));
}

bool Criteria1586A::ReadAll(QStringList &fields)
{
    if (!WriteData(ScpiCommands::Read()))
        return false;
    // A slow measurement may take many reply waits; a stop ends them after the one running.
    for (int wait = 0; wait < Timing().readWaits && (wait == 0 || !StopAsked()); ++wait) {
        QString line;
        if (ReadData(line)) {
            fields = line.split(QLatin1Char(','));
            return true;
        }
    }
    return false;
}

bool Criteria1586A::ReadValue(double &value)
{
    QStringList fields;
    // The fields are joined back together, so the reading is parsed from the whole reply line.
    return ReadAll(fields) && ScpiCommands::Reading(fields.join(QLatin1Char(',')), value);
}

bool Criteria1586A::SetChannel(Struct_ChannelConfig config)
{
    // The steps are reset, the first speed word, then the channel setup, and the chain stops at
    // the first failed write.
    return WriteData(ScpiCommands::Reset()) && SetRate(speeds.first()) && SetChannelConfig(config);
}

bool Criteria1586A::SetChannelConfig(const Struct_ChannelConfig &config)
{
    const QString unit = ScpiCommands::Unit(config.Unit);
    if (!unit.isEmpty() && !WriteData(unit))
        return false;
    const QString suffix = ScpiCommands::ChannelSuffix(config.Channel);
    const QStringList commands = ScpiCommands::ChannelSetup(config);
    for (const QString &command : commands) {
        // Every setup command is sent with the channel suffix appended. An empty unit string above
        // sends no unit command.
        if (!WriteData(command + suffix))
            return false;
    }
    return true;
}

int Criteria1586A::LateReplyLength(const QByteArray &owed, const QByteArray &received) const
{
    // When every byte of the base length is a CR or LF, the result is -1. For example, a base
    // length of 2 over "\r\n" gives -1, and a base length of 0 stays 0.
    const int length = DriverLink::LateReplyLength(owed, received);
    for (int i = 0; i < length; ++i) {
        if (received.at(i) != '\r' && received.at(i) != '\n')
            return length;
    }
    return length > 0 ? -1 : 0;
}

int Criteria1586A::NoiseLength(const QByteArray &received, const QList<QByteArray> &, Noise &noise) const
{
    int length = 0;
    // Counts the leading bytes that are not line bytes. For example, "\x00\xFF1.2\r\n" gives 2,
    // and text that begins with a line byte gives 0.
    while (length < received.size() && !lineByte(received.at(length)))
        ++length;
    noise = Noise::Stray;
    return length;
}
