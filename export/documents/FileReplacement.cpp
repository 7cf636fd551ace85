/*
 * Replaces a target file through a sibling file of a unique random name. The content is written to
 * the sibling, which commit() then gives its permissions and renames over the target. create()
 * must succeed before the caller writes to partialPath() and calls commit(). The destructor
 * deletes the sibling unless commit() succeeded.
 */
#include "export/documents/FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Covers the setuid, setgid and sticky bits as well as the nine rwx bits.
constexpr unsigned PermissionBits = 07777;
constexpr int Attempts = 100;
} // namespace

FileReplacement::FileReplacement(const QString &target)
    : m_target(target)
{
}

FileReplacement::~FileReplacement()
{
    if (!m_partial.isEmpty() && !m_committed)
        QFile::remove(m_partial);
}

bool FileReplacement::create()
{
    const QFileInfo target(m_target);
    // Up to 100 random names are tried; only EEXIST moves on to another name, and any other error
    // ends with false.
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        // Example name: for report.xlsx, ".report.xlsx." plus the random number in base 36, padded
        // with zeros to 8 characters.
        const QString name = target.absoluteDir().filePath(
            QStringLiteral(".%1.%2").arg(target.fileName()).arg(QRandomGenerator::global()->generate(), 8, 36,
                                                                QLatin1Char('0')));
        // Created as any new file is (0666 less the umask), so that its mode
        // shows what a new target would get.
        const int fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        struct stat created;
        const bool known = ::fstat(fd, &created) == 0;
        ::close(fd);
        // Recorded before the fstat check, so the destructor removes the file even when create()
        // fails here.
        m_partial = name;
        if (!known)
            return false;
        struct stat existing;
        // An existing target's mode is used only when it is a regular file.
        const bool replaces = ::stat(QFile::encodeName(m_target).constData(), &existing) == 0
                              && S_ISREG(existing.st_mode);
        m_mode = (replaces ? existing.st_mode : created.st_mode) & PermissionBits;
        return true;
    }
    return false;
}

bool FileReplacement::commit()
{
    // Fails before create() has succeeded, and on a second commit.
    if (m_partial.isEmpty() || m_committed)
        return false;
    const QByteArray partial = QFile::encodeName(m_partial);
    // rename() replaces a file already there in one step.
    if (::chmod(partial.constData(), mode_t(m_mode)) != 0
        || ::rename(partial.constData(), QFile::encodeName(m_target).constData()) != 0)
        return false;
    m_committed = true;
    return true;
}
