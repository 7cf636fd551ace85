#pragma once

#include <QString>

// A search text as typed into a page's search field, made fit for a LIKE
// pattern: SQLite ends a pattern at a NUL character, so NULs are dropped, and
// it refuses a pattern past its own length limit, so a text longer than
// MaxLength is refused before any query.
class SearchText
{
public:
    SearchText() = delete;

    static constexpr int MaxLength = 1000;

    // The typed text without NUL characters; false, `text` untouched, when
    // what is left is longer than MaxLength characters.
    static bool clean(const QString &typed, QString *text);
};
