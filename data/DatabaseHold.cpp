#include "data/DatabaseHold.h"

#include "data/AuditLogCarry.h"
#include "data/FileConnection.h"
#include "data/SqliteResult.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {
using SqliteResult::isLock;

// Runs a statement that gives one value, or says why it failed.
bool valueOf(const QSqlDatabase &db, const QString &statement, QString *value, QSqlError *failure)
{
    QSqlQuery query(db);
    if (!query.exec(statement) || (value && !query.next())) {
        *failure = query.lastError();
        return false;
    }
    if (value)
        *value = query.value(0).toString();
    return true;
}
} // namespace

DatabaseHold::DatabaseHold(const QString &file)
{
    // Read and write, but never made: a file that is gone stays gone.
    m_connection = std::make_unique<FileConnection>(
        SqliteResult::uri(file, "rw"),
        QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_URI").arg(AuditLogCarry::BusyTimeoutMilliseconds));
    if (!m_connection->isOpen()) {
        const QSqlError failure = m_connection->database().lastError();
        fail(failure);
        return;
    }
    begin();
}

DatabaseHold::~DatabaseHold()
{
    release();
}

bool DatabaseHold::begin()
{
    QSqlError failure;
    if (!valueOf(m_connection->database(), QStringLiteral("begin immediate"), nullptr, &failure)) {
        fail(failure);
        return false;
    }
    m_state = State::Held;
    return true;
}

void DatabaseHold::fail(const QSqlError &error, const QString &context)
{
    m_state = isLock(error) ? State::InUse : State::NotHeld;
    const QString said = SqliteResult::text(error);
    m_reason = context.isEmpty() ? said : QStringLiteral("%1: %2").arg(context, said);
    m_connection.reset();
}

bool DatabaseHold::leaveWal()
{
    if (m_state != State::Held)
        return true;
    QString mode;
    QSqlError failure;
    if (!valueOf(m_connection->database(), QStringLiteral("pragma journal_mode"), &mode, &failure)) {
        fail(failure);
        return false;
    }
    if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        return true;
    // The journal mode changes only outside a transaction. Whatever another
    // program commits meanwhile is in the file before anything reads it.
    valueOf(m_connection->database(), QStringLiteral("rollback"), nullptr, &failure);
    if (!valueOf(m_connection->database(), QStringLiteral("pragma journal_mode = delete"), &mode,
                 &failure)) {
        fail(failure, isLock(failure) ? QStringLiteral("in WAL mode and open elsewhere")
                                      : QStringLiteral("cannot leave WAL mode"));
        return false;
    }
    if (mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0) {
        m_state = State::InUse;
        m_reason = QStringLiteral("in WAL mode and open elsewhere: the journal mode stays %1").arg(mode);
        m_connection.reset();
        return false;
    }
    return begin();
}

void DatabaseHold::release()
{
    if (m_connection && m_state == State::Held) {
        QSqlError failure;
        valueOf(m_connection->database(), QStringLiteral("rollback"), nullptr, &failure);
    }
    m_connection.reset();
    if (m_state == State::Held)
        m_state = State::NotHeld;
}
