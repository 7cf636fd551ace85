/*
 * Turns layout positions "row:column" into probe labels, one per comma-separated piece, with the
 * row number converted to column letters by ExcelDocument::ColumnName.
 */
#include "export/documents/ProbeLabel.h"

#include "export/office/ExcelDocument.h"

ProbeLabel ProbeLabel::fromPosition(const QString &position)
{
    // Text before ":" that is no number converts to 0, which gives empty letters; "2:5" gives
    // ColumnName(2) "B" and number "5".
    return {ExcelDocument::ColumnName(position.section(QLatin1Char(':'), 0, 0).toInt()),
            position.section(QLatin1Char(':'), 1, 1)};
}

QList<ProbeLabel> ProbeLabel::fromLayout(const QString &layoutPoints)
{
    QList<ProbeLabel> labels;
    for (const QString &position : layoutPoints.split(QLatin1Char(',')))
        labels << fromPosition(position);
    return labels;
}
