/*
 * Shows the accounts that the logged-in user may see and lets him search, delete, add and edit
 * them, without keeping his role or rights between actions. Every action rereads his stored
 * account through readActingUser or mayAct, which wrap AccountRules::actingUser. showAs then
 * rebuilds the header and buttons (setUpButtons) and the rows (reload) from that one reading. Rows
 * come from AccountRules::visibleAccounts or searchAccounts, deletions go through
 * AccountRules::deleteAccount one name at a time, and the add and edit dialogs run with exec,
 * after which RefreshTable reads the account again. SetSystemInfo has to come first, since it sets
 * the name that every later reading uses.
 */
#include "admin/Admin.h"

#include "admin/AccountRules.h"
#include "admin/AdminAdd.h"
#include "admin/AdminEdit.h"
#include "data/AuditCode.h"
#include "data/LoginCheck.h"
#include "data/RecordCodec.h"
#include "data/SearchText.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Headers in column order: the check box, six account texts, the 25 rights in
// flag order. The page names right 23 "日志导出".
const char *const Headers[] = {
    QT_TRANSLATE_NOOP("Admin", "选中"),       QT_TRANSLATE_NOOP("Admin", "用户名"),
    QT_TRANSLATE_NOOP("Admin", "用户权限"),   QT_TRANSLATE_NOOP("Admin", "用户状态"),
    QT_TRANSLATE_NOOP("Admin", "注册时间"),   QT_TRANSLATE_NOOP("Admin", "失效时间"),
    QT_TRANSLATE_NOOP("Admin", "备注"),       QT_TRANSLATE_NOOP("Admin", "数据库备份"),
    QT_TRANSLATE_NOOP("Admin", "公司名称"),   QT_TRANSLATE_NOOP("Admin", "系统设置"),
    QT_TRANSLATE_NOOP("Admin", "PCR设备添加"), QT_TRANSLATE_NOOP("Admin", "PCR设备修改"),
    QT_TRANSLATE_NOOP("Admin", "PCR设备删除"), QT_TRANSLATE_NOOP("Admin", "测温仪添加"),
    QT_TRANSLATE_NOOP("Admin", "测温仪修改"), QT_TRANSLATE_NOOP("Admin", "测温仪删除"),
    QT_TRANSLATE_NOOP("Admin", "通信设置"),   QT_TRANSLATE_NOOP("Admin", "探头添加"),
    QT_TRANSLATE_NOOP("Admin", "探头删除"),   QT_TRANSLATE_NOOP("Admin", "循环文件添加"),
    QT_TRANSLATE_NOOP("Admin", "循环文件删除"), QT_TRANSLATE_NOOP("Admin", "布点图添加"),
    QT_TRANSLATE_NOOP("Admin", "布点图删除"), QT_TRANSLATE_NOOP("Admin", "开始校准"),
    QT_TRANSLATE_NOOP("Admin", "数据删除"),   QT_TRANSLATE_NOOP("Admin", "校准证书导出"),
    QT_TRANSLATE_NOOP("Admin", "校准记录导出"), QT_TRANSLATE_NOOP("Admin", "原始记录导出"),
    QT_TRANSLATE_NOOP("Admin", "用户添加"),   QT_TRANSLATE_NOOP("Admin", "用户删除"),
    QT_TRANSLATE_NOOP("Admin", "日志导出"),   QT_TRANSLATE_NOOP("Admin", "导出格式"),
};
// Column 0 holds a check box widget, not an item, and the name sits in column 1. Delete_clicked
// and TableWidget_clicked read the account name from this column rather than relying on a row
// index.
constexpr int NameColumn = 1;
// Column 1 plus the six account texts. The 25 rights then fill columns 7 to 31, the last of the 32
// headers, in the order RecordCodec::rights gives them.
constexpr int FirstRightColumn = 7;

// Makes a page button with its object name, at least 100 wide however short its caption.
QPushButton *button(const QString &caption, const char *name, QWidget *parent)
{
    auto *pushButton = new QPushButton(caption, parent);
    pushButton->setObjectName(QLatin1String(name));
    pushButton->setMinimumWidth(100);
    return pushButton;
}
} // namespace

// Builds the widgets only; the buttons stay enabled and the table empty until SetSystemInfo or
// InitTable reads the acting user.
Admin::Admin(QWidget *parent)
    : QWidget(parent)
    , m_InfoTitle(tr("提示"))
    , m_WarnTitle(tr("警告"))
{
    setObjectName(QStringLiteral("Admin"));
    setStyleSheet(QStringLiteral("font: 16pt \"宋体\";"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(240, 240, 240));
    setPalette(palette);

    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(11, 11, 11, 11);

    auto *searchRow = new QHBoxLayout();
    searchRow->setObjectName(QStringLiteral("horizontalLayout_DeviceName1"));
    searchRow->setSpacing(5);
    searchRow->setContentsMargins(4, 4, 4, 4);
    label_DeviceName = new QLabel(tr("用户名称："), this);
    label_DeviceName->setObjectName(QStringLiteral("label_DeviceName"));
    lineEdit_DeviceName = new QLineEdit(this);
    lineEdit_DeviceName->setObjectName(QStringLiteral("lineEdit_DeviceName"));
    pushButton_Search = button(tr("查询"), "pushButton_Search", this);
    searchRow->addWidget(label_DeviceName);
    searchRow->addWidget(lineEdit_DeviceName);
    searchRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    searchRow->addWidget(pushButton_Search);
    verticalLayout->addLayout(searchRow);

    tableWidget_List = new QTableWidget(this);
    tableWidget_List->setObjectName(QStringLiteral("tableWidget_List"));
    verticalLayout->addWidget(tableWidget_List);

    groupBox_PortNumber_2 = new QGroupBox(tr("操作区"), this);
    groupBox_PortNumber_2->setObjectName(QStringLiteral("groupBox_PortNumber_2"));
    auto *buttonRow = new QHBoxLayout(groupBox_PortNumber_2);
    buttonRow->setObjectName(QStringLiteral("horizontalLayout"));
    buttonRow->setSpacing(6);
    buttonRow->setContentsMargins(11, 11, 11, 11);
    pushButton_Delete = button(tr("删除"), "pushButton_Delete", groupBox_PortNumber_2);
    pushButton_Add = button(tr("添加"), "pushButton_Add", groupBox_PortNumber_2);
    buttonRow->addWidget(pushButton_Delete);
    buttonRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttonRow->addWidget(pushButton_Add);
    verticalLayout->addWidget(groupBox_PortNumber_2);

    connect(pushButton_Add, &QPushButton::clicked, this, &Admin::Add_clicked);
    connect(pushButton_Delete, &QPushButton::clicked, this, &Admin::Delete_clicked);
    connect(pushButton_Search, &QPushButton::clicked, this, &Admin::Search_clicked);
    connect(tableWidget_List, &QTableWidget::cellDoubleClicked, this, &Admin::TableWidget_clicked);
}

void Admin::SetSystemInfo(Struct_SystemInfo *info)
{
    m_SystemInfo = info;
    m_UserName = info ? info->CurrentUser.Name : QString();
    // One reading for all that the page offers when it opens.
    Tool::Struct_UesrManagement acting;
    // With tell set, a user who cannot act is told why once here, and showAs then works from the
    // emptied account.
    readActingUser(&acting, true);
    showAs(acting);
}

bool Admin::readActingUser(Tool::Struct_UesrManagement *acting, bool tell)
{
    // Done only when the account exists, is unlocked and has not expired at this moment; every
    // other result names the reason shown to him.
    const AccountRules::Result standing = AccountRules::actingUser(m_UserName, QDateTime::currentDateTime(), acting);
    if (standing == AccountRules::Result::Done)
        return true;
    *acting = Tool::Struct_UesrManagement();
    if (tell)
        warn(AccountDialog::actingUserRefusal(standing));
    return false;
}

bool Admin::mayAct(Tool::Struct_UesrManagement *acting, bool (*allowed)(const Tool::Struct_UesrManagement &),
                   const QString &refusal)
{
    // allowed is asked only once the account can act. A null allowed lets any account that can act
    // go on, which Search_clicked and TableWidget_clicked rely on.
    if (readActingUser(acting, true) && (!allowed || allowed(*acting)))
        return true;
    // His own standing has been told already; an account that can act lacks the right.
    if (!acting->Name.isEmpty())
        warn(refusal);
    // The page now offers what his stored account allows.
    showAs(*acting);
    return false;
}

// Both steps use the same reading, so the buttons and the rows cannot disagree about his role.
void Admin::showAs(const Tool::Struct_UesrManagement &acting)
{
    setUpButtons(acting);
    reload(acting);
}

void Admin::InitTable()
{
    Tool::Struct_UesrManagement acting;
    // Read silently: this only prepares the header and buttons and leaves the rows as they are.
    readActingUser(&acting, false);
    setUpButtons(acting);
}

void Admin::setUpButtons(const Tool::Struct_UesrManagement &acting)
{
    QStringList headers;
    // Translated at each call, so the header follows the interface's current language.
    for (const char *header : Headers)
        headers << tr(header);
    tableWidget_List->setColumnCount(headers.size());
    tableWidget_List->setHorizontalHeaderLabels(headers);
    tableWidget_List->verticalHeader()->setVisible(false);
    // Before any rows exist this sizes the columns to their headers; ShowUsers sizes them again
    // once the rows are in.
    tableWidget_List->resizeColumnsToContents();
    tableWidget_List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidget_List->setSelectionBehavior(QAbstractItemView::SelectRows);

    // An account that cannot act (acting is empty then) is offered nothing.
    pushButton_Add->setEnabled(AccountRules::mayAdd(acting));
    pushButton_Delete->setEnabled(AccountRules::mayDelete(acting));
    // An operator never gets this button, which matches searchAccounts refusing every role but
    // administrator and supervisor. Rights holds the role word here.
    pushButton_Search->setEnabled(!acting.Name.isEmpty() && acting.Rights != AccountRules::Operator);
}

void Admin::RefreshTable()
{
    // After a dialog his account may have changed too: the buttons follow it.
    Tool::Struct_UesrManagement acting;
    // Silent read: a user who can no longer act gets the page rebuilt from the emptied account
    // without a message.
    readActingUser(&acting, false);
    showAs(acting);
}

void Admin::reload(const Tool::Struct_UesrManagement &acting)
{
    // Cleared before the statement runs, so a failed read leaves an empty table rather than rows
    // from an earlier reading.
    tableWidget_List->setRowCount(0);
    QList<Tool::Struct_UesrManagement> users;
    if (AccountRules::visibleAccounts(acting, users))
        ShowUsers(users);
}

void Admin::ShowUsers(QList<Tool::Struct_UesrManagement> users)
{
    // A right reads as a word of the interface's language, not as a stored flag.
    const QString yes = tr("是"), no = tr("否");
    // Rows are appended to whatever the table holds; reload and Search_clicked clear it first.
    for (Tool::Struct_UesrManagement &user : users) {
        const int row = tableWidget_List->rowCount();
        tableWidget_List->insertRow(row);

        // The check box sits centred in a plain container widget, which is why Delete_clicked
        // looks it up with findChild.
        auto *cell = new QWidget(tableWidget_List);
        auto *cellLayout = new QHBoxLayout(cell);
        cellLayout->setContentsMargins(0, 0, 0, 0);
        cellLayout->addWidget(new QCheckBox(cell), 0, Qt::AlignCenter);
        tableWidget_List->setCellWidget(row, 0, cell);

        // These six texts go to columns 1 to 6. The role (kept in Rights) and the state go through
        // Tool::toDisplayText; the others are shown as stored.
        const QStringList texts = {user.Name,        Tool::toDisplayText(user.Rights),
                                   Tool::toDisplayText(user.State), user.CreatedTime,
                                   user.ExpirationDate, user.Remarks};
        for (int i = 0; i < texts.size(); ++i)
            tableWidget_List->setItem(row, NameColumn + i, new QTableWidgetItem(texts.at(i)));
        // Pointers to the account's right flags in flag order. Flag i goes to column 7 + i, so
        // flag 0 lands under the first right header.
        const QVector<bool *> rights = RecordCodec::rights(user);
        for (int i = 0; i < rights.size(); ++i) {
            auto *item = new QTableWidgetItem(*rights.at(i) ? yes : no);
            item->setTextAlignment(Qt::AlignCenter);
            tableWidget_List->setItem(row, FirstRightColumn + i, item);
        }
    }
    tableWidget_List->resizeColumnsToContents();
}

void Admin::warn(const QString &text)
{
    QMessageBox::information(this, m_WarnTitle, text, QMessageBox::Ok);
}

void Admin::Add_clicked()
{
    Tool::Struct_UesrManagement acting;
    // A fresh reading decides whether the dialog opens; what the dialog stores is checked again by
    // AccountRules from the acting name alone.
    if (!mayAct(&acting, &AccountRules::mayAdd, tr("没有权限添加用户!")))
        return;
    {
        // The block ends the dialog before the table is rebuilt.
        AdminAdd dialog;
        dialog.SetSystemInfo(m_SystemInfo);
        dialog.exec();
    }
    // Runs whether or not anything was added, since the dialog's result is not consulted and the
    // acting account may have changed meanwhile.
    RefreshTable();
}

void Admin::Delete_clicked()
{
    QStringList chosen;
    // Names are taken from the checked rows' name cells. deleteAccount checks each name again, so
    // a stale row cannot delete an account outside his view.
    for (int row = 0; row < tableWidget_List->rowCount(); ++row) {
        QWidget *cell = tableWidget_List->cellWidget(row, 0);
        auto *box = cell ? cell->findChild<QCheckBox *>() : nullptr;
        QTableWidgetItem *name = tableWidget_List->item(row, NameColumn);
        if (box && box->checkState() == Qt::Checked && name)
            chosen << name->text();
    }
    // Checked before the acting user is read, so an empty choice costs no database reading.
    if (chosen.isEmpty()) {
        warn(tr("请选中用户!"));
        return;
    }
    Tool::Struct_UesrManagement acting;
    if (!mayAct(&acting, &AccountRules::mayDelete, tr("没有权限删除用户!")))
        return;
    // The question comes only after the permission check, so a refused user is never asked.
    if (QMessageBox::information(this, m_InfoTitle, tr("是否删除选中的用户?"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;

    QStringList deleted;
    bool refused = false;
    // Names are deleted one at a time and each result is reported on its own. Example: with a, b
    // and c chosen, a and c Done and b refused as the last usable administrator, b gets its own
    // warning and one audit entry names a,c.
    for (const QString &name : chosen) {
        const AccountRules::Result result = AccountRules::deleteAccount(m_UserName, name);
        switch (result) {
        case AccountRules::Result::ActingUserMissing:
        case AccountRules::Result::ActingUserLocked:
        case AccountRules::Result::ActingUserExpired:
            // His own account has gone or changed meanwhile: nothing more is deleted.
            warn(AccountDialog::actingUserRefusal(result));
            // The break below leaves only the switch; this flag ends the loop after the message.
            refused = true;
            break;
        case AccountRules::Result::Done:
            deleted << name;
            break;
        case AccountRules::Result::NotFound:
            // Gone already: nothing to delete, nothing to audit.
            break;
        case AccountRules::Result::NotAllowed:
            warn(tr("没有权限删除用户：") + name);
            break;
        case AccountRules::Result::LastAdministrator:
            warn(tr("不能删除%1：至少须留一个状态正常、有效期还有%2天以上的管理员!")
                     .arg(name, QString::number(LoginCheck::AdministratorMarginDays)));
            break;
        case AccountRules::Result::RightNotHeld:
        case AccountRules::Result::BeyondOwnExpiration:
        case AccountRules::Result::Invalid:
        case AccountRules::Result::Failed:
            warn(tr("删除数据库失败!"));
            break;
        }
        if (refused)
            break;
    }
    // Refreshed before the audit entry, and even when nothing was deleted, so the rows show what
    // the database now holds.
    RefreshTable();
    if (!deleted.isEmpty())
        Tool::SaveAuditLog(AuditCode::UserDelete, m_UserName,
                           tr("删除用户：") + deleted.join(QLatin1Char(',')));
}

void Admin::Search_clicked()
{
    QString text;
    // clean refuses a text beyond SearchText::MaxLength characters; otherwise text receives the
    // cleaned search text.
    if (!SearchText::clean(lineEdit_DeviceName->text(), &text)) {
        warn(tr("查询内容不能超过%1个字符！").arg(SearchText::MaxLength));
        return;
    }
    Tool::Struct_UesrManagement acting;
    if (!mayAct(&acting))
        return;
    QList<Tool::Struct_UesrManagement> users;
    // False for an operator or a failed statement; the table then keeps its rows.
    if (!AccountRules::searchAccounts(acting, text, users))
        return;
    // Cleared only after a successful search, since ShowUsers appends.
    tableWidget_List->setRowCount(0);
    ShowUsers(users);
}

void Admin::TableWidget_clicked(int, int)
{
    // The signal's row and column are unused. With row selection, the first selected item gives
    // the row.
    const QList<QTableWidgetItem *> selected = tableWidget_List->selectedItems();
    if (selected.isEmpty())
        return;
    QTableWidgetItem *name = tableWidget_List->item(selected.first()->row(), NameColumn);
    if (!name)
        return;
    Tool::Struct_UesrManagement acting;
    if (!mayAct(&acting))
        return;
    Tool::Struct_UesrManagement account;
    // The dialog gets the stored account as read now, not the table's texts, which may be older.
    if (!AccountRules::findVisible(acting, name->text(), &account)) {
        // Gone, or out of his view since the page was filled: show what he sees now.
        showAs(acting);
        return;
    }
    {
        AdminEdit dialog;
        dialog.SetSystemInfo(m_SystemInfo, account);
        dialog.exec();
    }
    RefreshTable();
}
