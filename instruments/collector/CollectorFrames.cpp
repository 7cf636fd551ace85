/*
 * Builds the collector's request frames as upper-case hex text, and checks and parses its replies.
 * Requests are built without a CRC; ToBytes appends the CRC from Crc16 and turns the text into
 * bytes. For replies, ReplyBytes predicts a reply's length from its request, SoundFrameLength and
 * ReplyForm judge raw bytes, CheckReply validates hex text by address and CRC, and each parser
 * accepts a reply only at its exact digit count.
 */
#include "instruments/collector/CollectorFrames.h"

#include "instruments/HexFloat.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

// Four zero-padded upper-case digits of the low 16 bits: 0x16 gives "0016"; larger or negative
// values wrap.
QString hex4(int value)
{
    return QStringLiteral("%1").arg(value & 0xFFFF, 4, 16, QLatin1Char('0')).toUpper();
}

QString hex2(int value)
{
    return QStringLiteral("%1").arg(value & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

// True only for an even number of hex digits; Crc16 treats any other text as no bytes.
bool isHexBytes(const QString &hex)
{
    if (hex.size() % 2 != 0)
        return false;
    for (const QChar c : hex) {
        const ushort u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')))
            return false;
    }
    return true;
}

// `count` floats from consecutive 8-digit groups, the first at digit `first`.
bool floatsAt(const QString &reply, int first, int count, QList<float> &out)
{
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        const float value = HexFloat::FromHex(reply.mid(first + 8 * i, 8), &ok);
        if (!ok)
            return false;
        out << value;
    }
    return true;
}

} // namespace

// Channels are numbered from 101: 101 is input 0, 102 is input 1, and anything below 101 or at 101
// + MaxInputs or above gives -1.
int CollectorFrames::InputIndex(quint32 channel)
{
    return channel >= 101 && channel < 101u + MaxInputs ? static_cast<int>(channel - 101) : -1;
}

QString CollectorFrames::Crc16(const QString &hex)
{
    const QByteArray bytes = isHexBytes(hex) ? QByteArray::fromHex(hex.toLatin1()) : QByteArray();
    // The result text puts the high byte first, the order that ToBytes appends and
    // SoundFrameLength checks.
    quint16 crc = 0xFFFF;
    for (const char byte : bytes) {
        crc ^= static_cast<quint8>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            const bool carry = crc & 1;
            crc >>= 1;
            if (carry)
                crc ^= 0xA001;
        }
    }
    return hex4(crc);
}

QByteArray CollectorFrames::ToBytes(const QString &frame)
{
    return QByteArray::fromHex((frame + Crc16(frame)).toLatin1());
}

QString CollectorFrames::ProbeFrame()
{
    return QStringLiteral("010300010001");
}

QString CollectorFrames::SerialNumberFrame(const QString &address)
{
    return address + QStringLiteral("0310000005");
}

QString CollectorFrames::ModeRegisterFrame(const QString &address)
{
    return address + QStringLiteral("06000E0003");
}

QString CollectorFrames::ReadCoefficientsFrame(const QString &address, int input)
{
    // Each input owns two registers from 0x0010: input 3 starts at "0016", and eight registers
    // hold its four floats.
    return address + QStringLiteral("03") + hex4(0x0010 + 2 * input) + QStringLiteral("0008");
}

QString CollectorFrames::WriteCoefficientsFrame(const QString &address, int input, const float coefficients[4])
{
    // Eight registers and 16 data bytes, then each coefficient as 8 hex digits.
    QString frame = address + QStringLiteral("10") + hex4(0x0010 + 2 * input) + QStringLiteral("0008") + hex2(16);
    for (int i = 0; i < 4; ++i)
        frame += HexFloat::ToHex(coefficients[i]).toUpper();
    return frame;
}

QString CollectorFrames::ReadValuesFrame(const QString &address, bool resistances, int inputCount)
{
    // Two registers per input, from the first input up to inputCount: 3 inputs ask for "0006".
    return address + QStringLiteral("03") + (resistances ? QStringLiteral("0200") : QStringLiteral("0100"))
           + hex4(2 * inputCount);
}

CollectorFrames::CoefficientState CollectorFrames::Coefficient(const QString &text, float *value)
{
    // Only plain decimal text with an optional exponent passes, so hex, inf or nan are NotANumber
    // before any conversion.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    const QString trimmed = text.trimmed();
    if (!decimal.match(trimmed).hasMatch())
        return CoefficientState::NotANumber;
    bool ok = false;
    const double number = trimmed.toDouble(&ok);
    // Beyond a double, Qt says no number: too large or too small for it.
    if (!ok || std::fabs(number) > double(std::numeric_limits<float>::max()))
        return CoefficientState::OutOfRange;
    if (value)
        *value = static_cast<float>(number);
    return CoefficientState::Number;
}

int CollectorFrames::ReplyBytes(const QByteArray &request)
{
    if (request.size() < 6)
        return 0;
    const auto byte = [&request](int at) { return static_cast<quint8>(request.at(at)); };
    const int reg = byte(2) << 8 | byte(3);
    const int count = byte(4) << 8 | byte(5);
    switch (byte(1)) {
    case 0x03:
        // A read's reply is address, function, byte count, 2 bytes per register and a 2-byte CRC,
        // so 8 registers give 21 bytes; the probe's reply is 6 bytes; a write is echoed at its own
        // length; anything else gives 0.
        return reg == 0x0001 && count == 1 ? 6 : 5 + 2 * count;
    case 0x10:
        return request.size();
    default:
        return 0;
    }
}

int CollectorFrames::SoundFrameLength(const QByteArray &bytes, int from)
{
    constexpr int MinFrameBytes = 5;   // address, function, one byte, CRC
    quint16 crc = 0xFFFF;
    // Returns the length of the shortest run from `from` whose last two bytes are the CRC of at
    // least three bytes before them; 0 when none fits.
    for (int end = qMax(from, 0); end + 2 <= bytes.size(); ++end) {
        // `crc` covers the bytes from `from` up to `end`.
        if (end - from >= MinFrameBytes - 2 && static_cast<quint8>(bytes.at(end)) == crc >> 8
            && static_cast<quint8>(bytes.at(end + 1)) == (crc & 0xFF))
            return end + 2 - from;
        crc ^= static_cast<quint8>(bytes.at(end));
        for (int bit = 0; bit < 8; ++bit) {
            const bool carry = crc & 1;
            crc >>= 1;
            if (carry)
                crc ^= 0xA001;
        }
    }
    return 0;
}

bool CollectorFrames::ReplyForm(const QByteArray &frame)
{
    if (frame.size() < 5)
        return false;
    const auto byte = [&frame](int at) { return static_cast<quint8>(frame.at(at)); };
    switch (byte(1)) {
    case 0x03:
        // The 03 byte count sits at byte 2, so 16 data bytes make 21; a 10 echo has its count at
        // byte 6, so the coefficient write is 9 + 16 = 25.
        return frame.size() == 5 + byte(2);
    case 0x06:
        return frame.size() == 8;
    case 0x10:
        return frame.size() >= 9 && frame.size() == 9 + byte(6);
    default:
        return false;
    }
}

CollectorFrames::ReplyState CollectorFrames::CheckReply(const QString &hex, const QString &address)
{
    if (hex.size() < 6)
        return ReplyState::Incomplete;
    // The address is compared as a text prefix, and the last four digits must be the CRC of all
    // before them.
    if (!address.isEmpty() && !hex.startsWith(address))
        return ReplyState::WrongAddress;
    const QString body = hex.left(hex.size() - 4);
    return hex.right(4) == Crc16(body) ? ReplyState::Complete : ReplyState::Incomplete;
}

bool CollectorFrames::ProbeAddress(const QString &reply, QString &address)
{
    if (reply.size() != 12)
        return false;
    // The address is the last data byte of a 6-byte reply, digits 6 and 7.
    address = reply.mid(6, 2);
    return true;
}

bool CollectorFrames::SerialNumber(const QString &reply, QString &serialNumber)
{
    if (reply.size() != 30)
        return false;
    // Ten data bytes after the three-byte header; the serial number ends at the first zero byte.
    QByteArray bytes = QByteArray::fromHex(reply.mid(6, 20).toLatin1());
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    serialNumber = QString::fromUtf8(bytes);
    return true;
}

bool CollectorFrames::Coefficients(const QString &reply, float coefficients[4])
{
    QList<float> values;
    // 42 digits is the 21-byte reply to an eight-register read, with four floats from digit 6.
    if (reply.size() != 42 || !floatsAt(reply, 6, 4, values))
        return false;
    for (int i = 0; i < 4; ++i)
        coefficients[i] = values.at(i);
    return true;
}

int CollectorFrames::ValuesReplyDigits(int inputCount)
{
    // Five fixed bytes plus four per input, as hex digits: 3 inputs need 34.
    return 8 * inputCount + 10;
}

bool CollectorFrames::Values(const QString &reply, int inputCount, const QList<int> &inputs, QList<float> &values)
{
    if (reply.size() != ValuesReplyDigits(inputCount))
        return false;
    QList<float> read;
    for (const int input : inputs) {
        // Input i's float sits at digit 6 + 8i; results follow the order of `inputs`, and `values`
        // is changed only on success.
        if (input < 0 || input >= inputCount || !floatsAt(reply, 8 * input + 6, 1, read))
            return false;
        // The collector answers "not a number" (or an infinity) when its
        // coefficients give no temperature for the probe's resistance: that is
        // no reading.
        if (!std::isfinite(read.last()))
            return false;
    }
    values = read;
    return true;
}
