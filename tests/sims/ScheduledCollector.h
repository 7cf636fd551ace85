#pragma once

#include "tests/sims/ScheduledInstrument.h"

#include <QString>

#include <array>

// The multi-channel collector "8403A" on the driver's clock, with the faults
// of ScheduledInstrument. It speaks the register frames of the real one
// (address, function code, fields, CRC-16 sent high byte first) at address
// 05, and its replies carry values that name the request they answer:
//  - temperatures of inputs 0..n-1 (03 at 0x0100, 2n registers):
//    20 + serial/4 + input/64 ℃;
//  - resistances (03 at 0x0200): 100000 + 16·serial + input Ω;
//  - the serial number (03 at 0x1000, 5 registers): "C" and the serial in 9 digits;
//  - coefficients of input k (03 at 0x0010 + 2k, 8 registers): the four
//    floats last written there (10 at the same registers, echoed whole);
//  - the mode register (06 at 0x000E): echoed;
//  - the open probe (03 at 0x0001 to address 01): 05 03 01 05.
// Every value is a float that the driver's texts show exactly. Value reads
// are slow, everything else quick. Noise makes a reply one byte longer (a
// zero byte before the CRC) or sends it from address 06, each with a sound
// CRC: no answer, except that any frame from address 05 answers the mode
// register's write. A garbled copy of either kind may also go out ahead of
// the sound reply.
class ScheduledCollector : public ScheduledInstrument
{
public:
    static constexpr quint8 Address = 0x05;
    static constexpr int Inputs = 16;

    enum class Value
    {
        None,
        Temperature,
        Resistance,
        Coefficient,
    };
    // What a value tells of the reply it came in.
    struct Decoded
    {
        Value kind = Value::None;
        int serial = -1;       // temperatures and resistances
        int input = -1;
        int index = -1;        // a coefficient: 0 for B0 .. 3 for B3
        int generation = -1;   // a coefficient: the write that set it
    };

    ScheduledCollector(qint64 windowMs, quint64 seed);

    static float temperature(int serial, int input);
    static float resistance(int serial, int input);
    // What the `generation`-th write sets for `input` (0: what the collector starts with):
    // Bj = −((j + 1)·1000000 + 65536·input + generation), generation below 16384.
    static std::array<float, 4> coefficients(int input, int generation);
    static QByteArray serialNumber(int serial);

    static Decoded decode(double value);
    // The serial that a serial number names; -1 for none.
    static int serialFrom(const QString &serialNumber);
    // The floats of a read reply, in order.
    static QList<float> replyFloats(const QByteArray &reply);
    // The four floats of a coefficient write.
    static QList<float> writtenFloats(const QByteArray &frame);

    std::array<float, 4> stored(int input) const { return m_coefficients.at(static_cast<size_t>(input)); }

protected:
    Parsed parse(const QByteArray &pending) const override;
    QByteArray answer(const ScheduledRequest &request) override;
    QByteArray garble(const ScheduledRequest &request, const QByteArray &reply, ScheduleNoise noise,
                      bool &garbled) const override;

private:
    std::array<std::array<float, 4>, Inputs> m_coefficients;
};
