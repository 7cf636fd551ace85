// Whatever the collector's link delivers, as the driver reads it: the buffer
// as upper-case hex, checked against an address, then taken apart.
#include "instruments/HexFloat.h"
#include "instruments/collector/CollectorFrames.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<int>(size));
    const QString hex = QString::fromLatin1(bytes.toHex()).toUpper();
    CollectorFrames::CheckReply(hex, QString());
    if (CollectorFrames::CheckReply(hex, QStringLiteral("05")) == CollectorFrames::ReplyState::Complete) {
        QString text;
        float coefficients[4];
        CollectorFrames::ProbeAddress(hex, text);
        CollectorFrames::SerialNumber(hex, text);
        CollectorFrames::Coefficients(hex, coefficients);
        const int inputs = size > 0 ? data[0] % 20 : 0;
        QList<float> values;
        CollectorFrames::Values(hex, inputs, {0, inputs - 1, inputs, 17}, values);
    }
    // The same bytes as text, as a float field might carry them.
    bool ok = false;
    HexFloat::FromHex(QString::fromLatin1(bytes), &ok);
    CollectorFrames::Crc16(QString::fromLatin1(bytes));
    return 0;
}
