#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The collector's register frames as hex text, without state or I/O: the
// driver builds its frames and checks its replies with these, and tests and
// fuzzers feed them bytes directly.
//
// A frame is the address byte, the function code, its fields and a CRC-16 of
// all bytes before it, sent high byte first. Registers and counts are 4 hex
// digits, big-endian; floats are 8 hex digits, least significant byte first.
namespace CollectorFrames {

constexpr int MaxInputs = 16;
// The input behind the channel number the callers use (101 is the first);
// -1 outside the collector's inputs.
int InputIndex(quint32 channel);

// CRC-16/MODBUS of the bytes the hex text spells, as 4 upper-case digits,
// high byte first. Text that is not whole hex bytes gives the CRC of no bytes.
QString Crc16(const QString &hex);
// The frame text with its CRC, as the bytes that go on the wire.
QByteArray ToBytes(const QString &frame);

// Frames before their CRC. `address` is two hex digits.
QString ProbeFrame();
QString SerialNumberFrame(const QString &address);
QString ModeRegisterFrame(const QString &address);
QString ReadCoefficientsFrame(const QString &address, int input);
QString WriteCoefficientsFrame(const QString &address, int input, const float coefficients[4]);
QString ReadValuesFrame(const QString &address, bool resistances, int inputCount);

// A conversion coefficient as text (B0 to B3 of a probe file or a fit), as
// the collector keeps it: a finite 32-bit float. Blanks around it are
// allowed. A decimal number beyond the float's range is OutOfRange; "nan",
// "inf" and anything else that is no decimal number are NotANumber.
enum class CoefficientState { Number, NotANumber, OutOfRange };
CoefficientState Coefficient(const QString &text, float *value = nullptr);

// The length in bytes of the reply that a request frame (as sent, with its
// CRC) gets, as the driver takes it: the probe's 6 bytes, 5 and the
// registers' bytes for another read, the whole frame echoed for the
// coefficient write; 0 when any reply frame will do.
int ReplyBytes(const QByteArray &request);

// The length of the shortest frame at `from` in `bytes`, from any address:
// at least 5 bytes, the last two the CRC of those before them (high byte
// first); 0 when there is none.
int SoundFrameLength(const QByteArray &bytes, int from = 0);

// A whole frame (CRC included) has the form of a reply the collector gives
// to one of the driver's requests: a register read's reply as long as its
// byte count says, or the echo of a one-register write or of a
// register write as long as its byte count says. The address is not looked at.
bool ReplyForm(const QByteArray &frame);

// What the receive buffer, as upper-case hex, holds so far.
enum class ReplyState {
    Incomplete,     // wait for more
    Complete,       // ends with the CRC of what comes before it
    WrongAddress,   // begins with another address than the one expected
};
// An empty `address` accepts any first byte.
ReplyState CheckReply(const QString &hex, const QString &address);

// Replies, as complete hex text with their CRC. Each is false when the
// length is not the one its request asks for.
bool ProbeAddress(const QString &reply, QString &address);
bool SerialNumber(const QString &reply, QString &serialNumber);
bool Coefficients(const QString &reply, float coefficients[4]);
int ValuesReplyDigits(int inputCount);
// One value per entry of `inputs`, each taken from its input's float; false
// when one of them is not a finite number.
bool Values(const QString &reply, int inputCount, const QList<int> &inputs, QList<float> &values);

} // namespace CollectorFrames
