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
// search text cannot reach an account outside the current user's view.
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

    // The rights, in flag order, that the current user may grant: every right
    // for an administrator, otherwise those his stored account holds now.
    static QVector<bool> grantableRights(const Tool::Struct_UesrManagement &current);
    // Whether the current user may change the role, rights and expiration of
    // the named account: an administrator always, a supervisor those of other
    // accounts, nobody his own otherwise.
    static bool mayChangeRoleRightsAndExpiration(const Tool::Struct_UesrManagement &current,
                                                 const QString &accountName);

    // The roles that the current user may hand out: all three for an
    // administrator, supervisor and operator for a supervisor, none otherwise.
    static QStringList assignableRoles(const QString &currentRole);

    // An administrator sees every account, a supervisor the operators and
    // himself, an operator himself; any other role sees none.
    static bool canSee(const Tool::Struct_UesrManagement &current, const Tool::Struct_UesrManagement &account);

    // The accounts the current user sees, in the database's order. False when the
    // statement fails; the list is then left alone.
    static bool visibleAccounts(const Tool::Struct_UesrManagement &current,
                                QList<Tool::Struct_UesrManagement> &list);
    // The visible accounts whose name holds the text (taken literally, not as a
    // pattern). Only administrators and supervisors search; false for others.
    static bool searchAccounts(const Tool::Struct_UesrManagement &current, const QString &text,
                               QList<Tool::Struct_UesrManagement> &list);

    // The stored account of that name when the current user sees it.
    static bool findVisible(const Tool::Struct_UesrManagement &current, const QString &name,
                            Tool::Struct_UesrManagement *account);

    static bool mayAdd(const Tool::Struct_UesrManagement &current);
    static bool mayDelete(const Tool::Struct_UesrManagement &current);

    // Expiration texts are "yyyy-MM-dd hh:mm:ss" and must name a real moment.
    static bool isValidExpiration(const QString &text);
    static QString defaultExpiration();
    // A security answer must hold more than blanks.
    static bool isValidAnswer(const QString &answer);

    // The administrators who can log in now (LoginCheck::isUsableAdministrator);
    // -1 when the accounts cannot be read.
    static int usableAdministratorCount(const QDateTime &now);

    enum class Result {
        Done,
        NotFound,          // no stored account of that name
        NotAllowed,        // outside the current user's view, or a role he may not hand out
        RightNotHeld,      // grants a right that the current user may not hand out
        Invalid,           // an expiration that is no moment, an answer of blanks
        LastAdministrator, // would leave no administrator who can log in
        Failed,            // the database refused
    };

    // Stores a new account with the hashes of the password and the answer.
    static Result addAccount(const Tool::Struct_UesrManagement &current, Tool::Struct_UesrManagement account,
                             const QString &password, const QString &answer);
    // Stores the changes of an existing account. An empty password or answer
    // keeps the stored hash. A user who may not change the account's role,
    // rights and expiration (mayChangeRoleRightsAndExpiration) keeps the stored ones.
    static Result modifyAccount(const Tool::Struct_UesrManagement &current, Tool::Struct_UesrManagement account,
                                const QString &password, const QString &answer);
    static Result deleteAccount(const Tool::Struct_UesrManagement &current, const QString &name);

    // Iteration count of the hashes of new passwords and answers; tests lower it.
    static int HashIterations;
};
