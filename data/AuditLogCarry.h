#pragma once

#include <QString>

// Carries the audit trail of the live database into a database restored over
// it: the data go back to the backup, the record of what was done does not.
//
// Entries are told apart by what they hold (time, operator, type and
// details), never by their time alone: the time is a local clock reading,
// which goes back when the clock is corrected or summer time ends. A live
// entry is carried when the live log, up to and including it, holds more
// entries equal to it than the restored file does; carried entries follow the
// restored file's own, in the live order. So every live entry that the
// restored file lacks is carried, and a second restore of the same backup
// carries nothing twice.
//
// The work is done by SQLite, from file to file: memory does not grow with
// the logs. The stretch at the start that both logs share (the restored file
// being a backup of the live one, the same entries under the same rowids) is
// compared once and then left aside, since it decides nothing.
//
// The live file is checked first (SQLite's quick check, and the shape of the
// rows of each table's tree: AuditLogSalvage::strayRows). A file that another
// program holds (SQLITE_BUSY, SQLITE_LOCKED) is in use, not damaged: nothing
// is carried, and no read waits longer than BusyTimeoutMilliseconds. A file
// that fails the check, or that SQLite finds damaged, is read page by page
// (AuditLogSalvage): only the entries of sound pages are carried, and the
// outcome says how many could not be.
class AuditLogCarry
{
public:
    AuditLogCarry() = delete;

    // How long a read of the live file waits for another program's lock. A
    // writer holds its lock for the moment of its commit; a program that
    // holds it longer is using the database.
    static constexpr int BusyTimeoutMilliseconds = 2000;

    enum class State {
        Sound,     // passes the check, and has the log as the carry reads it
        Damaged,   // fails the check, is no database to SQLite, or has no such log
        InUse,     // another program holds a lock on it
        Unreadable // cannot be read for another reason
    };
    struct Check
    {
        State state = State::Sound;
        // What SQLite said, or the check's first findings.
        QString reason;
    };

    // Checks `live` on a read-only connection of its own.
    static Check check(const QString &live);

    struct Outcome
    {
        // True when the live file is damaged: it holds entries that could
        // not be read, or might, and so must be kept.
        bool damaged = false;
        // Live entries that could not be read and that the restored file
        // lacks: this many, or at least this many when `unreadKnown` is false
        // (what followed the last sound page is not known, the log could not
        // be read at all, or the restored file holds entries that no entry
        // read matches, which may be lost ones). Lost entries that the
        // restored file holds under their own rowids, within the stretch at
        // the start where both logs agree on every entry read, are not lacked.
        qint64 unread = 0;
        bool unreadKnown = true;
        // Why the live file counts as damaged, in SQLite's words where it said.
        QString readError;
    };

    enum class Result { Carried, InUse, Failed };

    // Adds to `restored` the entries of `live` that it lacks, in one
    // transaction, `live` being as `checked` found it. When this fails (a full
    // disk, say), nothing is added and `error` says why; the same when the
    // live file is in use (InUse) or cannot be read (Failed). A damaged live
    // file fails nothing.
    static Result carry(const QString &live, const QString &restored, const Check &checked,
                        Outcome *outcome = nullptr, QString *error = nullptr);
    // The same, checking `live` first.
    static Result carry(const QString &live, const QString &restored, Outcome *outcome = nullptr,
                        QString *error = nullptr);
};
