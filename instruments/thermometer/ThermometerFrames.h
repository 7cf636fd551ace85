#pragma once

#include <QByteArray>
#include <QString>

// The Bluetooth thermometer's frames, without state or I/O. Outgoing frames
// end in the XOR of the bytes before them; an incoming reading frame begins
// 17 05 and carries the temperature as an IEEE-754 single, most significant
// byte first, in bytes 18 to 21. Incoming checksums are not tested.
namespace ThermometerFrames {

constexpr int FrameBytes = 24;

// XOR of the bytes of at most the first 16 hex digits, as 2 lower-case digits.
QString CheckSum(const QString &hex);
QString StartFrame();   // 04 05 02 00 and its checksum
QString StopFrame();    // 04 05 01 01 and its checksum

enum class Result {
    Incomplete,   // fewer than 24 bytes collected
    Reading,      // a reading frame: the collected bytes are used up
    Discarded,    // 24 bytes or more that are no reading (or carry no finite number): thrown away
};
// Looks at everything collected so far and empties it unless incomplete.
Result Take(QByteArray &collected, double &reading);

} // namespace ThermometerFrames
