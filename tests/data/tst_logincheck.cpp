// The account checks without the dialog: the expiry against a given time, the
// account handed back only on success, and one failure count shared by wrong
// passwords and wrong security answers.
#include "data/LoginCheck.h"
#include "data/PasswordHash.h"
#include "tests/support/TestWorkDir.h"

#include <QTranslator>
#include <QtTest>

namespace {
// A fixed instant is passed to every check in place of the clock. For example, "2025-03-01
// 12:00:01" lies one second after it.
const QDateTime Now(QDate(2025, 3, 1), QTime(12, 0, 0));

// Builds account "op" with hashed password "secret" and hashed answer "blue", a normal state, a
// zero failure count and the given expiration. Rights is left unset here.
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

// Reads account "op" back from the database. If it is missing, value(0) yields a default struct,
// so later comparisons fail instead of indexing past the end.
Tool::Struct_UesrManagement stored()
{
    QList<Tool::Struct_UesrManagement> list;
    Tool::getUesrManagement(list, QStringLiteral("op"));
    return list.value(0);
}
} // namespace

// Each test that needs a database makes its own TestWorkDir. Failure counts and audit rows
// therefore start from nothing.
class TestLoginCheck : public QObject
{
    Q_OBJECT

private slots:
    void expiry_data();
    void expiry();
    void sharedCount();
    void usableAdministrator_data();
    void usableAdministrator();
    void visibleAnswer_data();
    void visibleAnswer();
};

// Outcomes are stored as int and compared after casting. An expiration must be strictly later than
// Now, so the same second counts as expired. A date with no time is refused even far in the
// future, so only the full date-and-time form is read.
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
    // In the success row, " op " and "secret " still log in, so the blanks around the name and
    // after the password do not count.
    QCOMPARE(int(LoginCheck::logIn(QStringLiteral(" op "), QStringLiteral("secret "), Now, &user)), outcome);
    // The out-parameter is filled only on success. Every other outcome must leave "untouched" in
    // place.
    QCOMPARE(user.Name, outcome == int(LoginCheck::Outcome::Success) ? QStringLiteral("op")
                                                                      : QStringLiteral("untouched"));
}

// One counter, ErrorsNumber, takes both wrong answers and wrong passwords. Traced: one wrong
// answer makes 1, one wrong password makes 2, and the next wrong answer makes 3, which locks the
// account.
void TestLoginCheck::sharedCount()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(Tool::addUesrManagement(account(QStringLiteral("2099-12-31 23:59:59"))));
    Tool::Struct_UesrManagement user;
    QCOMPARE(LoginCheck::findForQuestion(QStringLiteral("op"), &user), LoginCheck::Outcome::Success);

    // An empty answer is refused as EmptyAnswer, the same outcome the next line checks for blanks.
    QCOMPARE(LoginCheck::checkAnswer(user, QString()), LoginCheck::Outcome::EmptyAnswer);
    // Blanks alone are no answer, whatever was stored: refused without counting.
    QCOMPARE(LoginCheck::checkAnswer(user, QStringLiteral("  ")), LoginCheck::Outcome::EmptyAnswer);
    QCOMPARE(stored().ErrorsNumber, QStringLiteral("0"));
    QCOMPARE(LoginCheck::checkAnswer(user, QStringLiteral("red")), LoginCheck::Outcome::WrongAnswer);
    QCOMPARE(LoginCheck::logIn(QStringLiteral("op"), QStringLiteral("x"), Now, &user),
             LoginCheck::Outcome::WrongPassword);
    QCOMPARE(stored().ErrorsNumber, QStringLiteral("2"));
    // The answer was asked before the count moved: the third failure still locks.
    QCOMPARE(LoginCheck::checkAnswer(user, QStringLiteral("red")), LoginCheck::Outcome::WrongAnswer);
    QCOMPARE(stored().State, QStringLiteral("锁定"));
    // Once the account is locked, even the right answer "blue" gives Locked. So does asking for
    // the question again.
    QCOMPARE(LoginCheck::checkAnswer(user, QStringLiteral("blue")), LoginCheck::Outcome::Locked);
    QCOMPARE(LoginCheck::findForQuestion(QStringLiteral("op"), &user), LoginCheck::Outcome::Locked);

    // One entry type for both, but the detail says which secret was wrong.
    QList<Tool::Struct_AuditLog> rows;
    // Empty filters return every audit row. Exactly three rows exist, in the order the failures
    // happened, so neither the empty answers nor the lock itself wrote a row.
    Tool::getAuditLog(rows, QString(), QString(), QString(), QString());
    QStringList details;
    for (const Tool::Struct_AuditLog &row : rows) {
        QCOMPARE(row.Type, QStringLiteral("用户管理-登录"));
        details << row.Details;
    }
    QCOMPARE(details, (QStringList{"安全问题答案错误。", "用户密码错误。", "安全问题答案错误。"}));

    // In English as in the other login entries.
    QVERIFY(dir.installTranslations());
    QTranslator english;
    QVERIFY(english.load(dir.filePath(QStringLiteral("pcr_en.qm"))));
    QVERIFY(QCoreApplication::installTranslator(&english));
    // The count is reset to 0 and the state to normal. Without this, the next failures would
    // report Locked and write no wrong-secret rows.
    QVERIFY(Tool::modifyUesrManagementError(QStringLiteral("op"), QStringLiteral("0"), QStringLiteral("正常")));
    QCOMPARE(LoginCheck::checkAnswer(user, QStringLiteral("red")), LoginCheck::Outcome::WrongAnswer);
    QCOMPARE(LoginCheck::logIn(QStringLiteral("op"), QStringLiteral("x"), Now, &user),
             LoginCheck::Outcome::WrongPassword);
    // The translator is removed before reading back. The English details that remain show they
    // were translated when written, not when read.
    QCoreApplication::removeTranslator(&english);
    rows.clear();
    Tool::getAuditLog(rows, QString(), QString(), QString(), QString());
    // The three earlier rows plus the two new ones, in the order they were written.
    QCOMPARE(rows.size(), 5);
    QCOMPARE(rows.at(3).Details, QStringLiteral("Wrong security answer."));
    QCOMPARE(rows.at(4).Details, QStringLiteral("Wrong password."));
}

// An administrator counts only when the role is the administrator word, the state is the normal
// word, and the expiration parses and lies at least 24 hours after Now. Exactly 2025-03-02
// 12:00:00 is enough; one second less is not.
void TestLoginCheck::usableAdministrator_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("expiration");
    QTest::addColumn<bool>("usable");
    // An administrator counts while a day at least is left to him.
    QTest::newRow("a day and a second") << "管理员" << "正常" << "2025-03-02 12:00:01" << true;
    QTest::newRow("a day exactly") << "管理员" << "正常" << "2025-03-02 12:00:00" << true;
    QTest::newRow("a day less a second") << "管理员" << "正常" << "2025-03-02 11:59:59" << false;
    QTest::newRow("90 seconds") << "管理员" << "正常" << "2025-03-01 12:01:30" << false;
    QTest::newRow("expires this second") << "管理员" << "正常" << "2025-03-01 12:00:00" << false;
    QTest::newRow("malformed expiration") << "管理员" << "正常" << "2020-13-45 99:99:99" << false;
    QTest::newRow("empty expiration") << "管理员" << "正常" << "" << false;
    QTest::newRow("locked") << "管理员" << "锁定" << "2099-12-31 23:59:59" << false;
    QTest::newRow("another state word") << "管理员" << "过期" << "2099-12-31 23:59:59" << false;
    QTest::newRow("supervisor") << "主管" << "正常" << "2099-12-31 23:59:59" << false;
}

// The role goes into Rights. The check needs only the struct and the given time, with no database.
void TestLoginCheck::usableAdministrator()
{
    QFETCH(QString, role);
    QFETCH(QString, state);
    QFETCH(QString, expiration);
    QFETCH(bool, usable);
    Tool::Struct_UesrManagement user = account(expiration);
    user.Rights = role;
    user.State = state;
    QCOMPARE(LoginCheck::isUsableAdministrator(user, Now), usable);
}

// The one rule of the dialogs, the account rules and the forgotten-password
// question: an answer holds a letter, a number, a punctuation mark or a symbol.
void TestLoginCheck::visibleAnswer_data()
{
    // Each row feeds both isValidAnswer and the forgotten-password check.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("valid");
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("blanks, tab, new line") << QStringLiteral(" \t\n ") << false;
    // Format characters, NUL, no-break and ideographic spaces, and a lone combining mark are all
    // refused. None of them draws a letter, number, punctuation mark or symbol.
    QTest::newRow("zero-width space") << QString(QChar(0x200B)) << false;
    QTest::newRow("byte-order mark") << QString(QChar(0xFEFF)) << false;
    QTest::newRow("NUL") << QString(QChar(0)) << false;
    QTest::newRow("no-break and ideographic space") << QStringLiteral("\u00A0\u3000") << false;
    QTest::newRow("a combining accent alone") << QString(QChar(0x0301)) << false;
    // Letters and symbols by category, yet drawn as nothing.
    QTest::newRow("Hangul filler") << QString(QChar(0x3164)) << false;
    QTest::newRow("Hangul lead and vowel fillers") << QStringLiteral("\u115F\u1160") << false;
    QTest::newRow("half-width Hangul filler") << QString(QChar(0xFFA0)) << false;
    QTest::newRow("blank Braille pattern") << QString(QChar(0x2800)) << false;
    // This character lies beyond the basic plane and is refused all the same, like the fillers
    // above.
    QTest::newRow("null notehead") << QStringLiteral("\U0001D159") << false;
    QTest::newRow("fillers among blanks") << QStringLiteral(" \u3164\u200B\u2800 ") << false;
    // One real syllable among fillers is enough to make the answer valid.
    QTest::newRow("a Hangul syllable among fillers") << QStringLiteral("\u3164\uD55C\u2800") << true;
    // A Braille pattern with one dot counts, while the blank pattern above does not.
    QTest::newRow("a Braille dot") << QString(QChar(0x2801)) << true;
    QTest::newRow("a letter among invisibles") << QStringLiteral("\u200B a \uFEFF") << true;
    QTest::newRow("Chinese") << QStringLiteral("蓝色") << true;
    QTest::newRow("a number") << QStringLiteral("7") << true;
    QTest::newRow("punctuation") << QStringLiteral("。") << true;
    QTest::newRow("a currency sign") << QStringLiteral("€") << true;
    // The answer is valid even though each UTF-16 unit of the pair on its own is a surrogate. The
    // pair must be read as one code point.
    QTest::newRow("a symbol beyond the basic plane") << QStringLiteral("\U0001F600") << true;
}

void TestLoginCheck::visibleAnswer()
{
    QFETCH(QString, answer);
    QFETCH(bool, valid);
    QCOMPARE(LoginCheck::isValidAnswer(answer), valid);
    // Each row gets a fresh database, so the count checked below starts at 0.
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(Tool::addUesrManagement(account(QStringLiteral("2099-12-31 23:59:59"))));
    // The forgotten-password question refuses an invisible answer without counting it.
    QCOMPARE(LoginCheck::checkAnswer(stored(), answer),
             valid ? LoginCheck::Outcome::WrongAnswer : LoginCheck::Outcome::EmptyAnswer);
    // None of the valid rows is the stored answer "blue", so each visible answer is a wrong one
    // and raises the count by exactly one.
    QCOMPARE(stored().ErrorsNumber, valid ? QStringLiteral("1") : QStringLiteral("0"));
}

// A QCoreApplication is created without a GUI; the translator installed in sharedCount needs it.
QTEST_GUILESS_MAIN(TestLoginCheck)
#include "tst_logincheck.moc"
