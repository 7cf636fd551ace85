/*
 * Checks and converts a probe file whose lists hold one comma-separated entry per channel. problem
 * compares the channel count with every list and checks each channel number. build then combines
 * entry i of the number and coefficient lists into one channel record with fixed sensor settings.
 */
#include "calibration/ProbeChannels.h"

#include <QCoreApplication>

namespace {
QStringList entries(const QString &list)
{
    return list.split(QLatin1Char(','));
}
} // namespace

int ProbeChannels::count(const QString &text)
{
    bool ok = false;
    // Base 10, so "010" reads as 10; text such as "12a" or "" fails and counts as 0.
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

QString ProbeChannels::problem(const Tool::Struct_Standardizer &file)
{
    const int channels = count(file.ChannelCount);
    const QList<QString> lists{file.ChannelNames, file.ChannelNumbers, file.B0_R0, file.B1, file.B2, file.B3};
    for (const QString &list : lists) {
        // A count below 1 fails on the first list. For example, a count of "3" with names "a,b"
        // gives 2 entries against 3 and returns the message. An empty list still splits into one
        // entry.
        if (channels < 1 || entries(list).size() != channels)
            return QCoreApplication::translate("ProbeChannels", "通道文件的通道数与其通道列表不符！");
    }
    for (const QString &number : entries(file.ChannelNumbers)) {
        bool ok = false;
        // toUInt rejects blank, signed-negative and non-numeric entries.
        number.toUInt(&ok, 10);
        if (!ok)
            return QCoreApplication::translate("ProbeChannels", "通道文件的通道号无效！");
    }
    return QString();
}

QList<Struct_ChannelConfig> ProbeChannels::build(const Tool::Struct_Standardizer &file)
{
    const QStringList numbers = entries(file.ChannelNumbers);
    const QStringList b0 = entries(file.B0_R0);
    const QStringList b1 = entries(file.B1);
    const QStringList b2 = entries(file.B2);
    const QStringList b3 = entries(file.B3);
    QList<Struct_ChannelConfig> channels;
    for (int i = 0; i < numbers.size(); ++i) {
        Struct_ChannelConfig channel;
        // The coefficients map B0_R0 to C1 and B1 to B3 to C2 to C4. value(i) gives an empty text
        // when a list is shorter than the numbers list.
        channel.Channel = numbers.at(i).toUInt(nullptr, 10);
        channel.SensorType = QStringLiteral("热敏电阻");
        channel.Conversion = QStringLiteral("R(T)");
        channel.Wiring = QStringLiteral("二线制");
        channel.Unit = QStringLiteral("℃");
        channel.C1 = b0.value(i);
        channel.C2 = b1.value(i);
        channel.C3 = b2.value(i);
        channel.C4 = b3.value(i);
        channel.C5 = QStringLiteral("0");
        channel.C6 = QStringLiteral("0");
        channel.C7 = QStringLiteral("0");
        channel.Gain = 1.0f;
        channel.Offset = 0.0f;
        channel.CjcMode = QStringLiteral("内部补偿");
        channel.CjcTemperature = QStringLiteral("0");
        channels << channel;
    }
    return channels;
}
