// The serial ports the instrument dialogs offer.
#include "data/Tool.h"

#include <QSerialPortInfo>

#include <algorithm>

QStringList Tool::serialPortNames()
{
    // portName() is the name QSerialPort::setPortName takes, e.g. "ttyUSB0".
    QStringList names;
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &port : ports)
        names << port.portName();
    names.removeDuplicates();
    std::sort(names.begin(), names.end());
    return names;
}
