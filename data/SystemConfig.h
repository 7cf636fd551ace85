#pragma once

#include "data/Struct_SystemInfo.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

// "config.ini": the settings of the groups SystemSet and Backups, read into and
// written from the settings record. INI format in UTF-8. A display setting that
// is missing or empty reads as the value the settings page offers first for it,
// so that the program works with what the page shows; the backup settings read
// as zero, false or empty.
class SystemConfig
{
public:
    // The settings of a file that has none stored.
    static constexpr int DefaultTemperatureAccuracy = 2;
    static QString defaultFormat() { return QStringLiteral("Word"); }
    static QString defaultTemperatureUnit() { return QStringLiteral("℃"); }
    static QString defaultLanguage() { return QStringLiteral("English"); }

    static QString defaultFile() { return QStringLiteral("config.ini"); }

    // Reads both groups into `info`. An empty calibration basis is the default one.
    static void load(Struct_SystemInfo *info, const QString &fileName);

    // Writes the keys of both groups that the file lacks (or holds empty where
    // an empty value reads as a default) from `info`, so that the file holds
    // what is in effect; stored values stay as they are.
    static bool storeMissing(const Struct_SystemInfo &info, const QString &fileName);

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
