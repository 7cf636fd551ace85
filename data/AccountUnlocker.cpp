/*
 * Unlocks one account of a program database on the default SQLite connection, inside one
 * transaction. unlock opens the file and starts the transaction. unlockOpen rewrites the account
 * and writes an audit entry, and any non-empty reason it returns makes unlock roll back instead of
 * commit. The default connection is removed on every path after it was added.
 */
#include "data/AccountUnlocker.h"

#include "data/AuditCode.h"
#include "data/DatabaseAccess.h"
#include "data/LoginCheck.h"
#include "data/PasswordHash.h"
#include "data/Tool.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

int auditRows()
{
    QSqlQuery query(QStringLiteral("select count(*) from AuditLog"));
    // -1 marks a count that could not be read, which unlockOpen treats as a failed audit write.
    return query.next() ? query.value(0).toInt() : -1;
}

QString unlockOpen(const QString &name, const QString &password, int iterations, QString *newExpiration)
{
    QList<Tool::Struct_UesrManagement> users;
    if (!Tool::getUesrManagement(users, name))
        return QStringLiteral("cannot read the accounts");
    if (users.isEmpty())
        return QStringLiteral("there is no account named %1").arg(name);

    // Only the first account returned for the name is changed.
    Tool::Struct_UesrManagement user = users.first();
    user.Password = PasswordHash::hash(password, iterations);
    user.State = QStringLiteral("正常");
    user.ErrorsNumber = QStringLiteral("0");
    QString details = QStringLiteral("数据库工具解锁了该账户并设置了新密码。");
    // An expired account would still be refused at the login.
    const QDateTime now = QDateTime::currentDateTime();
    // An expiration that has passed becomes now plus one year, say "…-06-01 09:00:00" a year on,
    // and is appended to the audit details and reported through newExpiration.
    if (LoginCheck::hasExpired(user.ExpirationDate, now)) {
        user.ExpirationDate = now.addYears(1).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        details += QStringLiteral("有效期已设为%1。").arg(user.ExpirationDate);
        *newExpiration = user.ExpirationDate;
    }
    if (!Tool::modifyUesrManagement(user))
        return QStringLiteral("cannot write the account");
    // SaveAuditLog says nothing of a failure; the count does.
    const int before = auditRows();
    Tool::SaveAuditLog(AuditCode::UserModify, name, details);
    // The entry counts as written only when the log grew by exactly one row, for example from 40
    // rows to 41.
    if (before < 0 || auditRows() != before + 1)
        return QStringLiteral("cannot write the audit entry");
    return QString();
}

} // namespace

bool AccountUnlocker::unlock(const QString &path, const QString &name, const QString &password, int iterations,
                             QString *error, QString *newExpiration)
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (name.isEmpty())
        return fail(QStringLiteral("no account name given"));
    // Adding the default connection while one exists would displace it, and the queries here, such
    // as auditRows, run on the default connection.
    if (QSqlDatabase::contains(QSqlDatabase::defaultConnection))
        return fail(QStringLiteral("the default connection is in use"));

    QString reason;
    QString extended;
    bool unlocked = false;
    {
        // The block ends db's lifetime before removeDatabase, which Qt expects of every handle of
        // a connection it removes.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        // The program may hold the file open: wait for its writes.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (DatabaseAccess::open(db, path, &reason)) {
            if (db.transaction()) {
                reason = unlockOpen(name, password, iterations, &extended);
                // Commits only when unlockOpen reported nothing. Its own reason is kept over the
                // database's error, and the rollback undoes the account change either way.
                unlocked = reason.isEmpty() && db.commit();
                if (!unlocked) {
                    if (reason.isEmpty())
                        reason = db.lastError().text();
                    db.rollback();
                }
            } else {
                reason = db.lastError().text();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
    // extended is handed out only on success, and it stays empty when the expiration was kept.
    if (unlocked && newExpiration)
        *newExpiration = extended;
    return unlocked || fail(reason);
}
