#include "data/DatabaseAccess.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace {
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}
} // namespace

bool DatabaseAccess::open(QSqlDatabase &db, const QString &file, QString *error)
{
    db.setDatabaseName(file);
    if (!QFileInfo(file).isFile()) {
        setError(error, QStringLiteral("no database file %1").arg(QFileInfo(file).absoluteFilePath()));
        return false;
    }
    if (!db.open()) {
        setError(error, db.lastError().text());
        return false;
    }
    // A file that is not the program's database opens, but fails on first use.
    if (!db.tables().contains(QStringLiteral("UesrManagement"))) {
        setError(error, QStringLiteral("no account table in %1").arg(QFileInfo(file).absoluteFilePath()));
        db.close();
        return false;
    }
    if (!isWritable(db, error)) {
        db.close();
        return false;
    }
    return true;
}

bool DatabaseAccess::isWritable(QSqlDatabase &db, QString *error)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
        setError(error, query.lastError().text());
        return false;
    }
    const int version = query.value(0).toInt();
    query.finish();
    // Setting the version to what it is needs the file and its journal to be
    // writable, as every real write does; the rollback leaves the file as it was.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        setError(error, query.lastError().text());
        return false;
    }
    const bool written = query.exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
    if (!written)
        setError(error, query.lastError().text());
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    return written;
}
