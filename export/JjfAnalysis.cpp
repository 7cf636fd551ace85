/*
 * Computes the JJF1527-2015 rate and uniformity results from ramp segments, plateau segments and
 * raw rows, and turns them into the texts and number rows the certificate and record print. The
 * rate path measures the first two ramps with measure() and formats each through rampTexts(). The
 * uniformity path averages every plateau, sorts the rows by set point and drops later duplicates.
 * Results are kept in ℃; unit conversion happens only in texts() and toList(). Both entry points
 * log their results through qDebug.
 */
#include "export/JjfAnalysis.h"

#include "data/Tool.h"
#include "export/ExportMath.h"

#include <QtDebug>

#include <algorithm>

namespace {

// heating picks the sign of the change: EndMean − StartMean for heating, StartMean − EndMean for
// cooling. A ramp from 20 to 80 over 600 s therefore gives 0.1, and a cooling ramp from 80 to 20
// gives +0.1 as well.
JjfRamp measure(const Struct_DataSegment &ramp, int n, bool heating)
{
    JjfRamp result;
    result.StartMean = ExportMath::rowMean(ramp.StartValues, n);
    result.EndMean = ExportMath::rowMean(ramp.EndValues, n);
    result.Seconds = ExportMath::wholeSeconds(ramp.StartTime, ramp.EndTime);
    // A ramp within one second has no rate rather than an infinite one.
    if (result.Seconds != 0) {
        const double change = heating ? result.EndMean - result.StartMean : result.StartMean - result.EndMean;
        result.Rate = change / double(result.Seconds);
    }
    return result;
}

// Returns four texts: start mean, end mean and seconds, then the rate. The last flag passed to
// displayText is true only for the rate, which is a difference rather than an absolute
// temperature.
QStringList rampTexts(const JjfRamp &ramp, const QString &unit, int decimals)
{
    return {ExportMath::displayText(ramp.StartMean, unit, decimals, false),
            ExportMath::displayText(ramp.EndMean, unit, decimals, false), QString::number(ramp.Seconds),
            ramp.Rate ? ExportMath::displayText(*ramp.Rate, unit, decimals, true) : QString()};
}

// Uses 12 significant digits so the log shows values close to full precision rather than rounded
// for display.
QString numbersText(const QList<double> &numbers)
{
    QStringList texts;
    for (double value : numbers)
        texts << QString::number(value, 'g', 12);
    return texts.join(QLatin1Char(' '));
}

} // namespace

QStringList JjfRateResult::texts(const QString &unit, int decimals) const
{
    // Eight empty strings keep the column count the same as a valid result's two groups of four.
    if (!Valid)
        return QStringList() << QString() << QString() << QString() << QString() << QString() << QString()
                             << QString() << QString();
    return rampTexts(Heating, unit, decimals) + rampTexts(Cooling, unit, decimals);
}

QList<double> JjfUniformityRow::toList(const QString &unit) const
{
    QList<double> list;
    // Range is converted as a difference (flag true); the set point, probe means and overall mean
    // are converted as absolute temperatures.
    list << Tool::convertTemperature(SetPoint, unit, false);
    list << Tool::convertTemperatureList(ProbeMeans, unit, false);
    list << Tool::convertTemperature(Range, unit, true) << Tool::convertTemperature(Mean, unit, false);
    return list;
}

namespace JjfAnalysis {

JjfRateResult rate(const QList<Struct_DataSegment> &ramps, int n)
{
    JjfRateResult result;
    // A non-Valid result carries default ramps, so callers must check Valid before reading Heating
    // or Cooling.
    if (ramps.size() < 2) {
        qDebug().noquote() << QStringLiteral("RateAnalysisData Error");
        return result;
    }
    result.Valid = true;
    result.Heating = measure(ramps.at(0), n, true);
    result.Cooling = measure(ramps.at(1), n, false);
    qDebug().noquote() << QStringLiteral("返回数据为： ")
                       << result.texts(QStringLiteral("℃"), 6).join(QLatin1Char(','));
    return result;
}

JjfRateResult rate(const ExportData &data)
{
    return rate(data.Ramps, data.channelCount());
}

QList<JjfUniformityRow> uniformity(const QList<Struct_DataSegment> &plateaus, const QList<Struct_DataRow> &rows,
                                   const QList<Struct_CycleStep> &steps, int n)
{
    QList<JjfUniformityRow> result;
    for (int i = 0; i < plateaus.size(); ++i) {
        const Struct_DataSegment &plateau = plateaus.at(i);
        // A plateau whose index range is out of bounds, or that has no matching step, is skipped
        // and logged rather than failing the whole result, so step pairing by index still holds
        // for later plateaus.
        if (n <= 0 || i >= steps.size() || plateau.StartIndex < 0 || plateau.StartIndex > plateau.EndIndex
            || plateau.EndIndex >= rows.size()) {
            qDebug().noquote() << QStringLiteral("平台数据超出范围：") << i;
            continue;
        }
        const int count = plateau.EndIndex - plateau.StartIndex + 1;
        QVector<double> sums(n, 0.0);
        double total = 0.0;
        // Seeding lowest and highest from the first probe of the start row is safe only because n
        // is above zero here and that value is also visited by the loop.
        double lowest = rows.at(plateau.StartIndex).Values.at(0);
        double highest = lowest;
        for (int r = plateau.StartIndex; r <= plateau.EndIndex; ++r) {
            const QList<double> &values = rows.at(r).Values;
            for (int j = 0; j < n; ++j) {
                const double value = values.at(j);
                sums[j] += value;
                total += value;
                lowest = std::min(lowest, value);
                highest = std::max(highest, value);
            }
        }
        JjfUniformityRow row;
        row.SetPoint = steps.at(i).Temperature;
        for (double sum : sums)
            row.ProbeMeans << sum / count;
        row.Range = highest - lowest;
        // Mean is the mean of all readings: for 3 probes over 100 rows, total is divided by 300.
        row.Mean = total / (double(n) * count);
        result << row;
    }

    // Stable: of equal set points the earliest plateau comes first and stays.
    std::stable_sort(result.begin(), result.end(),
                     [](const JjfUniformityRow &a, const JjfUniformityRow &b) { return a.SetPoint < b.SetPoint; });
    // Walks backwards so removeAt() does not shift the entries still to be compared; after the
    // stable sort, this keeps the first, earliest plateau of each equal set point.
    for (int i = result.size() - 1; i > 0; --i) {
        if (result.at(i).SetPoint == result.at(i - 1).SetPoint)
            result.removeAt(i);
    }
    for (const JjfUniformityRow &row : result)
        qDebug().noquote() << QStringLiteral("数据输出：") << numbersText(row.toList(QStringLiteral("℃")));
    return result;
}

QList<JjfUniformityRow> uniformity(const ExportData &data)
{
    return uniformity(data.Plateaus, data.UniformityRows, data.UniformitySteps, data.channelCount());
}

QList<QList<double>> uniformityTable(const QList<JjfUniformityRow> &rows, const QString &unit)
{
    QList<QList<double>> table;
    for (const JjfUniformityRow &row : rows)
        table << row.toList(unit);
    return table;
}

} // namespace JjfAnalysis
