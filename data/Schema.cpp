/*
 * Turns the compiled-in schema text into single statements and runs them all on one connection
 * inside one transaction, rolling back at the first failure.
 */
#include "data/Schema.h"
#include "SchemaText.h"

#include <QSqlError>
#include <QSqlQuery>

QString Schema::sql()
{
    return QString::fromUtf8(SchemaText);
}

QStringList Schema::statements()
{
    QStringList lines;
    for (const QString &line : sql().split(QLatin1Char('\n'))) {
        // A whole line starting with "--" is dropped before the split, so a semicolon inside such
        // a comment line cannot cut a statement in two.
        if (!line.trimmed().startsWith(QLatin1String("--")))
            lines << line;
    }
    QStringList result;
    for (const QString &statement : lines.join(QLatin1Char('\n')).split(QLatin1Char(';'))) {
        if (!statement.trimmed().isEmpty())
            result << statement.trimmed();
    }
    return result;
}

bool Schema::create(QSqlDatabase db, QString *error)
{
    if (!db.transaction()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    for (const QString &statement : statements()) {
        QSqlQuery query(db);
        if (!query.exec(statement)) {
            if (error)
                *error = query.lastError().text();
            db.rollback();
            return false;
        }
    }
    return db.commit();
}
