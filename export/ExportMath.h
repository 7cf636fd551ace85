#pragma once

#include "export/Struct_DataRow.h"
#include "export/Struct_DataSegment.h"

#include <QList>
#include <QString>

// Small pieces shared by the loading, the plateau recognition and the analyses.
namespace ExportMath {

// The sum of the values divided by the probe count n; not a number when n is
// not positive, so that no comparison with it holds.
double rowMean(const QList<double> &values, int n);

// Whole seconds from one time to another, truncated toward zero.
qint64 wholeSeconds(const QDateTime &from, const QDateTime &to);

// The segment running from row start to row end of rows (both valid indexes).
Struct_DataSegment segment(const QList<Struct_DataRow> &rows, int start, int end);

// A ℃ figure as shown or written: converted to the unit (an absolute
// temperature shifted, a difference, range or rate only scaled) and written
// with the given decimals.
QString displayText(double celsius, const QString &unit, int decimals, bool difference);

} // namespace ExportMath
