/*
 * Builds a new cycle programme as a table of steps, each a set-point temperature and a duration in
 * minutes, edited through two line edits and four buttons. m_CurrentRow tracks the row last
 * clicked or added; Add inserts below it, Set overwrites it and Delete removes it, and every
 * change renumbers the step column from 1. Save checks the number, the name and duplicates against
 * the list given by SetSystemInfo, then stores the record through Tool. Saved records are appended
 * to that list, so the dialog can save several programmes in one session without clashes.
 */
#include "registries/CyclicFileAdd.h"

#include "data/AuditCode.h"
#include "registries/CyclicFileDisplay.h"
#include "registries/CyclicFileSteps.h"
#include "registries/RegistryLook.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The indices follow the step table's columns as laid out by CyclicFileDisplay::InitStepTable.
enum Column { StepColumn = 0, TemperatureColumn = 1, DurationColumn = 2 };

void setValidator(QLineEdit *edit, const QString &pattern)
{
    // The validator is parented to the edit, so it is freed along with it.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
}

QString cellText(const QTableWidget *table, int row, int column)
{
    // A cell that was never set has no item and reads as empty text.
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

void setCellText(QTableWidget *table, int row, int column, const QString &text)
{
    // setItem replaces the previous item in that cell, and the table deletes the old one.
    table->setItem(row, column, new QTableWidgetItem(text));
}
} // namespace

CyclicFileAdd::CyclicFileAdd(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CyclicFileAdd"));
    setWindowTitle(tr("循环文件添加"));
    setFixedSize(450, 550);
    setWindowIcon(QIcon(QStringLiteral(":/PCR/Image/CyclicFile.png")));
    RegistryLook::apply(this, 14);
    m_TitleInformation = tr("提示");
    m_TitleWarning = tr("警告");

    auto *page = new QVBoxLayout(this);

    auto *nameRow = new QHBoxLayout();
    label_Number = new QLabel(tr("编号："), this);
    label_Number->setObjectName(QStringLiteral("label_Number"));
    lineEdit_Number = new QLineEdit(this);
    lineEdit_Number->setObjectName(QStringLiteral("lineEdit_Number"));
    label_Name = new QLabel(tr("名称："), this);
    label_Name->setObjectName(QStringLiteral("label_Name"));
    lineEdit_Name = new QLineEdit(this);
    lineEdit_Name->setObjectName(QStringLiteral("lineEdit_Name"));
    nameRow->addWidget(label_Number);
    nameRow->addWidget(lineEdit_Number);
    nameRow->addWidget(label_Name);
    nameRow->addWidget(lineEdit_Name);
    page->addLayout(nameRow);

    tableWidget_List = new QTableWidget(this);
    tableWidget_List->setObjectName(QStringLiteral("tableWidget_List"));
    page->addWidget(tableWidget_List);

    auto *stepRow = new QHBoxLayout();
    label_Temp = new QLabel(tr("设定点温度："), this);
    label_Temp->setObjectName(QStringLiteral("label_Temp"));
    lineEdit_Temp = new QLineEdit(this);
    lineEdit_Temp->setObjectName(QStringLiteral("lineEdit_Temp"));
    label_TempTime = new QLabel(tr("持续时间："), this);
    label_TempTime->setObjectName(QStringLiteral("label_TempTime"));
    lineEdit_TempTime = new QLineEdit(this);
    lineEdit_TempTime->setObjectName(QStringLiteral("lineEdit_TempTime"));
    label_TempTime1 = new QLabel(QStringLiteral("min"), this);
    label_TempTime1->setObjectName(QStringLiteral("label_TempTime1"));
    stepRow->addWidget(label_Temp);
    stepRow->addWidget(lineEdit_Temp);
    stepRow->addWidget(label_TempTime);
    stepRow->addWidget(lineEdit_TempTime);
    stepRow->addWidget(label_TempTime1);
    page->addLayout(stepRow);

    auto *buttonRow = new QHBoxLayout();
    pushButton_Clear = new QPushButton(tr("清空"), this);
    pushButton_Clear->setObjectName(QStringLiteral("pushButton_Clear"));
    pushButton_Delete = new QPushButton(tr("删除"), this);
    pushButton_Delete->setObjectName(QStringLiteral("pushButton_Delete"));
    pushButton_Set = new QPushButton(tr("设置"), this);
    pushButton_Set->setObjectName(QStringLiteral("pushButton_Set"));
    pushButton_Add = new QPushButton(tr("添加"), this);
    pushButton_Add->setObjectName(QStringLiteral("pushButton_Add"));
    // Without auto-default, pressing Enter in an edit does not press one of these buttons.
    for (QPushButton *button : {pushButton_Clear, pushButton_Delete, pushButton_Set, pushButton_Add}) {
        button->setAutoDefault(false);
        buttonRow->addWidget(button);
    }
    page->addLayout(buttonRow);

    pushButton_OK = new QPushButton(tr("保存"), this);
    pushButton_OK->setObjectName(QStringLiteral("pushButton_OK"));
    pushButton_OK->setAutoDefault(false);
    page->addWidget(pushButton_OK);

    connect(pushButton_OK, &QPushButton::clicked, this, &CyclicFileAdd::OK_clicked);
    connect(pushButton_Set, &QPushButton::clicked, this, &CyclicFileAdd::Set_clicked);
    connect(pushButton_Add, &QPushButton::clicked, this, &CyclicFileAdd::Add_clicked);
    connect(pushButton_Clear, &QPushButton::clicked, this, &CyclicFileAdd::Clear_clicked);
    connect(pushButton_Delete, &QPushButton::clicked, this, &CyclicFileAdd::Delete_clicked);
    connect(tableWidget_List, &QTableWidget::cellClicked, this, &CyclicFileAdd::TableWidget_clicked);

    // Minus one means no row is current, so the first Add inserts at the top.
    m_CurrentRow = -1;
    InitTable();
}

void CyclicFileAdd::SetSystemInfo(Struct_SystemInfo *info, QList<Tool::Struct_CyclicFile> list)
{
    m_SystemInfo = info;
    if (info)
        m_CurrentUser = info->CurrentUser;
    // The copy is the duplicate list for OK_clicked; it grows with each save made here.
    m_List = list;
}

void CyclicFileAdd::InitTable()
{
    CyclicFileDisplay::InitStepTable(tableWidget_List);
    // An edit may hold a valid prefix (one or two characters), taken as typed.
    setValidator(lineEdit_Number, QStringLiteral("[1-9][0-9][0-9]"));
    // A full match allows at most three characters, so the set point ranges from -99 to 999; for
    // example, "-50" and "120" are complete.
    setValidator(lineEdit_Temp, QStringLiteral("[-0-9][0-9][0-9]"));
    // A leading zero is refused, so the duration is never zero or padded.
    setValidator(lineEdit_TempTime, QStringLiteral("[1-9][0-9][0-9]"));
}

void CyclicFileAdd::RenumberSteps()
{
    // The step number is simply the row's position plus one, recomputed after any insert, change
    // or removal, so numbers never drift.
    for (int row = 0; row < tableWidget_List->rowCount(); ++row)
        setCellText(tableWidget_List, row, StepColumn, QString::number(row + 1));
    // The columns fit their contents first; the last column then takes the remaining width.
    tableWidget_List->resizeColumnsToContents();
    tableWidget_List->horizontalHeader()->setStretchLastSection(true);
}

QString CyclicFileAdd::missingStepText() const
{
    // A lone minus sign passes the validator but is no set point.
    if (!CyclicFileSteps::isTemperature(lineEdit_Temp->text()))
        return tr("请先输入温度！");
    // The temperature is checked before the duration, so an operator who left both edits empty
    // sees the temperature message.
    if (lineEdit_TempTime->text().isEmpty())
        return tr("请先输入时长！");
    return QString();
}

bool CyclicFileAdd::isCurrentRowValid() const
{
    // This guards against a row index that has gone stale, such as minus one after deleting the
    // top row.
    return m_CurrentRow >= 0 && m_CurrentRow < tableWidget_List->rowCount();
}

void CyclicFileAdd::TableWidget_clicked(int row, int)
{
    // Loading the clicked row into the edits lets Set change it in place.
    m_CurrentRow = row;
    lineEdit_Temp->setText(cellText(tableWidget_List, row, TemperatureColumn));
    lineEdit_TempTime->setText(cellText(tableWidget_List, row, DurationColumn));
}

void CyclicFileAdd::Add_clicked()
{
    const QString missing = missingStepText();
    if (!missing.isEmpty()) {
        QMessageBox::information(this, m_TitleWarning, missing);
        return;
    }
    // The new step goes below the current row: with no row current it becomes row 0, and with row
    // 2 of 3 current it becomes row 3, at the end.
    const int index = m_CurrentRow + 1;
    // An index past the end can only come from a current row beyond the last row, and the insert
    // is refused.
    if (index > tableWidget_List->rowCount()) {
        QMessageBox::information(this, m_TitleWarning, tr("添加异常，请重试！"));
        return;
    }
    tableWidget_List->insertRow(index);
    // The step cell starts blank and RenumberSteps fills it.
    setCellText(tableWidget_List, index, StepColumn, QString());
    setCellText(tableWidget_List, index, TemperatureColumn, lineEdit_Temp->text());
    setCellText(tableWidget_List, index, DurationColumn, lineEdit_TempTime->text());
    // Making the new row current means repeated Adds append in the order they were entered.
    m_CurrentRow = index;
    RenumberSteps();
}

void CyclicFileAdd::Set_clicked()
{
    const QString missing = missingStepText();
    if (!missing.isEmpty()) {
        QMessageBox::information(this, m_TitleWarning, missing);
        return;
    }
    if (!isCurrentRowValid()) {
        QMessageBox::information(this, m_TitleWarning, tr("请先选择需要设置的行！"));
        return;
    }
    // Only the temperature and the duration change; the step position stays the same.
    setCellText(tableWidget_List, m_CurrentRow, TemperatureColumn, lineEdit_Temp->text());
    setCellText(tableWidget_List, m_CurrentRow, DurationColumn, lineEdit_TempTime->text());
    RenumberSteps();
}

void CyclicFileAdd::Delete_clicked()
{
    if (!isCurrentRowValid()) {
        QMessageBox::information(this, m_TitleWarning, tr("请先选择删除的行！"));
        return;
    }
    tableWidget_List->removeRow(m_CurrentRow);
    // The row above becomes current; deleting row 0 leaves minus one, so the next Add inserts at
    // the top.
    --m_CurrentRow;
    RenumberSteps();
}

void CyclicFileAdd::Clear_clicked()
{
    tableWidget_List->setRowCount(0);
    // Resetting the current row makes the next Add start again at row 0.
    m_CurrentRow = -1;
    RenumberSteps();
}

void CyclicFileAdd::OK_clicked()
{
    const QString number = lineEdit_Number->text();
    const QString name = lineEdit_Name->text();
    if (number.isEmpty()) {
        QMessageBox::information(this, m_TitleWarning, tr("编号不能为空！"));
        return;
    }
    if (name.isEmpty()) {
        QMessageBox::information(this, m_TitleWarning, tr("名称不能为空！"));
        return;
    }
    // Duplicates are checked against the list passed in plus the programmes saved in this dialog.
    switch (CyclicFileSteps::findDuplicate(m_List, number, name)) {
    case CyclicFileSteps::Duplicate::Number:
        QMessageBox::information(this, m_TitleWarning, tr("当前编号已存在！"));
        return;
    case CyclicFileSteps::Duplicate::Name:
        QMessageBox::information(this, m_TitleWarning, tr("当前名称已存在！"));
        return;
    case CyclicFileSteps::Duplicate::None:
        break;
    }
    // A programme needs at least one step.
    if (tableWidget_List->rowCount() == 0) {
        QMessageBox::information(this, m_TitleWarning, tr("参数不能为空！"));
        return;
    }

    QList<QStringList> steps;
    // Rows are read in table order, each as step number, temperature and duration.
    for (int row = 0; row < tableWidget_List->rowCount(); ++row)
        steps << QStringList{cellText(tableWidget_List, row, StepColumn),
                             cellText(tableWidget_List, row, TemperatureColumn),
                             cellText(tableWidget_List, row, DurationColumn)};
    // The unit comes from the settings record, or is empty without one; the current time becomes
    // the configuration time.
    const Tool::Struct_CyclicFile file =
        CyclicFileSteps::record(number, name, steps, m_SystemInfo ? m_SystemInfo->TemperatureUnit : QString(),
                                QDateTime::currentDateTime());
    // On failure the record is not added to m_List, so the same number and name can be saved
    // again.
    if (!Tool::addCyclicFile(file)) {
        QMessageBox::information(this, m_TitleWarning, tr("添加数据失败！"));
        return;
    }
    // The dialog stays open: a later save in it must not reuse this number or name.
    m_List << file;
    QMessageBox::information(this, m_TitleInformation, tr("添加成功！"));
    Tool::SaveAuditLog(AuditCode::CyclicFileAdd, m_CurrentUser.Name, tr("添加循环文件：") + name);
}

void CyclicFileAdd::closeEvent(QCloseEvent *event)
{
    // Closing is always allowed, and unsaved steps are discarded along with the dialog.
    event->accept();
}
