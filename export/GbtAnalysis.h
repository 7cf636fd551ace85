#pragma once

#include "export/ExportData.h"

#include <QString>

#include <optional>

// The six GB/T 42753-2023 results, in ℃ (all are differences but the duration
// error, which is in seconds). An empty value could not be computed.
struct GbtResult
{
    // The GB/T record's codes for a failed calculation; the first failure in
    // this order is the result's code.
    enum Code {
        Ok = 0,
        NoRate = 1,          // fewer than 5 ramps, or ramp 3 or 4 lasts 0 whole seconds
        NoVolatility = 2,
        NoAccuracy = 3,
        NoDurationError = 5,
    };

    int code = Ok;
    std::optional<double> HeatingRate;   // ramp 4, ℃ per second
    std::optional<double> CoolingRate;   // ramp 3, ℃ per second
    std::optional<double> Volatility;    // printed with "±"
    std::optional<double> Accuracy;
    std::optional<double> Uniformity;
    std::optional<int> DurationError;    // seconds

    // The texts the record prints, in the unit with the decimals; an empty
    // value gives an empty text.
    QString heatingRateText(const QString &unit, int decimals) const;
    QString coolingRateText(const QString &unit, int decimals) const;
    QString volatilityText(const QString &unit, int decimals) const;
    QString accuracyText(const QString &unit, int decimals) const;
    QString uniformityText(const QString &unit, int decimals) const;
    QString durationErrorText() const;
};

namespace GbtAnalysis {

// Rows of the 15 s lead-in, the 10 s sampling stride and the 30 s volatility
// window, each cut toward zero; the stride and the window are at least 1 row.
struct RowCounts
{
    int LeadIn = 0;
    int Stride = 1;
    int Window = 1;
};
// Empty when the interval is not above zero.
std::optional<RowCounts> rowCounts(double interval);

// Every result, computed in the order of the record; code as GbtResult says.
// Stops after a rate failure, as the record does.
GbtResult analyse(const ExportData &data);

// Ramp 4 (heating) and ramp 3 (cooling): the change of the row mean over the
// ramp's whole seconds. Empty with fewer than 5 ramps or a ramp of 0 s.
std::optional<double> heatingRate(const ExportData &data);
std::optional<double> coolingRate(const ExportData &data);

// The largest plateau volatility: the mean over the probes of half the range
// each probe spans in the 30 s window after the lead-in. Empty (and logged) when
// a plateau is too short for lead-in and window, or there is no plateau.
std::optional<double> volatility(const ExportData &data);

// Samples: every stride rows from the end of the lead-in to the plateau's end.
// A plateau shorter than the lead-in has none.
// Accuracy: the largest plateau's |mean of (row mean - set point)| over its samples.
std::optional<double> accuracy(const ExportData &data);
// Uniformity: the largest spread (highest - lowest probe) of any sample.
std::optional<double> uniformity(const ExportData &data);

// For each plateau at exactly 95.0 ℃: the time between the rows around it where
// the row mean lies below 94.5 ℃, less the hold time, in whole seconds; the
// mean of those errors, cut toward zero. The row before is searched from the
// plateau's start row back to the previous plateau's end row (row 1 at the
// earliest), the row after from its end row on to the next plateau's start row
// (the last row at the latest); where a search finds none, the plateau's own
// start or end row stands in. Empty (and logged) when no plateau is at 95.0 ℃.
std::optional<int> durationError(const ExportData &data);

} // namespace GbtAnalysis
