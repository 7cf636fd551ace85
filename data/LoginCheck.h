#pragma once

#include "data/Tool.h"

#include <QDateTime>
#include <QString>

// The account checks of the login and of the forgotten-password question,
// without any window. A wrong password and a wrong security answer count
// alike: the third in a row locks the account, and each writes an audit entry.
class LoginCheck
{
public:
    LoginCheck() = delete;

    enum class Outcome {
        Success,
        EmptyName,
        EmptyPassword,
        UnknownUser,
        Expired,
        Locked,
        WrongPassword,
        EmptyAnswer,
        WrongAnswer,
    };

    // Checks the typed name and password at `now`; both are taken without
    // surrounding blanks. On success `user` is the account, its error count
    // reset, and the login is audited. `user` is left alone otherwise.
    static Outcome logIn(const QString &name, const QString &password, const QDateTime &now,
                         Tool::Struct_UesrManagement *user);

    // The account whose security question the forgotten-password path asks.
    // A locked account is refused: only whoever holds the database can unlock it.
    static Outcome findForQuestion(const QString &name, Tool::Struct_UesrManagement *user);

    // Checks a typed security answer (taken as typed). A wrong one counts as a
    // failed attempt; one without a visible character is refused without
    // counting.
    static Outcome checkAnswer(const Tool::Struct_UesrManagement &user, const QString &answer);
    // A security answer must hold at least one visible character: a letter, a
    // number, a punctuation mark or a symbol. Blanks, format and control
    // characters (a zero-width space, a byte-order mark, a NUL) and the
    // letters and symbols drawn as nothing (the Hangul fillers, the blank
    // Braille pattern) alone would answer the question for anybody who
    // leaves it empty.
    static bool isValidAnswer(const QString &answer);

    // Stores the hash of a new password and, as a successful login does,
    // clears the count of failed attempts; audited as a change of the account.
    static bool setPassword(Tool::Struct_UesrManagement user, const QString &password, int iterations);

    // True when an expiration text ("yyyy-MM-dd hh:mm:ss") does not lie after
    // `now`; an empty or malformed text has passed, as the login takes it.
    static bool hasExpired(const QString &expiration, const QDateTime &now);
    // An administrator who can log in at `now` and for a while yet: role
    // "管理员", state "正常" and an expiration at least AdministratorMarginDays
    // ahead. The accounts are kept so that one always remains, and a restored
    // database must hold one, so that somebody can still administer tomorrow.
    static bool isUsableAdministrator(const Tool::Struct_UesrManagement &account, const QDateTime &now);
    static constexpr int AdministratorMarginDays = 1;

private:
    static void countFailure(const Tool::Struct_UesrManagement &user);
};
