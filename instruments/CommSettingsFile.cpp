/*
 * Maps each device's link record to flat keys of the form group/name in a QSettings file, reading
 * every field as text and writing it back the same way.
 */
#include "instruments/CommSettingsFile.h"

#include <QSettings>

namespace {

QString key(const QString &group, const char *name)
{
    // With group "TField" and name "IP" the key is "TField/IP".
    return group + QLatin1Char('/') + QLatin1String(name);
}

} // namespace

QString CommSettingsFile::BathGroup()
{
    return QStringLiteral("TField");
}

QString CommSettingsFile::ReferenceGroup()
{
    return QStringLiteral("TCriteria");
}

QString CommSettingsFile::CollectorGroup()
{
    return QStringLiteral("TCollection");
}

Struct_CommSettings CommSettingsFile::Read(QSettings &settings, const QString &group)
{
    Struct_CommSettings record;
    // A missing key gives an invalid value, which reads as an empty text.
    record.Name = settings.value(key(group, "Name")).toString();
    record.Mode = settings.value(key(group, "Mode")).toString();
    record.IP = settings.value(key(group, "IP")).toString();
    record.Port = settings.value(key(group, "Port")).toString();
    return record;
}

void CommSettingsFile::Write(QSettings &settings, const QString &group, const Struct_CommSettings &record)
{
    settings.setValue(key(group, "Name"), record.Name);
    settings.setValue(key(group, "Mode"), record.Mode);
    settings.setValue(key(group, "IP"), record.IP);
    settings.setValue(key(group, "Port"), record.Port);
}
