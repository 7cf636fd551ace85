/*
 * Forwards each step of a Word export to a backend, LibreOffice by default. It turns the backend's
 * results into the document's codes and skips moves of zero or fewer. The office is ended on save,
 * on close and on destruction, and close may run more than once.
 */
#include "export/office/WordDocument.h"

#include "export/office/LibreOfficeWordBackend.h"

WordDocument::WordDocument(std::unique_ptr<WordBackend> backend)
    : m_backend(backend ? std::move(backend) : std::make_unique<LibreOfficeWordBackend>())
{
}

WordDocument::~WordDocument()
{
    m_backend->close();
}

int WordDocument::Open(QString templatePath)
{
    return m_backend->open(templatePath);
}

void WordDocument::GotoBookmark(QString name)
{
    m_backend->selectBookmark(name);
}

void WordDocument::FillBookmarks(QString prefix, QStringList values)
{
    // Bookmarks are numbered from 1: prefix "Row" with two values fills Row1 with the first value
    // and Row2 with the second.
    for (int i = 1; i <= values.size(); ++i) {
        if (!m_backend->setBookmarkText(prefix + QString::number(i), values.at(i - 1)))
            return;
    }
}

void WordDocument::InsertRows(int n)
{
    m_backend->insertRows(n);
}

void WordDocument::TypeText(QString text)
{
    m_backend->typeText(text);
}

void WordDocument::TypeTextWithSubscript(QString text, QString sub)
{
    m_backend->typeText(text);
    m_backend->toggleSubscript();
    m_backend->typeText(sub);
    // Toggled back so that later typing is plain again.
    m_backend->toggleSubscript();
}

void WordDocument::ToggleSubscriptTypeText(QString text)
{
    m_backend->toggleSubscript();
    m_backend->typeText(text);
}

void WordDocument::MoveDown(int n)
{
    if (n > 0)
        m_backend->moveDown(n);
}

void WordDocument::MoveRight(int n)
{
    if (n > 0)
        m_backend->moveRight(n);
}

bool WordDocument::SaveAs(QString path)
{
    const bool saved = m_backend->saveAs(path);
    // Closed whether or not the save worked, so a failed save still ends the office.
    m_backend->close();
    return saved;
}

int WordDocument::ExportPdf(QString path)
{
    return m_backend->exportPdf(path) ? 0 : 1;
}

void WordDocument::Close()
{
    m_backend->close();
}
