#pragma once

#include <QObject>
#include <QString>

// An instrument driver. Every operation blocks the calling thread until it
// has an answer or gives up, and reports failure as false.
class Device : public QObject
{
    Q_OBJECT
public:
    explicit Device(QObject *parent = nullptr) : QObject(parent) {}
    ~Device() override = default;

    // mode: "串口", "网络" or "蓝牙"; address: port name, IP address or device
    // name; rate: baud rate or TCP port as decimal text (empty for Bluetooth).
    virtual bool Open(QString mode, QString address, QString rate) = 0;
    virtual bool Close() = 0;
    virtual bool IsOpen() = 0;
    virtual bool ReadSN(QString &sn) = 0;
};
