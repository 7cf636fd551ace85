#pragma once

#include "instruments/Struct_CommSettings.h"

class QSettings;

// The link records of "config.ini": one group each for the bath ("TField"),
// the reference instrument ("TCriteria") and the collector ("TCollection"),
// with the keys Name, Mode, IP and Port. Values are stored as the record's
// texts; a missing key reads as an empty text. The caller opens the file
// (INI format, UTF-8) and owns the records.
namespace CommSettingsFile {
QString BathGroup();
QString ReferenceGroup();
QString CollectorGroup();

Struct_CommSettings Read(QSettings &settings, const QString &group);
void Write(QSettings &settings, const QString &group, const Struct_CommSettings &record);
} // namespace CommSettingsFile
