/*
 * Lists the cycle programmes read through Tool in a read-only table and keeps m_List in the same
 * order as the rows, so a clicked row index picks its record directly. SetSystemInfo must come
 * first: it copies the user whose rights enable the buttons, then builds and fills the table. A
 * click shows the programme in CyclicFileDisplay and remembers it as the selection that Delete
 * acts on. Add hands the current list to CyclicFileAdd for duplicate checks and reloads the table
 * when that dialog closes. Views and deletions are written to the audit log.
 */
#include "registries/CyclicFile.h"

#include "data/AuditCode.h"
#include "registries/CyclicFileAdd.h"
#include "registries/CyclicFileDisplay.h"
#include "registries/RegistryLook.h"
#include "widgets/TextRoom.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Rewritten after every login; never deleted by hand.
bool isBuiltIn(const QString &number)
{
    return number == QStringLiteral("1") || number == QStringLiteral("2");
}
} // namespace

CyclicFile::CyclicFile(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CyclicFile"));
    setWindowTitle(tr("循环文件"));
    setFixedSize(600, 420);
    setWindowIcon(QIcon(QStringLiteral(":/PCR/Image/CyclicFile.png")));
    RegistryLook::apply(this, 16);
    m_TitleInformation = tr("提示");
    m_TitleWarning = tr("警告");

    auto *page = new QVBoxLayout(this);
    tableWidget_List = new QTableWidget(this);
    tableWidget_List->setObjectName(QStringLiteral("tableWidget_List"));
    page->addWidget(tableWidget_List);

    auto *buttons = new QHBoxLayout();
    pushButton_Delete = new QPushButton(tr("删除"), this);
    pushButton_Delete->setObjectName(QStringLiteral("pushButton_Delete"));
    pushButton_Delete->setMinimumWidth(80);
    // Without auto-default, pressing Enter in the dialog does not trigger Delete or Add.
    pushButton_Delete->setAutoDefault(false);
    pushButton_Add = new QPushButton(tr("添加"), this);
    pushButton_Add->setObjectName(QStringLiteral("pushButton_Add"));
    pushButton_Add->setMinimumWidth(80);
    pushButton_Add->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(pushButton_Delete);
    buttons->addWidget(pushButton_Add);
    page->addLayout(buttons);

    connect(tableWidget_List, &QTableWidget::cellClicked, this, &CyclicFile::TableWidget_clicked);
    connect(pushButton_Delete, &QPushButton::clicked, this, &CyclicFile::Delete_clicked);
    connect(pushButton_Add, &QPushButton::clicked, this, &CyclicFile::Add_clicked);
}

void CyclicFile::SetSystemInfo(Struct_SystemInfo *info)
{
    m_SystemInfo = info;
    // With a null record the user stays default-constructed, and the rights checks in InitTable
    // run against that user.
    if (info)
        m_CurrentUser = info->CurrentUser;
    InitTable();
    RefreshTable();
}

void CyclicFile::InitTable()
{
    tableWidget_List->setColumnCount(4);
    tableWidget_List->setHorizontalHeaderLabels({tr("编号"), tr("配置文件名称"), tr("步骤个数"), tr("配置时间")});
    // The name wraps, so that the number, the count and the time show whole.
    TextRoom::holdListColumns(tableWidget_List, 1);
    tableWidget_List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidget_List->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableWidget_List->verticalHeader()->setVisible(true);
    // The rights are read from m_CurrentUser, so these states are right only after SetSystemInfo
    // has copied the user.
    pushButton_Add->setEnabled(Tool::hasRight(QStringLiteral("循环文件添加"), m_CurrentUser));
    pushButton_Delete->setEnabled(Tool::hasRight(QStringLiteral("循环文件删除"), m_CurrentUser));
}

void CyclicFile::RefreshTable()
{
    // Clearing first keeps repeated refreshes from stacking duplicate rows.
    tableWidget_List->setRowCount(0);
    // A failed read keeps the list read before, and the table shows it.
    Tool::getCyclicFile(m_List, QString());
    for (const Tool::Struct_CyclicFile &file : qAsConst(m_List)) {
        const int row = tableWidget_List->rowCount();
        tableWidget_List->insertRow(row);
        // The cell order matches the four header labels set in InitTable.
        const QStringList cells{file.Number, file.Name, file.StepCount, file.Time};
        for (int column = 0; column < cells.size(); ++column)
            tableWidget_List->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
}

void CyclicFile::TableWidget_clicked(int row, int)
{
    // The table rows come from m_List, but the index is still bounded before it is used.
    if (row < 0 || row >= m_List.size())
        return;
    // The selection outlives the display dialog, so a later Delete acts on the last programme
    // viewed.
    m_Selected = m_List[row];
    CyclicFileDisplay display;
    // A null settings record gives the display an empty temperature unit.
    display.SetCyclicFile(m_SystemInfo ? m_SystemInfo->TemperatureUnit : QString(), m_Selected);
    display.exec();
    Tool::SaveAuditLog(AuditCode::CyclicFileView, m_CurrentUser.Name, tr("查看循环文件：") + m_Selected.Name);
}

void CyclicFile::Add_clicked()
{
    CyclicFileAdd add;
    add.SetSystemInfo(m_SystemInfo, m_List);
    add.exec();
    // Reloading picks up whatever the add dialog saved, even if it was closed without saving.
    RefreshTable();
}

void CyclicFile::Delete_clicked()
{
    // An empty number means nothing is selected yet, or the last selection was deleted.
    if (m_Selected.Number.isEmpty()) {
        QMessageBox::information(this, m_TitleWarning, tr("请先选择设备"));
        return;
    }
    if (isBuiltIn(m_Selected.Number)) {
        QMessageBox::information(this, m_TitleWarning, tr("当前文件为系统默认文件，不能删除！"));
        return;
    }
    if (QMessageBox::information(this, m_TitleInformation, m_Selected.Name + tr(":是否删除?"),
                                 QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // On a failed delete the selection stays, so the operator can try again.
    if (!Tool::deleteCyclicFile(m_Selected.Number)) {
        QMessageBox::information(this, m_TitleWarning, tr("删除数据库失败!"));
        return;
    }
    RefreshTable();
    // The audit text uses the selected name, which is still intact because only the number is
    // cleared afterwards.
    Tool::SaveAuditLog(AuditCode::CyclicFileDelete, m_CurrentUser.Name, tr("删除循环文件：") + m_Selected.Name);
    // Clearing the number forces a fresh selection before the next delete.
    m_Selected.Number.clear();
}
