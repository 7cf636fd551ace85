/*
 * Keeps one in-cell editor open at a time and writes its text back to the cell. beginEditing
 * records the cell as a persistent index with its current text. openComboEditor or openLineEditor
 * then puts a widget in the cell. commit runs on commitEditor or on a left click on another cell;
 * it reads the widget, writes the text into the cell's item and deletes the widget later.
 * copyCells and pasteCells move tab-separated rows through the clipboard and are offered in the
 * context menu.
 */
#include "widgets/QTableWidgetL.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

QTableWidgetL::QTableWidgetL(QWidget *parent)
    : QTableWidget(parent)
{
    // Right clicks then emit customContextMenuRequested, which brings up showContextMenu.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QTableWidget::customContextMenuRequested, this, &QTableWidgetL::showContextMenu);
}

void QTableWidgetL::setCellText(int row, int column, const QString &text, bool editable)
{
    auto *cell = new QTableWidgetItem(text);
    // Clearing the flag keeps the view's own editor from opening on the cell.
    if (!editable)
        cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
    setItem(row, column, cell);
}

bool QTableWidgetL::beginEditing(int row, int column, bool lineEdit)
{
    // A second open is refused while one editor is open, so the first is never lost.
    if (m_Editing)
        return false;
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return false;
    m_Editing = true;
    m_LineEditing = lineEdit;
    m_EditRow = row;
    m_EditColumn = column;
    m_EditIndex = model()->index(row, column);
    const QTableWidgetItem *cell = item(row, column);
    m_EditText = cell ? cell->text() : QString();
    return true;
}

void QTableWidgetL::openComboEditor(int row, int column, const QStringList &items)
{
    if (!beginEditing(row, column, false))
        return;
    m_ComboBox = new QComboBox(this);
    m_ComboBox->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_ComboBox->addItems(items);
    m_ComboBox->setCurrentText(m_EditText);
    setCellWidget(row, column, m_ComboBox);
    m_ComboBox->setFocus();
}

void QTableWidgetL::openLineEditor(int row, int column, const QString &pattern)
{
    if (!beginEditing(row, column, true))
        return;
    m_LineEdit = new QLineEdit(this);
    m_LineEdit->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    if (!pattern.isEmpty())
        m_LineEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), m_LineEdit));
    m_LineEdit->setText(m_EditText);
    setCellWidget(row, column, m_LineEdit);
    m_LineEdit->setFocus();
}

bool QTableWidgetL::isEditedCell(int row, int column)
{
    // A removed cell is no cell: any commit then just closes the editing.
    if (!m_EditIndex.isValid())
        return false;
    // Row and column are read again from the index. If row 3 is being edited and a row is inserted
    // above it, a click on row 4 is the edited cell.
    m_EditRow = m_EditIndex.row();
    m_EditColumn = m_EditIndex.column();
    return row == m_EditRow && column == m_EditColumn;
}

void QTableWidgetL::commitEditor(int row, int column)
{
    if (m_Editing && !isEditedCell(row, column))
        commit();
}

void QTableWidgetL::commit()
{
    // m_Editing is cleared first, so callers that test it do not commit again while this commit
    // runs.
    m_Editing = false;
    QWidget *editor = nullptr;
    QString text;
    // A guard pointer that the view's deletion has nulled leaves editor null and the text empty.
    if (m_LineEditing && m_LineEdit) {
        editor = m_LineEdit;
        text = m_LineEdit->text();
    } else if (!m_LineEditing && m_ComboBox) {
        editor = m_ComboBox;
        text = m_ComboBox->currentText();
    }
    // Both guards are cleared before the early returns, so the next edit starts with no stale
    // editor.
    m_LineEdit = nullptr;
    m_ComboBox = nullptr;
    // The cell was removed meanwhile, and its editor with it: nothing to write.
    if (!m_EditIndex.isValid()) {
        if (editor)
            editor->deleteLater();
        return;
    }
    m_EditRow = m_EditIndex.row();
    m_EditColumn = m_EditIndex.column();
    m_EditIndex = QPersistentModelIndex();
    if (!editor)
        return;

    removeCellWidget(m_EditRow, m_EditColumn);
    // An existing item takes the new text and keeps its flags; an empty cell gets a new item.
    if (QTableWidgetItem *cell = item(m_EditRow, m_EditColumn))
        cell->setText(text);
    else
        setItem(m_EditRow, m_EditColumn, new QTableWidgetItem(text));
    // Later, as a commit may come from one of the editor's own signals.
    editor->hide();
    editor->deleteLater();
}

void QTableWidgetL::mousePressEvent(QMouseEvent *event)
{
    if (m_Editing && event->button() == Qt::LeftButton) {
        const QModelIndex index = indexAt(event->pos());
        // Only a left click on a cell other than the edited one commits. A click outside the
        // cells, or on the edited cell, leaves the editor open, and the press then goes on to the
        // view.
        if (index.isValid() && !isEditedCell(index.row(), index.column()))
            commit();
    }
    QTableWidget::mousePressEvent(event);
}

void QTableWidgetL::copyCells()
{
    const QList<QTableWidgetItem *> selected = selectedItems();
    if (selected.isEmpty())
        return;
    // This is the bounding block of the selection: selecting (1,1) and (2,3) gives rows 1 to 2 and
    // columns 1 to 3.
    int top = selected.first()->row();
    int bottom = top;
    int left = selected.first()->column();
    int right = left;
    for (const QTableWidgetItem *cell : selected) {
        top = qMin(top, cell->row());
        bottom = qMax(bottom, cell->row());
        left = qMin(left, cell->column());
        right = qMax(right, cell->column());
    }

    // Cells of the block outside the selection stay empty, so that only what
    // the user picked is copied, in its place.
    QString text;
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            const QTableWidgetItem *cell = item(row, column);
            if (cell && cell->isSelected())
                text += cell->text();
            // For that block the text is a, tab, tab, newline, then tab, tab, b, newline. Fields
            // are split by tabs with none after the last, and every row ends in a newline.
            if (column < right)
                text += QLatin1Char('\t');
        }
        text += QLatin1Char('\n');
    }
    QApplication::clipboard()->setText(text);
}

void QTableWidgetL::pasteCells()
{
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty())
        return;

    QStringList lines;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Spreadsheets on other systems end their lines with CR LF.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Dropping empty lines removes the one after the final newline. An empty line inside the
        // text goes too, so the rows after it move up by one.
        if (!line.isEmpty())
            lines << line;
    }

    // With no current cell the paste starts at the top left.
    const QModelIndex current = currentIndex();
    const int startRow = current.isValid() ? current.row() : 0;
    const int startColumn = current.isValid() ? current.column() : 0;
    for (int i = 0; i < lines.size(); ++i) {
        const int row = startRow + i;
        // Text beyond the table's last row or column is dropped; the table does not grow.
        if (row >= rowCount())
            break;
        const QStringList fields = lines.at(i).split(QLatin1Char('\t'));
        for (int j = 0; j < fields.size(); ++j) {
            const int column = startColumn + j;
            if (column >= columnCount())
                break;
            // Each field replaces the cell's item with a new editable one, whatever flags the old
            // item had.
            setItem(row, column, new QTableWidgetItem(fields.at(j)));
        }
    }
}

void QTableWidgetL::showContextMenu(const QPoint &pos)
{
    QMenu menu(this);
    connect(menu.addAction(tr("复制")), &QAction::triggered, this, &QTableWidgetL::copyCells);
    connect(menu.addAction(tr("粘贴")), &QAction::triggered, this, &QTableWidgetL::pasteCells);
    menu.exec(viewport()->mapToGlobal(pos));
}
