// Whatever the scanner's link delivers: a reply line, an identification and a
// measurement.
#include "instruments/LineReply.h"
#include "instruments/scanner/ScpiCommands.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<int>(size));
    QString line;
    if (LineReply::Take(bytes, line) != LineReply::State::Line)
        line = QString::fromUtf8(bytes);
    ScpiCommands::IsFluke(line);
    double value = 0.0;
    ScpiCommands::Reading(line, value);
    return 0;
}
