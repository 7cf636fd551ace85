/*
 * Shows one acquisition live. SetSystemInfo copies the settings, creates the collector, sets up
 * the chart and table, builds an AcquisitionRun and starts a worker thread on therad_StartUp. The
 * worker emits one signal per reading and a last one when it ends; both are received on the
 * dialog's thread, where the table, chart and column widths are updated. Until the end, Stop only
 * raises the shared flag, and closing or Escape is refused. Afterwards Stop accepts the dialog.
 */
#include "calibration/CalibrationGetData.h"

#include "calibration/AcquisitionClock.h"
#include "calibration/AcquisitionRun.h"
#include "calibration/CollectorFactory.h"
#include "calibration/SampleTableModel.h"
#include "instruments/Collection.h"
#include "widgets/ChartView.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>

namespace {
QString formText(const char *text)
{
    return QCoreApplication::translate("CalibrationGetDataClass", text);
}
} // namespace

CalibrationGetData::CalibrationGetData(QWidget *parent, AcquisitionClock *clock)
    : QDialog(parent)
    , m_Clock(clock ? clock : &AcquisitionClock::standard())
{
    BuildForm();
    m_Chart = new ChartView(this);
    m_Chart->setObjectName(QStringLiteral("chartView"));
    verticalLayout_5->addWidget(m_Chart);
    // These signals are emitted by the worker thread and received by an object of the GUI thread,
    // so Qt queues them and the slots run on the GUI thread.
    connect(this, &CalibrationGetData::Close_signals, this, &CalibrationGetData::Close_slots);
    connect(this, &CalibrationGetData::DisplayData_signals, this, &CalibrationGetData::DisplayData_slots);
    connect(pushButton_Stop, &QPushButton::clicked, this, &CalibrationGetData::Stop_clicked);
}

CalibrationGetData::~CalibrationGetData()
{
    // The worker uses the collector and the run: it ends before they go.
    m_Stop = true;
    // Raising the flag first lets the waiting or reading loop end, so the join returns. The worker
    // is deleted only after it has finished with the collector and the run.
    if (m_Worker) {
        m_Worker->wait();
        delete m_Worker;
    }
}

void CalibrationGetData::BuildForm()
{
    setObjectName(QStringLiteral("CalibrationGetDataClass"));
    // Its frame included, within the work area of a 1366 x 768 screen.
    resize(1041, 680);
    setWindowTitle(formText(QT_TRANSLATE_NOOP("CalibrationGetDataClass", "设备校准")));
    setWindowIcon(QIcon(QStringLiteral(":/PCR/Image/Calibrate.png")));
    setStyleSheet(QStringLiteral("font: 12pt \"宋体\";"));

    auto *layout = new QVBoxLayout(this);
    label = new QLabel(formText(QT_TRANSLATE_NOOP("CalibrationGetDataClass", "实时数据")), this);
    label->setObjectName(QStringLiteral("label"));
    tableWidget_Data = new QTableView(this);
    tableWidget_Data->setObjectName(QStringLiteral("tableWidget_Data"));
    tableWidget_Data->setStyleSheet(QStringLiteral("font: 11pt \"宋体\";"));
    m_Samples = new SampleTableModel(this);
    tableWidget_Data->setModel(m_Samples);
    label_ChartName = new QLabel(formText(QT_TRANSLATE_NOOP("CalibrationGetDataClass", "趋势图")), this);
    label_ChartName->setObjectName(QStringLiteral("label_ChartName"));
    verticalLayout_5 = new QVBoxLayout;
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
    pushButton_Stop = new QPushButton(formText(QT_TRANSLATE_NOOP("CalibrationGetDataClass", "停止")), this);
    pushButton_Stop->setObjectName(QStringLiteral("pushButton_Stop"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(pushButton_Stop);

    layout->addWidget(label);
    // The chart has the larger share: below some 290 px its axis labels are shortened.
    layout->addWidget(tableWidget_Data, 4);
    layout->addWidget(label_ChartName);
    layout->addLayout(verticalLayout_5, 5);
    layout->addLayout(buttons);
}

void CalibrationGetData::SetSystemInfo(Struct_SystemInfo *info, QDateTime start, int durationMs)
{
    // Ignored without a record, and ignored once a worker exists, so a second call cannot start a
    // second acquisition.
    if (m_Worker || !info)
        return;
    m_SystemInfo = info;
    m_Decimals = info->TemperatureAccuracy;
    m_Unit = info->TemperatureUnit;
    m_Standardizer = info->CurrentStandardizer;
    m_Electrometer = info->CurrentElectrometer;
    // Interval text that is not a number gives 0. The schedule then has a last index of 0, so one
    // reading is taken.
    m_Interval = info->CurrentCalibration.Interval.toDouble();
    m_DurationMs = durationMs;
    m_StartTime = start;

    // The dialog owns the collector, and the run only borrows it.
    m_Collector.reset(CollectorFactory::create());

    // The probe file's channel names, separated by commas, name the chart series and, after the
    // time column, the table columns.
    const QStringList names = m_Standardizer.ChannelNames.split(QLatin1Char(','));
    m_Chart->InitLiveSeries(durationMs, start, names, m_Unit);

    m_Samples->setHeader(QStringList{tr("采集时间")} + names);
    m_Samples->setDisplay(m_Unit, m_Decimals);
    tableWidget_Data->verticalHeader()->hide();
    tableWidget_Data->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidget_Data->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableWidget_Data->resizeColumnsToContents();

    AcquisitionRun::Plan plan;
    plan.instrument = m_Electrometer;
    plan.probeFile = m_Standardizer;
    plan.intervalSeconds = m_Interval;
    plan.durationMs = durationMs;
    plan.start = start;
    // The run gets a reference to the dialog's own stop flag, which is why the destructor raises
    // it and joins before members go.
    m_Run = std::make_unique<AcquisitionRun>(m_Collector.get(), m_Stop, *m_Clock);
    m_Run->setPlan(plan);

    // The worker is started last, once the run, collector, chart and table it relies on are all in
    // place.
    m_Worker = QThread::create([this] { therad_StartUp(); });
    m_Worker->setObjectName(QStringLiteral("acquisition"));
    m_Worker->start();
}

bool CalibrationGetData::OpenCollection(QString &error)
{
    return m_Run->open(error);
}

void CalibrationGetData::therad_StartUp()
{
    QString error;
    const bool opened = OpenCollection(error);
    // The callback runs on the worker thread; it only emits a signal, which copies the index and
    // values to the GUI thread.
    const bool ok = m_Run->acquire(
        opened, [this](int index, const QStringList &values) { emit DisplayData_signals(index, values); }, error);
    // The last thing the worker does.
    emit Close_signals(ok, error);
}

const QList<Struct_CalibrationSample> &CalibrationGetData::Samples() const
{
    return m_Samples->samples();
}

void CalibrationGetData::DisplayData_slots(int index, QStringList values)
{
    // The row's time is the scheduled time of the reading, from the run's start time.
    const QDateTime time = m_Run->readingTime(index);
    Struct_CalibrationSample sample;
    // The sample keeps the values as read; only the chart and the column widths use the values
    // converted to the display unit.
    sample.Time = time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    sample.Values = values;
    m_Samples->append(sample);

    const QStringList shown = Tool::convertTemperatureTextList(values, m_Unit, m_Decimals, false);
    m_Chart->AppendValues(time, shown);
    FitColumns(QStringList{sample.Time} + shown);
}

// Widens the columns to the newest row, which costs the same whatever the
// number of rows.
void CalibrationGetData::FitColumns(const QStringList &texts)
{
    const QFontMetrics metrics(tableWidget_Data->font());
    // A margin of two digit widths keeps the text clear of the column edges.
    const int padding = 2 * metrics.horizontalAdvance(QLatin1Char('0'));
    for (int column = 0; column < texts.size() && column < m_Samples->columnCount(); ++column) {
        const int width = metrics.horizontalAdvance(texts.at(column)) + padding;
        // Columns only ever grow, so a narrower new row leaves the widths set by earlier ones.
        if (width > tableWidget_Data->columnWidth(column))
            tableWidget_Data->setColumnWidth(column, width);
    }
}

void CalibrationGetData::Close_slots(bool ok, QString error)
{
    // Close_signals is the worker's last act: the join is immediate.
    if (m_Worker)
        m_Worker->wait();
    // From here on, the Stop button, the window's close button and Escape all close the dialog.
    m_Ended = true;
    pushButton_Stop->setText(tr("结束"));
    if (ok)
        QMessageBox::information(this, tr("提示"), tr("数据采集结束。"));
    else
        QMessageBox::information(this, tr("警告"), error);
}

void CalibrationGetData::Stop_clicked()
{
    // Before the end, a click only asks for a stop. The run's result then arrives through
    // Close_slots, which turns the button into "结束".
    if (m_Ended)
        accept();
    else
        m_Stop = true;
}

void CalibrationGetData::closeEvent(QCloseEvent *event)
{
    // The close is refused while the worker runs, so the dialog cannot close before the
    // acquisition ends.
    if (m_Ended)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void CalibrationGetData::reject()
{
    // Escape is refused while the worker runs, for the same reason as closeEvent.
    if (m_Ended)
        QDialog::reject();
}
