/*
 * A widget page that lists the stored calibration projects, draws the picked one's samples as a
 * chart, shows its fields, deletes a project on request and starts the document exports.
 * SetSystemInfo has to come first: it copies the unit, decimals and user, sets validators and
 * export rights in InitView, and fills the table. A row click resets m_Data to that project alone
 * and redraws the chart and the field text from the store. The export buttons then fill m_Data's
 * rows through ExportDataLoader and hand m_Data to DocumentExport, and the analysis getters read
 * that same m_Data in m_Unit with m_Decimals.
 */
#include "export/DataExport.h"

#include "export/ExportLoading.h"

#include "export/documents/DocumentExport.h"

#include "data/AuditCode.h"
#include "data/CalibrationBasis.h"
#include "data/SearchText.h"
#include "export/DataExportConfirm.h"
#include "export/ExportDataLoader.h"
#include "export/SampleTimeReader.h"
#include "export/GbtAnalysis.h"
#include "export/JjfAnalysis.h"
#include "export/ProjectStore.h"
#include "widgets/ChartView.h"
#include "widgets/QWaiting.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Display format shared by every date-time edit the page creates.
const QString EditTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Only the exact text "℉" counts as Fahrenheit; any other text, an empty one included, is treated
// as ℃.
bool isFahrenheit(const QString &unit)
{
    return unit == QStringLiteral("℉");
}
} // namespace

DataExport::DataExport(QWidget *parent)
    : QWidget(parent)
{
    // setupUi runs first because the chart below is placed into groupBox_Chart and
    // verticalLayout_Chart, which it creates.
    setupUi();
    m_InformationTitle = tr("提示");
    m_WarningTitle = tr("警告");
    setAutoFillBackground(true);
    setPalette(QPalette(QColor(240, 240, 240)));

    m_Chart = new ChartView(groupBox_Chart);
    m_Chart->setObjectName(QStringLiteral("chartView"));
    // Stretch 1 lets the chart take the spare height left under the four rows of range and tagging
    // controls.
    verticalLayout_Chart->addWidget(m_Chart, 1);

    // A result signal only leads to hiding and freeing m_Waiting; Qt's default connection queues
    // the call when the signal is emitted from another thread.
    connect(this, &DataExport::MessageBox_signals, this, &DataExport::MessageBox_slots);
    // The documents are written by an export of their own, with its save dialog,
    // busy dialog, worker, result message and audit entry.
    m_DocumentExport = new DocumentExport(this);
    // The menu is a child of the table, so it is destroyed with it; its single action is added the
    // first time contextMenuEvent opens it.
    m_Menu = new QMenu(tableWidget_Data);
    connect(m_Menu, &QMenu::triggered, this, &DataExport::onGrpMenuTriggered);
    m_DeleteAction = new QAction(tr("删除项目"), this);
}

void DataExport::setupUi()
{
    setObjectName(QStringLiteral("DataExport"));
    setWindowTitle(QStringLiteral("DataExport"));
    resize(1144, 659);
    setStyleSheet(QStringLiteral("font: 14pt \"宋体\";"));

    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));

    // Small factories: each creates a child of the given parent, gives it the object name that
    // matches its member, and for date-time edits sets the shared display format.
    const auto name = [](QWidget *widget, const char *objectName) {
        widget->setObjectName(QLatin1String(objectName));
    };
    const auto button = [&](QWidget *parent, const char *objectName, const QString &text) {
        auto *b = new QPushButton(text, parent);
        name(b, objectName);
        return b;
    };
    const auto labelOf = [&](QWidget *parent, const char *objectName, const QString &text) {
        auto *l = new QLabel(text, parent);
        name(l, objectName);
        return l;
    };
    const auto timeEdit = [&](QWidget *parent, const char *objectName) {
        auto *e = new QDateTimeEdit(parent);
        name(e, objectName);
        e->setDisplayFormat(EditTimeFormat);
        return e;
    };
    const auto lineEdit = [&](QWidget *parent, const char *objectName, const QString &text) {
        auto *e = new QLineEdit(text, parent);
        name(e, objectName);
        return e;
    };

    // The project list.
    groupBox_Project = new QGroupBox(tr("项目列表"), this);
    name(groupBox_Project, "groupBox_Project");
    auto *projectLayout = new QGridLayout(groupBox_Project);
    lineEdit_Query = lineEdit(groupBox_Project, "lineEdit_Query", QString());
    pushButton_Query = button(groupBox_Project, "pushButton_Query", tr("查询"));
    tableWidget_Data = new QTableWidget(groupBox_Project);
    name(tableWidget_Data, "tableWidget_Data");
    tableWidget_Data->setMinimumWidth(250);
    projectLayout->addWidget(lineEdit_Query, 0, 0);
    projectLayout->addWidget(pushButton_Query, 0, 1);
    projectLayout->addWidget(tableWidget_Data, 1, 0, 1, 2);

    // The chart and its ranges and tagging lines.
    groupBox_Chart = new QGroupBox(tr("趋势图显示"), this);
    name(groupBox_Chart, "groupBox_Chart");
    auto *chartBox = new QVBoxLayout(groupBox_Chart);
    auto *rangeRow = new QHBoxLayout;
    label_DisplayRange = labelOf(groupBox_Chart, "label_DisplayRange", tr("时间轴-显示区间："));
    dateTimeEdit_DisplayRange1 = timeEdit(groupBox_Chart, "dateTimeEdit_DisplayRange1");
    label_DisplayRange1 = labelOf(groupBox_Chart, "label_DisplayRange1", QStringLiteral("-"));
    dateTimeEdit_DisplayRange2 = timeEdit(groupBox_Chart, "dateTimeEdit_DisplayRange2");
    label_LeftRange = labelOf(groupBox_Chart, "label_LeftRange", tr("温度轴-显示区间："));
    // Default axis bounds 20 and 120; ShowTrendChart overwrites them when a project with samples
    // is drawn.
    lineEdit_LeftRange1 = lineEdit(groupBox_Chart, "lineEdit_LeftRange1", QStringLiteral("20"));
    label_LeftRange1 = labelOf(groupBox_Chart, "label_LeftRange1", QStringLiteral("℃"));
    label = labelOf(groupBox_Chart, "label", QStringLiteral("-"));
    lineEdit_LeftRange2 = lineEdit(groupBox_Chart, "lineEdit_LeftRange2", QStringLiteral("120"));
    label_LeftRange2 = labelOf(groupBox_Chart, "label_LeftRange2", QStringLiteral("℃"));
    pushButton_DisplayRange = button(groupBox_Chart, "pushButton_DisplayRange", tr("设定"));
    for (QLineEdit *edit : {lineEdit_LeftRange1, lineEdit_LeftRange2})
        edit->setMinimumWidth(90);
    // Widgets go in left to right, then a stretch keeps them packed to the left of the row.
    const auto addRow = [](QHBoxLayout *row, const QList<QWidget *> &widgets) {
        for (QWidget *w : widgets)
            row->addWidget(w);
        row->addStretch();
    };
    addRow(rangeRow, {label_DisplayRange, dateTimeEdit_DisplayRange1, label_DisplayRange1, dateTimeEdit_DisplayRange2});
    auto *temperatureRow = new QHBoxLayout;
    addRow(temperatureRow,
           {label_LeftRange, lineEdit_LeftRange1, label_LeftRange1, label, lineEdit_LeftRange2, label_LeftRange2,
            pushButton_DisplayRange});

    auto *tagRow = new QHBoxLayout;
    label_TimeTagging = labelOf(groupBox_Chart, "label_TimeTagging", tr("时间轴-标注线设置："));
    dateTimeEdit_TimeTagging = timeEdit(groupBox_Chart, "dateTimeEdit_TimeTagging");
    label_TimeRemarks = labelOf(groupBox_Chart, "label_TimeRemarks", tr("备注："));
    lineEdit_TimeRemarks = lineEdit(groupBox_Chart, "lineEdit_TimeRemarks", QString());
    pushButton_TimeAdd = button(groupBox_Chart, "pushButton_TimeAdd", tr("添加"));
    pushButton_TimeDelete = button(groupBox_Chart, "pushButton_TimeDelete", tr("删除"));
    label_TempTagging = labelOf(groupBox_Chart, "label_TempTagging", tr("温度轴-标注线设置："));
    lineEdit_TempTagging = lineEdit(groupBox_Chart, "lineEdit_TempTagging", QStringLiteral("20"));
    label_TempTagging_1 = labelOf(groupBox_Chart, "label_TempTagging_1", QStringLiteral("℃"));
    label_TempRemarks = labelOf(groupBox_Chart, "label_TempRemarks", tr("备注："));
    lineEdit_TempRemarks = lineEdit(groupBox_Chart, "lineEdit_TempRemarks", QString());
    pushButton_TempAdd = button(groupBox_Chart, "pushButton_TempAdd", tr("添加"));
    pushButton_TempDelete = button(groupBox_Chart, "pushButton_TempDelete", tr("删除"));
    auto *timeRow = new QHBoxLayout;
    addRow(timeRow, {label_TimeTagging, dateTimeEdit_TimeTagging, label_TimeRemarks, lineEdit_TimeRemarks,
                     pushButton_TimeAdd, pushButton_TimeDelete});
    lineEdit_TempTagging->setMaximumWidth(120);
    for (QLineEdit *edit : {lineEdit_TimeRemarks, lineEdit_TempRemarks})
        edit->setMinimumWidth(150);
    addRow(tagRow, {label_TempTagging, lineEdit_TempTagging, label_TempTagging_1, label_TempRemarks,
                    lineEdit_TempRemarks, pushButton_TempAdd, pushButton_TempDelete});
    chartBox->addLayout(rangeRow);
    chartBox->addLayout(temperatureRow);
    chartBox->addLayout(timeRow);
    chartBox->addLayout(tagRow);
    // Created empty here; the constructor adds the chart into it after setupUi returns.
    verticalLayout_Chart = new QVBoxLayout;
    verticalLayout_Chart->setObjectName(QStringLiteral("verticalLayout_Chart"));
    chartBox->addLayout(verticalLayout_Chart, 1);
    // These stay disabled until ShowTrendChart has drawn a project, since the range and tagging
    // lines act on the chart's series.
    for (QPushButton *b : {pushButton_DisplayRange, pushButton_TimeAdd, pushButton_TimeDelete, pushButton_TempAdd,
                           pushButton_TempDelete})
        b->setEnabled(false);

    // The project's fields and the exports.
    groupBox = new QGroupBox(tr("项目信息"), this);
    name(groupBox, "groupBox");
    auto *infoLayout = new QGridLayout(groupBox);
    plainTextEdit = new QPlainTextEdit(groupBox);
    name(plainTextEdit, "plainTextEdit");
    pushButton_Certificate = button(groupBox, "pushButton_Certificate", tr("校准证书"));
    pushButton_Record = button(groupBox, "pushButton_Record", tr("校准记录"));
    pushButton_RawData = button(groupBox, "pushButton_RawData", tr("原始记录"));
    infoLayout->addWidget(plainTextEdit, 0, 0, 1, 3);
    infoLayout->addWidget(pushButton_Certificate, 1, 0);
    infoLayout->addWidget(pushButton_Record, 1, 1);
    infoLayout->addWidget(pushButton_RawData, 1, 2);

    // The project list sits top left, the project info below it, and the chart spans both rows on
    // the right; column stretches 1:2 give the chart two thirds of the width, and row stretches
    // 2:3 give the info box the larger share of the left column.
    grid->addWidget(groupBox_Project, 0, 0);
    grid->addWidget(groupBox, 1, 0);
    grid->addWidget(groupBox_Chart, 0, 1, 2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 2);
    grid->setRowStretch(0, 2);
    grid->setRowStretch(1, 3);

    connect(pushButton_Query, &QPushButton::clicked, this, &DataExport::Query_clicked);
    connect(pushButton_Record, &QPushButton::clicked, this, &DataExport::Record_clicked);
    connect(pushButton_RawData, &QPushButton::clicked, this, &DataExport::RawData_clicked);
    connect(pushButton_Certificate, &QPushButton::clicked, this, &DataExport::Certificate_clicked);
    connect(pushButton_TempAdd, &QPushButton::clicked, this, &DataExport::TempAdd_clicked);
    connect(pushButton_TempDelete, &QPushButton::clicked, this, &DataExport::TempDelete_clicked);
    connect(pushButton_TimeAdd, &QPushButton::clicked, this, &DataExport::TimeAdd_clicked);
    connect(pushButton_TimeDelete, &QPushButton::clicked, this, &DataExport::TimeDelete_clicked);
    connect(pushButton_DisplayRange, &QPushButton::clicked, this, &DataExport::DisplayRange_clicked);
    connect(tableWidget_Data, &QTableWidget::cellClicked, this, &DataExport::TableWidget_clicked);
}

// The pointer is kept even when null, but a null record returns before the view is built or the
// projects listed.
void DataExport::SetSystemInfo(Struct_SystemInfo *info)
{
    m_SystemInfo = info;
    if (!info)
        return;
    m_DocumentExport->SetSystemInfo(info);
    m_Decimals = info->TemperatureAccuracy;
    m_Format = info->Format;
    // Any setting other than "℉" counts as ℃.
    m_Unit = isFahrenheit(info->TemperatureUnit) ? QStringLiteral("℉") : QStringLiteral("℃");
    m_CurrentUser = info->CurrentUser;
    // InitView sets the single column that fillTable then writes its items into.
    InitView();
    RefreshProjectList();
}

void DataExport::InitView()
{
    tableWidget_Data->setColumnCount(1);
    tableWidget_Data->setHorizontalHeaderLabels({tr("项目名称")});
    tableWidget_Data->horizontalHeader()->setVisible(false);
    tableWidget_Data->verticalHeader()->setVisible(false);
    tableWidget_Data->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidget_Data->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableWidget_Data->horizontalHeader()->setStretchLastSection(true);
    // A long project name wraps in its row instead of ending in "...".
    tableWidget_Data->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    // The three temperature fields accept only digits, minus signs and dots.
    const QRegularExpression number(QStringLiteral("[-0-9.]+$"));
    for (QLineEdit *edit : {lineEdit_LeftRange1, lineEdit_LeftRange2, lineEdit_TempTagging})
        edit->setValidator(new QRegularExpressionValidator(number, edit));
    // The unit labels show m_Unit, which SetSystemInfo has already reduced to "℉" or "℃".
    for (QLabel *unit : {label_LeftRange1, label_LeftRange2, label_TempTagging_1})
        unit->setText(m_Unit);

    // Each export button follows the current user's right with the given stored name.
    pushButton_Certificate->setEnabled(Tool::hasRight(QStringLiteral("校准证书导出"), m_CurrentUser));
    pushButton_Record->setEnabled(Tool::hasRight(QStringLiteral("校准记录导出"), m_CurrentUser));
    pushButton_RawData->setEnabled(Tool::hasRight(QStringLiteral("原始记录导出"), m_CurrentUser));
    // The GB/T basis has no certificate.
    if (m_SystemInfo && CalibrationBasis::isGbt(m_SystemInfo->CalibrationBasis))
        pushButton_Certificate->setEnabled(false);
}

void DataExport::RefreshProjectList()
{
    QList<Tool::Struct_Calibration> list;
    // When the read fails, the previous m_Projects stays and the table is redrawn from it.
    if (Tool::getCalibration(list, QString()))
        m_Projects = list;
    fillTable();
}

void DataExport::fillTable()
{
    // Clearing to zero rows first drops the old items before the new count is set; row i always
    // shows m_Projects[i], which TableWidget_clicked relies on.
    tableWidget_Data->setRowCount(0);
    tableWidget_Data->setRowCount(m_Projects.size());
    for (int i = 0; i < m_Projects.size(); ++i)
        tableWidget_Data->setItem(i, 0, new QTableWidgetItem(m_Projects.at(i).CalibrationName));
}

void DataExport::warn(const QString &text)
{
    QMessageBox::information(this, m_WarningTitle, text);
}

void DataExport::Query_clicked()
{
    // The typed text is matched as it stands: quotes, "%" and "_" included.
    QString text;
    // clean fails only on a text longer than SearchText::MaxLength; the limit is shown in the
    // warning.
    if (!SearchText::clean(lineEdit_Query->text(), &text)) {
        warn(tr("查询内容不能超过%1个字符！").arg(SearchText::MaxLength));
        return;
    }
    QList<Tool::Struct_Calibration> list;
    // A failed search keeps the previous list, as RefreshProjectList does.
    if (ProjectStore::search(text, list))
        m_Projects = list;
    fillTable();
}

void DataExport::TableWidget_clicked(int row, int)
{
    // A row outside m_Projects is ignored; the column is not used.
    if (row < 0 || row >= m_Projects.size())
        return;
    // Resetting m_Data drops the rows, steps and plateaus loaded for the previously picked
    // project, so an export never mixes two projects.
    m_Data = ExportData();
    m_Data.Project = m_Projects.at(row);
    ShowTrendChart(m_Data.Project);
    ShowProjectInfo(m_Data.Project);
}

void DataExport::ShowTrendChart(Tool::Struct_Calibration project)
{
    QList<Tool::Struct_CalibrationData> samples;
    Tool::getCalibrationData(samples, project.CalibrationName);
    // A project without samples returns here, so the chart, the range edits and the buttons keep
    // whatever the previous project left.
    if (samples.isEmpty())
        return;

    // One series per comma-separated channel name; a sample whose value count differs is skipped,
    // e.g. channels "1,2,3" with values "20.1,20.3" give no points for that sample.
    const QStringList names = project.ChannelNumbers.split(QLatin1Char(','));
    // A long project holds hundreds of thousands of values: they are read in
    // place, into vectors, without a list of pieces per sample.
    QVector<QVector<QPointF>> points(names.size());
    for (QVector<QPointF> &list : points)
        list.reserve(samples.size());
    const bool fahrenheit = isFahrenheit(m_Unit);
    double lowest = 0.0;
    double highest = 0.0;
    bool plotted = false;
    SampleTimeReader times;
    // Reused across samples so its storage is not reallocated for each split.
    QVector<QStringRef> pieces;
    for (const Tool::Struct_CalibrationData &sample : samples) {
        pieces = sample.Values.splitRef(QLatin1Char(','));
        if (pieces.size() != names.size())
            continue;
        const QDateTime time = times.read(sample.Time);
        if (!time.isValid())
            continue;
        // The time axis uses milliseconds since the epoch.
        const double x = double(time.toMSecsSinceEpoch());
        for (int j = 0; j < pieces.size(); ++j) {
            double value = ExportLoading::readValue(pieces.at(j)); // 0 for a text that is no number
            // Stored values are ℃; only a ℉ display converts them, as absolute temperatures rather
            // than differences.
            if (fahrenheit)
                value = Tool::convertTemperature(value, m_Unit, false);
            points[j].append(QPointF(x, value));
            // The first plotted value sets both bounds and later ones only widen them: values 25,
            // 30 and 22 give 22 and 30, so an axis from 21 to 31.
            lowest = plotted ? std::min(lowest, value) : value;
            highest = plotted ? std::max(highest, value) : value;
            plotted = true;
        }
    }
    // Skipped samples still mark the ends of the time axis.
    const QDateTime start = times.read(samples.first().Time);
    const QDateTime end = times.read(samples.last().Time);
    if (!plotted) {
        // Nothing to draw: the unit's usual range, without margin.
        lowest = isFahrenheit(m_Unit) ? 69.0 : 21.0;
        highest = isFahrenheit(m_Unit) ? 211.0 : 99.0;
    }

    // The series are set up before the points go in; series j matches names[j] and points[j].
    m_Chart->InitSeries(project.CalibrationName, names, m_Unit);
    m_Chart->SetAxisRange(lowest - 1.0, highest + 1.0, start, end);
    for (int j = 0; j < points.size(); ++j)
        m_Chart->ReplaceSeriesPoints(j, points.at(j));

    // The range edits start from the drawn axis bounds, two decimals, so DisplayRange_clicked
    // without changes redraws the same range.
    lineEdit_LeftRange1->setText(QString::number(lowest - 1.0, 'f', 2));
    lineEdit_LeftRange2->setText(QString::number(highest + 1.0, 'f', 2));
    dateTimeEdit_DisplayRange1->setDateTime(start);
    dateTimeEdit_TimeTagging->setDateTime(start);
    dateTimeEdit_DisplayRange2->setDateTime(end);
    for (QPushButton *b : {pushButton_DisplayRange, pushButton_TimeAdd, pushButton_TimeDelete, pushButton_TempAdd,
                           pushButton_TempDelete})
        b->setEnabled(true);
}

void DataExport::ShowProjectInfo(Tool::Struct_Calibration project)
{
    // Each line is its label followed by the field's text; the two cyclic-file lines are added
    // only when a file name is stored.
    plainTextEdit->clear();
    const QList<QPair<QString, QString>> lines = {
        {tr("项目名称："), project.CalibrationName},
        {tr("送检单位："), project.Company},
        {tr("项目备注："), project.ProjectRemarks},
        {tr("开始时间："), project.Time},
        {tr("校准间隔(S)："), project.Interval},
        {tr("PCR名称："), project.PCRDeviceName},
        {tr("PCR型号："), project.PCRDeviceModel},
        {tr("PCR序列号："), project.PCRSerialNumber},
        {tr("测温仪名称："), project.ElectrometerName},
        {tr("标准器名称："), project.StandardizerName},
        {tr("布点图名称："), project.LayoutName},
    };
    for (const auto &line : lines)
        plainTextEdit->appendPlainText(line.first + line.second);
    if (!project.UniformityFile.isEmpty())
        plainTextEdit->appendPlainText(tr("均匀度校准循环文件：") + project.UniformityFile);
    if (!project.RateFile.isEmpty())
        plainTextEdit->appendPlainText(tr("升降温速率校准循环文件：") + project.RateFile);
}

void DataExport::DisplayRange_clicked()
{
    const QDateTime start = dateTimeEdit_DisplayRange1->dateTime();
    const QDateTime end = dateTimeEdit_DisplayRange2->dateTime();
    // Equal ends are accepted; only a reversed range is refused.
    if (end < start) {
        warn(tr("时间设置错误！"));
        return;
    }
    const double lower = lineEdit_LeftRange1->text().toDouble();
    const double upper = lineEdit_LeftRange2->text().toDouble();
    if (lower > upper) {
        warn(tr("温度设置错误！"));
        return;
    }
    m_Chart->SetAxisRange(lower, upper, start, end);
}

void DataExport::TempAdd_clicked()
{
    // A line without a remark is refused; the temperature is taken in the display unit, and an
    // empty field gives 0.
    if (lineEdit_TempRemarks->text().isEmpty()) {
        warn(tr("请设置标注线备注!"));
        return;
    }
    m_Chart->AddTempLine(lineEdit_TempTagging->text().toDouble(), lineEdit_TempRemarks->text(), 0);
}

void DataExport::TempDelete_clicked()
{
    // Removes every temperature line at once, not just the last one added.
    m_Chart->DeleteTempLines();
}

void DataExport::TimeAdd_clicked()
{
    // As TempAdd_clicked: a remark is required, and the line is placed at the edit's time.
    if (lineEdit_TimeRemarks->text().isEmpty()) {
        warn(tr("请设置标注线备注!"));
        return;
    }
    m_Chart->AddTimeLine(dateTimeEdit_TimeTagging->dateTime(), lineEdit_TimeRemarks->text(), 0);
}

void DataExport::TimeDelete_clicked()
{
    m_Chart->DeleteTimeLines();
}

void DataExport::contextMenuEvent(QContextMenuEvent *event)
{
    // Users without the deletion right get no menu at all.
    if (!Tool::hasRight(QStringLiteral("数据删除"), m_CurrentUser))
        return;
    // Only a right-click on a project row offers the deletion.
    const QPoint position = tableWidget_Data->viewport()->mapFromGlobal(event->globalPos());
    if (!tableWidget_Data->viewport()->rect().contains(position) || !tableWidget_Data->itemAt(position))
        return;
    // The action is added only once, on the first opening.
    if (m_Menu->actions().isEmpty())
        m_Menu->addAction(m_DeleteAction);
    // exec blocks until the menu closes; choosing the action emits triggered and so runs
    // onGrpMenuTriggered.
    m_Menu->exec(event->globalPos());
    event->accept();
}

void DataExport::onGrpMenuTriggered(QAction *)
{
    const QList<QTableWidgetItem *> selected = tableWidget_Data->selectedItems();
    if (selected.isEmpty())
        return;
    // The name comes from the first selected item of the table.
    const QString name = selected.first()->text();
    // One click must not take a project with all its samples: ask, No by default.
    if (QMessageBox::information(this, m_InformationTitle, tr("确定删除项目 %1 及其全部数据？").arg(name),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // The project row and its samples go together or not at all; only a
    // deletion that removed something is audited.
    if (ProjectStore::remove(name) > 0)
        Tool::SaveAuditLog(AuditCode::CalibrationDataDelete, m_CurrentUser.Name, tr("校准数据删除：") + name);
    // The list is reloaded whether or not anything was removed.
    RefreshProjectList();
}

// Shows the status message as a warning and returns false for any failure; the loaders below pass
// their status straight through it.
bool DataExport::report(const ExportLoadStatus &status)
{
    if (status.isOk())
        return true;
    warn(status.message());
    return false;
}

bool DataExport::LoadCalibrationData()
{
    return report(ExportDataLoader::loadCalibrationData(m_Data));
}

bool DataExport::LoadCyclicFiles()
{
    // Without a settings record the basis passed is an empty text.
    return report(ExportDataLoader::loadCyclicFiles(m_Data, m_SystemInfo ? m_SystemInfo->CalibrationBasis : QString()));
}

bool DataExport::DetectRateSegments()
{
    return report(ExportDataLoader::detectRateSegments(m_Data));
}

// These getters read whatever m_Data holds, so they reflect the rows and plateaus loaded by the
// last PrepareDocumentData for the picked project.
QStringList DataExport::JJF_RateAnalysisData() const
{
    return JjfAnalysis::rate(m_Data).texts(m_Unit, m_Decimals);
}

QList<QList<double>> DataExport::JJF_UniformityAnalysisData() const
{
    return JjfAnalysis::uniformityTable(JjfAnalysis::uniformity(m_Data), m_Unit);
}

QString DataExport::GBT_GetVolatility() const
{
    // Only the one field is filled, so the text function formats just that result.
    GbtResult result;
    result.Volatility = GbtAnalysis::volatility(m_Data);
    return result.volatilityText(m_Unit, m_Decimals);
}

QString DataExport::GBT_GetAccuracy() const
{
    GbtResult result;
    result.Accuracy = GbtAnalysis::accuracy(m_Data);
    return result.accuracyText(m_Unit, m_Decimals);
}

QString DataExport::GBT_GetUniformity() const
{
    GbtResult result;
    result.Uniformity = GbtAnalysis::uniformity(m_Data);
    return result.uniformityText(m_Unit, m_Decimals);
}

QString DataExport::GBT_GetDurationError() const
{
    GbtResult result;
    result.DurationError = GbtAnalysis::durationError(m_Data);
    return result.durationErrorText();
}

bool DataExport::PrepareDocumentData()
{
    // An empty CalibrationName means no project has been picked since the page was filled.
    if (m_Data.Project.CalibrationName.isEmpty()) {
        warn(tr("请先选择需要导出的数据！"));
        return false;
    }
    // Before the user's work in the plateau dialog, which a format that no
    // writer knows would throw away.
    if (!m_DocumentExport->formatIsKnown())
        return false;
    // Each step runs only if the previous one succeeded, so only the first failure's message is
    // shown; ramps are detected only when rate rows were loaded.
    if (!LoadCalibrationData() || !LoadCyclicFiles() || (!m_Data.RateRows.isEmpty() && !DetectRateSegments()))
        return false;
    // The plateau dialog appears only when uniformity rows exist; closing it any way other than
    // Accept stops the export.
    if (!m_Data.UniformityRows.isEmpty()) {
        DataExportConfirm dialog;
        dialog.SetData(m_Data.Project, m_Unit, m_Data.UniformityRows, m_Data.UniformitySteps);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // The confirmed segments replace any plateaus from an earlier export of the same project.
        m_Data.Plateaus = dialog.Segments();
    }
    return true;
}

void DataExport::Certificate_clicked()
{
    if (PrepareDocumentData())
        StartDocumentExport(2);
}

void DataExport::Record_clicked()
{
    if (!PrepareDocumentData())
        return;
    const bool gbt = m_SystemInfo && CalibrationBasis::isGbt(m_SystemInfo->CalibrationBasis);
    // The GB/T basis asks for type 3 and any other basis for type 1; both reach exportRecord.
    StartDocumentExport(gbt ? 3 : 1);
}

void DataExport::RawData_clicked()
{
    if (m_Data.Project.CalibrationName.isEmpty()) {
        warn(tr("请先选择需要导出的数据！"));
        return;
    }
    // The raw-data export needs only the samples, so no cyclic files, ramps or plateau dialog.
    if (!LoadCalibrationData())
        return;
    m_DocumentExport->exportRawData(m_Data);
}

void DataExport::StartDocumentExport(int type)
{
    if (type == DocumentExport::Certificate)
        m_DocumentExport->exportCertificate(m_Data);
    else
        m_DocumentExport->exportRecord(m_Data);
}

// Both arguments are ignored; the busy dialog is hidden and freed after the current event, and the
// pointer is cleared so a second signal does nothing.
void DataExport::MessageBox_slots(int, int)
{
    if (m_Waiting) {
        m_Waiting->hide();
        m_Waiting->deleteLater();
        m_Waiting = nullptr;
    }
}
