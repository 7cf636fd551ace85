/*
 * Strips NUL characters from the typed text and checks the remaining length.
 */
#include "data/SearchText.h"

bool SearchText::clean(const QString &typed, QString *text)
{
    QString cleaned = typed;
    cleaned.remove(QChar(QChar::Null));
    if (cleaned.size() > MaxLength)
        return false;
    *text = cleaned;
    return true;
}
