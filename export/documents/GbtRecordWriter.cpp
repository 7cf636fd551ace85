/*
 * Writes the GB/T original record. GbtAnalysis runs first, and any failure code it gives is
 * returned before a template is opened. Otherwise the six figures are formatted in ℃, after the
 * device name and serial number. In Word they fill the code_ bookmarks; in Excel they go to fixed
 * cells. The result is then saved as Word, PDF or Excel.
 */
#include "export/documents/GbtRecordWriter.h"

#include "export/GbtAnalysis.h"
#include "export/documents/WriterSupport.h"
#include "export/office/ExcelDocument.h"
#include "export/office/WordDocument.h"

namespace {
// The template's units.
const QString Celsius = QStringLiteral("℃");

// The six results as the record prints them, in its order; empty with the
// code of the first that could not be computed.
QStringList results(const ExportData &data, int decimals, int *code)
{
    const GbtResult result = GbtAnalysis::analyse(data);
    *code = result.code;
    // An empty list on failure means no figure is formatted from partial results.
    if (result.code != GbtResult::Ok)
        return {};
    return {result.heatingRateText(Celsius, decimals), result.coolingRateText(Celsius, decimals),
            result.volatilityText(Celsius, decimals),  result.accuracyText(Celsius, decimals),
            result.uniformityText(Celsius, decimals),  result.durationErrorText()};
}
} // namespace

QString GbtRecordWriter::wordTemplate(const QString &templateDir)
{
    return templateDir + tr("/原始记录 GBT.dot");
}

QString GbtRecordWriter::excelTemplate(const QString &templateDir)
{
    return templateDir + tr("/原始记录 GBT.xlt");
}

int GbtRecordWriter::writeWord(WordDocument &word, const ExportData &data, const DocumentOptions &options,
                               const QString &path)
{
    int code = Written;
    // Analysis comes first, so a failed analysis never starts the office.
    const QStringList figures = results(data, options.decimals, &code);
    if (code != Written)
        return code;
    const int opened = word.Open(wordTemplate(options.templateDir));
    if (opened > 0)
        return opened == WordBackend::NoAnswer ? OfficeNoAnswer : TemplateNotOpened;

    // Bookmark values in order: device name, serial number, then heating rate, cooling rate,
    // volatility, accuracy, uniformity and duration error.
    word.FillBookmarks(QStringLiteral("code_"),
                       QStringList{data.Project.PCRDeviceName, data.Project.PCRSerialNumber} + figures);
    return WriterSupport::finishWord(word, options.pdf, path) ? Written : NotSaved;
}

int GbtRecordWriter::writeExcel(ExcelDocument &excel, const ExportData &data, const DocumentOptions &options,
                                const QString &path)
{
    int code = Written;
    const QStringList figures = results(data, options.decimals, &code);
    if (code != Written)
        return code;
    const int opened = excel.Open(excelTemplate(options.templateDir));
    if (opened > 0)
        return opened == ExcelBackend::NoAnswer ? OfficeNoAnswer : TemplateNotOpened;

    excel.SetCellValue(2, 2, data.Project.PCRDeviceName);
    excel.SetCellValue(2, 4, data.Project.PCRSerialNumber);
    // The six figures go down column 4, rows 4 to 9.
    for (int i = 0; i < figures.size(); ++i)
        excel.SetCellValue(4 + i, 4, figures.at(i));
    return excel.SaveAs(path) ? Written : NotSaved;
}
