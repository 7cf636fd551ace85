#pragma once

#include "instruments/Criteria.h"
#include "instruments/DriverLink.h"

#include <QStringList>

// The Fluke 1586A precision temperature scanner as reference standard, over a
// serial port or TCP. It speaks SCPI lines and pauses after each command.
class Criteria1586A : public Criteria, public DriverLink
{
    Q_OBJECT
public:
    Criteria1586A();
    ~Criteria1586A() override = default;

    bool Open(QString mode, QString address, QString rate) override;
    bool Close() override;
    bool IsOpen() override { return LinkOpen(); }
    // The whole identification line; true when it names "FLUKE".
    bool ReadSN(QString &sn) override;
    // Reset, fast rate, then the channel's set-up.
    bool SetChannel(Struct_ChannelConfig config) override;
    // One measurement: exactly one field, and a number.
    bool ReadValue(double &value) override;
    bool ReadData(QString &reply) override;
    bool WriteData(QString command) override;

    bool SetChannelConfig(const Struct_ChannelConfig &config);
    bool SetRate(const QString &speedWord);
    bool ReadAll(QStringList &fields);

    // The instrument's vocabulary of stored words.
    const QString vendor = QStringLiteral("FLUKE");
    const QStringList connectTypes;
    const QStringList speeds;
    const QStringList units;
    const QStringList cjcModes;
    const QStringList wiringOne;
    const QStringList wiringTwo;
    const QStringList wiringThree;
    const QStringList sensorTypes;
    const QStringList resistanceRanges;
    const QStringList thermocoupleTypes;
    const QStringList rtdTypes;
    const QStringList thermistorTypes;
    const QStringList voltageRanges;
    const QStringList currentRanges;

signals:
    void Open_signals(QString mode, QString address, int rate);
    void Write_signals(QByteArray bytes);
    void Close_signals();

protected:
    // The scanner works through its input in the order it came.
    bool AnswersInOrder() const override { return true; }
    // Only queries get a reply.
    bool RepliesDistinct(const QByteArray &first, const QByteArray &second) const override
    {
        return !first.contains('?') || !second.contains('?');
    }
    // A reply is a line of text: one of nothing but its line end answers no query.
    int LateReplyLength(const QByteArray &owed, const QByteArray &received) const override;
    // A reply line is printable ASCII ending in CR LF: bytes at the front of
    // a line that are neither cannot belong to any reply and go as stray.
    int NoiseLength(const QByteArray &received, const QList<QByteArray> &owed, Noise &noise) const override;
};
