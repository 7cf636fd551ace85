/*
 * Builds the text lines the 1586A scanner understands, with no I/O of its own: fixed queries, rate
 * and unit lines, the ordered set-up list for one channel, and checks of replies. ChannelSetup
 * always starts with the channel-on line. It then hands the sensor type to one of the helpers in
 * the anonymous namespace, and each helper appends to the shared list in the order the lines must
 * be sent. It always ends with the three scaling lines. Every word, Chinese or not, is matched
 * exactly as stored.
 */
#include "instruments/scanner/ScpiCommands.h"

#include <cmath>

namespace {

// Complete lines end in CR LF; the set-up pieces leave it off because ChannelSuffix supplies it.
const QString Crlf = QStringLiteral("\r\n");

// Each coefficient text as it stands, followed by a comma.
QString withCommas(std::initializer_list<QString> texts)
{
    QString joined;
    // Every text gets a trailing comma, the last one too: {"1.0", "2.0"} gives "1.0,2.0,". An
    // empty text still adds its comma, so each coefficient keeps its position.
    for (const QString &text : texts)
        joined += text + QLatin1Char(',');
    return joined;
}

// Picks one of three texts by the exact wiring word; any other word, empty included, gives an
// empty string.
QString byWiring(const QString &wiring, const QString &two, const QString &three, const QString &four)
{
    if (wiring == QStringLiteral("二线制"))
        return two;
    if (wiring == QStringLiteral("三线制"))
        return three;
    if (wiring == QStringLiteral("四线制"))
        return four;
    return QString();
}

void thermocouple(const Struct_ChannelConfig &c, QStringList &commands)
{
    const QString prefix = QStringLiteral("TEMP:TC:");
    // The type line always goes first and carries the conversion word as it stands, e.g.
    // "TEMP:TC:TYPE K,".
    commands << prefix + QStringLiteral("TYPE ") + c.Conversion + QLatin1Char(',');
    // Only S and R take coefficients (four), and POLY takes seven; other conversions send none.
    if (c.Conversion == QLatin1String("S") || c.Conversion == QLatin1String("R"))
        commands << prefix + c.Conversion + QStringLiteral(":COEF ") + withCommas({c.C1, c.C2, c.C3, c.C4});
    else if (c.Conversion == QLatin1String("POLY"))
        commands << prefix + QStringLiteral("POLY:COEF ") + withCommas({c.C1, c.C2, c.C3, c.C4, c.C5, c.C6, c.C7});
    // The front input has no reference junction of its own.
    if (c.Channel == 1)
        return;
    // The reference-junction lines come last. A fixed junction needs a second line with its
    // temperature text. A CJC mode matching none of the three adds no junction line.
    if (c.CjcMode == QStringLiteral("内部补偿")) {
        commands << prefix + QStringLiteral("RJUN:TYPE INT,");
    } else if (c.CjcMode == QStringLiteral("外部补偿")) {
        commands << prefix + QStringLiteral("RJUN:TYPE EXT,");
    } else if (c.CjcMode == QStringLiteral("固定冷端")) {
        commands << prefix + QStringLiteral("RJUN:TYPE FIX,");
        commands << prefix + QStringLiteral("RJUN ") + c.CjcTemperature + QLatin1Char(',');
    }
}

void thermistor(const Struct_ChannelConfig &c, QStringList &commands)
{
    // Two-wire maps to the THER tree and four-wire to FTH; the three-wire choice is given an empty
    // text here.
    const QString prefix = byWiring(c.Wiring, QStringLiteral("TEMP:THER:"), QString(), QStringLiteral("TEMP:FTH:"));
    if (c.Conversion == QStringLiteral("2.252kΩ"))
        commands << prefix + QStringLiteral("TYPE R2K2,");
    else if (c.Conversion == QStringLiteral("5kΩ"))
        commands << prefix + QStringLiteral("TYPE R5K,");
    else if (c.Conversion == QStringLiteral("10kΩ"))
        commands << prefix + QStringLiteral("TYPE R10K,");
    else if (c.Conversion == QLatin1String("R(T)"))
        commands << prefix + QStringLiteral("TYPE RPOL,")
                 << prefix + QStringLiteral("RPOL:COEF ") + withCommas({c.C1, c.C2, c.C3, c.C4});
    // Independent of the conversion, an "Ohm" unit adds a line switching the result to resistance,
    // after the type lines.
    if (c.Unit == QLatin1String("Ohm"))
        commands << prefix + QStringLiteral("CALC:RES ON,");
}

void rtd(const Struct_ChannelConfig &c, QStringList &commands)
{
    // Each wiring has its own tree: two-wire RTD, three-wire TRTD, four-wire FRTD.
    const QString prefix = byWiring(c.Wiring, QStringLiteral("TEMP:RTD:"), QStringLiteral("TEMP:TRTD:"),
                                     QStringLiteral("TEMP:FRTD:"));
    QString type;
    // The instrument's type word is kept because the coefficient commands below hang under it.
    if (c.Conversion == QLatin1String("PT385"))
        type = QStringLiteral("A385");
    else if (c.Conversion == QLatin1String("PT392"))
        type = QStringLiteral("A392");
    else if (c.Conversion == QLatin1String("CVD"))
        type = QStringLiteral("ABC");
    else if (c.Conversion == QLatin1String("ITS90"))
        type = QStringLiteral("SPRT");
    commands << prefix + QStringLiteral("TYPE ") + type + QLatin1Char(',');
    // Sub-commands are built on prefix plus type, e.g. four-wire PT385 gives "TEMP:FRTD:A385:RZER
    // " followed by C5 and a comma.
    const QString typed = prefix + type;
    // PT385, PT392 and CVD take their RZER value from C5; only CVD adds C1 to C3 as coefficients.
    if (c.Conversion == QLatin1String("PT385") || c.Conversion == QLatin1String("PT392")
        || c.Conversion == QLatin1String("CVD"))
        commands << typed + QStringLiteral(":RZER ") + c.C5 + QLatin1Char(',');
    if (c.Conversion == QLatin1String("CVD"))
        commands << typed + QStringLiteral(":COEF ") + withCommas({c.C1, c.C2, c.C3});
    // ITS90 reuses C5 for RTPW and splits the rest: C1 to C4 go to the high set, C6 and C7 to the
    // low set.
    if (c.Conversion == QLatin1String("ITS90")) {
        commands << typed + QStringLiteral(":RTPW ") + c.C5 + QLatin1Char(',');
        commands << typed + QStringLiteral(":COEF:HIGH ") + withCommas({c.C1, c.C2, c.C3, c.C4});
        commands << typed + QStringLiteral(":COEF:LOW ") + withCommas({c.C6, c.C7});
    }
}

// Range text by conversion for voltage, current and resistance; empty when
// the conversion has none.
QString rangeText(const QString &group, const QString &conversion)
{
    // Auto range is checked first and is the same for every group; its text starts with a colon
    // because it extends the prefix, giving e.g. "VOLT:RANG:AUTO ON,".
    if (conversion == QStringLiteral("自动"))
        return QStringLiteral(":AUTO ON,");
    // Each table pairs the display word with the value sent, already with its leading space and
    // trailing comma; static, so built once.
    static const QList<QPair<QString, QString>> voltage{
        {QStringLiteral("100mV"), QStringLiteral(" 0.1,")}, {QStringLiteral("1V"), QStringLiteral(" 1,")},
        {QStringLiteral("10V"), QStringLiteral(" 10,")},    {QStringLiteral("50V"), QStringLiteral(" 50,")},
        {QStringLiteral("100V"), QStringLiteral(" 100,")},  {QStringLiteral("150V"), QStringLiteral(" 150,")}};
    static const QList<QPair<QString, QString>> current{
        {QStringLiteral("100μA"), QStringLiteral(" 1e-04,")}, {QStringLiteral("1mA"), QStringLiteral(" 1e-03,")},
        {QStringLiteral("10mA"), QStringLiteral(" 1e-02,")},  {QStringLiteral("100mA"), QStringLiteral(" 1e-01,")}};
    static const QList<QPair<QString, QString>> resistance{
        {QStringLiteral("100Ω"), QStringLiteral(" 1e+02,")},  {QStringLiteral("1kΩ"), QStringLiteral(" 1e+03,")},
        {QStringLiteral("10kΩ"), QStringLiteral(" 1e+04,")},  {QStringLiteral("100kΩ"), QStringLiteral(" 1e+05,")},
        {QStringLiteral("1MΩ"), QStringLiteral(" 1e+06,")},   {QStringLiteral("10MΩ"), QStringLiteral(" 1e+07,")}};
    // Any group other than voltage or current falls to the resistance table.
    const QList<QPair<QString, QString>> &table =
        group == QLatin1String("voltage") ? voltage : group == QLatin1String("current") ? current : resistance;
    // Linear search by exact match: "10V" in the voltage group gives " 10,". A word in no entry
    // gives an empty string, and range() then adds no line.
    for (const auto &entry : table) {
        if (entry.first == conversion)
            return entry.second;
    }
    return QString();
}

void range(const Struct_ChannelConfig &c, QStringList &commands)
{
    QString prefix;
    QString group;
    // AC and DC share a value table but differ in prefix, e.g. DC voltage at 10V gives "VOLT:RANG
    // 10,".
    if (c.SensorType == QStringLiteral("直流电压")) {
        prefix = QStringLiteral("VOLT:RANG");
        group = QStringLiteral("voltage");
    } else if (c.SensorType == QStringLiteral("交流电压")) {
        prefix = QStringLiteral("VOLT:AC:RANG");
        group = QStringLiteral("voltage");
    } else if (c.SensorType == QStringLiteral("直流电流")) {
        prefix = QStringLiteral("CURR:RANG");
        group = QStringLiteral("current");
    } else if (c.SensorType == QStringLiteral("交流电流")) {
        prefix = QStringLiteral("CURR:AC:RANG");
        group = QStringLiteral("current");
    } else {
        // Any other type reaching here is resistance, whose tree depends on wiring: two-wire RES,
        // four-wire FRES.
        prefix = byWiring(c.Wiring, QStringLiteral("RES:RANG"), QString(), QStringLiteral("FRES:RANG"));
        group = QStringLiteral("resistance");
    }
    const QString text = rangeText(group, c.Conversion);
    if (!text.isEmpty())
        commands << prefix + text;
}

} // namespace

QString ScpiCommands::Identify()
{
    return QStringLiteral("*IDN?") + Crlf;
}

QString ScpiCommands::Reset()
{
    return QStringLiteral("*RST") + Crlf;
}

QString ScpiCommands::Read()
{
    return QStringLiteral("READ?") + Crlf;
}

QString ScpiCommands::Rate(const QString &speedWord)
{
    QString word;
    if (speedWord == QStringLiteral("快速"))
        word = QStringLiteral("FAST");
    else if (speedWord == QStringLiteral("中速"))
        word = QStringLiteral("MED");
    else if (speedWord == QStringLiteral("慢速"))
        word = QStringLiteral("SLOW");
    return QStringLiteral("RATE ") + word + Crlf;
}

QString ScpiCommands::Unit(const QString &unit)
{
    if (unit == QStringLiteral("℉"))
        return QStringLiteral("UNIT:TEMP F") + Crlf;
    if (unit == QStringLiteral("℃"))
        return QStringLiteral("UNIT:TEMP C") + Crlf;
    return QString();
}

QString ScpiCommands::ChannelSuffix(quint32 channel)
{
    const QString number = channel == 1 ? QStringLiteral("001") : QString::number(channel);
    return QStringLiteral("(@") + number + QLatin1Char(')') + Crlf;
}

QString ScpiCommands::ScaleNumber(float value)
{
    // Six significant digits in g format hide float noise: 0.1f widens to 0.100000001490116 but
    // prints as "0.1", and 1e-5f prints as "1e-05".
    return QString::number(static_cast<double>(value), 'g', 6);
}

QStringList ScpiCommands::ChannelSetup(const Struct_ChannelConfig &config)
{
    // Switching the channel on always comes before any sensor line.
    QStringList commands{QStringLiteral("ROUT:CHAN:STAT ON,")};
    // An unknown type adds no sensor lines, but the channel-on and scaling lines still go out.
    const QString &type = config.SensorType;
    if (type == QStringLiteral("热电偶"))
        thermocouple(config, commands);
    else if (type == QStringLiteral("热敏电阻"))
        thermistor(config, commands);
    else if (type == QStringLiteral("铂电阻"))
        rtd(config, commands);
    else if (type == QStringLiteral("直流电压") || type == QStringLiteral("交流电压")
             || type == QStringLiteral("直流电流") || type == QStringLiteral("交流电流")
             || type == QStringLiteral("电阻"))
        range(config, commands);
    else if (type == QStringLiteral("频率"))
        commands << QStringLiteral("CONF:FREQ");
    // Scaling always ends the list, even for gain 1 and offset 0. For example, a K thermocouple on
    // channel 101 with internal CJC, gain 1 and offset 0 gives ROUT:CHAN:STAT ON, then
    // TEMP:TC:TYPE K, then TEMP:TC:RJUN:TYPE INT, then CALC:SCAL:STAT ON, then CALC:SCAL:GAIN 1,
    // then CALC:SCAL:OFFS 0,.
    commands << QStringLiteral("CALC:SCAL:STAT ON,")
             << QStringLiteral("CALC:SCAL:GAIN ") + ScaleNumber(config.Gain) + QLatin1Char(',')
             << QStringLiteral("CALC:SCAL:OFFS ") + ScaleNumber(config.Offset) + QLatin1Char(',');
    return commands;
}

bool ScpiCommands::IsFluke(const QString &identification)
{
    return identification.contains(QLatin1String("FLUKE"));
}

bool ScpiCommands::Reading(const QString &reply, double &value)
{
    // A reply with a comma holds several fields and is refused: "1.23,4.56" splits into two. An
    // empty reply is one empty field, which does not convert.
    const QStringList fields = reply.split(QLatin1Char(','));
    if (fields.size() != 1)
        return false;
    bool ok = false;
    const double number = fields.first().toDouble(&ok);
    // A text that converts to infinity or NaN is refused as well. On any refusal the caller's
    // value is left as it was.
    if (!ok || !std::isfinite(number))
        return false;
    value = number;
    return true;
}
