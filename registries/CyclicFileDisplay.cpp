/*
 * Shows one stored cycle programme in a read-only dialog: four disabled fields sit above a step
 * table. SetCyclicFile keeps the display unit and the record, lays out the table header, fills the
 * fields, and then fills the rows from CyclicFileSteps::displayRows. That call turns the record's
 * comma-joined step lists into one row per step, in the given unit. InitStepTable is static, so
 * another dialog can give its own table the same look.
 */
#include "registries/CyclicFileDisplay.h"

#include "registries/CyclicFileSteps.h"
#include "registries/RegistryLook.h"
#include "widgets/TextRoom.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

CyclicFileDisplay::CyclicFileDisplay(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CyclicFileDisplay"));
    setWindowTitle(tr("循环文件显示"));
    resize(427, 500);
    setWindowIcon(QIcon(QStringLiteral(":/PCR/Image/CyclicFile.png")));
    RegistryLook::apply(this, 14);

    auto *grid = new QGridLayout(this);
    // The captions and edits are taken by reference to the member pointers, so each call sets both
    // members. The caption goes in the given column and its edit in the next one, so two calls
    // fill one grid row of four columns.
    const auto addField = [this, grid](QLabel *&caption, const char *captionName, const QString &text,
                                       QLineEdit *&edit, const char *editName, int row, int column) {
        caption = new QLabel(text, this);
        caption->setObjectName(QLatin1String(captionName));
        edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(editName));
        // Disabled rather than read-only, so the fields can neither be edited nor focused.
        edit->setEnabled(false);
        grid->addWidget(caption, row, column);
        grid->addWidget(edit, row, column + 1);
    };
    addField(label_Number, "label_Number", tr("编号："), lineEdit_Number, "lineEdit_Number", 0, 0);
    addField(label_Name, "label_Name", tr("名称："), lineEdit_Name, "lineEdit_Name", 0, 2);
    addField(label_Number_2, "label_Number_2", tr("个数："), lineEdit_NumberChannels, "lineEdit_NumberChannels", 1,
             0);
    addField(label_TimeDate, "label_TimeDate", tr("时间："), lineEdit_TimeDate, "lineEdit_TimeDate", 1, 2);
    // The sample has the shape of the stored time text that CyclicFileSteps::record writes,
    // yyyy-MM-dd hh:mm:ss.
    TextRoom::holdText(lineEdit_TimeDate, QStringLiteral("0000-00-00 00:00:00"));

    tableWidget_List = new QTableWidget(this);
    tableWidget_List->setObjectName(QStringLiteral("tableWidget_List"));
    grid->addWidget(tableWidget_List, 2, 0, 1, 4);
}

void CyclicFileDisplay::SetCyclicFile(QString unit, Tool::Struct_CyclicFile file)
{
    m_Unit = unit;
    m_File = file;
    // The header and column setup come first, so ShowSteps below fills a table that already has
    // its three columns.
    InitTable();
    lineEdit_Number->setText(m_File.Number);
    lineEdit_Name->setText(m_File.Name);
    // The count field shows the record's StepCount text as stored; it is the same number that
    // decides how many rows displayRows returns.
    lineEdit_NumberChannels->setText(m_File.StepCount);
    lineEdit_TimeDate->setText(m_File.Time);
    ShowSteps();
}

void CyclicFileDisplay::InitTable()
{
    InitStepTable(tableWidget_List);
}

void CyclicFileDisplay::InitStepTable(QTableWidget *table)
{
    table->setColumnCount(3);
    table->setHorizontalHeaderLabels({tr("步骤"), tr("设定点温度"), tr("设定温度持续时间")});
    table->verticalHeader()->setVisible(false);
    table->resizeColumnsToContents();
    // No edit triggers and whole-row selection make the table a viewer only.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->horizontalHeader()->setStretchLastSection(true);
}

void CyclicFileDisplay::ShowSteps()
{
    const QList<QStringList> rows = CyclicFileSteps::displayRows(m_File, m_Unit);
    // The table is emptied first, so no item from a previously shown programme survives when the
    // new rows are set.
    tableWidget_List->setRowCount(0);
    tableWidget_List->setRowCount(rows.size());
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < rows[row].size(); ++column)
            tableWidget_List->setItem(row, column, new QTableWidgetItem(rows[row][column]));
    }
    // The columns are sized to the new texts first; then the last column is stretched again to
    // fill the width that is left.
    tableWidget_List->resizeColumnsToContents();
    tableWidget_List->horizontalHeader()->setStretchLastSection(true);
}
