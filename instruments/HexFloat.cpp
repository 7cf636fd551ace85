/*
 * Converts floats to and from eight hex digits by copying the raw bits, then ordering the byte
 * pairs least significant first.
 */
#include "instruments/HexFloat.h"

#include <cstring>

namespace {

int hexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

} // namespace

QString HexFloat::ToHex(float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const QString hex = QStringLiteral("%1").arg(bits, 8, 16, QLatin1Char('0'));
    // For example, 1.0f has bits 3f800000, which come out as "0000803f".
    return hex.mid(6, 2) + hex.mid(4, 2) + hex.mid(2, 2) + hex.mid(0, 2);
}

float HexFloat::FromHex(QString hex, bool *ok)
{
    // Cleared first, so every early return reports failure.
    if (ok)
        *ok = false;
    hex.remove(QLatin1Char(' '));
    if (hex.size() < 8)
        return 0.0f;
    quint32 bits = 0;
    // Least significant byte first: digit pair i is byte i.
    for (int i = 0; i < 8; ++i) {
        const int digit = hexDigit(hex.at(i));
        if (digit < 0)
            return 0.0f;
        // An even digit is the high nibble of byte i/2: i=0 shifts by 4, i=1 by 0, i=2 by 12.
        bits |= static_cast<quint32>(digit) << ((i / 2) * 8 + (i % 2 == 0 ? 4 : 0));
    }
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    if (ok)
        *ok = true;
    return value;
}
