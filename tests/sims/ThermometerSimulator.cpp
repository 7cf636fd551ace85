/*
 * Simulates a streaming thermometer on the simulated radio. The constructor registers the device
 * and a write handler that turns m_streaming on or off for the two exact command values.
 * pushReading builds a frame, lets the fault plan suppress or alter it, and notify sends it whole
 * or in two halves. Readings pushed while the device is not streaming are dropped.
 */
#include "tests/sims/ThermometerSimulator.h"

#include <QtEndian>

#include <cstring>

ThermometerSimulator::ThermometerSimulator(SimulatedRadio &radio, const QString &name, const QString &address)
    : m_radio(radio), m_name(name), m_address(address)
{
    m_device = radio.addDevice(name, address);
    m_device->addThermometerServices();
    m_device->characteristic(BleCharacteristic::Write | BleCharacteristic::WriteWithoutResponse)
        ->setWriteHandler([this](const QByteArray &value) {
            // Any other written value leaves the streaming state as it was.
            if (value == QByteArray::fromHex("0405020003"))
                m_streaming = true;
            else if (value == QByteArray::fromHex("0405010101"))
                m_streaming = false;
        });
}

void ThermometerSimulator::advertise()
{
    m_radio.advertise(m_address);
}

QByteArray ThermometerSimulator::frame(double celsius)
{
    QByteArray bytes = QByteArray::fromHex("1705");
    bytes += QByteArray::fromHex("0102030405060708090a0b0c0d0e0f10");
    const float value = static_cast<float>(celsius);
    quint32 bits = 0;
    // memcpy moves the float's bit pattern into an integer without breaking aliasing rules, and
    // qToBigEndian then writes it most significant byte first.
    std::memcpy(&bits, &value, sizeof bits);
    char big[4];
    qToBigEndian(bits, big);
    bytes.append(big, 4);
    bytes.append('\0');
    // The sum covers all 23 bytes so far, including the zero byte, so the XOR of the whole 24-byte
    // frame is zero.
    char sum = 0;
    for (const char byte : qAsConst(bytes))
        sum = static_cast<char>(sum ^ byte);
    bytes.append(sum);
    return bytes;
}

void ThermometerSimulator::pushReading(double celsius)
{
    if (!m_streaming)
        return;
    QByteArray bytes = frame(celsius);
    // take() is called once per reading that gets this far, so each streamed reading uses up one
    // planned fault. Readings pushed while not streaming have already returned and use none.
    switch (m_faults.take()) {
    case SimFault::Silence:
        return;
    case SimFault::WrongHeader:
        bytes[0] = 0x18;
        break;
    case SimFault::Garbage:
        // Keeps the frame's length but overwrites every byte with a value that depends only on its
        // position.
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(0x5A ^ (i * 29));
        break;
    default:
        break;
    }
    notify(bytes);
}

void ThermometerSimulator::notify(const QByteArray &bytes)
{
    auto characteristic = m_device->characteristic(BleCharacteristic::Notify);
    if (m_split) {
        // With 24 bytes, left(12) and mid(12) are two 12-byte halves. An odd length puts the extra
        // byte in the second notification.
        characteristic->notify(bytes.left(bytes.size() / 2));
        characteristic->notify(bytes.mid(bytes.size() / 2));
    } else {
        characteristic->notify(bytes);
    }
}
