/*
 * Builds the calibration certificate's figures from the uniformity and rate analyses, then writes
 * them into the Word or the Excel certificate template. figures() is what both writers read: the
 * uniformity table rows, one expanded uncertainty per row, the rate texts and the linearity
 * values. Each writer opens its template first and returns a code before it touches anything if
 * that fails. It then grows the two tables to the number of set points, fills them, writes the
 * remaining values and saves. Positions below the tables depend on how many rows were added, so
 * the rows are inserted before any value is written.
 */
#include "export/documents/CertificateWriter.h"

#include "export/JjfAnalysis.h"
#include "export/documents/WriterSupport.h"
#include "export/office/ExcelDocument.h"
#include "export/office/WordDocument.h"

#include <cmath>

using WriterSupport::number;

namespace {
// Column 0 of every uniformity row holds the set point.
constexpr int SetPoint = 0;
// The overall mean and the range close each row.
int meanIndex(const QList<double> &row) { return row.size() - 1; }
// A row of three probes is [set point, m1, m2, m3, range, mean], size 6, so the mean is at 5 and
// the range at 4.
int rangeIndex(const QList<double> &row) { return row.size() - 2; }
} // namespace

QString CertificateWriter::wordTemplate(const QString &templateDir)
{
    return templateDir + tr("/校准证书.dot");
}

QString CertificateWriter::excelTemplate(const QString &templateDir)
{
    return templateDir + tr("/校准证书.xlt");
}

// With no uniformity rows, rows and uncertainties stay empty and both writers fill no table rows;
// the rates and the linearity are computed either way.
CertificateWriter::Figures CertificateWriter::figures(const ExportData &data, const DocumentOptions &options)
{
    Figures figures;
    if (!data.UniformityRows.isEmpty())
        figures.rows = JjfAnalysis::uniformityTable(JjfAnalysis::uniformity(data), options.unit);
    for (const QList<double> &row : figures.rows) {
        // Probe count is the row size less the set point, the range and the mean; a row of size 6
        // has 3 probes.
        const int probes = row.size() - 3;
        if (probes < 2) {
            // One probe has no spread to speak of.
            figures.uncertainties << QString();
            continue;
        }
        // Sum of squared deviations of the probe means from the overall mean, divided by probes -
        // 1 and doubled after the root. Example: means 50.1, 50.0 and 49.9 with mean 50.0 give
        // 0.02, then 0.01, then root 0.1, then 0.2.
        double squares = 0.0;
        for (int j = 1; j <= probes; ++j)
            squares += std::pow(row.at(j) - row.at(meanIndex(row)), 2);
        // k = 2, with the second component of the uncertainty taken as 0.
        figures.uncertainties << number(2.0 * std::sqrt(squares / (probes - 1)), options.decimals);
    }
    // Of the eight rate texts the certificate prints only [3], the heating rate, and [7], the
    // cooling rate.
    figures.rates = JjfAnalysis::rate(data).texts(options.unit, options.decimals);
    // Asks for 28 values; the certificate reads only items 20 to 27.
    figures.linear = WriterSupport::linearValues(data.Project.LinearData, 28);
    return figures;
}

int CertificateWriter::writeWord(WordDocument &word, const ExportData &data, const DocumentOptions &options,
                                 const QString &path)
{
    const Figures f = figures(data, options);
    const int n = f.rows.size();
    const int decimals = options.decimals;
    // Open() returns a positive code on failure; a timeout is reported apart from any other
    // failure.
    const int opened = word.Open(wordTemplate(options.templateDir));
    if (opened > 0)
        return opened == WordBackend::NoAnswer ? OfficeNoAnswer : TemplateNotOpened;

    // With n set points each table gets n - 2 more rows; with fewer than two set points nothing is
    // inserted.
    if (n >= 2) {
        word.GotoBookmark(QStringLiteral("Form1"));
        word.InsertRows(n - 2);
        word.GotoBookmark(QStringLiteral("Form3"));
        word.InsertRows(n - 2);
    }
    // Rows from the last up, each reached by lines down from the first.
    for (int i = n - 1; i >= 0; --i) {
        const QList<double> &row = f.rows.at(i);
        word.GotoBookmark(QStringLiteral("Form2"));
        word.MoveDown(i);
        word.TypeText(number(row.at(SetPoint), decimals));
        word.MoveRight(1);
        word.TypeText(number(row.at(meanIndex(row)), decimals));
        word.MoveRight(1);
        // Deviation is set point minus mean: a set point of 50.0 with a mean of 49.8 prints 0.2 at
        // two decimals.
        word.TypeText(number(row.at(SetPoint) - row.at(meanIndex(row)), decimals));
        word.MoveRight(1);
        word.TypeText(f.uncertainties.at(i));
    }
    // The range table holds the set point and the range, filled from the Form4 bookmark the same
    // way.
    for (int i = n - 1; i >= 0; --i) {
        const QList<double> &row = f.rows.at(i);
        word.GotoBookmark(QStringLiteral("Form4"));
        word.MoveDown(i);
        word.TypeText(number(row.at(SetPoint), decimals));
        word.MoveRight(1);
        word.TypeText(number(row.at(rangeIndex(row)), decimals));
    }

    // Values go to FillBookmarks in this order: heating rate, cooling rate, eight linearity
    // values, the two names, then six copies of the unit. value() gives an empty text where the
    // rate list is shorter.
    QStringList values{f.rates.value(3), f.rates.value(7)};
    // mid() takes items 20 to 27, or fewer if the list is shorter.
    values << f.linear.mid(20, 8);
    values << data.Project.Calibrated << data.Project.Checked;
    for (int i = 0; i < 6; ++i)
        values << options.unit;
    word.FillBookmarks(QStringLiteral("code_"), values);

    // The rate note: "注：速率单位为" + unit + "/s", the unit once.
    word.GotoBookmark(QStringLiteral("Form5"));
    word.TypeText(options.unit);

    // finishWord() produces either the PDF or the Word file, depending on options.pdf.
    return WriterSupport::finishWord(word, options.pdf, path) ? Written : NotSaved;
}

int CertificateWriter::writeExcel(ExcelDocument &excel, const ExportData &data, const DocumentOptions &options,
                                  const QString &path)
{
    const Figures f = figures(data, options);
    const int n = f.rows.size();
    const int decimals = options.decimals;
    const QString &unit = options.unit;
    const int opened = excel.Open(excelTemplate(options.templateDir));
    if (opened > 0)
        return opened == ExcelBackend::NoAnswer ? OfficeNoAnswer : TemplateNotOpened;

    // Each pass adds a row to the top of the uniformity table and one to the
    // top of the range table's data, which the first has pushed down.
    for (int k = 0; n >= 2 && k < n - 1; ++k) {
        excel.InsertRow(4, 1);
        excel.MergeCells(4, 4, 2);
        excel.InsertRow(9 + k, 1);
        excel.MergeCells(9 + k, 1, 2);
        excel.MergeCells(9 + k, 3, 3);
    }

    // Example: for n = 3, g = 2, so each table gained two rows.
    const int g = n >= 1 ? n - 1 : 0; // rows each table gained
    for (int i = 0; i < n; ++i) {
        const QList<double> &row = f.rows.at(i);
        // Uniformity data starts at row 4, one row per set point.
        excel.SetCellValue(4 + i, 1, number(row.at(SetPoint), decimals));
        excel.SetCellValue(4 + i, 2, number(row.at(meanIndex(row)), decimals));
        excel.SetCellValue(4 + i, 3, number(row.at(SetPoint) - row.at(meanIndex(row)), decimals));
        excel.SetCellValue(4 + i, 4, f.uncertainties.at(i));
    }
    for (int i = 0; i < n; ++i) {
        const QList<double> &row = f.rows.at(i);
        // The range table's header sits at g + 7 and its data at n + 7 = g + 8 onward. For n = 3
        // that is header row 9 and data rows 10 to 12.
        excel.SetCellValue(n + 7 + i, 1, number(row.at(SetPoint), decimals));
        excel.SetCellValue(n + 7 + i, 3, number(row.at(rangeIndex(row)), decimals));
    }
    // Both tables pushed these rows down by g each, hence 2 * g. For n = 3 the rates land in rows
    // 15 and 18.
    excel.SetCellValue(2 * g + 11, 2, f.rates.value(3));
    excel.SetCellValue(2 * g + 14, 2, f.rates.value(7));
    // Linearity items 20 to 23 go on one row and 24 to 27 on the next; at() needs all 28 values.
    for (int k = 0; k < 4; ++k) {
        excel.SetCellValue(2 * g + 18, 2 + k, f.linear.at(20 + k));
        excel.SetCellValue(2 * g + 19, 2 + k, f.linear.at(24 + k));
    }
    excel.SetCellValue(2 * g + 23, 2, data.Project.Calibrated);
    excel.SetCellValue(2 * g + 23, 5, data.Project.Checked);
    // Headers carrying the unit are written after the data: row 3 above the uniformity table, and
    // row g + 7 above the range data.
    excel.SetCellValue(3, 1, tr("设定温度") + unit);
    excel.SetCellWithSymbol(3, 2, unit);
    excel.SetCellWithSubscript(3, 3, QStringLiteral("△T"), QStringLiteral("d"), unit);
    excel.SetCellValue(3, 4, tr("不确定度") + unit + QStringLiteral("(k=2)"));
    excel.SetCellValue(g + 7, 1, tr("设定温度/") + unit);
    excel.SetCellValue(g + 7, 3, tr("极差/") + unit);
    excel.SetCellValue(2 * g + 11, 3, unit + QStringLiteral("/s"));
    excel.SetCellValue(2 * g + 14, 3, unit + QStringLiteral("/s"));

    // Returns Written only when SaveAs() reports success.
    return excel.SaveAs(path) ? Written : NotSaved;
}
