/*
 * Translates the writers' row-and-column calls into A1 addresses and ExcelBackend calls. The
 * document owns its backend, LibreOffice by default. It closes that backend after SaveAs and again
 * on destruction, which the backend contract allows. Single-character formatting positions count
 * from 1 in UTF-16 units, matching QString::size.
 */
#include "export/office/ExcelDocument.h"

#include "export/office/LibreOfficeExcelBackend.h"

namespace {
// The Chinese text face of the templates.
const QString SongTi = QStringLiteral("宋体");
} // namespace

// A null backend is replaced by a LibreOffice one, so m_backend is never null afterwards.
ExcelDocument::ExcelDocument(std::unique_ptr<ExcelBackend> backend)
    : m_backend(backend ? std::move(backend) : std::make_unique<LibreOfficeExcelBackend>())
{
}

ExcelDocument::~ExcelDocument()
{
    // Also runs after SaveAs has closed the backend; repeated close is part of the ExcelBackend
    // contract.
    m_backend->close();
}

QString ExcelDocument::ColumnName(int n)
{
    QString name;
    while (n > 0) {
        // Bijective base 26 has no zero digit: a remainder of 0 stands for 26 ("Z"). For example,
        // 52 gives 26 "Z", then (52 - 26) / 26 = 1 "A", so "AZ"; 27 gives "A", then 1, so "AA".
        int digit = n % 26;
        if (digit == 0)
            digit = 26;
        // 64 + digit maps 1..26 to 'A'..'Z'.
        name.prepend(QChar(64 + digit));
        n = (n - digit) / 26;
    }
    return name;
}

QString ExcelDocument::CellAddress(int row, int col)
{
    return ColumnName(col) + QString::number(row);
}

int ExcelDocument::Open(QString templatePath)
{
    return m_backend->open(templatePath);
}

void ExcelDocument::SetCellValue(int row, int col, QString text)
{
    m_backend->setCellText(row, col, text);
}

void ExcelDocument::InsertRow(int row, int col)
{
    m_backend->insertRow(CellAddress(row, col));
}

void ExcelDocument::MergeCells(int row, int col, int count)
{
    // Row 3, col 2, count 3 gives "B3:D3"; a count of 1 gives the one-cell range "B3:B3".
    m_backend->mergeRange(CellAddress(row, col) + QLatin1Char(':') + CellAddress(row, col + count - 1));
}

void ExcelDocument::SetCellWithSymbol(int row, int col, QString text)
{
    // Character 1 is "`" in Symbol, 2 is "T" in 宋体 and not lowered, 3 is "c" as subscript, and 4,
    // the first character of text, is set back to normal. Characters after the fourth are not
    // touched.
    m_backend->setCellText(row, col, QStringLiteral("`Tc") + text);
    const QString address = CellAddress(row, col);
    m_backend->formatCharacters(address, 1, 1, QStringLiteral("Symbol"), std::nullopt);
    m_backend->formatCharacters(address, 2, 1, SongTi, false);
    m_backend->formatCharacters(address, 3, 1, SongTi, true);
    m_backend->formatCharacters(address, 4, 1, SongTi, false);
}

void ExcelDocument::SetCellWithSubscript(int row, int col, QString main, QString sub, QString tail)
{
    m_backend->setCellText(row, col, main + sub + tail);
    const QString address = CellAddress(row, col);
    // main "T", sub "c", tail "/℃" format characters 1, 2 and 3..4; an empty piece has length 0,
    // which the LibreOffice backend ignores.
    m_backend->formatCharacters(address, 1, main.size(), QString(), false);
    m_backend->formatCharacters(address, main.size() + 1, sub.size(), QString(), true);
    m_backend->formatCharacters(address, main.size() + sub.size() + 1, tail.size(), QString(), false);
}

bool ExcelDocument::SaveAs(QString path)
{
    // The backend is closed whether or not saving worked, so a failed SaveAs cannot be retried on
    // this document.
    const bool saved = m_backend->saveAs(path);
    m_backend->close();
    return saved;
}
