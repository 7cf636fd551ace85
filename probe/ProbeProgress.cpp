/*
 * Keeps the two kinds of progress consistent: claim resets both when the owner changes, storePoint
 * only rewrites a done point or adds the next one, and donePoints returns one reading set for each
 * reference temperature held.
 */
#include "probe/ProbeProgress.h"

QList<QStringList> ProbeProgress::donePoints(ProbeKind kind) const
{
    QList<QStringList> list;
    // Only nine slots exist in the array, so the count is capped at nine.
    const int done = qMin(doneList(kind).size(), MaxPoints);
    for (int k = 0; k < done; ++k)
        list << points(kind).at(k);
    return list;
}

bool ProbeProgress::claim(const QString &name)
{
    if (name == ProgressOwner)
        return false;
    ProgressOwner = name;
    CalibrationTemp.clear();
    VerificationTemp.clear();
    DeviceOhm.fill(QStringList());
    DeviceTemp.fill(QStringList());
    return true;
}

bool ProbeProgress::storePoint(ProbeKind kind, int index, double temperature, const QStringList &readings)
{
    QStringList &done = doneList(kind);
    if (index < 0 || index >= MaxPoints || index > done.size())
        return false;
    const QString text = temperatureText(temperature);
    if (index < done.size())
        done[index] = text;
    else
        done << text;
    points(kind)[index] = readings;
    return true;
}
