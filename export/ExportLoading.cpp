/*
 * Converts stored database records into rows and steps, and checks what the rate analysis needs.
 * rowsFromSamples splits each sample's values and reads its time with one SampleTimeReader shared
 * by the whole list. stepsFromProgramme pairs temperatures with durations. checkRateProgramme and
 * detectRamps both take the programme as an alternating rise and fall starting at step 0, so ramp
 * i heats when i is even.
 */
#include "export/ExportLoading.h"

#include "export/ExportMath.h"
#include "export/SampleTimeReader.h"

#include <QtDebug>

#include <cmath>

namespace ExportLoading {

namespace {

// The comma-separated values of a sample; a piece that is no number reads 0,
// as Tool::stringListToDoubleList reads it. Split without copying the pieces:
// a project has tens of thousands of samples.
QList<double> numbers(const QString &text)
{
    const QVector<QStringRef> pieces = text.splitRef(QLatin1Char(','));
    QList<double> values;
    values.reserve(pieces.size());
    for (const QStringRef &piece : pieces)
        values.append(piece.toDouble());
    return values;
}

} // namespace

double readValue(const QStringRef &text)
{
    // Up to 15 digits the integer of the digits and the power of ten are both
    // exact doubles, so their quotient is the correctly rounded value, as
    // the general parser gives it.
    static constexpr double Powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr int MaxDigits = 15;
    const QChar *c = text.unicode();
    const int size = text.size();
    int i = 0;
    const bool negative = size > 0 && c[0] == QLatin1Char('-');
    if (size > 0 && (c[0] == QLatin1Char('-') || c[0] == QLatin1Char('+')))
        ++i;
    qint64 digits = 0;
    int count = 0;
    int decimals = 0;
    bool point = false;
    for (; i < size; ++i) {
        const ushort u = c[i].unicode();
        if (u >= '0' && u <= '9') {
            // The cap keeps digits below 10^15, which is exact in a double, and keeps decimals at
            // most 15, inside Powers.
            if (++count > MaxDigits)
                return text.toDouble();
            digits = digits * 10 + (u - '0');
            if (point)
                ++decimals;
        } else if (u == '.' && !point) {
            point = true;
        } else {
            return text.toDouble();
        }
    }
    if (count == 0)
        return text.toDouble();
    const double value = double(digits) / Powers[decimals];
    return negative ? -value : value;
}

QList<Struct_DataRow> rowsFromSamples(const QList<Tool::Struct_CalibrationData> &samples, int n)
{
    QList<Struct_DataRow> rows;
    rows.reserve(samples.size());
    SampleTimeReader times;
    for (const Tool::Struct_CalibrationData &sample : samples) {
        // n values need n − 1 commas, so 8 probes need 7. The count is checked before any parsing,
        // so rejected samples cost no conversion.
        if (sample.Values.count(QLatin1Char(',')) + 1 != n)
            continue;
        Struct_DataRow row;
        row.Values = numbers(sample.Values);
        row.Time = times.read(sample.Time);
        if (!row.Time.isValid()) {
            qDebug().noquote() << QStringLiteral("采样时间无法读取：") << sample.Time;
            continue;
        }
        rows.append(row);
    }
    return rows;
}

ExportLoadStatus stepsFromProgramme(const Tool::Struct_CyclicFile &file, QList<Struct_CycleStep> &steps)
{
    const QStringList temperatures = file.Temperatures.split(QLatin1Char(','));
    const QStringList durations = file.Durations.split(QLatin1Char(','));
    // For example, StepCount 3 with temperatures "25,95,25" and durations "10,30" fails, because 3
    // pieces do not match 2. The steps are built in a local list and assigned whole, so steps
    // changes only on success.
    if (file.StepCount.toInt() != temperatures.size() || temperatures.size() != durations.size())
        return ExportLoadStatus::failure(ExportLoadStatus::BadProgramme);
    QList<Struct_CycleStep> list;
    for (int i = 0; i < temperatures.size(); ++i)
        list.append({temperatures.at(i).toDouble(), durations.at(i).toDouble()});
    steps = list;
    return ExportLoadStatus::ok();
}

ExportLoadStatus checkRateProgramme(const QList<Struct_CycleStep> &steps, bool gbt)
{
    const int minimum = gbt ? 6 : 3;
    if (steps.size() < minimum)
        return ExportLoadStatus::failure(ExportLoadStatus::TooFewRateSteps, minimum);
    // Step i is compared with step i − 1: at odd i the temperature must rise and at even i it must
    // fall, so 25, 95, 25 passes and 25, 20 fails at position 1. Direction is checked before size,
    // so 95 to 90 at an even position fails as RateStepTooSmall. Writing !(a < b) also fails a NaN
    // temperature.
    for (int i = 1; i < steps.size(); ++i) {
        const double a = steps.at(i - 1).Temperature;
        const double b = steps.at(i).Temperature;
        if (i % 2 == 1 && !(a < b))
            return ExportLoadStatus::failure(ExportLoadStatus::RateMustRise, i);
        if (i % 2 == 0 && !(a > b))
            return ExportLoadStatus::failure(ExportLoadStatus::RateMustFall, i);
        if (std::fabs(a - b) < 10.0)
            return ExportLoadStatus::failure(ExportLoadStatus::RateStepTooSmall);
    }
    return ExportLoadStatus::ok();
}

ExportLoadStatus detectRamps(const QList<Struct_DataRow> &rows, const QList<Struct_CycleStep> &steps, int n,
                             QList<Struct_DataSegment> &ramps)
{
    ramps.clear();
    const int pairs = steps.size() - 1;
    const int count = rows.size();
    int cursor = 0;
    for (int i = 0; i < pairs; ++i) {
        const bool heating = i % 2 == 0;
        const double from = steps.at(i).Temperature;
        const double to = steps.at(i + 1).Temperature;
        // When heating from 25 to 95, the ramp starts at the first mean ≥ 30 and ends at the first
        // mean ≥ 90. When cooling from 95 to 25, it starts at ≤ 90 and ends at ≤ 30. With n ≤ 0
        // rowMean is NaN, so no row reaches a threshold and no ramp is found.
        const double startThreshold = heating ? from + 5.0 : from - 5.0;
        const double endThreshold = heating ? to - 5.0 : to + 5.0;
        const auto reaches = [&](int row, double threshold) {
            const double mean = ExportMath::rowMean(rows.at(row).Values, n);
            return heating ? mean >= threshold : mean <= threshold;
        };

        while (cursor < count && !reaches(cursor, startThreshold))
            ++cursor;
        // A ramp needs a row after its start; one that starts or ends on the
        // last row counts as not found.
        if (cursor >= count - 1)
            break;
        const int start = cursor;
        while (cursor < count && !reaches(cursor, endThreshold))
            ++cursor;
        if (cursor >= count - 1)
            break;
        ramps.append(ExportMath::segment(rows, start, cursor));
    }
    // With no steps, pairs is −1 and qMax expects 0 ramps, so an empty programme returns Ok.
    if (ramps.size() != qMax(pairs, 0))
        return ExportLoadStatus::failure(ExportLoadStatus::RampMismatch);
    return ExportLoadStatus::ok();
}

} // namespace ExportLoading
