/*
 * Turns the data of a finished run into results. judge checks each channel's reading at each point
 * against that point's reference temperature through ProbeFit's limit. writeCoefficients stores
 * the fitted coefficients in the probe file and records the change in the audit log.
 */
#include "probe/ProbeVerdict.h"

#include "data/AuditCode.h"
#include "data/Tool.h"
#include "probe/ProbeFit.h"
#include "probe/ProbeInput.h"

#include <QCoreApplication>
#include <QDebug>

bool ProbeVerdict::judge(const QStringList &temperatures, const QList<QStringList> &readings, int channels,
                         QString *message)
{
    // Row j of readings pairs with temperature j, and rows beyond the last temperature are
    // ignored.
    if (channels < 1 || readings.size() < temperatures.size())
        return false;
    QStringList verdicts;
    QStringList details;
    // Every channel starts as passing. One failing reading at any point marks it failed, and that
    // reading is added to its details.
    for (int i = 0; i < channels; ++i) {
        verdicts << QCoreApplication::translate("Thermistor", "合格");
        details << QString();
    }
    for (int j = 0; j < temperatures.size(); ++j) {
        double reference = 0.0;
        if (!ProbeInput::number(temperatures.at(j), &reference) || readings.at(j).size() != channels)
            return false;
        for (int i = 0; i < channels; ++i) {
            double reading = 0.0;
            if (!ProbeInput::number(readings.at(j).at(i), &reading))
                return false;
            if (!ProbeFit::passesAtLimit(reference, reading)) {
                verdicts[i] = QCoreApplication::translate("Thermistor", "不合格");
                details[i] += QString::number(reading, 'f', 3) + QStringLiteral("℃ ");
            }
        }
    }
    QString text = QCoreApplication::translate("Thermistor", "校准结果为：");
    // With two channels and channel 2 off at one point, the text is the heading, then "通道1:合格 "
    // and "通道2:不合格 25.123℃ ", each on its own line.
    for (int i = 0; i < channels; ++i)
        text += QLatin1Char('\n') + QCoreApplication::translate("Thermistor", "通道") + QString::number(i + 1) + QLatin1Char(':') + verdicts.at(i)
                + QLatin1Char(' ') + details.at(i);
    *message = text;
    return true;
}

bool ProbeVerdict::writeCoefficients(const QString &number, const QStringList &temperatures,
                                     const QVector<QStringList> &coefficients, const QString &operatorName)
{
    // Entry k of the fit holds one text per channel; a missing entry joins to an empty text.
    const char *labels[] = {"B0 = ", "B1 = ", "B2 = ", "B3 = "};
    QStringList joined;
    for (int k = 0; k < 4; ++k) {
        joined << coefficients.value(k).join(QLatin1Char(','));
        qDebug().noquote() << QLatin1String(labels[k]) + joined.last();
    }
    // The update reports success for a file that is gone; the coefficients would be lost.
    QList<Tool::Struct_Standardizer> files;
    if (number.isEmpty() || !Tool::getStandardizer(files, number) || files.isEmpty())
        return false;
    if (!Tool::ModifyStandardizer(number, joined.at(0), joined.at(1), joined.at(2), joined.at(3)))
        return false;
    // The channels in the order of the coefficients: the file's first channel numbers.
    const Tool::Struct_Standardizer &file = files.first();
    // With three coefficients per list and channel numbers "4,5,6,7", the audit entry names
    // channels 4,5,6.
    const QStringList channels =
        file.ChannelNumbers.split(QLatin1Char(',')).mid(0, coefficients.value(0).size());
    Tool::SaveAuditLog(AuditCode::StandardizerCoefficients, operatorName,
                       tr("探头文件修改系数：编号 %1，名称 %2，通道 %3，温度点 %4 ℃")
                           .arg(file.Number, file.Name, channels.join(QLatin1Char(',')),
                                temperatures.join(QLatin1Char(','))));
    return true;
}
