#pragma once

#include <QDateTime>
#include <QList>

// One plateau or one ramp: the first and the last row of a stretch of one row
// list. StartIndex is never greater than EndIndex.
struct Struct_DataSegment
{
    int StartIndex = 0;
    QDateTime StartTime;
    QList<double> StartValues; // ℃
    int EndIndex = 0;
    QDateTime EndTime;
    QList<double> EndValues;   // ℃
};
