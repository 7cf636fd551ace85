#pragma once

#include <QString>
#include <QStringList>

#include <array>

enum class ProbeKind { Calibration, Verification };

// The progress of an unfinished probe calibration or verification, shared by
// the page and the manual dialog: the probe file that owns it, per kind the
// reference temperature of each point done (℃, four decimals, point order)
// and per point the collector's readings, one text per probe channel.
struct ProbeProgress
{
    static constexpr int MaxPoints = 9;

    QString ProgressOwner;
    QStringList CalibrationTemp;
    QStringList VerificationTemp;
    std::array<QStringList, MaxPoints> DeviceOhm;
    std::array<QStringList, MaxPoints> DeviceTemp;

    QStringList &doneList(ProbeKind kind) { return kind == ProbeKind::Calibration ? CalibrationTemp : VerificationTemp; }
    const QStringList &doneList(ProbeKind kind) const
    {
        return kind == ProbeKind::Calibration ? CalibrationTemp : VerificationTemp;
    }
    std::array<QStringList, MaxPoints> &points(ProbeKind kind)
    {
        return kind == ProbeKind::Calibration ? DeviceOhm : DeviceTemp;
    }
    const std::array<QStringList, MaxPoints> &points(ProbeKind kind) const
    {
        return kind == ProbeKind::Calibration ? DeviceOhm : DeviceTemp;
    }
    // The readings of the points done, point 1 first.
    QList<QStringList> donePoints(ProbeKind kind) const;

    // Makes `name` the owner. A new owner starts both kinds afresh, so that no
    // probe file is ever fitted or judged with another file's readings. True
    // when the owner changed.
    bool claim(const QString &name);

    // Stores point `index` (from 0): replaces it when it is done already,
    // appends it when it is the next one. False, and nothing stored, for a
    // point beyond the next or beyond the ninth.
    bool storePoint(ProbeKind kind, int index, double temperature, const QStringList &readings);

    static QString temperatureText(double celsius) { return QString::number(celsius, 'f', 4); }
};
