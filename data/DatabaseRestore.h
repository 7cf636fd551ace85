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
    enum class Result {
        Restored,
        NotProgramDatabase,
        ForeignObjects,
        NoUsableAdministrator,
        // Another program holds the live database: it is left alone.
        LiveInUse,
        // The live database cannot be read, for a reason other than damage or a lock.
        LiveUnreadable,
        // The live database's write lock cannot be taken, for a reason other
        // than damage or a lock (it cannot be written, say): it is left
        // alone, since what a program that can write to it commits meanwhile
        // would be lost.
        LiveNotWritable,
        CopyFailed,
        SwapFailed,
        // The live database is damaged and must be kept, but every name for it is taken.
        NoNameForDamaged,
    };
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
        // The replaced live file, kept beside the database because it is
        // damaged (log.damaged); empty otherwise.
        QString keptFile;
    };

    // Restores `source` over `live`. The audit entries of `live` that `source`
    // lacks go into the restored file with it (AuditLogCarry): the data go
    // back, the record of what was done does not.
    //
    // The live file is checked before anything is copied. One that another
    // program holds is not touched (LiveInUse), nor one that cannot be read
    // (LiveUnreadable) or locked for writing (LiveNotWritable) for another
    // reason. A damaged one does not stop the
    // restore, a damaged database being the reason for many: what can be read
    // of its log is carried, and the file is kept (keepDamaged) as `report`
    // says; when it cannot be kept, nothing is restored (NoNameForDamaged when
    // every name for it is taken).
    //
    // `closeDatabase` runs right before the entries are carried and the file
    // is swapped; `openDatabase` runs after it, also when that failed (the
    // live file untouched), so that the database that is there then is open
    // again.
    static Result restore(const QString &source, const QString &live, const std::function<void()> &closeDatabase,
                          const std::function<void()> &openDatabase, QString *error = nullptr,
                          Report *report = nullptr);

    // The names that keepDamaged tries for one second, "_2" to "_100" after the first.
    static constexpr int DamagedNames = 100;

    // Gives `live` a second name beside it, "<name>_damaged_<yyyy_MM_dd_hh_mm_ss>.db3"
    // of `now` ("..._2.db3" and on when that is taken), never over another
    // file, and returns it; empty when that fails, with `namesTaken` true when
    // every name was taken. The clean-up of leftovers (DatabaseLeftovers)
    // never takes it for one of its own.
    static QString keepDamaged(const QString &live, const QDateTime &now, QString *error = nullptr,
                               bool *namesTaken = nullptr);

    // Copies a database into a new file; DatabaseBackup::copy unless a test replaces it.
    static std::function<bool(const QString &source, const QString &target, QString *error)> CopyDatabase;
    // The time that names a kept file; the clock unless a test replaces it.
    static std::function<QDateTime()> Now;
};
