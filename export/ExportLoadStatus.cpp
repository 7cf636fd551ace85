/*
 * Turns a status code into the text shown to the user. QT_TRANSLATE_NOOP marks each literal for
 * the translation tools under the DataExport context, and translated() looks it up at run time.
 */
#include "export/ExportLoadStatus.h"

#include <QCoreApplication>

namespace {
QString translated(const char *text)
{
    return QCoreApplication::translate("DataExport", text);
}
} // namespace

QString ExportLoadStatus::message() const
{
    switch (code) {
    case Ok:
        return QString();
    case NoUniformityData:
        return translated(QT_TRANSLATE_NOOP("DataExport", "未查找到均匀度数据！"));
    case NoRateData:
        return translated(QT_TRANSLATE_NOOP("DataExport", "未查找到升降温速率数据！"));
    case NoProgramme:
        return translated(QT_TRANSLATE_NOOP("DataExport", "未查找到循环文件！"));
    case BadProgramme:
        return translated(QT_TRANSLATE_NOOP("DataExport", "循环文件异常！"));
    case TooFewRateSteps:
        // Value is the minimum that checkRateProgramme reports, either 6 or 3.
        return Value >= 6 ? translated(QT_TRANSLATE_NOOP("DataExport", "升降温循环文件步骤不能小于6步！"))
                          : translated(QT_TRANSLATE_NOOP("DataExport", "升降温循环文件步骤不能小于3步！"));
    case RateMustRise:
    case RateMustFall:
        // Value is a step position: RateMustRise with Value 3 appends "2<3", meaning step 3 must
        // lie above step 2.
        return translated(QT_TRANSLATE_NOOP("DataExport", "升降温循环文件需要：")) + QString::number(Value - 1)
               + (code == RateMustRise ? QStringLiteral("<") : QStringLiteral(">")) + QString::number(Value);
    case RateStepTooSmall:
        return translated(QT_TRANSLATE_NOOP("DataExport", "升降温循环文件需要："))
               + translated(QT_TRANSLATE_NOOP("DataExport", "升降温温差大于十度"));
    case RampMismatch:
        return translated(QT_TRANSLATE_NOOP("DataExport", "升降温数据与循环文件不匹配！"));
    }
    // Reached only for a code outside the enum.
    return QString();
}
