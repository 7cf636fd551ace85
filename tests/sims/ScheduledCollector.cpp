/*
 * Implements the collector's register protocol for ScheduledInstrument. parse() checks the
 * function code, length and CRC of the frame at the front of the buffer and names the request;
 * answer() builds its reply; garble() makes a wrong copy with a sound CRC. Every value a reply
 * carries is built from the request's serial and input, and decode() maps it back. The only state
 * is four coefficients per input, set by coefficient writes and returned by coefficient reads.
 */
#include "tests/sims/ScheduledCollector.h"

#include "tests/sims/CollectorBytes.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

using namespace CollectorBytes;

QByteArray readReply(const QByteArray &data)
{
    QByteArray reply;
    // A read reply is address, function, byte count and data, followed by the two CRC bytes
    // withCrc() appends.
    reply.append(static_cast<char>(ScheduledCollector::Address));
    reply.append(static_cast<char>(ReadRegisters));
    reply.append(static_cast<char>(data.size()));
    reply.append(data);
    return withCrc(reply);
}

bool whole(double value)
{
    return value == std::floor(value);
}

} // namespace

ScheduledCollector::ScheduledCollector(qint64 windowMs, quint64 seed) : ScheduledInstrument(windowMs, seed)
{
    // Each input starts at generation 0, so a read before any write returns coefficients(input,
    // 0).
    for (int input = 0; input < Inputs; ++input)
        m_coefficients[static_cast<size_t>(input)] = coefficients(input, 0);
}

float ScheduledCollector::temperature(int serial, int input)
{
    // Example: serial 3, input 5 gives 20 + 0.75 + 0.078125 = 20.828125.
    return static_cast<float>(20.0 + serial / 4.0 + input / 64.0);
}

float ScheduledCollector::resistance(int serial, int input)
{
    // Example: serial 3, input 5 gives 100053 Ω; the step of 16 per serial leaves room for the 16
    // inputs.
    return static_cast<float>(100000.0 + 16.0 * serial + input);
}

std::array<float, 4> ScheduledCollector::coefficients(int input, int generation)
{
    std::array<float, 4> values{};
    for (int j = 0; j < 4; ++j)
        values[static_cast<size_t>(j)] = static_cast<float>(-((j + 1) * 1000000.0 + 65536.0 * input + generation));
    return values;
}

QByteArray ScheduledCollector::serialNumber(int serial)
{
    // Example: serial 42 gives "C000000042", ten bytes, filling the five registers of the
    // serial-number read.
    return QByteArray("C") + QByteArray::number(serial).rightJustified(9, '0');
}

ScheduledCollector::Decoded ScheduledCollector::decode(double value)
{
    Decoded decoded;
    if (!std::isfinite(value))
        return decoded;
    // The kind is chosen by range: coefficients at or below −1000000, resistances from 100000,
    // temperatures from 20.
    if (value <= -1000000.0) {
        const double c = -value;
        if (!whole(c))
            return decoded;
        const qint64 n = static_cast<qint64>(c);
        // Tracing −3065539: n = 3065539, j = 2, rest = 65539, input 1, generation 3. A rest naming
        // input 16 or more, or a generation of 16384 or more, is refused.
        const qint64 j = n / 1000000 - 1;
        const qint64 rest = n % 1000000;
        if (j < 0 || j > 3 || rest / 65536 >= Inputs || rest % 65536 >= 16384)
            return decoded;
        decoded.kind = Value::Coefficient;
        decoded.index = static_cast<int>(j);
        decoded.input = static_cast<int>(rest / 65536);
        decoded.generation = static_cast<int>(rest % 65536);
        return decoded;
    }
    if (value >= 100000.0) {
        // Values from 2^24 on are refused, because above that a float no longer holds every
        // integer.
        if (!whole(value) || value >= 16777216.0)
            return decoded;
        const qint64 m = static_cast<qint64>(value) - 100000;
        decoded.kind = Value::Resistance;
        decoded.serial = static_cast<int>(m / 16);
        decoded.input = static_cast<int>(m % 16);
        return decoded;
    }
    if (value >= 20.0) {
        // Example: 20.828125 gives m = 53, so serial 3, input 5; values below 20 stay None.
        const double m = (value - 20.0) * 64.0;
        if (!whole(m))
            return decoded;
        decoded.kind = Value::Temperature;
        decoded.serial = static_cast<int>(static_cast<qint64>(m) / 16);
        decoded.input = static_cast<int>(static_cast<qint64>(m) % 16);
    }
    return decoded;
}

int ScheduledCollector::serialFrom(const QString &serialNumber)
{
    if (serialNumber.size() != 10 || !serialNumber.startsWith(QLatin1Char('C')))
        return -1;
    bool ok = false;
    const int serial = serialNumber.mid(1).toInt(&ok, 10);
    return ok ? serial : -1;
}

QList<float> ScheduledCollector::replyFloats(const QByteArray &reply)
{
    QList<float> values;
    if (reply.size() < 5)
        return values;
    // The third byte gives the data length; the loop also stops where the two CRC bytes begin, so
    // a short reply yields only the floats it holds.
    const int count = static_cast<quint8>(reply.at(2)) / 4;
    for (int k = 0; k < count && 3 + 4 * k + 4 <= reply.size() - 2; ++k)
        values << floatFrom(reply, 3 + 4 * k);
    return values;
}

QList<float> ScheduledCollector::writtenFloats(const QByteArray &frame)
{
    QList<float> values;
    // A write frame has seven bytes before its data: address, function, register, count and byte
    // count.
    for (int j = 0; j < 4 && 7 + 4 * j + 4 <= frame.size(); ++j)
        values << floatFrom(frame, 7 + 4 * j);
    return values;
}

ScheduledInstrument::Parsed ScheduledCollector::parse(const QByteArray &pending) const
{
    Parsed parsed;
    if (pending.size() < 2)
        return parsed;
    const quint8 function = static_cast<quint8>(pending.at(1));
    // Single-register reads and writes are eight bytes; a multi-register write is its byte count
    // (byte 6) plus nine bytes of header and CRC.
    int length = 8;
    if (function == WriteRegisters) {
        if (pending.size() < 7)
            return parsed;
        length = 9 + static_cast<quint8>(pending.at(6));
    } else if (function != ReadRegisters && function != WriteRegister) {
        // -1 reports an unknown function or a bad CRC; an early return keeps the default Parsed.
        parsed.length = -1;
        return parsed;
    }
    if (pending.size() < length)
        return parsed;
    const QByteArray frame = pending.left(length);
    if (withCrc(frame.left(length - 2)) != frame) {
        parsed.length = -1;
        return parsed;
    }
    parsed.length = length;
    // A sound frame that names no known request keeps kind "unknown" and no answer, but its length
    // is reported.
    parsed.kind = QStringLiteral("unknown");
    parsed.answers = false;
    const quint16 reg = word(frame, 2);
    const quint16 count = word(frame, 4);
    // Example: input 3's block starts at register 0x0016, eight registers (four floats), so detail
    // = (0x0016 − 0x0010)/2 = 3.
    const bool coefficientBlock = reg >= 0x0010 && reg < 0x0010 + 2 * Inputs && reg % 2 == 0 && count == 8;
    if (function == ReadRegisters) {
        if (reg == 0x0001 && count == 1) {
            parsed.kind = QStringLiteral("probe");
        } else if (reg == 0x1000 && count == 5) {
            parsed.kind = QStringLiteral("serial number");
        } else if (coefficientBlock) {
            parsed.kind = QStringLiteral("read coefficients");
            parsed.detail = (reg - 0x0010) / 2;
        } else if ((reg == 0x0100 || reg == 0x0200) && count >= 2 && count <= 2 * Inputs && count % 2 == 0) {
            parsed.kind = reg == 0x0100 ? QStringLiteral("temperatures") : QStringLiteral("resistances");
            parsed.detail = count / 2;
            parsed.slow = true;
        } else {
            return parsed;
        }
    } else if (function == WriteRegister && reg == 0x000E) {
        parsed.kind = QStringLiteral("mode register");
    } else if (function == WriteRegisters && coefficientBlock && length == 25) {
        parsed.kind = QStringLiteral("write coefficients");
        parsed.detail = (reg - 0x0010) / 2;
    } else {
        return parsed;
    }
    parsed.answers = true;
    return parsed;
}

QByteArray ScheduledCollector::answer(const ScheduledRequest &request)
{
    const QString &kind = request.kind;
    if (kind == QLatin1String("probe"))
        return readReply(QByteArray(1, static_cast<char>(Address)));
    if (kind == QLatin1String("serial number"))
        return readReply(serialNumber(request.serial));
    // Both writes are answered with the request frame itself.
    if (kind == QLatin1String("mode register"))
        return request.bytes;
    if (kind == QLatin1String("read coefficients")) {
        QByteArray data;
        for (const float value : m_coefficients.at(static_cast<size_t>(request.detail)))
            data += floatBytes(value);
        return readReply(data);
    }
    if (kind == QLatin1String("write coefficients")) {
        std::array<float, 4> &stored = m_coefficients[static_cast<size_t>(request.detail)];
        for (int j = 0; j < 4; ++j)
            stored[static_cast<size_t>(j)] = floatFrom(request.bytes, 7 + 4 * j);
        return request.bytes;
    }
    if (kind == QLatin1String("temperatures") || kind == QLatin1String("resistances")) {
        const bool ohm = kind == QLatin1String("resistances");
        QByteArray data;
        for (int input = 0; input < request.detail; ++input)
            data += floatBytes(ohm ? resistance(request.serial, input) : temperature(request.serial, input));
        return readReply(data);
    }
    return QByteArray();
}

QByteArray ScheduledCollector::garble(const ScheduledRequest &request, const QByteArray &reply, ScheduleNoise noise,
                                     bool &garbled) const
{
    // The reply's CRC is dropped and recomputed over the changed body, so the wrong copy still
    // passes a CRC check.
    QByteArray body = reply.left(reply.size() - 2);
    if (noise == ScheduleNoise::ExtraByte) {
        body.append('\0');
        // An extra byte on the mode register's echo is not counted as garbled, since that copy
        // still comes from address 05.
        garbled = request.kind != QLatin1String("mode register");
    } else {
        body[0] = static_cast<char>(Address + 1);
        garbled = true;
    }
    return withCrc(body);
}
