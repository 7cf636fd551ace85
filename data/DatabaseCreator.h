#pragma once

#include <QString>

// Makes a new "PCR.db3" from the schema with the first account, "admin".
class DatabaseCreator
{
public:
    DatabaseCreator() = delete;

    static const QString AdminName;
    // A question the account dialogs offer, so that they can show it.
    static const QString AdminProblem;

    // Refuses to touch an existing file; a failure says why. The password and the security answer
    // are stored as salted hashes with the given iteration count.
    static bool create(const QString &path, const QString &adminPassword, const QString &adminAnswer,
                       int iterations, QString *error = nullptr);
};
