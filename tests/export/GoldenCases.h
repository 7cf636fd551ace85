/*
 * Loads the golden analysis cases from a JSON file under the directory named by the
 * LUMIVERT_SOURCE_DIR environment variable, and turns their fields into the export types. all
 * reads the top-level "cases" array, named picks one case from it, and rows, steps and strings
 * convert that case's fields into data rows, programme steps and string lists. A file that cannot
 * be opened yields an empty array. named then returns an empty object, and each converter returns
 * an empty list.
 */
#pragma once

#include "export/Struct_CycleStep.h"
#include "export/Struct_DataRow.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

// The golden projects of tests/export/golden/analysis_golden.json: rows in ℃
// with their times, programme steps, and the figures expected of them.
namespace GoldenCases {

inline QJsonArray all()
{
    QFile file(qEnvironmentVariable("LUMIVERT_SOURCE_DIR") + QStringLiteral("/tests/export/golden/analysis_golden.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Malformed JSON gives a null document whose object is empty, so the result is the same empty
    // array as for a missing file.
    return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("cases")).toArray();
}

inline QJsonObject named(const QString &name)
{
    for (const QJsonValue &c : all()) {
        // The first case with the name wins; later duplicates are never reached.
        if (c.toObject().value(QStringLiteral("name")).toString() == name)
            return c.toObject();
    }
    return {};
}

// prefix "uniformity" or "rate".
inline QList<Struct_DataRow> rows(const QJsonObject &c, const QString &prefix)
{
    const QDateTime start =
        QDateTime::fromString(c.value(QStringLiteral("start")).toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    // Keys are built from the prefix, e.g. "uniformityTimes" and "uniformityValues"; times are
    // millisecond offsets from start, so 1500 gives start plus 1.5 s.
    const QJsonArray times = c.value(prefix + QStringLiteral("Times")).toArray();
    const QJsonArray values = c.value(prefix + QStringLiteral("Values")).toArray();
    QList<Struct_DataRow> list;
    for (int i = 0; i < times.size(); ++i) {
        Struct_DataRow row;
        row.Time = start.addMSecs(qint64(times.at(i).toDouble()));
        // A times entry without a matching values entry reads an undefined value, which gives a
        // row with no values.
        for (const QJsonValue &v : values.at(i).toArray())
            row.Values << v.toDouble();
        list << row;
    }
    return list;
}

inline QList<Struct_CycleStep> steps(const QJsonArray &array)
{
    QList<Struct_CycleStep> list;
    for (const QJsonValue &step : array)
        list.append({step.toArray().at(0).toDouble(), step.toArray().at(1).toDouble()});
    return list;
}

inline QStringList strings(const QJsonValue &value)
{
    QStringList list;
    for (const QJsonValue &v : value.toArray())
        list << v.toString();
    return list;
}

} // namespace GoldenCases
