/*
 * Implements ExcelBackend on a private LibreOfficeSession. open starts the office, loads the
 * template as a new document and keeps its first sheet. Each office call is then made through
 * session.call under a short name. Until a sheet is found, every cell method does nothing. close
 * releases the sheet and document and shuts the office down once.
 */
#include "export/office/LibreOfficeExcelBackend.h"

#include "export/office/LibreOfficeSession.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/util/XMergeable.hpp>

using namespace css;
using rtl::OUString;

namespace {
// The escapement value that asks for automatic subscript placement; the height is a percentage of
// the normal character height.
constexpr sal_Int16 SubscriptEscapement = -14000; // automatic
constexpr sal_Int8 SubscriptHeight = 58;
// css::awt::CharSet::SYMBOL: the font's own code points, as Excel's "Symbol".
constexpr sal_Int16 SymbolCharSet = 10;
} // namespace

// Members are destroyed in reverse order, so the sheet and document references are released before
// the session is destroyed.
struct LibreOfficeExcelBackend::Private
{
    LibreOfficeSession session;
    uno::Reference<lang::XComponent> document;
    uno::Reference<sheet::XSpreadsheet> sheet;
    // Set by the first close, so repeated closes and the destructor's close return at once.
    bool closed = false;
};

LibreOfficeExcelBackend::LibreOfficeExcelBackend()
    : d(std::make_unique<Private>())
{
}

LibreOfficeExcelBackend::~LibreOfficeExcelBackend()
{
    close();
}

qint64 LibreOfficeExcelBackend::processId() const
{
    return d->session.processId();
}

int LibreOfficeExcelBackend::open(const QString &templatePath)
{
    // A start failure reports NoAnswer when the session saw the office hang, otherwise 1.
    if (!d->session.start())
        return d->session.noAnswer() ? NoAnswer : 1;
    // Loaded as a template, so the office makes a new untitled document and the template file is
    // never the target of a store.
    d->document = d->session.load(templatePath, true);
    if (!d->document.is())
        return d->session.noAnswer() ? NoAnswer : 2;
    d->session.call("sheet", [&] {
        const uno::Reference<sheet::XSpreadsheetDocument> workbook(d->document, uno::UNO_QUERY_THROW);
        const uno::Reference<container::XIndexAccess> sheets(workbook->getSheets(), uno::UNO_QUERY_THROW);
        // A workbook with no sheets leaves sheet empty, which leads to code 3 or NoAnswer below.
        if (sheets->getCount() > 0)
            d->sheet.set(sheets->getByIndex(0), uno::UNO_QUERY);
    });
    if (d->sheet.is())
        return 0;
    return d->session.noAnswer() ? NoAnswer : 3;
}

void LibreOfficeExcelBackend::setCellText(int row, int column, const QString &text)
{
    if (!d->sheet.is())
        return;
    d->session.call("cell", [&] {
        // getCellByPosition takes column and row counted from 0: row 3, column 2 becomes (1, 2),
        // cell B3.
        const uno::Reference<text::XText> cell(d->sheet->getCellByPosition(column - 1, row - 1),
                                               uno::UNO_QUERY_THROW);
        // setString stores the text as cell text, so numbers and "=" texts are not interpreted.
        cell->setString(LibreOfficeSession::toOUString(text));
    });
}

void LibreOfficeExcelBackend::insertRow(const QString &address)
{
    if (!d->sheet.is())
        return;
    d->session.call("insert row", [&] {
        // StartRow counts from 0 and insertByIndex inserts before that index: address "A5" gives
        // index 4, a new empty row 5, and the old row 5 moves to 6.
        const uno::Reference<sheet::XCellRangeAddressable> cell(
            d->sheet->getCellRangeByName(LibreOfficeSession::toOUString(address)), uno::UNO_QUERY_THROW);
        const uno::Reference<table::XColumnRowRange> rows(d->sheet, uno::UNO_QUERY_THROW);
        rows->getRows()->insertByIndex(cell->getRangeAddress().StartRow, 1);
    });
}

void LibreOfficeExcelBackend::mergeRange(const QString &range)
{
    if (!d->sheet.is())
        return;
    d->session.call("merge", [&] {
        const uno::Reference<util::XMergeable> cells(d->sheet->getCellRangeByName(LibreOfficeSession::toOUString(range)),
                                                     uno::UNO_QUERY_THROW);
        cells->merge(true);
    });
}

void LibreOfficeExcelBackend::formatCharacters(const QString &address, int start, int length,
                                               const QString &fontName, std::optional<bool> subscript)
{
    // Out-of-range starts and empty lengths are dropped here, so callers can pass empty pieces.
    if (!d->sheet.is() || start < 1 || length <= 0)
        return;
    d->session.call("characters", [&] {
        // The address is resolved as a range and its top-left cell is taken, since the text cursor
        // needs a single cell.
        const uno::Reference<text::XText> cell(
            d->sheet->getCellRangeByName(LibreOfficeSession::toOUString(address))->getCellByPosition(0, 0),
            uno::UNO_QUERY_THROW);
        const uno::Reference<text::XTextCursor> cursor = cell->createTextCursor();
        cursor->gotoStart(false);
        // The cursor first moves without selecting to just before character start, then selects
        // length characters from there.
        cursor->goRight(sal_Int16(start - 1), false);
        cursor->goRight(sal_Int16(length), true);
        const uno::Reference<beans::XPropertySet> properties(cursor, uno::UNO_QUERY_THROW);
        if (!fontName.isEmpty()) {
            const OUString name = LibreOfficeSession::toOUString(fontName);
            properties->setPropertyValue("CharFontName", uno::Any(name));
            // Both the Western and the Asian font name are set, so the chosen face applies
            // whichever script the characters belong to.
            properties->setPropertyValue("CharFontNameAsian", uno::Any(name));
            if (fontName == QLatin1String("Symbol"))
                properties->setPropertyValue("CharFontCharSet", uno::Any(SymbolCharSet));
        }
        if (subscript) {
            // false resets the escapement to 0 and the height to 100 percent; nullopt leaves both
            // untouched.
            properties->setPropertyValue("CharEscapement", uno::Any(*subscript ? SubscriptEscapement : sal_Int16(0)));
            properties->setPropertyValue("CharEscapementHeight", uno::Any(*subscript ? SubscriptHeight : sal_Int8(100)));
        }
    });
}

bool LibreOfficeExcelBackend::saveAs(const QString &path)
{
    // Stored with the "MS Excel 97" filter, giving an .xls file whatever the path's extension;
    // false when no document was loaded.
    return d->document.is() && d->session.store(d->document, path, "MS Excel 97");
}

void LibreOfficeExcelBackend::close()
{
    if (d->closed)
        return;
    d->closed = true;
    // The sheet is released first, then the document is closed and the office shut down, matching
    // the order of their dependence.
    d->sheet.clear();
    d->session.close(d->document);
    d->document.clear();
    d->session.shutdown();
}
