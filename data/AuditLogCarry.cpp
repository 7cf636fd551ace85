#include "data/AuditLogCarry.h"

#include "data/AuditLogSalvage.h"
#include "data/FileConnection.h"
#include "data/SqliteResult.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

namespace {
using SqliteResult::primaryCode;

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// What a failed read of the live file tells of it.
AuditLogCarry::Check checkOf(const QSqlError &error)
{
    switch (primaryCode(error)) {
    case SqliteResult::Busy:
    case SqliteResult::Locked:
        return {AuditLogCarry::State::InUse, SqliteResult::text(error)};
    case SqliteResult::Corrupt:
    case SqliteResult::NotADatabase:
        return {AuditLogCarry::State::Damaged, SqliteResult::text(error)};
    default:
        return {AuditLogCarry::State::Unreadable, SqliteResult::text(error)};
    }
}

// Connect options for a connection that reads the live file.
QString connectOptions(const char *more)
{
    return QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;%2")
        .arg(AuditLogCarry::BusyTimeoutMilliseconds)
        .arg(QLatin1String(more));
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

// The source log `%1` against the restored one (main.AuditLog): entries are
// equal when all four columns are (a missing value equals a missing value, as
// in grouping).
const char *const SameEntry = "l.Time is r.Time and l.Operator is r.Operator and l.Type is r.Type "
                              "and l.Details is r.Details";

// Runs a statement of this file, with `%1` for the source log and `%2` for
// SameEntry, binding `values`; the first row's values go to `row`.
bool run(QSqlDatabase &db, const char *statement, const QString &source, const QVariantList &values,
         QSqlError *failure, QVariantList *row = nullptr)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    const QString text = QString::fromLatin1(statement)
                             .replace(QLatin1String("%1"), source)
                             .replace(QLatin1String("%2"), QLatin1String(SameEntry));
    if (!query.prepare(text)) {
        *failure = query.lastError();
        return false;
    }
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        *failure = query.lastError();
        return false;
    }
    if (row) {
        row->clear();
        if (query.next()) {
            for (int i = 0; i < query.record().count(); ++i)
                *row << query.value(i);
        }
        if (query.lastError().isValid()) {
            *failure = query.lastError();
            return false;
        }
    }
    return true;
}

// The same, for a statement that gives one value.
bool value(QSqlDatabase &db, const char *statement, const QString &source, const QVariantList &values,
           QSqlError *failure, QVariant *result)
{
    QVariantList row;
    if (!run(db, statement, source, values, failure, &row))
        return false;
    *result = row.value(0);
    return true;
}

// The lowest rowid at which the source log and the restored one part: a
// rowid that one holds and the other does not, or under which they hold
// entries that differ. Below it, both hold the same entries in the same
// order, which the carry rule leaves aside: each of them is matched by its
// own copy. Null when the logs do not part at all.
bool partingRowid(QSqlDatabase &db, const QString &source, QVariant *parting, QSqlError *failure)
{
    // The first restored entry that the source lacks at its rowid, with the
    // number of restored entries and the last rowid.
    QVariantList restored;
    if (!run(db,
             "select min(case when l.rowid is null or not (%2) then r.rowid end), count(*), max(r.rowid) "
             "from main.AuditLog as r left join %1 as l on l.rowid = r.rowid",
             source, {}, failure, &restored))
        return false;
    const QVariant unmatched = restored.value(0);
    QVariant restoredCount = restored.value(1);
    if (restoredCount.toLongLong() == 0)
        return value(db, "select min(rowid) from %1", source, {}, failure, parting);
    // Below it, or up to the last restored rowid, every restored entry is in
    // the source; the source holds no more there when it has as many.
    QVariant sourceCount;
    if (unmatched.isNull()) {
        const QVariant last = restored.value(2);
        if (!value(db, "select count(*) from %1 where rowid <= ?", source, {last}, failure, &sourceCount))
            return false;
        if (sourceCount.toLongLong() == restoredCount.toLongLong())
            return value(db, "select min(rowid) from %1 where rowid > ?", source, {last}, failure, parting);
        return value(db,
                     "select min(l.rowid) from %1 as l where l.rowid <= ? and not exists "
                     "(select 1 from main.AuditLog as r where r.rowid = l.rowid)",
                     source, {last}, failure, parting);
    }
    if (!value(db, "select count(*) from main.AuditLog where rowid < ?", source, {unmatched}, failure,
               &restoredCount)
        || !value(db, "select count(*) from %1 where rowid < ?", source, {unmatched}, failure, &sourceCount))
        return false;
    if (sourceCount.toLongLong() == restoredCount.toLongLong()) {
        *parting = unmatched;
        return true;
    }
    return value(db,
                 "select min(l.rowid) from %1 as l where l.rowid < ? and not exists "
                 "(select 1 from main.AuditLog as r where r.rowid = l.rowid)",
                 source, {unmatched}, failure, parting);
}

// The statements of the carry, from the source log into the main database,
// the restored file, from the rowid at which the two part (bound as `?`).
const char *const CarryStatements[] = {
    // The restored file's entries, each once with the number of its copies.
    "create temp table Held as select Time, Operator, Type, Details, count(*) as Copies from main.AuditLog "
    "where rowid >= ? group by Time, Operator, Type, Details",
    "create index temp.Held_Entry on Held (Time, Operator, Type, Details)",
    // For the source entries of which the restored file holds copies: the
    // place of each among its equals, in the source order. Other entries are
    // carried whatever their place, so they are not numbered (nor sorted).
    "create temp table Repeated (Position integer primary key, Occurrence integer)",
    "insert into temp.Repeated (Position, Occurrence) "
    "select Position, row_number() over (partition by Time, Operator, Type, Details order by Position) "
    "from (select l.rowid as Position, l.Time, l.Operator, l.Type, l.Details from %1 as l "
    "where l.rowid >= ? and exists (select 1 from temp.Held as r where %2))",
    // In the source order: what the restored file lacks.
    "insert into main.AuditLog (Time, Operator, Type, Details) "
    "select l.Time, l.Operator, l.Type, l.Details from %1 as l "
    "left join temp.Held as r on %2 "
    "left join temp.Repeated as p on p.Position = l.rowid "
    "where l.rowid >= ? and (r.Copies is null or p.Occurrence > r.Copies) order by l.rowid",
    "drop table temp.Repeated",
    "drop table temp.Held",
};

// Carries from `source` (a constant of this file) in one transaction;
// `failure` says why when it fails.
bool carryFrom(QSqlDatabase &db, const QString &source, QSqlError *failure)
{
    if (!db.transaction()) {
        *failure = db.lastError();
        return false;
    }
    QVariant parting;
    bool ok = partingRowid(db, source, &parting, failure);
    if (ok && !parting.isNull()) {
        for (const char *statement : CarryStatements) {
            const bool bound = QByteArray(statement).contains('?');
            ok = run(db, statement, source, bound ? QVariantList{parting} : QVariantList(), failure);
            if (!ok)
                break;
        }
    }
    if (ok && db.commit())
        return true;
    if (ok)
        *failure = db.lastError();
    db.rollback();
    return false;
}

// The entries lost from a log read page by page (`source`, `lost` of them)
// that the restored file holds under their own rowids: those of the stretch
// at the start in which the restored file holds every rowid and the two agree
// on every entry read. The stretch counts only when it ends on an entry read,
// so that each lost entry in it lies between entries that both logs share.
bool lostHeld(QSqlDatabase &db, const QString &source, qint64 lost, qint64 *held, QSqlError *failure)
{
    *held = 0;
    if (lost == 0)
        return true;
    // The first rowid from 1 that the restored file lacks.
    QVariantList range;
    if (!run(db, "select count(*), max(rowid) from main.AuditLog where rowid >= 1", source, {}, failure, &range))
        return false;
    QVariant missing = range.value(0).toLongLong() == range.value(1).toLongLong() ? range.value(1).toLongLong() + 1
                                                                                  : QVariant();
    if (missing.isNull()
        && !value(db,
                  "select case when not exists (select 1 from main.AuditLog where rowid = 1) then 1 else "
                  "(select min(r.rowid + 1) from main.AuditLog as r where r.rowid >= 1 and not exists "
                  "(select 1 from main.AuditLog as n where n.rowid = r.rowid + 1)) end",
                  source, {}, failure, &missing))
        return false;
    // The last entry read below it, and below the first that the restored
    // file holds otherwise.
    QVariantList stretch;
    if (!run(db,
             "select max(l.Position), count(*) from %1 as l where l.Position >= 1 and l.Position < coalesce("
             "(select min(l.Position) from %1 as l join main.AuditLog as r on r.rowid = l.Position "
             "where l.Position < ? and not (%2)), ?)",
             source, {missing, missing}, failure, &stretch))
        return false;
    if (!stretch.value(0).isNull())
        *held = stretch.value(0).toLongLong() - stretch.value(1).toLongLong();
    return true;
}

// Carries from a damaged live file what AuditLogSalvage reads of it: first
// into a table of the target's temporary database, then from there.
bool salvage(const QString &live, QSqlDatabase &db, AuditLogCarry::Outcome *outcome, QString *error)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("create temp table Salvaged (Position integer primary key, Time, Operator, "
                                   "Type, Details)"))) {
        setError(error, query.lastError().text());
        return false;
    }
    if (!db.transaction()) {
        setError(error, db.lastError().text());
        return false;
    }
    QSqlQuery stage(db);
    if (!stage.prepare(QStringLiteral(
            "insert into temp.Salvaged (Position, Time, Operator, Type, Details) values (?, ?, ?, ?, ?)"))) {
        setError(error, stage.lastError().text());
        db.rollback();
        return false;
    }
    AuditLogSalvage reader(live);
    const bool staged = reader.read([&stage](const AuditLogSalvage::Entry &entry) {
        stage.addBindValue(entry.rowid);
        for (const QVariant &value : entry.values)
            stage.addBindValue(value);
        return stage.exec();
    });
    if (!staged) {
        setError(error, stage.lastError().text());
        db.rollback();
        return false;
    }
    if (outcome->readError.isEmpty())
        outcome->readError = reader.problem();
    if (!commit(db, error))
        return false;
    const QString source = QStringLiteral("temp.Salvaged");
    QSqlError failure;
    QVariantList before;
    QVariantList after;
    qint64 held = 0;
    if (!run(db, "select count(*) from main.AuditLog", source, {}, &failure, &before)
        || !lostHeld(db, source, reader.unread(), &held, &failure) || !carryFrom(db, source, &failure)
        || !run(db, "select count(*), (select count(*) from %1) from main.AuditLog", source, {}, &failure, &after)) {
        setError(error, failure.text());
        return false;
    }
    // The restored file's entries that no entry read matches: the lost
    // entries that it holds are among them. Those of the shared stretch
    // (`held`) are its own copies; when there are no others, the restored
    // file lacks every other entry lost, and nothing else.
    const qint64 carried = after.value(0).toLongLong() - before.value(0).toLongLong();
    const qint64 spare = before.value(0).toLongLong() - (after.value(1).toLongLong() - carried);
    const qint64 lost = reader.unread();
    outcome->unreadKnown = reader.unreadKnown() && (lost == 0 || spare == held);
    outcome->unread = outcome->unreadKnown ? lost - held : qMax<qint64>(0, lost - spare);
    return true;
}
} // namespace

AuditLogCarry::Check AuditLogCarry::check(const QString &live)
{
    FileConnection origin(live, connectOptions("QSQLITE_OPEN_READONLY"));
    if (!origin.isOpen())
        return checkOf(origin.database().lastError());
    QSqlQuery query(origin.database());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("pragma quick_check")))
        return checkOf(query.lastError());
    QStringList found;
    while (query.next())
        found << query.value(0).toString();
    if (query.lastError().isValid())
        return checkOf(query.lastError());
    if (found != QStringList{QStringLiteral("ok")}) {
        // Its first findings, on one line.
        QStringList lines = found.join(QLatin1Char('\n')).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        lines.removeAll(QStringLiteral("*** in database main ***"));
        return {State::Damaged, QStringLiteral("quick check: %1").arg(lines.mid(0, 5).join(QStringLiteral("; ")))};
    }
    // The log as the carry reads it. A sound file without it, or with other
    // columns, is no sound database of this program.
    if (!query.prepare(QStringLiteral("select Time, Operator, Type, Details from AuditLog"))) {
        const Check checked = checkOf(query.lastError());
        return primaryCode(query.lastError()) == SqliteResult::Error ? Check{State::Damaged, checked.reason} : checked;
    }
    // The rows of each table's tree are its own: the quick check does not
    // see a leaf of the log swapped with one of another table.
    QHash<QString, int> columns;
    if (!query.exec(QStringLiteral("select lower(m.name), (select count(*) from pragma_table_info(m.name)) "
                                   "from sqlite_master as m where m.type = 'table'")))
        return checkOf(query.lastError());
    while (query.next())
        columns.insert(query.value(0).toString(), query.value(1).toInt());
    if (query.lastError().isValid())
        return checkOf(query.lastError());
    const QString stray = AuditLogSalvage::strayRows(live, columns);
    if (!stray.isEmpty())
        return {State::Damaged, stray};
    return {};
}

AuditLogCarry::Result AuditLogCarry::carry(const QString &live, const QString &restored, Outcome *outcome,
                                           QString *error)
{
    return carry(live, restored, check(live), outcome, error);
}

AuditLogCarry::Result AuditLogCarry::carry(const QString &live, const QString &restored, const Check &checked,
                                           Outcome *outcome, QString *error)
{
    Outcome unused;
    if (!outcome)
        outcome = &unused;
    *outcome = Outcome();
    if (checked.state == State::InUse || checked.state == State::Unreadable) {
        setError(error, checked.reason);
        return checked.state == State::InUse ? Result::InUse : Result::Failed;
    }
    FileConnection target(restored, connectOptions("QSQLITE_OPEN_URI"));
    if (!target.isOpen()) {
        setError(error, target.database().lastError().text());
        return Result::Failed;
    }
    QSqlDatabase db = target.database();
    QString damage = checked.reason;
    if (checked.state == State::Sound) {
        // At once, from file to file. The live file is attached read-only:
        // nothing of it changes, whatever happens here.
        QSqlQuery attach(db);
        QSqlError failure;
        bool carried = false;
        if (!attach.prepare(QStringLiteral("attach database ? as live"))) {
            failure = attach.lastError();
        } else {
            attach.addBindValue(SqliteResult::uri(live, "ro"));
            if (!attach.exec()) {
                failure = attach.lastError();
            } else {
                carried = carryFrom(db, QStringLiteral("live.AuditLog"), &failure);
                QSqlQuery(db).exec(QStringLiteral("detach database live"));
            }
        }
        if (carried)
            return Result::Carried;
        // A failed write fails the carry; so does a live file that another
        // program took since it was checked, or that cannot be read now.
        const Check found = checkOf(failure);
        if (found.state != State::Damaged) {
            setError(error, failure.text());
            return found.state == State::InUse ? Result::InUse : Result::Failed;
        }
        damage = found.reason;
    }
    outcome->damaged = true;
    outcome->readError = damage;
    return salvage(live, db, outcome, error) ? Result::Carried : Result::Failed;
}
