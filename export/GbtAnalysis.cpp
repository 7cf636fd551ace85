/*
 * Computes the GB/T figures of one export from ExportData and wraps them in GbtResult. The heating
 * and cooling rates come from ramps 4 and 3. Volatility, accuracy and uniformity come from rows
 * inside the confirmed plateaus, placed by RowCounts, which turns a 15 s lead-in, a 10 s stride
 * and a 30 s window into row counts for the sample interval. The duration error comes from the
 * rows around plateaus held at 95 ℃. Each figure is std::nullopt when it cannot be computed, and
 * the text methods then give empty text.
 */
#include "export/GbtAnalysis.h"

#include "export/ExportMath.h"

#include <QtDebug>

#include <algorithm>
#include <cmath>

namespace {

// The duration error is taken around the plateaus of this set point, between
// the rows where the mean falls below the threshold.
constexpr double DurationSetPoint = 95.0;
constexpr double DurationThreshold = 94.5;

// difference is true because these figures are spans and rates, so a change of unit only scales
// them.
QString text(const std::optional<double> &value, const QString &unit, int decimals)
{
    return value ? ExportMath::displayText(*value, unit, decimals, true) : QString();
}

// Every plateau lies within the rows and has its step. The confirmation makes
// them so; anything else is a fault upstream, and no figure comes of it.
bool plateausValid(const ExportData &data)
{
    // The size check lets plateau i read UniformitySteps.at(i), and the per-row probe check lets
    // the analyses read Values.at(j) for every j < n.
    const int n = data.channelCount();
    if (n <= 0 || data.Plateaus.size() > data.UniformitySteps.size())
        return false;
    for (const Struct_DataSegment &p : data.Plateaus) {
        if (p.StartIndex < 0 || p.StartIndex > p.EndIndex || p.EndIndex >= data.UniformityRows.size())
            return false;
    }
    for (const Struct_DataRow &row : data.UniformityRows) {
        if (row.Values.size() < n)
            return false;
    }
    return true;
}

std::optional<double> rampRate(const ExportData &data, int index, bool heating)
{
    // Five ramps are needed for indexes 3 and 4, and a programme of at least 6 steps gives at
    // least 5. The rate is the change of the probe mean per whole second, negated for cooling so a
    // fall comes out positive; 30 → 90 in 600 s gives 0.1. Zero seconds gives no rate instead of a
    // division by zero.
    if (data.Ramps.size() < 5)
        return std::nullopt;
    const Struct_DataSegment &ramp = data.Ramps.at(index);
    const qint64 seconds = ExportMath::wholeSeconds(ramp.StartTime, ramp.EndTime);
    if (seconds == 0)
        return std::nullopt;
    const int n = data.channelCount();
    const double change = ExportMath::rowMean(ramp.EndValues, n) - ExportMath::rowMean(ramp.StartValues, n);
    return (heating ? change : -change) / double(seconds);
}

// The sample rows of accuracy and uniformity in every plateau, plateau by plateau.
QList<QList<int>> sampleRows(const ExportData &data, const GbtAnalysis::RowCounts &counts)
{
    QList<QList<int>> samples;
    for (const Struct_DataSegment &p : data.Plateaus) {
        QList<int> rows;
        const int span = p.EndIndex - p.StartIndex;
        // With an interval of 1 s, LeadIn is 15 and Stride is 10. A plateau over rows 100–160
        // spans 60, k = (60 − 15) / 10 = 4, and rows 115, 125, 135, 145 and 155 are sampled. A
        // plateau shorter than the lead-in keeps an empty list, so index i still matches step i.
        if (span >= counts.LeadIn) {
            const int k = (span - counts.LeadIn) / counts.Stride;
            for (int m = 0; m <= k; ++m)
                rows << p.StartIndex + counts.LeadIn + m * counts.Stride;
        }
        samples << rows;
    }
    return samples;
}

} // namespace

QString GbtResult::heatingRateText(const QString &unit, int decimals) const
{
    return text(HeatingRate, unit, decimals);
}

QString GbtResult::coolingRateText(const QString &unit, int decimals) const
{
    return text(CoolingRate, unit, decimals);
}

QString GbtResult::volatilityText(const QString &unit, int decimals) const
{
    return Volatility ? QStringLiteral("±") + text(Volatility, unit, decimals) : QString();
}

QString GbtResult::accuracyText(const QString &unit, int decimals) const
{
    return text(Accuracy, unit, decimals);
}

QString GbtResult::uniformityText(const QString &unit, int decimals) const
{
    return text(Uniformity, unit, decimals);
}

QString GbtResult::durationErrorText() const
{
    return DurationError ? QString::number(*DurationError) : QString();
}

namespace GbtAnalysis {

std::optional<RowCounts> rowCounts(double interval)
{
    // Zero, negative and NaN intervals give no counts. An interval of 2 s gives LeadIn 7, Stride 5
    // and Window 15, and above 15 s LeadIn truncates to 0.
    if (!(interval > 0.0))
        return std::nullopt;
    RowCounts counts;
    counts.LeadIn = int(15.0 / interval);
    // Intervals above 10 s (30 s) would leave no row between samples (in the
    // window); one row stands in.
    counts.Stride = std::max(1, int(10.0 / interval));
    counts.Window = std::max(1, int(30.0 / interval));
    return counts;
}

GbtResult analyse(const ExportData &data)
{
    GbtResult result;
    result.HeatingRate = heatingRate(data);
    result.CoolingRate = coolingRate(data);
    // Without both rates nothing else is computed.
    if (!result.HeatingRate || !result.CoolingRate) {
        result.code = GbtResult::NoRate;
        return result;
    }
    result.Volatility = volatility(data);
    result.Accuracy = accuracy(data);
    result.Uniformity = uniformity(data);
    result.DurationError = durationError(data);
    // All four figures are computed before the code is chosen. The code names the first missing
    // one of volatility, accuracy and duration error; a missing uniformity sets no code.
    if (!result.Volatility)
        result.code = GbtResult::NoVolatility;
    else if (!result.Accuracy)
        result.code = GbtResult::NoAccuracy;
    else if (!result.DurationError)
        result.code = GbtResult::NoDurationError;
    return result;
}

std::optional<double> heatingRate(const ExportData &data)
{
    return rampRate(data, 4, true);
}

std::optional<double> coolingRate(const ExportData &data)
{
    return rampRate(data, 3, false);
}

std::optional<double> volatility(const ExportData &data)
{
    const std::optional<RowCounts> counts = rowCounts(data.interval());
    if (!counts || !plateausValid(data) || data.Plateaus.isEmpty()) {
        qDebug().noquote() << QStringLiteral("Volatility：没有可分析的平台，分析异常！");
        return std::nullopt;
    }
    const int n = data.channelCount();
    std::optional<double> largest;
    for (const Struct_DataSegment &p : data.Plateaus) {
        // A plateau too short for the lead-in plus the window fails the whole figure, not only
        // that plateau.
        if (p.EndIndex - p.StartIndex < counts->LeadIn + counts->Window) {
            qDebug().noquote() << QStringLiteral("Volatility：截取数据长度不够，分析异常！");
            return std::nullopt;
        }
        const int first = p.StartIndex + counts->LeadIn;
        double halfRanges = 0.0;
        for (int j = 0; j < n; ++j) {
            double lowest = data.UniformityRows.at(first).Values.at(j);
            double highest = lowest;
            for (int r = first; r < first + counts->Window; ++r) {
                const double value = data.UniformityRows.at(r).Values.at(j);
                lowest = std::min(lowest, value);
                highest = std::max(highest, value);
            }
            // Each probe contributes half its range over the window, and these are averaged over
            // the probes, so ranges of 0.2 and 0.4 give 0.15. The figure is the largest over all
            // plateaus.
            halfRanges += (highest - lowest) * 0.5;
        }
        const double plateauVolatility = halfRanges / n;
        largest = largest ? std::max(*largest, plateauVolatility) : plateauVolatility;
    }
    return largest;
}

std::optional<double> accuracy(const ExportData &data)
{
    const std::optional<RowCounts> counts = rowCounts(data.interval());
    if (!counts || !plateausValid(data))
        return std::nullopt;
    const int n = data.channelCount();
    const QList<QList<int>> samples = sampleRows(data, *counts);
    std::optional<double> largest;
    for (int i = 0; i < samples.size(); ++i) {
        if (samples.at(i).isEmpty())
            continue;
        const double setPoint = data.UniformitySteps.at(i).Temperature;
        double deviations = 0.0;
        for (int r : samples.at(i))
            deviations += ExportMath::rowMean(data.UniformityRows.at(r).Values, n) - setPoint;
        const double plateauAccuracy = std::fabs(deviations / samples.at(i).size());
        largest = largest ? std::max(*largest, plateauAccuracy) : plateauAccuracy;
    }
    return largest;
}

std::optional<double> uniformity(const ExportData &data)
{
    const std::optional<RowCounts> counts = rowCounts(data.interval());
    if (!counts || !plateausValid(data))
        return std::nullopt;
    const int n = data.channelCount();
    std::optional<double> largest;
    for (const QList<int> &rows : sampleRows(data, *counts)) {
        for (int r : rows) {
            const QList<double> &values = data.UniformityRows.at(r).Values;
            // Only the first n probes count, and plateausValid guarantees every row has at least n
            // values. The figure is the largest spread in any sample row of any plateau.
            const auto [lowest, highest] = std::minmax_element(values.begin(), values.begin() + n);
            const double spread = *highest - *lowest;
            largest = largest ? std::max(*largest, spread) : spread;
        }
    }
    return largest;
}

std::optional<int> durationError(const ExportData &data)
{
    QList<int> errors;
    if (plateausValid(data)) {
        const int n = data.channelCount();
        const QList<Struct_DataRow> &rows = data.UniformityRows;
        const QList<Struct_DataSegment> &plateaus = data.Plateaus;
        const auto below = [&](int r) { return ExportMath::rowMean(rows.at(r).Values, n) < DurationThreshold; };
        for (int i = 0; i < plateaus.size(); ++i) {
            const Struct_CycleStep &step = data.UniformitySteps.at(i);
            // The comparison with 95.0 is exact, so only steps stored as exactly 95 qualify. When
            // no step qualifies, errors stays empty and there is no figure.
            if (step.Temperature != DurationSetPoint)
                continue;
            const Struct_DataSegment &plateau = plateaus.at(i);
            // Each search stays short of the neighbouring plateau, which may be
            // held at 95 ℃ too, and the backward one of row 0. A search that
            // finds no row below the threshold keeps the plateau's own row.
            const int lowest = i > 0 ? std::max(1, plateaus.at(i - 1).EndIndex) : 1;
            int before = plateau.StartIndex;
            while (before >= lowest && !below(before))
                --before;
            if (before < lowest)
                before = plateau.StartIndex;
            const int highest = i + 1 < plateaus.size() ? plateaus.at(i + 1).StartIndex : rows.size() - 1;
            int after = plateau.EndIndex;
            while (after <= highest && !below(after))
                ++after;
            if (after > highest)
                after = plateau.EndIndex;
            const qint64 seconds = ExportMath::wholeSeconds(rows.at(before).Time, rows.at(after).Time);
            // The hold time counts in minutes here. For example, before at 0 s, after at 1830 s
            // and HoldTime 30 give 1830 − 1800 = 30, and the result is truncated to an int.
            errors << int(double(seconds) - step.HoldTime * 60.0);
        }
    }
    if (errors.isEmpty()) {
        qDebug().noquote() << QStringLiteral("持续时间误差计算异常！");
        return std::nullopt;
    }
    int sum = 0;
    for (int error : errors)
        sum += error;
    // Integer division truncates toward zero, so errors 30 and −11 give 19 / 2 = 9.
    return sum / errors.size();
}

} // namespace GbtAnalysis
