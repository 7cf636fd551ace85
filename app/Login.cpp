#include "app/Login.h"

#include "data/PasswordHash.h"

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

namespace {
constexpr int LoginAudit = 84;
constexpr int ModifyAudit = 82;
const QString Locked = QStringLiteral("锁定");
} // namespace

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
    if (comboBox_UserName->count() > 0)
        comboBox_UserName->setCurrentIndex(0);
}

void Login::warn(const QString &text)
{
    QMessageBox::warning(this, tr("警告"), text);
}

void Login::Login_Clicked()
{
    const QString name = comboBox_UserName->currentText().trimmed();
    const QString password = lineEdit_UserPassword->text().trimmed();
    if (name.isEmpty()) {
        warn(tr("请输入用户名!"));
        return;
    }
    if (password.isEmpty()) {
        warn(tr("请输入密码!"));
        return;
    }
    QList<Tool::Struct_UesrManagement> users;
    Tool::getUesrManagement(users, name);
    if (users.isEmpty()) {
        warn(tr("用户名错误!"));
        return;
    }
    const Tool::Struct_UesrManagement user = users.first();
    if (m_SystemInfo)
        m_SystemInfo->CurrentUser = user;

    // An empty or malformed date is invalid, and secsTo() then gives 0: expired.
    const QDateTime expiration = QDateTime::fromString(user.ExpirationDate, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (QDateTime::currentDateTime().secsTo(expiration) <= 0) {
        warn(tr("用户已过期!"));
        return;
    }
    if (user.State == Locked) {
        warn(tr("用户已被锁定!"));
        return;
    }

    if (PasswordHash::verify(password, user.Password)) {
        if (Tool::modifyUesrManagementError(user.Name, QStringLiteral("0"), QString())) {
            if (m_SystemInfo)
                m_SystemInfo->CurrentUser.ErrorsNumber = QStringLiteral("0");
        } else {
            qDebug() << "修改数据失败！";
        }
        Tool::SaveAuditLog(LoginAudit, user.Name, tr("用户登录。"));
        accept();
        return;
    }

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
        // The third wrong password in a row locks the account; the count starts again.
        stored = Tool::modifyUesrManagementError(user.Name, QStringLiteral("0"), Locked);
        break;
    default:
        break;
    }
    if (!stored)
        qDebug() << "修改数据失败！";
    Tool::SaveAuditLog(LoginAudit, user.Name, tr("用户密码错误。"));
    warn(tr("密码错误,连续3次密码错误用户将会锁定!"));
}

void Login::Forget_Clicked()
{
    const QString name = comboBox_UserName->currentText().trimmed();
    // An empty name would read every account.
    QList<Tool::Struct_UesrManagement> users;
    if (!name.isEmpty())
        Tool::getUesrManagement(users, name);
    if (users.isEmpty()) {
        warn(tr("用户名错误!"));
        return;
    }
    const Tool::Struct_UesrManagement user = users.first();
    bool ok = false;
    const QString answer = QInputDialog::getText(nullptr, tr("忘记密码"), user.Problem, QLineEdit::Normal,
                                                 QString(), &ok);
    if (!ok)
        return;
    // Answers are stored hashed; the stored password is never shown.
    if (!PasswordHash::verify(answer, user.Answer)) {
        warn(tr("答案错误!"));
        return;
    }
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
    user.Password = PasswordHash::hash(first, NewPasswordIterations);
    if (!Tool::modifyUesrManagement(user)) {
        qDebug() << "修改数据失败！";
        warn(tr("修改密码失败!"));
        return;
    }
    Tool::SaveAuditLog(ModifyAudit, user.Name, tr("修改密码。"));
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
