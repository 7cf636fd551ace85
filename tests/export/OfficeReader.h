#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Reads documents back for the tests, through a LibreOffice of its own (a
// command-line conversion to flat ODF, private profile) and poppler for PDF:
// independent of the office layer under test. Subscript text shows as "_{...}".
class OfficeReader
{
public:
    struct Document
    {
        QStringList paragraphs;           // running text, outside tables
        QList<QList<QStringList>> tables; // rows of cell texts
        bool landscape = false;
    };
    struct Workbook
    {
        QStringList sheetNames;
        QList<QList<QStringList>> sheets; // rows of cell texts, from A1
        QList<QStringList> merges;        // per sheet: "A1:Q1"
        QString cell(int sheet, int row, int column) const; // counted from 1
    };

    OfficeReader();
    ~OfficeReader();

    bool readDocument(const QString &path, Document &document);
    bool readWorkbook(const QString &path, Workbook &workbook);
    // The PDF's text, laid out as on the page.
    static QString pdfText(const QString &path);
    // Renders page 1 to a PNG beside the PDF; the image's path, empty on failure.
    static QString renderFirstPage(const QString &path);

    QString error() const { return m_error; }

private:
    QString convert(const QString &path, const QString &format);

    QString m_dir;
    QString m_error;
};
