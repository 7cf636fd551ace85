/*
 * Owns one serial port object opened at a given baud rate with fixed 8N1 framing and no flow
 * control. Open always closes the previous port first. Reads, writes and close do nothing while no
 * port is held.
 */
#include "instruments/links/SerialLink.h"

#include <QSerialPort>

SerialLink::~SerialLink()
{
    Close();
}

bool SerialLink::Open(const QString &portName, int baudRate)
{
    // A second Open frees the earlier port before creating the new one.
    Close();
    auto *port = new QSerialPort();
    port->setPortName(portName);
    if (!port->open(QIODevice::ReadWrite)) {
        delete port;
        return false;
    }
    // The line settings are applied only after the port has opened.
    port->setBaudRate(baudRate, QSerialPort::AllDirections);
    port->setDataBits(QSerialPort::Data8);
    port->setFlowControl(QSerialPort::NoFlowControl);
    port->setParity(QSerialPort::NoParity);
    port->setStopBits(QSerialPort::OneStop);
    m_port = port;
    return true;
}

QByteArray SerialLink::ReadAll()
{
    return m_port ? m_port->readAll() : QByteArray();
}

void SerialLink::Write(const QByteArray &bytes)
{
    if (m_port)
        m_port->write(bytes);
}

void SerialLink::Close()
{
    if (!m_port)
        return;
    QSerialPort *port = m_port;
    // The member is cleared first, and the port's signals are disconnected before close, so no
    // connected slot runs during teardown. Pending buffers are dropped before the close.
    m_port = nullptr;
    port->disconnect();
    if (port->isOpen()) {
        port->clear(QSerialPort::AllDirections);
        port->close();
    }
    delete port;
}
