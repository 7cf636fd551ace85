/*
 * Runs one automatic pass on a worker thread. Run opens and configures the three instruments in a
 * fixed order. For each point not yet done it calls SetFieldTemp, which sends the set point and
 * calls TakeReading until the last fifteen reference readings span less than the stability index,
 * then keeps reading through the delay. Each point then stores one reference reading and the
 * collector's readings in a private copy of the progress, which is returned in the result. The
 * shared running flag is polled every second and, through SetDriverStop, also ends instrument
 * calls, so clearing it pauses the run.
 */
#include "probe/ProbeRun.h"

#include "instruments/Collection.h"
#include "instruments/Criteria.h"
#include "instruments/Field.h"
#include "probe/ProbeRunChannels.h"

#include <QCoreApplication>
#include <QDebug>
#include <QScopeGuard>
#include <QThread>

#include <algorithm>

namespace {
// These texts differ between the two kinds. The first two are marked for translation in the
// context "Thermistor" and are translated by the page; the log label is not translated.
struct KindTexts
{
    const char *initialEnd;
    const char *collectorFailed;
    const char *logLabel;
};

KindTexts textsOf(ProbeKind kind)
{
    if (kind == ProbeKind::Calibration)
        return {QT_TRANSLATE_NOOP("Thermistor", "校准结束退出!"), QT_TRANSLATE_NOOP("Thermistor", "采集器阻值获取失败!"),
                "电阻值   = "};
    return {QT_TRANSLATE_NOOP("Thermistor", "验证结束退出!"), QT_TRANSLATE_NOOP("Thermistor", "采集器温度获取失败!"),
            "通道温度 = "};
}
} // namespace

ProbeRun::ProbeRun(std::atomic_bool *running, QObject *parent)
    : QObject(parent)
    , m_Running(running)
{
}

void ProbeRun::SetDrivers(Field *field, Collection *collection, Criteria *criteria)
{
    m_Field = field;
    m_Collection = collection;
    m_Criteria = criteria;
}

void ProbeRun::SetStability(int delay, double index)
{
    m_Delay = delay;
    m_Index = index;
}

void ProbeRun::SetDriverStop(const std::function<bool()> &asked)
{
    // Field and Collection convert to DriverLink directly, but the reference is cast at run time.
    // A reference that is not a DriverLink gets no stop check.
    const std::initializer_list<DriverLink *> drivers{m_Field, m_Collection, dynamic_cast<DriverLink *>(m_Criteria)};
    for (DriverLink *driver : drivers) {
        if (driver)
            driver->SetStop(asked);
    }
}

ProbeRunResult ProbeRun::Run(const ProbeRunSetup &setup, ProbeProgress progress)
{
    // A pause, or the page going, winds the drivers down: an instrument call
    // ends with the reply window it is in and tries no more.
    SetDriverStop([this] { return !IsRunning(); });
    // Clears the stop check on every return path, so no driver keeps a check bound to this run
    // once Run has returned.
    const auto released = qScopeGuard([this] { SetDriverStop(nullptr); });
    const KindTexts texts = textsOf(setup.Kind);
    SetStability(setup.Delay, setup.Index);
    ProbeRunResult result;
    // Stays this kind's general end text unless a step below names a more exact reason.
    const char *end = texts.initialEnd;

    bool ready = false;
    if (!m_Field || !m_Collection || !m_Criteria) {
        end = QT_TRANSLATE_NOOP("Thermistor", "设备获取失败！");
    } else {
        const ProbeLinks &links = setup.Links;
        // Each step runs only when every earlier one succeeded, and the first failure chooses the
        // end text.
        if (!m_Collection->Open(links.Collection.Mode, links.Collection.IP, links.Collection.Port))
            end = QT_TRANSLATE_NOOP("Thermistor", "采集设备打开失败!");
        else if (!m_Field->Open(links.Field.Mode, links.Field.IP, links.Field.Port))
            end = QT_TRANSLATE_NOOP("Thermistor", "温场设备打开失败!");
        else if (!m_Criteria->Open(links.Criteria.Mode, links.Criteria.IP, links.Criteria.Port))
            end = QT_TRANSLATE_NOOP("Thermistor", "温度标准打开失败!");
        else if (!m_Field->Initialize())
            end = QT_TRANSLATE_NOOP("Thermistor", "温场设备设置失败!");
        else if (!SetCollectionChannels(setup.CollectorChannels))
            end = QT_TRANSLATE_NOOP("Thermistor", "采集设备设置失败!");
        else if (!SetCriteriaChannel(setup.ReferenceChannel))
            end = ProbeRunChannels::bathRefuses(setup.Links, setup.ReferenceChannel)
                      ? QT_TRANSLATE_NOOP("Thermistor", "标准器为恒温槽（ZURE-R）时，标准器参数的型号必须为 ITS90-4W!")
                      : QT_TRANSLATE_NOOP("Thermistor", "标准器设置失败!");
        else
            ready = true;
    }

    // This is a reference into the local copy, so storePoint grows it and both the loop and the
    // completeness test see each new point. Starting at its size resumes after the done points:
    // with 3 done of 6, k runs from 3 to 5.
    QStringList &done = progress.doneList(setup.Kind);
    const int count = setup.SetPoints.size();
    for (int k = done.size(); ready && k < count; ++k) {
        // A pause stops here, before the bath is sent to the next set point.
        if (!IsRunning())
            break;
        if (!SetFieldTemp(setup.SetPoints.at(k))) {
            end = QT_TRANSLATE_NOOP("Thermistor", "温场设备设置失败!");
            break;
        }
        double reference = 0.0;
        if (!m_Criteria->ReadValue(reference)) {
            end = QT_TRANSLATE_NOOP("Thermistor", "标准温度获取失败!");
            break;
        }
        QStringList readings;
        if (!m_Collection->ReadValues(readings)) {
            end = texts.collectorFailed;
            break;
        }
        // k always equals the done count here, so the point is appended.
        progress.storePoint(setup.Kind, k, reference, readings);
        qDebug().noquote() << QStringLiteral("标准温度 = ") + done.join(QLatin1Char(','));
        qDebug().noquote() << QString::fromUtf8(texts.logLabel) + readings.join(QLatin1Char(','));
        // The point is kept before stopping, so a continue after the liquid change starts with the
        // next point.
        if (setup.LiquidFlags.value(k)) {
            end = QT_TRANSLATE_NOOP("Thermistor", "请更换液体!");
            break;
        }
    }

    // Every driver that exists is closed, whether or not it was opened, on every way out of the
    // loop.
    if (m_Collection)
        m_Collection->Close();
    if (m_Field)
        m_Field->Close();
    if (m_Criteria)
        m_Criteria->Close();

    result.Complete = done.size() == count;
    if (!result.Complete) {
        // A cleared flag outranks the failure text. A call cut short by the stop check fails, and
        // the user is then told of the stop rather than of that failure.
        if (!IsRunning())
            end = QT_TRANSLATE_NOOP("Thermistor", "手动终止!");
        result.EndText = end;
    }
    result.Progress = progress;
    return result;
}

bool ProbeRun::SetFieldTemp(double setPoint)
{
    if (!m_Field->SetTemperature(setPoint))
        return false;
    emit SetTemp_signals(QString::number(setPoint, 'f', 2));
    qDebug().noquote() << QStringLiteral("稳定指标：") + QString::number(m_Index);

    QList<double> window;
    for (;;) {
        if (!TakeReading(window))
            return false;
        double span = 0.0;
        // Stability is judged only on a full window: 15 readings taken 20 one-second pauses apart
        // cover about five minutes, which matches the index's unit of ℃ per 5 min.
        if (window.size() == WindowSize) {
            ShowSpan(window, &span);
            // The span is never negative, so with an index of 0 only a pause or a failed reading
            // ends this loop.
            if (span < m_Index)
                break;
        }
    }

    qDebug().noquote() << QStringLiteral("稳定延迟时间：") + QString::number(m_Delay);
    // Three readings of 20 s each make one minute, so a delay of 10 min takes 30 readings. The
    // window keeps sliding and the span stays on display, but it is no longer judged.
    for (int i = 0; i < ReadingsPerMinute * m_Delay; ++i) {
        if (!TakeReading(window))
            return false;
        if (window.size() == WindowSize)
            ShowSpan(window, nullptr);
    }
    return true;
}

bool ProbeRun::TakeReading(QList<double> &window)
{
    // Sleeping in one-second steps lets a pause take effect within about a second instead of after
    // twenty.
    for (int i = 0; i < PausesPerReading; ++i) {
        if (m_Clock.sleep)
            m_Clock.sleep(1000);
        else
            QThread::msleep(1000);
        if (!IsRunning())
            return false;
    }
    double value = 0.0;
    // The flag is checked again after the read, so a reading that returns after a pause is not
    // added.
    if (!m_Criteria->ReadValue(value) || !IsRunning())
        return false;
    // Drops the oldest reading so that the window holds the latest 15.
    if (window.size() == WindowSize)
        window.removeFirst();
    window << value;
    const QString text = QString::number(value, 'f', 2);
    emit CurrentTemp_signals(text);
    // The time stamp comes from the run's clock when one is set, so tests get fixed stamps.
    emit ChartValue_signals(m_Clock.now ? m_Clock.now() : QDateTime::currentDateTime(), {text});
    return true;
}

void ProbeRun::ShowSpan(const QList<double> &window, double *span)
{
    // The span is the maximum minus the minimum of the window: readings from 25.012 to 25.020 give
    // 0.008.
    const auto [low, high] = std::minmax_element(window.cbegin(), window.cend());
    const double value = *high - *low;
    emit TempChange_signals(QString::number(value, 'f', 3));
    if (span)
        *span = value;
}

bool ProbeRun::SetCollectionChannels(const QList<Struct_ChannelConfig> &channels)
{
    // The collector keeps its own copies.
    QList<Struct_ChannelConfig> copies = channels;
    // The pointers point into `copies`, which lives until SetChannels returns.
    QList<Struct_ChannelConfig *> records;
    for (Struct_ChannelConfig &channel : copies)
        records << &channel;
    return m_Collection->SetChannels(records);
}

bool ProbeRun::SetCriteriaChannel(const Struct_ChannelConfig &channel)
{
    // A missing reference counts as set. Run calls this only after checking that a reference is
    // present.
    return !m_Criteria || m_Criteria->SetChannel(channel);
}
