/*
 * Validates a calibration project's set-up. The field checks anchor each edit's pattern to the
 * whole text. The temperature and interval checks also require the text to parse as a double,
 * since their patterns admit texts such as "1-2" or "..". problem walks the choices and fields in
 * a fixed order and returns the first failing message, translated in the "Calibration" context, or
 * an empty string when everything passes.
 */
#include "calibration/SetupCheck.h"

#include "calibration/ProbeChannels.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {
// Anchoring makes the pattern cover the whole text, so "a1" fails the temperature pattern, which
// unanchored would match on its final "1".
bool fits(const QString &pattern, const QString &text)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch();
}

bool isNumber(const QString &text)
{
    bool ok = false;
    text.toDouble(&ok);
    return ok;
}

QString message(const char *text)
{
    // The literals passed here are marked with QT_TRANSLATE_NOOP under this same context, so this
    // lookup finds their translations.
    return QCoreApplication::translate("Calibration", text);
}
} // namespace

bool SetupCheck::isTemperature(const QString &text)
{
    return fits(temperaturePattern(), text) && isNumber(text);
}

bool SetupCheck::isHumidity(const QString &text)
{
    // The pattern holds only digits, so no number check is needed: "100" passes and "101" does
    // not.
    return fits(humidityPattern(), text);
}

bool SetupCheck::isPressure(const QString &text)
{
    return fits(pressurePattern(), text);
}

bool SetupCheck::isInterval(const QString &text)
{
    return fits(intervalPattern(), text) && isNumber(text);
}

QString SetupCheck::problem(const Tool::Struct_Calibration &project, const Choice &choice)
{
    // Without a row of each list there is nothing to build the project from.
    if (!choice.hasDevice)
        return message(QT_TRANSLATE_NOOP("Calibration", "请先添加PCR仪！"));
    if (!choice.hasInstrument)
        return message(QT_TRANSLATE_NOOP("Calibration", "请先添加测温仪！"));
    if (!choice.hasProbeFile)
        return message(QT_TRANSLATE_NOOP("Calibration", "请先添加通道文件！"));
    if (!choice.hasLayout)
        return message(QT_TRANSLATE_NOOP("Calibration", "请先添加布点图！"));

    // The layout's point count must give as many probe channels as the probe file's channel count,
    // each as ProbeChannels::count reckons it.
    if (ProbeChannels::count(choice.layout.Count) != ProbeChannels::count(choice.probeFile.ChannelCount))
        return message(QT_TRANSLATE_NOOP("Calibration", "布点图与标准器不符！"));
    const QString probeFileProblem = ProbeChannels::problem(choice.probeFile);
    if (!probeFileProblem.isEmpty())
        return probeFileProblem;
    if (project.CalibrationName.isEmpty())
        return message(QT_TRANSLATE_NOOP("Calibration", "项目名称不能为空！"));
    // Any stored project under this name makes it a duplicate.
    QList<Tool::Struct_Calibration> existing;
    Tool::getCalibration(existing, project.CalibrationName);
    if (!existing.isEmpty())
        return message(QT_TRANSLATE_NOOP("Calibration", "项目名称重复！"));
    if (project.Company.isEmpty())
        return message(QT_TRANSLATE_NOOP("Calibration", "送检单位不能为空！"));
    if (choice.ambientTemperature.isEmpty())
        return message(QT_TRANSLATE_NOOP("Calibration", "环境温度不能为空！"));
    if (!isTemperature(choice.ambientTemperature))
        return message(QT_TRANSLATE_NOOP("Calibration", "环境温度无效！"));
    if (project.AmbientHumidity.isEmpty())
        return message(QT_TRANSLATE_NOOP("Calibration", "环境湿度不能为空！"));
    if (project.AmbientPressure.isEmpty())
        return message(QT_TRANSLATE_NOOP("Calibration", "环境压力不能为空！"));
    if (project.Calibrated.isEmpty())
        return message(QT_TRANSLATE_NOOP("Calibration", "校准员不能为空！"));
    if (project.Checked.isEmpty())
        return message(QT_TRANSLATE_NOOP("Calibration", "核验员不能为空！"));
    bool ok = false;
    const double interval = project.Interval.toDouble(&ok);
    if (!ok || interval < 0.3)
        return message(QT_TRANSLATE_NOOP("Calibration", "采集间隔过短！"));
    if (!choice.uniformity && !choice.rate)
        return message(QT_TRANSLATE_NOOP("Calibration", "请设置校准项目！"));
    if (!choice.hasProgramme)
        return message(QT_TRANSLATE_NOOP("Calibration", "请先添加循环文件！"));
    return QString();
}
