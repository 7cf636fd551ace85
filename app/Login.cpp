/*
 * Runs the start-up login: it builds the form, lists the account names and passes every check to
 * LoginCheck. Login_Clicked checks name and password at the current time and, only on success,
 * copies the account into the shared record before accepting. Forget_Clicked finds the account,
 * asks its security question, checks the answer and hands over to ChangePassword, which asks the
 * new password twice and stores it with NewPasswordIterations. report turns each LoginCheck
 * outcome into a warning. Without SetSystemInfo the name list stays empty and a login sets no
 * current user.
 */
#include "app/Login.h"

#include "data/LoginCheck.h"
#include "data/PasswordHash.h"
#include "widgets/TextRoom.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QtDebug>


// One value shared by every dialog; it starts at the hash's default and is read each time a new
// password is stored.
int Login::NewPasswordIterations = PasswordHash::DefaultIterations;

Login::Login(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Login"));
    setWindowTitle(tr("用户登录"));
    resize(396, 229);
    setWindowIcon(QIcon(QStringLiteral(":/PCR/Image/PCR.ico")));
    setStyleSheet(QStringLiteral("font: 16pt \"宋体\";"));

    auto *grid = new QGridLayout(this);
    grid->setHorizontalSpacing(15);
    grid->setVerticalSpacing(20);
    grid->setContentsMargins(30, 30, 30, 30);

    label_Name = new QLabel(tr("用户名："), this);
    label_Name->setObjectName(QStringLiteral("label_Name"));
    comboBox_UserName = new QComboBox(this);
    comboBox_UserName->setObjectName(QStringLiteral("comboBox_UserName"));
    comboBox_UserName->setEditable(true);
    comboBox_UserName->setDuplicatesEnabled(false);
    grid->addWidget(label_Name, 0, 0);
    grid->addWidget(comboBox_UserName, 0, 1, 1, 2);

    label_Password = new QLabel(tr("密  码："), this);
    label_Password->setObjectName(QStringLiteral("label_Password"));
    lineEdit_UserPassword = new QLineEdit(this);
    lineEdit_UserPassword->setObjectName(QStringLiteral("lineEdit_UserPassword"));
    lineEdit_UserPassword->setEchoMode(QLineEdit::Password);
    lineEdit_UserPassword->setPlaceholderText(tr("请输入密码"));
    TextRoom::holdText(lineEdit_UserPassword);
    grid->addWidget(label_Password, 1, 0);
    grid->addWidget(lineEdit_UserPassword, 1, 1, 1, 2);

    btn_Forget = new QPushButton(tr("忘记密码"), this);
    btn_Forget->setObjectName(QStringLiteral("btn_Forget"));
    btn_Forget->setStyleSheet(QStringLiteral("border:none"));
    btn_Forget->setAutoDefault(false);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 0, 1, 2);
    grid->addWidget(btn_Forget, 2, 2);

    btn_Login = new QPushButton(tr("登 陆"), this);
    btn_Login->setObjectName(QStringLiteral("btn_Login"));
    // Enter presses Login; the other buttons turn auto-default off so a focused one does not take
    // Enter from it.
    btn_Login->setDefault(true);
    btn_Cancle = new QPushButton(tr("取 消"), this);
    btn_Cancle->setObjectName(QStringLiteral("btn_Cancle"));
    btn_Cancle->setAutoDefault(false);
    auto *buttons = new QHBoxLayout();
    buttons->addWidget(btn_Login);
    buttons->addWidget(btn_Cancle);
    grid->addLayout(buttons, 3, 0, 1, 3);

    setTabOrder(comboBox_UserName, lineEdit_UserPassword);
    setTabOrder(lineEdit_UserPassword, btn_Login);
    setTabOrder(btn_Login, btn_Cancle);
    setTabOrder(btn_Cancle, btn_Forget);

    connect(btn_Login, &QPushButton::clicked, this, &Login::Login_Clicked);
    connect(btn_Cancle, &QPushButton::clicked, this, &Login::Cancle_Clicked);
    connect(btn_Forget, &QPushButton::clicked, this, &Login::Forget_Clicked);
}

void Login::SetSystemInfo(Struct_SystemInfo *info)
{
    m_SystemInfo = info;
    QList<Tool::Struct_UesrManagement> users;
    Tool::getUesrManagement(users, QString());
    comboBox_UserName->clear();
    for (const Tool::Struct_UesrManagement &user : users)
        comboBox_UserName->addItem(user.Name);
    // Preselects the first account so a bare Enter tries it.
    if (comboBox_UserName->count() > 0)
        comboBox_UserName->setCurrentIndex(0);
}

void Login::warn(const QString &text)
{
    QMessageBox::warning(this, tr("警告"), text);
}

bool Login::report(int outcome)
{
    // The int is cast back to the outcome; a value no case names leaves the switch silently and
    // counts as failed.
    switch (LoginCheck::Outcome(outcome)) {
    case LoginCheck::Outcome::Success: return true;
    case LoginCheck::Outcome::EmptyName: warn(tr("请输入用户名!")); break;
    case LoginCheck::Outcome::EmptyPassword: warn(tr("请输入密码!")); break;
    case LoginCheck::Outcome::UnknownUser: warn(tr("用户名错误!")); break;
    case LoginCheck::Outcome::Expired: warn(tr("用户已过期!")); break;
    case LoginCheck::Outcome::Locked: warn(tr("用户已被锁定!")); break;
    case LoginCheck::Outcome::WrongPassword: warn(tr("密码错误,连续3次密码错误用户将会锁定!")); break;
    case LoginCheck::Outcome::EmptyAnswer: warn(tr("请输入答案!")); break;
    case LoginCheck::Outcome::WrongAnswer: warn(tr("答案错误!")); break;
    }
    return false;
}

void Login::Login_Clicked()
{
    Tool::Struct_UesrManagement user;
    // The current time goes in so LoginCheck can judge expiry; user is filled only for the success
    // that is acted on.
    const auto outcome = LoginCheck::logIn(comboBox_UserName->currentText(), lineEdit_UserPassword->text(),
                                           QDateTime::currentDateTime(), &user);
    if (!report(int(outcome)))
        return;
    // The current user is set only once every check has passed.
    if (m_SystemInfo)
        m_SystemInfo->CurrentUser = user;
    // Accepted ends exec with the login's result; every other exit goes through reject.
    accept();
}

void Login::Forget_Clicked()
{
    Tool::Struct_UesrManagement user;
    // An empty, unknown or otherwise refused name is warned about by report and ends the flow
    // before any question is asked.
    if (!report(int(LoginCheck::findForQuestion(comboBox_UserName->currentText(), &user))))
        return;
    bool ok = false;
    // The answer is a secret like the password: typed unseen, never shown.
    const QString answer = QInputDialog::getText(nullptr, tr("忘记密码"), user.Problem, QLineEdit::Password,
                                                 QString(), &ok);
    // Cancelling the question ends the flow without a warning.
    if (!ok)
        return;
    if (!report(int(LoginCheck::checkAnswer(user, answer))))
        return;
    // The account is passed by value, so the checked copy is what setPassword receives.
    ChangePassword(user);
}

void Login::ChangePassword(Tool::Struct_UesrManagement user)
{
    bool ok = false;
    const QString first = QInputDialog::getText(nullptr, tr("修改密码"), tr("请输入新密码："), QLineEdit::Password,
                                                QString(), &ok)
                              .trimmed();
    if (!ok)
        return;
    const QString second = QInputDialog::getText(nullptr, tr("修改密码"), tr("请再次输入新密码："),
                                                 QLineEdit::Password, QString(), &ok)
                               .trimmed();
    if (!ok)
        return;
    // The login compares the typed password without surrounding blanks, so the
    // new one is stored the same way.
    if (first.isEmpty()) {
        warn(tr("请输入密码!"));
        return;
    }
    if (first != second) {
        warn(tr("两次输入的密码不一致!"));
        return;
    }
    // A failed store warns and leaves the old password; success only informs, and the user must
    // still log in with the new one.
    if (!LoginCheck::setPassword(user, first, NewPasswordIterations)) {
        warn(tr("修改密码失败!"));
        return;
    }
    QMessageBox::information(this, tr("提示"), tr("密码已修改，请使用新密码登录。"));
}

void Login::Cancle_Clicked()
{
    reject();
}

void Login::closeEvent(QCloseEvent *event)
{
    // The close box leaves the login like "取 消"; the main window then ends the program.
    event->accept();
    reject();
}
