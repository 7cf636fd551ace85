#pragma once

#include "admin/AccountRules.h"
#include "data/PasswordHash.h"
#include "data/RecordCodec.h"
#include "data/Tool.h"
#include "tests/support/RecordFixtures.h"
#include "tests/support/TestWorkDir.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QStringList>
#include <QTranslator>

// Accounts for the tests of the users page and its dialogs. Hostile names
// carry quotes, LIKE wildcards and SQL that would widen a pasted statement.
namespace AccountFixtures {

const QString Administrator = QStringLiteral("管理员");
const QString Supervisor = QStringLiteral("主管");
const QString Operator = QStringLiteral("操作员");
const QString Password = QStringLiteral("s3cret-pw");
const QString Answer = QStringLiteral("my answer");
const QString TimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// The rights as the role map gives them, written out by flag number.
inline QSet<int> administratorOnlyFlags() { return {0, 1, 5, 8, 11, 13, 15, 17, 22}; }
inline QSet<int> everyRoleFlags() { return {9, 16, 18, 19, 20}; }

inline QSet<int> setFlags(Tool::Struct_UesrManagement user)
{
    QSet<int> flags;
    const QVector<bool *> rights = RecordCodec::rights(user);
    for (int i = 0; i < rights.size(); ++i) {
        if (*rights.at(i))
            flags << i;
    }
    return flags;
}

inline QSet<int> allFlags()
{
    QSet<int> flags;
    for (int i = 0; i < 25; ++i)
        flags << i;
    return flags;
}

// The fixture's one clock reading: every account made from it expires at the
// same moment, however long the test takes between two of them.
inline const QDateTime &fixtureNow()
{
    static const QDateTime now = QDateTime::currentDateTime();
    return now;
}

inline Tool::Struct_UesrManagement account(const QString &name, const QString &role)
{
    Tool::Struct_UesrManagement user;
    user.Name = name;
    user.Password = PasswordHash::hash(Password, TestWorkDir::HashIterations);
    user.State = QStringLiteral("正常");
    user.CreatedTime = QStringLiteral("2024-01-01 00:00:00");
    user.ExpirationDate = fixtureNow().addDays(30).toString(TimeFormat);
    user.ErrorsNumber = QStringLiteral("0");
    user.Problem = QStringLiteral("你所在的公司为？");
    user.Answer = PasswordHash::hash(Answer, TestWorkDir::HashIterations);
    user.Remarks = QStringLiteral("remark of ") + name;
    AccountRules::applyDefaultRights(user, role);
    return user;
}

inline bool add(const QString &name, const QString &role)
{
    return Tool::addUesrManagement(account(name, role));
}

inline Tool::Struct_UesrManagement stored(const QString &name)
{
    QList<Tool::Struct_UesrManagement> list;
    Tool::getUesrManagement(list, name);
    return list.value(0);
}

inline bool exists(const QString &name)
{
    QList<Tool::Struct_UesrManagement> list;
    return Tool::getUesrManagement(list, name) && !list.isEmpty();
}

inline QStringList names(const QList<Tool::Struct_UesrManagement> &users)
{
    QStringList list;
    for (const Tool::Struct_UesrManagement &user : users)
        list << user.Name;
    list.sort();
    return list;
}

inline QList<Tool::Struct_AuditLog> auditRows()
{
    QList<Tool::Struct_AuditLog> rows;
    Tool::getAuditLog(rows, QString(), QString(), QString(), QString());
    return rows;
}

// The English translation, installed while it lives.
struct English
{
    explicit English(const TestWorkDir &dir)
        : installed(dir.installTranslations() && translator.load(dir.filePath(QStringLiteral("pcr_en.qm")))
                    && QCoreApplication::installTranslator(&translator))
    {
    }
    ~English() { QCoreApplication::removeTranslator(&translator); }
    English(const English &) = delete;
    English &operator=(const English &) = delete;

    QTranslator translator;
    bool installed;
};

// A spread of roles and hostile names beside the database's own "admin".
inline bool addPopulation()
{
    // One transaction: one write to the disk instead of nine.
    QSqlDatabase db = QSqlDatabase::database();
    bool ok = db.transaction();
    ok = add(QStringLiteral("boss"), Administrator) && ok;
    ok = add(QStringLiteral("sup"), Supervisor) && ok;
    ok = add(QStringLiteral("sup2"), Supervisor) && ok;
    ok = add(QStringLiteral("op1"), Operator) && ok;
    ok = add(QStringLiteral("o'brien"), Operator) && ok;
    ok = add(QStringLiteral("op%"), Operator) && ok;
    ok = add(QStringLiteral("x_y"), Operator) && ok;
    // As pasted into "Name='...'" these would select every row.
    ok = add(QStringLiteral("x' OR '1'='1"), Supervisor) && ok;
    ok = add(QStringLiteral("u' UNION SELECT * FROM UesrManagement --"), Operator) && ok;
    return db.commit() && ok;
}

} // namespace AccountFixtures
