#pragma once

#include <QPointer>
#include <QTableWidget>

class QComboBox;
class QLineEdit;
class QMouseEvent;

// Table with spreadsheet-like editing: one in-cell editor at a time (a combo
// box or a validated line edit), committed when another cell is clicked, and
// a context menu that copies the selected block as tab-separated text and
// pastes such text from the current cell on.
class QTableWidgetL : public QTableWidget
{
    Q_OBJECT

public:
    explicit QTableWidgetL(QWidget *parent = nullptr);

    // Places a new item; a non-editable one when `editable` is false.
    void setCellText(int row, int column, const QString &text, bool editable);
    // Both open an editor only when none is open.
    void openComboEditor(int row, int column, const QStringList &items);
    // An empty pattern means no validator.
    void openLineEditor(int row, int column, const QString &pattern);
    // Commits the open editor unless it sits on the given cell.
    void commitEditor(int row, int column);

public slots:
    void copyCells();
    void pasteCells();
    void showContextMenu(const QPoint &pos);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool beginEditing(int row, int column, bool lineEdit);
    bool isEditedCell(int row, int column);
    void commit();

    int m_EditRow = -1;
    int m_EditColumn = -1;
    // Follows the edited cell when rows or columns move or go meanwhile.
    QPersistentModelIndex m_EditIndex;
    bool m_Editing = false;
    bool m_LineEditing = false;
    QString m_EditText;
    // Guarded: the view deletes a cell's editor when its row or column goes.
    QPointer<QLineEdit> m_LineEdit;
    QPointer<QComboBox> m_ComboBox;
};
