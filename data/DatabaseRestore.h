#pragma once

#include "data/AuditLogCarry.h"

#include <QDateTime>
#include <QString>

#include <functional>

// Puts a backup in place of the live database. The chosen file is checked,
// copied beside the live file under a temporary name and checked again; only
// then is it renamed over the live file, in one step, so that the live file is
// never missing or half written.
class DatabaseRestore
{
public:
    enum class Result { Restored, NotProgramDatabase, ForeignObjects, NoUsableAdministrator, CopyFailed, SwapFailed };
    enum class Content { ProgramDatabase, NotProgramDatabase, ForeignObjects };

    // What `file` holds. A database of this program is a sound SQLite file with
    // this program's tables and indexes, each defined as the program defines
    // it, and nothing else: a trigger, a view, a table or an index of its own
    // would act on the program's writes once the file is in use.
    static Content content(const QString &file, QString *error = nullptr);
    static bool isProgramDatabase(const QString &file, QString *error = nullptr);
    // True when an account of `file` is an administrator who can log in now
    // and for a while yet (LoginCheck::isUsableAdministrator). A database
    // without one is never restored: nobody could administer it for long.
    static bool hasUsableAdministrator(const QString &file, QString *error = nullptr);

    // What became of the live audit log in a restore.
    struct Report
    {
        AuditLogCarry::Outcome log;
        // The replaced live file, kept beside the database because its log
        // could not be read whole; empty when it was read whole.
        QString keptFile;
    };

    // Restores `source` over `live`. The audit entries of `live` that `source`
    // lacks go into the restored file with it (AuditLogCarry): the data go
    // back, the record of what was done does not. A live log that cannot be
    // read whole does not stop the restore, a damaged database being the
    // reason for many: what can be read is carried, and the live file is kept
    // (keepDamaged) as `report` says. `closeDatabase` runs right before the
    // entries are carried and the file is swapped; `openDatabase` runs after
    // it, also when that failed (SwapFailed, the live file untouched), so that
    // the database that is there then is open again.
    static Result restore(const QString &source, const QString &live, const std::function<void()> &closeDatabase,
                          const std::function<void()> &openDatabase, QString *error = nullptr,
                          Report *report = nullptr);

    // Gives `live` a second name beside it, "<name>_damaged_<yyyy_MM_dd_hh_mm_ss>.db3"
    // of `now` ("..._2.db3" and on when that is taken), never over another
    // file, and returns it; empty when that fails. The clean-up of leftovers
    // (DatabaseLeftovers) never takes it for one of its own.
    static QString keepDamaged(const QString &live, const QDateTime &now, QString *error = nullptr);

    // Copies a database into a new file; DatabaseBackup::copy unless a test replaces it.
    static std::function<bool(const QString &source, const QString &target, QString *error)> CopyDatabase;
};
