#include "data/DatabaseLeftovers.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtDebug>

const QString DatabaseLeftovers::BackupTemplate = QStringLiteral(".backup-XXXXXX.db3");
const QString DatabaseLeftovers::RestoreTemplate = QStringLiteral(".restore-XXXXXX.db3");

namespace {
// QTemporaryFile puts six letters in place of the XXXXXX; SQLite adds
// "-journal" for the journal of the copy it writes.
QStringList removeMatching(const QString &directory, const QRegularExpression &name)
{
    QStringList removed;
    if (directory.isEmpty())
        return removed;
    const QDir dir(directory);
    const QStringList candidates = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &candidate : candidates) {
        if (!name.match(candidate).hasMatch())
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

QRegularExpression leftoverName(const QStringList &templates)
{
    QStringList alternatives;
    for (QString pattern : templates) {
        pattern = QRegularExpression::escape(pattern);
        pattern.replace(QStringLiteral("XXXXXX"), QStringLiteral("[A-Za-z]{6}"));
        alternatives << pattern;
    }
    return QRegularExpression(QStringLiteral("^(?:%1)(?:-journal)?$").arg(alternatives.join(QLatin1Char('|'))));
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
