/*
 * Shows the uniformity rows as one chart series per probe and lets the user place a start and an
 * end time line for each programme step. SetData stores the project, unit, rows and steps that
 * every slot later reads. It then draws the series and runs the automatic placement through
 * PlateauRecognition::autoSegment. The refresh button reruns that placement with the two field
 * values, and Add and Delete grow or shrink the line list at its end. OK passes the line times to
 * PlateauRecognition::confirm and accepts only when it reports Ok.
 */
#include "export/DataExportConfirm.h"

#include "export/PlateauRecognition.h"
#include "widgets/ChartView.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

// setupUi has to run first, because it creates verticalLayout_Chart and the two line edits that
// the following lines use. The chart gets the dialog as parent, which deletes it along with
// itself.
DataExportConfirm::DataExportConfirm(QWidget *parent)
    : QDialog(parent)
{
    setupUi();
    m_Chart = new ChartView(this);
    m_Chart->setObjectName(QStringLiteral("chartView"));
    verticalLayout_Chart->addWidget(m_Chart);
    // QRegularExpressionValidator matches its pattern against the whole text. So the stability
    // field takes only digits and points, with no sign, and the discard field takes only whole
    // seconds; an input such as "-1" is refused as it is typed.
    lineEdit_Index->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]+$")), lineEdit_Index));
    lineEdit_Long->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]+$")), lineEdit_Long));
}

void DataExportConfirm::setupUi()
{
    setObjectName(QStringLiteral("DataExportConfirmClass"));
    setWindowTitle(QCoreApplication::translate("DataExportConfirmClass", "导出确认"));
    resize(1124, 674);
    setWindowIcon(QIcon(QStringLiteral(":/PCR/Image/DataExport.png")));
    setStyleSheet(QStringLiteral("font: 14pt \"宋体\";"));

    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(6);
    gridLayout->setContentsMargins(10, 10, 10, 10);

    // Both helpers give each widget its object name and the dialog as parent, so the dialog owns
    // and deletes them.
    const auto labelOf = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    const auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };

    label_Index = labelOf("label_Index", QCoreApplication::translate("DataExportConfirmClass", "稳定指标："));
    lineEdit_Index = new QLineEdit(QStringLiteral("0.1"), this);
    lineEdit_Index->setObjectName(QStringLiteral("lineEdit_Index"));
    label_4 = labelOf("label_4", QStringLiteral("℃"));
    label_Long = labelOf("label_Long", QCoreApplication::translate("DataExportConfirmClass", "舍弃时长："));
    lineEdit_Long = new QLineEdit(QStringLiteral("10"), this);
    lineEdit_Long->setObjectName(QStringLiteral("lineEdit_Long"));
    label_LongUnit = labelOf("label_LongUnit", QStringLiteral("S"));
    pushButton_Index = button("pushButton_Index", QCoreApplication::translate("DataExportConfirmClass", "刷新"));
    label_Tips = labelOf("label_Tips", QCoreApplication::translate(
                                           "DataExportConfirmClass",
                                           "注意：稳定指标越低，识别成功率越低，但是开始时间越准。舍弃时长越大，保留的数据越少。"));
    label_Tips->setWordWrap(true);

    // Row 0 is a nine-column settings strip: field groups in columns 0–2 and 4–6, a fixed 10-pixel
    // gap in 3, the refresh button in 7 and an expanding spacer in 8. Rows 1 to 3 span all nine
    // columns.
    gridLayout->addWidget(label_Index, 0, 0);
    gridLayout->addWidget(lineEdit_Index, 0, 1);
    gridLayout->addWidget(label_4, 0, 2);
    gridLayout->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 3);
    gridLayout->addWidget(label_Long, 0, 4);
    gridLayout->addWidget(lineEdit_Long, 0, 5);
    gridLayout->addWidget(label_LongUnit, 0, 6);
    gridLayout->addWidget(pushButton_Index, 0, 7);
    gridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 8);
    gridLayout->addWidget(label_Tips, 1, 0, 1, 9);

    verticalLayout_Chart = new QVBoxLayout;
    verticalLayout_Chart->setObjectName(QStringLiteral("verticalLayout_Chart"));
    gridLayout->addLayout(verticalLayout_Chart, 2, 0, 1, 9);

    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(5);
    horizontalLayout->setContentsMargins(5, 5, 5, 5);
    pushButton_Add = button("pushButton_Add", QCoreApplication::translate("DataExportConfirmClass", "添加"));
    pushButton_Delete = button("pushButton_Delete", QCoreApplication::translate("DataExportConfirmClass", "删除"));
    pushButton_Cancel = button("pushButton_Cancel", QCoreApplication::translate("DataExportConfirmClass", "取消"));
    pushButton_OK = button("pushButton_OK", QCoreApplication::translate("DataExportConfirmClass", "确定"));
    horizontalLayout->addWidget(pushButton_Add);
    horizontalLayout->addWidget(pushButton_Delete);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout->addWidget(pushButton_Cancel);
    horizontalLayout->addWidget(pushButton_OK);
    gridLayout->addLayout(horizontalLayout, 3, 0, 1, 9);

    // The chart row takes all extra height. The weight of 10 on the spacer column against 1 on
    // each field column keeps the fields narrow as the dialog widens.
    gridLayout->setRowStretch(2, 1);
    gridLayout->setColumnStretch(1, 1);
    gridLayout->setColumnStretch(5, 1);
    gridLayout->setColumnStretch(8, 10);

    connect(pushButton_OK, &QPushButton::clicked, this, &DataExportConfirm::OK_clicked);
    connect(pushButton_Cancel, &QPushButton::clicked, this, &DataExportConfirm::Cancel_clicked);
    connect(pushButton_Add, &QPushButton::clicked, this, &DataExportConfirm::Add_clicked);
    connect(pushButton_Delete, &QPushButton::clicked, this, &DataExportConfirm::Delete_clicked);
    connect(pushButton_Index, &QPushButton::clicked, this, &DataExportConfirm::Index_clicked);
}

void DataExportConfirm::inform(const QString &text)
{
    QMessageBox::information(this, tr("提示"), text);
}

void DataExportConfirm::SetData(Tool::Struct_Calibration project, QString unit, QList<Struct_DataRow> rows,
                                QList<Struct_CycleStep> steps)
{
    m_Project = project;
    m_Unit = unit;
    m_Rows = rows;
    m_Steps = steps;

    // toInt gives 0 for a count that is not a number, and std::max keeps a negative count from
    // sizing the vector; either case draws no series.
    const int n = project.ChannelCount.toInt();
    QVector<QVector<QPointF>> points(std::max(n, 0));
    for (QVector<QPointF> &list : points)
        list.reserve(m_Rows.size());
    double lowest = 0.0;
    double highest = 0.0;
    bool first = true;
    // Each probe j gets one point per row. The bound on row.Values.size() lets a short row add
    // fewer points instead of reading past its end. lowest and highest run over all probes, and
    // first makes the first value seed both instead of the zero they start at.
    for (const Struct_DataRow &row : m_Rows) {
        const double x = double(row.Time.toMSecsSinceEpoch());
        for (int j = 0; j < n && j < row.Values.size(); ++j) {
            // The rows stay in ℃; the chart shows the unit.
            const double value = Tool::convertTemperature(row.Values.at(j), unit, false);
            points[j].append(QPointF(x, value));
            lowest = first ? value : std::min(lowest, value);
            highest = first ? value : std::max(highest, value);
            first = false;
        }
    }
    m_Chart->InitSeries(project.CalibrationName, project.ChannelNumbers.split(QLatin1Char(',')), unit);
    // With no rows the axis range is not set. Otherwise the values get a margin of 5 on each side,
    // so values from 20 to 95 give 15 to 100. The time range runs from the first row to the last,
    // which assumes ascending rows.
    if (!m_Rows.isEmpty())
        m_Chart->SetAxisRange(lowest - 5.0, highest + 5.0, m_Rows.first().Time, m_Rows.last().Time);
    for (int j = 0; j < points.size(); ++j)
        m_Chart->ReplaceSeriesPoints(j, points.at(j));

    // These are the same settings as the fields' initial texts "0.1" and "10", so a refresh before
    // any edit repeats this placement.
    AutoSegment(0.1, 10.0, 10.0);
}

// step must be a valid index of m_Steps. The set point is written without decimals, so 95.0 ℃
// gives "95" followed by the start or end word.
QString DataExportConfirm::lineText(int step, bool start) const
{
    // The set point as the user reads it, in the display unit.
    const double setPoint = Tool::convertTemperature(m_Steps.at(step).Temperature, m_Unit, false);
    return QString::number(setPoint, 'f', 0) + (start ? tr("开始") : tr("结束"));
}

// On success the lines are added start then end, step by step, so start k sits at position 2k and
// end k at 2k + 1; Add_clicked and Delete_clicked rely on that order. On failure no line is added
// and any lines already on the chart stay.
void DataExportConfirm::AutoSegment(double stability, double discard, double window)
{
    const PlateauRecognition::Placement placement = PlateauRecognition::autoSegment(
        m_Rows, m_Steps, m_Project.ChannelCount.toInt(), m_Project.Interval.toDouble(), stability, discard, window);
    if (!placement.Found) {
        inform(tr("自动识别错误，请手动分段！"));
        return;
    }
    for (int k = 0; k < m_Steps.size(); ++k) {
        m_Chart->AddTimeLine(placement.Starts.at(k), lineText(k, true), 1);
        m_Chart->AddTimeLine(placement.Ends.at(k), lineText(k, false), 1);
    }
}

void DataExportConfirm::Index_clicked()
{
    // The old lines are removed first, or the new placement would sit on top of them. A field text
    // that is not a number reads as 0, and the window stays at 10 s.
    m_Chart->DeleteTimeLines();
    AutoSegment(lineEdit_Index->text().toDouble(), lineEdit_Long->text().toDouble(), 10.0);
}

void DataExportConfirm::Add_clicked()
{
    // Lines go in order, so their count names the next one. For example, 3 lines mean step 0 is
    // complete and step 1's start is placed; count / 2 = 1 and the count is odd, so the next line
    // is step 1's end.
    const int count = m_Chart->TimeLineCount();
    if (count >= 2 * m_Steps.size()) {
        inform(tr("标注线已全部添加！"));
        return;
    }
    // At the left edge of the data, for the user to drag into place.
    m_Chart->AddTimeLine(m_Rows.isEmpty() ? QDateTime() : m_Rows.first().Time, lineText(count / 2, count % 2 == 0),
                         1);
}

void DataExportConfirm::Delete_clicked()
{
    // Only the last line is removed, which keeps the start/end alternation that Add_clicked counts
    // on.
    const int count = m_Chart->TimeLineCount();
    if (count == 0) {
        inform(tr("标注线已全部删除！"));
        return;
    }
    m_Chart->DeleteTimeLine(count - 1);
}

void DataExportConfirm::OK_clicked()
{
    // The times are collected in chart order. A line whose time cannot be read stays as an empty
    // entry, so the positions still match the step order.
    QList<std::optional<QDateTime>> lines;
    for (int i = 0; i < m_Chart->TimeLineCount(); ++i) {
        int tag = 0;
        QDateTime time;
        if (m_Chart->GetTimeLine(i, tag, time))
            lines << time;
        else
            lines << std::nullopt;
    }
    // m_Segments is handed to confirm here and nowhere else, and Segments() returns it. On any
    // result but Ok the dialog stays open with the message, so the user can move the lines and try
    // again.
    const PlateauRecognition::Check check = PlateauRecognition::confirm(lines, m_Rows, m_Steps, m_Segments);
    if (check != PlateauRecognition::Check::Ok) {
        inform(PlateauRecognition::message(check));
        return;
    }
    accept();
}

void DataExportConfirm::Cancel_clicked()
{
    reject();
}
