#include "probe/ProbeVerdict.h"

#include "data/Tool.h"
#include "probe/ProbeFit.h"
#include "probe/ProbeInput.h"

#include <QCoreApplication>
#include <QDebug>

bool ProbeVerdict::judge(const QStringList &temperatures, const QList<QStringList> &readings, int channels,
                         QString *message)
{
    if (channels < 1 || readings.size() < temperatures.size())
        return false;
    QStringList verdicts;
    QStringList details;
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
    for (int i = 0; i < channels; ++i)
        text += QLatin1Char('\n') + QCoreApplication::translate("Thermistor", "通道") + QString::number(i + 1) + QLatin1Char(':') + verdicts.at(i)
                + QLatin1Char(' ') + details.at(i);
    *message = text;
    return true;
}

bool ProbeVerdict::writeCoefficients(const QString &number, const QVector<QStringList> &coefficients)
{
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
    return Tool::ModifyStandardizer(number, joined.at(0), joined.at(1), joined.at(2), joined.at(3));
}
