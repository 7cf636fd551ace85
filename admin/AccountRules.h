#pragma once

#include "data/Tool.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

// Who may see, add, change and delete which account, and which rights a role
// carries. No widgets: the users page and the account dialogs ask these rules,
// and every action re-checks them against the stored rows, so that a name or a
// search text cannot reach an account outside the acting user's view.
class AccountRules
{
public:
    AccountRules() = delete;

    // The stored role words, in the order in which lists offer them.
    static const QString Administrator;
    static const QString Supervisor;
    static const QString Operator;
    static QStringList roles();

    static constexpr int RightCount = 25;

    // Who may hold a right: the default rights of a role are exactly the rights
    // it may hold, and the rights dialog enables exactly those.
    enum class RightClass { AdministratorOnly, AdministratorAndSupervisor, EveryRole };
    static RightClass rightClass(int flag);
    static bool roleMayHold(const QString &role, int flag);
    // Stores the role in the account and sets its 25 flags to the role's defaults.
    static void applyDefaultRights(Tool::Struct_UesrManagement &account, const QString &role);
    // The same, less the rights that the granting user may not hand out.
    static void applyDefaultRights(Tool::Struct_UesrManagement &account, const QString &role,
                                   const QVector<bool> &grantable);

    // Every rule below that takes the acting user takes his stored account as
    // actingUser() has just read it, never the copy made at the login: what an
    // administrator has changed since (role, rights, state, expiration) counts
    // from the next action on. The actions that store (add, modify, delete)
    // take only his name and read the account themselves.

    enum class Result {
        Done,
        NotFound,            // no stored account of that name
        NotAllowed,          // outside the acting user's view, or a role he may not hand out
        RightNotHeld,        // grants a right that the acting user may not hand out
        Invalid,             // an expiration that is no moment, an answer without a visible character
        BeyondOwnExpiration, // a supervisor's account would outlive his own
        LastAdministrator,   // would leave no administrator who can log in for a day yet
        Failed,              // the database refused
        ActingUserMissing,   // the acting user's own account is gone,
        ActingUserLocked,    // locked,
        ActingUserExpired,   // or expired
    };

    // Reads the stored account of the acting user. Done when it can act: it
    // exists, is not locked and has not expired at `now`; `account` is then
    // the stored account, and left alone otherwise.
    static Result actingUser(const QString &name, const QDateTime &now, Tool::Struct_UesrManagement *account);

    // The rights, in flag order, that the acting user may grant: every right
    // for an administrator, otherwise those his stored account holds.
    static QVector<bool> grantableRights(const Tool::Struct_UesrManagement &acting);
    // Whether the acting user may change the role, rights and expiration of
    // the named account: an administrator always, a supervisor those of other
    // accounts, nobody his own otherwise.
    static bool mayChangeRoleRightsAndExpiration(const Tool::Struct_UesrManagement &acting,
                                                 const QString &accountName);

    // The roles that a user of that role may hand out: all three for an
    // administrator, supervisor and operator for a supervisor, none otherwise.
    static QStringList assignableRoles(const QString &actingRole);

    // An administrator sees every account, a supervisor the operators and
    // himself, an operator himself; any other role sees none.
    static bool canSee(const Tool::Struct_UesrManagement &acting, const Tool::Struct_UesrManagement &account);

    // The accounts the acting user sees, in the database's order. False when the
    // statement fails; the list is then left alone.
    static bool visibleAccounts(const Tool::Struct_UesrManagement &acting,
                                QList<Tool::Struct_UesrManagement> &list);
    // The visible accounts whose name holds the text (taken literally, not as a
    // pattern). Only administrators and supervisors search; false for others.
    static bool searchAccounts(const Tool::Struct_UesrManagement &acting, const QString &text,
                               QList<Tool::Struct_UesrManagement> &list);

    // The stored account of that name when the acting user sees it.
    static bool findVisible(const Tool::Struct_UesrManagement &acting, const QString &name,
                            Tool::Struct_UesrManagement *account);

    static bool mayAdd(const Tool::Struct_UesrManagement &acting);
    static bool mayDelete(const Tool::Struct_UesrManagement &acting);

    // Expiration texts are "yyyy-MM-dd hh:mm:ss" and must name a real moment.
    static bool isValidExpiration(const QString &text);
    // The latest expiration that the acting user may give an account: his own
    // for anybody but an administrator, who is not bound (an empty text).
    static QString latestExpiration(const Tool::Struct_UesrManagement &acting);
    // A year from now, but never past the acting user's latestExpiration().
    static QString defaultExpiration(const Tool::Struct_UesrManagement &acting);
    static QString defaultExpiration();

    // The administrators who can log in for a while yet
    // (LoginCheck::isUsableAdministrator), less the one named `except`;
    // -1 when the accounts cannot be read.
    static int usableAdministratorCount(const QDateTime &now, const QString &except = QString());

    // Stores a new account with the hashes of the password and the answer.
    static Result addAccount(const QString &actingName, Tool::Struct_UesrManagement account,
                             const QString &password, const QString &answer);
    // Stores the changes of an existing account. An empty password or answer
    // keeps the stored hash. A user who may not change the account's role,
    // rights and expiration (mayChangeRoleRightsAndExpiration) keeps the stored ones.
    static Result modifyAccount(const QString &actingName, Tool::Struct_UesrManagement account,
                                const QString &password, const QString &answer);
    static Result deleteAccount(const QString &actingName, const QString &name);

    // Iteration count of the hashes of new passwords and answers; tests lower it.
    static int HashIterations;
};
