/*
 * Runs the manual collection dialog's driver steps as stateless static functions over a
 * ManualDrivers set. Connect opens and configures the collector, the bath when it serves as
 * reference, and any reference driver; Collect reads one point; PointLog turns that point into log
 * lines; Disconnect closes the drivers again. Failures come back as an untranslated source text in
 * FailText, while Log lines are already translated in the "ThermistorManual" context.
 */
#include "probe/ManualCollection.h"

#include "instruments/Collection.h"
#include "instruments/Criteria.h"
#include "instruments/Field.h"
#include "probe/ProbeFit.h"
#include "probe/ProbeProgress.h"
#include "probe/ProbeRunChannels.h"

#include <QCoreApplication>

namespace {
// The QT_TRANSLATE_NOOP markers only register source texts for extraction; the lookup happens
// here, so the context must stay the same as theirs.
QString text(const char *source)
{
    return QCoreApplication::translate("ThermistorManual", source);
}
} // namespace

ManualCollection::Outcome ManualCollection::Connect(const ManualDrivers &drivers, const ProbeLinks &links,
                                                    const QList<Struct_ChannelConfig> &collectorChannels,
                                                    const Struct_ChannelConfig &referenceChannel)
{
    Outcome outcome;
    const bool bathIsReference = BathIsReference(links);
    bool collectorOpened = false;
    bool bathOpened = false;
    bool referenceOpened = false;
    // Closes only what this call opened, as tracked by the three flags, and returns the outcome
    // with Ok still false; log lines already added stay in it. For example, if the reference fails
    // to open after the collector and bath opened, both of those are closed.
    auto fail = [&](const char *failText) {
        if (collectorOpened)
            drivers.collection->Close();
        if (bathOpened)
            drivers.field->Close();
        if (referenceOpened)
            drivers.criteria->Close();
        outcome.FailText = failText;
        return outcome;
    };

    // A missing collector driver counts as an open failure, so nothing else is tried.
    if (!drivers.collection
        || !drivers.collection->Open(links.Collection.Mode, links.Collection.IP, links.Collection.Port))
        return fail(QT_TRANSLATE_NOOP("ThermistorManual", "采集设备打开失败!"));
    collectorOpened = true;
    // The bath is opened only when the reference is the bath's own sensor ("ZURE-R"); otherwise it
    // is left untouched.
    if (bathIsReference) {
        if (!drivers.field || !drivers.field->Open(links.Field.Mode, links.Field.IP, links.Field.Port))
            return fail(QT_TRANSLATE_NOOP("ThermistorManual", "温场设备打开失败!"));
        bathOpened = true;
    }
    // No reference driver is not a failure: the operator types the temperature instead.
    if (drivers.criteria) {
        if (!drivers.criteria->Open(links.Criteria.Mode, links.Criteria.IP, links.Criteria.Port))
            return fail(QT_TRANSLATE_NOOP("ThermistorManual", "温度标准打开失败!"));
        referenceOpened = true;
    }
    outcome.Log << text(QT_TRANSLATE_NOOP("ThermistorManual", "设备连接成功！"));
    // drivers.field cannot be null here, because the open step above already returned when it was
    // missing and bathIsReference holds.
    if (bathIsReference && !drivers.field->Initialize())
        return fail(QT_TRANSLATE_NOOP("ThermistorManual", "温场设备设置失败!"));

    // The collector keeps its own copies.
    QList<Struct_ChannelConfig> copies = collectorChannels;
    // These pointers point into `copies`, which lives only until Connect returns; the caller's
    // list is never handed out as pointers.
    QList<Struct_ChannelConfig *> records;
    for (Struct_ChannelConfig &channel : copies)
        records << &channel;
    if (!drivers.collection->SetChannels(records))
        return fail(QT_TRANSLATE_NOOP("ThermistorManual", "采集设备设置失败!"));
    outcome.Log << text(QT_TRANSLATE_NOOP("ThermistorManual", "采集设备设置成功！"));
    // The failure text depends on ProbeRunChannels::bathRefuses: the model requirement for a bath
    // reference when it applies, the generic reference failure otherwise.
    if (drivers.criteria && !drivers.criteria->SetChannel(referenceChannel))
        return fail(ProbeRunChannels::bathRefuses(links, referenceChannel)
                        ? QT_TRANSLATE_NOOP("ThermistorManual",
                                            "标准器为恒温槽（ZURE-R）时，标准器参数的型号必须为 ITS90-4W!")
                        : QT_TRANSLATE_NOOP("ThermistorManual", "标准器设置失败!"));
    // Logged even when there is no reference driver, because the check above is skipped then.
    outcome.Log << text(QT_TRANSLATE_NOOP("ThermistorManual", "标准器设置成功！"));
    outcome.Ok = true;
    return outcome;
}

// Closes without tracking what was opened and reports success whatever happens; the bath is closed
// only when it is the reference, mirroring Connect.
ManualCollection::Outcome ManualCollection::Disconnect(const ManualDrivers &drivers, const ProbeLinks &links)
{
    if (drivers.collection)
        drivers.collection->Close();
    if (BathIsReference(links) && drivers.field)
        drivers.field->Close();
    if (drivers.criteria)
        drivers.criteria->Close();
    Outcome outcome;
    outcome.Ok = true;
    outcome.Log << text(QT_TRANSLATE_NOOP("ThermistorManual", "设备断开成功！"));
    return outcome;
}

// Temperature starts as the typed value and is overwritten by the reference reading when a
// reference driver exists. A reference failure returns before the collector is read.
ManualCollection::Reading ManualCollection::Collect(const ManualDrivers &drivers, double typed)
{
    Reading reading;
    reading.Temperature = typed;
    if (drivers.criteria && !drivers.criteria->ReadValue(reading.Temperature)) {
        reading.FailText = QT_TRANSLATE_NOOP("ThermistorManual", "标准温度获取失败!");
        return reading;
    }
    if (!drivers.collection || !drivers.collection->ReadValues(reading.Values)) {
        reading.FailText = QT_TRANSLATE_NOOP("ThermistorManual", "采集器数据获取失败!");
        return reading;
    }
    reading.Ok = true;
    return reading;
}

// The header line begins with a newline and numbers points from 1, so index 0 gives point 1. Under
// verification, passesBelowLimit fails a deviation of exactly 0.1.
QStringList ManualCollection::PointLog(int index, double temperature, const QStringList &readings, bool verification)
{
    const QString reference = ProbeProgress::temperatureText(temperature);
    QStringList lines;
    lines << QLatin1Char('\n') + text(QT_TRANSLATE_NOOP("ThermistorManual", "温度点")) + QString::number(index + 1)
                 + QLatin1Char(':');
    for (int i = 0; i < readings.size(); ++i)
        lines << text(QT_TRANSLATE_NOOP("ThermistorManual", "标准温度：")) + reference
                     + text(QT_TRANSLATE_NOOP("ThermistorManual", "  通道")) + QString::number(i + 1)
                     + QStringLiteral("：") + readings.at(i);
    if (!verification)
        return lines;
    for (int i = 0; i < readings.size(); ++i) {
        const double value = readings.at(i).toDouble();
        const bool passes = ProbeFit::passesBelowLimit(temperature, value);
        lines << text(QT_TRANSLATE_NOOP("ThermistorManual", "通道")) + QString::number(i + 1)
                     + (passes ? text(QT_TRANSLATE_NOOP("ThermistorManual", "合格  误差为："))
                               : text(QT_TRANSLATE_NOOP("ThermistorManual", "不合格  误差为：")))
                     + QString::number(ProbeFit::deviation(temperature, value), 'f', 3) + QStringLiteral("℃ ");
    }
    return lines;
}
