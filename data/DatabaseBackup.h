#pragma once

#include "data/Struct_SystemInfo.h"

#include <QDateTime>
#include <QString>

// Backups of "PCR.db3". A copy is made by SQLite itself from a consistent
// snapshot (a plain file copy taken during a write transaction is corrupt),
// written under a temporary name, checked, and only then given its name.
class DatabaseBackup
{
public:
    // The automatic backup is due when it is on and the cycle (in days) has run
    // out since the last backup, at once when there was none.
    static bool due(const Struct_SystemInfo &info, const QDateTime &now);

    // "yyyy_MM_dd_hh_mm_PCR.db3" of that minute in the backup directory, with forward slashes.
    static QString target(const QString &backupPath, const QDateTime &now);

    // Copies the database `source` to `target`. Never overwrites a file; after a
    // failure no file is left behind and `error` says why.
    static bool copy(const QString &source, const QString &target, QString *error = nullptr);

    // True when `file` is a sound database of this program: it opens, passes
    // SQLite's integrity check and holds the account table.
    static bool verify(const QString &file, QString *error = nullptr);

    // One tick of the backup timer: when due, removes what killed backups left
    // in the backup directory, copies "PCR.db3" of `workDir` into it and records the time in `info` and in `configFile`.
    // True when a backup was made.
    static bool runIfDue(Struct_SystemInfo *info, const QDateTime &now, const QString &workDir,
                         const QString &configFile);
};
