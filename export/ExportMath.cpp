/*
 * Holds small stateless helpers shared by the loading, the plateau recognition and the analyses.
 */
#include "export/ExportMath.h"

#include "data/Tool.h"

#include <limits>

namespace ExportMath {

double rowMean(const QList<double> &values, int n)
{
    if (n <= 0)
        return std::numeric_limits<double>::quiet_NaN();
    double sum = 0.0;
    // All values are summed, not only the first n; the rows kept by rowsFromSamples hold exactly
    // n. For example, {20, 22, 24} with n 3 gives 22.
    for (double value : values)
        sum += value;
    return sum / n;
}

qint64 wholeSeconds(const QDateTime &from, const QDateTime &to)
{
    return from.secsTo(to);
}

Struct_DataSegment segment(const QList<Struct_DataRow> &rows, int start, int end)
{
    Struct_DataSegment s;
    s.StartIndex = start;
    s.StartTime = rows.at(start).Time;
    s.StartValues = rows.at(start).Values;
    s.EndIndex = end;
    s.EndTime = rows.at(end).Time;
    s.EndValues = rows.at(end).Values;
    return s;
}

QString displayText(double celsius, const QString &unit, int decimals, bool difference)
{
    // value(0) gives an empty text if the list comes back empty.
    return Tool::doubleListToStringList(decimals, {Tool::convertTemperature(celsius, unit, difference)}).value(0);
}

} // namespace ExportMath
