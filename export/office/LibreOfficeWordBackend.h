#pragma once

#include "export/office/WordBackend.h"

#include <memory>

// A Word document made and filled by a LibreOffice Writer of its own, started
// by open and ended by close. The selection is the document view's cursor.
class LibreOfficeWordBackend : public WordBackend
{
public:
    LibreOfficeWordBackend();
    ~LibreOfficeWordBackend() override;

    int open(const QString &templatePath) override;
    bool selectBookmark(const QString &name) override;
    bool setBookmarkText(const QString &name, const QString &text) override;
    void insertRows(int count) override;
    void typeText(const QString &text) override;
    void toggleSubscript() override;
    void moveDown(int lines) override;
    void moveRight(int cells) override;
    bool saveAs(const QString &path) override;
    bool exportPdf(const QString &path) override;
    void close() override;

    // The office process while the document is open, 0 otherwise.
    qint64 processId() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
