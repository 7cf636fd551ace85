#pragma once

#include "export/ExportData.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One ramp of the JJF1527-2015 rate result, in ℃.
struct JjfRamp
{
    double StartMean = 0.0; // mean of the ramp's start row
    double EndMean = 0.0;   // mean of the ramp's end row
    qint64 Seconds = 0;     // whole seconds from start row to end row
    // ℃ per second, positive for a ramp that heats (cools) as the programme
    // demands; none when the ramp lasts 0 whole seconds.
    std::optional<double> Rate;
};

// The heating rate of ramp 0 and the cooling rate of ramp 1.
struct JjfRateResult
{
    bool Valid = false; // false when there are fewer than 2 ramps
    JjfRamp Heating;
    JjfRamp Cooling;

    // The 8 texts the certificate and the record print: heating start mean,
    // end mean, seconds, rate, then the same of the cooling ramp; temperatures
    // and rates in the unit with the decimals, seconds as a whole number. All
    // empty when not Valid; a rate without value is empty.
    QStringList texts(const QString &unit, int decimals) const;
};

// One set point of the JJF1527-2015 uniformity result, in ℃.
struct JjfUniformityRow
{
    double SetPoint = 0.0;
    QList<double> ProbeMeans; // one per probe, over all rows of the plateau
    double Range = 0.0;       // highest minus lowest reading of all probes in all rows
    double Mean = 0.0;        // mean of all readings of the plateau

    // [set point, mean of probe 1 .. N, range, overall mean] in the unit: the
    // row the certificate and the record print from, at full precision.
    QList<double> toList(const QString &unit) const;
};

namespace JjfAnalysis {

// From the first two ramps; logs its result.
JjfRateResult rate(const QList<Struct_DataSegment> &ramps, int n);
JjfRateResult rate(const ExportData &data);

// One row per plateau, sorted by set point; of plateaus with the same set point
// only the earliest stays. Plateau i takes the set point of step i. Logs its rows.
QList<JjfUniformityRow> uniformity(const QList<Struct_DataSegment> &plateaus, const QList<Struct_DataRow> &rows,
                                   const QList<Struct_CycleStep> &steps, int n);
QList<JjfUniformityRow> uniformity(const ExportData &data);

// The rows as number lists in the unit (JjfUniformityRow::toList).
QList<QList<double>> uniformityTable(const QList<JjfUniformityRow> &rows, const QString &unit);

} // namespace JjfAnalysis
