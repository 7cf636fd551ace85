#include "data/DatabaseRestore.h"

#include "data/AuditLogCarry.h"
#include "data/DatabaseBackup.h"
#include "data/DatabaseHold.h"
#include "data/DatabaseLeftovers.h"
#include "data/FileConnection.h"
#include "data/LoginCheck.h"
#include "data/Schema.h"
#include "data/TemporaryCopy.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <filesystem>
#include <memory>
#include <system_error>

std::function<bool(const QString &, const QString &, QString *)> DatabaseRestore::CopyDatabase =
    [](const QString &source, const QString &target, QString *error) {
        return DatabaseBackup::copy(source, target, error);
    };

std::function<QDateTime()> DatabaseRestore::Now = [] { return QDateTime::currentDateTime(); };

namespace {
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// Every object of the schema (table, index, view, trigger) by kind and name,
// lower-cased as SQLite compares names, with its definition; runs of white
// space in a definition count as one blank. False when it cannot be read.
bool objectsOf(const QSqlDatabase &db, QHash<QString, QString> *objects)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("select type, name, tbl_name, sql from sqlite_master")))
        return false;
    while (query.next()) {
        const QString key = query.value(0).toString() + QLatin1Char(' ') + query.value(1).toString().toLower();
        objects->insert(key, query.value(2).toString().toLower() + QLatin1Char(':')
                                 + query.value(3).toString().simplified());
    }
    return true;
}

QHash<QString, QString> schemaObjects()
{
    QHash<QString, QString> objects;
    FileConnection schema(QStringLiteral(":memory:"));
    if (!schema.isOpen() || !Schema::create(schema.database()) || !objectsOf(schema.database(), &objects))
        return {};
    return objects;
}

} // namespace

DatabaseRestore::Content DatabaseRestore::content(const QString &file, QString *error)
{
    if (!DatabaseBackup::verify(file, error))
        return Content::NotProgramDatabase;
    const QHash<QString, QString> expected = schemaObjects();
    if (expected.isEmpty()) {
        setError(error, QStringLiteral("the schema does not build"));
        return Content::NotProgramDatabase;
    }
    FileConnection candidate(file, QStringLiteral("QSQLITE_OPEN_READONLY"));
    QHash<QString, QString> found;
    if (!candidate.isOpen() || !objectsOf(candidate.database(), &found)) {
        setError(error, candidate.database().lastError().text());
        return Content::NotProgramDatabase;
    }
    QStringList foreign;
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        if (!expected.contains(it.key()))
            foreign << it.key();
    }
    if (!foreign.isEmpty()) {
        foreign.sort();
        setError(error, QStringLiteral("not of this program: %1").arg(foreign.join(QStringLiteral(", "))));
        return Content::ForeignObjects;
    }
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (found.value(it.key()) != it.value()) {
            setError(error, QStringLiteral("%1 is missing or defined otherwise").arg(it.key()));
            return Content::NotProgramDatabase;
        }
    }
    return Content::ProgramDatabase;
}

bool DatabaseRestore::isProgramDatabase(const QString &file, QString *error)
{
    return content(file, error) == Content::ProgramDatabase;
}

bool DatabaseRestore::hasUsableAdministrator(const QString &file, QString *error)
{
    FileConnection candidate(file, QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!candidate.isOpen()) {
        setError(error, candidate.database().lastError().text());
        return false;
    }
    QSqlQuery query(candidate.database());
    query.prepare(QStringLiteral("select Rights, State, ExpirationDate from UesrManagement where Rights = ?"));
    query.addBindValue(QStringLiteral("管理员"));
    if (!query.exec()) {
        setError(error, query.lastError().text());
        return false;
    }
    const QDateTime now = QDateTime::currentDateTime();
    while (query.next()) {
        Tool::Struct_UesrManagement account;
        account.Rights = query.value(0).toString();
        account.State = query.value(1).toString();
        account.ExpirationDate = query.value(2).toString();
        if (LoginCheck::isUsableAdministrator(account, now))
            return true;
    }
    setError(error, QStringLiteral("no administrator in state 正常 who expires %1 day(s) ahead or later")
                        .arg(LoginCheck::AdministratorMarginDays));
    return false;
}

QString DatabaseRestore::keepDamaged(const QString &live, const QDateTime &now, QString *error, bool *namesTaken)
{
    if (namesTaken)
        *namesTaken = false;
    const QFileInfo info(live);
    const QString stem = info.dir().filePath(info.completeBaseName() + QStringLiteral("_damaged_")
                                             + now.toString(QStringLiteral("yyyy_MM_dd_hh_mm_ss")));
    for (int number = 1; number <= DamagedNames; ++number) {
        const QString kept = number == 1 ? stem + QStringLiteral(".db3")
                                         : QStringLiteral("%1_%2.db3").arg(stem).arg(number);
        // A second name of the same file, where the file system has them; a
        // copy elsewhere. Neither is ever made over an existing file.
        std::error_code code;
        std::filesystem::create_hard_link(std::filesystem::u8path(live.toStdString()),
                                          std::filesystem::u8path(kept.toStdString()), code);
        if (!code)
            return kept;
        if (code == std::errc::file_exists || QFileInfo::exists(kept))
            continue;
        QFile file(live);
        if (file.copy(kept))
            return kept;
        setError(error, QStringLiteral("cannot keep %1 as %2: %3 / %4")
                            .arg(live, kept, QString::fromStdString(code.message()), file.errorString()));
        return QString();
    }
    setError(error, QStringLiteral("cannot keep %1: every name of %2 is taken").arg(live, stem));
    if (namesTaken)
        *namesTaken = true;
    return QString();
}

DatabaseRestore::Result DatabaseRestore::restore(const QString &source, const QString &live,
                                                 const std::function<void()> &closeDatabase,
                                                 const std::function<void()> &openDatabase, QString *error,
                                                 Report *report)
{
    Report unused;
    if (!report)
        report = &unused;
    *report = Report();
    switch (content(source, error)) {
    case Content::ProgramDatabase:
        break;
    case Content::ForeignObjects:
        return Result::ForeignObjects;
    case Content::NotProgramDatabase:
        return Result::NotProgramDatabase;
    }
    if (!hasUsableAdministrator(source, error))
        return Result::NoUsableAdministrator;

    // The live file as it stands: one that another program holds, or that
    // cannot be read, is left alone before anything is copied or closed.
    // From here until it has been replaced, no other program writes to it:
    // an entry committed after the carry read the log would be lost.
    AuditLogCarry::Check liveFound;
    std::unique_ptr<DatabaseHold> hold;
    if (QFileInfo::exists(live)) {
        hold = std::make_unique<DatabaseHold>(live);
        if (hold->state() == DatabaseHold::State::InUse || hold->state() == DatabaseHold::State::NotHeld) {
            setError(error, hold->reason());
            return hold->state() == DatabaseHold::State::InUse ? Result::LiveInUse : Result::LiveNotWritable;
        }
        liveFound = AuditLogCarry::check(live);
        if (liveFound.state == AuditLogCarry::State::InUse || liveFound.state == AuditLogCarry::State::Unreadable) {
            setError(error, liveFound.reason);
            return liveFound.state == AuditLogCarry::State::InUse ? Result::LiveInUse : Result::LiveUnreadable;
        }
    }

    // Beside the live file, so that the final rename stays on one file system.
    TemporaryCopy temporary(QFileInfo(live).dir().path(), DatabaseLeftovers::RestoreTemplate);
    if (!temporary.isValid()) {
        setError(error, temporary.errorString());
        return Result::CopyFailed;
    }
    if (!CopyDatabase(source, temporary.fileName(), error) || !isProgramDatabase(temporary.fileName(), error)
        || !hasUsableAdministrator(temporary.fileName(), error)) {
        temporary.remove();
        return Result::CopyFailed;
    }

    // The restored file keeps the access rights of the one it replaces, if
    // there is one: a file that is gone has none to give.
    if (QFileInfo::exists(live))
        QFile::setPermissions(temporary.fileName(), QFileInfo(live).permissions());

    closeDatabase();
    // A live file that is gone has no audit log to carry, nor anything to keep.
    const bool liveThere = QFileInfo::exists(live);
    Result result = Result::Restored;
    // A file in WAL mode has its WAL written into it and removed, now that
    // the program's own connection is closed: the carry reads the file, and
    // a WAL left beside the new file would be played into it.
    if (hold && !hold->leaveWal()) {
        setError(error, hold->reason());
        result = hold->state() == DatabaseHold::State::InUse ? Result::LiveInUse : Result::SwapFailed;
    } else if (QFileInfo::exists(live + QStringLiteral("-journal"))
               || QFileInfo::exists(live + QStringLiteral("-wal"))) {
        // A journal left by the closed connection belongs to the old file; it
        // must not be played into the new one.
        setError(error, QStringLiteral("the live database still has a journal"));
        result = Result::SwapFailed;
    } else if (liveThere) {
        switch (AuditLogCarry::carry(live, temporary.fileName(), liveFound, &report->log, error)) {
        case AuditLogCarry::Result::Carried:
            break;
        case AuditLogCarry::Result::InUse:
            result = Result::LiveInUse;
            break;
        case AuditLogCarry::Result::Failed:
            result = Result::SwapFailed;
            break;
        }
    }
    // A damaged live file may hold entries that the restored file lacks: it
    // stays beside it, or nothing is restored.
    if (result == Result::Restored && report->log.damaged) {
        bool namesTaken = false;
        report->keptFile = keepDamaged(live, Now(), error, &namesTaken);
        if (report->keptFile.isEmpty())
            result = namesTaken ? Result::NoNameForDamaged : Result::SwapFailed;
    }
    if (result == Result::Restored) {
        // One rename that replaces the target: the live name always holds a whole database.
        std::error_code code;
        std::filesystem::rename(std::filesystem::u8path(temporary.fileName().toStdString()),
                                std::filesystem::u8path(live.toStdString()), code);
        if (code) {
            setError(error, QString::fromStdString(code.message()));
            result = Result::SwapFailed;
            // The live file is still in place.
            if (!report->keptFile.isEmpty())
                QFile::remove(report->keptFile);
            report->keptFile.clear();
        }
    }
    // Another program's writer that waited for the lock now finds the file
    // replaced, and its write fails.
    if (hold)
        hold->release();
    if (result == Result::Restored)
        temporary.release();
    else
        temporary.remove();
    openDatabase();
    return result;
}
