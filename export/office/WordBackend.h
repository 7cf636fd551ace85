#pragma once

#include <QString>

// What a WordDocument asks of the office behind it. One backend holds one
// document and the office that edits it; LibreOfficeWordBackend drives
// LibreOffice, the tests use a recording one.
class WordBackend
{
public:
    virtual ~WordBackend() = default;

    // The office did not answer in time while it started or loaded the
    // template, and was ended.
    static constexpr int NoAnswer = 4;

    // 0 ready; 1 the office cannot be started; 2 it offers no way to open
    // documents; 3 no document came from the template; NoAnswer.
    virtual int open(const QString &templatePath) = 0;
    // Selects the bookmark; false (the selection stays) when there is none.
    virtual bool selectBookmark(const QString &name) = 0;
    // Selects the bookmark and puts the text in its place; false when there is none.
    virtual bool setBookmarkText(const QString &name, const QString &text) = 0;
    // Inserts rows above the table row of the selection.
    virtual void insertRows(int count) = 0;
    // Types at the selection, replacing what is selected.
    virtual void typeText(const QString &text) = 0;
    // Switches subscript typing on or off for the text typed next.
    virtual void toggleSubscript() = 0;
    virtual void moveDown(int lines) = 0;
    // Moves to the next table cell, row by row.
    virtual void moveRight(int cells) = 0;
    virtual bool saveAs(const QString &path) = 0;
    virtual bool exportPdf(const QString &path) = 0;
    // Closes the document without saving and ends the office. Safe to repeat.
    virtual void close() = 0;
};
