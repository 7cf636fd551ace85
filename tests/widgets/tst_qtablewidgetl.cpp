// The table with in-cell editors and block copy and paste.
#include "widgets/QTableWidgetL.h"
#include "tests/support/TestWorkDir.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

namespace {
// Cells are named as in a spreadsheet: "B2" is row 1, column 1.
struct Cell
{
    int row;
    int column;
};

// Reads only one letter for the column, so names reach columns A to Z; "B2" gives row 2 - 1 = 1
// and column 'B' - 'A' = 1. It needs a non-empty name, which is why paste() checks for an empty
// start before calling it.
Cell cellAt(const QString &name)
{
    return {name.midRef(1).toInt() - 1, name.at(0).unicode() - 'A'};
}

QString cellName(int row, int column)
{
    // Inverse of cellAt: row 2, column 3 gives 'A' + 3 = 'D' and 2 + 1 = 3, so "D3".
    return QChar('A' + column) + QString::number(row + 1);
}

// A 4 x 4 table whose cells hold their own names and are not editable, except
// the `missing` ones, which hold no item.
void fill(QTableWidgetL &table, const QStringList &missing = {})
{
    table.setRowCount(4);
    table.setColumnCount(4);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Skipped cells hold no item at all, not an empty one. The rest are written with the
            // last argument false, which the paste test expects to leave them not editable.
            if (!missing.contains(cellName(row, column)))
                table.setCellText(row, column, cellName(row, column), false);
        }
    }
}

// "B2 D3" selects two cells, "A1:B2" a block.
void select(QTableWidgetL &table, const QString &selection)
{
    // An empty selection string splits into no parts, so nothing gets selected. A part without ':'
    // uses the same cell as both ends of its range.
    for (const QString &part : selection.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList ends = part.split(QLatin1Char(':'));
        const Cell first = cellAt(ends.first());
        const Cell last = cellAt(ends.last());
        table.setRangeSelected(QTableWidgetSelectionRange(first.row, first.column, last.row, last.column), true);
    }
}

QPoint cellCentre(const QTableWidgetL &table, int row, int column)
{
    // Gives a point in viewport coordinates, which is where the mouse clicks below are sent.
    return table.visualRect(table.model()->index(row, column)).center();
}

void showTable(QTableWidgetL &table)
{
    // A fixed size leaves the viewport larger than the 4 x 4 cells, which gives the "outside"
    // click an empty spot to hit.
    table.resize(600, 400);
    table.show();
}
} // namespace

class TestQTableWidgetL : public QObject
{
    Q_OBJECT

private slots:
    void copy_data();
    void copy();
    void paste_data();
    void paste();
    void commitOnClick_data();
    void commitOnClick();
    void oneEditorAtATime();
    void editedCellMovesOrGoes();
    void contextMenu_data();
    void contextMenu();
};

void TestQTableWidgetL::copy_data()
{
    QTest::addColumn<QStringList>("missing");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("expected");

    QTest::newRow("sparse B2 and D3") << QStringList() << "B2 D3" << "B2\t\t\n\t\tD3\n";
    QTest::newRow("block") << QStringList() << "A1:B2" << "A1\tB1\nA2\tB2\n";
    // A cell without an item inside the selection copies as an empty field between two tabs.
    QTest::newRow("cell without item") << QStringList{"C2"} << "B2:D2" << "B2\t\tD2\n";
    QTest::newRow("sparse over empty cells") << QStringList{"C2", "B3", "C3"} << "B2 D3" << "B2\t\t\n\t\tD3\n";
    QTest::newRow("single cell") << QStringList() << "C3" << "C3\n";
    // "untouched" is the text put on the clipboard before copying, so this row expects copyCells
    // to leave the clipboard alone when nothing is selected.
    QTest::newRow("nothing selected") << QStringList() << "" << "untouched";
}

void TestQTableWidgetL::copy()
{
    QFETCH(QStringList, missing);
    QFETCH(QString, selection);
    QFETCH(QString, expected);

    QTableWidgetL table;
    fill(table, missing);
    select(table, selection);
    // Seeds the clipboard, so a copy that writes nothing shows up as this text.
    QApplication::clipboard()->setText(QStringLiteral("untouched"));
    table.copyCells();
    QCOMPARE(QApplication::clipboard()->text(), expected);
}

void TestQTableWidgetL::paste_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("written");

    const QString block = QStringLiteral("a\tb\tc\nd\te\tf\ng\th\ti\n");
    QTest::newRow("inside") << "p\tq" << "B2" << QStringList{"B2=p", "C2=q"};
    // Columns past the table's edge are dropped, but rows keep going down: at D1 only the first
    // column of the block lands, in D1 to D3.
    QTest::newRow("3x3 at last column") << block << "D1" << QStringList{"D1=a", "D2=d", "D3=g"};
    // The block is clipped on both edges, so only its top-left 2 x 2 part fits from C3.
    QTest::newRow("3x3 at bottom right") << block << "C3" << QStringList{"C3=a", "D3=b", "C4=d", "D4=e"};
    QTest::newRow("trailing line feed") << "x\ty\n" << "A1" << QStringList{"A1=x", "B1=y"};
    // Empty lines are skipped, not pasted as blank rows, so "x" and "y" end up in consecutive
    // rows.
    QTest::newRow("blank lines") << "\nx\n\n\ny\n\n" << "A1" << QStringList{"A1=x", "A2=y"};
    QTest::newRow("adjacent tabs") << "x\t\ty" << "A1" << QStringList{"A1=x", "B1=", "C1=y"};
    QTest::newRow("trailing tab") << "x\t" << "A1" << QStringList{"A1=x", "B1="};
    // "\r\n" counts as a line break, and the blank CR LF line is skipped like the others.
    QTest::newRow("CR LF lines") << "x\r\n\r\ny\tz\r\n" << "B1" << QStringList{"B1=x", "B2=y", "C2=z"};
    // With no current index, pasting starts at A1.
    QTest::newRow("no current cell") << "x\ty\nz" << "" << QStringList{"A1=x", "B1=y", "A2=z"};
    QTest::newRow("empty clipboard") << "" << "B2" << QStringList();
}

void TestQTableWidgetL::paste()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, start);
    QFETCH(QStringList, written);

    QTableWidgetL table;
    fill(table);
    if (start.isEmpty()) {
        // Clears the current cell so that the "no current cell" row tests pasting with no starting
        // point.
        table.setCurrentIndex(QModelIndex());
    } else {
        const Cell cell = cellAt(start);
        table.setCurrentCell(cell.row, cell.column);
    }
    QApplication::clipboard()->setText(clipboard);
    table.pasteCells();

    QMap<QString, QString> expected;
    // Turns each "B2=p" entry into the key B2 and the value p. section(…, 1) keeps everything
    // after the first '=', so "B1=" maps to an empty value.
    for (const QString &entry : written)
        expected.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            const QString name = cellName(row, column);
            const QTableWidgetItem *item = table.item(row, column);
            QVERIFY2(item, qPrintable(name));
            const bool pasted = expected.contains(name);
            // Cells not in the expected map must still hold their own names, which shows that the
            // paste wrote nothing outside the listed cells.
            QCOMPARE(item->text(), pasted ? expected.value(name) : name);
            // Pasted cells are new items with default flags, editable again.
            QCOMPARE(bool(item->flags() & Qt::ItemIsEditable), pasted);
        }
    }
}

void TestQTableWidgetL::commitOnClick_data()
{
    QTest::addColumn<bool>("lineEdit");
    QTest::addColumn<QString>("click");
    QTest::addColumn<bool>("committed");

    // Only a left click on a different cell commits. Clicks on the edited cell, in empty viewport
    // space or with the right button leave the editor open.
    QTest::newRow("line edit, other cell") << true << "other" << true;
    QTest::newRow("line edit, same cell") << true << "same" << false;
    QTest::newRow("line edit, outside the cells") << true << "outside" << false;
    QTest::newRow("line edit, right button") << true << "right" << false;
    QTest::newRow("combo box, other cell") << false << "other" << true;
    QTest::newRow("combo box, same cell") << false << "same" << false;
}

void TestQTableWidgetL::commitOnClick()
{
    QFETCH(bool, lineEdit);
    QFETCH(QString, click);
    QFETCH(bool, committed);

    QTableWidgetL table;
    fill(table);
    showTable(table);
    QVERIFY(QTest::qWaitForWindowExposed(&table));

    QString typed;
    if (lineEdit) {
        // The pattern becomes the editor's validator. The editor opens showing the cell's current
        // text, "B2".
        table.openLineEditor(1, 1, QStringLiteral("\\d+\\.\\d+"));
        auto *edit = qobject_cast<QLineEdit *>(table.cellWidget(1, 1));
        QVERIFY(edit);
        QCOMPARE(edit->text(), QStringLiteral("B2"));
        edit->clear();
        // The validator rejects 'a' and 'b', so only "12." stays in the editor.
        QTest::keyClicks(edit, QStringLiteral("1a2.b"));
        typed = QStringLiteral("12.");
        QCOMPARE(edit->text(), typed);
        // Not a complete number, yet it is what gets written.
        int position = 0;
        QCOMPARE(edit->validator()->validate(typed, position), QValidator::Intermediate);
    } else {
        table.openComboEditor(1, 1, {QStringLiteral("K"), QStringLiteral("B2"), QStringLiteral("J")});
        auto *combo = qobject_cast<QComboBox *>(table.cellWidget(1, 1));
        QVERIFY(combo);
        QCOMPARE(combo->currentText(), QStringLiteral("B2"));
        combo->setCurrentIndex(2);
        typed = QStringLiteral("J");
    }
    // QPointer turns null once the editor widget is destroyed, so the test can check that it is
    // gone after a commit.
    QPointer<QWidget> editor = table.cellWidget(1, 1);

    QWidget *viewport = table.viewport();
    if (click == QLatin1String("other")) {
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, cellCentre(table, 2, 2));
    } else if (click == QLatin1String("same")) {
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, cellCentre(table, 1, 1));
    } else if (click == QLatin1String("right")) {
        QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, cellCentre(table, 2, 2));
    } else {
        // Two pixels inside the bottom-right corner of the viewport, past the last row and column;
        // the next line checks that no cell is there.
        const QPoint outside(viewport->width() - 2, viewport->height() - 2);
        QVERIFY(!table.indexAt(outside).isValid());
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, outside);
    }

    // C3 is checked too, so a click that commits must not write anything into the clicked cell.
    QCOMPARE(table.item(1, 1)->text(), committed ? typed : QStringLiteral("B2"));
    QCOMPARE(table.item(2, 2)->text(), QStringLiteral("C3"));
    if (committed) {
        QVERIFY(!table.cellWidget(1, 1));
        // Polls while events are processed, so the editor does not have to be destroyed during the
        // click itself.
        QTRY_VERIFY(editor.isNull());
        // The committing click also moves the current cell to the clicked one.
        QCOMPARE(table.currentRow(), 2);
    } else {
        QCOMPARE(table.cellWidget(1, 1), editor.data());
    }
}

void TestQTableWidgetL::oneEditorAtATime()
{
    QTableWidgetL table;
    fill(table);

    // An empty pattern gives a line editor with no validator.
    table.openLineEditor(1, 1, QString());
    auto *edit = qobject_cast<QLineEdit *>(table.cellWidget(1, 1));
    QVERIFY(edit);
    QVERIFY(!edit->validator());

    // Both of these open requests are ignored while the editor at B2 is open.
    table.openComboEditor(2, 2, {QStringLiteral("a")});
    table.openLineEditor(3, 3, QString());
    QVERIFY(!table.cellWidget(2, 2));
    QVERIFY(!table.cellWidget(3, 3));
    QCOMPARE(table.cellWidget(1, 1), edit);

    edit->setText(QStringLiteral("v"));
    // commitEditor is passed the cell that was clicked. Passing the edited cell itself commits
    // nothing and keeps the editor, like a click on the same cell.
    table.commitEditor(1, 1);
    QCOMPARE(table.cellWidget(1, 1), edit);
    QCOMPARE(table.item(1, 1)->text(), QStringLiteral("B2"));

    // Any other cell commits: the text is written to B2 and the editor is removed, after which a
    // new editor can be opened.
    table.commitEditor(0, 0);
    QVERIFY(!table.cellWidget(1, 1));
    QCOMPARE(table.item(1, 1)->text(), QStringLiteral("v"));

    table.openComboEditor(2, 2, {QStringLiteral("a"), QStringLiteral("b")});
    QVERIFY(qobject_cast<QComboBox *>(table.cellWidget(2, 2)));
}

// A commit writes into the cell that was edited, wherever it is now.
void TestQTableWidgetL::editedCellMovesOrGoes()
{
    QTableWidgetL table;
    fill(table);

    table.openLineEditor(2, 2, QString());
    qobject_cast<QLineEdit *>(table.cellWidget(2, 2))->setText(QStringLiteral("v"));
    // Removing row 0 moves the edited cell C3 up to row 1. The commit must follow it there and
    // leave C4, now in row 2, unchanged.
    table.removeRow(0);
    table.commitEditor(0, 0);
    QCOMPARE(table.item(1, 2)->text(), QStringLiteral("v"));
    QCOMPARE(table.item(2, 2)->text(), QStringLiteral("C4"));

    table.openLineEditor(1, 1, QString());
    qobject_cast<QLineEdit *>(table.cellWidget(1, 1))->setText(QStringLiteral("w"));
    // This time the row being edited is removed itself. The commit writes "w" nowhere, yet it
    // still frees the slot, as the combo editor opening afterwards shows.
    table.removeRow(1);
    table.commitEditor(0, 0);
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int column = 0; column < table.columnCount(); ++column)
            QVERIFY(table.item(row, column)->text() != QLatin1String("w"));
    }
    table.openComboEditor(0, 0, {QStringLiteral("a")});
    QVERIFY(table.cellWidget(0, 0));
}

void TestQTableWidgetL::contextMenu_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("texts");
    // With no translator installed the menu shows the source-language texts.
    QTest::newRow("source") << QString() << QStringList{"复制", "粘贴"};
    QTest::newRow("en") << QStringLiteral("en") << QStringList{"Copy", "Paste"};
}

void TestQTableWidgetL::contextMenu()
{
    QFETCH(QString, language);
    QFETCH(QStringList, texts);

    TestWorkDir dir(false);
    QVERIFY(dir.isValid());
    QTranslator translator;
    if (!language.isEmpty()) {
        QVERIFY(dir.installTranslations());
        // Loads the compiled English translations from the work directory; the translator is
        // removed at the end so that later rows see the source texts again.
        QVERIFY(translator.load(dir.filePath(QStringLiteral("pcr_%1.qm").arg(language))));
        QCoreApplication::installTranslator(&translator);
    }

    QTableWidgetL table;
    fill(table);
    showTable(table);
    QVERIFY(QTest::qWaitForWindowExposed(&table));

    // Copies A1 through the menu, then pastes it at C3 through the menu.
    const auto runMenu = [&](int actionIndex) {
        QStringList shown;
        // A zero-delay timer fires only once events are processed, which the test expects to
        // happen while the popup menu is open.
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            // If no popup is active, `shown` stays empty and the text comparison in the caller
            // fails.
            if (!menu)
                return;
            for (QAction *action : menu->actions())
                shown << action->text();
            // Action 0 is copy and action 1 is paste; Return triggers the active action and closes
            // the menu.
            menu->setActiveAction(menu->actions().value(actionIndex));
            QTest::keyClick(menu, Qt::Key_Return);
        });
        // The menu acts on the current cell and the selection, not on the cell under this point.
        table.showContextMenu(QPoint(5, 5));
        return shown;
    };

    table.setCurrentCell(0, 0);
    select(table, QStringLiteral("A1"));
    QCOMPARE(runMenu(0), texts);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("A1\n"));

    table.setCurrentCell(2, 2);
    // Pastes "A1\n" from the copy above into the current cell C3. The trailing line feed adds no
    // extra row.
    QCOMPARE(runMenu(1), texts);
    QCOMPARE(table.item(2, 2)->text(), QStringLiteral("A1"));
    QCoreApplication::removeTranslator(&translator);
}

// Creates the QApplication that the clipboard, widgets and popup menus need, and runs every slot
// with each of its data rows.
QTEST_MAIN(TestQTableWidgetL)
#include "tst_qtablewidgetl.moc"
