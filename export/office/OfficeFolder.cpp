#include "export/office/OfficeFolder.h"

#include "export/office/OfficeSockets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>

#include <unistd.h>

namespace {
const QString PipeFile = QStringLiteral("pipe");

// A process of that id runs (perhaps another user's, which we may not signal).
// An id taken again by another program keeps the folder until that one ends.
bool running(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}
} // namespace

std::unique_ptr<QTemporaryDir> OfficeFolder::create()
{
    return std::make_unique<QTemporaryDir>(
        QDir::temp().filePath(prefix() + QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX")));
}

bool OfficeFolder::notePipe(const QString &folder, const QString &pipe)
{
    QFile file(QDir(folder).filePath(PipeFile));
    return file.open(QIODevice::WriteOnly) && file.write(pipe.toUtf8()) == pipe.toUtf8().size() && file.flush();
}

int OfficeFolder::removeLeftovers()
{
    static const QRegularExpression name(QStringLiteral("^") + QRegularExpression::escape(prefix())
                                         + QStringLiteral("(\\d+)-[A-Za-z0-9]{6}$"));
    const qint64 self = QCoreApplication::applicationPid();
    int removed = 0;
    const QFileInfoList entries = QDir::temp().entryInfoList({prefix() + QLatin1Char('*')},
                                                            QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &entry : entries) {
        const QRegularExpressionMatch match = name.match(entry.fileName());
        // Links are not ours: a folder is made as a real one.
        if (!match.hasMatch() || entry.isSymLink() || entry.ownerId() != ::geteuid())
            continue;
        const qint64 owner = match.captured(1).toLongLong();
        if (owner == self || running(owner))
            continue;
        QDir folder(entry.filePath());
        QString pipe;
        QFile file(folder.filePath(PipeFile));
        if (file.open(QIODevice::ReadOnly))
            pipe = QString::fromUtf8(file.read(256));
        // Only a name the owner could have given its pipe names a socket.
        if (!QRegularExpression(QStringLiteral("^lumivert_%1_\\d+_[0-9a-f]{16}$").arg(owner)).match(pipe).hasMatch())
            pipe.clear();
        const QString profile = folder.filePath(QStringLiteral("profile"));
        const OfficeSockets sockets(QFileInfo::exists(profile) ? profile : QString(), pipe);
        if (folder.removeRecursively()) {
            ++removed;
            sockets.remove();
        }
    }
    return removed;
}
