/*
 * Holds the account policy: which role may hold which right, who may see, add, change or delete
 * which account, and how far an expiration may reach, and stores accounts through Tool once those
 * checks pass. Every storing call first rereads the acting user by name with actingUser, so a
 * locked, expired or vanished user is refused by his stored state, not by what a dialog held.
 * Right flags are reached through RecordCodec::rights in one flag order that RightClasses,
 * grantableRights and the QVector<bool> masks share by index. Passwords and answers are stored
 * only as PasswordHash hashes.
 */
#include "admin/AccountRules.h"

#include "data/LoginCheck.h"
#include "data/PasswordHash.h"
#include "data/RecordCodec.h"

#include <QDateTime>
#include <QVariantList>

namespace {
const QString TimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
// Each query appends its own WHERE clause with bound values to this select.
const QString SelectAll = QStringLiteral("select * from UesrManagement");

using Class = AccountRules::RightClass;
// In flag order, SQLBackups first and Format last.
const Class RightClasses[AccountRules::RightCount] = {
    Class::AdministratorOnly,          // SQLBackups
    Class::AdministratorOnly,          // CompanyName
    Class::AdministratorAndSupervisor, // SystemSet
    Class::AdministratorAndSupervisor, // PCRDeviceAdd
    Class::AdministratorAndSupervisor, // PCRDeviceModify
    Class::AdministratorOnly,          // PCRDeviceDelete
    Class::AdministratorAndSupervisor, // ElectrometerAdd
    Class::AdministratorAndSupervisor, // ElectrometerModify
    Class::AdministratorOnly,          // ElectrometerDelete
    Class::EveryRole,                  // ElectrometerScan
    Class::AdministratorAndSupervisor, // StandardizerAdd
    Class::AdministratorOnly,          // StandardizerDelete
    Class::AdministratorAndSupervisor, // CyclicFileAdd
    Class::AdministratorOnly,          // CyclicFileDelete
    Class::AdministratorAndSupervisor, // LayoutAdd
    Class::AdministratorOnly,          // LayoutDelete
    Class::EveryRole,                  // CalibrationStartUp
    Class::AdministratorOnly,          // DeleteData
    Class::EveryRole,                  // CalibrationReport
    Class::EveryRole,                  // OriginalRecord
    Class::EveryRole,                  // Custom
    Class::AdministratorAndSupervisor, // AdminAdd
    Class::AdministratorOnly,          // AdminDelete
    Class::AdministratorAndSupervisor, // LogDownload
    Class::AdministratorAndSupervisor, // Format
};

// Copies each flag by index, taking the count from the source.
void copyRights(Tool::Struct_UesrManagement from, Tool::Struct_UesrManagement &to)
{
    const QVector<bool *> source = RecordCodec::rights(from);
    const QVector<bool *> target = RecordCodec::rights(to);
    for (int i = 0; i < source.size(); ++i)
        *target[i] = *source[i];
}

// Plain copies of the flags in flag order, for comparing before and after a change.
QVector<bool> rightFlags(Tool::Struct_UesrManagement account)
{
    QVector<bool> list;
    for (const bool *flag : RecordCodec::rights(account))
        list << *flag;
    return list;
}

// True when the account holds a right that `before` did not and the granting
// user may not hand out.
bool grantsWithheldRight(const Tool::Struct_UesrManagement &account, const QVector<bool> &before,
                         const QVector<bool> &grantable)
{
    const QVector<bool> after = rightFlags(account);
    for (int i = 0; i < after.size(); ++i) {
        // Only newly set flags count, so rights the account held before stay even when the granter
        // lacks them. value(i) gives false past a vector's end. Example: flag 3 set before and
        // after passes; flag 4 set only after fails unless grantable[4].
        if (after.at(i) && !before.value(i) && !grantable.value(i))
            return true;
    }
    return false;
}
} // namespace

const QString AccountRules::Administrator = QStringLiteral("管理员");
const QString AccountRules::Supervisor = QStringLiteral("主管");
const QString AccountRules::Operator = QStringLiteral("操作员");

int AccountRules::HashIterations = PasswordHash::DefaultIterations;

QStringList AccountRules::roles()
{
    return {Administrator, Supervisor, Operator};
}

AccountRules::RightClass AccountRules::rightClass(int flag)
{
    // Out-of-range flags fall back to the strictest class: rightClass(-1) and
    // rightClass(RightCount) give AdministratorOnly.
    return flag >= 0 && flag < RightCount ? RightClasses[flag] : RightClass::AdministratorOnly;
}

bool AccountRules::roleMayHold(const QString &role, int flag)
{
    // Example: a supervisor may hold flag 2, SystemSet, but not flag 0, SQLBackups; an operator
    // holds only EveryRole flags such as flag 9.
    switch (rightClass(flag)) {
    case RightClass::AdministratorOnly:
        return role == Administrator;
    case RightClass::AdministratorAndSupervisor:
        return role != Operator;
    case RightClass::EveryRole:
        return true;
    }
    return false;
}

void AccountRules::applyDefaultRights(Tool::Struct_UesrManagement &account, const QString &role)
{
    account.Rights = role;
    const QVector<bool *> flags = RecordCodec::rights(account);
    // Sets each flag to what the role may hold, regardless of who grants it.
    for (int i = 0; i < flags.size(); ++i)
        *flags[i] = roleMayHold(role, i);
}

void AccountRules::applyDefaultRights(Tool::Struct_UesrManagement &account, const QString &role,
                                      const QVector<bool> &grantable)
{
    applyDefaultRights(account, role);
    const QVector<bool *> flags = RecordCodec::rights(account);
    // Then clears each flag the granter cannot give; a grantable vector shorter than the flags
    // clears the rest.
    for (int i = 0; i < flags.size(); ++i)
        *flags[i] = *flags[i] && grantable.value(i);
}

// Returns Done only for an account that exists, has not expired at now and is not locked; account,
// which may be null, is written only then.
AccountRules::Result AccountRules::actingUser(const QString &name, const QDateTime &now,
                                              Tool::Struct_UesrManagement *account)
{
    // An empty name would read every account.
    QList<Tool::Struct_UesrManagement> rows;
    // A failed read and a missing row both give ActingUserMissing.
    if (name.isEmpty() || !Tool::getUesrManagement(rows, name) || rows.isEmpty())
        return Result::ActingUserMissing;
    const Tool::Struct_UesrManagement &stored = rows.first();
    // The order of the login: an expired account is refused before a locked one.
    if (LoginCheck::hasExpired(stored.ExpirationDate, now))
        return Result::ActingUserExpired;
    if (stored.State == QStringLiteral("锁定"))
        return Result::ActingUserLocked;
    if (account)
        *account = stored;
    return Result::Done;
}

QVector<bool> AccountRules::grantableRights(const Tool::Struct_UesrManagement &acting)
{
    if (acting.Rights == Administrator)
        return QVector<bool>(RightCount, true);
    return rightFlags(acting);
}

bool AccountRules::mayChangeRoleRightsAndExpiration(const Tool::Struct_UesrManagement &acting,
                                                    const QString &accountName)
{
    if (acting.Rights == Administrator)
        return true;
    // Of the other roles only a supervisor can assign roles, and never on his own account.
    // Example: a supervisor editing an operator gets true, editing himself false.
    return !assignableRoles(acting.Rights).isEmpty() && accountName != acting.Name;
}

QStringList AccountRules::assignableRoles(const QString &actingRole)
{
    if (actingRole == Administrator)
        return roles();
    if (actingRole == Supervisor)
        return {Supervisor, Operator};
    return {};
}

bool AccountRules::canSee(const Tool::Struct_UesrManagement &acting, const Tool::Struct_UesrManagement &account)
{
    // Administrators see every account, supervisors operators and themselves, operators only
    // themselves, an unknown role nothing.
    if (acting.Rights == Administrator)
        return true;
    if (acting.Rights == Supervisor)
        return account.Rights == Operator || account.Name == acting.Name;
    if (acting.Rights == Operator)
        return account.Name == acting.Name;
    return false;
}

bool AccountRules::visibleAccounts(const Tool::Struct_UesrManagement &acting,
                                   QList<Tool::Struct_UesrManagement> &list)
{
    if (acting.Rights == Administrator)
        return Tool::queryUesrManagement(list, SelectAll);
    if (acting.Rights == Supervisor)
        return Tool::queryUesrManagement(list, SelectAll + QStringLiteral(" WHERE Rights = ? OR Name = ?"),
                                         {Operator, acting.Name});
    if (acting.Rights == Operator)
        return Tool::queryUesrManagement(list, SelectAll + QStringLiteral(" WHERE Name = ?"), {acting.Name});
    // An unknown role gets an empty list with success, as if the table held nothing for it.
    list.clear();
    return true;
}

bool AccountRules::searchAccounts(const Tool::Struct_UesrManagement &acting, const QString &text,
                                  QList<Tool::Struct_UesrManagement> &list)
{
    // The escaped text is wrapped in % for a substring match; only administrators and supervisors
    // may search, anyone else gets false as if the query failed.
    const QString pattern = QStringLiteral("%") + Tool::escapeLike(text) + QStringLiteral("%");
    if (acting.Rights == Administrator)
        return Tool::queryUesrManagement(list, SelectAll + QStringLiteral(" WHERE Name LIKE ? ESCAPE '\\'"),
                                         {pattern});
    if (acting.Rights == Supervisor)
        return Tool::queryUesrManagement(
            list, SelectAll + QStringLiteral(" WHERE ( Rights = ? OR Name = ? ) AND Name LIKE ? ESCAPE '\\'"),
            {Operator, acting.Name, pattern});
    return false;
}

bool AccountRules::findVisible(const Tool::Struct_UesrManagement &acting, const QString &name,
                               Tool::Struct_UesrManagement *account)
{
    // An empty name would read every account.
    if (name.isEmpty())
        return false;
    QList<Tool::Struct_UesrManagement> rows;
    // Missing, unreadable and invisible accounts all give false alike.
    if (!Tool::getUesrManagement(rows, name) || rows.isEmpty() || !canSee(acting, rows.first()))
        return false;
    if (account)
        *account = rows.first();
    return true;
}

bool AccountRules::mayAdd(const Tool::Struct_UesrManagement &acting)
{
    return Tool::hasRight(QStringLiteral("用户添加"), acting);
}

bool AccountRules::mayDelete(const Tool::Struct_UesrManagement &acting)
{
    return Tool::hasRight(QStringLiteral("用户删除"), acting);
}

bool AccountRules::isValidExpiration(const QString &text)
{
    // Only text matching TimeFormat in full parses; a date without its time part is invalid.
    return QDateTime::fromString(text, TimeFormat).isValid();
}

QString AccountRules::latestExpiration(const Tool::Struct_UesrManagement &acting)
{
    // An empty string means no limit, which only administrators have.
    return acting.Rights == Administrator ? QString() : acting.ExpirationDate;
}

QString AccountRules::defaultExpiration(const Tool::Struct_UesrManagement &acting)
{
    const QString yearAhead = defaultExpiration();
    const QString latest = latestExpiration(acting);
    // The fixed-width format sorts as the moments do.
    return !latest.isEmpty() && isValidExpiration(latest) && latest < yearAhead ? latest : yearAhead;
}

QString AccountRules::defaultExpiration()
{
    return QDateTime::currentDateTime().addYears(1).toString(TimeFormat);
}

int AccountRules::usableAdministratorCount(const QDateTime &now, const QString &except)
{
    QList<Tool::Struct_UesrManagement> rows;
    if (!Tool::queryUesrManagement(rows, SelectAll + QStringLiteral(" WHERE Rights = ?"), {Administrator}))
        return -1;
    int count = 0;
    for (const Tool::Struct_UesrManagement &row : rows)
        count += row.Name != except && LoginCheck::isUsableAdministrator(row, now) ? 1 : 0;
    return count;
}

namespace {
// True when a supervisor's change would let the account outlive him: its
// expiration lies past his own.
bool outlivesActingUser(const Tool::Struct_UesrManagement &acting, const QString &expiration)
{
    if (acting.Rights == AccountRules::Administrator)
        return false;
    const QDateTime limit = QDateTime::fromString(acting.ExpirationDate, TimeFormat);
    // An acting expiration that does not parse counts as exceeded, so that user can set no
    // expiration at all.
    return !limit.isValid() || QDateTime::fromString(expiration, TimeFormat) > limit;
}

// True when the stored administrator account, changed to `after` (deleted
// when null), would leave no administrator who can log in for a while yet.
bool leavesNoAdministrator(const Tool::Struct_UesrManagement &stored, const Tool::Struct_UesrManagement *after,
                           const QDateTime &now)
{
    if (stored.Rights != AccountRules::Administrator)
        return false;
    // If the changed account itself stays a usable administrator nothing is lost; otherwise
    // another usable administrator must exist.
    if (after && LoginCheck::isUsableAdministrator(*after, now))
        return false;
    // Accounts that cannot be read (-1) count as none.
    return AccountRules::usableAdministratorCount(now, stored.Name) <= 0;
}
} // namespace

AccountRules::Result AccountRules::addAccount(const QString &actingName, Tool::Struct_UesrManagement account,
                                              const QString &password, const QString &answer)
{
    Tool::Struct_UesrManagement acting;
    const Result standing = actingUser(actingName, QDateTime::currentDateTime(), &acting);
    if (standing != Result::Done)
        return standing;
    // Checks run in order: acting user, add right and assignable role, expiration and answer, own
    // expiration, granted rights; storing happens only after all pass.
    if (!mayAdd(acting) || !assignableRoles(acting.Rights).contains(account.Rights))
        return Result::NotAllowed;
    if (!isValidExpiration(account.ExpirationDate) || !LoginCheck::isValidAnswer(answer))
        return Result::Invalid;
    if (outlivesActingUser(acting, account.ExpirationDate))
        return Result::BeyondOwnExpiration;
    // A new account has no previous rights, so every set flag must be grantable.
    if (grantsWithheldRight(account, QVector<bool>(RightCount, false), grantableRights(acting)))
        return Result::RightNotHeld;
    // The account is a by-value copy, so these hashes never reach the caller's record.
    account.Password = PasswordHash::hash(password, HashIterations);
    account.Answer = PasswordHash::hash(answer, HashIterations);
    return Tool::addUesrManagement(account) ? Result::Done : Result::Failed;
}

AccountRules::Result AccountRules::modifyAccount(const QString &actingName, Tool::Struct_UesrManagement account,
                                                 const QString &password, const QString &answer)
{
    const QDateTime now = QDateTime::currentDateTime();
    Tool::Struct_UesrManagement acting;
    const Result standing = actingUser(actingName, now, &acting);
    if (standing != Result::Done)
        return standing;
    QList<Tool::Struct_UesrManagement> rows;
    // The stored account is the base for everything the acting user may not change.
    if (account.Name.isEmpty() || !Tool::getUesrManagement(rows, account.Name) || rows.isEmpty())
        return Result::NotFound;
    const Tool::Struct_UesrManagement stored = rows.first();
    if (!canSee(acting, stored))
        return Result::NotAllowed;

    if (!mayChangeRoleRightsAndExpiration(acting, stored.Name)) {
        account.Rights = stored.Rights;
        account.ExpirationDate = stored.ExpirationDate;
        // A locked change keeps the stored role, expiration and flags whatever the caller sent.
        copyRights(stored, account);
    } else {
        // Keeping the stored role is always allowed; changing it needs a role the acting user may
        // assign.
        if (account.Rights != stored.Rights && !assignableRoles(acting.Rights).contains(account.Rights))
            return Result::NotAllowed;
        if (!isValidExpiration(account.ExpirationDate))
            return Result::Invalid;
        // A later expiration that an administrator gave stays as long as
        // neither it nor the role is changed.
        if ((account.ExpirationDate != stored.ExpirationDate || account.Rights != stored.Rights)
            && outlivesActingUser(acting, account.ExpirationDate))
            return Result::BeyondOwnExpiration;
        // Compared against the stored flags, so rights the account already had stay even when the
        // acting user lacks them.
        if (grantsWithheldRight(account, rightFlags(stored), grantableRights(acting)))
            return Result::RightNotHeld;
    }
    // An empty answer keeps the stored hash; a typed one must pass LoginCheck.
    if (!answer.isEmpty() && !LoginCheck::isValidAnswer(answer))
        return Result::Invalid;
    // Demoted, locked or about to expire, the last administrator would leave
    // nobody to unlock or add accounts.
    if (leavesNoAdministrator(stored, &account, now))
        return Result::LastAdministrator;

    account.Password = password.isEmpty() ? stored.Password : PasswordHash::hash(password, HashIterations);
    account.Answer = answer.isEmpty() ? stored.Answer : PasswordHash::hash(answer, HashIterations);
    // The creation time always stays as stored.
    account.CreatedTime = stored.CreatedTime;
    // A locked account keeps its count of failed logins; unlocking starts it again.
    account.ErrorsNumber = account.State == QStringLiteral("正常") ? QStringLiteral("0") : stored.ErrorsNumber;
    return Tool::modifyUesrManagement(account) ? Result::Done : Result::Failed;
}

AccountRules::Result AccountRules::deleteAccount(const QString &actingName, const QString &name)
{
    const QDateTime now = QDateTime::currentDateTime();
    Tool::Struct_UesrManagement acting;
    const Result standing = actingUser(actingName, now, &acting);
    if (standing != Result::Done)
        return standing;
    // An empty name would read every account.
    if (name.isEmpty())
        return Result::NotFound;
    QList<Tool::Struct_UesrManagement> rows;
    // Unlike modifyAccount, a failed read gives Failed and only a missing row gives NotFound.
    if (!Tool::getUesrManagement(rows, name))
        return Result::Failed;
    if (rows.isEmpty())
        return Result::NotFound;
    if (!mayDelete(acting) || !canSee(acting, rows.first()))
        return Result::NotAllowed;
    // Null treats the account as gone, so deleting an administrator needs another usable one.
    if (leavesNoAdministrator(rows.first(), nullptr, now))
        return Result::LastAdministrator;
    return Tool::deleteUesrManagement(name) ? Result::Done : Result::Failed;
}
