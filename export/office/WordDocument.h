#pragma once

#include "export/office/WordBackend.h"

#include <QString>
#include <QStringList>

#include <memory>

// One Word document made from a template and filled step by step: bookmark
// jumps, typing at the selection, moves through table lines and cells, row
// inserts; then saved, or exported as PDF and closed. Typing, moving and
// inserting act on the selection, so the first of them follows a jump.
// One document per export, on the export's thread; it ends its office when
// saved, closed or destroyed.
class WordDocument
{
public:
    // Without a backend the document is made by LibreOffice.
    explicit WordDocument(std::unique_ptr<WordBackend> backend = nullptr);
    ~WordDocument();
    WordDocument(const WordDocument &) = delete;
    WordDocument &operator=(const WordDocument &) = delete;

    // 0 ready; 1 the office cannot be started; 2 no way to open documents;
    // 3 no document came from the template; WordBackend::NoAnswer when the
    // office did not answer in time.
    int Open(QString templatePath);
    void GotoBookmark(QString name);
    // Fills prefix1, prefix2, ... with the values in order; stops at the first
    // bookmark that is missing.
    void FillBookmarks(QString prefix, QStringList values);
    void InsertRows(int n);
    void TypeText(QString text);
    // text as it stands, sub as subscript, and back.
    void TypeTextWithSubscript(QString text, QString sub);
    // Toggles subscript, which stays in force for later typing, then types.
    void ToggleSubscriptTypeText(QString text);
    void MoveDown(int n);
    void MoveRight(int n);
    // Saves, closes and ends the office; false when the file was not written.
    bool SaveAs(QString path);
    // 0 when the PDF was written.
    int ExportPdf(QString path);
    void Close();

private:
    std::unique_ptr<WordBackend> m_backend;
};
