/*
 * Stands in for a collector driver from memory: Open records its arguments and takes its open
 * state from openResult, and Close counts calls and runs onClose. ReadValues numbers every call
 * and runs onRead, then fails when closed or at failAtReading, and gives one value too few at
 * shortAtReading. SetChannels copies the configs it is given.
 */
#include "tests/calibration/FakeCollector.h"

QString FakeCollector::value(int reading, int channel)
{
    // Reading 2, channel 1: 20 + 2 + 0.1 gives "22.100".
    return QString::number(20 + reading + channel / 10.0, 'f', 3);
}

QStringList FakeCollector::values(int reading, int count)
{
    QStringList list;
    for (int k = 0; k < count; ++k)
        list << value(reading, k);
    return list;
}

bool FakeCollector::Open(QString mode, QString address, QString rate)
{
    openArguments = QStringList{mode, address, rate};
    m_Open = openResult;
    return openResult;
}

bool FakeCollector::Close()
{
    ++closes;
    m_Open = false;
    if (onClose)
        onClose();
    return true;
}

bool FakeCollector::IsOpen()
{
    return m_Open;
}

bool FakeCollector::ReadSN(QString &sn)
{
    sn = QStringLiteral("FAKE");
    return m_Open;
}

QStringList FakeCollector::GetConnectTypes()
{
    return {QStringLiteral("串口"), QStringLiteral("网络")};
}

bool FakeCollector::WriteData(QString)
{
    return false;
}

bool FakeCollector::ReadData(QString &)
{
    return false;
}

bool FakeCollector::ReadValues(QStringList &list)
{
    // Counted before any check, so failed and dropped readings are counted too.
    const int reading = reads++;
    if (onRead)
        onRead(reading);
    if (!m_Open || reading == failAtReading)
        return false;
    list = values(reading, reading == shortAtReading ? channelCount - 1 : channelCount);
    return true;
}

bool FakeCollector::SetChannels(QList<Struct_ChannelConfig *> list)
{
    channels.clear();
    for (const Struct_ChannelConfig *channel : list)
        channels << *channel;
    return channelsResult;
}

bool FakeCollector::ReadChannelParam(int, QString &, QString &, QString &, QString &)
{
    return false;
}
