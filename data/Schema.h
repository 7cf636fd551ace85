#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The schema of "PCR.db3", kept as SQL text in schema.sql and compiled in.
class Schema
{
public:
    Schema() = delete;

    static QString sql();
    // The schema's statements, comments removed, one per entry.
    static QStringList statements();
    // Runs every statement on `db` in one transaction.
    static bool create(QSqlDatabase db, QString *error = nullptr);
};
