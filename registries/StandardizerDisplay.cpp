/*
 * Shows one stored probe file without letting it be changed, and exports it as an INI file.
 * setupUi builds a grid of disabled fields, an export button and a table, and InitTable then gives
 * the table its five columns. SetStandardizer keeps a copy of the record in m_Standardizer and
 * fills the fields. ShowChannels then turns the record's comma-joined lists into table rows.
 * Export_clicked writes that same kept copy, so the export always matches the last record set,
 * whatever the widgets show.
 */
#include "registries/StandardizerDisplay.h"

#include "registries/FileChooser.h"
#include "registries/ProbeFile.h"
#include "widgets/TextRoom.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>

StandardizerDisplay::StandardizerDisplay(QWidget *parent)
    : QDialog(parent)
{
    // setupUi has to run before InitTable: InitTable works on tableWidget_List, which stays null
    // until setupUi creates it.
    setupUi();
    setAutoFillBackground(true);
    setPalette(QPalette(QColor(240, 240, 240)));
    InitTable();
}

void StandardizerDisplay::setupUi()
{
    setObjectName(QStringLiteral("StandardizerDisplay"));
    resize(527, 478);
    setWindowTitle(tr("探头详情"));
    setWindowIcon(QIcon(QStringLiteral(":/PCR/Image/StandardizerManagers.png")));
    setStyleSheet(QStringLiteral("font: 14pt \"宋体\";"));

    auto *grid = new QGridLayout(this);
    // Creates a label and a disabled edit, stores them in the members passed by reference, and
    // puts them side by side at (row, column) and (row, column + 1). Two pairs per row fill
    // columns 0 to 3, which leaves column 4 for the export button.
    auto pair = [this, grid](QLabel *&label, const char *labelName, const QString &text, QLineEdit *&edit,
                             const char *editName, int row, int column) {
        label = new QLabel(text, this);
        label->setObjectName(QLatin1String(labelName));
        edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(editName));
        edit->setEnabled(false);
        grid->addWidget(label, row, column);
        grid->addWidget(edit, row, column + 1);
    };
    pair(label_Number, "label_Number", tr("编号："), lineEdit_Number, "lineEdit_Number", 0, 0);
    pair(label_Name, "label_Name", tr("名称："), lineEdit_Name, "lineEdit_Name", 0, 2);
    pair(label_NumberChannels, "label_NumberChannels", tr("个数："), lineEdit_NumberChannels,
         "lineEdit_NumberChannels", 1, 0);
    pair(label_TimeDate, "label_TimeDate", tr("时间："), lineEdit_TimeDate, "lineEdit_TimeDate", 1, 2);
    // The time field is sized by a full timestamp pattern before any time is set, so a time in
    // that format shows whole.
    TextRoom::holdText(lineEdit_TimeDate, QStringLiteral("0000-00-00 00:00:00"));
    pushButton_Export = new QPushButton(tr("导出"), this);
    pushButton_Export->setObjectName(QStringLiteral("pushButton_Export"));
    grid->addWidget(pushButton_Export, 1, 4);
    tableWidget_List = new QTableWidget(this);
    tableWidget_List->setObjectName(QStringLiteral("tableWidget_List"));
    // The table spans row 2 across all five grid columns, under both pairs of fields.
    grid->addWidget(tableWidget_List, 2, 0, 1, 5);

    connect(pushButton_Export, &QPushButton::clicked, this, &StandardizerDisplay::Export_clicked);
}

void StandardizerDisplay::InitTable()
{
    // The five columns match the five lists that ShowChannels splits: the channel names, then B0
    // to B3.
    tableWidget_List->setColumnCount(5);
    tableWidget_List->setHorizontalHeaderLabels(
        {tr("通道编号"), QStringLiteral("B0"), QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral("B3")});
    tableWidget_List->verticalHeader()->setVisible(false);
    tableWidget_List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidget_List->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableWidget_List->resizeColumnsToContents();
    tableWidget_List->horizontalHeader()->setStretchLastSection(true);
}

void StandardizerDisplay::SetStandardizer(Tool::Struct_Standardizer standardizer)
{
    // The copy is what ShowChannels reads and what Export_clicked writes.
    m_Standardizer = standardizer;
    lineEdit_Number->setText(standardizer.Number);
    lineEdit_Name->setText(standardizer.Name);
    lineEdit_NumberChannels->setText(standardizer.ChannelCount);
    // The viewer's fields cannot be scrolled: a number and a count show whole.
    TextRoom::holdText(lineEdit_Number, standardizer.Number);
    TextRoom::holdText(lineEdit_NumberChannels, standardizer.ChannelCount);
    lineEdit_TimeDate->setText(standardizer.Time);
    ShowChannels();
}

void StandardizerDisplay::ShowChannels()
{
    const QStringList lists[] = {
        m_Standardizer.ChannelNames.split(QLatin1Char(',')), m_Standardizer.B0_R0.split(QLatin1Char(',')),
        m_Standardizer.B1.split(QLatin1Char(',')), m_Standardizer.B2.split(QLatin1Char(',')),
        m_Standardizer.B3.split(QLatin1Char(','))};
    // Emptying the table first drops every old item, so no cell from a longer earlier file is left
    // behind.
    tableWidget_List->setRowCount(0);
    // A count that is not a number reads as 0, and a negative one is clamped to 0; either way the
    // table ends up with no rows.
    const int count = qMax(0, m_Standardizer.ChannelCount.toInt());
    tableWidget_List->setRowCount(count);
    // A list shorter than the channel count leaves its cells empty.
    for (int row = 0; row < count; ++row)
        for (int column = 0; column < 5; ++column)
            tableWidget_List->setItem(row, column, new QTableWidgetItem(lists[column].value(row)));
    // Column widths are worked out again for the new contents, and the last column is stretched
    // again to fill the rest of the table.
    tableWidget_List->resizeColumnsToContents();
    tableWidget_List->horizontalHeader()->setStretchLastSection(true);
}

void StandardizerDisplay::Export_clicked()
{
    // An empty path means the save dialog was cancelled, so nothing is written.
    const QString path = FileChooser::save(this, tr("保存文件"), QStringLiteral("Config Files (*.ini)"));
    if (path.isEmpty())
        return;
    // Writes the record kept by SetStandardizer, not the text of the fields.
    if (!ProbeFile::writeIni(path, m_Standardizer))
        QMessageBox::information(this, tr("警告"), tr("导出失败！"));
}
