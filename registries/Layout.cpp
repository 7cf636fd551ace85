/*
 * Lists the stored layout maps in a one-column table and shows one map's picture scaled into the
 * label on the right. SetSystemInfo must come first: it copies the logged-in user, whose rights
 * enable New and Delete, then fills the table and shows the last listed map. m_LayoutName ties the
 * parts together: a table refresh or a double click sets it, ShowLayoutImage loads its picture and
 * Delete removes it. The full-size picture stays in m_Picture and is refitted to the label on each
 * resize. Adding and deleting write an audit record and refill the table.
 */
#include "registries/Layout.h"

#include "data/AuditCode.h"
#include "registries/LayoutAdd.h"
#include "registries/LayoutPicture.h"
#include "registries/RegistryLook.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableWidget>
#include <QVBoxLayout>

Layout::Layout(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Layout"));
    resize(940, 623);
    RegistryLook::apply(this, 16);

    auto *page = new QHBoxLayout(this);

    auto *left = new QVBoxLayout();
    label_Choice = new QLabel(tr("选取布点图："), this);
    label_Choice->setObjectName(QStringLiteral("label_Choice"));
    tableWidget = new QTableWidget(this);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    tableWidget->setMinimumWidth(250);
    left->addWidget(label_Choice);
    left->addWidget(tableWidget);

    auto *right = new QVBoxLayout();
    auto *nameRow = new QHBoxLayout();
    label_Name = new QLabel(tr("布点图名称："), this);
    label_Name->setObjectName(QStringLiteral("label_Name"));
    lineEdit_Name = new QLineEdit(this);
    lineEdit_Name->setObjectName(QStringLiteral("lineEdit_Name"));
    pushButton_NewBuilt = new QPushButton(tr("新建"), this);
    pushButton_NewBuilt->setObjectName(QStringLiteral("pushButton_NewBuilt"));
    pushButton_Delete = new QPushButton(tr("删除"), this);
    pushButton_Delete->setObjectName(QStringLiteral("pushButton_Delete"));
    nameRow->addWidget(label_Name);
    nameRow->addWidget(lineEdit_Name);
    nameRow->addWidget(pushButton_NewBuilt);
    nameRow->addWidget(pushButton_Delete);
    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    // The picture is scaled to the label; its pixmap must not size the label.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    label->setAlignment(Qt::AlignCenter);
    right->addLayout(nameRow);
    right->addWidget(label, 1);

    // The table takes a third of the width and the picture two thirds (stretch 1 to 2).
    page->addLayout(left, 1);
    page->addLayout(right, 2);

    connect(pushButton_NewBuilt, &QPushButton::clicked, this, &Layout::Add_clicked);
    connect(pushButton_Delete, &QPushButton::clicked, this, &Layout::Delete_clicked);
    // Only a double click opens a map; a single click just selects the row.
    connect(tableWidget, &QTableWidget::cellDoubleClicked, this, &Layout::TableWidget_clicked);
}

void Layout::SetSystemInfo(Struct_SystemInfo *info)
{
    m_SystemInfo = info;
    if (info)
        m_CurrentUser = info->CurrentUser;
    // Order matters: the table refresh sets m_LayoutName, which ShowLayoutImage then loads.
    InitTable();
    RefreshTable();
    ShowLayoutImage();
}

void Layout::InitTable()
{
    tableWidget->setColumnCount(1);
    tableWidget->setHorizontalHeaderLabels({tr("布点图名称")});
    tableWidget->verticalHeader()->setVisible(false);
    tableWidget->resizeColumnsToContents();
    tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The buttons follow the copied user's rights, so this must run after m_CurrentUser is set.
    pushButton_NewBuilt->setEnabled(Tool::hasRight(QStringLiteral("布点图添加"), m_CurrentUser));
    pushButton_Delete->setEnabled(Tool::hasRight(QStringLiteral("布点图删除"), m_CurrentUser));
}

void Layout::RefreshTable()
{
    tableWidget->setRowCount(0);
    QList<Tool::Struct_Layout> layouts;
    if (Tool::getLayout(layouts, QString())) {
        for (const Tool::Struct_Layout &layout : layouts) {
            // Overwritten on every row, so after the loop it names the last map listed; with no
            // maps it keeps its previous value.
            m_LayoutName = layout.Name;
            const int row = tableWidget->rowCount();
            tableWidget->insertRow(row);
            tableWidget->setItem(row, 0, new QTableWidgetItem(layout.Name));
        }
    }
    tableWidget->resizeColumnsToContents();
    tableWidget->horizontalHeader()->setStretchLastSection(true);
}

void Layout::ShowLayoutImage()
{
    lineEdit_Name->setText(m_LayoutName);
    // An empty name would read every map.
    QList<Tool::Struct_Layout> layouts;
    // When the name is empty or no row is found, m_Picture keeps whatever picture it held before.
    if (!m_LayoutName.isEmpty() && Tool::getLayout(layouts, m_LayoutName) && !layouts.isEmpty())
        m_Picture = QPixmap::fromImage(LayoutPicture::decode(layouts.first().Image));
    showPicture();
}

void Layout::showPicture()
{
    // Scaled from the full-size m_Picture each time; a null result clears the label instead of
    // showing an empty pixmap.
    const QImage picture = LayoutPicture::shownIn(m_Picture.toImage(), label->size());
    if (picture.isNull())
        label->clear();
    else
        label->setPixmap(QPixmap::fromImage(picture));
}

void Layout::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The kept full-size picture is refitted to the label at every resize.
    showPicture();
}

void Layout::TableWidget_clicked(int, int)
{
    // The row and column arguments are unused; the name is read from the first selected item.
    const QList<QTableWidgetItem *> selected = tableWidget->selectedItems();
    if (selected.isEmpty())
        return;
    m_LayoutName = selected.first()->text();
    ShowLayoutImage();
    Tool::SaveAuditLog(AuditCode::LayoutView, m_CurrentUser.Name, tr("查看布点图：") + m_LayoutName);
}

void Layout::Add_clicked()
{
    // Modal to the main window only: the wells are chosen in the editor's image
    // window, a window of its own, which must take clicks while the editor runs.
    LayoutAdd editor(this);
    editor.setWindowModality(Qt::WindowModal);
    if (editor.exec() != QDialog::Accepted)
        return;
    QString name;
    // m_Picture takes the saved full-size picture directly, so it shows without reading the store
    // again.
    editor.GetResult(name, m_Picture);
    Tool::SaveAuditLog(AuditCode::LayoutAdd, m_CurrentUser.Name, tr("添加布点图：") + name);
    showPicture();
    lineEdit_Name->setText(name);
    RefreshTable();
}

void Layout::Delete_clicked()
{
    // Copied first: Delete acts on the map last shown or listed, not on the table's current
    // selection.
    const QString name = m_LayoutName;
    const QString failed = tr("数据删除失败！");
    // No map to name: nothing to ask about.
    if (name.isEmpty()) {
        QMessageBox::information(this, tr("提示"), failed);
        return;
    }
    if (QMessageBox::question(this, tr("提示"), tr("是否删除布点图：") + name + QStringLiteral("?"),
                              QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::No)
        return;
    // The delete succeeds on no row as well; a map that is gone is no deletion.
    QList<Tool::Struct_Layout> stored;
    if (!Tool::getLayout(stored, name) || stored.isEmpty() || !Tool::deleteLayout(name)) {
        QMessageBox::information(this, tr("提示"), failed);
        return;
    }
    // Refilling the table also moves m_LayoutName to the last listed map, if any remain.
    RefreshTable();
    Tool::SaveAuditLog(AuditCode::LayoutDelete, m_CurrentUser.Name, tr("删除布点图：") + name);
}
