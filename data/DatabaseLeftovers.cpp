#include "data/DatabaseLeftovers.h"

#include "data/TemporaryCopy.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QRegularExpression>
#include <QtDebug>

#include <map>
#include <memory>

const QString DatabaseLeftovers::BackupTemplate = QStringLiteral(".backup-XXXXXX.db3");
const QString DatabaseLeftovers::RestoreTemplate = QStringLiteral(".restore-XXXXXX.db3");

namespace {
// What TemporaryCopy adds to a copy's name for its lock.
const QString LockSuffix = TemporaryCopy::lockFileName(QString());

// A copy's files: the copy, SQLite's journal of it and the lock of its writer.
// The lock of a copy is taken before any of its files is removed, so that a
// copy that another process is writing stays; releasing the lock removes its file.
QStringList removeMatching(const QString &directory, const QRegularExpression &name)
{
    QStringList removed;
    if (directory.isEmpty())
        return removed;
    const QDir dir(directory);
    std::map<QString, std::unique_ptr<QLockFile>> locks; // by copy; null while another writer holds it
    const QStringList candidates = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &candidate : candidates) {
        const QRegularExpressionMatch match = name.match(candidate);
        if (!match.hasMatch())
            continue;
        const QString copy = dir.absoluteFilePath(match.captured(1));
        auto lock = locks.find(copy);
        if (lock == locks.end())
            lock = locks.emplace(copy, TemporaryCopy::lock(copy)).first;
        if (!lock->second || match.captured(2) == LockSuffix)
            continue;
        const QString path = dir.absoluteFilePath(candidate);
        QFile file(path);
        if (file.remove()) {
            qDebug().noquote() << QStringLiteral("删除遗留的临时文件:") << QDir::toNativeSeparators(path);
            removed << candidate;
        } else {
            qDebug().noquote() << QStringLiteral("遗留的临时文件删除失败:") << QDir::toNativeSeparators(path)
                               << file.errorString();
        }
    }
    return removed;
}

// Six letters in place of the XXXXXX, as TemporaryCopy and QTemporaryFile put them; the name ends where
// the pattern ends (a name with a line break after it is another name).
QRegularExpression leftoverName(const QStringList &templates)
{
    QStringList alternatives;
    for (QString pattern : templates) {
        pattern = QRegularExpression::escape(pattern);
        pattern.replace(QStringLiteral("XXXXXX"), QStringLiteral("[A-Za-z]{6}"));
        alternatives << pattern;
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(
        QStringLiteral("(%1)(-journal|%2)?")
            .arg(alternatives.join(QLatin1Char('|')), QRegularExpression::escape(LockSuffix))));
}
} // namespace

QStringList DatabaseLeftovers::removeBackupCopies(const QString &directory)
{
    static const QRegularExpression name = leftoverName({BackupTemplate});
    return removeMatching(directory, name);
}

QStringList DatabaseLeftovers::removeRestoreCopies(const QString &directory)
{
    static const QRegularExpression name = leftoverName({BackupTemplate, RestoreTemplate});
    return removeMatching(directory, name);
}
