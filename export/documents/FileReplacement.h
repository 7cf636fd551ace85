#pragma once

#include <QString>

// A file written beside its target under a name of its own and then renamed
// over it, so that the target is either the old file or the whole new one.
// The new file gets the permissions of the file it replaces, or, where there
// is none, those the user's umask gives any new file (a temporary file alone
// would be readable by its owner only).
class FileReplacement
{
public:
    explicit FileReplacement(const QString &target);
    // Removes the partial file unless it was committed.
    ~FileReplacement();
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;

    // Creates the empty partial file beside the target; false when the
    // folder cannot be written.
    bool create();
    // Where the new content goes; empty before create().
    QString partialPath() const { return m_partial; }
    // Gives the partial file its permissions and puts it in the target's
    // place in one step; false (the target untouched) when that fails.
    bool commit();

private:
    QString m_target;
    QString m_partial;
    unsigned m_mode = 0;
    bool m_committed = false;
};
