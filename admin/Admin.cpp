#include "admin/Admin.h"

#include "admin/AccountRules.h"
#include "admin/AdminAdd.h"
#include "admin/AdminEdit.h"
#include "data/AuditCode.h"
#include "data/RecordCodec.h"
#include "data/SearchText.h"

#include <QCheckBox>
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
constexpr int NameColumn = 1;
constexpr int FirstRightColumn = 7;

QPushButton *button(const QString &caption, const char *name, QWidget *parent)
{
    auto *pushButton = new QPushButton(caption, parent);
    pushButton->setObjectName(QLatin1String(name));
    pushButton->setMinimumWidth(100);
    return pushButton;
}
} // namespace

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
    if (info)
        m_CurrentUser = info->CurrentUser;
    InitTable();
    RefreshTable();
}

void Admin::InitTable()
{
    QStringList headers;
    for (const char *header : Headers)
        headers << tr(header);
    tableWidget_List->setColumnCount(headers.size());
    tableWidget_List->setHorizontalHeaderLabels(headers);
    tableWidget_List->verticalHeader()->setVisible(false);
    tableWidget_List->resizeColumnsToContents();
    tableWidget_List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidget_List->setSelectionBehavior(QAbstractItemView::SelectRows);

    pushButton_Add->setEnabled(AccountRules::mayAdd(m_CurrentUser));
    pushButton_Delete->setEnabled(AccountRules::mayDelete(m_CurrentUser));
    pushButton_Search->setEnabled(m_CurrentUser.Rights != AccountRules::Operator);
}

void Admin::RefreshTable()
{
    tableWidget_List->setRowCount(0);
    QList<Tool::Struct_UesrManagement> users;
    if (AccountRules::visibleAccounts(m_CurrentUser, users))
        ShowUsers(users);
}

void Admin::ShowUsers(QList<Tool::Struct_UesrManagement> users)
{
    // A right reads as a word of the interface's language, not as a stored flag.
    const QString yes = tr("是"), no = tr("否");
    for (Tool::Struct_UesrManagement &user : users) {
        const int row = tableWidget_List->rowCount();
        tableWidget_List->insertRow(row);

        auto *cell = new QWidget(tableWidget_List);
        auto *cellLayout = new QHBoxLayout(cell);
        cellLayout->setContentsMargins(0, 0, 0, 0);
        cellLayout->addWidget(new QCheckBox(cell), 0, Qt::AlignCenter);
        tableWidget_List->setCellWidget(row, 0, cell);

        const QStringList texts = {user.Name,        Tool::toDisplayText(user.Rights),
                                   Tool::toDisplayText(user.State), user.CreatedTime,
                                   user.ExpirationDate, user.Remarks};
        for (int i = 0; i < texts.size(); ++i)
            tableWidget_List->setItem(row, NameColumn + i, new QTableWidgetItem(texts.at(i)));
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
    if (!AccountRules::mayAdd(m_CurrentUser))
        return;
    {
        AdminAdd dialog;
        dialog.SetSystemInfo(m_SystemInfo);
        dialog.exec();
    }
    RefreshTable();
}

void Admin::Delete_clicked()
{
    QStringList chosen;
    for (int row = 0; row < tableWidget_List->rowCount(); ++row) {
        QWidget *cell = tableWidget_List->cellWidget(row, 0);
        auto *box = cell ? cell->findChild<QCheckBox *>() : nullptr;
        QTableWidgetItem *name = tableWidget_List->item(row, NameColumn);
        if (box && box->checkState() == Qt::Checked && name)
            chosen << name->text();
    }
    if (chosen.isEmpty()) {
        warn(tr("请选中用户!"));
        return;
    }
    if (QMessageBox::information(this, m_InfoTitle, tr("是否删除选中的用户?"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;

    QStringList deleted;
    for (const QString &name : chosen) {
        switch (AccountRules::deleteAccount(m_CurrentUser, name)) {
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
            warn(tr("不能删除：%1是最后一个可以登录的管理员!").arg(name));
            break;
        case AccountRules::Result::RightNotHeld:
        case AccountRules::Result::Invalid:
        case AccountRules::Result::Failed:
            warn(tr("删除数据库失败!"));
            break;
        }
    }
    RefreshTable();
    if (!deleted.isEmpty())
        Tool::SaveAuditLog(AuditCode::UserDelete, m_CurrentUser.Name,
                           tr("删除用户：") + deleted.join(QLatin1Char(',')));
}

void Admin::Search_clicked()
{
    QString text;
    if (!SearchText::clean(lineEdit_DeviceName->text(), &text)) {
        warn(tr("查询内容不能超过%1个字符！").arg(SearchText::MaxLength));
        return;
    }
    QList<Tool::Struct_UesrManagement> users;
    if (!AccountRules::searchAccounts(m_CurrentUser, text, users))
        return;
    tableWidget_List->setRowCount(0);
    ShowUsers(users);
}

void Admin::TableWidget_clicked(int, int)
{
    const QList<QTableWidgetItem *> selected = tableWidget_List->selectedItems();
    if (selected.isEmpty())
        return;
    QTableWidgetItem *name = tableWidget_List->item(selected.first()->row(), NameColumn);
    Tool::Struct_UesrManagement account;
    if (!name || !AccountRules::findVisible(m_CurrentUser, name->text(), &account))
        return;
    {
        AdminEdit dialog;
        dialog.SetSystemInfo(m_SystemInfo, account);
        dialog.exec();
    }
    RefreshTable();
}
