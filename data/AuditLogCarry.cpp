#include "data/AuditLogCarry.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>

namespace {
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// A connection of its own to `file`, removed when it goes out of scope.
class Connection
{
public:
    Connection(const QString &file, const QString &options)
    {
        static QAtomicInt counter;
        m_name = QStringLiteral("AuditLogCarry-%1").arg(counter.fetchAndAddRelaxed(1));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
        db.setConnectOptions(options);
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

private:
    QString m_name;
    bool m_open = false;
};

// The statements of the carry, from the live log `%1` into the main database,
// the restored file. Entries are equal when all four columns are (a missing
// value equals a missing value, as in grouping).
const char *const CarryStatements[] = {
    // The restored file's entries, each once with the number of its copies.
    "create temp table Held as select Time, Operator, Type, Details, count(*) as Copies from main.AuditLog "
    "group by Time, Operator, Type, Details",
    "create index temp.Held_Entry on Held (Time, Operator, Type, Details)",
    // For the live entries of which the restored file holds copies: the
    // place of each among its equals, in the live order. Other entries are
    // carried whatever their place, so they are not numbered (nor sorted).
    "create temp table Repeated (Position integer primary key, Occurrence integer)",
    "insert into temp.Repeated (Position, Occurrence) "
    "select Position, row_number() over (partition by Time, Operator, Type, Details order by Position) "
    "from (select l.rowid as Position, l.Time, l.Operator, l.Type, l.Details from %1 as l "
    "where exists (select 1 from temp.Held as h where h.Time is l.Time and h.Operator is l.Operator "
    "and h.Type is l.Type and h.Details is l.Details))",
    // In the live order: what the restored file lacks.
    "insert into main.AuditLog (Time, Operator, Type, Details) "
    "select l.Time, l.Operator, l.Type, l.Details from %1 as l "
    "left join temp.Held as h on h.Time is l.Time and h.Operator is l.Operator and h.Type is l.Type "
    "and h.Details is l.Details "
    "left join temp.Repeated as r on r.Position = l.rowid "
    "where h.Copies is null or r.Occurrence > h.Copies order by l.rowid",
    "drop table temp.Repeated",
    "drop table temp.Held",
};

// Runs the carry from `source` (a constant of this file) in one transaction.
bool carryFrom(QSqlDatabase &db, const QString &source, QString *error)
{
    if (!db.transaction()) {
        setError(error, db.lastError().text());
        return false;
    }
    for (const char *statement : CarryStatements) {
        QSqlQuery query(db);
        if (!query.exec(QString::fromLatin1(statement).replace(QLatin1String("%1"), source))) {
            setError(error, query.lastError().text());
            db.rollback();
            return false;
        }
    }
    if (!db.commit()) {
        setError(error, db.lastError().text());
        db.rollback();
        return false;
    }
    return true;
}
} // namespace

bool AuditLogCarry::carry(const QString &live, const QString &restored, QString *error)
{
    // The live file is attached read-only: nothing of it changes, whatever happens here.
    Connection target(restored, QStringLiteral("QSQLITE_OPEN_URI"));
    if (!target.isOpen()) {
        setError(error, target.database().lastError().text());
        return false;
    }
    QSqlDatabase db = target.database();
    QSqlQuery attach(db);
    attach.prepare(QStringLiteral("attach database ? as live"));
    attach.addBindValue(QUrl::fromLocalFile(QFileInfo(live).absoluteFilePath()).toString(QUrl::FullyEncoded)
                        + QStringLiteral("?mode=ro"));
    if (!attach.exec()) {
        setError(error, attach.lastError().text());
        return false;
    }
    const bool carried = carryFrom(db, QStringLiteral("live.AuditLog"), error);
    QSqlQuery(db).exec(QStringLiteral("detach database live"));
    return carried;
}
