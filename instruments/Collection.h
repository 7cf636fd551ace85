#pragma once

#include "instruments/Device.h"
#include "instruments/Struct_ChannelConfig.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

class QThread;
class ToolComm;

// A multi-channel data collector.
class Collection : public Device
{
    Q_OBJECT
public:
    Collection();
    ~Collection() override;

    bool IsOpen() override;

    virtual QStringList GetConnectTypes() = 0;
    virtual bool WriteData(QString frame) = 0;
    virtual bool ReadData(QString &reply) = 0;
    virtual bool ReadValues(QStringList &values) = 0;
    virtual bool SetChannels(QList<Struct_ChannelConfig *> channels) = 0;
    virtual bool ReadChannelParam(int channel, QString &b0, QString &b1, QString &b2, QString &b3) = 0;

    void ClearBuffer();
    QByteArray ReadBuffer();

    // The collector's frames carry IEEE-754 singles as 8 hex digits, least
    // significant byte first.
    static QString FloatToHex(float value);
    static float HexToFloat(QString hex);

signals:
    void Open_signals(QString mode, QString address, int rate);
    void Write_signals(QByteArray bytes);
    void Close_signals();

protected:
    ToolComm *comm = nullptr;
    QThread *thread = nullptr;
};
