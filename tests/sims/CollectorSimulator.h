#pragma once

#include "tests/sims/FaultPlan.h"
#include "tests/sims/SimClock.h"
#include "tests/sims/TemperatureProfile.h"

#include <QByteArray>
#include <QMutex>
#include <QPointer>

#include <array>
#include <random>

class InstrumentPeer;

// The multi-channel collector "8403A" as its register protocol describes it,
// for up to 16 probes. Requests are frames of address, function code,
// fields and a CRC-16 (high byte first); a frame with a bad CRC, an unknown
// register or another address gets no reply.
//
//  - 03 register 0x0001, 1 register, sent to address 01 or to its own:
//    <its address> 03 01 <its address>
//  - 03 register 0x1000, 5 registers: addr 03 0A <serial number, 10 bytes>
//  - 06 register 0x000E: stores the value, echoes the frame
//  - 03 register 0x0010 + 2k, 8 registers: addr 03 10 <B0..B3 of input k>
//  - 10 register 0x0010 + 2k, 8 registers, 16 bytes: stores B0..B3 of
//    input k, echoes the whole frame
//  - 03 register 0x0100 + 2j (0x0200 + 2j), 2n registers: addr 03 <4n>
//    <temperatures (resistances) of inputs j..j+n-1>
// Floats go least significant byte first. Every reply starts with the
// collector's own address. A late reply (SimFault::Late) keeps the collector
// busy until it has gone out: frames that come meanwhile get no reply.
//
// Each probe follows a temperature source plus a fixed offset and, when set,
// noise. With a run source, every acquisition plays it afresh instead: a run
// starts with the first reading after channel coefficients were written, as an
// operator starts the cycler's programme together with the acquisition.
// A probe's resistance follows from its own model, ln R = B0 + B1·x + B2·x²
// + B3·x³ with x = 1 / (T + 273.15). A temperature is what the collector makes
// of that resistance with the coefficients stored for the input (as floats):
// the T between −100 and 400 ℃ at which they give ln R, or not a number when
// they give it nowhere in that range. By default every probe is the one that
// the probe-file dialog's default row describes (B0 −4, B1 4000, B2 and B3 0,
// about 12 kΩ at 25 ℃), and every input starts with those coefficients stored.
class CollectorSimulator
{
public:
    static constexpr int Inputs = 16;

    CollectorSimulator();
    CollectorSimulator(const CollectorSimulator &) = delete;
    CollectorSimulator &operator=(const CollectorSimulator &) = delete;

    // Answers on `peer` from now on. The simulator must outlive the peer's use of it.
    void attach(InstrumentPeer &peer);
    // Replies go out in chunks of this many bytes (0: whole), through the attached peer.
    void setSplit(int chunkBytes);
    FaultPlan &faults() { return m_faults; }
    SimClock &clock() { return m_clock; }

    void setAddress(quint8 address);
    quint8 address() const;
    // Up to 10 bytes, padded with zero bytes.
    void setSerialNumber(const QByteArray &text);

    // input < 0: every input.
    void setSource(int input, TemperatureSource source);
    void setOffset(int input, double celsius);
    void setProbeModel(int input, const std::array<double, 4> &b);
    // Replaces the sources of every input (null: back to them). Before the
    // first run the inputs read the start of run 0.
    void setRunSource(RunSource source);
    // The runs started so far.
    int runCount() const;
    // The coefficients stored in the collector, as an earlier set-up left them.
    void setStoredCoefficients(int input, const std::array<float, 4> &b);
    // Gaussian noise of this standard deviation on every reading.
    void setNoise(double sigmaCelsius, quint32 seed = 1);

    // The probe's own temperature and resistance at `seconds`, without noise.
    double temperature(int input, double seconds) const;
    double resistance(int input, double seconds) const;
    // What a temperature reading reports at `seconds`, without noise.
    double reading(int input, double seconds) const;
    // The temperature (℃) at which `coefficients` give the resistance (Ω);
    // not a number when there is none between −100 and 400 ℃.
    static double temperatureOf(const std::array<float, 4> &coefficients, double resistance);
    // What the driver stored.
    std::array<float, 4> coefficients(int input) const;
    quint16 modeRegister() const;
    int requestCount() const;

    // The responder: takes whole frames from the front of `pending`.
    QByteArray respond(QByteArray &pending);

    // CRC-16/MODBUS of the bytes.
    static quint16 crc16(const QByteArray &bytes);

private:
    struct Probe
    {
        TemperatureSource source;
        double offset = 0.0;
        std::array<double, 4> model;
    };

    QByteArray answer(const QByteArray &frame);
    QByteArray reply(quint8 function, const QByteArray &data) const;
    QByteArray values(int first, int count, bool resistances);
    QByteArray applyFault(QByteArray reply, SimFault fault);
    static double resistanceOf(const std::array<double, 4> &model, double celsius);
    double sourceValue(int input, double seconds) const;

    mutable QMutex m_mutex;
    quint8 m_address = 0x01;
    QByteArray m_serialNumber;
    std::array<std::array<float, 4>, Inputs> m_coefficients{};
    quint16 m_modeRegister = 0;
    std::array<Probe, Inputs> m_probes;
    RunSource m_runSource;
    bool m_runArmed = false;
    int m_runs = 0;
    double m_runStart = 0.0;
    double m_noise = 0.0;
    std::mt19937 m_random{1};
    int m_requests = 0;
    FaultPlan m_faults;
    SimClock m_clock;
    QPointer<InstrumentPeer> m_peer;
};
