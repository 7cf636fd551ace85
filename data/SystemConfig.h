#pragma once

#include "data/Struct_SystemInfo.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

// "config.ini": the settings of the groups SystemSet and Backups, read into and
// written from the settings record. INI format in UTF-8; a missing key reads as
// zero, false or empty, but for the decimals.
class SystemConfig
{
public:
    // The decimals of a settings file that has none stored.
    static constexpr int DefaultTemperatureAccuracy = 2;

    static QString defaultFile() { return QStringLiteral("config.ini"); }

    // Reads both groups into `info`. An empty calibration basis is the default one.
    static void load(Struct_SystemInfo *info, const QString &fileName);

    // Writes the display settings and the calibration basis (group SystemSet).
    static bool saveSystemSet(const Struct_SystemInfo &info, const QString &fileName);
    // Writes the backup settings and the time of the last backup (group Backups).
    static bool saveBackups(const Struct_SystemInfo &info, const QString &fileName);
    static bool saveBackupTime(const QDateTime &time, const QString &fileName);

    // One key, e.g. "SystemSet/Language"; false when the file cannot be written.
    static bool setValue(const QString &fileName, const QString &key, const QVariant &value);
    static QVariant value(const QString &fileName, const QString &key, const QVariant &defaultValue = QVariant());

    static QString timeFormat() { return QStringLiteral("yyyy-MM-dd hh:mm:ss"); }
};
