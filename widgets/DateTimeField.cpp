/*
 * Turns a date-time format into an input mask and a sample text, then has TextRoom keep the edit
 * wide enough for that sample.
 */
#include "widgets/DateTimeField.h"

#include "widgets/TextRoom.h"

#include <QLineEdit>

QString DateTimeField::inputMask(const QString &format)
{
    QString mask;
    for (const QChar c : format)
        mask += c.isLetter() ? QChar(QLatin1Char('9')) : c;
    return mask;
}

void DateTimeField::setUp(QLineEdit *edit, const QString &format)
{
    if (!edit)
        return;
    edit->setInputMask(inputMask(format));
    // Letters become '0' so the sample has the format's length and separators: "yyyy-MM-dd" gives
    // "0000-00-00".
    QString sample = format;
    for (QChar &c : sample) {
        if (c.isLetter())
            c = QLatin1Char('0');
    }
    TextRoom::holdText(edit, sample);
}
