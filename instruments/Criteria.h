#pragma once

#include "instruments/Device.h"
#include "instruments/Struct_ChannelConfig.h"

class Field;

// A reference standard. As a plain object it lets a bath's own reading serve
// as the reference: it forwards the measuring operations to the bath, which
// its owner opens, closes and keeps alive.
class Criteria : public Device
{
    Q_OBJECT
public:
    explicit Criteria(Field *bath = nullptr);
    ~Criteria() override = default;

    bool Open(QString mode, QString address, QString rate) override;
    bool Close() override;
    bool IsOpen() override;
    bool ReadSN(QString &sn) override;

    virtual bool SetChannel(Struct_ChannelConfig config);
    virtual bool ReadValue(double &value);
    virtual bool ReadData(QString &reply);
    virtual bool WriteData(QString command);

protected:
    Field *tank = nullptr;
};
