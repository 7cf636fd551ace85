/*
 * Implements the collector's register protocol behind an InstrumentPeer. respond cuts whole frames
 * from the front of the pending bytes, checks their CRC, and lets the fault plan delay or spoil
 * the reply. answer dispatches by function code and register under m_mutex. Probe values come from
 * the temperature source, or from the run source, plus offset and noise; they pass through each
 * probe's model to a resistance and back to a temperature through the coefficients stored for the
 * input. Writing coefficients arms a run, and the next value read starts it.
 */
#include "tests/sims/CollectorSimulator.h"
#include "tests/sims/CollectorBytes.h"

#include "tests/support/InstrumentPeer.h"

#include <QMutexLocker>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

using namespace CollectorBytes;
// An identify read sent to this address is answered whatever the collector's own address is.
constexpr quint8 ProbeAddress = 0x01;

} // namespace

CollectorSimulator::CollectorSimulator()
{
    // An NTC of β 4000 K, about 12 kΩ at 25 ℃: the probe-file dialog's default row.
    const std::array<double, 4> ntc{-4.0, 4000.0, 0.0, 0.0};
    // Every probe starts at a constant 25 ℃ with no offset.
    for (Probe &probe : m_probes) {
        probe.source = [](double) { return 25.0; };
        probe.model = ntc;
    }
    // The stored coefficients equal the probe model, so a reading returns the probe's temperature
    // to float precision.
    for (std::array<float, 4> &stored : m_coefficients)
        stored = {-4.0f, 4000.0f, 0.0f, 0.0f};
    m_serialNumber = QByteArray("8403A00001");
}

quint16 CollectorSimulator::crc16(const QByteArray &bytes)
{
    // CRC-16/MODBUS: starts at 0xFFFF and shifts least significant bit first with the reflected
    // polynomial 0xA001. withCrc then appends the result high byte first.
    quint16 crc = 0xFFFF;
    for (const char byte : bytes) {
        crc ^= static_cast<quint8>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<quint16>((crc >> 1) ^ 0xA001) : static_cast<quint16>(crc >> 1);
    }
    return crc;
}

void CollectorSimulator::attach(InstrumentPeer &peer)
{
    m_peer = &peer;
    // The responder captures this, which is why the simulator must outlive the peer's use of it.
    peer.setResponder([this](QByteArray &pending) { return respond(pending); });
}

void CollectorSimulator::setSplit(int chunkBytes)
{
    // Does nothing when no peer is attached or the peer has been destroyed, since m_peer is a
    // QPointer.
    if (m_peer)
        m_peer->setChunkSize(chunkBytes);
}

void CollectorSimulator::setAddress(quint8 address)
{
    QMutexLocker lock(&m_mutex);
    m_address = address;
}

quint8 CollectorSimulator::address() const
{
    QMutexLocker lock(&m_mutex);
    return m_address;
}

void CollectorSimulator::setSerialNumber(const QByteArray &text)
{
    QMutexLocker lock(&m_mutex);
    // Longer text is cut to 10 bytes. Zero padding is added only when the serial number is read.
    m_serialNumber = text.left(10);
}

void CollectorSimulator::setSource(int input, TemperatureSource source)
{
    QMutexLocker lock(&m_mutex);
    for (int i = 0; i < Inputs; ++i) {
        // A negative input changes every input. A positive input of Inputs or more matches none
        // and changes nothing.
        if (input < 0 || i == input)
            m_probes[i].source = source;
    }
}

void CollectorSimulator::setOffset(int input, double celsius)
{
    QMutexLocker lock(&m_mutex);
    for (int i = 0; i < Inputs; ++i) {
        if (input < 0 || i == input)
            m_probes[i].offset = celsius;
    }
}

void CollectorSimulator::setProbeModel(int input, const std::array<double, 4> &b)
{
    QMutexLocker lock(&m_mutex);
    for (int i = 0; i < Inputs; ++i) {
        if (input < 0 || i == input)
            m_probes[i].model = b;
    }
}

void CollectorSimulator::setRunSource(RunSource source)
{
    QMutexLocker lock(&m_mutex);
    m_runSource = std::move(source);
}

int CollectorSimulator::runCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_runs;
}

void CollectorSimulator::setStoredCoefficients(int input, const std::array<float, 4> &b)
{
    QMutexLocker lock(&m_mutex);
    for (int i = 0; i < Inputs; ++i) {
        if (input < 0 || i == input)
            m_coefficients[static_cast<size_t>(i)] = b;
    }
}

void CollectorSimulator::setNoise(double sigmaCelsius, quint32 seed)
{
    QMutexLocker lock(&m_mutex);
    m_noise = sigmaCelsius;
    m_random.seed(seed);
}

double CollectorSimulator::resistanceOf(const std::array<double, 4> &model, double celsius)
{
    // For example, the default model at 25 ℃: x ≈ 0.003354, so ln R ≈ −4 + 13.416 = 9.416, and R ≈
    // 12.3 kΩ.
    const double x = 1.0 / (celsius + 273.15);
    return std::exp(model[0] + model[1] * x + model[2] * x * x + model[3] * x * x * x);
}

double CollectorSimulator::temperatureOf(const std::array<float, 4> &b, double resistance)
{
    const double lnR = std::log(resistance);
    // A zero or negative resistance gives a logarithm that is infinite or not a number, so the
    // result is not a number.
    if (!std::isfinite(lnR))
        return NAN;
    // Zero where the coefficients give ln R; found by a scan in steps of 1 K
    // for a change of sign, then halved to the last bit.
    const auto f = [&b, lnR](double celsius) {
        const double x = 1.0 / (celsius + 273.15);
        return double(b[0]) + x * (double(b[1]) + x * (double(b[2]) + x * double(b[3]))) - lnR;
    };
    constexpr double Lowest = -100.0;
    constexpr double Highest = 400.0;
    double low = Lowest;
    double fLow = f(low);
    // Takes the first bracket, in 1 K steps, where f changes sign, so if several roots exist the
    // lowest is found.
    for (double high = Lowest + 1.0; high <= Highest; high += 1.0) {
        const double fHigh = f(high);
        if (fLow == 0.0)
            return low;
        if ((fLow < 0.0) != (fHigh < 0.0)) {
            // Bisects until the midpoint no longer lies strictly between the bounds, that is until
            // they are adjacent doubles, or for at most 200 halvings.
            for (int i = 0; i < 200; ++i) {
                const double middle = 0.5 * (low + high);
                if (middle <= low || middle >= high)
                    break;
                const double fMiddle = f(middle);
                if ((fLow < 0.0) == (fMiddle < 0.0)) {
                    low = middle;
                    fLow = fMiddle;
                } else {
                    high = middle;
                }
            }
            // Returns whichever end of the final bracket has the smaller residual.
            return std::fabs(fLow) <= std::fabs(f(high)) ? low : high;
        }
        low = high;
        fLow = fHigh;
    }
    // f never changed sign in the range, so no temperature between −100 and 400 ℃ gives this
    // resistance.
    return NAN;
}

double CollectorSimulator::temperature(int input, double seconds) const
{
    QMutexLocker lock(&m_mutex);
    return sourceValue(input, seconds);
}

// With m_mutex held.
double CollectorSimulator::sourceValue(int input, double seconds) const
{
    const Probe &probe = m_probes.at(static_cast<size_t>(input));
    if (!m_runSource)
        return probe.source(seconds) + probe.offset;
    // Before any run this reads run 0 at time 0. Once n runs have started it reads run n−1 at the
    // time since the latest start; for example, 30 s after the second start it reads run 1 at 30
    // s.
    const int run = qMax(m_runs - 1, 0);
    const double into = m_runs > 0 ? seconds - m_runStart : 0.0;
    return m_runSource(run, input, into) + probe.offset;
}

double CollectorSimulator::resistance(int input, double seconds) const
{
    // temperature() takes and releases m_mutex itself, so the lock is taken again only afterwards;
    // QMutex is not recursive by default.
    const double celsius = temperature(input, seconds);
    QMutexLocker lock(&m_mutex);
    return resistanceOf(m_probes.at(static_cast<size_t>(input)).model, celsius);
}

double CollectorSimulator::reading(int input, double seconds) const
{
    const double ohm = resistance(input, seconds);
    // Uses the stored coefficients, as a temperature read through values() does, but without
    // noise.
    return temperatureOf(coefficients(input), ohm);
}

std::array<float, 4> CollectorSimulator::coefficients(int input) const
{
    QMutexLocker lock(&m_mutex);
    return m_coefficients.at(static_cast<size_t>(input));
}

quint16 CollectorSimulator::modeRegister() const
{
    QMutexLocker lock(&m_mutex);
    return m_modeRegister;
}

int CollectorSimulator::requestCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

QByteArray CollectorSimulator::respond(QByteArray &pending)
{
    // At least the address and function code are needed before the frame length is known.
    if (pending.size() < 2)
        return {};
    const quint8 function = static_cast<quint8>(pending.at(1));
    int length = 0;
    if (function == ReadRegisters || function == WriteRegister) {
        // Address, function code, two words and the CRC make 8 bytes.
        length = 8;
    } else if (function == WriteRegisters) {
        if (pending.size() < 7)
            return {};
        // The byte count sits at index 6: 7 header bytes, the data and 2 CRC bytes. A 16-byte
        // coefficient write is therefore 25 bytes.
        length = 9 + static_cast<quint8>(pending.at(6));
    } else {
        pending.clear();   // no frame starts like this: drop it all
        return {};
    }
    if (pending.size() < length)
        return {};
    const QByteArray frame = pending.left(length);
    // The frame is removed before its CRC is checked, so a frame with a bad CRC is used up without
    // a reply.
    pending.remove(0, length);
    if (word(frame, length - 2) != crc16(frame.left(length - 2)))
        return {};
    // While a late reply is still waiting, incoming frames are used up and get no reply.
    if (m_faults.busy())
        return {};
    QByteArray out = answer(frame);
    if (out.isEmpty())
        return {};
    // A fault is taken only when there is a reply, so frames that get no reply leave the planned
    // faults untouched.
    const SimFault fault = m_faults.take();
    if (fault == SimFault::Late && m_peer) {
        // The fault plan sends the reply later through the peer. Without a peer, Late reaches
        // applyFault and the reply goes out unchanged.
        m_faults.sendLate(*m_peer, out);
        return {};
    }
    return applyFault(out, fault);
}

QByteArray CollectorSimulator::reply(quint8 function, const QByteArray &data) const
{
    QByteArray bytes;
    bytes.append(static_cast<char>(m_address));
    bytes.append(static_cast<char>(function));
    bytes.append(static_cast<char>(data.size()));
    bytes.append(data);
    return withCrc(bytes);
}

QByteArray CollectorSimulator::answer(const QByteArray &frame)
{
    const quint8 to = static_cast<quint8>(frame.at(0));
    const quint8 function = static_cast<quint8>(frame.at(1));
    const quint16 reg = word(frame, 2);
    // For a single-register write this word is the value to store, not a count.
    const quint16 count = word(frame, 4);
    QMutexLocker lock(&m_mutex);
    // Counts every frame with a good CRC, including frames for another address.
    ++m_requests;
    const bool forMe = to == m_address;
    // Answered before the address check, and the reply carries the collector's own address, so a
    // driver can learn it by asking address 01.
    if (function == ReadRegisters && reg == 0x0001 && count == 1 && (forMe || to == ProbeAddress))
        return reply(function, QByteArray(1, static_cast<char>(m_address)));
    if (!forMe)
        return {};
    if (function == ReadRegisters && reg == 0x1000 && count == 5)
        return reply(function, m_serialNumber.leftJustified(10, '\0'));
    if (function == WriteRegister && reg == 0x000E) {
        m_modeRegister = count;   // the value stands where a read has its count
        return frame;
    }
    // Input k uses registers 0x0010 + 2k, so 0x0014 is input 2.
    const int input = (reg - 0x0010) / 2;
    const bool coefficientBlock = reg >= 0x0010 && reg % 2 == 0 && input < Inputs && count == 8;
    if (function == ReadRegisters && coefficientBlock) {
        QByteArray data;
        for (const float value : m_coefficients.at(static_cast<size_t>(input)))
            data += floatBytes(value);
        return reply(function, data);
    }
    // The byte count must be 16, that is four floats.
    if (function == WriteRegisters && coefficientBlock && static_cast<quint8>(frame.at(6)) == 16) {
        for (int i = 0; i < 4; ++i)
            m_coefficients[static_cast<size_t>(input)][static_cast<size_t>(i)] = floatFrom(frame, 7 + 4 * i);
        // Arms a run: the next temperature or resistance read starts it.
        m_runArmed = true;
        return frame;
    }
    if (function == ReadRegisters && count % 2 == 0 && count > 0) {
        // 0x0100 reads temperatures and 0x0200 reads resistances. Register 0x0104 with count 4
        // reads inputs 2 and 3. Register 0x0200 fails the 0x0100 check, because 128 + n exceeds
        // Inputs, and falls through to the resistance block.
        for (const quint16 base : {quint16(0x0100), quint16(0x0200)}) {
            const int first = (reg - base) / 2;
            if (reg >= base && reg % 2 == 0 && first + count / 2 <= Inputs)
                return values(first, count / 2, base == 0x0200);
        }
    }
    return {};
}

// With m_mutex held.
QByteArray CollectorSimulator::values(int first, int count, bool resistances)
{
    const double seconds = m_clock.seconds();
    // A run starts at the clock time of the first value read after arming, and all inputs in this
    // read share that time.
    if (m_runSource && m_runArmed) {
        m_runArmed = false;
        m_runStart = seconds;
        ++m_runs;
    }
    // The distribution needs a positive sigma, so 1.0 stands in when noise is off. It is never
    // sampled in that case.
    std::normal_distribution<double> noise(0.0, m_noise > 0 ? m_noise : 1.0);
    QByteArray data;
    for (int i = first; i < first + count; ++i) {
        const Probe &probe = m_probes.at(static_cast<size_t>(i));
        double celsius = sourceValue(i, seconds);
        // Noise is added to the temperature, so it passes through the model and the coefficient
        // conversion like a real change.
        if (m_noise > 0)
            celsius += noise(m_random);
        const double ohm = resistanceOf(probe.model, celsius);
        const double value = resistances ? ohm : temperatureOf(m_coefficients.at(static_cast<size_t>(i)), ohm);
        data += floatBytes(static_cast<float>(value));
    }
    return reply(ReadRegisters, data);
}

QByteArray CollectorSimulator::applyFault(QByteArray out, SimFault fault)
{
    switch (fault) {
    case SimFault::Silence:
        return {};
    case SimFault::Garbage: {
        QByteArray garbage;
        for (int i = 0; i < out.size(); ++i)
            garbage.append(static_cast<char>(0xA5 ^ (i * 37)));
        return garbage;
    }
    case SimFault::BadCrc:
        // Flips bits in the last CRC byte, so the frame fails its CRC check.
        out[out.size() - 1] = static_cast<char>(out.at(out.size() - 1) ^ 0x5A);
        return out;
    case SimFault::WrongAddress:
        out.chop(2);
        // Adds one to the address and recomputes the CRC, so only the address mismatch is
        // detectable.
        out[0] = static_cast<char>(static_cast<quint8>(out.at(0)) + 1);
        return withCrc(out);
    case SimFault::WrongLength:
        out.chop(2);
        // Appends a zero data byte and a fresh CRC while the byte-count field stays the same, so
        // the frame length no longer agrees with it.
        out.append('\0');
        return withCrc(out);
    case SimFault::StrayByte:
        // Sends one extra byte, equal to the address, before the reply.
        return out.prepend(static_cast<char>(m_address));
    default:
        return out;
    }
}
