#pragma once

// Inside the data layer only: how Tool's record functions prepare, bind, run
// and log their statements. Pages call Tool, never these.
#include "data/RecordCodec.h"

#include <QList>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

namespace ToolStatements {

// A logged value longer than this is cut, and its full length noted.
constexpr int LoggedValueLength = 200;

// Null texts would be bound as SQL NULL; the tables hold empty texts.
QVariant bindable(const QVariant &value);
bool prepareAndBind(QSqlQuery &query, const QString &statement, const QVariantList &values);

// The positions of the placeholders whose value goes to or is compared with a
// password or security-answer column.
QVector<int> secretPositions(const QString &statement);

// The values as a log line shows them: secrets as "***" (by their column, or
// by the form of a stored hash, wherever it stands), long texts cut.
QStringList loggedValues(const QString &statement, const QVariantList &values);

// One debug line: the prefix, the statement with its placeholders, the values.
void logStatement(const QString &prefix, const QString &statement, const QVariantList &values);
// One debug line saying that a write failed, and the database's reason.
void logWriteFailure(const QString &statement, const QVariantList &values, const QSqlError &error);

// Runs a statement and logs nothing, whatever the outcome.
bool run(const QString &statement, const QVariantList &values);
// Logs the statement with its values before running it, and a failure after.
bool write(const QString &prefix, const QString &statement, const QVariantList &values);
// For writes that run once per sample or remembered text: logs only a failure.
bool writeUnlogged(const QString &statement, const QVariantList &values);

QString insertStatement(const QString &table, int count);

// Reads every row into a list of its own first, so that a statement that fails,
// even halfway through its rows, leaves the caller's list as it was.
template <class Record>
bool read(QList<Record> &list, const QString &statement, const QVariantList &values)
{
    QSqlQuery query;
    query.setForwardOnly(true);
    QList<Record> rows;
    bool ok = prepareAndBind(query, statement, values) && query.exec();
    if (ok) {
        while (query.next())
            rows.append(RecordCodec::fromQuery<Record>(query));
        ok = query.lastError().type() == QSqlError::NoError;
    }
    if (!ok) {
        logStatement(QStringLiteral("查询失败:"), statement, values);
        return false;
    }
    list.swap(rows);
    return true;
}

// Whether a caller's statement may run through a reader: only a SELECT, so
// that a faulty caller cannot write through a reader. (The driver refuses a
// second statement after the first.)
bool isSelect(const QString &statement);

template <class Record>
bool readQuery(QList<Record> &list, const QString &statement, const QVariantList &values)
{
    if (!isSelect(statement)) {
        logStatement(QStringLiteral("查询失败:"), statement, values);
        return false;
    }
    return read(list, statement, values);
}

// All rows for an empty key, else the rows whose key column equals it.
template <class Record>
bool readByKey(QList<Record> &list, const QString &table, const QString &column, const QString &key)
{
    if (key.isEmpty())
        return read(list, QStringLiteral("select * from %1").arg(table), {});
    return read(list, QStringLiteral("select * from %1 where %2 = ?").arg(table, column), {key});
}

} // namespace ToolStatements
