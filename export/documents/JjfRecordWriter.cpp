/*
 * Writes the JJF original record in Word, PDF or Excel. figures() gathers, in the display unit,
 * the uniformity rows, the rate texts, twenty linearity readings, the probe labels from the layout
 * and the ambient temperature. Each writer opens its template and stops with a code if that fails.
 * It then grows the result table to the set points, fills one column per layout position, writes
 * the project data and labels the units. Cell rows below the table move with the number of set
 * points.
 */
#include "export/documents/JjfRecordWriter.h"

#include "data/Tool.h"
#include "export/JjfAnalysis.h"
#include "export/documents/WriterSupport.h"
#include "export/documents/ProbeLabel.h"
#include "export/office/ExcelDocument.h"
#include "export/office/WordDocument.h"

using WriterSupport::number;

namespace {
// What both records print, in the display unit.
struct Figures
{
    QList<QList<double>> rows; // per set point: [set point, mean of each probe, range, overall mean]
    QStringList rates;         // 8 texts: heating start, end, seconds, rate; the same cooling
    QStringList linear;        // [0..9] readings of U1, [10..19] of U2
    QList<ProbeLabel> labels;
    QString ambient;           // the ambient temperature, two decimals
};

// Column k of a result row: the set point, then the means of the probes. A
// layout with more positions than probes gets empty columns, never the
// range or the overall mean that close the row.
QString column(const QList<double> &row, int k, int decimals)
{
    // A row of two probes is [set point, m1, m2, range, mean], size 5. Columns 0 to 2 are printed;
    // column 3 and beyond are empty.
    return k <= row.size() - 3 ? WriterSupport::number(row, k, decimals) : QString();
}

Figures figures(const ExportData &data, const DocumentOptions &options)
{
    Figures f;
    // Without uniformity rows the table stays empty, but the header labels are still typed in
    // Word.
    if (!data.UniformityRows.isEmpty())
        f.rows = JjfAnalysis::uniformityTable(JjfAnalysis::uniformity(data), options.unit);
    f.rates = JjfAnalysis::rate(data).texts(options.unit, options.decimals);
    // The record prints all 20 readings, so the list must hold at least 20 items for the Excel
    // writer's at().
    f.linear = WriterSupport::linearValues(data.Project.LinearData, 20);
    f.labels = ProbeLabel::fromLayout(data.Project.LayoutPoints);
    // The ambient temperature is converted to the display unit and always shown with two decimals,
    // whatever options.decimals is.
    f.ambient = Tool::convertTemperatureText(data.Project.AmbientTemperature, options.unit, 2, false);
    return f;
}
} // namespace

QString JjfRecordWriter::wordTemplate(const QString &templateDir)
{
    return templateDir + tr("/原始记录.dot");
}

QString JjfRecordWriter::excelTemplate(const QString &templateDir)
{
    return templateDir + tr("/原始记录.xlt");
}

int JjfRecordWriter::writeWord(WordDocument &word, const ExportData &data, const DocumentOptions &options,
                               const QString &path)
{
    const Figures f = figures(data, options);
    const int n = f.rows.size();
    // Table width is q + 1 columns: the set point, then one per layout position.
    const int q = f.labels.size();
    const int opened = word.Open(wordTemplate(options.templateDir));
    if (opened > 0)
        return opened == WordBackend::NoAnswer ? OfficeNoAnswer : TemplateNotOpened;

    // One label per cell along the header row, starting at Form1.
    word.GotoBookmark(QStringLiteral("Form1"));
    for (const ProbeLabel &label : f.labels) {
        word.TypeTextWithSubscript(label.letters, label.number);
        word.MoveRight(1);
    }
    word.GotoBookmark(QStringLiteral("Form2"));
    // Rows are added only for three or more set points.
    if (n >= 3)
        word.InsertRows(n - 2);
    // Column by column from the right: the set points, then each probe's means.
    for (int k = q; k >= 0; --k) {
        word.GotoBookmark(QStringLiteral("Form3"));
        word.MoveRight(k);
        for (int i = 0; i < n; ++i) {
            word.TypeText(column(f.rows.at(i), k, options.decimals));
            word.MoveDown(1);
        }
    }

    const Tool::Struct_Calibration &project = data.Project;
    // Values go to FillBookmarks in the order they are listed here.
    QStringList values{project.Company,
                       project.Time,
                       project.PCRDeviceName,
                       project.PCRManufacturer,
                       project.PCRDeviceModel,
                       project.PCRSerialNumber,
                       project.PCRCertificateNumber,
                       f.ambient,
                       project.AmbientHumidity + QStringLiteral("%"),
                       WriterSupport::pressureKpa(project.AmbientPressure) + QStringLiteral("kPa")};
    // Rate texts [0] to [2] and [4] to [6] are the start, end and seconds of heating and of
    // cooling. The rates themselves, [3] and [7], are not printed in the record.
    values << f.rates.value(0) << f.rates.value(1) << f.rates.value(2);
    values << f.rates.value(4) << f.rates.value(5) << f.rates.value(6);
    values << f.linear.mid(0, 20);
    values << project.Calibrated << project.Checked;
    for (int i = 0; i < 6; ++i)
        values << options.unit;
    word.FillBookmarks(QStringLiteral("code_"), values);

    return WriterSupport::finishWord(word, options.pdf, path) ? Written : NotSaved;
}

int JjfRecordWriter::writeExcel(ExcelDocument &excel, const ExportData &data, const DocumentOptions &options,
                                const QString &path)
{
    const Figures f = figures(data, options);
    const int n = f.rows.size();
    const int q = f.labels.size();
    const QString &unit = options.unit;
    const int opened = excel.Open(excelTemplate(options.templateDir));
    if (opened > 0)
        return opened == ExcelBackend::NoAnswer ? OfficeNoAnswer : TemplateNotOpened;

    // Probe labels go in row 9 from column 2, and only when there are uniformity rows.
    if (!data.UniformityRows.isEmpty()) {
        for (int i = 0; i < q; ++i)
            excel.SetCellWithSubscript(9, i + 2, f.labels.at(i).letters, f.labels.at(i).number, QString());
    }
    // One insertion at row 10 for each set point beyond the first; data rows then run from row 10.
    for (int i = 1; i < n; ++i)
        excel.InsertRow(10, 10);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j <= q; ++j)
            excel.SetCellValue(10 + i, 1 + j, column(f.rows.at(i), j, options.decimals));
    }

    // Example: n = 4 gives r = 4, so the rate rows are 16 and 19, the linearity rows 23 and 24,
    // and the names row 29. n = 0 is laid out as n = 1.
    const int r = n >= 1 ? n : 1; // rows of the plateau table
    const Tool::Struct_Calibration &project = data.Project;
    excel.SetCellValue(2, 3, project.Company);
    excel.SetCellValue(2, 9, project.Time);
    excel.SetCellValue(3, 3, project.PCRDeviceName);
    excel.SetCellValue(3, 9, project.PCRManufacturer);
    excel.SetCellValue(4, 3, project.PCRDeviceModel);
    excel.SetCellValue(4, 9, project.PCRSerialNumber);
    excel.SetCellValue(5, 3, project.PCRCertificateNumber);
    excel.SetCellValue(6, 2, f.ambient);
    excel.SetCellValue(6, 6, project.AmbientHumidity);
    excel.SetCellValue(6, 10, WriterSupport::pressureKpa(project.AmbientPressure)); // labelled kPa
    excel.SetCellValue(r + 12, 3, f.rates.value(0));
    excel.SetCellValue(r + 12, 7, f.rates.value(1));
    excel.SetCellValue(r + 12, 11, f.rates.value(2));
    excel.SetCellValue(r + 15, 3, f.rates.value(4));
    excel.SetCellValue(r + 15, 7, f.rates.value(5));
    excel.SetCellValue(r + 15, 11, f.rates.value(6));
    // The U1 readings go on row r + 19 and the U2 readings on row r + 20, ten columns from column
    // 2.
    for (int k = 0; k < 10; ++k) {
        excel.SetCellValue(r + 19, 2 + k, f.linear.at(k));
        excel.SetCellValue(r + 20, 2 + k, f.linear.at(10 + k));
    }
    excel.SetCellValue(r + 25, 3, project.Calibrated);
    excel.SetCellValue(r + 25, 8, project.Checked);
    // Unit labels are written after the values; each rate cell gets the unit followed by a comma.
    excel.SetCellValue(6, 3, unit);
    excel.SetCellValue(9, 1, tr("设定温度") + unit);
    const QString unitComma = unit + QStringLiteral(",");
    excel.SetCellValue(r + 12, 4, unitComma);
    excel.SetCellValue(r + 12, 8, unitComma);
    excel.SetCellValue(r + 15, 4, unitComma);
    excel.SetCellValue(r + 15, 8, unitComma);

    return excel.SaveAs(path) ? Written : NotSaved;
}
