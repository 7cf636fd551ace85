#pragma once

#include <QString>

// The way back in for whoever holds the database file: unlocks an account of
// an existing "PCR.db3" and sets its password, with an audit entry. The
// program's own lock rules do not change; the database tool calls this.
class AccountUnlocker
{
public:
    AccountUnlocker() = delete;

    // Sets the account's state to "正常", its error count to "0" and its
    // password to a salted hash of `password`, all or nothing. An expiration
    // that has passed, or is no valid date, is set to one year from now and
    // handed back in `newExpiration` (empty when it was kept), so that the
    // account really logs in afterwards. Refuses a file that is missing, no
    // database of the program or takes no writes, and a name that is no
    // account. Opens the file on the default connection, which must not be in use.
    static bool unlock(const QString &path, const QString &name, const QString &password, int iterations,
                       QString *error = nullptr, QString *newExpiration = nullptr);
};
