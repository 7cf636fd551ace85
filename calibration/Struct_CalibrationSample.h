#pragma once

#include <QString>
#include <QStringList>

// One reading of all probe channels during an acquisition.
struct Struct_CalibrationSample
{
    QString Time;        // nominal time of the reading, "yyyy-MM-dd HH:mm:ss.zzz"
    QStringList Values;  // ℃ texts as the collector returned them, in probe-file channel order
};
