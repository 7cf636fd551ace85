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
// the logs.
//
// A damaged live log (a page that SQLite cannot read) does not stop the
// carry: every entry that can be read is carried, and the outcome says how
// many could not be.
class AuditLogCarry
{
public:
    AuditLogCarry() = delete;

    struct Outcome
    {
        // False when the live log could not be read whole.
        bool readWhole = true;
        // Live entries that could not be read: this many, or at least this
        // many when `unreadKnown` is false (the end of the log could not be
        // read, or the live file not at all).
        qint64 unread = 0;
        bool unreadKnown = true;
        // What SQLite said of the first failed read, for the log.
        QString readError;
    };

    // Adds to `restored` the entries of `live` that it lacks, in one
    // transaction: when this fails (a full disk, say), nothing is added and
    // `error` says why. A live log that cannot be read whole fails nothing.
    static bool carry(const QString &live, const QString &restored, Outcome *outcome = nullptr,
                      QString *error = nullptr);
};
