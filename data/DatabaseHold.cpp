#include "data/DatabaseHold.h"

#include "data/AuditLogCarry.h"
#include "data/FileConnection.h"
#include "data/SqliteResult.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

#include <sys/stat.h>

std::function<QString(const QString &)> DatabaseHold::Uri = [](const QString &file) {
    return SqliteResult::uri(file, "rw");
};

namespace {
using SqliteResult::isLock;

// The holds of this process, for closeLater().
QMutex holdsMutex;
std::vector<DatabaseHold *> holds;

// The device and inode of a file, by name or by an open descriptor; false when unknown.
bool identity(const QString &file, int descriptor, quint64 *device, quint64 *inode)
{
    struct stat status {};
    const int result = descriptor >= 0 ? ::fstat(descriptor, &status)
                                       : ::stat(QFile::encodeName(file).constData(), &status);
    if (result != 0)
        return false;
    *device = quint64(status.st_dev);
    *inode = quint64(status.st_ino);
    return true;
}

// SQLite finds the file damaged, or no database.
bool isDamage(const QSqlError &error)
{
    const int code = SqliteResult::primaryCode(error);
    return code == SqliteResult::Corrupt || code == SqliteResult::NotADatabase;
}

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
    if (identity(file, -1, &m_device, &m_inode)) {
        QMutexLocker locker(&holdsMutex);
        holds.push_back(this);
    }
    // Read and write, but never made: a file that is gone stays gone.
    m_connection = std::make_unique<FileConnection>(
        Uri(file), QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_URI").arg(AuditLogCarry::BusyTimeoutMilliseconds));
    if (!m_connection->isOpen()) {
        const QSqlError failure = m_connection->database().lastError();
        fail(failure);
        return;
    }
    QSqlError failure;
    if (QFileInfo(file).size() == 0
        && !valueOf(m_connection->database(), QStringLiteral("pragma journal_mode = memory"), nullptr, &failure)) {
        fail(failure);
        return;
    }
    begin();
}

DatabaseHold::~DatabaseHold()
{
    release();
    QMutexLocker locker(&holdsMutex);
    holds.erase(std::remove(holds.begin(), holds.end(), this), holds.end());
}

void DatabaseHold::closeLater(std::unique_ptr<QFile> file)
{
    quint64 device = 0;
    quint64 inode = 0;
    if (!file || !file->isOpen() || !identity(QString(), file->handle(), &device, &inode))
        return;
    QMutexLocker locker(&holdsMutex);
    for (DatabaseHold *hold : holds) {
        if (hold->m_connection && hold->m_device == device && hold->m_inode == inode) {
            hold->m_closeLater.push_back(std::move(file));
            return;
        }
    }
}

bool DatabaseHold::begin()
{
    QSqlError failure;
    if (!valueOf(m_connection->database(), QStringLiteral("begin immediate"), nullptr, &failure)) {
        fail(failure);
        return false;
    }
    // SQLite opens a file that cannot be written read-only, and takes only a
    // read transaction on it: a statement that would write tells. This one
    // writes nothing in a file that does not vacuum itself step by step (a
    // file of this program never does; one that does is not asked).
    QString vacuum;
    if (!valueOf(m_connection->database(), QStringLiteral("pragma auto_vacuum"), &vacuum, &failure)
        || (vacuum != QLatin1String("2")
            && !valueOf(m_connection->database(), QStringLiteral("pragma incremental_vacuum"), nullptr, &failure))) {
        // A schema that SQLite cannot read: no program writes to the file
        // through SQLite.
        if (!isDamage(failure)) {
            fail(failure);
            return false;
        }
    }
    m_state = State::Held;
    return true;
}

void DatabaseHold::fail(const QSqlError &error, const QString &context)
{
    m_state = isLock(error) ? State::InUse : isDamage(error) ? State::Damaged : State::NotHeld;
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
        if (isDamage(failure)) {
            // Its schema cannot be read (page 1 damaged, a root page out of
            // the file): SQLite writes to it for nobody, and the lock stays.
            m_reason = SqliteResult::text(failure);
            return true;
        }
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
    std::vector<std::unique_ptr<QFile>> files;
    {
        QMutexLocker locker(&holdsMutex);
        files.swap(m_closeLater);
    }
}
