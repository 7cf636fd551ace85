// The account checks without the dialog: the expiry against a given time, the
// account handed back only on success, and one failure count shared by wrong
// passwords and wrong security answers.
#include "data/LoginCheck.h"
#include "data/PasswordHash.h"
#include "tests/support/TestWorkDir.h"

#include <QtTest>

namespace {
const QDateTime Now(QDate(2025, 3, 1), QTime(12, 0, 0));

Tool::Struct_UesrManagement account(const QString &expiration)
{
    Tool::Struct_UesrManagement user;
    user.Name = QStringLiteral("op");
    user.Password = PasswordHash::hash(QStringLiteral("secret"), TestWorkDir::HashIterations);
    user.Answer = PasswordHash::hash(QStringLiteral("blue"), TestWorkDir::HashIterations);
    user.State = QStringLiteral("正常");
    user.ErrorsNumber = QStringLiteral("0");
    user.ExpirationDate = expiration;
    return user;
}

Tool::Struct_UesrManagement stored()
{
    QList<Tool::Struct_UesrManagement> list;
    Tool::getUesrManagement(list, QStringLiteral("op"));
    return list.value(0);
}
} // namespace

class TestLoginCheck : public QObject
{
    Q_OBJECT

private slots:
    void expiry_data();
    void expiry();
    void sharedCount();
};

void TestLoginCheck::expiry_data()
{
    QTest::addColumn<QString>("expiration");
    QTest::addColumn<int>("outcome");
    QTest::newRow("a second left") << "2025-03-01 12:00:01" << int(LoginCheck::Outcome::Success);
    QTest::newRow("this very second") << "2025-03-01 12:00:00" << int(LoginCheck::Outcome::Expired);
    QTest::newRow("date only") << "2099-01-01" << int(LoginCheck::Outcome::Expired);
}

void TestLoginCheck::expiry()
{
    QFETCH(QString, expiration);
    QFETCH(int, outcome);
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(Tool::addUesrManagement(account(expiration)));
    Tool::Struct_UesrManagement user;
    user.Name = QStringLiteral("untouched");
    QCOMPARE(int(LoginCheck::logIn(QStringLiteral(" op "), QStringLiteral("secret "), Now, &user)), outcome);
    QCOMPARE(user.Name, outcome == int(LoginCheck::Outcome::Success) ? QStringLiteral("op")
                                                                      : QStringLiteral("untouched"));
}

void TestLoginCheck::sharedCount()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(Tool::addUesrManagement(account(QStringLiteral("2099-12-31 23:59:59"))));
    Tool::Struct_UesrManagement user;
    QCOMPARE(LoginCheck::findForQuestion(QStringLiteral("op"), &user), LoginCheck::Outcome::Success);

    QCOMPARE(LoginCheck::checkAnswer(user, QString()), LoginCheck::Outcome::EmptyAnswer);
    QCOMPARE(stored().ErrorsNumber, QStringLiteral("0"));
    QCOMPARE(LoginCheck::checkAnswer(user, QStringLiteral("red")), LoginCheck::Outcome::WrongAnswer);
    QCOMPARE(LoginCheck::logIn(QStringLiteral("op"), QStringLiteral("x"), Now, &user),
             LoginCheck::Outcome::WrongPassword);
    QCOMPARE(stored().ErrorsNumber, QStringLiteral("2"));
    // The answer was asked before the count moved: the third failure still locks.
    QCOMPARE(LoginCheck::checkAnswer(user, QStringLiteral("red")), LoginCheck::Outcome::WrongAnswer);
    QCOMPARE(stored().State, QStringLiteral("锁定"));
    QCOMPARE(LoginCheck::checkAnswer(user, QStringLiteral("blue")), LoginCheck::Outcome::Locked);
    QCOMPARE(LoginCheck::findForQuestion(QStringLiteral("op"), &user), LoginCheck::Outcome::Locked);

    QList<Tool::Struct_AuditLog> rows;
    Tool::getAuditLog(rows, QString(), QString(), QString(), QString());
    QCOMPARE(rows.size(), 3);
}

QTEST_GUILESS_MAIN(TestLoginCheck)
#include "tst_logincheck.moc"
