#pragma once

#include <QString>
#include <QStringList>

// A probe's label from its layout position "row:column": the row as column
// letters and the column as a number, "2:5" giving B and 5 (printed B5, or B
// with a subscript 5).
struct ProbeLabel
{
    QString letters;
    QString number;

    static ProbeLabel fromPosition(const QString &position);
    // One label per position of the layout text, empty positions kept.
    static QList<ProbeLabel> fromLayout(const QString &layoutPoints);

    QString text() const { return letters + number; }
};
