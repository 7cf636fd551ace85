#pragma once

#include "instruments/Device.h"
#include "instruments/DriverLink.h"
#include "instruments/Struct_ChannelConfig.h"

#include <QList>
#include <QStringList>

// A multi-channel data collector.
class Collection : public Device, public DriverLink
{
    Q_OBJECT
public:
    explicit Collection(const DriverTiming &defaults = DriverTiming());
    ~Collection() override = default;

    bool IsOpen() override { return LinkOpen(); }

    virtual QStringList GetConnectTypes() = 0;
    virtual bool WriteData(QString frame) = 0;
    virtual bool ReadData(QString &reply) = 0;
    virtual bool ReadValues(QStringList &values) = 0;
    virtual bool SetChannels(QList<Struct_ChannelConfig *> channels) = 0;
    virtual bool ReadChannelParam(int channel, QString &b0, QString &b1, QString &b2, QString &b3) = 0;

    // The collector's frames carry IEEE-754 singles as 8 hex digits, least
    // significant byte first. Blanks are ignored and only the first eight
    // digits count; anything else that is not a hex digit makes the text no
    // float: 0.0 with *ok false.
    static QString FloatToHex(float value);
    static float HexToFloat(QString hex, bool *ok = nullptr);

signals:
    void Open_signals(QString mode, QString address, int rate);
    void Write_signals(QByteArray bytes);
    void Close_signals();
};
