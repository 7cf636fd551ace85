#pragma once

#include <QString>

class QLineEdit;

// A line edit that takes a date and time typed in a fixed format, such as
// "yyyy-MM-dd hh:mm". Every digit place of its input mask asks for a digit, so
// a separator that the user types where the mask has put it already (the blank
// before the hour, the colon) is passed over instead of being taken for an
// empty digit place, which would shift the rest of the typed time by one.
class DateTimeField
{
public:
    // The input mask of a format: a required digit for each letter, the other
    // characters (no mask characters among them) as separators.
    static QString inputMask(const QString &format);
    // Gives the edit the format's mask and room for its full text.
    static void setUp(QLineEdit *edit, const QString &format);
};
