#include "data/DatabaseRestore.h"

#include "data/DatabaseBackup.h"
#include "data/LoginCheck.h"
#include "data/Schema.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

std::function<bool(const QString &, const QString &, QString *)> DatabaseRestore::CopyDatabase =
    [](const QString &source, const QString &target, QString *error) {
        return DatabaseBackup::copy(source, target, error);
    };

namespace {
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// A connection of its own, read-only, removed when it goes out of scope.
class Connection
{
public:
    explicit Connection(const QString &file)
    {
        static QAtomicInt counter;
        m_name = QStringLiteral("DatabaseRestore-%1").arg(counter.fetchAndAddRelaxed(1));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
        if (file != QLatin1String(":memory:"))
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        m_open = db.open();
    }
    ~Connection()
    {
        database().close();
        QSqlDatabase::removeDatabase(m_name);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    bool isOpen() const { return m_open; }
    QSqlDatabase database() const { return QSqlDatabase::database(m_name, false); }

    // Every table with its column names in order, lower-cased as SQLite compares them.
    QHash<QString, QStringList> layout() const
    {
        QHash<QString, QStringList> tables;
        const QSqlDatabase db = database();
        for (const QString &table : db.tables()) {
            QSqlQuery query(db);
            query.prepare(QStringLiteral("select name from pragma_table_info(?) order by cid"));
            query.addBindValue(table);
            QStringList columns;
            if (query.exec()) {
                while (query.next())
                    columns << query.value(0).toString().toLower();
            }
            tables.insert(table.toLower(), columns);
        }
        return tables;
    }

private:
    QString m_name;
    bool m_open = false;
};

QHash<QString, QStringList> schemaLayout()
{
    Connection schema(QStringLiteral(":memory:"));
    if (!schema.isOpen() || !Schema::create(schema.database()))
        return {};
    return schema.layout();
}
} // namespace

bool DatabaseRestore::isProgramDatabase(const QString &file, QString *error)
{
    if (!DatabaseBackup::verify(file, error))
        return false;
    const QHash<QString, QStringList> expected = schemaLayout();
    if (expected.isEmpty()) {
        setError(error, QStringLiteral("the schema does not build"));
        return false;
    }
    Connection candidate(file);
    if (!candidate.isOpen()) {
        setError(error, candidate.database().lastError().text());
        return false;
    }
    const QHash<QString, QStringList> found = candidate.layout();
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (found.value(it.key()) != it.value()) {
            setError(error, QStringLiteral("table %1 is missing or has other columns").arg(it.key()));
            return false;
        }
    }
    return true;
}

bool DatabaseRestore::hasUsableAdministrator(const QString &file, QString *error)
{
    Connection candidate(file);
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
    setError(error, QStringLiteral("no administrator who can log in"));
    return false;
}

DatabaseRestore::Result DatabaseRestore::restore(const QString &source, const QString &live,
                                                 const std::function<void()> &closeDatabase,
                                                 const std::function<void()> &openDatabase, QString *error)
{
    if (!isProgramDatabase(source, error))
        return Result::NotProgramDatabase;
    if (!hasUsableAdministrator(source, error))
        return Result::NoUsableAdministrator;

    // Beside the live file, so that the final rename stays on one file system.
    QString temporary;
    {
        QTemporaryFile name(QFileInfo(live).dir().filePath(QStringLiteral(".restore-XXXXXX.db3")));
        if (!name.open()) {
            setError(error, name.errorString());
            return Result::CopyFailed;
        }
        temporary = name.fileName();
    } // removed again: the copy wants a new file
    if (!CopyDatabase(source, temporary, error) || !isProgramDatabase(temporary, error)
        || !hasUsableAdministrator(temporary, error)) {
        QFile::remove(temporary);
        return Result::CopyFailed;
    }

    // The restored file keeps the access rights of the one it replaces.
    QFile::setPermissions(temporary, QFileInfo(live).permissions());

    closeDatabase();
    Result result = Result::Restored;
    // A journal left by the closed connection belongs to the old file; it must
    // not be played into the new one.
    if (QFileInfo::exists(live + QStringLiteral("-journal")) || QFileInfo::exists(live + QStringLiteral("-wal"))) {
        setError(error, QStringLiteral("the live database still has a journal"));
        result = Result::SwapFailed;
    } else {
        // One rename that replaces the target: the live name always holds a whole database.
        std::error_code code;
        std::filesystem::rename(std::filesystem::u8path(temporary.toStdString()),
                                std::filesystem::u8path(live.toStdString()), code);
        if (code) {
            setError(error, QString::fromStdString(code.message()));
            result = Result::SwapFailed;
        }
    }
    if (result != Result::Restored)
        QFile::remove(temporary);
    openDatabase();
    return result;
}
