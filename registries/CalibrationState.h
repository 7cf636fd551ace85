#pragma once

#include <QDateTime>
#include <QString>

// The calibration state of a PCR device, from the time of its last
// calibration and its cycle in months.
class CalibrationState
{
public:
    CalibrationState() = delete;

    enum State { Uncalibrated = 0, Calibrated = 1, Overdue = 2 };

    // The due time: the calibration time plus the cycle in calendar months. A
    // cycle that is not a whole number counts as 0; a date that does not parse
    // gives an invalid time.
    static QDateTime dueTime(const QString &calibrationDate, const QString &cycle);

    // Uncalibrated without a date; Calibrated strictly before the due time;
    // Overdue from the due time on, and for a date that does not parse.
    static State of(const QString &calibrationDate, const QString &cycle, const QDateTime &now);
};
