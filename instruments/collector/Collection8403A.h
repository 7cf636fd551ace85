#pragma once

#include "instruments/Collection.h"

#include <QList>
#include <QString>
#include <QStringList>

// The multi-channel data collector "8403A", over a serial port or TCP. It
// learns its address from a probe sent to address 01 when the link opens,
// writes and reads each input's four conversion coefficients and reads all
// configured inputs at once, as temperatures or as resistances.
class Collection8403A : public Collection
{
    Q_OBJECT
public:
    Collection8403A();
    ~Collection8403A() override = default;

    bool Open(QString mode, QString address, QString rate) override;
    // Posts the close and returns at once: true when the link was open. An
    // Open right after it goes behind the close.
    bool Close() override;
    bool ReadSN(QString &sn) override;

    QStringList GetConnectTypes() override { return connectTypes; }
    // The frame as hex text without its CRC.
    bool WriteData(QString frame) override;
    bool ReadData(QString &reply) override;
    // A reply in which a configured input is not a finite number is no
    // reading: it is asked for again like a reply of the wrong length.
    bool ReadValues(QStringList &values) override;
    // Refused, sending nothing, when a channel is not one of the collector's
    // inputs or one of its coefficients C1 to C4 (B0 to B3) is no finite
    // 32-bit float; the log names the channel and the coefficient.
    bool SetChannels(QList<Struct_ChannelConfig *> channels) override;
    bool ReadChannelParam(int channel, QString &b0, QString &b1, QString &b2, QString &b3) override;

    static QString CRC16(QString hex);
    bool ReadChannelCoefficients(int input, float &c1, float &c2, float &c3, float &c4);
    bool WriteChannelCoefficients(int input, float c1, float c2, float c3, float c4);
    bool ReadResistances(QStringList &values);
    bool ReadTemperatures(QStringList &values);

protected:
    // The collector's replies do not name their registers: their lengths tell them apart, and a
    // write's echo is the write itself.
    int LateReplyLength(const QByteArray &owed, const QByteArray &received) const override;
    bool RepliesDistinct(const QByteArray &first, const QByteArray &second) const override;
    // Requests of one kind are answered in order, and a request whose reply
    // looks like an owed one's of another kind waits for it.
    bool RepliesAtLimitKnown() const override { return true; }
    // A whole frame that none of them gets: a reply of the collector's form
    // is unclaimed, any other (from another address, of another length for
    // its function) garbled. Or bytes in front of a frame from the
    // collector's address. The open probe's reply, from any address, is
    // never noise.
    int NoiseLength(const QByteArray &received, const QList<QByteArray> &owed, Noise &noise) const override;

private:
    // Attempt `attempt` (from 0) of the frame given as hex text without its CRC.
    bool Ask(const QString &frame, int attempt);
    // A reply from `expected` (any address when empty).
    bool ReadReply(QString &reply, const QString &expected);
    bool ReadInputs(bool resistances, QStringList &values);
    // The first `length` bytes of `received` are a reply frame from the collector's address.
    bool WholeFrame(const QByteArray &received, int length) const;
    // ... and one that may be the reply to `request`.
    bool ReplyTo(const QByteArray &request, const QByteArray &received, int length) const;
    // The length of a whole reply to `request` at the front of `received`; 0: none.
    int ReplyLength(const QByteArray &request, const QByteArray &received) const;
    // The first byte of every reply but the open probe's (-1: not known yet).
    int AddressByte() const;

    bool isOhm = false;
    int channelCount = 0;
    // Copies of the configured channels, `Channel` turned into the input index.
    QList<Struct_ChannelConfig> channels;
    QString address;
    QStringList connectTypes;
};
