#include "data/LoginCheck.h"

#include "data/AuditCode.h"
#include "data/PasswordHash.h"

#include <QCoreApplication>
#include <QtDebug>

namespace {
const QString Locked = QStringLiteral("锁定");

// The audit details are written in the interface's language, as the login
// dialog has always written them.
QString text(const char *source)
{
    return QCoreApplication::translate("Login", source);
}

bool lookUp(const QString &name, Tool::Struct_UesrManagement *user)
{
    // An empty name would read every account.
    if (name.isEmpty())
        return false;
    QList<Tool::Struct_UesrManagement> users;
    Tool::getUesrManagement(users, name);
    if (users.isEmpty())
        return false;
    *user = users.first();
    return true;
}
} // namespace

LoginCheck::Outcome LoginCheck::logIn(const QString &typedName, const QString &typedPassword, const QDateTime &now,
                                      Tool::Struct_UesrManagement *user)
{
    const QString name = typedName.trimmed();
    const QString password = typedPassword.trimmed();
    if (name.isEmpty())
        return Outcome::EmptyName;
    if (password.isEmpty())
        return Outcome::EmptyPassword;
    Tool::Struct_UesrManagement account;
    if (!lookUp(name, &account))
        return Outcome::UnknownUser;

    if (hasExpired(account.ExpirationDate, now))
        return Outcome::Expired;
    if (account.State == Locked)
        return Outcome::Locked;

    if (!PasswordHash::verify(password, account.Password)) {
        countFailure(account);
        Tool::SaveAuditLog(AuditCode::UserLogin, account.Name, text(QT_TRANSLATE_NOOP("Login", "用户密码错误。")));
        return Outcome::WrongPassword;
    }
    if (Tool::modifyUesrManagementError(account.Name, QStringLiteral("0"), QString()))
        account.ErrorsNumber = QStringLiteral("0");
    else
        qDebug() << "修改数据失败！";
    Tool::SaveAuditLog(AuditCode::UserLogin, account.Name, text(QT_TRANSLATE_NOOP("Login", "用户登录。")));
    *user = account;
    return Outcome::Success;
}

LoginCheck::Outcome LoginCheck::findForQuestion(const QString &typedName, Tool::Struct_UesrManagement *user)
{
    Tool::Struct_UesrManagement account;
    if (!lookUp(typedName.trimmed(), &account))
        return Outcome::UnknownUser;
    if (account.State == Locked)
        return Outcome::Locked;
    *user = account;
    return Outcome::Success;
}

LoginCheck::Outcome LoginCheck::checkAnswer(const Tool::Struct_UesrManagement &user, const QString &answer)
{
    // An invisible answer would open every account stored with one.
    if (!isValidAnswer(answer))
        return Outcome::EmptyAnswer;
    // Read again: the count may have moved since the question was asked.
    Tool::Struct_UesrManagement account;
    if (!lookUp(user.Name, &account))
        return Outcome::UnknownUser;
    if (account.State == Locked)
        return Outcome::Locked;
    if (!PasswordHash::verify(answer, account.Answer)) {
        // The same count and entry type as a wrong password; the detail tells them apart.
        countFailure(account);
        Tool::SaveAuditLog(AuditCode::UserLogin, account.Name, text(QT_TRANSLATE_NOOP("Login", "安全问题答案错误。")));
        return Outcome::WrongAnswer;
    }
    return Outcome::Success;
}

bool LoginCheck::isValidAnswer(const QString &answer)
{
    // By code point, so that a symbol beyond the basic plane counts as well.
    for (const uint codePoint : answer.toUcs4()) {
        // Letters and symbols that are drawn as nothing: the Hangul
        // fillers (ignorable by default, like a zero-width space, though they
        // count as letters), the blank Braille pattern and the null notehead.
        switch (codePoint) {
        case 0x115F:
        case 0x1160:
        case 0x3164:
        case 0xFFA0:
        case 0x2800:
        case 0x1D159:
            continue;
        default:
            break;
        }
        switch (QChar::category(codePoint)) {
        case QChar::Letter_Uppercase:
        case QChar::Letter_Lowercase:
        case QChar::Letter_Titlecase:
        case QChar::Letter_Modifier:
        case QChar::Letter_Other:
        case QChar::Number_DecimalDigit:
        case QChar::Number_Letter:
        case QChar::Number_Other:
        case QChar::Punctuation_Connector:
        case QChar::Punctuation_Dash:
        case QChar::Punctuation_Open:
        case QChar::Punctuation_Close:
        case QChar::Punctuation_InitialQuote:
        case QChar::Punctuation_FinalQuote:
        case QChar::Punctuation_Other:
        case QChar::Symbol_Math:
        case QChar::Symbol_Currency:
        case QChar::Symbol_Modifier:
        case QChar::Symbol_Other:
            return true;
        default:
            break;
        }
    }
    return false;
}

bool LoginCheck::setPassword(Tool::Struct_UesrManagement user, const QString &password, int iterations)
{
    // Read again, so that nothing else of the account is written back stale.
    Tool::Struct_UesrManagement account;
    if (!lookUp(user.Name, &account))
        return false;
    account.Password = PasswordHash::hash(password, iterations);
    // The question answered right counts as a login: earlier failures no longer lead to a lock.
    account.ErrorsNumber = QStringLiteral("0");
    if (!Tool::modifyUesrManagement(account)) {
        qDebug() << "修改数据失败！";
        return false;
    }
    Tool::SaveAuditLog(AuditCode::UserModify, account.Name, text(QT_TRANSLATE_NOOP("Login", "修改密码。")));
    return true;
}

bool LoginCheck::hasExpired(const QString &expiration, const QDateTime &now)
{
    // An empty or malformed date is invalid, and secsTo() then gives 0: expired.
    return now.secsTo(QDateTime::fromString(expiration, QStringLiteral("yyyy-MM-dd hh:mm:ss"))) <= 0;
}

bool LoginCheck::isUsableAdministrator(const Tool::Struct_UesrManagement &account, const QDateTime &now)
{
    const QDateTime expires = QDateTime::fromString(account.ExpirationDate, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return account.Rights == QStringLiteral("管理员") && account.State == QStringLiteral("正常") && expires.isValid()
        && expires >= now.addDays(AdministratorMarginDays);
}

void LoginCheck::countFailure(const Tool::Struct_UesrManagement &user)
{
    bool isNumber = false;
    int errors = user.ErrorsNumber.toInt(&isNumber);
    if (!isNumber)
        errors = 0;
    bool stored = false;
    switch (errors) {
    case 0:
        stored = Tool::modifyUesrManagementError(user.Name, QStringLiteral("1"), QString());
        break;
    case 1:
        stored = Tool::modifyUesrManagementError(user.Name, QStringLiteral("2"), QString());
        break;
    case 2:
        // The third failure in a row locks the account; the count starts again.
        stored = Tool::modifyUesrManagementError(user.Name, QStringLiteral("0"), Locked);
        break;
    default:
        // A count out of range stays as it is.
        return;
    }
    if (!stored)
        qDebug() << "修改数据失败！";
}
