/*
 * Shows the audit entries that match a time range, an operator and a type text, and writes the
 * rows shown into a PDF report. SetSystemInfo fills the operator list and an unfiltered table.
 * Search_clicked turns the filters into query texts for ShowAuditLog, which refills the rows and
 * widens the operator and type columns to fit their texts. Download_clicked hands shownRows to
 * WriteReport through a QSaveFile. WriteReport measures every column, lets
 * AuditReportColumns::widths share out the page width, then paints rows with wrapped cells,
 * calling DrawPdfHeader at the top of each page.
 */
#include "admin/AuditLog.h"

#include "admin/AuditReportColumns.h"
#include "data/AuditCode.h"
#include "data/SearchText.h"
#include "widgets/SaveFileDialog.h"
#include "widgets/TextRoom.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QSaveFile>
#include <QSet>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtDebug>

#include <algorithm>
#include <cmath>

namespace {
// Parses the default range only; Search_clicked formats its own query texts.
const QString FilterTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
// The date edits start at this range, set in setupUi and again by each InitTable; the first table
// itself is filled with empty bounds.
const QString DefaultStart = QStringLiteral("2020-01-01 01:01:00");
const QString DefaultEnd = QStringLiteral("2040-01-01 01:01:59");

// The report's geometry, in device pixels at 300 dpi.
constexpr int FirstRowY = 300;
constexpr int RowPitch = 120;   // for a row of one line
constexpr int TextTop = 50;     // a row's text box, from the row's top
constexpr int TextHeight = 50;
constexpr int CellPadding = 20; // between a text and its column's edges
constexpr int ColumnCount = 4;
// The table's operator and type columns, at the least.
constexpr int OperatorColumnWidth = 150;
constexpr int TypeColumnWidth = 300;
// Time and operator are centred; type and details are left-aligned and vertically centred. These
// alignments are used both to measure and to draw a row's cells.
const int CellAlignments[ColumnCount] = {Qt::AlignCenter, Qt::AlignCenter, Qt::AlignLeft | Qt::AlignVCenter,
                                         Qt::AlignLeft | Qt::AlignVCenter};

// Every report font takes its families from ReportFontFamilies, so the title, headers and cells
// share the same fallback.
QFont reportFont(int pointSize, int weight)
{
    QFont font;
    font.setFamilies(AuditLog::ReportFontFamilies());
    font.setPointSize(pointSize);
    font.setWeight(weight);
    return font;
}
} // namespace

AuditLog::AuditLog(QWidget *parent)
    : QWidget(parent)
{
    m_InformationTitle = tr("提示");
    setupUi();
    setAutoFillBackground(true);
    setPalette(QPalette(QColor(240, 240, 240)));
}

void AuditLog::setupUi()
{
    setObjectName(QStringLiteral("AuditLog"));
    resize(1280, 654);
    setStyleSheet(QStringLiteral("font: 14pt \"宋体\";"));

    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(20);
    outer->setContentsMargins(15, 15, 15, 15);
    auto *filter = new QHBoxLayout;
    filter->setSpacing(5);
    filter->setContentsMargins(4, 4, 4, 4);

    // Creates the label, stores it in the given member and returns it for the layout.
    auto label = [this](QLabel *&target, const char *name, const QString &text) {
        target = new QLabel(text, this);
        target->setObjectName(QLatin1String(name));
        return target;
    };
    auto dateTimeEdit = [this](QDateTimeEdit *&target, const char *name) {
        target = new QDateTimeEdit(this);
        target->setObjectName(QLatin1String(name));
        target->setDisplayFormat(tr("yyyy-MM-dd HH:mm"));
        return target;
    };
    auto gap = [] { return new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum); };

    filter->addWidget(label(label_Start, "label_Start", tr("起始日期：")));
    filter->addWidget(dateTimeEdit(dateTimeEdit_Start, "dateTimeEdit_Start"));
    filter->addItem(gap());
    filter->addWidget(label(label_End, "label_End", tr("结束日期：")));
    filter->addWidget(dateTimeEdit(dateTimeEdit_End, "dateTimeEdit_End"));
    filter->addItem(gap());
    filter->addWidget(label(label_Operator, "label_Operator", tr("操作人：")));
    comboBox_Operator = new QComboBox(this);
    comboBox_Operator->setObjectName(QStringLiteral("comboBox_Operator"));
    filter->addWidget(comboBox_Operator);
    filter->addItem(gap());
    filter->addWidget(label(label_Type, "label_Type", tr("操作类型：")));
    lineEdit_Type = new QLineEdit(this);
    lineEdit_Type->setObjectName(QStringLiteral("lineEdit_Type"));
    filter->addWidget(lineEdit_Type, 1);
    filter->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // The spacer just added gets stretch 1, like the type field, so the two share the spare width.
    filter->setStretch(filter->count() - 1, 1);
    pushButton_Search = new QPushButton(tr("查询"), this);
    pushButton_Search->setObjectName(QStringLiteral("pushButton_Search"));
    filter->addWidget(pushButton_Search);
    pushButton_Download = new QPushButton(tr("下载"), this);
    pushButton_Download->setObjectName(QStringLiteral("pushButton_Download"));
    filter->addWidget(pushButton_Download);
    outer->addLayout(filter);

    tableWidget_List = new QTableWidget(this);
    tableWidget_List->setObjectName(QStringLiteral("tableWidget_List"));
    outer->addWidget(tableWidget_List);

    dateTimeEdit_Start->setDateTime(QDateTime::fromString(DefaultStart, FilterTimeFormat));
    dateTimeEdit_End->setDateTime(QDateTime::fromString(DefaultEnd, FilterTimeFormat));

    connect(pushButton_Search, &QPushButton::clicked, this, &AuditLog::Search_clicked);
    connect(pushButton_Download, &QPushButton::clicked, this, &AuditLog::Download_clicked);
}

void AuditLog::SetSystemInfo(Struct_SystemInfo *info)
{
    m_SystemInfo = info;
    // A null record keeps the user copied before, and with it the download right.
    if (info)
        m_CurrentUser = info->CurrentUser;

    QList<Tool::Struct_UesrManagement> accounts;
    Tool::getUesrManagement(accounts, QString());
    // Each name goes on top, so the first account stays the current item at the bottom.
    for (const Tool::Struct_UesrManagement &account : qAsConst(accounts))
        comboBox_Operator->insertItem(0, account.Name);

    // Filled without any filter: empty bounds, operator and type.
    InitTable();
    ShowAuditLog(QString(), QString(), QString(), QString());
}

void AuditLog::InitTable()
{
    tableWidget_List->setColumnCount(4);
    tableWidget_List->setHorizontalHeaderLabels({tr("操作时间"), tr("操作人"), tr("操作类型"), tr("详细信息")});
    tableWidget_List->verticalHeader()->setVisible(false);
    tableWidget_List->setColumnWidth(0, 300);
    tableWidget_List->setColumnWidth(1, OperatorColumnWidth);
    tableWidget_List->setColumnWidth(2, TypeColumnWidth);
    tableWidget_List->horizontalHeader()->setStretchLastSection(true);
    tableWidget_List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidget_List->setSelectionBehavior(QAbstractItemView::SelectRows);

    dateTimeEdit_Start->setDateTime(QDateTime::fromString(DefaultStart, FilterTimeFormat));
    dateTimeEdit_End->setDateTime(QDateTime::fromString(DefaultEnd, FilterTimeFormat));

    // The button follows this right of the user copied in SetSystemInfo; nothing else in this file
    // changes it.
    pushButton_Download->setEnabled(Tool::hasRight(QStringLiteral("日志下载"), m_CurrentUser));
}

void AuditLog::ShowAuditLog(QString start, QString end, QString operatorName, QString type)
{
    // Each entry is inserted at the top, so the table lists them in the reverse of getAuditLog's
    // order; a failed query leaves the table empty.
    tableWidget_List->setRowCount(0);
    QList<Tool::Struct_AuditLog> entries;
    // Distinct texts only, used to measure the columns below.
    QSet<QString> operators;
    QSet<QString> types;
    QSet<QString> details;
    if (Tool::getAuditLog(entries, start, end, operatorName, type)) {
        for (const Tool::Struct_AuditLog &entry : qAsConst(entries)) {
            tableWidget_List->insertRow(0);
            const QStringList cells{entry.Time, entry.Operator, entry.Type, entry.Details};
            for (int column = 0; column < cells.size(); ++column)
                tableWidget_List->setItem(0, column, new QTableWidgetItem(cells.at(column)));
            operators.insert(entry.Operator);
            types.insert(entry.Type);
            details.insert(entry.Details);
        }
    }
    // The operator and type columns are at least as wide as their widest
    // text: an English type needs more than the width that fits the Chinese
    // ones. The details fill the rest of the width; a longer one scrolls.
    ensurePolished(); // the page's font, also before it is shown
    const QFontMetricsF metrics(tableWidget_List->font());
    QStyleOptionViewItem option;
    option.initFrom(tableWidget_List);
    // The text's margins on both sides, and the grid line that the cell gives up.
    const int padding =
        2 * (tableWidget_List->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, tableWidget_List) + 1)
        + (tableWidget_List->showGrid() ? 1 : 0);
    const auto widest = [&metrics](const QSet<QString> &texts) {
        int width = 0;
        for (const QString &text : texts)
            width = std::max(width, static_cast<int>(std::ceil(metrics.horizontalAdvance(text))));
        return width;
    };
    // Example: a style margin of 3 with the grid shown gives padding 2 * (3 + 1) + 1 = 9, and an
    // operator name 160 wide then makes the column 169 instead of the minimum 150.
    tableWidget_List->setColumnWidth(1, std::max(OperatorColumnWidth, widest(operators) + padding));
    tableWidget_List->setColumnWidth(2, std::max(TypeColumnWidth, widest(types) + padding));
    TextRoom::holdLastColumn(tableWidget_List, widest(details) + padding);
}

void AuditLog::Search_clicked()
{
    QString type;
    // Same limit as the users page search; type receives the cleaned text.
    if (!SearchText::clean(lineEdit_Type->text(), &type)) {
        QMessageBox::information(this, m_InformationTitle, tr("查询内容不能超过%1个字符！").arg(SearchText::MaxLength),
                                 QMessageBox::Ok);
        return;
    }
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    // Entries carry milliseconds: the end's own second belongs to the range.
    const QString end = dateTimeEdit_End->dateTime().toString(format) + QStringLiteral(".999");
    ShowAuditLog(dateTimeEdit_Start->dateTime().toString(format), end, comboBox_Operator->currentText(), type);
}

// The report copies the table as shown: the current filter, the table's order, and an empty text
// for a missing cell.
QList<QStringList> AuditLog::shownRows() const
{
    QList<QStringList> rows;
    for (int row = 0; row < tableWidget_List->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < 4; ++column) {
            const QTableWidgetItem *item = tableWidget_List->item(row, column);
            cells << (item ? item->text() : QString());
        }
        rows << cells;
    }
    return rows;
}

void AuditLog::Download_clicked()
{
    const QString fileName = SaveFileDialog::getSaveFileName(this, tr("打开文件"), QStringLiteral("PDF Files (*.pdf)"));
    // An empty name means the dialog was cancelled.
    if (fileName.isEmpty())
        return;

    // The file appears only once the whole report is written.
    QSaveFile file(fileName);
    // Each step runs only if the one before succeeded; commit is what makes the file appear under
    // its name.
    const bool written = file.open(QIODevice::WriteOnly) && WriteReport(&file, shownRows()) && file.commit();
    if (!written) {
        qDebug().noquote() << QStringLiteral("审计报告写入失败:") << fileName << file.errorString();
        // Drops the unfinished temporary, so a file already under that name stays untouched.
        file.cancelWriting();
        QMessageBox::warning(this, m_InformationTitle, tr("数据导出失败！"), QMessageBox::Ok);
        return;
    }
    // Audited only after the file has been committed.
    Tool::SaveAuditLog(AuditCode::AuditLogDownload, m_CurrentUser.Name, tr("下载审计日志。"));
    QMessageBox::information(this, m_InformationTitle, tr("数据导出成功！"), QMessageBox::Ok);
}

bool AuditLog::WriteReport(QIODevice *device, const QList<QStringList> &rows)
{
    QPdfWriter writer(device);
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(30, 30, 30, 30));

    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    // Page size less the margins, in device pixels at 300 dpi; every coordinate below uses these
    // units.
    const int w = painter.viewport().width();
    const int h = painter.viewport().height();

    // Every column as wide as its widest text, title included, where the page
    // allows; where it does not, the widest columns wrap their texts.
    // The widths are measured as the painter lays the texts out, fractions
    // rounded up: a column a fraction too narrow breaks its word ("admi" / "n").
    const QFont cellFont = reportFont(12, 20);
    const QFont titleFont = reportFont(14, 28);
    // Leaves the painter's font set to the measured font, so the row loop sets the cell font again
    // before it measures and draws.
    const auto laidOutWidth = [&painter, w, h](const QFont &font, const QString &text) {
        painter.setFont(font);
        return static_cast<int>(std::ceil(painter.boundingRect(QRectF(0, 0, w, h), Qt::AlignLeft, text).width()));
    };
    const QStringList titles = ReportTitles();
    QVector<int> needed(ColumnCount);
    for (int c = 0; c < ColumnCount; ++c) {
        int widest = laidOutWidth(titleFont, titles.at(c));
        for (const QStringList &row : rows)
            widest = std::max(widest, laidOutWidth(cellFont, row.value(c)));
        // Example: a widest text 300 wide needs 300 + 2 * 20 = 340.
        needed[c] = widest + 2 * CellPadding;
    }
    // The weights are the same 6 : 3 : 6 : 9 split that DrawPdfHeader falls back to in width / 24
    // units.
    const QVector<int> widths = AuditReportColumns::widths(needed, {6, 3, 6, 9}, w);
    QVector<QRect> columns;
    // Each column starts where the one before ends; only left and width are used, so the height
    // stays 0.
    for (int c = 0, left = 0; c < ColumnCount; left += widths.at(c), ++c)
        columns << QRect(left, 0, widths.at(c), 0);

    // Row 0: the first header goes on the page that begin opened, without a new page.
    DrawPdfHeader(&writer, &painter, 0, w, columns);
    int y = FirstRowY;
    for (int r = 0; r < rows.size(); ++r) {
        // A wrapped cell makes its row taller by its further lines.
        painter.setFont(cellFont);
        int flags[ColumnCount];
        int lineHeight = 0;
        int textHeight = 0;
        for (int c = 0; c < ColumnCount; ++c) {
            const int inner = widths.at(c) - 2 * CellPadding;
            const QString text = rows.at(r).value(c);
            flags[c] = CellAlignments[c] | Qt::TextWordWrap | Qt::TextDontClip;
            // Word breaks are tried first; bounds wider than inner mean a single word does not
            // fit.
            QRect bounds = painter.boundingRect(QRect(0, 0, inner, h), flags[c], text);
            if (bounds.width() > inner) {
                // A word longer than the column breaks where it must.
                flags[c] = CellAlignments[c] | Qt::TextWrapAnywhere | Qt::TextDontClip;
                bounds = painter.boundingRect(QRect(0, 0, inner, h), flags[c], text);
            }
            // The height of the text on one unwrapped line, the base against which a wrapped cell
            // counts its further lines.
            const QRect line = painter.boundingRect(QRect(0, 0, w, h), CellAlignments[c], text);
            lineHeight = std::max(lineHeight, line.height());
            textHeight = std::max(textHeight, bounds.height());
        }
        // Example: a one-line height of 50 and a wrapped cell 150 tall give extra 100, so this row
        // takes 120 + 100 = 220.
        const int extra = textHeight - lineHeight;
        // A row that would reach the bottom moves to a new page and is drawn there below the
        // header, at FirstRowY.
        if (y + RowPitch + extra >= h) {
            DrawPdfHeader(&writer, &painter, r, w, columns);
            y = FirstRowY;
        }
        painter.setFont(cellFont);
        painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        // A row of one line stands centred in the box from y + 50 to y + 100;
        // further lines follow below.
        const int top = y + TextTop + (TextHeight - lineHeight) / 2;
        for (int c = 0; c < ColumnCount; ++c)
            painter.drawText(QRect(columns.at(c).left() + CellPadding, top, widths.at(c) - 2 * CellPadding, textHeight),
                             flags[c], rows.at(r).value(c));
        painter.setPen(QPen(QColor(166, 188, 222), 3, Qt::SolidLine));
        y += RowPitch + extra;
        // The separator runs under the row, at the next row's y.
        painter.drawLine(0, y, w, y);
    }
    // False when the painter could not finish the document; Download_clicked then reports a
    // failure.
    return painter.end();
}

QStringList AuditLog::ReportTitles()
{
    return {tr("操作时间"), tr("用户名"), tr("操作类型"), tr("操作说明")};
}

void AuditLog::DrawPdfHeader(QPdfWriter *writer, QPainter *painter, int row, int width, QVector<QRect> columns)
{
    // Without four columns, the width is split into 24ths. Example: width 2400 gives b = 100 and
    // columns starting at 0, 600, 900 and 1500, 600, 300, 600 and 900 wide.
    if (columns.size() != ColumnCount) {
        const int b = width / 24;
        columns = {QRect(0, 0, 6 * b, 0), QRect(6 * b, 0, 3 * b, 0), QRect(9 * b, 0, 6 * b, 0),
                   QRect(15 * b, 0, 9 * b, 0)};
    }
    // Row 0 uses the current page; any other row starts a new one first.
    if (row != 0)
        writer->newPage();
    painter->setFont(reportFont(18, 36));
    painter->setPen(QPen(Qt::black, 8, Qt::SolidLine));
    // The title sits in the band from 10 to 110, the column titles from 160 to 240, and the rule
    // at 260, just above FirstRowY.
    painter->drawText(QRect(0, 10, width, 100), Qt::AlignCenter, tr("审计报告"));

    painter->setFont(reportFont(14, 28));
    const QStringList titles = ReportTitles();
    for (int c = 0; c < ColumnCount; ++c)
        painter->drawText(QRect(columns.at(c).left(), 160, columns.at(c).width(), 80),
                          Qt::AlignCenter | Qt::TextDontClip, titles.at(c));

    painter->setPen(QPen(QColor(144, 166, 188), 8, Qt::SolidLine));
    painter->drawLine(0, 260, width, 260);
}

QStringList AuditLog::ReportFontFamilies()
{
    const QString song = QStringLiteral("宋体");
    // Static: the font database is asked only at the first call, and later calls return the same
    // list.
    static const QStringList families =
        QFontDatabase().families().contains(song)
            ? QStringList{song}
            // Without the Windows font: Latin letters and digits from a Latin face,
            // so that they read back from the PDF as they were written (the CJK
            // face's own digits after a letter do not), the rest from the
            // Song-style Noto face with its Chinese glyph forms.
            : QStringList{QStringLiteral("DejaVu Serif"), QStringLiteral("Noto Serif CJK SC")};
    return families;
}
