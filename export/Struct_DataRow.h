#pragma once

#include <QDateTime>
#include <QList>

// One stored sample of one calibration item.
struct Struct_DataRow
{
    QDateTime Time;
    // One temperature per probe, in probe order, in ℃: every comparison and
    // analysis works in ℃, and only what is shown or written is converted.
    QList<double> Values;
};
