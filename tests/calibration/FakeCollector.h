#pragma once

#include "instruments/Collection.h"

#include <QMutex>
#include <QStringList>

#include <atomic>
#include <functional>

// A collector driver that answers from memory, for the tests of the
// acquisition before any link is involved. Set it up before the run starts;
// read what it recorded after the run has ended. Reading n gives channel k
// the value 20 + n + k / 10 as text.
class FakeCollector : public Collection
{
    Q_OBJECT

public:
    bool openResult = true;
    bool channelsResult = true;
    int channelCount = 3;
    int failAtReading = -1;    // ReadValues fails at this reading
    int shortAtReading = -1;   // ... or gives one value too few
    // Runs inside each ReadValues, on the worker, with the reading's number.
    std::function<void(int reading)> onRead;
    std::function<void()> onClose;

    QStringList openArguments;
    QList<Struct_ChannelConfig> channels;
    std::atomic<int> reads{0};
    std::atomic<int> closes{0};

    static QString value(int reading, int channel);
    static QStringList values(int reading, int channels);

    bool Open(QString mode, QString address, QString rate) override;
    bool Close() override;
    bool IsOpen() override;
    bool ReadSN(QString &sn) override;
    QStringList GetConnectTypes() override;
    bool WriteData(QString frame) override;
    bool ReadData(QString &reply) override;
    bool ReadValues(QStringList &values) override;
    bool SetChannels(QList<Struct_ChannelConfig *> list) override;
    bool ReadChannelParam(int channel, QString &b0, QString &b1, QString &b2, QString &b3) override;

private:
    std::atomic<bool> m_Open{false};
};
