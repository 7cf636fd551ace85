// The login dialog: the checks of an attempt in their order, the error count
// and lock, the audit entry of each attempt, and the forgotten-password road.
#include "app/Login.h"

#include "tests/support/ModalAnswerer.h"
#include "data/PasswordHash.h"
#include "tests/support/TestWorkDir.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// The one account most tests add; it is listed after "admin" in the name box, and stored() reads
// it back under this name.
const QString UserName = QStringLiteral("user1");
const QString UserPassword = QStringLiteral("pw1");
const QString UserAnswer = QStringLiteral("blue");
const QString UserProblem = QStringLiteral("favourite colour?");
// Marks a cancelled input box in the forgotten rows: forgotten() queues a null QString in its
// place, and the rows that use it expect the dialog to stop there and show no further box.
const QString Cancel = QStringLiteral("<cancel>");
// Shown for every wrong password, the third one too, which also locks the account; the rows and
// threeWrongLockTheAccount compare against this exact text.
const QString ThreeStrikes = QStringLiteral("密码错误,连续3次密码错误用户将会锁定!");
// The format in which expiration dates are stored and compared; future() and the "expired a second
// ago" row both write with it, so what the dialog parses is what the test meant.
const QString TimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// Builds one account with both the password and the security answer stored as hashes, so checks on
// them go through PasswordHash::verify or compare stored hashes, never plain text; state,
// expiration and error count are passed as the strings the table keeps.
Tool::Struct_UesrManagement account(const QString &state, const QString &expiration, const QString &errors,
                                    const QString &problem = UserProblem)
{
    Tool::Struct_UesrManagement user;
    user.Name = UserName;
    // Hashed with TestWorkDir::HashIterations; initTestCase gives Login::NewPasswordIterations the
    // same count, so passwords the dialog sets during a test use it too.
    user.Password = PasswordHash::hash(UserPassword, TestWorkDir::HashIterations);
    user.Rights = QStringLiteral("操作员");
    user.State = state;
    user.CreatedTime = QStringLiteral("2024-01-01 00:00:00");
    user.ExpirationDate = expiration;
    // The count is a string, so rows can store "abc" or "7" and see what the dialog does with a
    // value that is not a small number.
    user.ErrorsNumber = errors;
    user.Problem = problem;
    user.Answer = PasswordHash::hash(UserAnswer, TestWorkDir::HashIterations);
    // Set so attempt() can check that the logged-in user in Struct_SystemInfo carries this field
    // over from the stored account.
    user.PCRDeviceAdd = true;
    return user;
}

// One clock reading for every account of the test, so that two accounts made
// a second apart still expire at the same moment.
QString future()
{
    // A function-local static is initialised on the first call only, so every later call returns
    // the same text: if the first call runs at 10:00:00, a row built at 10:00:01 still gets thirty
    // days on at 10:00:00.
    static const QString expiration = QDateTime::currentDateTime().addDays(30).toString(TimeFormat);
    return expiration;
}

// Reads the account back from the database; list.value(0) yields a default record when no row
// matched, so a missing account shows up as failed comparisons on empty fields.
Tool::Struct_UesrManagement stored(const QString &name = UserName)
{
    QList<Tool::Struct_UesrManagement> list;
    Tool::getUesrManagement(list, name);
    return list.value(0);
}

// Passes an empty string for each of the four filters; the tests treat the result as the whole log
// and compare its size before and after an action.
QList<Tool::Struct_AuditLog> auditRows()
{
    QList<Tool::Struct_AuditLog> rows;
    Tool::getAuditLog(rows, QString(), QString(), QString(), QString());
    return rows;
}

// Drives the dialog through its own widgets, found by object name, so the attempt takes the same
// path as a user's click; the text goes in as typed, blanks included, and any trimming is left to
// the dialog.
void attempt(Login &login, const QString &name, const QString &password)
{
    login.findChild<QComboBox *>(QStringLiteral("comboBox_UserName"))->setCurrentText(name);
    login.findChild<QLineEdit *>(QStringLiteral("lineEdit_UserPassword"))->setText(password);
    login.findChild<QPushButton *>(QStringLiteral("btn_Login"))->click();
}

// 忘记密码 for the chosen name, the boxes it opens answered with `inputs`.
void forget(Login &login, ModalAnswerer &answerer, const QString &name, const QStringList &inputs)
{
    // Queued before the click, because the boxes the dialog opens are modal; each queued text
    // answers the next input box in order.
    for (const QString &input : inputs)
        answerer.queueInput(input);
    login.findChild<QComboBox *>(QStringLiteral("comboBox_UserName"))->setCurrentText(name);
    login.findChild<QPushButton *>(QStringLiteral("btn_Forget"))->click();
}
} // namespace

// Each test that touches the database makes its own TestWorkDir, so accounts, counts and audit
// entries of one row do not reach the next.
class TestLogin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void listsAccounts();
    void attempt_data();
    void attempt();
    void threeWrongLockTheAccount();
    void forgotten_data();
    void forgotten();
    void wrongAnswersLockTheAccount();
    void resetClearsTheCount();
    void leavingRejects_data();
    void leavingRejects();
};

void TestLogin::initTestCase()
{
    Login::NewPasswordIterations = TestWorkDir::HashIterations;
}

void TestLogin::listsAccounts()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(Tool::addUesrManagement(account(QStringLiteral("正常"), future(), QStringLiteral("0"))));
    Struct_SystemInfo info;
    Login login;
    login.SetSystemInfo(&info);
    // The box is editable so a name can be typed; listsAccounts expects "admin", which comes with
    // the work directory's database, first and chosen, and the added account second.
    auto *names = login.findChild<QComboBox *>(QStringLiteral("comboBox_UserName"));
    QVERIFY(names->isEditable());
    QCOMPARE(names->count(), 2);
    QCOMPARE(names->itemText(0), QStringLiteral("admin"));
    QCOMPARE(names->itemText(1), UserName);
    QCOMPARE(names->currentText(), QStringLiteral("admin"));
    // The password field hides what is typed.
    QCOMPARE(login.findChild<QLineEdit *>(QStringLiteral("lineEdit_UserPassword"))->echoMode(), QLineEdit::Password);
}

void TestLogin::attempt_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("expiration");
    QTest::addColumn<QString>("errors");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");      // empty: logged in
    QTest::addColumn<QString>("errorsAfter");
    QTest::addColumn<QString>("stateAfter");
    QTest::addColumn<QString>("audit");        // detail of the one audit entry, empty: none

    const QString ok = QStringLiteral("正常");
    const QString locked = QStringLiteral("锁定");
    // One second before the rows are built, so by the time the row runs the expiry has passed.
    const QString past = QDateTime::currentDateTime().addSecs(-1).toString(TimeFormat);
    const QString in = future();
    const QString loggedIn = QStringLiteral("用户登录。");
    const QString wrong = QStringLiteral("用户密码错误。");

    // Name and password are trimmed before checking, and the success resets the stored count from
    // "1" to "0".
    QTest::newRow("blanks around name and password")
        << ok << in << "1" << "  user1 " << " pw1  " << "" << "0" << ok << loggedIn;
    // Empty-field rows: the warning comes before any lookup, with no count change and no audit
    // entry.
    QTest::newRow("empty name") << ok << in << "0" << "   " << "pw1" << "请输入用户名!" << "0" << ok << "";
    QTest::newRow("empty password") << ok << in << "0" << "user1" << "  " << "请输入密码!" << "0" << ok << "";
    QTest::newRow("unknown name") << ok << in << "0" << "nobody" << "pw1" << "用户名错误!" << "0" << ok << "";
    // Expiry is checked before the lock and the password: the "expired and locked" row gives a
    // wrong password, yet gets the expiry message and keeps its count at "1".
    QTest::newRow("expired a second ago") << ok << past << "0" << "user1" << "pw1" << "用户已过期!" << "0" << ok << "";
    QTest::newRow("expired and locked") << locked << past << "1" << "user1" << "x" << "用户已过期!" << "1" << locked
                                        << "";
    // An empty or unparsable expiration counts as expired, like a date in the past.
    QTest::newRow("empty expiration") << ok << "" << "0" << "user1" << "pw1" << "用户已过期!" << "0" << ok << "";
    QTest::newRow("malformed expiration") << ok << "2099-13-45" << "0" << "user1" << "pw1" << "用户已过期!" << "0"
                                          << ok << "";
    // A locked account is refused before the password is checked, so neither a right nor a wrong
    // password changes the count.
    QTest::newRow("locked, right password") << locked << in << "0" << "user1" << "pw1" << "用户已被锁定!" << "0"
                                            << locked << "";
    QTest::newRow("locked, wrong password keeps the count")
        << locked << in << "1" << "user1" << "x" << "用户已被锁定!" << "1" << locked << "";
    // The count goes 0 to 1 to 2; the third failure leaves "0" stored together with the lock, and
    // each of the three writes one audit entry.
    QTest::newRow("first wrong") << ok << in << "0" << "user1" << "x" << ThreeStrikes << "1" << ok << wrong;
    QTest::newRow("second wrong") << ok << in << "1" << "user1" << "x" << ThreeStrikes << "2" << ok << wrong;
    QTest::newRow("third wrong locks") << ok << in << "2" << "user1" << "x" << ThreeStrikes << "0" << locked << wrong;
    // A count that is not a number is taken as 0, so one failure stores "1".
    QTest::newRow("count not a number") << ok << in << "abc" << "user1" << "x" << ThreeStrikes << "1" << ok << wrong;
    // A stored "7", beyond the three that lock, is left as it is and does not lock, while the
    // warning and the audit entry still come.
    QTest::newRow("count out of range stays") << ok << in << "7" << "user1" << "x" << ThreeStrikes << "7" << ok
                                              << wrong;
    // Passwords are compared case by case: "PW1" is a failure.
    QTest::newRow("password case matters") << ok << in << "0" << "user1" << "PW1" << ThreeStrikes << "1" << ok
                                           << wrong;
    // A right password after two failures logs in and resets the count to "0".
    QTest::newRow("right after two wrong") << ok << in << "2" << "user1" << "pw1" << "" << "0" << ok << loggedIn;
}

void TestLogin::attempt()
{
    QFETCH(QString, state);
    QFETCH(QString, expiration);
    QFETCH(QString, errors);
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, message);
    QFETCH(QString, errorsAfter);
    QFETCH(QString, stateAfter);
    QFETCH(QString, audit);

    TestWorkDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(Tool::addUesrManagement(account(state, expiration, errors)));
    // Counted after the account is added, so only entries made by the attempt itself are compared
    // below.
    const int auditBefore = auditRows().size();

    // Made before the dialog and the click, so it catches every box the attempt opens.
    ModalAnswerer answerer;
    Struct_SystemInfo info;
    Login login;
    login.SetSystemInfo(&info);
    ::attempt(login, name, password);

    // An empty message means a login: no box, the dialog accepted, and the stored user copied into
    // info with its count at "0".
    if (message.isEmpty()) {
        QCOMPARE(answerer.count(), 0);
        QCOMPARE(login.result(), int(QDialog::Accepted));
        QCOMPARE(info.CurrentUser.Name, UserName);
        QVERIFY(info.CurrentUser.PCRDeviceAdd);
        QCOMPARE(info.CurrentUser.ErrorsNumber, QStringLiteral("0"));
    } else {
        // Every refusal shows exactly one warning box.
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.last().title, QStringLiteral("警告"));
        QCOMPARE(answerer.last().icon, QMessageBox::Warning);
        QCOMPARE(answerer.last().text, message);
        // The dialog is not accepted, so it stays open for another try.
        QVERIFY(login.result() != QDialog::Accepted);
    }
    const Tool::Struct_UesrManagement after = stored();
    QCOMPARE(after.ErrorsNumber, errorsAfter);
    QCOMPARE(after.State, stateAfter);

    const QList<Tool::Struct_AuditLog> rows = auditRows();
    // One audit entry for a login or a wrong password, none for the other refusals.
    QCOMPARE(rows.size(), auditBefore + (audit.isEmpty() ? 0 : 1));
    if (!audit.isEmpty()) {
        QCOMPARE(rows.last().Operator, UserName);
        QCOMPARE(rows.last().Type, QStringLiteral("用户管理-登录"));
        QCOMPARE(rows.last().Details, audit);
    }
}

// Three wrong passwords in a row, then the right one, on one open dialog.
void TestLogin::threeWrongLockTheAccount()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(Tool::addUesrManagement(account(QStringLiteral("正常"), future(), QStringLiteral("0"))));
    ModalAnswerer answerer;
    Struct_SystemInfo info;
    Login login;
    login.SetSystemInfo(&info);

    QStringList counts;
    for (int i = 0; i < 3; ++i) {
        ::attempt(login, UserName, QStringLiteral("wrong"));
        counts << stored().ErrorsNumber;
    }
    // The third failure stores "0", the count being reset as the lock is set.
    QCOMPARE(counts, QStringList({"1", "2", "0"}));
    QCOMPARE(stored().State, QStringLiteral("锁定"));
    ::attempt(login, UserName, UserPassword);
    // Three strike warnings, then the lock message for the right password; no login follows.
    QCOMPARE(answerer.texts(), QStringList({ThreeStrikes, ThreeStrikes, ThreeStrikes, "用户已被锁定!"}));
    QVERIFY(login.result() != QDialog::Accepted);

    int wrongEntries = 0;
    for (const Tool::Struct_AuditLog &row : auditRows())
        wrongEntries += row.Details == QStringLiteral("用户密码错误。") ? 1 : 0;
    // Only the three wrong passwords are logged as wrong; the refused right password adds no such
    // entry.
    QCOMPARE(wrongEntries, 3);
}

// The 忘记密码 rows: the name chosen, the question stored, the answers given to the input boxes in
// order, and the message boxes expected in order.
void TestLogin::forgotten_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("newPassword"); // empty: password unchanged
    QTest::addColumn<bool>("failed");         // a wrong answer: counted and audited like a wrong password

    const QString changed = QStringLiteral("密码已修改，请使用新密码登录。");
    // An unknown or blank name is refused before any question is asked, so no input is queued.
    QTest::newRow("unknown name") << "nobody" << UserProblem << QStringList() << QStringList({"用户名错误!"}) << "" << false;
    QTest::newRow("empty name") << "  " << UserProblem << QStringList() << QStringList({"用户名错误!"}) << "" << false;
    // Empty and blank answers are refused without counting: failed is false, so the count stays at
    // the account's "1".
    QTest::newRow("empty answer") << "user1" << UserProblem << QStringList({""}) << QStringList({"请输入答案!"})
                                  << "" << false;
    QTest::newRow("answer of blanks") << "user1" << UserProblem << QStringList({"   "})
                                      << QStringList({"请输入答案!"}) << "" << false;
    // Invisible answers, whatever answer is stored: refused without counting.
    QTest::newRow("zero-width space") << "user1" << UserProblem << QStringList({QString(QChar(0x200B))})
                                      << QStringList({"请输入答案!"}) << "" << false;
    QTest::newRow("byte-order mark") << "user1" << UserProblem << QStringList({QString(QChar(0xFEFF))})
                                     << QStringList({"请输入答案!"}) << "" << false;
    QTest::newRow("NUL") << "user1" << UserProblem << QStringList({QString(QChar(0))}) << QStringList({"请输入答案!"})
                         << "" << false;
    // Cancelling the question ends the road with no box and no change.
    QTest::newRow("question cancelled") << "user1" << UserProblem << QStringList({Cancel}) << QStringList() << "" << false;
    // The name is trimmed like a login name, and a wrong answer is counted.
    QTest::newRow("wrong answer") << " user1 " << UserProblem << QStringList({"red"}) << QStringList({"答案错误!"})
                                  << "" << true;
    // The answer is not trimmed: " blue" does not match "blue" and is counted as wrong.
    QTest::newRow("answer with blanks is wrong")
        << "user1" << UserProblem << QStringList({" blue"}) << QStringList({"答案错误!"}) << "" << true;
    // Cancelling the new password or its repeat leaves the password and count as they were, with
    // no box.
    QTest::newRow("new password cancelled") << "user1" << UserProblem << QStringList({"blue", Cancel})
                                            << QStringList() << "" << false;
    QTest::newRow("repeat cancelled") << "user1" << UserProblem << QStringList({"blue", "new1", Cancel})
                                      << QStringList() << "" << false;
    // Two different new passwords are refused, and nothing is stored.
    QTest::newRow("two different") << "user1" << UserProblem << QStringList({"blue", "new1", "new2"})
                                   << QStringList({"两次输入的密码不一致!"}) << "" << false;
    // A new password of blanks is trimmed to empty and refused.
    QTest::newRow("empty new password") << "user1" << UserProblem << QStringList({"blue", " ", " "})
                                        << QStringList({"请输入密码!"}) << "" << false;
    QTest::newRow("new password set") << "user1" << UserProblem << QStringList({"blue", "new1", "new1"})
                                      << QStringList({changed}) << "new1" << false;
    // Both entries are trimmed to "new1" before being compared, so they match and "new1" is
    // stored.
    QTest::newRow("blanks around the new password")
        << "user1" << UserProblem << QStringList({"blue", " new1", "new1 "}) << QStringList({changed}) << "new1" << false;
    // A preset account gets the same question, with its stored text as the box's label.
    QTest::newRow("preset account asks like any other")
        << "user1" << "预置账号" << QStringList({"blue", "new1", "new1"}) << QStringList({changed}) << "new1" << false;
}

// Runs one 忘记密码 row on an account that starts with one failure, then checks the boxes, the stored
// account and the audit log.
void TestLogin::forgotten()
{
    QFETCH(QString, name);
    QFETCH(QString, problem);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, boxes);
    QFETCH(QString, newPassword);
    QFETCH(bool, failed);

    TestWorkDir dir;
    QVERIFY(dir.isValid());
    // The count starts at "1" so a counted wrong answer shows as "2" and a reset as "0".
    QVERIFY(Tool::addUesrManagement(account(QStringLiteral("正常"), future(), QStringLiteral("1"), problem)));
    const Tool::Struct_UesrManagement before = stored();
    const int auditBefore = auditRows().size();

    ModalAnswerer answerer;
    QStringList answers;
    // A null QString stands for a cancelled box, in place of the Cancel marker.
    for (const QString &input : inputs)
        answers << (input == Cancel ? QString() : input);
    Struct_SystemInfo info;
    Login login;
    login.SetSystemInfo(&info);
    forget(login, answerer, name, answers);

    // Exactly the expected boxes, in order; rows that cancel expect none.
    QCOMPARE(answerer.texts(), boxes);
    if (!inputs.isEmpty()) {
        // The first input box is labelled with the stored question, and every input box hides what
        // is typed.
        QCOMPARE(answerer.inputLabels().value(0), problem);
        QVERIFY(!answerer.inputMasked().contains(false));
    }
    // One input box per queued input: the dialog asks no more and no less than the row answers.
    QCOMPARE(answerer.inputLabels().size(), inputs.size());
    // Nothing shows a stored secret.
    for (const ModalAnswerer::Box &box : answerer.boxes()) {
        // No box may show a stored secret, in any wording.
        QVERIFY(!box.text.contains(QStringLiteral("密码为")));
        QVERIFY(!box.text.contains(UserPassword));
    }

    const Tool::Struct_UesrManagement after = stored();
    const QList<Tool::Struct_AuditLog> rows = auditRows();
    // A wrong answer keeps the password, raises the count from "1" to "2" and logs an entry of the
    // login type.
    if (failed) {
        QCOMPARE(after.Password, before.Password);
        QCOMPARE(after.ErrorsNumber, QStringLiteral("2"));
        QCOMPARE(rows.size(), auditBefore + 1);
        QCOMPARE(rows.last().Type, QStringLiteral("用户管理-登录"));
        QCOMPARE(rows.last().Details, QStringLiteral("安全问题答案错误。"));
        return;
    }
    // Without a new password nothing is stored or logged.
    if (newPassword.isEmpty()) {
        QCOMPARE(after.Password, before.Password);
        QCOMPARE(rows.size(), auditBefore);
    } else {
        // The stored hash matches the new password and no longer the old one.
        QVERIFY(PasswordHash::verify(newPassword, after.Password));
        QVERIFY(!PasswordHash::verify(UserPassword, after.Password));
        QCOMPARE(answerer.last().title, QStringLiteral("提示"));
        QCOMPARE(rows.size(), auditBefore + 1);
        QCOMPARE(rows.last().Operator, UserName);
        QCOMPARE(rows.last().Type, QStringLiteral("用户管理-修改"));
        QCOMPARE(rows.last().Details, QStringLiteral("修改密码。"));
        // The new password logs in.
        answerer.clear();
        ::attempt(login, UserName, newPassword);
        // The new password is accepted by the same dialog.
        QCOMPARE(login.result(), int(QDialog::Accepted));
    }
    // The account's state and answer stay as they were; a new password clears
    // the count of failed attempts, as a login does.
    QCOMPARE(after.State, before.State);
    // Only a new password resets the count; every other row leaves it at "1".
    QCOMPARE(after.ErrorsNumber, newPassword.isEmpty() ? before.ErrorsNumber : QStringLiteral("0"));
    QCOMPARE(after.Answer, before.Answer);
    QCOMPARE(after.PCRDeviceAdd, before.PCRDeviceAdd);
}

// Wrong passwords and wrong answers add to one count, and the lock also closes the question road.
void TestLogin::wrongAnswersLockTheAccount()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(Tool::addUesrManagement(account(QStringLiteral("正常"), future(), QStringLiteral("0"))));
    Struct_SystemInfo info;
    Login login;
    login.SetSystemInfo(&info);

    ModalAnswerer answerer;
    // A wrong password and two wrong answers share one count.
    ::attempt(login, UserName, QStringLiteral("x"));
    // One wrong password stores "1".
    QCOMPARE(stored().ErrorsNumber, QStringLiteral("1"));
    forget(login, answerer, UserName, {QStringLiteral("red")});
    // A wrong answer adds to the same count.
    QCOMPARE(stored().ErrorsNumber, QStringLiteral("2"));
    forget(login, answerer, UserName, {QStringLiteral("green")});
    // The second wrong answer is the third failure, which locks.
    QCOMPARE(stored().State, QStringLiteral("锁定"));

    // Locked: not even the right answer is asked for or taken.
    answerer.clear();
    forget(login, answerer, UserName, {UserAnswer});
    // Locked, the dialog shows the lock message and opens no input box, so the right answer is
    // never asked for.
    QCOMPARE(answerer.texts(), QStringList({"用户已被锁定!"}));
    QVERIFY(answerer.inputLabels().isEmpty());
    ::attempt(login, UserName, UserPassword);
    QVERIFY(login.result() != QDialog::Accepted);
    // The right password is refused as well, and no user is set.
    QVERIFY(info.CurrentUser.Name.isEmpty());
}

// A reset with the right answer counts as a login: the failures before it no
// longer bring the lock nearer.
void TestLogin::resetClearsTheCount()
{
    // One wrong answer, then a reset, then two more wrong answers and a login with the new
    // password.
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(Tool::addUesrManagement(account(QStringLiteral("正常"), future(), QStringLiteral("0"))));
    Struct_SystemInfo info;
    Login login;
    login.SetSystemInfo(&info);

    ModalAnswerer answerer;
    forget(login, answerer, UserName, {QStringLiteral("red")});
    QCOMPARE(stored().ErrorsNumber, QStringLiteral("1"));
    // Without the reset clearing it, the wrong answers red, green and yellow would make three
    // failures and lock; with it, the count ends at 2 and the state stays 正常.
    forget(login, answerer, UserName, {UserAnswer, QStringLiteral("new1"), QStringLiteral("new1")});
    QCOMPARE(answerer.texts(), QStringList({"答案错误!", "密码已修改，请使用新密码登录。"}));
    QCOMPARE(stored().ErrorsNumber, QStringLiteral("0"));

    for (const QString &wrong : {QStringLiteral("green"), QStringLiteral("yellow")})
        forget(login, answerer, UserName, {wrong});
    QCOMPARE(stored().State, QStringLiteral("正常"));
    // Two failures since the reset, one short of the lock.
    QCOMPARE(stored().ErrorsNumber, QStringLiteral("2"));
    answerer.clear();
    ::attempt(login, UserName, QStringLiteral("new1"));
    QCOMPARE(answerer.texts(), QStringList());
    // The new password logs in with no box.
    QCOMPARE(login.result(), int(QDialog::Accepted));
}

// The three ways of leaving the dialog without logging in.
void TestLogin::leavingRejects_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("cancel button") << "cancel";
    QTest::newRow("close box") << "close";
    QTest::newRow("escape") << "escape";
}

void TestLogin::leavingRejects()
{
    QFETCH(QString, way);
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    Struct_SystemInfo info;
    Login login;
    login.SetSystemInfo(&info);
    // The action is queued with a zero timer because exec() blocks; the timer fires inside exec's
    // own event loop, so the cancel, close or Escape reaches the dialog while it runs modally.
    QTimer::singleShot(0, &login, [&] {
        if (way == QStringLiteral("cancel"))
            login.findChild<QPushButton *>(QStringLiteral("btn_Cancle"))->click();
        else if (way == QStringLiteral("close"))
            login.close();
        else
            QTest::keyClick(&login, Qt::Key_Escape);
    });
    // Each way ends exec() with Rejected.
    QCOMPARE(login.exec(), int(QDialog::Rejected));
    // Leaving does not set a current user.
    QVERIFY(info.CurrentUser.Name.isEmpty());
}

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
