/*
 * Builds and drives the account form that the add and edit dialogs share, then hands the typed
 * record to AccountRules to be checked and stored. The constructor lays out the grid by Kind and
 * adds the state row only when editing. keepSystemInfo reads the acting user into m_Acting,
 * InitView fills the lists and locks fields from it, and the edit dialog's fillForm selects the
 * stored values among the filled items. On OK, SetDefaultRights, GetFormData and then addAccount
 * or modifyAccount run in that order. m_Account is the one record that the form, the detail-rights
 * dialog and storing all read and write.
 */
#include "admin/AccountDialog.h"

#include "admin/AccountRules.h"
#include "admin/Jurisdiction.h"
#include "data/AuditCode.h"
#include "data/LoginCheck.h"
#include "widgets/DateTimeField.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
// Typed expirations must match this pattern character for character, the same one AccountRules
// parses with, or isValidExpiration refuses them.
const QString ExpirationFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
} // namespace

AccountDialog::AccountDialog(Kind kind, QWidget *parent)
    : QDialog(parent)
    , m_Kind(kind)
    , m_InfoTitle(tr("提示"))
    , m_WarnTitle(tr("警告"))
    , m_Roles(AccountRules::roles())
    , m_Problems({tr("你所在的公司为？")})
{
    // Only the edit dialog offers a state; GetFormData always stores a new account in the normal
    // state.
    if (kind == Kind::Edit)
        m_States = QStringList{QStringLiteral("正常"), QStringLiteral("锁定")};
    setWindowIcon(QIcon(QStringLiteral(":/PCR/Image/Admin.png")));
    setStyleSheet(QStringLiteral("font: 16pt \"宋体\";"));

    auto *verticalLayout = new QVBoxLayout(this);
    groupBox_DeviceName = new QGroupBox(tr("用户信息"), this);
    groupBox_DeviceName->setObjectName(QStringLiteral("groupBox_DeviceName"));
    verticalLayout->addWidget(groupBox_DeviceName);
    gridLayout = new QGridLayout(groupBox_DeviceName);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setHorizontalSpacing(3);
    gridLayout->setVerticalSpacing(9);
    gridLayout->setContentsMargins(15, 15, 15, 15);

    // Both addRow and the expiration-limit label advance row, so the button row lands below the
    // last field whichever rows Kind left out.
    int row = 0;
    // Creates the caption into the member passed by reference, puts caption and field in columns 0
    // and 1 of the current row, then moves to the next row.
    const auto addRow = [this, &row](QLabel *&label, const char *labelName, const QString &caption,
                                     QWidget *field) {
        label = new QLabel(caption, groupBox_DeviceName);
        label->setObjectName(QLatin1String(labelName));
        gridLayout->addWidget(label, row, 0);
        gridLayout->addWidget(field, row, 1);
        ++row;
    };
    const auto named = [](auto *widget, const char *name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    const auto lineEdit = [&](const char *name) { return named(new QLineEdit(groupBox_DeviceName), name); };
    const auto comboBox = [&](const char *name) { return named(new QComboBox(groupBox_DeviceName), name); };

    lineEdit_Name = lineEdit("lineEdit_Name");
    QSizePolicy stretch = lineEdit_Name->sizePolicy();
    stretch.setHorizontalStretch(31);
    lineEdit_Name->setSizePolicy(stretch);
    addRow(label_Name, "label_Name", tr("用户名："), lineEdit_Name);
    lineEdit_Password = lineEdit("lineEdit_Password");
    addRow(label_Password, "label_Password", tr("密码："), lineEdit_Password);
    lineEdit_PasswordConfirm = lineEdit("lineEdit_PasswordConfirm");
    addRow(label_PasswordConfirm, "label_PasswordConfirm", tr("确认密码："), lineEdit_PasswordConfirm);
    comboBox_Problem = comboBox("comboBox_Problem");
    addRow(label_Problem, "label_Problem", tr("问题："), comboBox_Problem);
    lineEdit_Answer = lineEdit("lineEdit_Answer");
    addRow(label_Answer, "label_Answer", tr("答案："), lineEdit_Answer);
    if (kind == Kind::Edit) {
        comboBox_State = comboBox("comboBox_State");
        addRow(label_State, "label_State", tr("状态："), comboBox_State);
    }
    comboBox_Rights = comboBox("comboBox_Rights");
    addRow(label_Rights, "label_Rights", tr("权限："), comboBox_Rights);
    lineEdit_ExpirationDate = lineEdit("lineEdit_ExpirationDate");
    addRow(label_ExpirationDate, "label_ExpirationDate", tr("有效期："), lineEdit_ExpirationDate);
    // The limit note sits under the expiration field in the field column only, hidden until
    // InitView knows whether a limit applies.
    label_ExpirationLimit = new QLabel(groupBox_DeviceName);
    label_ExpirationLimit->setObjectName(QStringLiteral("label_ExpirationLimit"));
    label_ExpirationLimit->setVisible(false);
    gridLayout->addWidget(label_ExpirationLimit, row++, 1);
    lineEdit_Remarks = lineEdit("lineEdit_Remarks");
    addRow(label_Remarks, "label_Remarks", tr("备注："), lineEdit_Remarks);

    auto *horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(8);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pushButton_Jurisdiction = new QPushButton(tr("详细权限"), groupBox_DeviceName);
    pushButton_Jurisdiction->setObjectName(QStringLiteral("pushButton_Jurisdiction"));
    pushButton_Jurisdiction->setAutoDefault(false);
    horizontalLayout->addWidget(pushButton_Jurisdiction);
    pushButton = new QPushButton(tr("确定"), groupBox_DeviceName);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    horizontalLayout->addWidget(pushButton);
    gridLayout->addLayout(horizontalLayout, row, 0, 1, 2);

    // Secrets are always typed masked. The edit dialog never loads them: an
    // empty field keeps the stored one.
    for (QLineEdit *secret : {lineEdit_Password, lineEdit_PasswordConfirm})
        secret->setEchoMode(QLineEdit::Password);
    // Editing masks the answer too and invites leaving all three secrets empty, since
    // modifyAccount keeps the stored hash for an empty password or answer. The name is disabled
    // because modifyAccount finds the stored account by it.
    if (kind == Kind::Edit) {
        lineEdit_Answer->setEchoMode(QLineEdit::Password);
        for (QLineEdit *secret : {lineEdit_Password, lineEdit_PasswordConfirm, lineEdit_Answer})
            secret->setPlaceholderText(tr("不修改请留空"));
        lineEdit_Name->setEnabled(false);
    }
    // Only a new account may type its own question; fillForm adds the stored one to the list when
    // editing.
    comboBox_Problem->setEditable(kind == Kind::Add);

    connect(pushButton, &QPushButton::clicked, this, &AccountDialog::OK_clicked);
    connect(pushButton_Jurisdiction, &QPushButton::clicked, this, &AccountDialog::Jurisdiction_clicked);
}

// Call before InitView, which derives the lists and locks from m_Acting.
void AccountDialog::keepSystemInfo(Struct_SystemInfo *info)
{
    m_SystemInfo = info;
    m_UserName = info ? info->CurrentUser.Name : QString();
    // An account that cannot act is offered nothing; storing refuses it with its reason.
    m_Acting = Tool::Struct_UesrManagement();
    AccountRules::actingUser(m_UserName, QDateTime::currentDateTime(), &m_Acting);
}

QString AccountDialog::actingUserRefusal(AccountRules::Result result)
{
    switch (result) {
    case AccountRules::Result::ActingUserLocked:
        return tr("您的账户已被锁定，不能管理用户!");
    case AccountRules::Result::ActingUserExpired:
        return tr("您的账户已过期，不能管理用户!");
    default:
        return tr("您的账户已不存在，不能管理用户!");
    }
}

// The lock test reads m_Account.Name, so the edit dialog's account must be set before this call,
// and fillForm must follow it to find its values among the items.
void AccountDialog::InitView(const QString &role)
{
    comboBox_Problem->clear();
    comboBox_Problem->addItems(m_Problems);
    if (comboBox_State) {
        comboBox_State->clear();
        comboBox_State->addItems(Tool::translateList(m_States));
    }
    comboBox_Rights->clear();
    // Roles come from the role argument, not from m_Acting: a supervisor gets supervisor and
    // operator, an operator an empty list.
    comboBox_Rights->addItems(Tool::translateList(AccountRules::assignableRoles(role)));
    m_Grantable = AccountRules::grantableRights(m_Acting);
    // Locked for any operator and for a supervisor editing himself, never for an administrator or
    // a new account.
    const bool locked =
        m_Kind == Kind::Edit && !AccountRules::mayChangeRoleRightsAndExpiration(m_Acting, m_Account.Name);
    if (locked) {
        comboBox_Rights->setEnabled(false);
        lineEdit_ExpirationDate->setEnabled(false);
        // Nor may he switch his own rights.
        pushButton_Jurisdiction->setEnabled(false);
    }
    DateTimeField::setUp(lineEdit_ExpirationDate, ExpirationFormat);
    // A new account that expired at once could never log in.
    if (m_Kind == Kind::Add)
        lineEdit_ExpirationDate->setText(AccountRules::defaultExpiration(m_Acting));
    // Nobody but an administrator gives an account a longer life than his own.
    const QString latest = AccountRules::latestExpiration(m_Acting);
    label_ExpirationLimit->setText(tr("最晚可设为：%1").arg(latest));
    // Shown only for non-administrators, the only ones latestExpiration gives a limit, and only
    // while the expiration is editable.
    label_ExpirationLimit->setVisible(!latest.isEmpty() && !locked);
}

void AccountDialog::fillForm()
{
    lineEdit_Name->setText(m_Account.Name);
    // A question of his own stays the account's question, which its answer belongs to.
    if (!m_Account.Problem.isEmpty() && comboBox_Problem->findText(m_Account.Problem) < 0)
        comboBox_Problem->insertItem(0, m_Account.Problem);
    // findText gives -1 for a missing text and qMax turns it into the first item; a locked dialog
    // still stores the old role through chosenRole.
    comboBox_Problem->setCurrentIndex(qMax(0, comboBox_Problem->findText(m_Account.Problem)));
    comboBox_State->setCurrentIndex(qMax(0, comboBox_State->findText(Tool::toDisplayText(m_Account.State))));
    comboBox_Rights->setCurrentIndex(qMax(0, comboBox_Rights->findText(Tool::toDisplayText(m_Account.Rights))));
    lineEdit_ExpirationDate->setText(m_Account.ExpirationDate);
    lineEdit_Remarks->setText(m_Account.Remarks);
}

bool AccountDialog::rolesLocked() const
{
    return m_Kind == Kind::Edit && !comboBox_Rights->isEnabled();
}

QString AccountDialog::chosenRole() const
{
    return rolesLocked() ? m_Account.Rights : Tool::toStoredText(comboBox_Rights->currentText());
}

// Flags set in the detail dialog survive as long as the role stays. Example: an operator record
// with supervisor chosen gets every flag a supervisor may hold, less those m_Grantable marks
// false.
void AccountDialog::SetDefaultRights()
{
    const QString role = chosenRole();
    // Nobody hands out a right he does not hold himself.
    if (role != m_Account.Rights)
        AccountRules::applyDefaultRights(m_Account, role, m_Grantable);
}

// The form is written into m_Account before validating, so the record holds the typed values even
// when a fault is returned; the first failing check wins.
int AccountDialog::GetFormData()
{
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (m_Kind == Kind::Add) {
        // The login takes the name without surrounding blanks.
        m_Account.Name = lineEdit_Name->text().trimmed();
        m_Account.State = QStringLiteral("正常");
        m_Account.CreatedTime = now;
        m_Account.ErrorsNumber = QStringLiteral("0");
    } else {
        // Choosing the normal state clears the failed-login count.
        m_Account.State = Tool::toStoredText(comboBox_State->currentText());
        if (m_Account.State == QStringLiteral("正常"))
            m_Account.ErrorsNumber = QStringLiteral("0");
    }
    m_Account.Rights = chosenRole();
    m_Account.Problem = comboBox_Problem->currentText();
    if (!rolesLocked())
        m_Account.ExpirationDate = lineEdit_ExpirationDate->text();
    m_Account.Remarks = lineEdit_Remarks->text();

    // The login compares the password without surrounding blanks.
    const QString password = lineEdit_Password->text().trimmed();
    const bool secretsRequired = m_Kind == Kind::Add;
    if (m_Account.Name.isEmpty())
        return NameEmpty;
    if (secretsRequired && password.isEmpty())
        return PasswordEmpty;
    if (m_Account.Problem.isEmpty())
        return ProblemEmpty;
    // An answer without a visible character would answer the question for
    // anybody; the edit dialog keeps the stored answer when nothing is typed.
    const QString answer = lineEdit_Answer->text();
    if ((secretsRequired || !answer.isEmpty()) && !LoginCheck::isValidAnswer(answer))
        return AnswerEmpty;
    // Both sides are trimmed, so an edit with both fields empty passes and keeps the stored
    // password.
    if (password != lineEdit_PasswordConfirm->text().trimmed())
        return PasswordsDiffer;
    // Whoever may hand out no role keeps the stored role and expiration.
    if (!rolesLocked() && !AccountRules::isValidExpiration(m_Account.ExpirationDate))
        return ExpirationInvalid;
    if (!rolesLocked() && m_Account.Rights.isEmpty())
        return RoleMissing;
    return Complete;
}

QString AccountDialog::faultText(int fault) const
{
    switch (fault) {
    case PasswordsDiffer:
        return tr("两次输入的密码不一致!");
    case ExpirationInvalid:
        return tr("请输入正确的有效期!");
    default:
        return tr("请输入正确的参数！");
    }
}

void AccountDialog::warn(const QString &text)
{
    QMessageBox::information(this, m_WarnTitle, text, QMessageBox::Ok);
}

// SetDefaultRights must run first: GetFormData overwrites m_Account.Rights with the chosen role,
// leaving nothing to compare. Only Done reaches the success message, audit log and accept; every
// other result warns and leaves the dialog open.
void AccountDialog::OK_clicked()
{
    SetDefaultRights();
    const int fault = GetFormData();
    if (fault != Complete) {
        warn(faultText(fault));
        return;
    }
    // The secrets are read again because m_Account carries neither; AccountRules hashes them.
    const QString password = lineEdit_Password->text().trimmed();
    const QString answer = lineEdit_Answer->text();
    const bool adding = m_Kind == Kind::Add;
    const AccountRules::Result result = adding
                                            ? AccountRules::addAccount(m_UserName, m_Account, password, answer)
                                            : AccountRules::modifyAccount(m_UserName, m_Account, password, answer);
    switch (result) {
    case AccountRules::Result::Done:
        break;
    case AccountRules::Result::ActingUserMissing:
    case AccountRules::Result::ActingUserLocked:
    case AccountRules::Result::ActingUserExpired:
        warn(actingUserRefusal(result));
        return;
    // Reads the acting user again so the message shows the limit stored now.
    case AccountRules::Result::BeyondOwnExpiration: {
        // His stored expiration as it stands now, which the refusal was measured against.
        Tool::Struct_UesrManagement acting;
        AccountRules::actingUser(m_UserName, QDateTime::currentDateTime(), &acting);
        warn(tr("有效期不能晚于您自己的有效期：最晚可设为%1!").arg(acting.ExpirationDate));
        return;
    }
    case AccountRules::Result::NotAllowed:
        warn(tr("没有权限进行此操作!"));
        return;
    case AccountRules::Result::RightNotHeld:
        warn(tr("不能授予自己没有的权限!"));
        return;
    case AccountRules::Result::Invalid:
        warn(tr("请输入正确的参数！"));
        return;
    case AccountRules::Result::LastAdministrator:
        warn(tr("不能保存%1：至少须留一个状态正常、有效期还有%2天以上的管理员!")
                 .arg(m_Account.Name, QString::number(LoginCheck::AdministratorMarginDays)));
        return;
    case AccountRules::Result::NotFound:
    case AccountRules::Result::Failed:
        warn(adding ? tr("添加数据失败!") : tr("修改数据失败!"));
        return;
    }
    QMessageBox::information(this, m_InfoTitle, adding ? tr("添加数据成功!") : tr("数据修改成功!"), QMessageBox::Ok);
    Tool::SaveAuditLog(adding ? AuditCode::UserAdd : AuditCode::UserModify, m_UserName,
                       (adding ? tr("添加用户：") : tr("修改用户：")) + m_Account.Name);
    accept();
}

// The chosen role's defaults are applied first, so the detail dialog opens on that role's map
// limited to m_Grantable; the record it returns replaces m_Account.
void AccountDialog::Jurisdiction_clicked()
{
    if (rolesLocked())
        return;
    SetDefaultRights();
    Jurisdiction dialog(this);
    dialog.SetGrantableRights(m_Grantable);
    dialog.SetUserInfo(m_Account);
    dialog.exec();
    m_Account = dialog.GetUserInfo();
}
