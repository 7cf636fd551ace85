#pragma once

#include <QString>

#include <memory>

class QLockFile;

// The name of a temporary copy of the database, made from one of the
// DatabaseLeftovers templates, in the directory where the copy gets its final
// name. A lock file beside it ("<name>.lock") is held for the object's
// lifetime: another instance that shares the directory (a backup folder on the
// network, say) then leaves the copy alone while it is written. Unless the
// copy was given its final name (release()), the copy and its journal go with
// the object.
class TemporaryCopy
{
public:
    // A lock whose owner runs on this computer counts as long as that process
    // lives; one of another computer's counts for this long after it was taken.
    // A lock file that names no owner (empty) counts for nothing.
    static constexpr int StaleLockMilliseconds = 60 * 60 * 1000;

    // Takes a name in `directory` that is free, together with its lock.
    TemporaryCopy(const QString &directory, const QString &nameTemplate);
    ~TemporaryCopy();
    TemporaryCopy(const TemporaryCopy &) = delete;
    TemporaryCopy &operator=(const TemporaryCopy &) = delete;

    // False when no name could be taken; errorString() says why.
    bool isValid() const { return !m_fileName.isEmpty(); }
    QString errorString() const { return m_error; }
    // The absolute path of the copy. No file is there until create() or a
    // writer makes it.
    QString fileName() const { return m_fileName; }

    // Makes the copy an empty file that only its owner may read: the copy
    // holds the password hashes.
    bool create();
    // Removes the copy and its journal now.
    void remove();
    // The copy has its final name now: nothing is removed any more.
    void release();

    // "<copy>.lock", the lock that the writer of `copy` holds.
    static QString lockFileName(const QString &copy);
    // Locks `copy` unless another process holds its lock; null when it does.
    // The lock goes, and its file with it, when the result is destroyed.
    static std::unique_ptr<QLockFile> lock(const QString &copy);

private:
    QString m_fileName;
    QString m_error;
    std::unique_ptr<QLockFile> m_lock;
    bool m_released = false;
};
