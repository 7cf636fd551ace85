/*
 * Runs one acquisition on the caller's thread. setPlan comes first. open() checks the probe file,
 * opens the collector with the instrument's link and hands it the channels. acquire() takes open's
 * result, waits for the start time, then reads once per due index until the schedule's last index,
 * a stop or a failed reading, and closes the collector on the way out. The stop flag is shared
 * three ways: the caller sets it, both loops here poll it, and the collector's own callback reads
 * it.
 */
#include "calibration/AcquisitionRun.h"

#include "calibration/AcquisitionClock.h"
#include "calibration/AcquisitionSchedule.h"
#include "calibration/ProbeChannels.h"
#include "instruments/Collection.h"

#include <QCoreApplication>
#include <QDebug>

#include <memory>
#include <vector>

AcquisitionRun::AcquisitionRun(Collection *collector, const std::atomic_bool &stop, AcquisitionClock &clock)
    : m_Collector(collector)
    , m_Stop(stop)
    , m_Clock(clock)
{
    // The lambda holds a reference to the caller's flag, so the collector sees a stop at the same
    // moment the loops do. The destructor clears it because the flag only has to outlive the run.
    if (m_Collector)
        m_Collector->SetStop([&stop] { return stop.load(); });
}

AcquisitionRun::~AcquisitionRun()
{
    if (m_Collector)
        m_Collector->SetStop(nullptr);
}

bool AcquisitionRun::open(QString &error)
{
    // A probe file whose lists disagree would hand the collector channels
    // without coefficients and the chart values without series.
    const QString problem = ProbeChannels::problem(m_Plan.probeFile);
    if (!problem.isEmpty()) {
        qDebug() << "通道文件有误:" << problem;
        error = problem;
        return false;
    }
    const Tool::Struct_Electrometer &link = m_Plan.instrument;
    if (!m_Collector || !m_Collector->Open(link.SignalMode, link.IP_COM, link.Port_BaudRate)) {
        qDebug() << "连接设备失败!";
        error = QCoreApplication::translate("CalibrationGetData", "连接设备失败！");
        return false;
    }
    // The driver keeps its own copies of the set-up records.
    std::vector<std::unique_ptr<Struct_ChannelConfig>> records;
    QList<Struct_ChannelConfig *> channels;
    // The list handed to SetChannels points into records, and those records are freed when open
    // returns.
    for (const Struct_ChannelConfig &channel : ProbeChannels::build(m_Plan.probeFile)) {
        records.push_back(std::make_unique<Struct_ChannelConfig>(channel));
        channels << records.back().get();
    }
    if (!m_Collector->SetChannels(channels)) {
        m_Collector->Close();
        qDebug() << "通道参数设置失败!";
        error = QCoreApplication::translate("CalibrationGetData", "通道参数设置失败！");
        return false;
    }
    return true;
}

bool AcquisitionRun::acquire(bool opened, const Reading &reading, QString &error)
{
    // A failed open counts as success only when a stop was already asked. Otherwise ok is false,
    // both loops end at once, and open's error is returned.
    bool ok = opened || m_Stop;
    while (!m_Stop) {
        if (!ok)
            break;
        // Polls once per millisecond until the wall clock reaches the planned start. A stop ends
        // the wait too, and the read loop then sees the stop and ends.
        if (m_Clock.now() >= m_Plan.start) {
            qDebug() << "开始采集";
            break;
        }
        m_Clock.sleepMs(1);
    }

    const double interval = m_Plan.intervalSeconds;
    // Example: an interval of 0.5 s and 10000 ms give a period of 500 and a last index of 20, so
    // readings 0 to 20, 21 in all.
    const qint64 last = AcquisitionSchedule::lastIndex(m_Plan.durationMs, AcquisitionSchedule::periodMs(interval));
    const int channels = ProbeChannels::count(m_Plan.probeFile.ChannelCount);
    m_StartTime = m_Clock.now();
    // Pacing is measured on the monotonic clock from this point, so a change of the wall clock
    // does not shift the readings.
    const qint64 origin = m_Clock.elapsedMs();

    qint64 index = 0;
    while (index <= last) {
        if (!ok || m_Stop)
            break;
        QStringList values;
        const bool read = m_Collector->ReadValues(values);
        // A read cut short by the stop ends the run as stopped, not as a failure.
        if (!read && m_Stop) {
            ok = true;
            break;
        }
        // A reply with a different count of values than the probe file's channels fails the run,
        // just as a failed read does.
        if (!read || values.size() != channels) {
            error = QCoreApplication::translate("CalibrationGetData", "采集器获取温度异常！");
            ok = false;
            break;
        }
        if (m_Stop) {
            // A reading completed after the stop is not kept.
            ok = true;
            break;
        }
        reading(int(index), values);
        ok = true;

        // Example: interval 1 s, reading 3 finished 5200 ms after the origin. Reading 4 is due at
        // 4000 and reading 5 at 5000, both already past, so next becomes 5 and reading 4 is
        // skipped.
        const qint64 next = AcquisitionSchedule::nextIndex(interval, index, m_Clock.elapsedMs() - origin, last);
        if (next > index + 1)
            qDebug() << "采集延误，跳过" << (next - index - 1) << "次读数";
        index = next;
        if (index > last)
            break;
        // The wait targets an absolute time on the monotonic clock, so time spent reading is not
        // added onto the interval.
        const qint64 due = origin + AcquisitionSchedule::offsetMs(interval, index);
        while (!m_Stop && m_Clock.elapsedMs() < due)
            m_Clock.sleepMs(1);
    }
    // Every path out of both loops reaches this line, so a finished run, a stop and a failure all
    // close the collector.
    if (m_Collector)
        m_Collector->Close();
    return ok;
}

QDateTime AcquisitionRun::readingTime(int index) const
{
    // The time reported is the scheduled one: the start plus index times the interval, not the
    // moment the values actually arrived.
    return m_StartTime.addMSecs(AcquisitionSchedule::offsetMs(m_Plan.intervalSeconds, index));
}
