/*
 * The probe-file manager dialog lists every stored file by number, name, channel count and time.
 * SetSystemInfo must be called before use: it enables the buttons by the user's rights and fills
 * the table. Double-clicking a row reads that file by number, remembers the number and shows the
 * file in a StandardizerDisplay. Delete acts only on that remembered number, after a confirmation.
 * Add opens a modal StandardizerAdd and reloads the list when it closes; views and deletions are
 * written to the audit log.
 */
#include "registries/Standardizer.h"

#include "data/AuditCode.h"
#include "registries/StandardizerAdd.h"
#include "registries/StandardizerDisplay.h"
#include "widgets/TextRoom.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

Standardizer::Standardizer(QWidget *parent)
    : QDialog(parent)
{
    setupUi();
    m_InformationTitle = tr("提示");
    m_WarningTitle = tr("警告");
    setAutoFillBackground(true);
    setPalette(QPalette(QColor(240, 240, 240)));
}

void Standardizer::setupUi()
{
    setObjectName(QStringLiteral("Standardizer"));
    // The window has a fixed size, and the name column wraps to fit it.
    setFixedSize(550, 420);
    setWindowTitle(tr("探头管理"));
    setWindowIcon(QIcon(QStringLiteral(":/PCR/Image/StandardizerManagers.png")));
    setStyleSheet(QStringLiteral("font: 14pt \"宋体\";"));

    auto *layout = new QVBoxLayout(this);
    tableWidget_List = new QTableWidget(this);
    tableWidget_List->setObjectName(QStringLiteral("tableWidget_List"));
    layout->addWidget(tableWidget_List);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch();
    pushButton_Delete = new QPushButton(tr("删除"), this);
    pushButton_Delete->setObjectName(QStringLiteral("pushButton_Delete"));
    pushButton_Delete->setMinimumWidth(80);
    pushButton_Add = new QPushButton(tr("添加"), this);
    pushButton_Add->setObjectName(QStringLiteral("pushButton_Add"));
    pushButton_Add->setMinimumWidth(80);
    // With autoDefault off, pressing Enter does not press Delete or Add.
    for (QPushButton *button : {pushButton_Delete, pushButton_Add}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    connect(pushButton_Add, &QPushButton::clicked, this, &Standardizer::Add_clicked);
    connect(pushButton_Delete, &QPushButton::clicked, this, &Standardizer::Delete_clicked);
    // Only a double-click selects a file: highlighting a row alone leaves m_SelectedNumber
    // unchanged.
    connect(tableWidget_List, &QTableWidget::cellDoubleClicked, this, &Standardizer::TableWidget_clicked);
}

void Standardizer::SetSystemInfo(Struct_SystemInfo *info)
{
    m_SystemInfo = info;
    // A null info keeps the default-constructed user, whose rights then decide the button states.
    if (info)
        m_CurrentUser = info->CurrentUser;
    InitTable();
    RefreshTable();
}

void Standardizer::InitTable()
{
    tableWidget_List->setColumnCount(4);
    tableWidget_List->setHorizontalHeaderLabels({tr("编号"), tr("配置文件名称"), tr("通道个数"), tr("配置时间")});
    tableWidget_List->verticalHeader()->setVisible(false);
    tableWidget_List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidget_List->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The name wraps, so that the number, the count and the time show whole.
    TextRoom::holdListColumns(tableWidget_List, 1);
    // Rights are checked once, for the user copied in SetSystemInfo.
    pushButton_Add->setEnabled(Tool::hasRight(QStringLiteral("探头添加"), m_CurrentUser));
    pushButton_Delete->setEnabled(Tool::hasRight(QStringLiteral("探头删除"), m_CurrentUser));
}

void Standardizer::RefreshTable()
{
    // Clears the old rows before a full reload, so the table holds no duplicates.
    tableWidget_List->setRowCount(0);
    QList<Tool::Struct_Standardizer> files;
    // The empty key asks for every file. The result is not checked, so a failed read shows an
    // empty list.
    Tool::getStandardizer(files, QString());
    for (const Tool::Struct_Standardizer &file : files) {
        const int row = tableWidget_List->rowCount();
        tableWidget_List->insertRow(row);
        const QStringList cells = {file.Number, file.Name, file.ChannelCount, file.Time};
        for (int column = 0; column < cells.size(); ++column)
            tableWidget_List->setItem(row, column, new QTableWidgetItem(cells.at(column)));
    }
}

void Standardizer::Add_clicked()
{
    StandardizerAdd dialog;
    dialog.SetSystemInfo(m_SystemInfo);
    // The add dialog stores the record itself, so the list is reloaded however it was closed.
    dialog.exec();
    RefreshTable();
}

void Standardizer::Delete_clicked()
{
    if (m_SelectedNumber.isEmpty()) {
        QMessageBox::information(this, m_WarningTitle, tr("请先选择设备!"));
        return;
    }
    const auto answer = QMessageBox::information(this, m_InformationTitle,
                                                 tr("是否删除编号") + m_SelectedNumber + QStringLiteral("?"),
                                                 QMessageBox::Yes | QMessageBox::No);
    // Anything but Yes, including closing the box, cancels the delete.
    if (answer != QMessageBox::Yes)
        return;
    // A file deleted already (a second delete) is a failure, not a deletion.
    QList<Tool::Struct_Standardizer> files;
    if (!Tool::getStandardizer(files, m_SelectedNumber) || files.isEmpty()
        || !Tool::deleteStandardizer(m_SelectedNumber)) {
        QMessageBox::information(this, m_WarningTitle, tr("删除数据失败!"));
        return;
    }
    RefreshTable();
    // Reached only on success, after the list no longer shows the deleted number.
    Tool::SaveAuditLog(AuditCode::StandardizerDelete, m_CurrentUser.Name, tr("探头文件删除编号：") + m_SelectedNumber);
}

void Standardizer::TableWidget_clicked(int, int)
{
    // The row and column arguments are not used; with whole-row selection, the first selected item
    // gives the row, and column 0 holds its number.
    const QList<QTableWidgetItem *> selected = tableWidget_List->selectedItems();
    if (selected.isEmpty())
        return;
    const QTableWidgetItem *numberItem = tableWidget_List->item(selected.first()->row(), 0);
    // An empty key would read every file.
    QList<Tool::Struct_Standardizer> files;
    if (!numberItem || numberItem->text().isEmpty() || !Tool::getStandardizer(files, numberItem->text())
        || files.isEmpty()) {
        QMessageBox::information(this, m_WarningTitle, tr("读取数据失败!"));
        return;
    }
    // The number is taken from the stored record, not from the cell text.
    m_SelectedNumber = files.first().Number;
    {
        StandardizerDisplay display;
        display.SetStandardizer(files.first());
        display.exec();
    }
    Tool::SaveAuditLog(AuditCode::StandardizerView, m_CurrentUser.Name, tr("探头文件查看：") + files.first().Name);
}
