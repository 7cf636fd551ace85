// The account add and edit dialogs: the roles offered, the rights stored,
// the checks of the form, and that passwords and answers are only ever typed.
#include "admin/AdminAdd.h"
#include "admin/AdminEdit.h"
#include "admin/Jurisdiction.h"

#include "data/LoginCheck.h"
#include "tests/admin/AccountFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ModalAnswerer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace AccountFixtures;

namespace {
const QString Success = QStringLiteral("添加数据成功!");
const QString Changed = QStringLiteral("数据修改成功!");
const QString BadForm = QStringLiteral("请输入正确的参数！");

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

QStringList items(QComboBox *box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

void fill(QWidget &dialog, const QString &name, const QString &password, const QString &confirm,
          const QString &answer)
{
    edit(dialog, "lineEdit_Name")->setText(name);
    edit(dialog, "lineEdit_Password")->setText(password);
    edit(dialog, "lineEdit_PasswordConfirm")->setText(confirm);
    edit(dialog, "lineEdit_Answer")->setText(answer);
}

void ok(QWidget &dialog)
{
    child<QPushButton>(dialog, "pushButton")->click();
}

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
    for (QLineEdit *line : dialog.findChildren<QLineEdit *>())
        texts << line->text() << line->displayText();
    for (QComboBox *box : dialog.findChildren<QComboBox *>())
        texts << items(box) << box->currentText();
    return texts;
}

// Unchecks the named box in the rights dialog and presses its OK.
std::function<bool(QDialog *)> clearRight(const char *box, QSet<int> *shown = nullptr)
{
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
};

void TestAccountDialogs::initTestCase()
{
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
    QCOMPARE(items(combo(dialog, "comboBox_Rights")), (QStringList{Administrator, Supervisor, Operator}));
    QCOMPARE(combo(dialog, "comboBox_Rights")->currentText(), Administrator);
    QVERIFY(combo(dialog, "comboBox_Problem")->isEditable());
    QCOMPARE(edit(dialog, "lineEdit_Password")->echoMode(), QLineEdit::Password);
    QCOMPARE(edit(dialog, "lineEdit_PasswordConfirm")->echoMode(), QLineEdit::Password);
    const QDateTime expires =
        QDateTime::fromString(edit(dialog, "lineEdit_ExpirationDate")->text(), TimeFormat);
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
    QCOMPARE(setFlags(user), allFlags());
    QCOMPARE(user.State, QStringLiteral("正常"));
    QCOMPARE(user.ErrorsNumber, QStringLiteral("0"));
    QCOMPARE(user.ExpirationDate, expires.toString(TimeFormat));
    QVERIFY(qAbs(QDateTime::fromString(user.CreatedTime, TimeFormat).secsTo(QDateTime::currentDateTime())) < 60);
    QVERIFY(PasswordHash::verify(Answer, user.Answer));
    const QList<Tool::Struct_AuditLog> audit = auditRows();
    QCOMPARE(audit.size(), 1);
    QCOMPARE(audit.last().Type, QStringLiteral("用户管理-添加"));
    QCOMPARE(audit.last().Operator, QStringLiteral("admin"));
    QCOMPARE(audit.last().Details, QStringLiteral("添加用户：chief' --"));
    for (const QString &secret : {Password, Answer, user.Password, user.Answer})
        QVERIFY(!log.allText().contains(secret));

    // The new account can log in at once, typed as the login takes it.
    Tool::Struct_UesrManagement loggedIn;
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
    const QSet<int> supervisor = allFlags().subtract(administratorOnlyFlags());
    QTest::newRow("supervisor defaults") << Supervisor << false << QString() << Supervisor << supervisor;
    QTest::newRow("operator defaults") << Operator << false << QString() << Operator << QSet<int>{9, 16, 18, 19, 20};
    QTest::newRow("cleared right is stored") << Supervisor << true << QString() << Supervisor
                                             << supervisor - QSet<int>{2};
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
    const QString good = QStringLiteral("2031-06-30 12:00:00");
    QTest::newRow("empty name") << "" << "pw" << "pw" << "q?" << "a" << good << BadForm;
    QTest::newRow("blank name") << "   " << "pw" << "pw" << "q?" << "a" << good << BadForm;
    QTest::newRow("empty password") << "n" << "" << "" << "q?" << "a" << good << BadForm;
    QTest::newRow("blank password") << "n" << "  " << "  " << "q?" << "a" << good << BadForm;
    QTest::newRow("empty question") << "n" << "pw" << "pw" << "" << "a" << good << BadForm;
    QTest::newRow("empty answer") << "n" << "pw" << "pw" << "q?" << "" << good << BadForm;
    QTest::newRow("passwords differ") << "n" << "pw" << "pW" << "q?" << "a" << good
                                      << QStringLiteral("两次输入的密码不一致!");
    QTest::newRow("confirmation missing") << "n" << "pw" << "" << "q?" << "a" << good
                                          << QStringLiteral("两次输入的密码不一致!");
    QTest::newRow("incomplete expiration") << "n" << "pw" << "pw" << "q?" << "a" << "2031-06-30 12:"
                                           << QStringLiteral("请输入正确的有效期!");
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
    QVERIFY(!edit(dialog, "lineEdit_Name")->isEnabled());
    for (const char *secret : {"lineEdit_Password", "lineEdit_PasswordConfirm", "lineEdit_Answer"}) {
        QCOMPARE(edit(dialog, secret)->text(), QString());
        QCOMPARE(edit(dialog, secret)->echoMode(), QLineEdit::Password);
    }
    QVERIFY(!combo(dialog, "comboBox_Problem")->isEditable());
    QCOMPARE(items(combo(dialog, "comboBox_State")), (QStringList{"正常", "锁定"}));
    QCOMPARE(combo(dialog, "comboBox_Rights")->currentText(), Operator);
    QCOMPARE(edit(dialog, "lineEdit_ExpirationDate")->text(), user.ExpirationDate);
    QCOMPARE(edit(dialog, "lineEdit_Remarks")->text(), user.Remarks);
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
    QTest::newRow("nothing typed keeps both") << "" << "" << "" << Changed << Password << Answer;
    QTest::newRow("new password") << "fresh pw" << "fresh pw" << "" << Changed << "fresh pw" << Answer;
    QTest::newRow("new answer") << "" << "" << "fresh answer" << Changed << Password << "fresh answer";
    QTest::newRow("passwords differ") << "fresh pw" << "fresh" << "" << "两次输入的密码不一致!" << Password
                                      << Answer;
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
    QVERIFY(PasswordHash::verify(answerAfter, after.Answer));
    const QList<Tool::Struct_AuditLog> audit = auditRows();
    if (message == Changed) {
        QCOMPARE(audit.size(), 1);
        QCOMPARE(audit.last().Type, QStringLiteral("用户管理-修改"));
        QCOMPARE(audit.last().Details, QStringLiteral("修改用户：op"));
    } else {
        QCOMPARE(audit.size(), 0);
    }
    for (const QString &secret : {password, confirm, answer, after.Password, after.Answer}) {
        if (!secret.isEmpty())
            QVERIFY(!log.allText().contains(secret));
    }
    Tool::Struct_UesrManagement loggedIn;
    QCOMPARE(LoginCheck::logIn(QStringLiteral("op"), passwordAfter, QDateTime::currentDateTime(), &loggedIn),
             LoginCheck::Outcome::Success);
}

void TestAccountDialogs::editKeepsOrReplacesRights()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    Tool::Struct_UesrManagement sup = account(QStringLiteral("sup"), Supervisor);
    sup.SystemSet = false;
    QVERIFY(Tool::addUesrManagement(sup));
    const QSet<int> individual = setFlags(stored("sup"));
    ModalAnswerer answerer;
    Struct_SystemInfo info = loggedIn("admin");
    {
        AdminEdit dialog;
        dialog.SetSystemInfo(&info, stored("sup"));
        ok(dialog);
    }
    QCOMPARE(setFlags(stored("sup")), individual);
    {
        AdminEdit dialog;
        dialog.SetSystemInfo(&info, stored("sup"));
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

    QVERIFY(!combo(dialog, "comboBox_Rights")->isEnabled());
    QVERIFY(!edit(dialog, "lineEdit_ExpirationDate")->isEnabled());
    QVERIFY(!child<QPushButton>(dialog, "pushButton_Jurisdiction")->isEnabled());
    combo(dialog, "comboBox_State")->setCurrentText(QStringLiteral("锁定"));
    edit(dialog, "lineEdit_Remarks")->setText(QStringLiteral("night shift"));
    ok(dialog);

    QCOMPARE(answerer.texts(), QStringList{Changed});
    const Tool::Struct_UesrManagement after = stored("op");
    QCOMPARE(after.Rights, Operator);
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
        combo(dialog, "comboBox_Problem")->setCurrentText(QStringLiteral("first pet's name?"));
        ok(dialog);
    }
    QCOMPARE(stored("new").Problem, QStringLiteral("first pet's name?"));
    {
        AdminEdit dialog;
        dialog.SetSystemInfo(&info, stored("new"));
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
    QTest::newRow("last administrator demoted") << "admin" << "admin" << Supervisor
                                                << QStringLiteral("最后一个管理员的权限不能更改!");
    QTest::newRow("supervisor handed an administrator") << "sup" << "admin" << Supervisor
                                                        << QStringLiteral("没有权限进行此操作!");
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
    const Tool::Struct_UesrManagement before = exists(target) ? stored(target) : account(target, Operator);
    AdminEdit dialog;
    dialog.SetSystemInfo(&info, before);
    combo(dialog, "comboBox_Rights")->setCurrentText(role);
    edit(dialog, "lineEdit_Remarks")->setText(QStringLiteral("changed"));
    ok(dialog);

    QCOMPARE(answerer.texts(), QStringList{message});
    QVERIFY(dialog.result() != QDialog::Accepted);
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
    English english(dir);
    QVERIFY(english.installed);
    QVERIFY(add(QStringLiteral("op"), Operator));
    ModalAnswerer answerer;
    Struct_SystemInfo info = loggedIn("admin");
    {
        AdminAdd dialog;
        dialog.SetSystemInfo(&info);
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
    QCOMPARE(stored("new").Rights, Supervisor);
    QCOMPARE(setFlags(stored("new")), allFlags().subtract(administratorOnlyFlags()));
    QCOMPARE(stored("op").State, QStringLiteral("锁定"));
}

QTEST_MAIN(TestAccountDialogs)
#include "tst_accountdialogs.moc"
