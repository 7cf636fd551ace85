/*
 * Turns a probe file's comma lists and the page's reference fields into channel records for the
 * collector and the reference instrument. channelCount is the gate. collector reads each list by
 * position with value(), so an entry missing from a list would become an empty text, and
 * channelCount refuses any file where that could happen.
 */
#include "probe/ProbeRunChannels.h"

#include "instruments/DeviceFactory.h"
#include "instruments/bath/BathLines.h"

namespace {
QStringList entries(const QString &list)
{
    // Empty entries are kept so that positions line up across the lists: "1,,3" is three entries,
    // and the empty one then fails the number check.
    return list.split(QLatin1Char(','), Qt::KeepEmptyParts);
}
} // namespace

int ProbeRunChannels::channelCount(const Tool::Struct_Standardizer &file)
{
    bool ok = false;
    const int count = file.ChannelCount.trimmed().toInt(&ok, 10);
    // A count that is not a decimal integer fails the parse and gives 0, just as a count outside 1
    // to 16 does.
    if (!ok || count < 1 || count > 16)
        return 0;
    const QStringList numbers = entries(file.ChannelNumbers);
    if (numbers.size() != count)
        return 0;
    for (const QString &number : numbers) {
        number.trimmed().toUInt(&ok, 10);
        if (!ok)
            return 0;
    }
    for (const QString *list : {&file.Sensors, &file.Conversions, &file.Scales, &file.Offsets, &file.B0_R0, &file.B1,
                                &file.B2, &file.B3}) {
        if (entries(*list).size() < count)
            return 0;
    }
    return count;
}

QList<Struct_ChannelConfig> ProbeRunChannels::collector(const Tool::Struct_Standardizer &file, bool ohm)
{
    const QStringList numbers = entries(file.ChannelNumbers);
    const QStringList sensors = entries(file.Sensors);
    const QStringList conversions = entries(file.Conversions);
    const QStringList scales = entries(file.Scales);
    const QStringList offsets = entries(file.Offsets);
    const QStringList b0 = entries(file.B0_R0);
    const QStringList b1 = entries(file.B1);
    const QStringList b2 = entries(file.B2);
    const QStringList b3 = entries(file.B3);
    QList<Struct_ChannelConfig> channels;
    for (int i = 0; i < numbers.size(); ++i) {
        Struct_ChannelConfig channel;
        channel.Channel = numbers.at(i).trimmed().toUInt();
        channel.SensorType = QStringLiteral("热敏电阻");
        channel.Conversion = conversions.value(i);
        channel.Wiring = wiring(sensors.value(i));
        channel.Unit = ohm ? QStringLiteral("Ohm") : QStringLiteral("℃");
        channel.C1 = b0.value(i);
        channel.C2 = b1.value(i);
        channel.C3 = b2.value(i);
        channel.C4 = b3.value(i);
        // Collector channels carry four coefficients; the other three are fixed at "0".
        channel.C5 = channel.C6 = channel.C7 = QStringLiteral("0");
        // A scale or offset that is not a number becomes 0.
        channel.Gain = scales.value(i).toFloat();
        channel.Offset = offsets.value(i).toFloat();
        channels << channel;
    }
    return channels;
}

Struct_ChannelConfig ProbeRunChannels::reference(const ProbeReference &reference)
{
    const QString &mode = reference.Mode;
    Struct_ChannelConfig channel;
    // The channel number follows the two-letter prefix: "CH105" gives 105 and "CH001" gives 1.
    channel.Channel = reference.Number.mid(2).toUInt();
    // The mode prefix picks the sensor and the conversion. "R(T)-2W" gives a thermistor,
    // conversion R(T), two-wire; "PT385-4W" gives a platinum sensor, conversion PT385, four-wire.
    channel.SensorType = mode.startsWith(QLatin1String("R(T)")) ? QStringLiteral("热敏电阻") : QStringLiteral("铂电阻");
    channel.Conversion = mode.startsWith(QLatin1String("ITS90"))   ? QStringLiteral("ITS90")
                         : mode.startsWith(QLatin1String("PT385")) ? QStringLiteral("PT385")
                                                                   : QStringLiteral("R(T)");
    channel.Wiring = wiring(mode);
    channel.Unit = QStringLiteral("℃");
    channel.C1 = reference.A;
    channel.C2 = reference.B;
    channel.C3 = reference.C;
    channel.C4 = reference.D;
    channel.C5 = reference.R0;
    channel.C6 = reference.A4;
    channel.C7 = reference.B4;
    // The reference is read without scaling or offset.
    channel.Gain = 1.0f;
    channel.Offset = 0.0f;
    return channel;
}

bool ProbeRunChannels::bathIsReference(const ProbeLinks &links)
{
    return links.Criteria.Name == DeviceFactory::BathReference();
}

bool ProbeRunChannels::bathRefuses(const ProbeLinks &links, const Struct_ChannelConfig &reference)
{
    return bathIsReference(links) && !BathLines::TakesReference(reference);
}

QString ProbeRunChannels::wiring(const QString &text)
{
    if (text.endsWith(QLatin1String("-2W")))
        return QStringLiteral("二线制");
    if (text.endsWith(QLatin1String("-3W")))
        return QStringLiteral("三线制");
    // Any other ending, "-4W" included, gives four-wire.
    return QStringLiteral("四线制");
}
