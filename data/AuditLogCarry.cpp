#include "data/AuditLogCarry.h"

#include "data/FileConnection.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>

#include <algorithm>
#include <limits>

namespace {
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// Commits the transaction of `db`, or rolls it back and says why.
bool commit(QSqlDatabase &db, QString *error)
{
    if (db.commit())
        return true;
    setError(error, db.lastError().text());
    db.rollback();
    return false;
}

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
    return commit(db, error);
}

// Reads what can be read of a damaged live log into temp.Salvaged of the
// target connection, counting what cannot be read.
//
// Rows are found by rowid. The program never deletes an audit entry nor gives
// one a rowid of its own, so the rowids of a log run 1, 2, 3 and on: a rowid
// that cannot be read between two that can is a lost entry. Reading stops at
// a damaged page; the rowid from which the log can be read again is found by
// steps that double, then halve; the rowids of the stretch between are read
// one by one. When the log cannot be read again before its end, what follows
// is not known.
class Salvage
{
public:
    Salvage(const QSqlDatabase &live, const QSqlDatabase &target)
        : m_live(live)
        , m_stage(target)
    {
        m_stage.prepare(QStringLiteral(
            "insert into temp.Salvaged (Position, Time, Operator, Type, Details) values (?, ?, ?, ?, ?)"));
    }

    // False when a row could not be staged; `error` says why.
    bool run(AuditLogCarry::Outcome *outcome, QString *error)
    {
        constexpr qint64 Last = std::numeric_limits<qint64>::max();
        qint64 position = std::numeric_limits<qint64>::min(); // every row up to here is done
        while (!m_failed && walk(&position) == Read::Damaged && !m_failed && position < Last) {
            Row row;
            const Read next = first(position + 1, false, &row);
            if (next == Read::Found) { // read alone after all
                stage(row);
                position = row.rowid;
                continue;
            }
            if (next == Read::None)
                break;
            // From where can the log be read again?
            qint64 damaged = position + 1;
            qint64 readable = 0;
            bool found = false;
            for (qint64 step = 1;; step = step > Last / 2 ? Last : step * 2) {
                qint64 at = 0;
                if (__builtin_add_overflow(damaged, step, &at))
                    at = Last;
                if (first(at, false, &row) != Read::Damaged) {
                    readable = at;
                    found = true;
                    break;
                }
                if (at == Last)
                    break;
                damaged = at;
            }
            if (!found) {
                outcome->unreadKnown = false;
                break;
            }
            while (quint64(readable) - quint64(damaged) > 1) {
                const qint64 middle = damaged + qint64((quint64(readable) - quint64(damaged)) / 2);
                (first(middle, false, &row) == Read::Damaged ? damaged : readable) = middle;
            }
            // The stretch before it, row by row.
            const qint64 from = std::max(position + 1, qint64(1));
            if (readable - from > MaxStretch) {
                outcome->unreadKnown = false;
            } else {
                for (qint64 rowid = from; rowid < readable && !m_failed; ++rowid) {
                    switch (first(rowid, true, &row)) {
                    case Read::Found:
                        stage(row);
                        break;
                    case Read::None:
                        break;
                    case Read::Damaged:
                        ++outcome->unread;
                        break;
                    }
                }
            }
            position = readable - 1;
        }
        // Every entry read in the end, if not at the first go: nothing is missing.
        outcome->readWhole = outcome->unread == 0 && outcome->unreadKnown;
        if (!m_readError.isEmpty())
            outcome->readError = m_readError;
        if (m_failed)
            setError(error, m_writeError);
        return !m_failed;
    }

private:
    // A stretch longer than this is not read row by row: this program's logs
    // have no such gaps between rowids, and going through one would take long.
    static constexpr qint64 MaxStretch = qint64(1) << 20;

    enum class Read { Found, None, Damaged };
    struct Row
    {
        qint64 rowid = 0;
        QVariant values[4];
    };

    void noteReadError(const QSqlQuery &query)
    {
        if (m_readError.isEmpty())
            m_readError = query.lastError().text();
    }

    void stage(const Row &row)
    {
        m_stage.addBindValue(row.rowid);
        for (const QVariant &value : row.values)
            m_stage.addBindValue(value);
        if (!m_stage.exec()) {
            m_failed = true;
            m_writeError = m_stage.lastError().text();
        }
    }

    // Stages the rows after `*position` in order, up to the end or to a row
    // that cannot be read; `*position` follows the rows staged.
    Read walk(qint64 *position)
    {
        QSqlQuery query(m_live);
        query.setForwardOnly(true);
        query.prepare(QStringLiteral(
            "select rowid, Time, Operator, Type, Details from AuditLog where rowid > ? order by rowid"));
        query.addBindValue(*position);
        if (!query.exec()) {
            noteReadError(query);
            return Read::Damaged;
        }
        while (query.next()) {
            Row row;
            row.rowid = query.value(0).toLongLong();
            for (int i = 0; i < 4; ++i)
                row.values[i] = query.value(i + 1);
            stage(row);
            if (m_failed)
                return Read::None;
            *position = row.rowid;
        }
        if (query.lastError().isValid()) {
            noteReadError(query);
            return Read::Damaged;
        }
        return Read::None;
    }

    // The first row from `rowid` on, or the row `rowid` itself when `only`.
    Read first(qint64 rowid, bool only, Row *row)
    {
        QSqlQuery query(m_live);
        query.setForwardOnly(true);
        query.prepare(only ? QStringLiteral("select rowid, Time, Operator, Type, Details from AuditLog "
                                            "where rowid = ?")
                           : QStringLiteral("select rowid, Time, Operator, Type, Details from AuditLog "
                                            "where rowid >= ? order by rowid limit 1"));
        query.addBindValue(rowid);
        if (!query.exec()) {
            noteReadError(query);
            return Read::Damaged;
        }
        if (!query.next()) {
            if (query.lastError().isValid()) {
                noteReadError(query);
                return Read::Damaged;
            }
            return Read::None;
        }
        row->rowid = query.value(0).toLongLong();
        for (int i = 0; i < 4; ++i)
            row->values[i] = query.value(i + 1);
        return Read::Found;
    }

    QSqlDatabase m_live;
    QSqlQuery m_stage;
    bool m_failed = false;
    QString m_writeError;
    QString m_readError;
};

// Carries from a live log that could not be read at once: first what can be
// read of it into a table of the target's temporary database, on a
// connection of its own, so that a failed read (a damaged page, which is
// counted and passed over) is told apart from a failed write (which fails the
// carry); then from that table.
bool salvage(const QString &live, QSqlDatabase &db, AuditLogCarry::Outcome *outcome, QString *error)
{
    FileConnection origin(live, QStringLiteral("QSQLITE_OPEN_READONLY"));
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("create temp table Salvaged (Position integer primary key, Time, Operator, "
                                   "Type, Details)"))
        || !db.transaction()) {
        setError(error, query.lastError().isValid() ? query.lastError().text() : db.lastError().text());
        return false;
    }
    if (!origin.isOpen()) {
        outcome->readWhole = false;
        outcome->unreadKnown = false;
        outcome->readError = origin.database().lastError().text();
    } else if (!Salvage(origin.database(), db).run(outcome, error)) {
        db.rollback();
        return false;
    }
    return commit(db, error) && carryFrom(db, QStringLiteral("temp.Salvaged"), error);
}
} // namespace

bool AuditLogCarry::carry(const QString &live, const QString &restored, Outcome *outcome, QString *error)
{
    Outcome unused;
    if (!outcome)
        outcome = &unused;
    *outcome = Outcome();
    FileConnection target(restored, QStringLiteral("QSQLITE_OPEN_URI"));
    if (!target.isOpen()) {
        setError(error, target.database().lastError().text());
        return false;
    }
    QSqlDatabase db = target.database();
    // At once, from file to file. The live file is attached read-only:
    // nothing of it changes, whatever happens here.
    QSqlQuery attach(db);
    attach.prepare(QStringLiteral("attach database ? as live"));
    attach.addBindValue(QUrl::fromLocalFile(QFileInfo(live).absoluteFilePath()).toString(QUrl::FullyEncoded)
                        + QStringLiteral("?mode=ro"));
    if (attach.exec()) {
        const bool carried = carryFrom(db, QStringLiteral("live.AuditLog"), error);
        QSqlQuery(db).exec(QStringLiteral("detach database live"));
        if (carried)
            return true;
    }
    // A damaged page of the live log, or a write that failed.
    return salvage(live, db, outcome, error);
}
