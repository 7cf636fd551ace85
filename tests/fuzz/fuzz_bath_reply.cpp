// Whatever the bath's link delivers: a reply line, a serial number, a
// temperature, a set point, and coefficient texts as the driver writes them.
#include "instruments/LineReply.h"
#include "instruments/bath/BathLines.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<int>(size));
    QString line;
    if (LineReply::Take(bytes, line) != LineReply::State::Line)
        line = QString::fromUtf8(bytes);
    QString sn;
    double value = 0.0;
    BathLines::SerialNumberFrom(line, sn);
    BathLines::NumberAfter(line, QStringLiteral("r:"), value);
    BathLines::NumberAfter(line, QStringLiteral("set:"), value);
    BathLines::CoefficientText(line);
    return 0;
}
