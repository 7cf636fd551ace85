#pragma once

#include "export/office/WordBackend.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// A Word document without an office, for the tests: a few tables of cells and
// bookmarks, edited the way Word edits them (typing at the selection, moves by
// table line and cell, rows inserted above the selection's row). It records
// every call, so that a test can check both what was sent and what the
// document holds afterwards. Subscript text shows as "_{...}".
class RecordingWordBackend : public WordBackend
{
public:
    struct Table
    {
        QString name;
        QList<QStringList> rows;
    };
    // A table cell, or (table -1) a place in the running text named by anchor.
    struct Place
    {
        int table = -1;
        int row = 0;
        int column = 0;
        QString anchor;
    };

    // The document the template makes, shared with the test that reads it.
    struct Document
    {
        QList<Table> tables;
        QMap<QString, Place> bookmarks;
        QMap<QString, QString> text; // running text typed or filled, by anchor
        QStringList calls;
        int openResult = 0;
        bool saveResult = true;
        bool pdfResult = true;
        bool closed = false;

        // Adds a table of rows x columns empty cells; header texts fill its first row.
        int addTable(const QString &name, int rows, int columns, const QStringList &header = {});
        void addBookmark(const QString &name, int table, int row, int column);
        void addTextBookmark(const QString &name);
        const Table *table(const QString &name) const;
        QStringList row(const QString &table, int row) const;
    };

    explicit RecordingWordBackend(Document *document) : m_document(document) {}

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

private:
    Document *m_document;
    Place m_cursor;
    bool m_hasCursor = false;
    bool m_subscript = false;
};
