/*
 * Declares the bath driver's interface: the transport and the open-flag checks come from
 * DriverLink, while each bath model supplies its own operations.
 */
#pragma once

#include "instruments/Device.h"
#include "instruments/DriverLink.h"
#include "instruments/Struct_ChannelConfig.h"

#include <QStringList>

// A temperature bath, driven to set points.
class Field : public Device, public DriverLink
{
    Q_OBJECT
public:
    explicit Field(const DriverTiming &defaults = DriverTiming());
    ~Field() override = default;

    // Trusts the open flag only once every open and close already sent has run.
    bool IsOpen() override { return LinkOpen(); }

    virtual QStringList GetModels() = 0;
    virtual QStringList GetConnectTypes() = 0;
    virtual bool Initialize() = 0;
    virtual bool ReadValue(double &value) = 0;
    virtual bool SetTemperature(double setPoint) = 0;
    virtual bool SetChannel(Struct_ChannelConfig config) = 0;
    virtual bool ReadData(QString &reply) = 0;
    virtual bool WriteData(QString command) = 0;

signals:
    // WireTransport connects these three signals to the transport's matching slots.
    void Open_signals(QString mode, QString address, int rate);
    void Write_signals(QByteArray bytes);
    void Close_signals();
};
