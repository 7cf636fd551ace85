/*
 * Records Word calls on a test-owned Document of named tables and bookmarks. A bookmark is either
 * a table cell or, with table -1, a text anchor whose text is kept under its name. selectBookmark
 * and setBookmarkText set a cursor; typeText, insertRows, moveDown and moveRight act on it, and do
 * nothing to the content before any bookmark has been reached. Subscript mode is flipped by
 * toggleSubscript and cleared by each selection, and subscript text is stored as "_{...}". Every
 * call is appended to calls.
 */
#include "tests/export/RecordingWordBackend.h"

int RecordingWordBackend::Document::addTable(const QString &name, int rows, int columns, const QStringList &header)
{
    Table table;
    table.name = name;
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << (r == 0 ? header.value(c) : QString());
        table.rows << cells;
    }
    tables << table;
    // The returned index is the one addBookmark expects.
    return tables.size() - 1;
}

void RecordingWordBackend::Document::addBookmark(const QString &name, int table, int row, int column)
{
    bookmarks.insert(name, Place{table, row, column, QString()});
}

void RecordingWordBackend::Document::addTextBookmark(const QString &name)
{
    // The anchor is the bookmark's own name, so its text collects under text[name].
    bookmarks.insert(name, Place{-1, 0, 0, name});
}

const RecordingWordBackend::Table *RecordingWordBackend::Document::table(const QString &name) const
{
    for (const Table &table : tables) {
        if (table.name == name)
            return &table;
    }
    // The first table with the name wins; the pointer is valid only while tables is unchanged.
    return nullptr;
}

QStringList RecordingWordBackend::Document::row(const QString &name, int row) const
{
    const Table *t = table(name);
    return t ? t->rows.value(row) : QStringList();
}

int RecordingWordBackend::open(const QString &templatePath)
{
    m_document->calls << QStringLiteral("open %1").arg(templatePath);
    return m_document->openResult;
}

bool RecordingWordBackend::selectBookmark(const QString &name)
{
    m_document->calls << QStringLiteral("select %1").arg(name);
    // Cleared even when the bookmark is missing.
    m_subscript = false;
    if (!m_document->bookmarks.contains(name))
        return false;
    m_cursor = m_document->bookmarks.value(name);
    m_hasCursor = true;
    return true;
}

bool RecordingWordBackend::setBookmarkText(const QString &name, const QString &text)
{
    m_document->calls << QStringLiteral("fill %1=%2").arg(name, text);
    if (!m_document->bookmarks.contains(name))
        return false;
    const Place place = m_document->bookmarks.value(name);
    // Filling appends to existing text instead of replacing it.
    if (place.table < 0)
        m_document->text[place.anchor] += text;
    else
        m_document->tables[place.table].rows[place.row][place.column] += text;
    // Typing and moving continue from the filled bookmark.
    m_cursor = place;
    m_hasCursor = true;
    return true;
}

void RecordingWordBackend::insertRows(int count)
{
    m_document->calls << QStringLiteral("insertRows %1").arg(count);
    // Without a cursor in a table, or with a count of zero or less, the call is only recorded.
    if (!m_hasCursor || m_cursor.table < 0 || count <= 0)
        return;
    Table &table = m_document->tables[m_cursor.table];
    const int columns = table.rows.value(m_cursor.row).size();
    for (int i = 0; i < count; ++i) {
        QStringList empty;
        for (int c = 0; c < columns; ++c)
            empty << QString();
        // Each row goes in at the cursor row, pushing it down: with the cursor at row 1 and count
        // 2, the old row 1 becomes row 3.
        table.rows.insert(m_cursor.row, empty);
    }
    // Bookmarks at or below the cursor row move with their cells; the cursor follows afterwards.
    for (Place &mark : m_document->bookmarks) {
        if (mark.table == m_cursor.table && mark.row >= m_cursor.row)
            mark.row += count;
    }
    m_cursor.row += count;
}

void RecordingWordBackend::typeText(const QString &text)
{
    m_document->calls << QStringLiteral("type %1%2").arg(m_subscript ? QStringLiteral("(sub) ") : QString(), text);
    if (!m_hasCursor)
        return;
    // With subscript on, typing "2" stores "_{2}".
    const QString typed = m_subscript ? QStringLiteral("_{%1}").arg(text) : text;
    if (m_cursor.table < 0)
        m_document->text[m_cursor.anchor] += typed;
    else
        m_document->tables[m_cursor.table].rows[m_cursor.row][m_cursor.column] += typed;
}

void RecordingWordBackend::toggleSubscript()
{
    m_document->calls << QStringLiteral("toggleSubscript");
    m_subscript = !m_subscript;
}

void RecordingWordBackend::moveDown(int lines)
{
    m_document->calls << QStringLiteral("moveDown %1").arg(lines);
    if (!m_hasCursor || m_cursor.table < 0)
        return;
    const Table &table = m_document->tables.at(m_cursor.table);
    m_cursor.row += lines;
    if (m_cursor.row >= table.rows.size())
        m_cursor = Place{-1, 0, 0, QStringLiteral("after %1").arg(table.name)};
}

void RecordingWordBackend::moveRight(int cells)
{
    m_document->calls << QStringLiteral("moveRight %1").arg(cells);
    if (!m_hasCursor || m_cursor.table < 0)
        return;
    const Table &table = m_document->tables.at(m_cursor.table);
    for (int i = 0; i < cells; ++i) {
        // At a row's last cell the cursor wraps to the next row's first cell; at the table's last
        // cell it stays put.
        if (m_cursor.column + 1 < table.rows.at(m_cursor.row).size()) {
            ++m_cursor.column;
        } else if (m_cursor.row + 1 < table.rows.size()) {
            ++m_cursor.row;
            m_cursor.column = 0;
        }
    }
}

bool RecordingWordBackend::saveAs(const QString &path)
{
    m_document->calls << QStringLiteral("saveAs %1").arg(path);
    return m_document->saveResult;
}

bool RecordingWordBackend::exportPdf(const QString &path)
{
    m_document->calls << QStringLiteral("exportPdf %1").arg(path);
    return m_document->pdfResult;
}

void RecordingWordBackend::close()
{
    // Repeated closes add only one "close" to calls.
    if (m_document->closed)
        return;
    m_document->closed = true;
    m_document->calls << QStringLiteral("close");
}
