/*
 * Reads and writes the SystemSet and Backups groups through a small QSettings subclass, with each
 * function building its own Settings object on the file name it is given. systemSetValues and
 * backupValues pair each key with its record field, and storeMissing and the save functions all
 * write from these lists, so a key added to a list is both saved and filled in. A record filled by
 * load and then passed to storeMissing writes the defaults that load chose back into the file.
 */
#include "data/SystemConfig.h"

#include "data/CalibrationBasis.h"

#include <QList>
#include <QPair>
#include <QSettings>
#include <QStringList>
#include <QTextCodec>

namespace {
struct Settings : QSettings
{
    explicit Settings(const QString &fileName)
        : QSettings(fileName, QSettings::IniFormat)
    {
        setIniCodec(QTextCodec::codecForName("UTF-8"));
    }

    bool written()
    {
        // sync() flushes pending writes first; only after it does status() tell whether the file
        // could be written.
        sync();
        return status() == QSettings::NoError;
    }

    // A text setting; a missing or empty one is the default.
    QString text(const QString &key, const QString &defaultValue)
    {
        const QString stored = value(key).toString();
        // An empty stored text counts as absent, so a key cleared by hand in the file still reads
        // as the default.
        return stored.isEmpty() ? defaultValue : stored;
    }
};

// The keys whose empty value reads as a default.
const QStringList DefaultedKeys{QStringLiteral("SystemSet/Language"), QStringLiteral("SystemSet/TemperatureUnit"),
                                QStringLiteral("SystemSet/Format"), QStringLiteral("SystemSet/CalibrationBasis")};

using Values = QList<QPair<QString, QVariant>>;

// The keys of the group SystemSet with the record's values for them.
Values systemSetValues(const Struct_SystemInfo &info)
{
    // The list order is the order in which the keys are written; CorporateName and
    // TemperatureAccuracy are not in DefaultedKeys, so only their absence counts as missing.
    return {{QStringLiteral("SystemSet/CorporateName"), info.CorporateName},
            {QStringLiteral("SystemSet/Language"), info.Language},
            {QStringLiteral("SystemSet/TemperatureUnit"), info.TemperatureUnit},
            {QStringLiteral("SystemSet/TemperatureAccuracy"), info.TemperatureAccuracy},
            {QStringLiteral("SystemSet/Format"), info.Format},
            {QStringLiteral("SystemSet/CalibrationBasis"), info.CalibrationBasis}};
}

// The same for the backup settings of the group Backups (not the time of the last backup).
Values backupValues(const Struct_SystemInfo &info)
{
    // BackupTime is left out here: saveBackups writes it only when valid, and storeMissing never
    // fills it in.
    return {{QStringLiteral("Backups/AutoBackup"), info.AutoBackup},
            {QStringLiteral("Backups/BackupsCycle"), info.BackupsCycle},
            {QStringLiteral("Backups/BackupPath"), info.BackupPath}};
}
} // namespace

void SystemConfig::load(Struct_SystemInfo *info, const QString &fileName)
{
    Settings settings(fileName);
    info->CorporateName = settings.value(QStringLiteral("SystemSet/CorporateName")).toString();
    info->Language = settings.text(QStringLiteral("SystemSet/Language"), defaultLanguage());
    info->TemperatureUnit = settings.text(QStringLiteral("SystemSet/TemperatureUnit"), defaultTemperatureUnit());
    // A settings file that never stored the decimals starts with two: whole
    // degrees would hide the probes' offsets in the first documents.
    info->TemperatureAccuracy
        = settings.value(QStringLiteral("SystemSet/TemperatureAccuracy"), DefaultTemperatureAccuracy).toInt();
    info->Format = settings.text(QStringLiteral("SystemSet/Format"), defaultFormat());
    info->CalibrationBasis = settings.text(QStringLiteral("SystemSet/CalibrationBasis"), CalibrationBasis::jjf());
    info->AutoBackup = settings.value(QStringLiteral("Backups/AutoBackup")).toBool();
    info->BackupsCycle = settings.value(QStringLiteral("Backups/BackupsCycle")).toInt();
    info->BackupPath = settings.value(QStringLiteral("Backups/BackupPath")).toString();
    // A missing or malformed time gives an invalid QDateTime, which saveBackups then leaves out of
    // the file.
    info->BackupTime = QDateTime::fromString(settings.value(QStringLiteral("Backups/BackupTime")).toString(),
                                             timeFormat());
}

bool SystemConfig::storeMissing(const Struct_SystemInfo &info, const QString &fileName)
{
    const Values values = systemSetValues(info) + backupValues(info);
    Settings settings(fileName);
    bool changed = false;
    for (const auto &entry : values) {
        // A key is missing when absent, or when empty and listed in DefaultedKeys; e.g.
        // Language="" is rewritten from info.Language, while CorporateName="" is kept.
        const bool missing = !settings.contains(entry.first)
                             || (DefaultedKeys.contains(entry.first) && settings.value(entry.first).toString().isEmpty());
        if (missing) {
            settings.setValue(entry.first, entry.second);
            changed = true;
        }
    }
    // When nothing changed there is no sync, so a read-only file that already holds every key
    // still reports success.
    return !changed || settings.written();
}

bool SystemConfig::saveSystemSet(const Struct_SystemInfo &info, const QString &fileName)
{
    Settings settings(fileName);
    for (const auto &entry : systemSetValues(info))
        settings.setValue(entry.first, entry.second);
    return settings.written();
}

bool SystemConfig::saveBackups(const Struct_SystemInfo &info, const QString &fileName)
{
    Settings settings(fileName);
    for (const auto &entry : backupValues(info))
        settings.setValue(entry.first, entry.second);
    // An invalid time is not written, so the stored time of the last backup is kept rather than
    // replaced by an empty text.
    if (info.BackupTime.isValid())
        settings.setValue(QStringLiteral("Backups/BackupTime"), info.BackupTime.toString(timeFormat()));
    return settings.written();
}

bool SystemConfig::saveBackupTime(const QDateTime &time, const QString &fileName)
{
    return setValue(fileName, QStringLiteral("Backups/BackupTime"), time.toString(timeFormat()));
}

bool SystemConfig::setValue(const QString &fileName, const QString &key, const QVariant &value)
{
    Settings settings(fileName);
    settings.setValue(key, value);
    return settings.written();
}

QVariant SystemConfig::value(const QString &fileName, const QString &key, const QVariant &defaultValue)
{
    Settings settings(fileName);
    // The raw stored value comes back; unlike load, an empty text is returned as it is and not
    // replaced by a default.
    return settings.value(key, defaultValue);
}
