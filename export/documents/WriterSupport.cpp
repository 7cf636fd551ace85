/*
 * Formats numbers, linearity lists and pressures for the document writers, and ends a filled Word
 * document by saving it or exporting it as PDF.
 */
#include "export/documents/WriterSupport.h"

#include "data/Tool.h"
#include "export/office/WordDocument.h"

namespace WriterSupport {

QString number(double x, int decimals)
{
    // value(0) gives an empty text should the conversion return no entry.
    return Tool::doubleListToStringList(decimals, {x}).value(0);
}

QString number(const QList<double> &row, int index, int decimals)
{
    // A negative or past-end index gives an empty text, so a probe without a value leaves its cell
    // blank.
    return index >= 0 && index < row.size() ? number(row.at(index), decimals) : QString();
}

QStringList linearValues(const QString &linearData, int count)
{
    // An empty text gives no values rather than one empty piece; "1.2,,3" with count 5 gives
    // "1.2", "", "3", "", "". More than count values are all kept.
    QStringList values = linearData.isEmpty() ? QStringList() : linearData.split(QLatin1Char(','));
    while (values.size() < count)
        values << QString();
    return values;
}

QString pressureKpa(const QString &mbar)
{
    bool ok = false;
    const double value = mbar.toDouble(&ok);
    if (!ok)
        return mbar;
    // "1013" gives "101.3"; an empty or non-numeric text was returned unchanged above.
    return QString::number(value / 10.0, 'f', 1); // 10 mbar = 1 kPa
}

bool finishWord(WordDocument &word, bool pdf, const QString &path)
{
    if (!pdf)
        return word.SaveAs(path);
    // ExportPdf reports success as 0; the document is closed whether or not the export worked,
    // while the SaveAs path leaves closing to the document.
    const int exported = word.ExportPdf(path);
    word.Close();
    return exported == 0;
}

} // namespace WriterSupport
