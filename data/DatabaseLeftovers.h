#pragma once

#include <QString>
#include <QStringList>

// The temporary copies that a backup or a restore makes before it gives a copy
// its name. A process killed meanwhile leaves them behind: whole copies of the
// database, password hashes included. Only files named exactly as these
// copies, their journals and their writers' locks (TemporaryCopy) are ever
// removed, and only when no running process holds the copy's lock: another
// instance that shares the directory may be writing it.
class DatabaseLeftovers
{
public:
    DatabaseLeftovers() = delete;

    // TemporaryCopy templates: a backup's copy in the backup directory (also
    // beside "PCR.db3", where a restore copies through it), and a restore's copy
    // beside "PCR.db3".
    static const QString BackupTemplate;
    static const QString RestoreTemplate;

    // Removes the leftovers of backups from `directory`, logging one line per
    // copy or journal, and returns the names of those; their locks, which hold
    // no data, go without a line.
    static QStringList removeBackupCopies(const QString &directory);
    // The same for the leftovers of restores and of their copies beside "PCR.db3".
    static QStringList removeRestoreCopies(const QString &directory);
};
