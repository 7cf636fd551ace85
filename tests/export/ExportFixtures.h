#pragma once

#include "export/Struct_CycleStep.h"
#include "export/Struct_DataRow.h"

#include <QDateTime>
#include <QList>

// Small row sets for the export tests: rows one interval apart from a fixed
// start, each given by its mean (probes spread evenly around it).
namespace ExportFixtures {

inline QDateTime start()
{
    return QDateTime(QDate(2024, 5, 1), QTime(9, 0));
}

// Time of row i at the interval in seconds.
inline QDateTime at(double seconds)
{
    return start().addMSecs(qint64(seconds * 1000.0));
}

// n probes around the mean: mean - spread, ..., mean + spread (n = 2: the two
// ends), so that the first probe reads mean - spread.
inline QList<double> probes(double mean, int n, double spread)
{
    QList<double> values;
    for (int j = 0; j < n; ++j)
        values << (n == 1 ? mean : mean - spread + 2.0 * spread * j / (n - 1));
    return values;
}

inline QList<Struct_DataRow> rows(const QList<double> &means, int n = 2, double interval = 1.0, double spread = 1.0)
{
    QList<Struct_DataRow> list;
    for (int i = 0; i < means.size(); ++i)
        list.append({at(i * interval), probes(means.at(i), n, spread)});
    return list;
}

// Means from pieces: a run of `count` rows at one mean.
inline QList<double> runs(const QList<QPair<double, int>> &pieces)
{
    QList<double> means;
    for (const auto &piece : pieces) {
        for (int i = 0; i < piece.second; ++i)
            means << piece.first;
    }
    return means;
}

inline QList<Struct_CycleStep> steps(const QList<double> &temperatures, double holdMinutes = 1.0)
{
    QList<Struct_CycleStep> list;
    for (double t : temperatures)
        list.append({t, holdMinutes});
    return list;
}

} // namespace ExportFixtures
