/*
 * Drives the pushing thermometer. SetChannel sends the start frame, and the transport hands chunks
 * to ReadData_slots. That slot gathers them in buffer and keeps each parsed reading in values,
 * which ReadValue polls from another thread. Two mutexes keep the buffer and the reading list
 * apart.
 */
#include "instruments/thermometer/CriteriaOrvane7491.h"

#include "instruments/thermometer/ThermometerFrames.h"

#include <QDebug>
#include <QMutexLocker>

namespace {

// Timing for this link: 40 polls while opening, 200 ms pauses around start and stop, and up to
// 1000 polls for a reading.
DriverTiming thermometerTiming()
{
    DriverTiming timing;
    timing.openPolls = 40;
    timing.pauseMs = 200;     // before the start frame, after the stop frame
    timing.valuePolls = 1000; // about 10 s for a reading
    return timing;
}

} // namespace

CriteriaOrvane7491::CriteriaOrvane7491(QObject *parent) : DriverLink(thermometerTiming())
{
    setParent(parent);
    WireTransport(this, true);
    connect(comm, &ToolComm::Read_signals, this, &CriteriaOrvane7491::ReadData_slots);
}

QString CriteriaOrvane7491::CheckSum(QString hex)
{
    return ThermometerFrames::CheckSum(hex);
}

bool CriteriaOrvane7491::Open(QString mode, QString address, QString rate)
{
    return OpenLink(mode, address, rate);
}

bool CriteriaOrvane7491::WriteData(QString frame)
{
    {
        // A new command starts afresh, dropping half-received bytes, even when the link then turns
        // out closed.
        QMutexLocker lock(&bufferLock);
        buffer.clear();
    }
    if (!IsOpen())
        return false;
    SendBytes(QByteArray::fromHex(frame.toLatin1()));
    return true;
}

bool CriteriaOrvane7491::ReadData(QString &)
{
    return false;
}

bool CriteriaOrvane7491::SetChannel(Struct_ChannelConfig)
{
    Pause(Timing().pauseMs);
    return WriteData(ThermometerFrames::StartFrame());
}

void CriteriaOrvane7491::ReadData_slots(QByteArray bytes)
{
    double reading = 0.0;
    ThermometerFrames::Result result;
    {
        QMutexLocker lock(&bufferLock);
        buffer.append(bytes);
        // Take runs under the buffer lock because WriteData may clear the buffer from another
        // thread.
        result = ThermometerFrames::Take(buffer, reading);
    }
    if (result != ThermometerFrames::Result::Reading)
        return;
    QMutexLocker lock(&valuesLock);
    values.append(reading);
    // An eleventh unread reading drops them all, so the list never exceeds MaxReadings.
    if (values.size() > MaxReadings)
        values.clear();
}

bool CriteriaOrvane7491::ReadValue(double &value)
{
    const DriverTiming &timing = Timing();
    // The lock is held per look only, so the slot can add between pauses; the first reading found
    // ends the wait.
    for (int look = 0; look < timing.valuePolls; ++look) {
        Pause(timing.replyPollMs);
        QMutexLocker lock(&valuesLock);
        if (!values.isEmpty()) {
            value = values.constLast();
            values.clear();
            return true;
        }
    }
    return false;
}

bool CriteriaOrvane7491::Close()
{
    if (!WriteData(ThermometerFrames::StopFrame()))
        qDebug().noquote() << QStringLiteral("写入数据失败");
    // The pause separates the stop frame from the close, which goes ahead even if the write
    // failed.
    Pause(Timing().pauseMs);
    return CloseLink();
}

bool CriteriaOrvane7491::ReadSN(QString &serialNumber)
{
    serialNumber = sn;
    return IsOpen();
}
