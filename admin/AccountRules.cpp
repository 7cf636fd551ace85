#include "admin/AccountRules.h"

#include "data/LoginCheck.h"
#include "data/PasswordHash.h"
#include "data/RecordCodec.h"

#include <QDateTime>
#include <QVariantList>

namespace {
const QString TimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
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

void copyRights(Tool::Struct_UesrManagement from, Tool::Struct_UesrManagement &to)
{
    const QVector<bool *> source = RecordCodec::rights(from);
    const QVector<bool *> target = RecordCodec::rights(to);
    for (int i = 0; i < source.size(); ++i)
        *target[i] = *source[i];
}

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
    return flag >= 0 && flag < RightCount ? RightClasses[flag] : RightClass::AdministratorOnly;
}

bool AccountRules::roleMayHold(const QString &role, int flag)
{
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
    for (int i = 0; i < flags.size(); ++i)
        *flags[i] = roleMayHold(role, i);
}

void AccountRules::applyDefaultRights(Tool::Struct_UesrManagement &account, const QString &role,
                                      const QVector<bool> &grantable)
{
    applyDefaultRights(account, role);
    const QVector<bool *> flags = RecordCodec::rights(account);
    for (int i = 0; i < flags.size(); ++i)
        *flags[i] = *flags[i] && grantable.value(i);
}

QVector<bool> AccountRules::grantableRights(const Tool::Struct_UesrManagement &current)
{
    if (current.Rights == Administrator)
        return QVector<bool>(RightCount, true);
    // What an administrator has taken away since the login is taken away here too.
    QList<Tool::Struct_UesrManagement> rows;
    if (current.Name.isEmpty() || !Tool::getUesrManagement(rows, current.Name) || rows.isEmpty())
        return QVector<bool>(RightCount, false);
    return rightFlags(rows.first());
}

bool AccountRules::mayChangeRoleRightsAndExpiration(const Tool::Struct_UesrManagement &current,
                                                    const QString &accountName)
{
    if (current.Rights == Administrator)
        return true;
    return !assignableRoles(current.Rights).isEmpty() && accountName != current.Name;
}

QStringList AccountRules::assignableRoles(const QString &currentRole)
{
    if (currentRole == Administrator)
        return roles();
    if (currentRole == Supervisor)
        return {Supervisor, Operator};
    return {};
}

bool AccountRules::canSee(const Tool::Struct_UesrManagement &current, const Tool::Struct_UesrManagement &account)
{
    if (current.Rights == Administrator)
        return true;
    if (current.Rights == Supervisor)
        return account.Rights == Operator || account.Name == current.Name;
    if (current.Rights == Operator)
        return account.Name == current.Name;
    return false;
}

bool AccountRules::visibleAccounts(const Tool::Struct_UesrManagement &current,
                                   QList<Tool::Struct_UesrManagement> &list)
{
    if (current.Rights == Administrator)
        return Tool::queryUesrManagement(list, SelectAll);
    if (current.Rights == Supervisor)
        return Tool::queryUesrManagement(list, SelectAll + QStringLiteral(" WHERE Rights = ? OR Name = ?"),
                                         {Operator, current.Name});
    if (current.Rights == Operator)
        return Tool::queryUesrManagement(list, SelectAll + QStringLiteral(" WHERE Name = ?"), {current.Name});
    list.clear();
    return true;
}

bool AccountRules::searchAccounts(const Tool::Struct_UesrManagement &current, const QString &text,
                                  QList<Tool::Struct_UesrManagement> &list)
{
    const QString pattern = QStringLiteral("%") + Tool::escapeLike(text) + QStringLiteral("%");
    if (current.Rights == Administrator)
        return Tool::queryUesrManagement(list, SelectAll + QStringLiteral(" WHERE Name LIKE ? ESCAPE '\\'"),
                                         {pattern});
    if (current.Rights == Supervisor)
        return Tool::queryUesrManagement(
            list, SelectAll + QStringLiteral(" WHERE ( Rights = ? OR Name = ? ) AND Name LIKE ? ESCAPE '\\'"),
            {Operator, current.Name, pattern});
    return false;
}

bool AccountRules::findVisible(const Tool::Struct_UesrManagement &current, const QString &name,
                               Tool::Struct_UesrManagement *account)
{
    // An empty name would read every account.
    if (name.isEmpty())
        return false;
    QList<Tool::Struct_UesrManagement> rows;
    if (!Tool::getUesrManagement(rows, name) || rows.isEmpty() || !canSee(current, rows.first()))
        return false;
    if (account)
        *account = rows.first();
    return true;
}

bool AccountRules::mayAdd(const Tool::Struct_UesrManagement &current)
{
    return Tool::hasRight(QStringLiteral("用户添加"), current);
}

bool AccountRules::mayDelete(const Tool::Struct_UesrManagement &current)
{
    return Tool::hasRight(QStringLiteral("用户删除"), current);
}

bool AccountRules::isValidExpiration(const QString &text)
{
    return QDateTime::fromString(text, TimeFormat).isValid();
}

QString AccountRules::defaultExpiration()
{
    return QDateTime::currentDateTime().addYears(1).toString(TimeFormat);
}

bool AccountRules::isValidAnswer(const QString &answer)
{
    return !answer.trimmed().isEmpty();
}

int AccountRules::usableAdministratorCount(const QDateTime &now)
{
    QList<Tool::Struct_UesrManagement> rows;
    if (!Tool::queryUesrManagement(rows, SelectAll + QStringLiteral(" WHERE Rights = ?"), {Administrator}))
        return -1;
    int count = 0;
    for (const Tool::Struct_UesrManagement &row : rows)
        count += LoginCheck::isUsableAdministrator(row, now) ? 1 : 0;
    return count;
}

AccountRules::Result AccountRules::addAccount(const Tool::Struct_UesrManagement &current,
                                              Tool::Struct_UesrManagement account, const QString &password,
                                              const QString &answer)
{
    if (!mayAdd(current) || !assignableRoles(current.Rights).contains(account.Rights))
        return Result::NotAllowed;
    if (!isValidExpiration(account.ExpirationDate) || !isValidAnswer(answer))
        return Result::Invalid;
    if (grantsWithheldRight(account, QVector<bool>(RightCount, false), grantableRights(current)))
        return Result::RightNotHeld;
    account.Password = PasswordHash::hash(password, HashIterations);
    account.Answer = PasswordHash::hash(answer, HashIterations);
    return Tool::addUesrManagement(account) ? Result::Done : Result::Failed;
}

AccountRules::Result AccountRules::modifyAccount(const Tool::Struct_UesrManagement &current,
                                                 Tool::Struct_UesrManagement account, const QString &password,
                                                 const QString &answer)
{
    QList<Tool::Struct_UesrManagement> rows;
    if (account.Name.isEmpty() || !Tool::getUesrManagement(rows, account.Name) || rows.isEmpty())
        return Result::NotFound;
    const Tool::Struct_UesrManagement stored = rows.first();
    if (!canSee(current, stored))
        return Result::NotAllowed;

    if (!mayChangeRoleRightsAndExpiration(current, stored.Name)) {
        account.Rights = stored.Rights;
        account.ExpirationDate = stored.ExpirationDate;
        copyRights(stored, account);
    } else {
        if (account.Rights != stored.Rights && !assignableRoles(current.Rights).contains(account.Rights))
            return Result::NotAllowed;
        if (!isValidExpiration(account.ExpirationDate))
            return Result::Invalid;
        if (grantsWithheldRight(account, rightFlags(stored), grantableRights(current)))
            return Result::RightNotHeld;
    }
    if (!answer.isEmpty() && !isValidAnswer(answer))
        return Result::Invalid;
    // Demoted, locked or expired, the last administrator who can log in would
    // leave nobody to unlock or add accounts.
    const QDateTime now = QDateTime::currentDateTime();
    if (LoginCheck::isUsableAdministrator(stored, now) && !LoginCheck::isUsableAdministrator(account, now)
        && usableAdministratorCount(now) <= 1)
        return Result::LastAdministrator;

    account.Password = password.isEmpty() ? stored.Password : PasswordHash::hash(password, HashIterations);
    account.Answer = answer.isEmpty() ? stored.Answer : PasswordHash::hash(answer, HashIterations);
    account.CreatedTime = stored.CreatedTime;
    // A locked account keeps its count of failed logins; unlocking starts it again.
    account.ErrorsNumber = account.State == QStringLiteral("正常") ? QStringLiteral("0") : stored.ErrorsNumber;
    return Tool::modifyUesrManagement(account) ? Result::Done : Result::Failed;
}

AccountRules::Result AccountRules::deleteAccount(const Tool::Struct_UesrManagement &current, const QString &name)
{
    // An empty name would read every account.
    if (name.isEmpty())
        return Result::NotFound;
    QList<Tool::Struct_UesrManagement> rows;
    if (!Tool::getUesrManagement(rows, name))
        return Result::Failed;
    if (rows.isEmpty())
        return Result::NotFound;
    if (!mayDelete(current) || !canSee(current, rows.first()))
        return Result::NotAllowed;
    const QDateTime now = QDateTime::currentDateTime();
    if (LoginCheck::isUsableAdministrator(rows.first(), now) && usableAdministratorCount(now) <= 1)
        return Result::LastAdministrator;
    return Tool::deleteUesrManagement(name) ? Result::Done : Result::Failed;
}
