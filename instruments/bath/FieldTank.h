#pragma once

#include "instruments/Field.h"

#include <QStringList>

// The temperature bath ("ZURE", "ZURE-R") over a serial port: short ASCII
// command lines, one reply line each where a reply is read.
class FieldTank : public Field
{
    Q_OBJECT
public:
    FieldTank();
    ~FieldTank() override = default;

    bool Open(QString mode, QString address, QString rate) override;
    bool Close() override;
    // Everything behind "sn:", untrimmed.
    bool ReadSN(QString &sn) override;
    QStringList GetModels() override { return models; }
    QStringList GetConnectTypes() override { return connectTypes; }
    bool Initialize() override;
    bool ReadValue(double &value) override { return ReadTemperature(value); }
    bool SetTemperature(double setPoint) override { return SetTemperatureAndVerify(setPoint); }
    // Downloads an ITS-90 four-wire reference probe's coefficients.
    bool SetChannel(Struct_ChannelConfig config) override;
    bool ReadData(QString &reply) override;
    bool WriteData(QString command) override;

    bool ReadTemperature(double &value);
    // Sends the set point with two decimals and asks it back until it matches.
    bool SetTemperatureAndVerify(double setPoint);

protected:
    // The bath's replies name their command: only a line for the owed one's.
    int LateReplyLength(const QByteArray &owed, const QByteArray &received) const override;
    bool RepliesDistinct(const QByteArray &first, const QByteArray &second) const override;

private:
    // Attempt `attempt` (from 0) of the command line within one operation.
    bool Ask(const QString &command, int attempt);
    // After a reply line that was refused: owed when it is no reply to this command.
    void RefusedLine(const QString &line, const QString &expected);

    const QStringList connectTypes;
    const QStringList models;
};
