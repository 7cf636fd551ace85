#pragma once

#include "export/office/ExcelBackend.h"

#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

// An Excel sheet without an office, for the tests: cells by row and column,
// rows inserted the way Excel inserts them (everything from the row on moves
// down), merged ranges and character formats by address. It records every
// call, so that a test can check what was sent and what the sheet holds.
class RecordingExcelBackend : public ExcelBackend
{
public:
    struct Sheet
    {
        QMap<QPair<int, int>, QString> cells;
        QStringList merges;  // "D4:E4", moved with inserted rows
        QStringList formats; // "B3 1+1 Symbol", "C3 3+1 sub"
        QStringList calls;
        int openResult = 0;
        bool saveResult = true;
        bool closed = false;

        QString cell(int row, int column) const { return cells.value({row, column}); }
        // The texts of row from column 1 to lastColumn.
        QStringList row(int row, int lastColumn) const;
    };

    explicit RecordingExcelBackend(Sheet *sheet) : m_sheet(sheet) {}

    int open(const QString &templatePath) override;
    void setCellText(int row, int column, const QString &text) override;
    void insertRow(const QString &address) override;
    void mergeRange(const QString &range) override;
    void formatCharacters(const QString &address, int start, int length, const QString &fontName,
                          std::optional<bool> subscript) override;
    bool saveAs(const QString &path) override;
    void close() override;

    // "J10" as (10, 10); (0, 0) for anything else.
    static QPair<int, int> parseAddress(const QString &address);

private:
    Sheet *m_sheet;
};
