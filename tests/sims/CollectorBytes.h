#pragma once

#include "tests/sims/CollectorSimulator.h"

#include <QByteArray>
#include <QtEndian>

#include <cstring>

// The byte-level pieces of the collector's register frames that the
// simulated collectors share: function codes, big-endian words, floats
// least significant byte first, and the CRC-16 sent high byte first.
namespace CollectorBytes {

constexpr quint8 ReadRegisters = 0x03;
constexpr quint8 WriteRegister = 0x06;
constexpr quint8 WriteRegisters = 0x10;

inline quint16 word(const QByteArray &frame, int at)
{
    return static_cast<quint16>((static_cast<quint8>(frame.at(at)) << 8) | static_cast<quint8>(frame.at(at + 1)));
}

inline QByteArray floatBytes(float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, 4);
    char bytes[4];
    qToLittleEndian(bits, bytes);
    return QByteArray(bytes, 4);
}

inline float floatFrom(const QByteArray &bytes, int at)
{
    const quint32 bits = qFromLittleEndian<quint32>(bytes.constData() + at);
    float value = 0.0f;
    std::memcpy(&value, &bits, 4);
    return value;
}

inline QByteArray withCrc(QByteArray bytes)
{
    const quint16 crc = CollectorSimulator::crc16(bytes);
    bytes.append(static_cast<char>(crc >> 8));
    bytes.append(static_cast<char>(crc & 0xFF));
    return bytes;
}

} // namespace CollectorBytes
