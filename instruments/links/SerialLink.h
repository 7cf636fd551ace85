#pragma once

#include <QByteArray>
#include <QString>

class QSerialPort;

// A serial port, 8 data bits, no parity, one stop bit, no flow control.
// Lives in the transport's thread.
class SerialLink
{
public:
    SerialLink() = default;
    ~SerialLink();
    SerialLink(const SerialLink &) = delete;
    SerialLink &operator=(const SerialLink &) = delete;

    // False, holding nothing, when the port does not open.
    bool Open(const QString &portName, int baudRate);
    // For the transport to connect to; null when closed.
    QSerialPort *Port() const { return m_port; }
    QByteArray ReadAll();
    void Write(const QByteArray &bytes);
    // Drops pending input and output, closes and frees the port.
    void Close();

private:
    QSerialPort *m_port = nullptr;
};
