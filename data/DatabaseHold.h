#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class FileConnection;
class QFile;
class QSqlError;

// Keeps other programs from writing to a database file while it is replaced.
// A connection of its own takes the file's write lock (BEGIN IMMEDIATE) and
// keeps it until release(): another program's writer waits for it, or fails
// at its own time limit, and once the file has been renamed over, SQLite
// refuses that writer's commit (SQLITE_READONLY_DBMOVED) rather than let it go
// into the replaced file. Readers go on reading, the other connections of this
// process among them: SQLite's locks are per connection.
//
// The connection reads and writes (it writes nothing), so that as the last one
// to close it removes a -wal and -shm beside the file, where a read-only one
// would leave them.
class DatabaseHold
{
public:
    enum class State {
        Held,
        // Another program holds a lock on the file: it is not held.
        InUse,
        // SQLite finds the file damaged, or no database: no program can write
        // to it through SQLite either.
        Damaged,
        // SQLite cannot hold the file for another reason (it cannot be
        // written, say): a program that can write to it still may.
        NotHeld,
    };

    // Takes the write lock on `file`, waiting for another program's lock no
    // longer than AuditLogCarry::BusyTimeoutMilliseconds. An empty file (an
    // empty database to SQLite) is held with its journal in memory: taking
    // the lock on it writes a first page, and a journal of that beside it
    // would stand for one of another program.
    explicit DatabaseHold(const QString &file);
    ~DatabaseHold();
    DatabaseHold(const DatabaseHold &) = delete;
    DatabaseHold &operator=(const DatabaseHold &) = delete;

    State state() const { return m_state; }
    // What SQLite said when the file could not be held.
    QString reason() const { return m_reason; }

    // Puts a held file in WAL mode back into rollback-journal mode: its WAL is
    // written into the file and removed with the -shm, so that the file holds
    // all that was committed and nothing beside it can be played into another
    // file of its name. This needs the file to itself: false, with the state
    // InUse, when another connection (another program's, or one of this
    // process still open) has it open; false and NotHeld when it fails for
    // another reason. True for a file that was not in WAL mode, and for one
    // whose schema SQLite cannot read, which no program can write to through
    // SQLite (reason() then says why). The lock is held again afterwards.
    bool leaveWal();

    // How the hold names the file to SQLite: read and write, never made. A
    // test replaces it to meet a file that cannot be written, also where
    // file permissions stop nobody (as root).
    static std::function<QString(const QString &file)> Uri;

    // Lets go of the lock and closes the connection, then the files that
    // closeLater() kept open.
    void release();

    // Closes `file`, which this process opened to read a database file, once
    // no hold of this process holds that file: POSIX lets go of every lock
    // that a process has on a file when it closes any descriptor of it, and
    // so would let go of the hold's lock (SQLite keeps its own descriptors
    // open likewise).
    static void closeLater(std::unique_ptr<QFile> file);

private:
    bool begin();
    void fail(const QSqlError &error, const QString &context = QString());

    std::unique_ptr<FileConnection> m_connection;
    State m_state = State::NotHeld;
    QString m_reason;
    // The file held, by device and inode, and the files that closeLater()
    // keeps open until the lock goes.
    quint64 m_device = 0;
    quint64 m_inode = 0;
    std::vector<std::unique_ptr<QFile>> m_closeLater;
};
