#pragma once

#include "instruments/Device.h"
#include "instruments/Struct_ChannelConfig.h"

#include <QByteArray>
#include <QStringList>

class QThread;
class ToolComm;

// A temperature bath, driven to set points.
class Field : public Device
{
    Q_OBJECT
public:
    Field();
    ~Field() override;

    bool IsOpen() override;

    virtual QStringList GetModels() = 0;
    virtual QStringList GetConnectTypes() = 0;
    virtual bool Initialize() = 0;
    virtual bool ReadValue(double &value) = 0;
    virtual bool SetTemperature(double setPoint) = 0;
    virtual bool SetChannel(Struct_ChannelConfig config) = 0;
    virtual bool ReadData(QString &reply) = 0;
    virtual bool WriteData(QString command) = 0;

    void ClearBuffer();
    QByteArray ReadBuffer();

signals:
    void Open_signals(QString mode, QString address, int rate);
    void Write_signals(QByteArray bytes);
    void Close_signals();

protected:
    ToolComm *comm = nullptr;
    QThread *thread = nullptr;
};
