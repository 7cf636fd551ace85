/*
 * Creates a new database file holding the program's schema and a single administrator account.
 * create() makes the empty file itself, then opens it on a uniquely named SQLite connection.
 * fill() builds the schema with Schema::create and inserts the row that firstAccount() builds. On
 * any failure the file is deleted, so no partly built database is left behind.
 */
#include "data/DatabaseCreator.h"

#include "data/PasswordHash.h"
#include "data/RecordCodec.h"
#include "data/Schema.h"
#include "data/Tool.h"

#include <QFile>
#include <QFileInfo>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

const QString DatabaseCreator::AdminName = QStringLiteral("admin");
const QString DatabaseCreator::AdminProblem = QStringLiteral("你所在的公司为？");

namespace {
Tool::Struct_UesrManagement firstAccount(const QString &password, const QString &answer, int iterations)
{
    Tool::Struct_UesrManagement admin;
    admin.Name = DatabaseCreator::AdminName;
    // The password and the security answer are both hashed with the same iteration count.
    admin.Password = PasswordHash::hash(password, iterations);
    admin.Rights = QStringLiteral("管理员");
    admin.State = QStringLiteral("正常");
    admin.CreatedTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    admin.ExpirationDate = QStringLiteral("2099-12-31 23:59:59");
    admin.ErrorsNumber = QStringLiteral("0");
    admin.Problem = DatabaseCreator::AdminProblem;
    admin.Answer = PasswordHash::hash(answer, iterations);
    // rights() yields pointers into admin's own fields, so writing through them turns on every
    // right in the returned record.
    for (bool *right : RecordCodec::rights(admin))
        *right = true;
    return admin;
}

bool fill(QSqlDatabase &db, const Tool::Struct_UesrManagement &admin, QString *error)
{
    if (!Schema::create(db, error))
        return false;
    // The insert names no columns, so values() must follow the table's column order.
    // placeholders() gives one "?" per value.
    const QVariantList values = RecordCodec::values(admin);
    QSqlQuery query(db);
    query.prepare(QStringLiteral("insert into UesrManagement values (%1)")
                      .arg(RecordCodec::placeholders(values.size())));
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        if (error)
            *error = query.lastError().text();
        return false;
    }
    return true;
}
} // namespace

bool DatabaseCreator::create(const QString &path, const QString &adminPassword, const QString &adminAnswer,
                             int iterations, QString *error)
{
    if (QFileInfo::exists(path)) {
        if (error)
            *error = QStringLiteral("%1 exists already").arg(path);
        return false;
    }
    // Made here rather than by SQLite, so that a failure gives the system's
    // reason (no such folder, no permission, no space left).
    QFile file(path);
    // NewOnly also fails if the file appeared after the exists() check above, so an existing file
    // is never truncated.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    file.close();

    // A UUID in the name keeps this connection from clashing with any other connection in the
    // process.
    const QString connection = QStringLiteral("lumivert-create-") + QUuid::createUuid().toString();
    bool ok = false;
    {
        // db is scoped to this block so that no handle remains when removeDatabase runs.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open()) {
            if (error)
                *error = db.lastError().text();
        } else {
            ok = fill(db, firstAccount(adminPassword, adminAnswer, iterations), error);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    // This runs also when the schema was built but the insert failed.
    if (!ok)
        QFile::remove(path);
    return ok;
}
