#include "data/TemporaryCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>

namespace {
const QString Placeholder = QStringLiteral("XXXXXX");
const QString Journal = QStringLiteral("-journal");

// Six letters, as QTemporaryFile puts them in place of the placeholder.
QString randomLetters()
{
    QString letters;
    for (int i = 0; i < Placeholder.size(); ++i) {
        const int n = int(QRandomGenerator::global()->bounded(52));
        letters += QLatin1Char(char(n < 26 ? 'A' + n : 'a' + n - 26));
    }
    return letters;
}

// Whether the lock file is there but names no process as its owner: a writer
// killed (or a computer switched off) between creating the file and writing
// its process number into it leaves it empty.
bool namesNoOwner(const QString &lockFile)
{
    QFile file(lockFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bool isNumber = false;
    const qint64 pid = file.readLine().trimmed().toLongLong(&isNumber);
    return !isNumber || pid <= 0;
}

// The lock of `copy` when no other process holds it; null otherwise, with the reason in `error`.
std::unique_ptr<QLockFile> tryLock(const QString &copy, QLockFile::LockError *error)
{
    const QString lockFile = TemporaryCopy::lockFileName(copy);
    auto held = std::make_unique<QLockFile>(lockFile);
    held->setStaleLockTime(TemporaryCopy::StaleLockMilliseconds);
    if (held->tryLock(0))
        return held;
    // A lock without an owner is stale at once rather than after the hour
    // given to another computer's. A writer that has only just created its
    // lock holds it locked already, so that QLockFile does not remove it.
    if (held->error() == QLockFile::LockFailedError && namesNoOwner(lockFile) && held->removeStaleLockFile()
        && held->tryLock(0))
        return held;
    *error = held->error();
    return nullptr;
}
} // namespace

TemporaryCopy::TemporaryCopy(const QString &directory, const QString &nameTemplate)
{
    const QDir dir(directory);
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString name = nameTemplate;
        name.replace(Placeholder, randomLetters());
        const QString path = dir.absoluteFilePath(name);
        QLockFile::LockError lockError = QLockFile::NoError;
        auto held = tryLock(path, &lockError);
        if (!held) {
            if (lockError == QLockFile::LockFailedError)
                continue; // another writer's name
            m_error = QStringLiteral("cannot create %1").arg(lockFileName(path));
            return;
        }
        // A copy of that name whose writer is gone is left for the clean-up.
        if (QFileInfo::exists(path) || QFileInfo::exists(path + Journal))
            continue;
        m_fileName = path;
        m_lock = std::move(held);
        return;
    }
    m_error = QStringLiteral("no free name for a copy in %1").arg(directory);
}

TemporaryCopy::~TemporaryCopy()
{
    if (isValid() && !m_released)
        remove();
}

bool TemporaryCopy::create()
{
    QFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        m_error = file.errorString();
        return false;
    }
    return true;
}

void TemporaryCopy::remove()
{
    QFile::remove(m_fileName);
    QFile::remove(m_fileName + Journal);
}

void TemporaryCopy::release()
{
    m_released = true;
}

QString TemporaryCopy::lockFileName(const QString &copy)
{
    return copy + QStringLiteral(".lock");
}

std::unique_ptr<QLockFile> TemporaryCopy::lock(const QString &copy)
{
    QLockFile::LockError error = QLockFile::NoError;
    return tryLock(copy, &error);
}
