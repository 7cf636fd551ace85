// The account add and edit dialogs: the roles offered, the rights stored,
// the checks of the form, and that passwords and answers are only ever typed.
#include "admin/Admin.h"
#include "admin/AdminAdd.h"
#include "admin/AdminEdit.h"
#include "admin/Jurisdiction.h"

#include "data/LoginCheck.h"
#include "tests/admin/AccountFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ModalAnswerer.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace AccountFixtures;

namespace {
// These are the texts of the message boxes the dialogs show. The tests compare answerer.texts()
// with lists built from them.
const QString Success = QStringLiteral("添加数据成功!");
const QString Changed = QStringLiteral("数据修改成功!");
const QString BadForm = QStringLiteral("请输入正确的参数！");

// Looks a widget up by its object name. qFatal stops the whole run at once if it is missing, so a
// renamed widget fails here, clearly named, and not later through a null pointer.
template <class T>
T *child(QWidget &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no %s", name);
    return widget;
}

QLineEdit *edit(QWidget &dialog, const char *name) { return child<QLineEdit>(dialog, name); }
QComboBox *combo(QWidget &dialog, const char *name) { return child<QComboBox>(dialog, name); }

// Returns the entries of a combo box in the order shown. The tests use it to check which roles are
// offered.
QStringList items(QComboBox *box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

// Sets the four texts straight through setText, with no focus and no keys. The question and the
// expiration keep the dialog's defaults.
void fill(QWidget &dialog, const QString &name, const QString &password, const QString &confirm,
          const QString &answer)
{
    edit(dialog, "lineEdit_Name")->setText(name);
    edit(dialog, "lineEdit_Password")->setText(password);
    edit(dialog, "lineEdit_PasswordConfirm")->setText(confirm);
    edit(dialog, "lineEdit_Answer")->setText(answer);
}

// Calls the click slot of the button named pushButton directly, with no mouse event, so it also
// works on a dialog that was never shown.
void ok(QWidget &dialog)
{
    child<QPushButton>(dialog, "pushButton")->click();
}

// The record holds a snapshot of the account as stored at this moment. Later database changes do
// not reach it, and changedSinceTheLogin and pageOpenedAfterAChange depend on that.
Struct_SystemInfo loggedIn(const QString &name)
{
    Struct_SystemInfo info;
    info.CurrentUser = stored(name);
    return info;
}

// Every text a widget of the dialog shows or holds.
QStringList shownTexts(QWidget &dialog)
{
    QStringList texts;
    // text() is the value the field holds, and displayText() is what its echo mode shows, such as
    // bullets for a password. Collecting both finds a secret that is either held or shown.
    for (QLineEdit *line : dialog.findChildren<QLineEdit *>())
        texts << line->text() << line->displayText();
    for (QComboBox *box : dialog.findChildren<QComboBox *>())
        texts << items(box) << box->currentText();
    return texts;
}

// What the user does with mouse and keys. Input to a disabled widget is lost,
// as it is for the user.
void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
}

void type(QLineEdit *edit, const QString &text)
{
    // Click to focus, Ctrl+A to select all, Backspace to delete, then key presses. The new text
    // replaces the old and passes through the field's mask and checks just as a user's keys would.
    click(edit);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// What the user pastes from the clipboard, in place of the field's text.
void paste(QLineEdit *edit, const QString &text)
{
    // The text goes to the system clipboard and replaces the selection through Ctrl+V. This is how
    // characters that no key produces, such as NUL or a zero-width space, reach a field.
    QGuiApplication::clipboard()->setText(text);
    click(edit);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

// The expiration field's mask puts in the separators; the user types the digits.
void typeExpiration(QWidget &dialog, const QString &text)
{
    // Keeps only the digits: "2031-02-03 04:05:06" becomes "20310203040506" before it is typed.
    QString digits = text;
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    type(edit(dialog, "lineEdit_ExpirationDate"), digits);
}

// Picks an entry of a list that cannot be typed into with the arrow keys.
void choose(QComboBox *box, const QString &text)
{
    // Home moves to the first entry, and each Down moves one further until the text matches. If no
    // entry matches, the box ends on its last entry after at most count presses.
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < box->count() && box->currentText() != text; ++i)
        QTest::keyClick(box, Qt::Key_Down);
}

// Switches the named box in the rights dialog and presses its OK.
std::function<bool(QDialog *)> switchRight(const QString &box)
{
    // The returned handler goes to ModalAnswerer::setDialogHandler. It returns false and touches
    // nothing when the dialog is not a Jurisdiction.
    return [box](QDialog *dialog) {
        auto *rights = qobject_cast<Jurisdiction *>(dialog);
        if (!rights)
            return false;
        // A mouse click toggles the box whatever its state, so the same handler can grant a right
        // or take it away.
        click(rights->findChild<QCheckBox *>(box));
        click(rights->findChild<QPushButton *>(QStringLiteral("pushButton_OK")));
        return true;
    };
}

// Unchecks the named box in the rights dialog and presses its OK.
std::function<bool(QDialog *)> clearRight(const char *box, QSet<int> *shown = nullptr)
{
    // The flags the rights dialog opened with are recorded before anything changes. The box is
    // clicked only if it is checked, so a right that is already clear stays clear.
    return [box, shown](QDialog *dialog) {
        auto *rights = qobject_cast<Jurisdiction *>(dialog);
        if (!rights)
            return false;
        if (shown)
            *shown = setFlags(rights->GetUserInfo());
        QCheckBox *check = rights->findChild<QCheckBox *>(QLatin1String(box));
        if (check->isChecked())
            check->click();
        rights->findChild<QPushButton *>(QStringLiteral("pushButton_OK"))->click();
        return true;
    };
}
} // namespace

// Each test slot makes its own TestWorkDir. The formFaults rows show that a fresh directory holds
// one account, "admin", and no audit rows.
class TestAccountDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void administratorAddsAnAdministrator();
    void addedRights_data();
    void addedRights();
    void formFaults_data();
    void formFaults();
    void nameTaken();
    void rolesOfASupervisor();
    void operatorCannotAdd();
    void editShowsNoSecret();
    void editSecrets_data();
    void editSecrets();
    void editKeepsOrReplacesRights();
    void operatorEditsHimself();
    void ownQuestionSurvivesAnEdit();
    void editRefusals_data();
    void editRefusals();
    void englishRolesAreStoredInChinese();
    void editsByRole_data();
    void editsByRole();
    void supervisorPromotesWithWhatHeHolds();
    void supervisorAddsWithWhatHeHolds();
    void grantRecheckedOnSave();
    void blankAnswer_data();
    void blankAnswer();
    void changedSinceTheLogin_data();
    void changedSinceTheLogin();
    void pageOpenedAfterAChange_data();
    void pageOpenedAfterAChange();
    void supervisorExpiryCap_data();
    void supervisorExpiryCap();
    void lastAdministratorMargin_data();
    void lastAdministratorMargin();
    void typedExpiration_data();
    void typedExpiration();
};

void TestAccountDialogs::initTestCase()
{
    // The dialogs hash with AccountRules::HashIterations, and the fixtures hash with
    // TestWorkDir::HashIterations. Making them equal lets hashes from either side be checked
    // against the other.
    AccountRules::HashIterations = TestWorkDir::HashIterations;
}

void TestAccountDialogs::administratorAddsAnAdministrator()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    ModalAnswerer answerer;
    LogCapture log;
    Struct_SystemInfo info = loggedIn("admin");
    AdminAdd dialog;
    dialog.SetSystemInfo(&info);

    QCOMPARE(dialog.windowTitle(), QStringLiteral("添加用户"));
    // An administrator is offered all three roles, and the first one, Administrator, is
    // preselected.
    QCOMPARE(items(combo(dialog, "comboBox_Rights")), (QStringList{Administrator, Supervisor, Operator}));
    QCOMPARE(combo(dialog, "comboBox_Rights")->currentText(), Administrator);
    QVERIFY(combo(dialog, "comboBox_Problem")->isEditable());
    QCOMPARE(edit(dialog, "lineEdit_Password")->echoMode(), QLineEdit::Password);
    QCOMPARE(edit(dialog, "lineEdit_PasswordConfirm")->echoMode(), QLineEdit::Password);
    const QDateTime expires =
        QDateTime::fromString(edit(dialog, "lineEdit_ExpirationDate")->text(), TimeFormat);
    // The default expiration lies more than 364 days ahead.
    QVERIFY(expires > QDateTime::currentDateTime().addDays(364));

    // The login takes name and password without surrounding blanks.
    fill(dialog, QStringLiteral(" chief' -- "), QStringLiteral(" ") + Password, Password, Answer);
    ok(dialog);
    QCOMPARE(answerer.texts(), QStringList{Success});
    QCOMPARE(answerer.last().title, QStringLiteral("提示"));
    QCOMPARE(answerer.last().icon, QMessageBox::Information);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    const Tool::Struct_UesrManagement user = stored(QStringLiteral("chief' --"));
    QCOMPARE(user.Rights, Administrator);
    // The Administrator role gets every one of the 25 flags.
    QCOMPARE(setFlags(user), allFlags());
    QCOMPARE(user.State, QStringLiteral("正常"));
    QCOMPARE(user.ErrorsNumber, QStringLiteral("0"));
    QCOMPARE(user.ExpirationDate, expires.toString(TimeFormat));
    // The creation time is the moment of the save, within a minute.
    QVERIFY(qAbs(QDateTime::fromString(user.CreatedTime, TimeFormat).secsTo(QDateTime::currentDateTime())) < 60);
    QVERIFY(PasswordHash::verify(Answer, user.Answer));
    const QList<Tool::Struct_AuditLog> audit = auditRows();
    QCOMPARE(audit.size(), 1);
    QCOMPARE(audit.last().Type, QStringLiteral("用户管理-添加"));
    QCOMPARE(audit.last().Operator, QStringLiteral("admin"));
    QCOMPARE(audit.last().Details, QStringLiteral("添加用户：chief' --"));
    // The log never contains the typed secrets, nor their stored hashes.
    for (const QString &secret : {Password, Answer, user.Password, user.Answer})
        QVERIFY(!log.allText().contains(secret));

    // The new account can log in at once, typed as the login takes it.
    Tool::Struct_UesrManagement loggedIn;
    // Logging in with the trimmed name and the bare password proves the stored hash matches the
    // trimmed password.
    QCOMPARE(LoginCheck::logIn(QStringLiteral("chief' --"), Password, QDateTime::currentDateTime(), &loggedIn),
             LoginCheck::Outcome::Success);
    QCOMPARE(loggedIn.Rights, Administrator);
}

void TestAccountDialogs::addedRights_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("openRights");  // clears "系统设置" in the rights dialog
    QTest::addColumn<QString>("roleAfter"); // chosen after the rights dialog; empty: none
    QTest::addColumn<QString>("storedRole");
    QTest::addColumn<QSet<int>>("flags");
    // Supervisor defaults are all flags except the nine administrator-only ones: 25 - 9 = 16
    // flags.
    const QSet<int> supervisor = allFlags().subtract(administratorOnlyFlags());
    QTest::newRow("supervisor defaults") << Supervisor << false << QString() << Supervisor << supervisor;
    QTest::newRow("operator defaults") << Operator << false << QString() << Operator << QSet<int>{9, 16, 18, 19, 20};
    // Clearing 系统设置 takes flag 2 out of the 16 supervisor defaults, leaving 15.
    QTest::newRow("cleared right is stored") << Supervisor << true << QString() << Supervisor
                                             << supervisor - QSet<int>{2};
    // A role chosen after the rights dialog replaces the edited rights with that role's defaults,
    // here the operator's five flags.
    QTest::newRow("a later role brings its defaults") << Supervisor << true << Operator << Operator
                                                      << everyRoleFlags();
}

void TestAccountDialogs::addedRights()
{
    QFETCH(QString, role);
    QFETCH(bool, openRights);
    QFETCH(QString, roleAfter);
    QFETCH(QString, storedRole);
    QFETCH(QSet<int>, flags);
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    ModalAnswerer answerer;
    QSet<int> shown;
    // Every row installs the handler, but it only acts when the rights button opens a Jurisdiction
    // dialog. shown receives the flags the dialog started with.
    answerer.setDialogHandler(clearRight("checkBox_SystemSet", &shown));
    Struct_SystemInfo info = loggedIn("admin");
    AdminAdd dialog;
    dialog.SetSystemInfo(&info);
    fill(dialog, QStringLiteral("new"), Password, Password, Answer);
    combo(dialog, "comboBox_Rights")->setCurrentText(role);
    if (openRights) {
        child<QPushButton>(dialog, "pushButton_Jurisdiction")->click();
        // The rights dialog started from the defaults of the role chosen.
        QCOMPARE(shown, allFlags().subtract(administratorOnlyFlags()));
        // Opening and confirming the rights dialog stores nothing: the table still holds only
        // "admin".
        QCOMPARE(RecordFixtures::rowCount(QStringLiteral("UesrManagement")), 1);
    }
    if (!roleAfter.isEmpty())
        combo(dialog, "comboBox_Rights")->setCurrentText(roleAfter);
    ok(dialog);
    QCOMPARE(answerer.texts(), QStringList{Success});
    QCOMPARE(stored("new").Rights, storedRole);
    QCOMPARE(setFlags(stored("new")), flags);
}

void TestAccountDialogs::formFaults_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expiration");
    QTest::addColumn<QString>("message");
    // A valid date far in the future, so only the field under test can be refused.
    const QString good = QStringLiteral("2031-06-30 12:00:00");
    QTest::newRow("empty name") << "" << "pw" << "pw" << "q?" << "a" << good << BadForm;
    // A name made only of blanks counts as empty, as the trimming in
    // administratorAddsAnAdministrator would leave it.
    QTest::newRow("blank name") << "   " << "pw" << "pw" << "q?" << "a" << good << BadForm;
    QTest::newRow("empty password") << "n" << "" << "" << "q?" << "a" << good << BadForm;
    QTest::newRow("blank password") << "n" << "  " << "  " << "q?" << "a" << good << BadForm;
    QTest::newRow("empty question") << "n" << "pw" << "pw" << "" << "a" << good << BadForm;
    QTest::newRow("empty answer") << "n" << "pw" << "pw" << "q?" << "" << good << BadForm;
    QTest::newRow("passwords differ") << "n" << "pw" << "pW" << "q?" << "a" << good
                                      << QStringLiteral("两次输入的密码不一致!");
    // An empty confirmation is reported as a mismatch, not as a missing field.
    QTest::newRow("confirmation missing") << "n" << "pw" << "" << "q?" << "a" << good
                                          << QStringLiteral("两次输入的密码不一致!");
    QTest::newRow("incomplete expiration") << "n" << "pw" << "pw" << "q?" << "a" << "2031-06-30 12:"
                                           << QStringLiteral("请输入正确的有效期!");
    // The text is complete but names a day that does not exist.
    QTest::newRow("no such day") << "n" << "pw" << "pw" << "q?" << "a" << "2031-02-30 12:00:00"
                                 << QStringLiteral("请输入正确的有效期!");
}

void TestAccountDialogs::formFaults()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, confirm);
    QFETCH(QString, problem);
    QFETCH(QString, answer);
    QFETCH(QString, expiration);
    QFETCH(QString, message);
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    ModalAnswerer answerer;
    Struct_SystemInfo info = loggedIn("admin");
    AdminAdd dialog;
    dialog.SetSystemInfo(&info);
    fill(dialog, name, password, confirm, answer);
    combo(dialog, "comboBox_Problem")->setCurrentText(problem);
    edit(dialog, "lineEdit_ExpirationDate")->setText(expiration);
    ok(dialog);
    QCOMPARE(answerer.texts(), QStringList{message});
    QCOMPARE(answerer.last().title, QStringLiteral("警告"));
    QVERIFY(dialog.result() != QDialog::Accepted);
    // A refused form stores no account and writes no audit row.
    QCOMPARE(RecordFixtures::rowCount(QStringLiteral("UesrManagement")), 1);
    QCOMPARE(RecordFixtures::rowCount(QStringLiteral("AuditLog")), 0);
}

void TestAccountDialogs::nameTaken()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    ModalAnswerer answerer;
    Struct_SystemInfo info = loggedIn("admin");
    AdminAdd dialog;
    dialog.SetSystemInfo(&info);
    // The hash is kept so the test can show the existing account was not overwritten by the
    // refused add.
    const QString before = stored("admin").Password;
    fill(dialog, QStringLiteral("admin"), Password, Password, Answer);
    ok(dialog);
    QCOMPARE(answerer.texts(), QStringList{"添加数据失败!"});
    QVERIFY(dialog.result() != QDialog::Accepted);
    QCOMPARE(stored("admin").Password, before);
    QCOMPARE(RecordFixtures::rowCount(QStringLiteral("AuditLog")), 0);
}

void TestAccountDialogs::rolesOfASupervisor()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(add(QStringLiteral("sup"), Supervisor));
    Struct_SystemInfo info = loggedIn("sup");
    AdminAdd adding;
    adding.SetSystemInfo(&info);
    // A supervisor is never offered Administrator, in the add dialog or in the edit dialog.
    QCOMPARE(items(combo(adding, "comboBox_Rights")), (QStringList{Supervisor, Operator}));
    AdminEdit editing;
    editing.SetSystemInfo(&info, stored("sup"));
    QCOMPARE(items(combo(editing, "comboBox_Rights")), (QStringList{Supervisor, Operator}));
    QCOMPARE(combo(editing, "comboBox_Rights")->currentText(), Supervisor);
}

void TestAccountDialogs::operatorCannotAdd()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    Tool::Struct_UesrManagement op = account(QStringLiteral("op"), Operator);
    op.AdminAdd = true; // from stored data: still no role to hand out
    QVERIFY(Tool::addUesrManagement(op));
    ModalAnswerer answerer;
    Struct_SystemInfo info = loggedIn("op");
    AdminAdd dialog;
    dialog.SetSystemInfo(&info);
    // An operator has no role to give, so the box is empty. Saving with no role is then refused as
    // a bad form.
    QCOMPARE(combo(dialog, "comboBox_Rights")->count(), 0);
    fill(dialog, QStringLiteral("new"), Password, Password, Answer);
    ok(dialog);
    QCOMPARE(answerer.texts(), QStringList{BadForm});
    QVERIFY(!exists(QStringLiteral("new")));
}

void TestAccountDialogs::editShowsNoSecret()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(add(QStringLiteral("o'brien"), Operator));
    const Tool::Struct_UesrManagement user = stored("o'brien");
    Struct_SystemInfo info = loggedIn("admin");
    AdminEdit dialog;
    dialog.SetSystemInfo(&info, user);

    QCOMPARE(dialog.windowTitle(), QStringLiteral("用户修改"));
    QVERIFY(dialog.isModal());
    QCOMPARE(edit(dialog, "lineEdit_Name")->text(), user.Name);
    // The account name is shown but cannot be changed in the edit dialog.
    QVERIFY(!edit(dialog, "lineEdit_Name")->isEnabled());
    for (const char *secret : {"lineEdit_Password", "lineEdit_PasswordConfirm", "lineEdit_Answer"}) {
        QCOMPARE(edit(dialog, secret)->text(), QString());
        QCOMPARE(edit(dialog, secret)->echoMode(), QLineEdit::Password);
    }
    // The question cannot be edited here, since the stored answer belongs to the stored question.
    QVERIFY(!combo(dialog, "comboBox_Problem")->isEditable());
    QCOMPARE(items(combo(dialog, "comboBox_State")), (QStringList{"正常", "锁定"}));
    QCOMPARE(combo(dialog, "comboBox_Rights")->currentText(), Operator);
    QCOMPARE(edit(dialog, "lineEdit_ExpirationDate")->text(), user.ExpirationDate);
    QCOMPARE(edit(dialog, "lineEdit_Remarks")->text(), user.Remarks);
    // Every shown or held text is joined into one string, so a single search finds a secret in any
    // widget.
    const QString shown = shownTexts(dialog).join(QLatin1Char('\n'));
    for (const QString &secret : {Password, Answer, user.Password, user.Answer})
        QVERIFY(!shown.contains(secret));
}

void TestAccountDialogs::editSecrets_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("passwordAfter"); // verifies against the stored hash
    QTest::addColumn<QString>("answerAfter");
    // Empty password, confirmation and answer fields keep the stored password and answer.
    QTest::newRow("nothing typed keeps both") << "" << "" << "" << Changed << Password << Answer;
    QTest::newRow("new password") << "fresh pw" << "fresh pw" << "" << Changed << "fresh pw" << Answer;
    QTest::newRow("new answer") << "" << "" << "fresh answer" << Changed << Password << "fresh answer";
    QTest::newRow("passwords differ") << "fresh pw" << "fresh" << "" << "两次输入的密码不一致!" << Password
                                      << Answer;
    // A confirmation typed without a password still counts as a mismatch.
    QTest::newRow("confirmation alone") << "" << "fresh pw" << "" << "两次输入的密码不一致!" << Password << Answer;
}

void TestAccountDialogs::editSecrets()
{
    QFETCH(QString, password);
    QFETCH(QString, confirm);
    QFETCH(QString, answer);
    QFETCH(QString, message);
    QFETCH(QString, passwordAfter);
    QFETCH(QString, answerAfter);
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(add(QStringLiteral("op"), Operator));
    ModalAnswerer answerer;
    LogCapture log;
    Struct_SystemInfo info = loggedIn("admin");
    AdminEdit dialog;
    dialog.SetSystemInfo(&info, stored("op"));
    edit(dialog, "lineEdit_Password")->setText(password);
    edit(dialog, "lineEdit_PasswordConfirm")->setText(confirm);
    edit(dialog, "lineEdit_Answer")->setText(answer);
    ok(dialog);

    QCOMPARE(answerer.texts(), QStringList{message});
    const Tool::Struct_UesrManagement after = stored("op");
    // The stored answer is a hash, so it is checked with PasswordHash::verify and not compared as
    // text.
    QVERIFY(PasswordHash::verify(answerAfter, after.Answer));
    const QList<Tool::Struct_AuditLog> audit = auditRows();
    if (message == Changed) {
        QCOMPARE(audit.size(), 1);
        QCOMPARE(audit.last().Type, QStringLiteral("用户管理-修改"));
        QCOMPARE(audit.last().Details, QStringLiteral("修改用户：op"));
    } else {
        QCOMPARE(audit.size(), 0);
    }
    // Empty strings are skipped because any log text contains the empty string, so the check would
    // always fail on them.
    for (const QString &secret : {password, confirm, answer, after.Password, after.Answer}) {
        if (!secret.isEmpty())
            QVERIFY(!log.allText().contains(secret));
    }
    // A successful login with passwordAfter proves which password the stored hash now holds.
    Tool::Struct_UesrManagement loggedIn;
    QCOMPARE(LoginCheck::logIn(QStringLiteral("op"), passwordAfter, QDateTime::currentDateTime(), &loggedIn),
             LoginCheck::Outcome::Success);
}

void TestAccountDialogs::editKeepsOrReplacesRights()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    Tool::Struct_UesrManagement sup = account(QStringLiteral("sup"), Supervisor);
    // One supervisor default is taken away, so the account's rights differ from its role's
    // defaults.
    sup.SystemSet = false;
    QVERIFY(Tool::addUesrManagement(sup));
    const QSet<int> individual = setFlags(stored("sup"));
    ModalAnswerer answerer;
    Struct_SystemInfo info = loggedIn("admin");
    {
        AdminEdit dialog;
        dialog.SetSystemInfo(&info, stored("sup"));
        // Saving without a change keeps the individual rights, not the role's defaults.
        ok(dialog);
    }
    QCOMPARE(setFlags(stored("sup")), individual);
    {
        AdminEdit dialog;
        dialog.SetSystemInfo(&info, stored("sup"));
        // Changing the role replaces the rights with the new role's defaults, here the operator's
        // five flags.
        combo(dialog, "comboBox_Rights")->setCurrentText(Operator);
        ok(dialog);
    }
    QCOMPARE(stored("sup").Rights, Operator);
    QCOMPARE(setFlags(stored("sup")), everyRoleFlags());
    QCOMPARE(answerer.texts(), (QStringList{Changed, Changed}));
}

void TestAccountDialogs::operatorEditsHimself()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    Tool::Struct_UesrManagement op = account(QStringLiteral("op"), Operator);
    op.CalibrationStartUp = false; // taken away by an administrator
    QVERIFY(Tool::addUesrManagement(op));
    const Tool::Struct_UesrManagement before = stored("op");
    ModalAnswerer answerer;
    Struct_SystemInfo info = loggedIn("op");
    AdminEdit dialog;
    dialog.SetSystemInfo(&info, before);

    // For his own account an operator cannot change the role, the expiration or the rights.
    QVERIFY(!combo(dialog, "comboBox_Rights")->isEnabled());
    QVERIFY(!edit(dialog, "lineEdit_ExpirationDate")->isEnabled());
    QVERIFY(!child<QPushButton>(dialog, "pushButton_Jurisdiction")->isEnabled());
    // He may still lock himself and change his remarks.
    combo(dialog, "comboBox_State")->setCurrentText(QStringLiteral("锁定"));
    edit(dialog, "lineEdit_Remarks")->setText(QStringLiteral("night shift"));
    ok(dialog);

    QCOMPARE(answerer.texts(), QStringList{Changed});
    const Tool::Struct_UesrManagement after = stored("op");
    QCOMPARE(after.Rights, Operator);
    // The right an administrator took away stays away after his own save.
    QCOMPARE(setFlags(after), setFlags(before));
    QCOMPARE(after.ExpirationDate, before.ExpirationDate);
    QCOMPARE(after.State, QStringLiteral("锁定"));
    QCOMPARE(after.Remarks, QStringLiteral("night shift"));
}

void TestAccountDialogs::ownQuestionSurvivesAnEdit()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    ModalAnswerer answerer;
    Struct_SystemInfo info = loggedIn("admin");
    {
        AdminAdd dialog;
        dialog.SetSystemInfo(&info);
        fill(dialog, QStringLiteral("new"), Password, Password, Answer);
        // The add dialog's question box is editable, so a question that is not in its list can be
        // entered.
        combo(dialog, "comboBox_Problem")->setCurrentText(QStringLiteral("first pet's name?"));
        ok(dialog);
    }
    QCOMPARE(stored("new").Problem, QStringLiteral("first pet's name?"));
    {
        AdminEdit dialog;
        dialog.SetSystemInfo(&info, stored("new"));
        // The edit dialog shows the stored question even though its box cannot be edited.
        QCOMPARE(combo(dialog, "comboBox_Problem")->currentText(), QStringLiteral("first pet's name?"));
        ok(dialog);
    }
    // The stored answer belongs to this question, so the question stays.
    QCOMPARE(stored("new").Problem, QStringLiteral("first pet's name?"));
    QCOMPARE(answerer.texts(), (QStringList{Success, Changed}));
}

void TestAccountDialogs::editRefusals_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("message");
    // The only administrator demotes himself, which would leave no usable administrator.
    QTest::newRow("last administrator demoted") << "admin" << "admin" << Supervisor
                                                << QStringLiteral("不能保存admin：至少须留一个状态正常、有效期还有1天以上的管理员!");
    // A supervisor opens the administrator's account and tries to change it.
    QTest::newRow("supervisor handed an administrator") << "sup" << "admin" << Supervisor
                                                        << QStringLiteral("没有权限进行此操作!");
    // "ghost" is built by account() but never stored, so the save finds no row to change.
    QTest::newRow("account gone meanwhile") << "admin" << "ghost" << Operator << QStringLiteral("修改数据失败!");
}

void TestAccountDialogs::editRefusals()
{
    QFETCH(QString, current);
    QFETCH(QString, target);
    QFETCH(QString, role);
    QFETCH(QString, message);
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(add(QStringLiteral("sup"), Supervisor));
    ModalAnswerer answerer;
    Struct_SystemInfo info = loggedIn(current);
    // An account that does not exist is built in memory only, so the edit dialog can still be
    // opened for it.
    const Tool::Struct_UesrManagement before = exists(target) ? stored(target) : account(target, Operator);
    AdminEdit dialog;
    dialog.SetSystemInfo(&info, before);
    combo(dialog, "comboBox_Rights")->setCurrentText(role);
    edit(dialog, "lineEdit_Remarks")->setText(QStringLiteral("changed"));
    ok(dialog);

    QCOMPARE(answerer.texts(), QStringList{message});
    QVERIFY(dialog.result() != QDialog::Accepted);
    // An existing target keeps its role and remarks. A missing one is not created by the refused
    // save.
    if (exists(target)) {
        QCOMPARE(stored(target).Rights, before.Rights);
        QCOMPARE(stored(target).Remarks, before.Remarks);
    } else {
        QVERIFY(!exists(target));
    }
    QCOMPARE(RecordFixtures::rowCount(QStringLiteral("AuditLog")), 0);
}

void TestAccountDialogs::englishRolesAreStoredInChinese()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    // The translator stays installed until english goes out of scope at the end of the slot.
    English english(dir);
    QVERIFY(english.installed);
    QVERIFY(add(QStringLiteral("op"), Operator));
    ModalAnswerer answerer;
    Struct_SystemInfo info = loggedIn("admin");
    {
        AdminAdd dialog;
        dialog.SetSystemInfo(&info);
        // With the English translation the roles are shown in English.
        QCOMPARE(items(combo(dialog, "comboBox_Rights")), (QStringList{"Administrator", "Supervisor", "Operator"}));
        fill(dialog, QStringLiteral("new"), Password, Password, Answer);
        combo(dialog, "comboBox_Rights")->setCurrentText(QStringLiteral("Supervisor"));
        ok(dialog);
    }
    {
        AdminEdit dialog;
        dialog.SetSystemInfo(&info, stored("op"));
        QCOMPARE(combo(dialog, "comboBox_State")->currentText(), QStringLiteral("Normal"));
        combo(dialog, "comboBox_State")->setCurrentText(QStringLiteral("Locked"));
        ok(dialog);
    }
    QCOMPARE(answerer.texts(), (QStringList{"Data added!", "Data changed!"}));
    // The English choice is stored under its Chinese role name.
    QCOMPARE(stored("new").Rights, Supervisor);
    QCOMPARE(setFlags(stored("new")), allFlags().subtract(administratorOnlyFlags()));
    // "Locked" chosen in English is stored as 锁定.
    QCOMPARE(stored("op").State, QStringLiteral("锁定"));
}

namespace {
// An account whose three rights an administrator has taken away: 系统设置 (2),
// 用户添加 (21) and 日志下载 (23).
void addRestrictedSupervisor()
{
    // All three rights are outside the administrator-only set, so each removal really changes the
    // supervisor's stored rights.
    Tool::Struct_UesrManagement sup = account(QStringLiteral("sup"), Supervisor);
    sup.SystemSet = sup.AdminAdd = sup.LogDownload = false;
    QVERIFY(Tool::addUesrManagement(sup));
}

QSet<int> restrictedSupervisorRights()
{
    // 16 supervisor defaults minus flags 2, 21 and 23 leaves 13 flags.
    return allFlags().subtract(administratorOnlyFlags()) - QSet<int>{2, 21, 23};
}

// The refusals that protect the last usable administrator, for a save and for a delete.
const QString LastAdministratorChanged = QStringLiteral("不能保存admin：至少须留一个状态正常、有效期还有1天以上的管理员!");
const QString LastAdministratorDeleted = QStringLiteral("不能删除admin：至少须留一个状态正常、有效期还有1天以上的管理员!");
const QString DeleteQuestion = QStringLiteral("是否删除选中的用户?");
} // namespace

void TestAccountDialogs::editsByRole_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("target");
    // The second administrator is "boss". It is not stored for "", and it is stored as given for
    // "usable", "expired" and "locked".
    QTest::addColumn<QString>("second");  // the other administrator "boss": "", "usable", "expired", "locked"
    QTest::addColumn<QString>("action");  // role, rights, expiry, state, delete
    QTest::addColumn<QString>("value");   // the role, the box switched, the expiration, the state
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("applied");

    const QStringList changed{Changed};
    const QString future = QStringLiteral("2030-06-30 08:00:00");
    const QString past = QStringLiteral("2020-01-01 00:00:00");
    const QString malformed = QStringLiteral("2020-13-45 99:99:99");
    const QString locked = QStringLiteral("锁定");
    // row() returns the QTestData a new row feeds, so each row can be written in one chained
    // expression.
    const auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };

    // An administrator, beside a second one who can log in.
    row("admin, self, usable second: role") << "admin" << "admin" << "usable" << "role" << Supervisor << changed << true;
    row("admin, self, usable second: rights") << "admin" << "admin" << "usable" << "rights" << "checkBox_SQLBackups"
                                              << changed << true;
    row("admin, self, usable second: expiry") << "admin" << "admin" << "usable" << "expiry" << past << changed << true;
    row("admin, self, usable second: state") << "admin" << "admin" << "usable" << "state" << locked << changed << true;
    row("admin, self, usable second: delete") << "admin" << "admin" << "usable" << "delete" << ""
                                              << QStringList{DeleteQuestion} << true;
    // The last administrator who can log in.
    for (const char *second : {"", "expired", "locked"}) {
        // An empty C string appears as "none" in the row name.
        const QString prefix = QStringLiteral("admin, self, second %1: ").arg(*second ? second : "none");
        QTest::newRow(qPrintable(prefix + "role")) << "admin" << "admin" << second << "role" << Operator
                                                   << QStringList{LastAdministratorChanged} << false;
        // Taking the SQL backup right from the last administrator is allowed; only his role,
        // expiration, state and existence are guarded.
        QTest::newRow(qPrintable(prefix + "rights")) << "admin" << "admin" << second << "rights"
                                                     << "checkBox_SQLBackups" << changed << true;
        QTest::newRow(qPrintable(prefix + "expiry")) << "admin" << "admin" << second << "expiry" << past
                                                     << QStringList{LastAdministratorChanged} << false;
        // A later expiration keeps him usable, so it is accepted.
        QTest::newRow(qPrintable(prefix + "later expiry")) << "admin" << "admin" << second << "expiry" << future
                                                           << changed << true;
        QTest::newRow(qPrintable(prefix + "state")) << "admin" << "admin" << second << "state" << locked
                                                    << QStringList{LastAdministratorChanged} << false;
        // The delete question is shown and answered first; the refusal comes after it.
        QTest::newRow(qPrintable(prefix + "delete")) << "admin" << "admin" << second << "delete" << ""
                                                     << QStringList{DeleteQuestion, LastAdministratorDeleted} << false;
    }
    // A date that cannot exist is refused before any other check.
    row("admin, self: malformed expiry") << "admin" << "admin" << "usable" << "expiry" << malformed
                                         << QStringList{"请输入正确的有效期!"} << false;
    // An administrator on others.
    row("admin, operator: role") << "admin" << "op" << "" << "role" << Supervisor << changed << true;
    row("admin, operator: rights") << "admin" << "op" << "" << "rights" << "checkBox_CalibrationStartUp" << changed
                                   << true;
    row("admin, operator: expiry") << "admin" << "op" << "" << "expiry" << future << changed << true;
    row("admin, operator: malformed expiry") << "admin" << "op" << "" << "expiry" << malformed
                                             << QStringList{"请输入正确的有效期!"} << false;
    row("admin, operator: state") << "admin" << "op" << "" << "state" << locked << changed << true;
    row("admin, operator: delete") << "admin" << "op" << "" << "delete" << "" << QStringList{DeleteQuestion} << true;
    // admin may delete boss when boss is expired, since admin himself stays usable.
    row("admin, expired second: delete") << "admin" << "boss" << "expired" << "delete" << ""
                                         << QStringList{DeleteQuestion} << true;

    // A supervisor whose rights an administrator has restricted: his own role,
    // rights and expiration stay; he has no right to delete.
    row("sup, self: role") << "sup" << "sup" << "" << "role" << Operator << changed << false;
    row("sup, self: rights") << "sup" << "sup" << "" << "rights" << "checkBox_SystemSet" << changed << false;
    row("sup, self: expiry") << "sup" << "sup" << "" << "expiry" << "2099-12-31 23:59:59" << changed << false;
    row("sup, self: state") << "sup" << "sup" << "" << "state" << locked << changed << true;
    // An empty message list means the delete button shows not even the question.
    row("sup, self: delete") << "sup" << "sup" << "" << "delete" << "" << QStringList() << false;
    row("sup, operator: role") << "sup" << "op" << "" << "role" << Supervisor << changed << true;
    row("sup, operator: held right") << "sup" << "op" << "" << "rights" << "checkBox_CalibrationStartUp" << changed
                                     << true;
    // Before his own expiration, which lies a month ahead.
    row("sup, operator: expiry") << "sup" << "op" << "" << "expiry"
                                 << QDateTime::currentDateTime().addDays(10).toString(TimeFormat) << changed << true;
    row("sup, operator: state") << "sup" << "op" << "" << "state" << locked << changed << true;
    row("sup, operator: delete") << "sup" << "op" << "" << "delete" << "" << QStringList() << false;

    // An operator changes nothing of his own but the state and the secrets.
    row("op, self: role") << "op" << "op" << "" << "role" << Supervisor << changed << false;
    // His own rights cannot be raised by an operator: the click lands on a disabled rights button
    // and is lost.
    row("op, self: rights") << "op" << "op" << "" << "rights" << "checkBox_CalibrationStartUp" << changed << false;
    row("op, self: expiry") << "op" << "op" << "" << "expiry" << future << changed << false;
    row("op, self: state") << "op" << "op" << "" << "state" << locked << changed << true;
    row("op, self: delete") << "op" << "op" << "" << "delete" << "" << QStringList() << false;
}

void TestAccountDialogs::editsByRole()
{
    QFETCH(QString, current);
    QFETCH(QString, target);
    QFETCH(QString, second);
    QFETCH(QString, action);
    QFETCH(QString, value);
    QFETCH(QStringList, messages);
    QFETCH(bool, applied);
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    if (!second.isEmpty()) {
        Tool::Struct_UesrManagement boss = account(QStringLiteral("boss"), Administrator);
        if (second == QLatin1String("expired"))
            boss.ExpirationDate = QStringLiteral("2021-01-01 00:00:00");
        if (second == QLatin1String("locked"))
            boss.State = QStringLiteral("锁定");
        QVERIFY(Tool::addUesrManagement(boss));
    }
    // sup and op exist in every row; boss exists only when the row names a second administrator.
    addRestrictedSupervisor();
    QVERIFY(add(QStringLiteral("op"), Operator));
    const Tool::Struct_UesrManagement before = stored(target);
    // Every row's target must exist, or before would be an empty record.
    QVERIFY(!before.Name.isEmpty());

    ModalAnswerer answerer;
    Struct_SystemInfo info = loggedIn(current);
    // For a delete, the question is answered Yes, the target's check box in column 0 is ticked by
    // matching the name in column 1, and then Delete is pressed.
    if (action == QLatin1String("delete")) {
        answerer.queueAnswer(QMessageBox::Yes);
        Admin page;
        page.SetSystemInfo(&info);
        page.show();
        auto *table = page.findChild<QTableWidget *>(QStringLiteral("tableWidget_List"));
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->item(row, 1)->text() == target)
                click(table->cellWidget(row, 0)->findChild<QCheckBox *>());
        }
        click(child<QPushButton>(page, "pushButton_Delete"));
        QCOMPARE(answerer.texts(), messages);
        // The account is gone exactly when the delete was applied.
        QCOMPARE(exists(target), !applied);
        return;
    }

    // The handler is installed for every row, but only the rights action opens the Jurisdiction
    // dialog, where value names the box to switch.
    answerer.setDialogHandler(switchRight(value));
    AdminEdit dialog;
    dialog.SetSystemInfo(&info, before);
    dialog.show();
    if (action == QLatin1String("role"))
        choose(combo(dialog, "comboBox_Rights"), Tool::toDisplayText(value));
    else if (action == QLatin1String("rights"))
        click(child<QPushButton>(dialog, "pushButton_Jurisdiction"));
    else if (action == QLatin1String("expiry"))
        typeExpiration(dialog, value);
    else if (action == QLatin1String("state"))
        choose(combo(dialog, "comboBox_State"), Tool::toDisplayText(value));
    click(child<QPushButton>(dialog, "pushButton"));

    QCOMPARE(answerer.texts(), messages);
    const Tool::Struct_UesrManagement after = stored(target);
    // The expected record starts as the stored one, and a change the row marks as applied is
    // repeated on it by hand.
    Tool::Struct_UesrManagement expected = before;
    if (applied) {
        if (action == QLatin1String("role"))
            AccountRules::applyDefaultRights(expected, value, AccountRules::grantableRights(info.CurrentUser));
        else if (action == QLatin1String("expiry"))
            expected.ExpirationDate = value;
        else if (action == QLatin1String("state"))
            expected.State = value;
        else {
            // "checkBox_SQLBackups".mid(9) is "SQLBackups", because "checkBox_" has nine
            // characters. Its index in rightColumns selects the flag to flip.
            bool *flag = RecordCodec::rights(expected).at(RecordCodec::rightColumns().indexOf(value.mid(9)));
            *flag = !*flag;
        }
    }
    QCOMPARE(RecordFixtures::fields(after), RecordFixtures::fields(expected));
    QCOMPARE(setFlags(after), setFlags(expected));
    // One audit row exists exactly when the only message was Changed. This includes the rows where
    // the save reports success but keeps the guarded fields.
    QCOMPARE(RecordFixtures::rowCount(QStringLiteral("AuditLog")), messages == QStringList{Changed} ? 1 : 0);
}

void TestAccountDialogs::supervisorPromotesWithWhatHeHolds()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    addRestrictedSupervisor();
    QVERIFY(add(QStringLiteral("op"), Operator));
    ModalAnswerer answerer;
    QSet<int> enabled;
    answerer.setDialogHandler([&enabled](QDialog *dialog) {
        auto *rights = qobject_cast<Jurisdiction *>(dialog);
        if (!rights)
            return false;
        for (QCheckBox *box : rights->findChildren<QCheckBox *>()) {
            // Each enabled box's name without the "checkBox_" prefix gives its flag index, so
            // enabled ends up as the set of rights he may hand out.
            if (box->isEnabled())
                enabled << RecordCodec::rightColumns().indexOf(box->objectName().mid(9));
        }
        // The boxes of what he lacks do not switch.
        for (const char *name : {"checkBox_SystemSet", "checkBox_AdminAdd", "checkBox_LogDownload"})
            click(rights->findChild<QCheckBox *>(QLatin1String(name)));
        click(rights->findChild<QPushButton *>(QStringLiteral("pushButton_OK")));
        return true;
    });
    Struct_SystemInfo info = loggedIn("sup");
    AdminEdit dialog;
    dialog.SetSystemInfo(&info, stored("op"));
    dialog.show();
    choose(combo(dialog, "comboBox_Rights"), Supervisor);
    click(child<QPushButton>(dialog, "pushButton_Jurisdiction"));
    // The enabled boxes are exactly the 13 rights he holds.
    QCOMPARE(enabled, restrictedSupervisorRights());
    click(child<QPushButton>(dialog, "pushButton"));

    QCOMPARE(answerer.texts(), QStringList{Changed});
    QCOMPARE(stored("op").Rights, Supervisor);
    // The promoted operator gets his 13 rights. The clicks on the boxes he lacks were lost on
    // disabled widgets.
    QCOMPARE(setFlags(stored("op")), restrictedSupervisorRights());
}

void TestAccountDialogs::supervisorAddsWithWhatHeHolds()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    Tool::Struct_UesrManagement sup = account(QStringLiteral("sup"), Supervisor);
    // He lacks 系统设置 (2) and 日志下载 (23), but keeps 用户添加 and may still add.
    sup.SystemSet = sup.LogDownload = false;
    QVERIFY(Tool::addUesrManagement(sup));
    ModalAnswerer answerer;
    Struct_SystemInfo info = loggedIn("sup");
    AdminAdd dialog;
    dialog.SetSystemInfo(&info);
    dialog.show();
    type(edit(dialog, "lineEdit_Name"), QStringLiteral("new"));
    type(edit(dialog, "lineEdit_Password"), Password);
    type(edit(dialog, "lineEdit_PasswordConfirm"), Password);
    type(edit(dialog, "lineEdit_Answer"), Answer);
    // Supervisor is the first role a supervisor is offered, so it is preselected.
    QCOMPARE(combo(dialog, "comboBox_Rights")->currentText(), Supervisor);
    click(child<QPushButton>(dialog, "pushButton"));

    QCOMPARE(answerer.texts(), QStringList{Success});
    QCOMPARE(stored("new").Rights, Supervisor);
    // The new supervisor's defaults are cut down to what the adding supervisor holds: 16 minus
    // flags 2 and 23.
    QCOMPARE(setFlags(stored("new")), allFlags().subtract(administratorOnlyFlags()) - QSet<int>({2, 23}));
}

void TestAccountDialogs::grantRecheckedOnSave()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(add(QStringLiteral("sup"), Supervisor));
    QVERIFY(add(QStringLiteral("op"), Operator));
    ModalAnswerer answerer;
    Struct_SystemInfo info = loggedIn("sup");
    AdminEdit dialog;
    dialog.SetSystemInfo(&info, stored("op"));
    dialog.show();
    choose(combo(dialog, "comboBox_Rights"), Supervisor);

    // Meanwhile an administrator takes "用户添加" from the supervisor.
    Tool::Struct_UesrManagement sup = stored("sup");
    sup.AdminAdd = false;
    // The change reaches the database while the dialog is open. The dialog's copy of sup still has
    // the right.
    QVERIFY(Tool::modifyUesrManagement(sup));
    click(child<QPushButton>(dialog, "pushButton"));

    // The save reads sup's rights again, finds 用户添加 gone, and refuses to promote to Supervisor.
    QCOMPARE(answerer.texts(), QStringList{"不能授予自己没有的权限!"});
    QVERIFY(dialog.result() != QDialog::Accepted);
    QCOMPARE(stored("op").Rights, Operator);
    QCOMPARE(setFlags(stored("op")), everyRoleFlags());
    QCOMPARE(RecordFixtures::rowCount(QStringLiteral("AuditLog")), 0);
}

void TestAccountDialogs::blankAnswer_data()
{
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("message");
    // An answer made only of blanks counts as empty.
    QTest::newRow("add, blanks") << true << "   " << BadForm;
    // Pasted: none of these can be typed, and none can be seen.
    QTest::newRow("add, zero-width space") << true << QString(QChar(0x200B)) << BadForm;
    QTest::newRow("add, byte-order mark") << true << QString(QChar(0xFEFF)) << BadForm;
    QTest::newRow("add, NUL") << true << QString(QChar(0)) << BadForm;
    QTest::newRow("add, blanks around a zero-width space") << true << QStringLiteral(" \u200B ") << BadForm;
    QTest::newRow("add, Hangul filler") << true << QString(QChar(0x3164)) << BadForm;
    QTest::newRow("add, blank Braille pattern") << true << QString(QChar(0x2800)) << BadForm;
    QTest::newRow("edit, Hangul lead and vowel fillers") << false << QStringLiteral("\u115F\u1160") << BadForm;
    // A character beyond the basic plane is stored as a surrogate pair, yet it is visible and
    // accepted.
    QTest::newRow("add, a symbol beyond the basic plane") << true << QStringLiteral("\U0001F600") << Success;
    QTest::newRow("edit, zero-width space") << false << QString(QChar(0x200B)) << BadForm;
    QTest::newRow("edit, NUL") << false << QString(QChar(0)) << BadForm;
    QTest::newRow("add, an answer") << true << " an answer " << Success;
    QTest::newRow("edit, blanks") << false << "   " << BadForm;
    // An empty answer in the edit dialog keeps the stored answer.
    QTest::newRow("edit, nothing keeps the answer") << false << "" << Changed;
    QTest::newRow("edit, an answer") << false << " an answer " << Changed;
}

void TestAccountDialogs::blankAnswer()
{
    QFETCH(bool, adding);
    QFETCH(QString, answer);
    QFETCH(QString, message);
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(add(QStringLiteral("op"), Operator));
    const Tool::Struct_UesrManagement before = stored("op");
    ModalAnswerer answerer;
    Struct_SystemInfo info = loggedIn("admin");
    AdminAdd adder;
    AdminEdit editor;
    // Both dialogs are built, but only the chosen one is filled and shown. Later steps reach it
    // through the shared AccountDialog base.
    AccountDialog &dialog = adding ? static_cast<AccountDialog &>(adder) : editor;
    if (adding) {
        adder.SetSystemInfo(&info);
        adder.show();
        type(edit(dialog, "lineEdit_Name"), QStringLiteral("new"));
        type(edit(dialog, "lineEdit_Password"), Password);
        type(edit(dialog, "lineEdit_PasswordConfirm"), Password);
    } else {
        editor.SetSystemInfo(&info, before);
        editor.show();
    }
    // An empty answer is not pasted, so the field keeps its empty start.
    if (!answer.isEmpty())
        paste(edit(dialog, "lineEdit_Answer"), answer);
    // The pasted text reaches the field unchanged, so any refusal comes from the dialog's own
    // check on saving.
    QCOMPARE(edit(dialog, "lineEdit_Answer")->text(), answer);
    click(child<QPushButton>(dialog, "pushButton"));

    QCOMPARE(answerer.texts(), QStringList{message});
    const QString name = adding ? QStringLiteral("new") : QStringLiteral("op");
    if (message == BadForm) {
        QVERIFY(dialog.result() != QDialog::Accepted);
        // A refused add leaves no "new" account, and a refused edit leaves "op" in place with its
        // old answer.
        QCOMPARE(exists(name), !adding);
        QCOMPARE(stored("op").Answer, before.Answer);
        QCOMPARE(RecordFixtures::rowCount(QStringLiteral("AuditLog")), 0);
        return;
    }
    // The stored answer is what the forgotten-password question takes.
    Tool::Struct_UesrManagement user;
    QCOMPARE(LoginCheck::findForQuestion(name, &user), LoginCheck::Outcome::Success);
    // In the "keeps the answer" row nothing was entered, so the original Answer must still match.
    QCOMPARE(LoginCheck::checkAnswer(user, answer.isEmpty() ? Answer : answer), LoginCheck::Outcome::Success);
}

namespace {
// The refusals shown when the logged-in account is locked, expired or gone.
const QString RefusedLocked = QStringLiteral("您的账户已被锁定，不能管理用户!");
const QString RefusedExpired = QStringLiteral("您的账户已过期，不能管理用户!");
const QString RefusedMissing = QStringLiteral("您的账户已不存在，不能管理用户!");

// What an administrator does to the account "sup" while sup is logged in.
void changeSup(const QString &change)
{
    // Each change reads sup as stored and writes it back. Any change not named here writes sup
    // back unchanged.
    Tool::Struct_UesrManagement sup = stored("sup");
    if (change == QLatin1String("demoted"))
        AccountRules::applyDefaultRights(sup, Operator);
    else if (change == QLatin1String("rights cleared"))
        sup.AdminAdd = sup.AdminDelete = false;
    else if (change == QLatin1String("locked"))
        sup.State = QStringLiteral("锁定");
    else if (change == QLatin1String("expired"))
        sup.ExpirationDate = QDateTime::currentDateTime().addSecs(-1).toString(TimeFormat);
    if (change == QLatin1String("deleted"))
        QVERIFY(Tool::deleteUesrManagement(sup.Name));
    else
        QVERIFY(Tool::modifyUesrManagement(sup));
}

QTableWidget *table(QWidget &page)
{
    return child<QTableWidget>(page, "tableWidget_List");
}

QStringList tableNames(QWidget &page)
{
    QStringList names;
    for (int row = 0; row < table(page)->rowCount(); ++row)
        names << table(page)->item(row, 1)->text();
    names.sort();
    return names;
}

// Returns -1 when no row shows the name.
int rowOf(QWidget &page, const QString &name)
{
    for (int row = 0; row < table(page)->rowCount(); ++row) {
        if (table(page)->item(row, 1)->text() == name)
            return row;
    }
    return -1;
}

// A double click on the name of the account, as the user does it: the first
// click selects the row, the second opens it.
void doubleClick(QWidget &page, const QString &name)
{
    // The click point is the centre of the row's name cell, in viewport coordinates as the mouse
    // events need.
    const QRect cell = table(page)->visualItemRect(table(page)->item(rowOf(page, name), 1));
    QTest::mouseClick(table(page)->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table(page)->viewport(), Qt::LeftButton, {}, cell.center());
}

// A supervisor "sup" who at his login could also delete, and an operator "op";
// sup's settings record as his login leaves it.
Struct_SystemInfo addSupAndOp(const QString &supExpiration = QString())
{
    // Supervisor defaults lack the delete right, so it is set here to give sup something a change
    // can take away.
    Tool::Struct_UesrManagement sup = account(QStringLiteral("sup"), Supervisor);
    sup.AdminDelete = true;
    if (!supExpiration.isEmpty())
        sup.ExpirationDate = supExpiration;
    // QVERIFY expands to a bare return, which does not compile in a function returning
    // Struct_SystemInfo. The immediately called lambda gives it a void function to return from.
    [&] {
        QVERIFY(Tool::addUesrManagement(sup));
        QVERIFY(add(QStringLiteral("op"), Operator));
    }();
    // The snapshot is taken after both accounts are stored, so it includes the delete right.
    return loggedIn("sup");
}

// Fills and stores the add dialog as the user would, or promotes the account
// of the edit dialog to supervisor; then closes whatever is left open.
std::function<bool(QDialog *)> addOrPromote(const QString &expiration = QString())
{
    // The handler fills the add form, or switches the edit dialog's role to Supervisor. Any other
    // dialog gets false.
    return [expiration](QDialog *dialog) {
        if (qobject_cast<AdminAdd *>(dialog)) {
            type(edit(*dialog, "lineEdit_Name"), QStringLiteral("new"));
            type(edit(*dialog, "lineEdit_Password"), Password);
            type(edit(*dialog, "lineEdit_PasswordConfirm"), Password);
            type(edit(*dialog, "lineEdit_Answer"), Answer);
            choose(combo(*dialog, "comboBox_Rights"), Supervisor);
        } else if (qobject_cast<AdminEdit *>(dialog)) {
            choose(combo(*dialog, "comboBox_Rights"), Supervisor);
        } else {
            return false;
        }
        if (!expiration.isEmpty())
            typeExpiration(*dialog, expiration);
        click(child<QPushButton>(*dialog, "pushButton"));
        // A refused save leaves the dialog open. Rejecting it ends the dialog so the page's action
        // returns.
        if (dialog->isVisible())
            dialog->reject();
        return true;
    };
}
} // namespace

// The users page was opened at the login; an administrator has changed the
// account since. Each action goes by the stored account, not by the login's copy.
void TestAccountDialogs::changedSinceTheLogin_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("during"); // made while the dialog or the question of the action is open
    QTest::addColumn<QString>("action"); // add, promote (an operator to 主管), delete
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("applied");
    QTest::newRow("unchanged: add") << "" << false << "add" << QStringList{Success} << true;
    QTest::newRow("unchanged: promote") << "" << false << "promote" << QStringList{Changed} << true;
    QTest::newRow("unchanged: delete") << "" << false << "delete" << QStringList{DeleteQuestion} << true;
    QTest::newRow("demoted: add") << "demoted" << false << "add" << QStringList{"没有权限添加用户!"} << false;
    // An operator no longer sees the other operators.
    QTest::newRow("demoted: promote") << "demoted" << false << "promote" << QStringList() << false;
    QTest::newRow("demoted: delete") << "demoted" << false << "delete" << QStringList{"没有权限删除用户!"} << false;
    QTest::newRow("rights cleared: add") << "rights cleared" << false << "add" << QStringList{"没有权限添加用户!"}
                                         << false;
    QTest::newRow("rights cleared: delete") << "rights cleared" << false << "delete"
                                            << QStringList{"没有权限删除用户!"} << false;
    // Each of the three refusals is checked against each of the three actions, giving nine rows.
    for (const auto &refusal : {std::make_pair("locked", RefusedLocked), std::make_pair("expired", RefusedExpired),
                                std::make_pair("deleted", RefusedMissing)}) {
        for (const char *action : {"add", "promote", "delete"})
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(refusal.first, action)))
                << refusal.first << false << action << QStringList{refusal.second} << false;
    }
    // The dialog opened while he could act; storing goes by his account as it is then.
    const QString notAllowed = QStringLiteral("没有权限进行此操作!");
    for (const char *action : {"add", "promote"}) {
        // Here the change is made only after the dialog has opened, and the save checks the
        // account as it is by then.
        QTest::newRow(qPrintable(QStringLiteral("demoted during the dialog: %1").arg(action)))
            << "demoted" << true << action << QStringList{notAllowed} << false;
        QTest::newRow(qPrintable(QStringLiteral("locked during the dialog: %1").arg(action)))
            << "locked" << true << action << QStringList{RefusedLocked} << false;
    }
    QTest::newRow("demoted during the question: delete")
        << "demoted" << true << "delete" << QStringList{DeleteQuestion, "没有权限删除用户：op"} << false;
    QTest::newRow("locked during the question: delete")
        << "locked" << true << "delete" << QStringList{DeleteQuestion, RefusedLocked} << false;
}

void TestAccountDialogs::changedSinceTheLogin()
{
    QFETCH(QString, change);
    QFETCH(bool, during);
    QFETCH(QString, action);
    QFETCH(QStringList, messages);
    QFETCH(bool, applied);
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    Struct_SystemInfo info = addSupAndOp();
    // Every message box the page or a dialog shows is answered Yes.
    ModalAnswerer answerer(QMessageBox::Yes);
    const auto store = addOrPromote();
    // In the "during" rows sup is changed the moment an account dialog opens, before addOrPromote
    // stores it.
    answerer.setDialogHandler([&](QDialog *dialog) {
        if (during && qobject_cast<AccountDialog *>(dialog))
            changeSup(change);
        return store(dialog);
    });
    // The delete question is the point between choosing and deleting, so a change there comes too
    // late for the page's own checks.
    answerer.setBoxWatcher([&](const QString &text) {
        if (during && text == DeleteQuestion)
            changeSup(change);
    });
    Admin page;
    page.SetSystemInfo(&info);
    page.show();
    // Before any change sup sees both accounts.
    QCOMPARE(tableNames(page), (QStringList{"op", "sup"}));
    // The other rows change sup after the page is open but before the action.
    if (!change.isEmpty() && !during)
        changeSup(change);

    if (action == QLatin1String("add")) {
        click(child<QPushButton>(page, "pushButton_Add"));
        QCOMPARE(exists(QStringLiteral("new")), applied);
    } else if (action == QLatin1String("promote")) {
        doubleClick(page, "op");
        QCOMPARE(stored("op").Rights, applied ? Supervisor : Operator);
    } else {
        click(table(page)->cellWidget(rowOf(page, "op"), 0)->findChild<QCheckBox *>());
        click(child<QPushButton>(page, "pushButton_Delete"));
        QCOMPARE(exists(QStringLiteral("op")), !applied);
    }
    QCOMPARE(answerer.texts(), messages);
    if (!applied) {
        QCOMPARE(RecordFixtures::rowCount(QStringLiteral("AuditLog")), 0);
        // Nor does the page go on offering what was refused.
        QVERIFY(!child<QPushButton>(page, action == QLatin1String("delete") ? "pushButton_Delete" : "pushButton_Add")
                     ->isEnabled());
    }
}

// The users page opened after an administrator changed the account.
void TestAccountDialogs::pageOpenedAfterAChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("addEnabled");
    QTest::addColumn<bool>("deleteEnabled");
    QTest::addColumn<bool>("searchEnabled");
    QTest::newRow("unchanged") << "" << QStringList() << QStringList{"op", "sup"} << true << true << true;
    // Demoted to operator, sup sees only his own row, and all three buttons are off.
    QTest::newRow("demoted") << "demoted" << QStringList() << QStringList{"sup"} << false << false << false;
    // With add and delete taken away he still sees and searches all accounts.
    QTest::newRow("rights cleared") << "rights cleared" << QStringList() << QStringList{"op", "sup"} << false << false
                                    << true;
    // A locked, expired or deleted account gets its refusal at once and sees no rows.
    QTest::newRow("locked") << "locked" << QStringList{RefusedLocked} << QStringList() << false << false << false;
    QTest::newRow("expired") << "expired" << QStringList{RefusedExpired} << QStringList() << false << false << false;
    QTest::newRow("deleted") << "deleted" << QStringList{RefusedMissing} << QStringList() << false << false << false;
}

void TestAccountDialogs::pageOpenedAfterAChange()
{
    QFETCH(QString, change);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, rows);
    QFETCH(bool, addEnabled);
    QFETCH(bool, deleteEnabled);
    QFETCH(bool, searchEnabled);
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    // The snapshot is taken before the change, and the page is opened after it, so the page must
    // read the stored account itself.
    Struct_SystemInfo info = addSupAndOp();
    if (!change.isEmpty())
        changeSup(change);
    ModalAnswerer answerer;
    Admin page;
    page.SetSystemInfo(&info);
    QCOMPARE(answerer.texts(), messages);
    QCOMPARE(tableNames(page), rows);
    QCOMPARE(child<QPushButton>(page, "pushButton_Add")->isEnabled(), addEnabled);
    QCOMPARE(child<QPushButton>(page, "pushButton_Delete")->isEnabled(), deleteEnabled);
    QCOMPARE(child<QPushButton>(page, "pushButton_Search")->isEnabled(), searchEnabled);
}

// A supervisor gives no account a longer life than his own; an administrator may.
void TestAccountDialogs::supervisorExpiryCap_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("action"); // add, promote
    QTest::addColumn<QString>("expiration"); // typed: "own" (sup's), "own+1s" or a date
    QTest::addColumn<bool>("accepted");
    const QString late = QStringLiteral("2099-12-31 23:59:59");
    for (const char *action : {"add", "promote"}) {
        QTest::newRow(qPrintable(QStringLiteral("sup, %1: his own date").arg(action)))
            << "sup" << action << "own" << true;
        QTest::newRow(qPrintable(QStringLiteral("sup, %1: a second later").arg(action)))
            << "sup" << action << "own+1s" << false;
        QTest::newRow(qPrintable(QStringLiteral("sup, %1: 2099").arg(action))) << "sup" << action << late << false;
        QTest::newRow(qPrintable(QStringLiteral("admin, %1: 2099").arg(action))) << "admin" << action << late << true;
    }
}

void TestAccountDialogs::supervisorExpiryCap()
{
    QFETCH(QString, current);
    QFETCH(QString, action);
    QFETCH(QString, expiration);
    QFETCH(bool, accepted);
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    // Converting to text and back drops the milliseconds: 12:00:00.750 becomes 12:00:00. own then
    // equals the stored, typed and shown second.
    const QDateTime own = QDateTime::fromString(QDateTime::currentDateTime().addDays(20).toString(TimeFormat),
                                                TimeFormat);
    addSupAndOp(own.toString(TimeFormat));
    const Tool::Struct_UesrManagement opBefore = stored("op");
    // "own" types sup's expiration, "own+1s" types one second more, and any other value is typed
    // as given.
    const QString typed = expiration == QLatin1String("own")      ? own.toString(TimeFormat)
                          : expiration == QLatin1String("own+1s") ? own.addSecs(1).toString(TimeFormat)
                                                                  : expiration;
    const bool capped = current == QLatin1String("sup");
    Struct_SystemInfo info = loggedIn(current);
    ModalAnswerer answerer;
    QString limitShown, defaultShown;
    const auto store = addOrPromote(typed);
    answerer.setDialogHandler([&](QDialog *dialog) {
        if (!qobject_cast<AccountDialog *>(dialog))
            return false;
        auto *limit = dialog->findChild<QLabel *>(QStringLiteral("label_ExpirationLimit"));
        // The result is "<no label>" when no label exists, its text when it is visible, and empty
        // when it is hidden. The empty case is what an administrator gets.
        limitShown = !limit ? QStringLiteral("<no label>") : limit->isVisible() ? limit->text() : QString();
        // This is read before the store step types anything, so it is the dialog's default
        // expiration.
        defaultShown = edit(*dialog, "lineEdit_ExpirationDate")->text();
        return store(dialog);
    });
    Admin page;
    page.SetSystemInfo(&info);
    page.show();
    if (action == QLatin1String("add")) {
        click(child<QPushButton>(page, "pushButton_Add"));
        // A new account starts at his own expiration, the latest he may give.
        if (capped)
            QCOMPARE(defaultShown, own.toString(TimeFormat));
    } else {
        doubleClick(page, "op");
    }
    const QString name = action == QLatin1String("add") ? QStringLiteral("new") : QStringLiteral("op");
    // Accepted means the account exists and now has the Supervisor role.
    QCOMPARE(exists(name) && stored(name).Rights == Supervisor, accepted);
    const QString refusal = QStringLiteral("有效期不能晚于您自己的有效期：最晚可设为%1!").arg(own.toString(TimeFormat));
    QCOMPARE(answerer.texts(), QStringList{accepted ? (action == QLatin1String("add") ? Success : Changed) : refusal});
    // The dialog said which date is the latest allowed.
    QCOMPARE(limitShown, capped ? QStringLiteral("最晚可设为：") + own.toString(TimeFormat) : QString());
    if (accepted) {
        QCOMPARE(stored(name).ExpirationDate, typed);
        QCOMPARE(stored(name).Rights, Supervisor);
    } else if (action == QLatin1String("add")) {
        QVERIFY(!exists(name));
    } else {
        // A refused promotion leaves every stored field of op as it was.
        QCOMPARE(RecordFixtures::fields(stored(name)), RecordFixtures::fields(opBefore));
    }
}

// The last administrator who can log in for a day yet stays so.
void TestAccountDialogs::lastAdministratorMargin_data()
{
    QTest::addColumn<int>("secondSeconds"); // the other administrator's expiration from now; 0: none
    QTest::addColumn<QString>("action");     // "expiry" with the seconds ahead, "lock", "delete"
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("accepted");
    const int hour = 3600;
    // 90 seconds and 23 hours fall short of the one-day margin, so both are refused. 25 hours
    // clears it.
    QTest::newRow("alone: 90 s ahead") << 0 << "expiry" << 90 << false;
    QTest::newRow("alone: 23 h ahead") << 0 << "expiry" << 23 * hour << false;
    QTest::newRow("alone: 25 h ahead") << 0 << "expiry" << 25 * hour << true;
    // Another administrator who expires within a day does not count as one who stays usable.
    QTest::newRow("another expires in 2 s: lock") << 2 << "lock" << 0 << false;
    QTest::newRow("another expires in 23 h: lock") << 23 * hour << "lock" << 0 << false;
    QTest::newRow("another expires in 25 h: lock") << 25 * hour << "lock" << 0 << true;
    QTest::newRow("another expires in 2 s: delete") << 2 << "delete" << 0 << false;
    QTest::newRow("another expires in 25 h: delete") << 25 * hour << "delete" << 0 << true;
}

void TestAccountDialogs::lastAdministratorMargin()
{
    QFETCH(int, secondSeconds);
    QFETCH(QString, action);
    QFETCH(int, seconds);
    QFETCH(bool, accepted);
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    // boss is stored only when the row gives him an expiration.
    if (secondSeconds > 0) {
        Tool::Struct_UesrManagement boss = account(QStringLiteral("boss"), Administrator);
        boss.ExpirationDate = QDateTime::currentDateTime().addSecs(secondSeconds).toString(TimeFormat);
        QVERIFY(Tool::addUesrManagement(boss));
    }
    const Tool::Struct_UesrManagement before = stored("admin");
    Struct_SystemInfo info = loggedIn("admin");
    ModalAnswerer answerer(QMessageBox::Yes);
    // The date is computed once, so the typed text and the later comparison use the same second.
    const QString typed = QDateTime::currentDateTime().addSecs(seconds).toString(TimeFormat);
    answerer.setDialogHandler([&](QDialog *dialog) {
        if (!qobject_cast<AdminEdit *>(dialog))
            return false;
        if (action == QLatin1String("expiry"))
            typeExpiration(*dialog, typed);
        else
            choose(combo(*dialog, "comboBox_State"), QStringLiteral("锁定"));
        click(child<QPushButton>(*dialog, "pushButton"));
        // After a refusal the edit dialog is still open and is rejected so the page regains
        // control.
        if (dialog->isVisible())
            dialog->reject();
        return true;
    });
    Admin page;
    page.SetSystemInfo(&info);
    page.show();
    if (action == QLatin1String("delete")) {
        click(table(page)->cellWidget(rowOf(page, "admin"), 0)->findChild<QCheckBox *>());
        click(child<QPushButton>(page, "pushButton_Delete"));
        // The question always comes first, and the refusal follows it when the delete is not
        // accepted.
        QStringList expected{"是否删除选中的用户?"};
        if (!accepted)
            expected << QStringLiteral("不能删除admin：至少须留一个状态正常、有效期还有1天以上的管理员!");
        QCOMPARE(answerer.texts(), expected);
        QCOMPARE(exists(QStringLiteral("admin")), !accepted);
        return;
    }
    doubleClick(page, "admin");
    QCOMPARE(answerer.texts(),
             QStringList{accepted ? Changed : "不能保存admin：至少须留一个状态正常、有效期还有1天以上的管理员!"});
    const Tool::Struct_UesrManagement after = stored("admin");
    if (!accepted) {
        QCOMPARE(RecordFixtures::fields(after), RecordFixtures::fields(before));
    } else if (action == QLatin1String("expiry")) {
        QCOMPARE(after.ExpirationDate, typed);
    } else {
        QCOMPARE(after.State, QStringLiteral("锁定"));
    }
}

void TestAccountDialogs::typedExpiration_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    for (const bool editing : {false, true}) {
        const char *dialog = editing ? "edit" : "add";
        // The typed separators land on the mask's own separators and leave the text as typed.
        QTest::addRow("%s, with separators", dialog) << editing << "2027-12-14 14:14:00" << "2027-12-14 14:14:00";
        // Digits alone fill the mask's positions, and the mask adds the separators.
        QTest::addRow("%s, digits only", dialog) << editing << "20271214141400" << "2027-12-14 14:14:00";
        QTest::addRow("%s, single digits", dialog) << editing << "2031-02-03 04:05:06" << "2031-02-03 04:05:06";
        QTest::addRow("%s, last minute", dialog) << editing << "2099-12-31 23:59:59" << "2099-12-31 23:59:59";
    }
}

// The expiry as a user types it over the field's text, separators and all.
void TestAccountDialogs::typedExpiration()
{
    QFETCH(bool, edit);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    ModalAnswerer answerer;
    Struct_SystemInfo info = loggedIn("admin");
    // The two dialog types differ, so the dialog is made with new and owned by one unique_ptr to
    // QDialog.
    std::unique_ptr<QDialog> dialog;
    if (edit) {
        QVERIFY(add(QStringLiteral("typist"), Operator));
        auto *editor = new AdminEdit;
        // AccountFixtures:: is needed because the fetched local named stored hides the helper.
        editor->SetSystemInfo(&info, AccountFixtures::stored(QStringLiteral("typist")));
        dialog.reset(editor);
    } else {
        auto *adder = new AdminAdd;
        adder->SetSystemInfo(&info);
        fill(*adder, QStringLiteral("typist"), Password, Password, Answer);
        dialog.reset(adder);
    }
    dialog->show();
    // The window has to be exposed before mouse and key events reach the field.
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // The global scope is needed because the fetched bool named edit hides the helper function.
    QLineEdit *field = ::edit(*dialog, "lineEdit_ExpirationDate");
    click(field);
    // Home puts the cursor at the start, so the typed characters overwrite the default text from
    // its first position.
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClicks(field, typed);
    QCOMPARE(field->text(), stored);
    ok(*dialog);
    QCOMPARE(answerer.texts(), QStringList{edit ? Changed : Success});
    QCOMPARE(AccountFixtures::stored(QStringLiteral("typist")).ExpirationDate, stored);
}

// QTEST_MAIN creates the application and runs every private slot of the class as a test.
QTEST_MAIN(TestAccountDialogs)
#include "tst_accountdialogs.moc"
