#include "export/ExportLoading.h"

#include "export/ExportMath.h"

#include <QtDebug>

#include <cmath>

namespace ExportLoading {

namespace {

// Reads exactly `count` digits at `pos`; -1 when one of them is no digit.
int digits(const QString &text, int pos, int count)
{
    int value = 0;
    for (int i = pos; i < pos + count; ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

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

QDateTime parseSampleTime(const QString &text)
{
    SampleTimeReader reader;
    return reader.read(text);
}

QDateTime SampleTimeReader::read(const QString &text)
{
    // A project holds tens of thousands of samples, so the one stored layout is
    // read directly; anything else goes through the general parser.
    if (text.size() == 23 && text.at(4) == QLatin1Char('-') && text.at(7) == QLatin1Char('-')
        && text.at(10) == QLatin1Char(' ') && text.at(13) == QLatin1Char(':') && text.at(16) == QLatin1Char(':')
        && text.at(19) == QLatin1Char('.')) {
        const QDate date(digits(text, 0, 4), digits(text, 5, 2), digits(text, 8, 2));
        const QTime time(digits(text, 11, 2), digits(text, 14, 2), digits(text, 17, 2), digits(text, 20, 3));
        if (date.isValid() && time.isValid()) {
            // Asking the time zone for every sample costs a file lookup each
            // time; the local offset is asked once per minute of wall-clock time.
            const qint64 minute = date.toJulianDay() * 1440 + time.hour() * 60 + time.minute();
            auto offset = m_offsets.constFind(minute);
            if (offset == m_offsets.constEnd())
                offset = m_offsets.insert(minute, QDateTime(date, QTime(time.hour(), time.minute())).offsetFromUtc());
            return QDateTime(date, time, Qt::OffsetFromUTC, offset.value());
        }
    }
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

QList<Struct_DataRow> rowsFromSamples(const QList<Tool::Struct_CalibrationData> &samples, int n)
{
    QList<Struct_DataRow> rows;
    rows.reserve(samples.size());
    SampleTimeReader times;
    for (const Tool::Struct_CalibrationData &sample : samples) {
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
    if (ramps.size() != qMax(pairs, 0))
        return ExportLoadStatus::failure(ExportLoadStatus::RampMismatch);
    return ExportLoadStatus::ok();
}

} // namespace ExportLoading
