/*
 * Writes a project's raw samples into an XLSX file with libxlsxwriter in constant-memory mode, one
 * sheet per non-empty sample list. write builds the probe labels from the layout, creates a
 * partial file beside the target, and fills the sheets through addSheet. It then closes the
 * workbook and puts the partial file in place only when every step succeeded. addSheet writes the
 * title, header and sample rows in row order and keeps the first refused cell, so a single refusal
 * fails the whole export.
 */
#include "export/documents/RawDataWorkbook.h"

#include "data/Tool.h"
#include "export/documents/FileReplacement.h"
#include "export/documents/ProbeLabel.h"

#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include <xlsxwriter.h>

namespace {
// Heights in points, widths in characters.
constexpr double TitleHeight = 28;
constexpr double HeaderHeight = 20;
constexpr double TimeWidth = 28;
constexpr double ProbeWidth = 16;

// Each call adds a new format object to the workbook; the heading formats start from this one and
// then change their own copy.
lxw_format *dataFormat(lxw_workbook *workbook)
{
    lxw_format *format = workbook_add_format(workbook);
    format_set_font_size(format, 12);
    format_set_font_name(format, "宋体");
    format_set_align(format, LXW_ALIGN_LEFT);
    // Horizontal and vertical alignment are stored separately by format_set_align, so this second
    // call keeps the left alignment set above.
    format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
    format_set_border(format, LXW_BORDER_THIN);
    return format;
}

// The data format, centred and larger: the title at 16, the header at 14.
lxw_format *headingFormat(lxw_workbook *workbook, double size)
{
    // A fresh format from dataFormat, so changing its size and alignment leaves the data cells'
    // format as it was.
    lxw_format *format = dataFormat(workbook);
    format_set_font_size(format, size);
    format_set_align(format, LXW_ALIGN_CENTER);
    return format;
}

// A title over columns column .. column + span (counted from 0).
lxw_error writeMergedCell(lxw_worksheet *sheet, const QByteArray &text, lxw_format *format, int row, int column,
                          int span)
{
    // A span of 0 occurs when there are no probe labels; the title then goes into the single cell
    // in column 0 instead of a merged range.
    if (span != 0)
        return worksheet_merge_range(sheet, row, column, row, column + span, text.constData(), format);
    return worksheet_write_string(sheet, row, column, text.constData(), format);
}

// The library refuses a cell it cannot store (a text over 32,767 characters, a
// row or column beyond the sheet) and leaves it empty: the first refusal is kept.
void keep(lxw_error *first, lxw_error result)
{
    // Later results are ignored once an error is held, so the warning names the first refused
    // cell's error.
    if (*first == LXW_NO_ERROR)
        *first = result;
}

// Returns a RawDataWorkbook code: SheetNotAdded when the library rejects the sheet, CellRefused
// when any cell or size call failed, otherwise Saved.
int addSheet(lxw_workbook *workbook, const QString &name, const QString &title, const QStringList &labels,
             const QList<Struct_DataRow> &rows, const QString &unit, int decimals)
{
    // workbook_add_worksheet gives null for a name it rejects, such as a duplicate.
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, name.toUtf8().constData());
    if (!sheet)
        return RawDataWorkbook::SheetNotAdded;
    lxw_error refused = LXW_NO_ERROR;
    lxw_format *data = dataFormat(workbook);
    lxw_format *titleFormat = headingFormat(workbook, 16);
    lxw_format *header = headingFormat(workbook, 14);
    const int probes = labels.size();

    // Written strictly row after row: the workbook keeps one row in memory.
    keep(&refused, worksheet_set_row(sheet, 0, TitleHeight, nullptr));
    // The title spans the time column plus one column per probe: with 3 probes it covers columns 0
    // to 3, A1:D1.
    keep(&refused, writeMergedCell(sheet, title.toUtf8(), titleFormat, 0, 0, probes));
    keep(&refused, worksheet_set_column(sheet, 0, 0, TimeWidth, nullptr));
    if (probes > 0)
        keep(&refused, worksheet_set_column(sheet, 1, probes, ProbeWidth, nullptr));
    keep(&refused, worksheet_set_row(sheet, 1, HeaderHeight, nullptr));
    keep(&refused, worksheet_write_string(sheet, 1, 0, RawDataWorkbook::tr("时间").toUtf8().constData(), header));
    for (int j = 0; j < probes; ++j)
        keep(&refused, worksheet_write_string(sheet, 1, 1 + j, labels.at(j).toUtf8().constData(), header));

    for (int m = 0; m < rows.size(); ++m) {
        const Struct_DataRow &row = rows.at(m);
        // Samples start under the title (row 0) and header (row 1), so sample m goes to sheet row
        // m + 2.
        const lxw_row_t r = lxw_row_t(2 + m);
        keep(&refused,
             worksheet_write_string(sheet, r, 0,
                                    row.Time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).toUtf8().constData(),
                                    data));
        // Stored ℃ values are converted to the chosen unit and written as formatted texts, not
        // numbers. The value count, not the label count, decides how many columns a row fills.
        const QStringList values =
            Tool::doubleListToStringList(decimals, Tool::convertTemperatureList(row.Values, unit, false));
        for (int j = 0; j < values.size(); ++j)
            keep(&refused, worksheet_write_string(sheet, r, lxw_col_t(1 + j), values.at(j).toUtf8().constData(), data));
    }
    // On a refusal the caller still closes the workbook but does not commit it, so the target file
    // stays as it was.
    if (refused != LXW_NO_ERROR) {
        qWarning().noquote() << "raw data: a cell was refused:" << lxw_strerror(refused);
        return RawDataWorkbook::CellRefused;
    }
    return RawDataWorkbook::Saved;
}
} // namespace

int RawDataWorkbook::write(const ExportData &data, const QString &unit, int decimals, const QString &path)
{
    QStringList labels;
    // An empty layout position gives an empty header text, so the probe columns stay aligned with
    // the layout.
    for (const ProbeLabel &label : ProbeLabel::fromLayout(data.Project.LayoutPoints))
        labels << label.text();

    // Written beside the target under a name of its own, then put in its place.
    FileReplacement file(path);
    if (!file.create()) {
        qWarning().noquote() << "raw data: cannot write in" << QFileInfo(path).absolutePath();
        return NotSaved;
    }
    const QString partial = file.partialPath();

    // Constant memory flushes each row once the next one starts, which is why addSheet writes
    // strictly top to bottom.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    // The partial path is encoded for the file system, since the library takes a byte path.
    lxw_workbook *workbook = workbook_new_opt(QFile::encodeName(partial).constData(), &options);
    if (!workbook)
        return NotSaved;
    int code = Saved;
    // An empty sample list adds no sheet at all.
    if (!data.UniformityRows.isEmpty())
        code = addSheet(workbook, tr("均匀度校准"), tr("均匀度数据"), labels, data.UniformityRows, unit, decimals);
    // The rate sheet is only tried when the uniformity sheet, if any, was written without error.
    if (code == Saved && !data.RateRows.isEmpty())
        code = addSheet(workbook, tr("升降温校准"), tr("升降温数据"), labels, data.RateRows, unit, decimals);

    // Closed in every case to free the workbook; its error counts only when nothing failed before.
    const lxw_error closed = workbook_close(workbook);
    if (code == Saved && closed != LXW_NO_ERROR) {
        qWarning().noquote() << "raw data: not saved:" << lxw_strerror(closed);
        code = NotSaved;
    }
    // The new file replaces the target only after a complete, successfully closed workbook.
    if (code == Saved && !file.commit()) {
        qWarning().noquote() << "raw data: cannot replace" << path;
        code = NotSaved;
    }
    return code;
}
