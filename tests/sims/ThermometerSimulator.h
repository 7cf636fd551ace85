#pragma once

#include "tests/sims/FaultPlan.h"
#include "tests/support/SimulatedRadio.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <memory>

// The Bluetooth thermometer "ORVANE 7491A" on the simulated radio: a device
// with its notify characteristic in FFE0 and its write characteristic in
// FFE5. The start frame 04 05 02 00 03 starts its stream, the stop frame
// 04 05 01 01 01 ends it. While it streams, each pushed reading goes out as
// one 24-byte frame: 17 05, sixteen bytes, the temperature as an IEEE-754
// single (most significant byte first), a zero byte and the XOR of the rest.
class ThermometerSimulator
{
public:
    ThermometerSimulator(SimulatedRadio &radio, const QString &name = QStringLiteral("ORVANE-7491A"),
                         const QString &address = QStringLiteral("C0:FF:EE:74:91:0A"));

    std::shared_ptr<SimulatedRadio::Device> device() const { return m_device; }
    QString name() const { return m_name; }
    // Lets the next scans see it.
    void advertise();
    bool streaming() const { return m_streaming; }

    // One reading, as the planned fault says: Silence sends nothing,
    // WrongHeader a frame that is no reading, Garbage 24 bytes of noise.
    // Sent only while streaming.
    void pushReading(double celsius);
    // Split: each frame goes out in two notifications of 12 bytes.
    void setSplit(bool split) { m_split = split; }
    FaultPlan &faults() { return m_faults; }

    static QByteArray frame(double celsius);

private:
    void notify(const QByteArray &bytes);

    std::shared_ptr<SimulatedRadio::Device> m_device;
    SimulatedRadio &m_radio;
    QString m_name;
    QString m_address;
    std::atomic_bool m_streaming{false};
    std::atomic_bool m_split{false};
    FaultPlan m_faults;
};
