/*
 * Builds the two outgoing control frames as hex text and picks readings out of the bytes collected
 * so far.
 */
#include "instruments/thermometer/ThermometerFrames.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

QString ThermometerFrames::CheckSum(const QString &hex)
{
    // left(16) limits the sum to 8 bytes. For 04050200 the XOR is 04^05=01, ^02=03, ^00=03, so the
    // start frame is 0405020003; the stop frame 04050101 gets 01.
    const QByteArray bytes = QByteArray::fromHex(hex.left(16).toLatin1());
    quint8 sum = 0;
    for (const char byte : bytes)
        sum ^= static_cast<quint8>(byte);
    return QStringLiteral("%1").arg(sum, 2, 16, QLatin1Char('0'));
}

QString ThermometerFrames::StartFrame()
{
    const QString frame = QStringLiteral("04050200");
    return frame + CheckSum(frame);
}

QString ThermometerFrames::StopFrame()
{
    const QString frame = QStringLiteral("04050101");
    return frame + CheckSum(frame);
}

ThermometerFrames::Result ThermometerFrames::Take(QByteArray &collected, double &reading)
{
    if (collected.size() < FrameBytes)
        return Result::Incomplete;
    bool isReading = static_cast<quint8>(collected.at(0)) == 0x17 && static_cast<quint8>(collected.at(1)) == 0x05;
    if (isReading) {
        // Bytes 18 to 21 are read as big-endian bits and then copied into a float, so the bit
        // pattern is kept, not converted.
        const quint32 bits = qFromBigEndian<quint32>(collected.constData() + 18);
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        // Not a number is not a temperature.
        isReading = std::isfinite(value);
        if (isReading)
            reading = static_cast<double>(value);
    }
    // A frame uses up everything collected, also what came behind it.
    collected.clear();
    return isReading ? Result::Reading : Result::Discarded;
}
