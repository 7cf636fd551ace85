#include "data/DatabaseHold.h"

#include "data/AuditLogCarry.h"
#include "data/FileConnection.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>

namespace {
// SQLite's primary result codes of another program's lock.
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;

bool isLock(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    return ok && (code == SqliteBusy || code == SqliteLocked);
}

QString textOf(const QSqlError &error)
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}
} // namespace

DatabaseHold::DatabaseHold(const QString &file)
{
    // Read and write, but never made: a file that is gone stays gone.
    m_connection = std::make_unique<FileConnection>(
        QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded)
            + QStringLiteral("?mode=rw"),
        QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_URI").arg(AuditLogCarry::BusyTimeoutMilliseconds));
    if (!m_connection->isOpen()) {
        fail(m_connection->database().lastError());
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
    QSqlQuery query(m_connection->database());
    if (!query.exec(QStringLiteral("begin immediate"))) {
        fail(query.lastError());
        return false;
    }
    m_state = State::Held;
    return true;
}

void DatabaseHold::fail(const QSqlError &error, const QString &context)
{
    m_state = isLock(error) ? State::InUse : State::NotHeld;
    m_reason = context.isEmpty() ? textOf(error) : QStringLiteral("%1: %2").arg(context, textOf(error));
    m_connection.reset();
}

bool DatabaseHold::leaveWal()
{
    if (m_state != State::Held)
        return true;
    QSqlDatabase db = m_connection->database();
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("pragma journal_mode")) || !query.next()) {
        fail(query.lastError());
        return false;
    }
    if (query.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        return true;
    query.finish();
    // The journal mode changes only outside a transaction. Whatever another
    // program commits meanwhile is in the file before anything reads it.
    QSqlQuery(db).exec(QStringLiteral("rollback"));
    if (!query.exec(QStringLiteral("pragma journal_mode = delete")) || !query.next()) {
        fail(query.lastError(), QStringLiteral("in WAL mode and open elsewhere"));
        return false;
    }
    const QString mode = query.value(0).toString();
    query.finish();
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
    if (m_connection && m_state == State::Held)
        QSqlQuery(m_connection->database()).exec(QStringLiteral("rollback"));
    m_connection.reset();
    if (m_state == State::Held)
        m_state = State::NotHeld;
}
