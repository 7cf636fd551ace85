#pragma once

#include "export/Struct_CycleStep.h"
#include "export/Struct_DataRow.h"
#include "export/Struct_DataSegment.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// Finding one plateau per step of the uniformity programme in the uniformity
// rows, and turning the start and end lines the user confirmed into plateau
// segments. Rows, set points and the stability index are in ℃.
namespace PlateauRecognition {

// Rows within this many ℃ of the set point (first probe) belong to a plateau.
constexpr double SetPointTolerance = 1.5;

// The moving window of the recognition in rows: window seconds over the
// interval, cut toward zero, at least 5.
int windowRows(double windowSeconds, double interval);

// The start and end times of every step's plateau, in step order.
struct Placement
{
    bool Found = false; // every step has a start and an end
    QList<QDateTime> Starts;
    QList<QDateTime> Ends;
};

// Automatic placing. A step's plateau starts where, for the first time from
// the previous step's start on, the first probe lies within the tolerance of
// the set point and the row means of the window before it change by less than
// `stability` from row to row. It ends after the hold time less the discard
// time (discard times of 60 s or more discard nothing); a last plateau cut short
// by the end of the recording ends on the last row.
Placement autoSegment(const QList<Struct_DataRow> &rows, const QList<Struct_CycleStep> &steps, int n,
                      double interval, double stability, double discardSeconds, double windowSeconds);

// The checks of the confirmation, in the order they run.
enum class Check {
    Ok,
    LineCount,        // not two lines per step
    Unreadable,       // a line could not be read
    NotIncreasing,    // a line earlier than the one before it
    NoLines,          // no lines and no steps
    BeforeFirstRow,   // the first line lies before the first row
    AfterLastRow,     // the last line lies after the last row
    NoRows,           // a pair of lines encloses no row
    Mismatch,         // a plateau's first probe is off its set point, or the plateau has one row
};

// The translated message of a failed check; empty for Ok.
QString message(Check check);

// Turns the lines (start, end, start, end, ... in step order; an empty entry
// is a line that could not be read) into one plateau per step. A row at a start
// line's time is not part of its plateau, a row at an end line's time is; of
// several rows at the plateau's last time, the first is its end row.
// segments is rebuilt; after a failure it holds the plateaus built so far.
Check confirm(const QList<std::optional<QDateTime>> &lines, const QList<Struct_DataRow> &rows,
              const QList<Struct_CycleStep> &steps, QList<Struct_DataSegment> &segments);

} // namespace PlateauRecognition
