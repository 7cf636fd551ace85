/*
 * Places one plateau per uniformity step, either automatically from row stability or from start
 * and end lines the user confirmed, and maps each check failure to a translated message.
 * autoSegment() scans the rows once, moving forward step by step, using a moving window of row
 * means sized by windowRows(). confirm() validates the lines in a fixed order, groups the rows
 * between each pair with a cursor that only moves forward, then builds segments with
 * ExportMath::segment(). Rows must be in time order for both.
 */
#include "export/PlateauRecognition.h"

#include "export/ExportMath.h"

#include <QCoreApplication>

#include <cmath>
#include <deque>

namespace PlateauRecognition {

int windowRows(double windowSeconds, double interval)
{
    // With a 60 s window and a 2 s interval this gives 30 rows; with a 20 s interval it gives 3,
    // which is raised to 5.
    const double rows = interval > 0.0 ? std::trunc(windowSeconds / interval) : 0.0;
    return rows > 5.0 ? int(rows) : 5;
}

Placement autoSegment(const QList<Struct_DataRow> &rows, const QList<Struct_CycleStep> &steps, int n,
                      double interval, double stability, double discardSeconds, double windowSeconds)
{
    Placement placement;
    if (interval <= 0.0)
        return placement;
    const int w = windowRows(windowSeconds, interval);
    const int count = rows.size();
    int r = 0;
    for (int k = 0; k < steps.size(); ++k) {
        const double setPoint = steps.at(k).Temperature;
        // Hold rows are cut toward zero: a 30 min hold at 2 s gives 900 rows, and a 30 s discard
        // lowers this to 885.
        int hold = int(steps.at(k).HoldTime * 60.0 / interval);
        if (discardSeconds < 60.0)
            hold = int(hold - discardSeconds / interval);

        std::deque<double> means;
        bool found = false;
        for (; r < count; ++r) {
            means.push_back(ExportMath::rowMean(rows.at(r).Values, n));
            // Until w+1 means are collected nothing is checked; after that each push is followed
            // by a pop, so the deque always holds the w means ending at row r, and w−1 row-to-row
            // changes are tested.
            if (int(means.size()) <= w)
                continue;
            means.pop_front();
            bool stable = std::fabs(setPoint - rows.at(r).Values.value(0)) <= SetPointTolerance;
            for (size_t i = 1; stable && i < means.size(); ++i)
                stable = std::fabs(means[i] - means[i - 1]) < stability;
            if (stable) {
                found = true;
                break;
            }
        }
        if (!found)
            break; // the rows ran out: this step and the later ones have no start

        // The start is the row just before the first row of the window, w rows back from r.
        const int start = r - w;
        r = start; // the next step's scan begins at this step's start
        placement.Starts << rows.at(start).Time;
        const int end = start + hold;
        // A hold shorter than the discard time gives no end, rather than an end
        // at or before the start.
        if (end > start && end < count)
            placement.Ends << rows.at(end).Time;
        else if (end > start && k == steps.size() - 1)
            placement.Ends << rows.last().Time;
    }
    placement.Found = placement.Starts.size() == steps.size() && placement.Ends.size() == steps.size();
    return placement;
}

QString message(Check check)
{
    const char *text = nullptr;
    switch (check) {
    case Check::Ok:
        return QString();
    case Check::LineCount:
        text = QT_TRANSLATE_NOOP("DataExportConfirm", "标注线不全不能生成报告！");
        break;
    case Check::Unreadable:
        text = QT_TRANSLATE_NOOP("DataExportConfirm", "获取数据错误！");
        break;
    case Check::NotIncreasing:
        text = QT_TRANSLATE_NOOP("DataExportConfirm", "标注线时间必须为递增的！");
        break;
    case Check::NoLines:
        text = QT_TRANSLATE_NOOP("DataExportConfirm", "没有检测到标注线！");
        break;
    case Check::BeforeFirstRow:
        text = QT_TRANSLATE_NOOP("DataExportConfirm", "标注线时间小于开始时间！");
        break;
    case Check::AfterLastRow:
        text = QT_TRANSLATE_NOOP("DataExportConfirm", "标注线时间大于结束时间！");
        break;
    case Check::NoRows:
        text = QT_TRANSLATE_NOOP("DataExportConfirm", "未找到数据！");
        break;
    case Check::Mismatch:
        text = QT_TRANSLATE_NOOP("DataExportConfirm", "截取的数据不匹配循环文件！");
        break;
    }
    // QT_TRANSLATE_NOOP only marks the strings for extraction; the lookup here must use the same
    // context for them to be found.
    return QCoreApplication::translate("DataExportConfirm", text);
}

Check confirm(const QList<std::optional<QDateTime>> &lines, const QList<Struct_DataRow> &rows,
              const QList<Struct_CycleStep> &steps, QList<Struct_DataSegment> &segments)
{
    // This runs before the empty check, so NoLines is reached only when there are no lines and no
    // steps.
    if (lines.size() != 2 * steps.size())
        return Check::LineCount;
    for (int i = 0; i < lines.size(); ++i) {
        if (!lines.at(i))
            return Check::Unreadable;
        // Equal neighbouring times pass; only a strictly earlier line fails.
        if (i > 0 && *lines.at(i) < *lines.at(i - 1))
            return Check::NotIncreasing;
    }
    if (lines.isEmpty())
        return Check::NoLines;
    if (rows.isEmpty() || *lines.first() < rows.first().Time)
        return Check::BeforeFirstRow;
    if (*lines.last() > rows.last().Time)
        return Check::AfterLastRow;

    // Row groups first, then the plateaus: a pair without rows fails before
    // any plateau is looked at.
    QList<QPair<int, int>> groups;
    int cursor = 0;
    for (int k = 0; k < steps.size(); ++k) {
        const QDateTime &start = *lines.at(2 * k);
        const QDateTime &end = *lines.at(2 * k + 1);
        int first = -1;
        int last = -1;
        // The cursor is not reset between steps, so rows at or before one step's start are
        // consumed and never considered for a later pair.
        for (; cursor < rows.size() && rows.at(cursor).Time <= end; ++cursor) {
            if (rows.at(cursor).Time > start) {
                if (first < 0)
                    first = cursor;
                last = cursor;
            }
        }
        if (first < 0)
            return Check::NoRows;
        groups.append({first, last});
    }

    segments.clear();
    for (int k = 0; k < groups.size(); ++k) {
        const int first = groups.at(k).first;
        // The end row is looked up by the time of the group's last row, and the
        // search stops at the first row of that time.
        int last = first;
        // The search starts at the first row and stops at the first row that has the group's last
        // time, which may lie before the group's last index.
        while (rows.at(last).Time != rows.at(groups.at(k).second).Time)
            ++last;
        // The set-point test uses the first probe of the plateau's first row only; first >= last
        // rejects a plateau of a single row.
        if (std::fabs(rows.at(first).Values.value(0) - steps.at(k).Temperature) > SetPointTolerance || first >= last)
            return Check::Mismatch;
        segments.append(ExportMath::segment(rows, first, last));
    }
    return Check::Ok;
}

} // namespace PlateauRecognition
