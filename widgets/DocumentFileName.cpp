/*
 * Reads the suffix out of a save dialog's filter and puts it on a typed path, replacing only a
 * known document suffix.
 */
#include "widgets/DocumentFileName.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace DocumentFileName {

QString filterSuffix(const QString &filter)
{
    // Only the first "*.ext" pattern is read: "(*.xls *.pdf)" gives "xls".
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    return pattern.match(filter).captured(1);
}

QString withSuffix(const QString &path, const QString &suffix)
{
    if (path.isEmpty() || suffix.isEmpty())
        return path;
    const QString current = QFileInfo(path).suffix();
    if (current.compare(suffix, Qt::CaseInsensitive) == 0)
        return path;
    static const QStringList documentSuffixes{QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("xls"),
                                              QStringLiteral("xlsx"), QStringLiteral("pdf")};
    QString stem = path;
    // "report.docx" with "xls" becomes "report.xls", but "a.b" keeps ".b" and becomes "a.b.xls".
    if (documentSuffixes.contains(current, Qt::CaseInsensitive))
        stem.chop(current.size() + 1);
    else if (stem.endsWith(QLatin1Char('.')))
        stem.chop(1);
    return stem + QLatin1Char('.') + suffix;
}

} // namespace DocumentFileName
