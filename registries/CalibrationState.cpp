/*
 * Turns a stored calibration time and a cycle in months into a due time, then ranks a device
 * against the given now.
 */
#include "registries/CalibrationState.h"

QDateTime CalibrationState::dueTime(const QString &calibrationDate, const QString &cycle)
{
    const QDateTime calibrated = QDateTime::fromString(calibrationDate, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!calibrated.isValid())
        return QDateTime();
    bool ok = false;
    int months = cycle.toInt(&ok);
    if (!ok)
        months = 0;
    // addMonths clamps the day to the target month's length, so the 31st plus one month lands on
    // the 30th of a 30-day month.
    return calibrated.addMonths(months);
}

CalibrationState::State CalibrationState::of(const QString &calibrationDate, const QString &cycle,
                                             const QDateTime &now)
{
    if (calibrationDate.isEmpty())
        return Uncalibrated;
    const QDateTime due = dueTime(calibrationDate, cycle);
    return due.isValid() && now < due ? Calibrated : Overdue;
}
