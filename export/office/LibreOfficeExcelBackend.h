#pragma once

#include "export/office/ExcelBackend.h"

#include <memory>

// An Excel workbook made and filled by a LibreOffice Calc of its own, started
// by open and ended by close.
class LibreOfficeExcelBackend : public ExcelBackend
{
public:
    LibreOfficeExcelBackend();
    ~LibreOfficeExcelBackend() override;

    int open(const QString &templatePath) override;
    void setCellText(int row, int column, const QString &text) override;
    void insertRow(const QString &address) override;
    void mergeRange(const QString &range) override;
    void formatCharacters(const QString &address, int start, int length, const QString &fontName,
                          std::optional<bool> subscript) override;
    bool saveAs(const QString &path) override;
    void close() override;

    // The office process while the workbook is open, 0 otherwise.
    qint64 processId() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
