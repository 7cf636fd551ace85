// Notifications of any sizes, as the thermometer's link delivers them: each
// input byte below 0x20 ends a chunk, and every chunk goes through the frame
// collector in turn.
#include "instruments/thermometer/ThermometerFrames.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray collected;
    QByteArray chunk;
    double reading = 0.0;
    for (size_t i = 0; i < size; ++i) {
        chunk.append(static_cast<char>(data[i]));
        if (data[i] < 0x20 || i + 1 == size) {
            collected.append(chunk);
            chunk.clear();
            ThermometerFrames::Take(collected, reading);
        }
    }
    ThermometerFrames::CheckSum(QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(data),
                                                               static_cast<int>(size)).toHex()));
    return 0;
}
