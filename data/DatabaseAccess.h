#pragma once

#include <QSqlDatabase>
#include <QString>

// Opening "PCR.db3" for the program: the file must be there (SQLite would make
// an empty one), be a database of this program, and take writes, since failed
// logins, audit entries and every record are written to it.
class DatabaseAccess
{
public:
    DatabaseAccess() = delete;

    // Opens `file` on `db`. On failure `db` is closed and `error` says why.
    static bool open(QSqlDatabase &db, const QString &file, QString *error = nullptr);

    // True when the open `db` takes a write. Nothing is changed: the trial
    // write is rolled back.
    static bool isWritable(QSqlDatabase &db, QString *error = nullptr);
};
