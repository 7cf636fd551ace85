/*
 * Fills a Word document through a Writer session of its own. open starts the session, loads the
 * template as a new document and takes its view cursor and bookmarks. Every later edit moves or
 * types at that cursor inside session.call, so a thrown office error or an overrun just makes that
 * step do nothing. Private's subscript flags carry typing state from one typeText to the next, and
 * every jump clears them.
 */
#include "export/office/LibreOfficeWordBackend.h"

#include "export/office/LibreOfficeSession.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <com/sun/star/text/XBookmarksSupplier.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/text/XTextViewCursor.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/view/XViewCursor.hpp>

#include <QRegularExpression>

using namespace css;
using rtl::OUString;

namespace {
// Writer's automatic subscript: lowered by the font's own measure, 58 % high.
constexpr sal_Int16 SubscriptEscapement = -14000;
constexpr sal_Int8 SubscriptHeight = 58;
} // namespace

struct LibreOfficeWordBackend::Private
{
    LibreOfficeSession session;
    uno::Reference<lang::XComponent> document;
    uno::Reference<container::XNameAccess> bookmarks;
    uno::Reference<text::XTextViewCursor> cursor;
    // Subscript typing switched on; and whether the text just typed is
    // subscript, which typing right after it would otherwise continue.
    bool subscript = false;
    bool afterSubscript = false;
    bool closed = false;

    // False when no bookmark has that name or the call failed. The flags are cleared either way,
    // because the cursor may no longer sit at the end of typed text.
    bool gotoBookmark(const QString &name)
    {
        bool found = false;
        session.call("bookmark", [&] {
            const OUString key = LibreOfficeSession::toOUString(name);
            if (!bookmarks->hasByName(key))
                return;
            const uno::Reference<text::XTextContent> mark(bookmarks->getByName(key), uno::UNO_QUERY_THROW);
            cursor->gotoRange(mark->getAnchor(), false);
            found = true;
        });
        subscript = false;
        afterSubscript = false;
        return found;
    }

    // The table and the name ("B3") of the cell that holds the selection.
    bool currentCell(uno::Reference<text::XTextTable> &table, QString &cellName)
    {
        // Called only inside a call(), which catches what the queries throw. Outside a table the
        // TextTable and Cell values come back empty, which gives false.
        const uno::Reference<beans::XPropertySet> properties(cursor, uno::UNO_QUERY_THROW);
        table.set(properties->getPropertyValue("TextTable"), uno::UNO_QUERY);
        const uno::Reference<beans::XPropertySet> cell(properties->getPropertyValue("Cell"), uno::UNO_QUERY);
        if (!table.is() || !cell.is())
            return false;
        cellName = LibreOfficeSession::toQString(cell->getPropertyValue("CellName").get<OUString>());
        return true;
    }
};

LibreOfficeWordBackend::LibreOfficeWordBackend()
    : d(std::make_unique<Private>())
{
}

LibreOfficeWordBackend::~LibreOfficeWordBackend()
{
    close();
}

qint64 LibreOfficeWordBackend::processId() const
{
    return d->session.processId();
}

// Returns 0 when ready and NoAnswer when the office was ended for not answering. Otherwise it
// returns 1 when the office cannot start, 2 without a desktop, and 3 when the template, its cursor
// or its bookmarks cannot be had.
int LibreOfficeWordBackend::open(const QString &templatePath)
{
    if (!d->session.start())
        return d->session.noAnswer() ? NoAnswer : 1;
    if (!d->session.desktop().is())
        return 2;
    d->document = d->session.load(templatePath, true);
    if (!d->document.is())
        return d->session.noAnswer() ? NoAnswer : 3;
    const bool ready = d->session.call("view", [&] {
        const uno::Reference<frame::XModel> model(d->document, uno::UNO_QUERY_THROW);
        const uno::Reference<text::XTextViewCursorSupplier> view(model->getCurrentController(),
                                                                  uno::UNO_QUERY_THROW);
        d->cursor = view->getViewCursor();
        const uno::Reference<text::XBookmarksSupplier> supplier(d->document, uno::UNO_QUERY_THROW);
        d->bookmarks = supplier->getBookmarks();
    });
    if (ready && d->cursor.is() && d->bookmarks.is())
        return 0;
    return d->session.noAnswer() ? NoAnswer : 3;
}

bool LibreOfficeWordBackend::selectBookmark(const QString &name)
{
    return d->cursor.is() && d->gotoBookmark(name);
}

// Writes over the bookmark's anchor and leaves the cursor there, so the following edits work from
// that place; false when there is no such bookmark.
bool LibreOfficeWordBackend::setBookmarkText(const QString &name, const QString &text)
{
    if (!d->cursor.is())
        return false;
    bool found = false;
    d->session.call("bookmark text", [&] {
        const OUString key = LibreOfficeSession::toOUString(name);
        if (!d->bookmarks->hasByName(key))
            return;
        const uno::Reference<text::XTextContent> mark(d->bookmarks->getByName(key), uno::UNO_QUERY_THROW);
        d->cursor->gotoRange(mark->getAnchor(), false);
        mark->getAnchor()->setString(LibreOfficeSession::toOUString(text));
        found = true;
    });
    d->subscript = false;
    d->afterSubscript = false;
    return found;
}

// Inserts count rows before the cursor's row, whose number comes from the cell name's digits: B3
// gives index 2, so the new rows go before the third row. Outside a table, or with a name the
// pattern rejects, nothing is inserted.
void LibreOfficeWordBackend::insertRows(int count)
{
    if (!d->cursor.is() || count <= 0)
        return;
    d->session.call("insert rows", [&] {
        uno::Reference<text::XTextTable> table;
        QString cellName;
        if (!d->currentCell(table, cellName))
            return;
        const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^[A-Za-z]+(\\d+)$")).match(cellName);
        if (!match.hasMatch())
            return;
        table->getRows()->insertByIndex(match.captured(1).toInt() - 1, count);
    });
}

// Types at the cursor and replaces any selection. When subscript is on, or the text before was
// subscript, the typed text is selected back by its length and set to subscript or to plain, since
// otherwise it would take on the formatting before it. Typing "2" with subscript on selects 1
// character, sets -14000 and 58, then collapses the selection.
void LibreOfficeWordBackend::typeText(const QString &text)
{
    if (!d->cursor.is())
        return;
    d->session.call("type", [&] {
        // Typing replaces the selection.
        if (!d->cursor->isCollapsed())
            d->cursor->setString(OUString());
        d->cursor->getText()->insertString(uno::Reference<text::XTextRange>(d->cursor.get()), LibreOfficeSession::toOUString(text), false);
        if (text.isEmpty() || (!d->subscript && !d->afterSubscript))
            return;
        d->cursor->goLeft(sal_Int16(text.size()), true);
        const uno::Reference<beans::XPropertySet> properties(d->cursor, uno::UNO_QUERY_THROW);
        // Escapement 0 at height 100 is plain text, which ends a subscript run.
        properties->setPropertyValue("CharEscapement", uno::Any(d->subscript ? SubscriptEscapement : sal_Int16(0)));
        properties->setPropertyValue("CharEscapementHeight", uno::Any(d->subscript ? SubscriptHeight : sal_Int8(100)));
        d->cursor->collapseToEnd();
    });
    // Empty text types nothing, so afterSubscript keeps its value.
    if (!text.isEmpty())
        d->afterSubscript = d->subscript;
}

void LibreOfficeWordBackend::toggleSubscript()
{
    d->subscript = !d->subscript;
}

void LibreOfficeWordBackend::moveDown(int lines)
{
    if (!d->cursor.is() || lines <= 0)
        return;
    d->session.call("move down", [&] {
        const uno::Reference<view::XViewCursor> view(d->cursor, uno::UNO_QUERY_THROW);
        view->goDown(sal_Int16(lines), false);
    });
    d->afterSubscript = false;
}

// Moves to the start of the cell that many cells on in the table's row-by-row order, stopping at
// the last cell: in a 2x2 table at A1, 5 cells gives min(5, 3), which is B2. Outside a table the
// cursor does not move.
void LibreOfficeWordBackend::moveRight(int cells)
{
    if (!d->cursor.is() || cells <= 0)
        return;
    d->session.call("move right", [&] {
        uno::Reference<text::XTextTable> table;
        QString cellName;
        if (!d->currentCell(table, cellName))
            return;
        // The table lists its cells row by row, as a move from cell to cell runs.
        const uno::Sequence<OUString> names = table->getCellNames();
        const OUString current = LibreOfficeSession::toOUString(cellName);
        for (sal_Int32 i = 0; i < names.getLength(); ++i) {
            if (names[i] != current)
                continue;
            const sal_Int32 target = std::min(i + cells, names.getLength() - 1);
            const uno::Reference<text::XText> cell(table->getCellByName(names[target]), uno::UNO_QUERY_THROW);
            d->cursor->gotoRange(cell->getStart(), false);
            return;
        }
    });
    d->afterSubscript = false;
}

bool LibreOfficeWordBackend::saveAs(const QString &path)
{
    return d->document.is() && d->session.store(d->document, path, "MS Word 97");
}

bool LibreOfficeWordBackend::exportPdf(const QString &path)
{
    return d->document.is() && d->session.store(d->document, path, "writer_pdf_Export");
}

// References into the document are dropped before the document is closed, and the session ends
// last. The closed flag makes a second call, such as the one from the destructor, do nothing.
void LibreOfficeWordBackend::close()
{
    if (d->closed)
        return;
    d->closed = true;
    d->cursor.clear();
    d->bookmarks.clear();
    d->session.close(d->document);
    d->document.clear();
    d->session.shutdown();
}
