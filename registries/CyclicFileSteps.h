#pragma once

#include "data/Tool.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The steps of a cycle programme between its form and its record. A step row
// holds the step number, the set point in the display unit and the hold time
// in minutes, as texts. Records keep set points in ℃.
namespace CyclicFileSteps {

// The record of a new programme from its step rows as typed. Set points typed
// in ℉ are stored in ℃ with one decimal, others as typed.
Tool::Struct_CyclicFile record(const QString &number, const QString &name, const QList<QStringList> &steps,
                               const QString &unit, const QDateTime &time);

// The rows the viewer shows: StepCount rows, set points in the display unit
// with one decimal. Entries missing from short lists are shown empty.
QList<QStringList> displayRows(const Tool::Struct_CyclicFile &file, const QString &unit);

enum class Duplicate { None, Number, Name };
// The first programme of the list whose number or name equals the given one
// (exact texts), number before name within each programme. The names of the
// built-in programmes in either language count as taken.
Duplicate findDuplicate(const QList<Tool::Struct_CyclicFile> &list, const QString &number, const QString &name);

// A set point as the form takes it: a number, not just a sign.
bool isTemperature(const QString &text);

} // namespace CyclicFileSteps
