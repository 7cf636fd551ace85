/*
 * Decides whether an automatic backup of the program's database is due, names it after the current
 * minute and makes it. runIfDue drives the whole path: due(), then target(), then clearing
 * leftovers in the target's directory, then copy(). copy() has SQLite write a snapshot into a
 * temporary file beside the target, checks it with verify(), and only then renames it. Each SQLite
 * access opens its own uniquely named connection through withConnection, so no calls share a
 * connection. On success the backup time goes into both the passed info and the config file.
 */
#include "data/DatabaseBackup.h"

#include "data/DatabaseLeftovers.h"
#include "data/SystemConfig.h"
#include "data/TemporaryCopy.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtDebug>

namespace {
QString nextConnectionName()
{
    // Shared by every call, and atomic, so each connection gets a distinct name even across
    // threads. Reusing a name still registered would replace that connection.
    static QAtomicInt counter;
    return QStringLiteral("DatabaseBackup-%1").arg(counter.fetchAndAddRelaxed(1));
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// Runs `work` on a connection of its own to `file`, closed and removed afterwards.
template <typename Work>
bool withConnection(const QString &file, bool readOnly, QString *error, Work work)
{
    const QString name = nextConnectionName();
    bool ok = false;
    {
        // db lives only in this block so that no handle remains when removeDatabase runs below. Qt
        // warns about a connection that is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        // A writer elsewhere holds its lock only for the moment of its commit.
        QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000");
        if (readOnly)
            options += QStringLiteral(";QSQLITE_OPEN_READONLY");
        db.setConnectOptions(options);
        if (!db.open())
            setError(error, db.lastError().text());
        else
            ok = work(db);
        // This runs on the failed-open path too, before the name is removed.
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}
} // namespace

bool DatabaseBackup::due(const Struct_SystemInfo &info, const QDateTime &now)
{
    if (!info.AutoBackup)
        return false;
    // With no recorded backup, the first enabled tick makes one.
    if (!info.BackupTime.isValid())
        return true;
    // Example: last backup at day 1 10:00 with a cycle of 7 is due from day 8 10:00 on, and
    // exactly that moment counts. A cycle of 0 is due on every tick.
    return info.BackupTime.addDays(info.BackupsCycle) <= now;
}

QString DatabaseBackup::target(const QString &backupPath, const QDateTime &now)
{
    // The name has minute resolution, so two backups in the same minute get the same name, and
    // copy() refuses the second.
    QString name = backupPath + QLatin1Char('/') + now.toString(QStringLiteral("yyyy_MM_dd_hh_mm"))
                   + QStringLiteral("_PCR.db3");
    // Backslashes coming from backupPath become forward slashes.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return name;
}

bool DatabaseBackup::verify(const QString &file, QString *error)
{
    if (!QFileInfo(file).isFile()) {
        setError(error, QStringLiteral("no such file: %1").arg(file));
        return false;
    }
    return withConnection(file, true, error, [&](QSqlDatabase &db) {
        QSqlQuery query(db);
        // A sound file gives the single row "ok". Otherwise only the first reported problem is
        // kept in the error.
        if (!query.exec(QStringLiteral("PRAGMA integrity_check")) || !query.next()) {
            setError(error, query.lastError().text());
            return false;
        }
        const QString result = query.value(0).toString();
        if (result != QStringLiteral("ok")) {
            setError(error, QStringLiteral("integrity check: %1").arg(result));
            return false;
        }
        // The table name is matched exactly as spelled here.
        if (!db.tables().contains(QStringLiteral("UesrManagement"))) {
            setError(error, QStringLiteral("not a database of this program"));
            return false;
        }
        return true;
    });
}

bool DatabaseBackup::copy(const QString &source, const QString &target, QString *error)
{
    if (!QFileInfo(source).isFile()) {
        setError(error, QStringLiteral("no database at %1").arg(source));
        return false;
    }
    if (QFileInfo::exists(target)) {
        setError(error, QStringLiteral("%1 exists already").arg(target));
        return false;
    }
    const QFileInfo targetInfo(target);
    if (!targetInfo.dir().exists()) {
        setError(error, QStringLiteral("no directory %1").arg(targetInfo.path()));
        return false;
    }

    // SQLite writes into an empty file only; the temporary name sits beside the
    // target so that the final rename stays on one file system, and its lock
    // keeps another instance's clean-up away from the copy while it is written.
    TemporaryCopy temporary(targetInfo.dir().path(), DatabaseLeftovers::BackupTemplate);
    if (!temporary.isValid() || !temporary.create()) {
        setError(error, temporary.errorString());
        return false;
    }

    const bool copied = withConnection(source, true, error, [&](QSqlDatabase &db) {
        QSqlQuery query(db);
        // The target file name is bound as a parameter. SQLite writes a compacted copy as of one
        // read transaction, which a read-only connection allows.
        if (!query.prepare(QStringLiteral("VACUUM INTO ?"))) {
            setError(error, query.lastError().text());
            return false;
        }
        query.addBindValue(temporary.fileName());
        if (!query.exec()) {
            setError(error, query.lastError().text());
            return false;
        }
        return true;
    });
    // A write that failed (a full disk) leaves SQLite's journal beside the copy.
    if (!copied || !verify(temporary.fileName(), error)) {
        temporary.remove();
        return false;
    }
    // rename() refuses an existing target, so a backup of the same minute made
    // meanwhile stays as it is.
    QFile file(temporary.fileName());
    if (!file.rename(target)) {
        setError(error, file.errorString());
        temporary.remove();
        return false;
    }
    temporary.release();
    return true;
}

bool DatabaseBackup::runIfDue(Struct_SystemInfo *info, const QDateTime &now, const QString &workDir,
                              const QString &configFile)
{
    if (!due(*info, now))
        return false;
    const QString name = target(info->BackupPath, now);
    // Leftovers are cleared from the directory the new backup goes into, before the copy starts.
    DatabaseLeftovers::removeBackupCopies(QFileInfo(name).path());
    QString error;
    if (!copy(QDir(workDir).filePath(QStringLiteral("PCR.db3")), name, &error)) {
        qDebug().noquote() << QStringLiteral("备份失败！") << error;
        return false;
    }
    qDebug().noquote() << QStringLiteral("路径为：") << name;
    // The time is set only after a successful copy, so a failed backup is tried again on the next
    // tick. If saving to the config fails, this is only logged, and the in-memory time still holds
    // off further backups in this process.
    info->BackupTime = now;
    if (!SystemConfig::saveBackupTime(now, configFile))
        qDebug().noquote() << QStringLiteral("备份时间写入失败:") << configFile;
    return true;
}
