#pragma once

#include <QString>

#include <optional>

// What an ExcelDocument asks of the office behind it: one workbook made from a
// template, its first sheet filled. Cells are named by their A1 addresses, as
// ExcelDocument builds them. LibreOfficeExcelBackend drives LibreOffice, the
// tests use a recording one.
class ExcelBackend
{
public:
    virtual ~ExcelBackend() = default;

    // The office did not answer in time while it started or loaded the
    // template, and was ended.
    static constexpr int NoAnswer = 4;

    // 0 ready; 1 the office cannot be started; 2 no workbook came from the
    // template; 3 the workbook has no sheet; NoAnswer.
    virtual int open(const QString &templatePath) = 0;
    // Row and column count from 1; the text is kept as text.
    virtual void setCellText(int row, int column, const QString &text) = 0;
    // Inserts an empty row above the row of the addressed cell.
    virtual void insertRow(const QString &address) = 0;
    virtual void mergeRange(const QString &range) = 0;
    // Formats characters start .. start + length - 1 (counted from 1, in
    // UTF-16 code units) of the addressed cell: the font when one is named,
    // subscript on or off when given.
    virtual void formatCharacters(const QString &address, int start, int length, const QString &fontName,
                                  std::optional<bool> subscript) = 0;
    virtual bool saveAs(const QString &path) = 0;
    // Closes the workbook without saving and ends the office. Safe to repeat.
    virtual void close() = 0;
};
