#pragma once

#include <QString>

// IEEE-754 singles as the collector's frames carry them: 8 hex digits, least
// significant byte first. Plain functions behind Collection::FloatToHex and
// Collection::HexToFloat, so that the frame code needs no driver.
namespace HexFloat {
// Lower-case digits.
QString ToHex(float value);
// Blanks are ignored and only the first eight digits count; anything else
// that is not a hex digit makes the text no float: 0.0 with *ok false.
float FromHex(QString hex, bool *ok = nullptr);
} // namespace HexFloat
