/*
 * Records Excel calls without an office: each call appends a line to the calls of a test-owned
 * Sheet and applies its effect to that Sheet's cells, merges or formats, for the test to inspect
 * afterwards. open and saveAs return whichever results the test set in the Sheet, and close is
 * recorded only the first time.
 */
#include "tests/export/RecordingExcelBackend.h"

#include <QRegularExpression>

QStringList RecordingExcelBackend::Sheet::row(int row, int lastColumn) const
{
    QStringList texts;
    for (int column = 1; column <= lastColumn; ++column)
        texts << cell(row, column);
    return texts;
}

QPair<int, int> RecordingExcelBackend::parseAddress(const QString &address)
{
    // Only uppercase letters followed by digits match; "a1" or "A" give (0, 0).
    static const QRegularExpression pattern(QStringLiteral("^([A-Z]+)([0-9]+)$"));
    const QRegularExpressionMatch match = pattern.match(address);
    if (!match.hasMatch())
        return {0, 0};
    int column = 0;
    for (const QChar letter : match.captured(1))
        column = column * 26 + (letter.unicode() - 'A' + 1);
    // The result is (row, column): "AB12" gives (12, 28).
    return {match.captured(2).toInt(), column};
}

int RecordingExcelBackend::open(const QString &templatePath)
{
    m_sheet->calls << QStringLiteral("open %1").arg(templatePath);
    // The test chooses this result through openResult.
    return m_sheet->openResult;
}

void RecordingExcelBackend::setCellText(int row, int column, const QString &text)
{
    m_sheet->calls << QStringLiteral("cell %1,%2=%3").arg(row).arg(column).arg(text);
    m_sheet->cells.insert({row, column}, text);
}

void RecordingExcelBackend::insertRow(const QString &address)
{
    m_sheet->calls << QStringLiteral("insertRow %1").arg(address);
    const int at = parseAddress(address).first;
    // An unparsable address is still recorded in calls but changes nothing.
    if (at < 1)
        return;
    QMap<QPair<int, int>, QString> moved;
    // Cells are rebuilt into a new map because their keys change: inserting at row 3 moves (3,2)
    // to (4,2) and leaves (2,2) in place.
    for (auto it = m_sheet->cells.cbegin(); it != m_sheet->cells.cend(); ++it)
        moved.insert({it.key().first >= at ? it.key().first + 1 : it.key().first, it.key().second}, it.value());
    m_sheet->cells = moved;
    for (QString &range : m_sheet->merges) {
        const QStringList ends = range.split(QLatin1Char(':'));
        QStringList shifted;
        for (const QString &end : ends) {
            const QPair<int, int> cell = parseAddress(end);
            const int row = cell.first >= at ? cell.first + 1 : cell.first;
            // Trailing digits are replaced, so the column letters stay: "D4:E4" with an insert at
            // row 4 becomes "D5:E5".
            shifted << QString(end).remove(QRegularExpression(QStringLiteral("[0-9]+$"))) + QString::number(row);
        }
        range = shifted.join(QLatin1Char(':'));
    }
}

void RecordingExcelBackend::mergeRange(const QString &range)
{
    m_sheet->calls << QStringLiteral("merge %1").arg(range);
    m_sheet->merges << range;
}

void RecordingExcelBackend::formatCharacters(const QString &address, int start, int length, const QString &fontName,
                                             std::optional<bool> subscript)
{
    QStringList what;
    if (!fontName.isEmpty())
        what << fontName;
    if (subscript)
        what << (*subscript ? QStringLiteral("sub") : QStringLiteral("normal"));
    // The font and the subscript flag are listed only when given: "C3 3+1 sub", or "B3 1+1
    // Symbol".
    const QString format = QStringLiteral("%1 %2+%3 %4").arg(address).arg(start).arg(length).arg(what.join(QLatin1Char(' ')));
    m_sheet->calls << QStringLiteral("format %1").arg(format);
    m_sheet->formats << format;
}

bool RecordingExcelBackend::saveAs(const QString &path)
{
    m_sheet->calls << QStringLiteral("saveAs %1").arg(path);
    return m_sheet->saveResult;
}

void RecordingExcelBackend::close()
{
    // Repeated closes add only one "close" to calls.
    if (m_sheet->closed)
        return;
    m_sheet->closed = true;
    m_sheet->calls << QStringLiteral("close");
}
