#pragma once

#include "export/office/ExcelBackend.h"

#include <QString>

#include <memory>

// One Excel workbook made from a template; the writers fill its first sheet
// cell by cell (rows and columns count from 1), insert rows, merge cells and
// format single characters, then save it. One workbook per export, on the
// export's thread; it ends its office when saved or destroyed.
class ExcelDocument
{
public:
    // Without a backend the workbook is made by LibreOffice.
    explicit ExcelDocument(std::unique_ptr<ExcelBackend> backend = nullptr);
    ~ExcelDocument();
    ExcelDocument(const ExcelDocument &) = delete;
    ExcelDocument &operator=(const ExcelDocument &) = delete;

    // 0 ready; above 0 when the office, the workbook or its sheet is missing;
    // ExcelBackend::NoAnswer when the office did not answer in time.
    int Open(QString templatePath);
    void SetCellValue(int row, int col, QString text);
    // A new empty row above row; col only forms the address.
    void InsertRow(int row, int col);
    // Merges count cells of row from col on.
    void MergeCells(int row, int col, int count);
    // "`Tc" + text: a barred T (the Symbol font's "`") with index c, then text.
    void SetCellWithSymbol(int row, int col, QString text);
    // main + sub + tail with sub as subscript.
    void SetCellWithSubscript(int row, int col, QString main, QString sub, QString tail);
    // Saves, closes and ends the office; false when the file was not written.
    bool SaveAs(QString path);

    // Column letters in bijective base 26: 1 "A", 26 "Z", 27 "AA"; empty for 0 or less.
    static QString ColumnName(int n);
    // "B3" for row 3, column 2.
    static QString CellAddress(int row, int col);

private:
    std::unique_ptr<ExcelBackend> m_backend;
};
