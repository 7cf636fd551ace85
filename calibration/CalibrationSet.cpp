/*
 * Builds the item runner's form and drives its three calibration items. Uniformity and rate go
 * through RunItem, which opens a modal CalibrationGetData for each run and copies its samples into
 * m_UniformitySamples or m_RateSamples. Linearity edits m_Calibration through CalibrationLinear.
 * Save_clicked checks that each item the project asks for has data, then hands the project and
 * both sample lists to CalibrationSave. The two durations are read from the calibration settings
 * at construction and written back at destruction. RunItem does nothing until SetSystemInfo has
 * provided the shared record.
 */
#include "calibration/CalibrationSet.h"

#include "calibration/CalibrationConfig.h"
#include "calibration/CalibrationGetData.h"
#include "calibration/CalibrationLinear.h"
#include "calibration/CalibrationSave.h"
#include "data/AuditCode.h"

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {
// One format serves both display and storage, so a saved duration text reads back into the editor
// unchanged.
const QString DurationFormat = QStringLiteral("HH:mm:ss");
const QString UniformityKey = QStringLiteral("Calibration/TimeLong1");
const QString RateKey = QStringLiteral("Calibration/TimeLong2");

// Texts are looked up under the dialog's object name, the same context the QT_TRANSLATE_NOOP
// markers use.
QString formText(const char *text)
{
    return QCoreApplication::translate("CalibrationSetClass", text);
}

QLabel *label(QWidget *parent, const char *name, const char *text)
{
    auto *widget = new QLabel(formText(text), parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QTimeEdit *durationEdit(QWidget *parent, const char *name)
{
    auto *edit = new QTimeEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDisplayFormat(DurationFormat);
    // Durations run from 00:00:00 to 23:59:59, which keeps RunItem's millisecond count between 0
    // and 86 399 000.
    edit->setMaximumTime(QTime(23, 59, 59));
    edit->setMinimumWidth(220);
    return edit;
}

QDateTimeEdit *startEdit(QWidget *parent, const char *name, const QDateTime &now)
{
    auto *edit = new QDateTimeEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The earliest selectable start is the moment the form was built; RunItem later lifts a start
    // that has since passed to the current time.
    edit->setMinimumDateTime(now);
    edit->setDateTime(now);
    return edit;
}

QPushButton *button(QWidget *parent, const char *name, const char *text)
{
    auto *widget = new QPushButton(formText(text), parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
} // namespace

CalibrationSet::CalibrationSet(QWidget *parent)
    : QDialog(parent)
{
    // The widgets must exist before they are connected, and LoadConfig runs last so the stored
    // durations replace the editors' defaults.
    BuildForm();
    connect(pushButton_Save, &QPushButton::clicked, this, &CalibrationSet::Save_clicked);
    connect(pushButton_Rate, &QPushButton::clicked, this, &CalibrationSet::Rate_clicked);
    connect(pushButton_Linear, &QPushButton::clicked, this, &CalibrationSet::Linear_clicked);
    connect(pushButton_Uniformity, &QPushButton::clicked, this, &CalibrationSet::Uniformity_clicked);
    LoadConfig();
}

CalibrationSet::~CalibrationSet()
{
    // Saving on destruction keeps the durations changed in this session whether the dialog was
    // accepted or rejected.
    SaveConfig();
}

void CalibrationSet::BuildForm()
{
    setObjectName(QStringLiteral("CalibrationSetClass"));
    resize(363, 408);
    setWindowTitle(formText(QT_TRANSLATE_NOOP("CalibrationSetClass", "设备校准")));
    setWindowIcon(QIcon(QStringLiteral(":/PCR/Image/Calibrate.png")));
    setStyleSheet(QStringLiteral("font: 14pt \"宋体\";"));
    const QDateTime now = QDateTime::currentDateTime();

    auto *layout = new QVBoxLayout(this);

    groupBox_Uniformity = new QGroupBox(formText(QT_TRANSLATE_NOOP("CalibrationSetClass", "均匀度校准")), this);
    groupBox_Uniformity->setObjectName(QStringLiteral("groupBox_Uniformity"));
    auto *uniformity = new QFormLayout(groupBox_Uniformity);
    timeEdit_Long_1 = durationEdit(groupBox_Uniformity, "timeEdit_Long_1");
    dateTimeEdit_Time_1 = startEdit(groupBox_Uniformity, "dateTimeEdit_Time_1", now);
    pushButton_Uniformity =
        button(groupBox_Uniformity, "pushButton_Uniformity", QT_TRANSLATE_NOOP("CalibrationSetClass", "开始"));
    uniformity->addRow(label(groupBox_Uniformity, "label_Long_1", QT_TRANSLATE_NOOP("CalibrationSetClass", "采集时长：")),
                       timeEdit_Long_1);
    uniformity->addRow(
        label(groupBox_Uniformity, "label_StartTime_1", QT_TRANSLATE_NOOP("CalibrationSetClass", "启动时间：")),
        dateTimeEdit_Time_1);
    uniformity->addRow(pushButton_Uniformity);
    layout->addWidget(groupBox_Uniformity);

    groupBox_Rate = new QGroupBox(formText(QT_TRANSLATE_NOOP("CalibrationSetClass", "升降温速率校准")), this);
    groupBox_Rate->setObjectName(QStringLiteral("groupBox_Rate"));
    auto *rate = new QFormLayout(groupBox_Rate);
    dateTimeEdit_Time_2 = startEdit(groupBox_Rate, "dateTimeEdit_Time_2", now);
    timeEdit_Long_2 = durationEdit(groupBox_Rate, "timeEdit_Long_2");
    pushButton_Rate = button(groupBox_Rate, "pushButton_Rate", QT_TRANSLATE_NOOP("CalibrationSetClass", "开始"));
    rate->addRow(label(groupBox_Rate, "label_StartTime_2", QT_TRANSLATE_NOOP("CalibrationSetClass", "启动时间：")),
                 dateTimeEdit_Time_2);
    rate->addRow(label(groupBox_Rate, "label_Long_2", QT_TRANSLATE_NOOP("CalibrationSetClass", "采集时长：")),
                 timeEdit_Long_2);
    rate->addRow(pushButton_Rate);
    layout->addWidget(groupBox_Rate);

    groupBox_Linear = new QGroupBox(formText(QT_TRANSLATE_NOOP("CalibrationSetClass", "样本线性校准")), this);
    groupBox_Linear->setObjectName(QStringLiteral("groupBox_Linear"));
    auto *linear = new QVBoxLayout(groupBox_Linear);
    pushButton_Linear = button(groupBox_Linear, "pushButton_Linear", QT_TRANSLATE_NOOP("CalibrationSetClass", "开始"));
    linear->addWidget(pushButton_Linear);
    layout->addWidget(groupBox_Linear);

    pushButton_Save = button(this, "pushButton_Save", QT_TRANSLATE_NOOP("CalibrationSetClass", "保存"));
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(pushButton_Save);
    layout->addLayout(bottom);
}

void CalibrationSet::SetSystemInfo(Struct_SystemInfo *info)
{
    m_SystemInfo = info;
    // With null info nothing is copied and every group stays enabled, but RunItem returns at once
    // while m_SystemInfo is null.
    if (!info)
        return;
    m_CurrentUser = info->CurrentUser;
    m_Calibration = info->CurrentCalibration;
    // Each group is enabled only when the project names its item: a file for uniformity and rate,
    // linear data for linearity.
    groupBox_Uniformity->setEnabled(!m_Calibration.UniformityFile.isEmpty());
    groupBox_Rate->setEnabled(!m_Calibration.RateFile.isEmpty());
    groupBox_Linear->setEnabled(!m_Calibration.LinearData.isEmpty());
}

void CalibrationSet::LoadConfig()
{
    const std::unique_ptr<QSettings> settings = CalibrationConfig::open();
    // A missing or malformed stored text gives an invalid QTime, so that editor keeps its current
    // time.
    const QTime uniformity = QTime::fromString(settings->value(UniformityKey, QString()).toString(), DurationFormat);
    const QTime rate = QTime::fromString(settings->value(RateKey, QString()).toString(), DurationFormat);
    if (uniformity.isValid())
        timeEdit_Long_1->setTime(uniformity);
    if (rate.isValid())
        timeEdit_Long_2->setTime(rate);
    // Both start times move to the present here as well, so a later call to this public method
    // also refreshes them.
    const QDateTime now = QDateTime::currentDateTime();
    dateTimeEdit_Time_1->setDateTime(now);
    dateTimeEdit_Time_2->setDateTime(now);
}

void CalibrationSet::SaveConfig()
{
    const std::unique_ptr<QSettings> settings = CalibrationConfig::open();
    settings->setValue(UniformityKey, timeEdit_Long_1->time().toString(DurationFormat));
    settings->setValue(RateKey, timeEdit_Long_2->time().toString(DurationFormat));
}

void CalibrationSet::Uniformity_clicked()
{
    RunItem(dateTimeEdit_Time_1, timeEdit_Long_1, tr("开始均匀度校准。"), m_UniformitySamples);
}

void CalibrationSet::Rate_clicked()
{
    RunItem(dateTimeEdit_Time_2, timeEdit_Long_2, tr("开始升降温速率校准。"), m_RateSamples);
}

void CalibrationSet::RunItem(QDateTimeEdit *startEdit, QTimeEdit *durationEdit, const QString &auditText,
                             QList<Struct_CalibrationSample> &samples)
{
    if (!m_SystemInfo)
        return;
    // A repeat run asks first, because a run that records data replaces the earlier samples of
    // this item.
    if (!samples.isEmpty()) {
        const QMessageBox::StandardButton answer = QMessageBox::question(
            this, tr("警告"), tr("此项目已有校准数据，重复校准会覆盖已存在的数据，是否继续？"),
            QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
    }
    QDateTime start = startEdit->dateTime();
    const QDateTime now = QDateTime::currentDateTime();
    // A start already in the past becomes now: a start of 09:00 chosen while it is 09:05 runs from
    // 09:05.
    if (start < now)
        start = now;
    // Milliseconds since midnight of the edited time: 01:30:00 gives 5 400 000 ms.
    const int duration = QTime(0, 0).msecsTo(durationEdit->time());

    // The audit entry is written before the run, so it is logged even when the run records
    // nothing.
    Tool::SaveAuditLog(AuditCode::CalibrationStart, m_CurrentUser.Name, auditText);

    QList<Struct_CalibrationSample> recorded;
    {
        // The dialog lives only in this block, so its samples are copied after exec returns and
        // before its destructor runs.
        CalibrationGetData acquisition;
        acquisition.SetSystemInfo(m_SystemInfo, start, duration);
        acquisition.exec();
        recorded = acquisition.Samples();
    }
    // A run that produced nothing (it could not connect, or was stopped
    // before its first reading) does not wipe the samples of an earlier one.
    if (recorded.isEmpty() && !samples.isEmpty()) {
        QMessageBox::information(this, tr("提示"), tr("本次采集没有数据，已保留原有的校准数据。"));
        return;
    }
    // A first run may store an empty list, because the keep-old-data case above applies only when
    // samples already existed.
    samples = recorded;
}

void CalibrationSet::Linear_clicked()
{
    CalibrationLinear dialog;
    dialog.SetCalibration(m_Calibration);
    // The project changes only on acceptance; a cancelled dialog leaves LinearData as it was.
    if (dialog.exec() == QDialog::Accepted)
        m_Calibration = dialog.calibration();
}

void CalibrationSet::Save_clicked()
{
    const QString title = tr("警告");
    // An item is required only when the project names it; an item the project lacks may have no
    // data.
    if (!m_Calibration.UniformityFile.isEmpty() && m_UniformitySamples.isEmpty()) {
        QMessageBox::information(this, title, tr("没有均匀性校准数据！"));
        return;
    }
    if (!m_Calibration.RateFile.isEmpty() && m_RateSamples.isEmpty()) {
        QMessageBox::information(this, title, tr("没有升降温速率校准数据！"));
        return;
    }
    // Linearity needs at least 28 comma-separated parts, the count CalibrationLinear writes: "1,2"
    // splits into 2 parts and is refused, while an empty LinearData skips the check.
    if (!m_Calibration.LinearData.isEmpty()
        && m_Calibration.LinearData.split(QLatin1Char(',')).size() < CalibrationLinear::ValueCount) {
        QMessageBox::information(this, title, tr("没有样本线性校准数据！"));
        return;
    }
    // On failure the dialog stays open with its samples, so the save can be tried again.
    if (!CalibrationSave::save(m_Calibration, m_UniformitySamples, m_RateSamples)) {
        QMessageBox::information(this, title, tr("添加数据失败！"));
        return;
    }
    accept();
}
