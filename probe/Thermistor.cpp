/*
 * The probe calibration page. It gathers the instrument links, the reference channel, up to nine
 * set points and the stability settings, keeps them in the probe config file, and drives ProbeRun
 * on a worker through WorkerGuard. The page's m_Progress is copied into each run and merged back
 * in RunEnded. A finished calibration then goes through Save_slots to a fit and a coefficient
 * write, and a finished verification goes through Verification_slots to a verdict. The run
 * button's text is its state: start, pause or continue. The shared Running flag both pauses the
 * worker and locks the parameters.
 */
#include "probe/Thermistor.h"

#include "probe/ProbeRunChannels.h"
#include "probe/ProbeFit.h"
#include "probe/ProbeInput.h"
#include "probe/ProbeVerdict.h"
#include "probe/ThermistorManual.h"
#include "widgets/ChartView.h"
#include "widgets/TextRoom.h"
#include "widgets/WorkerGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegExpValidator>
#include <QVBoxLayout>

namespace {
// The widest temperature a field shows: a sign, three digits and three decimals.
const QString SetPointSample = QStringLiteral("-000.000");
// A reference coefficient as typed, in exponent form.
const QString CoefficientSample = QStringLiteral("-0.000E-00");

QLabel *label(QWidget *parent, const QString &name, const QString &text)
{
    auto *widget = new QLabel(text, parent);
    widget->setObjectName(name);
    return widget;
}

// Object names matter here: the constructor finds the set-point edits and the liquid boxes by
// name.
QLineEdit *edit(QWidget *parent, const QString &name, const QString &text = QString())
{
    auto *widget = new QLineEdit(text, parent);
    widget->setObjectName(name);
    return widget;
}

QComboBox *combo(QWidget *parent, const char *name)
{
    auto *widget = new QComboBox(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *widget = new QPushButton(text, parent);
    widget->setObjectName(QLatin1String(name));
    // The button never turns into a default button when it takes the focus.
    widget->setAutoDefault(false);
    return widget;
}

void validate(QLineEdit *edit, const QString &pattern)
{
    // The edit owns the validator. The validator accepts text that matches the whole pattern but
    // lets a prefix such as "-" or "." stand while typing, so a field can still hold a non-number;
    // ReadParameters checks each value with ProbeInput::number.
    edit->setValidator(new QRegExpValidator(QRegExp(pattern), edit));
}

// Selects the entry equal to `text`; a combo without it stays where it is.
void select(QComboBox *combo, const QString &text)
{
    // The match is exact and case-sensitive, so a stored name must match a list entry letter for
    // letter.
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        combo->setCurrentIndex(index);
}
} // namespace

Thermistor::Thermistor(QWidget *parent)
    : QWidget(parent)
{
    TipTitle = tr("提示");
    WarnTitle = tr("警告");
    FieldModels = QStringList{QStringLiteral("ZURE"), QStringLiteral("ZURE-R")};
    CollectionModels = QStringList{QStringLiteral("8403A")};
    CriteriaModels = QStringList{QStringLiteral("Manual"), QStringLiteral("Fluke 1586A"), QStringLiteral("ZURE-R")};
    ModeList = QStringList{QStringLiteral("ITS90-2W"), QStringLiteral("ITS90-3W"), QStringLiteral("ITS90-4W"),
                           QStringLiteral("PT385-2W"), QStringLiteral("PT385-3W"), QStringLiteral("PT385-4W"),
                           QStringLiteral("R(T)-2W"),  QStringLiteral("R(T)-4W")};
    // This gives eleven channels: CH001, then CH101 to CH110. reference() takes the number after
    // the two letters.
    ChannelList << QStringLiteral("CH001");
    for (int channel = 101; channel <= 110; ++channel)
        ChannelList << QStringLiteral("CH%1").arg(channel);
    CalibrationTexts = QStringList{tr("校准"), tr("暂停"), tr("继续")};
    VerificationTexts = QStringList{tr("验证"), tr("暂停"), tr("继续")};

    // setupUi must come first, because the connections and the findChild lookups below need its
    // widgets.
    setupUi();
    setAutoFillBackground(true);
    setPalette(QPalette(QColor(240, 240, 240)));

    // The factory must be set before InitView, which asks whether the Bluetooth reference is
    // offered.
    m_Factory = ProbeDeviceFactory::standard();
    // The run shares the page's Running flag; clearing the flag pauses the worker.
    m_Run = new ProbeRun(&Running, this);
    m_Guard = new WorkerGuard(this);
    // The run's figures come from its worker thread.
    connect(m_Run, &ProbeRun::SetTemp_signals, lineEdit_SetTemp, &QLineEdit::setText, Qt::QueuedConnection);
    connect(m_Run, &ProbeRun::CurrentTemp_signals, lineEdit_CurrentTemp, &QLineEdit::setText, Qt::QueuedConnection);
    connect(m_Run, &ProbeRun::TempChange_signals, lineEdit_TempChange, &QLineEdit::setText, Qt::QueuedConnection);
    connect(m_Run, &ProbeRun::ChartValue_signals, Chart, &ChartView::AppendValues, Qt::QueuedConnection);

    // Edit and box n-1 belong to point n; their names were given in setupUi.
    for (int n = 1; n <= ProbeProgress::MaxPoints; ++n) {
        SetPointEdits << findChild<QLineEdit *>(QStringLiteral("lineEdit_Temp%1").arg(n));
        LiquidBoxes << findChild<QCheckBox *>(QStringLiteral("checkBox_Temp%1").arg(n));
    }

    // InitView fills the combos before LoadConfig selects the stored names; in the other order
    // every select would find nothing.
    InitView();
    LoadConfig();

    // With the default connection, these signals are queued when emitted off the GUI thread and
    // delivered at once otherwise.
    connect(this, &Thermistor::Save_signals, this, &Thermistor::Save_slots);
    connect(this, &Thermistor::Verification_signals, this, &Thermistor::Verification_slots);
    connect(this, &Thermistor::MessageBox_signals, this, &Thermistor::MessageBox_slots);
}

Thermistor::~Thermistor()
{
    // The worker uses the drivers and the progress: it ends before they go.
    m_Closing = true;
    // Clearing the flag ends the worker's waits and, through the drivers' stop check, its
    // instrument calls. m_Closing keeps RunEnded from showing dialogs while the page goes.
    Running.store(false);
    m_Guard->wait();
    // The settings are saved only after the wait for the worker, and before the drivers are
    // released.
    SaveConfig();
    m_Drivers.reset();
}

void Thermistor::SetSystemInfo(Struct_SystemInfo *info)
{
    m_SystemInfo = info;
    // Without system info, the current user is a default-constructed record.
    m_CurrentUser = info ? info->CurrentUser : Tool::Struct_UesrManagement();
}

void Thermistor::setupUi()
{
    setObjectName(QStringLiteral("Thermistor"));
    setWindowTitle(QStringLiteral("Thermistor"));
    resize(1091, 677);
    setStyleSheet(QStringLiteral("font-size:12pt;"));

    // The page fits a laptop's window (1366 x 768 less a task bar) in either
    // language without scrolling: the fields stand three or two to a row, and
    // each live figure's caption stands above its value.
    auto *horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    horizontalLayout->setContentsMargins(6, 6, 6, 6);
    auto *groupBox_Calibration = new QGroupBox(tr("操作区"), this);
    groupBox_Calibration->setObjectName(QStringLiteral("groupBox_Calibration"));
    auto *groupBox = new QGroupBox(tr("实时数据"), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    // The 1 to 2 stretch gives the operation area a third of the width and the live data two
    // thirds.
    horizontalLayout->addWidget(groupBox_Calibration, 1);
    horizontalLayout->addWidget(groupBox, 2);

    QWidget *g = groupBox_Calibration;
    auto *verticalLayout = new QVBoxLayout(g);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(6, 6, 6, 6);
    verticalLayout->setSpacing(4);
    constexpr int RowGap = 3;

    // Instruments and probe file, two to a row.
    auto *gridLayout_2 = new QGridLayout();
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setVerticalSpacing(RowGap);
    comboBox_Field = combo(g, "comboBox_Field");
    comboBox_Acquisition = combo(g, "comboBox_Acquisition");
    comboBox_Criteria = combo(g, "comboBox_Criteria");
    comboBox_Channel = combo(g, "comboBox_Channel");
    pushButton_Scan1 = button(g, "pushButton_Scan1", tr("通讯"));
    pushButton_Scan2 = button(g, "pushButton_Scan2", tr("通讯"));
    pushButton_Scan3 = button(g, "pushButton_Scan3", tr("通讯"));
    gridLayout_2->addWidget(label(g, "label_Field", tr("恒温设备：")), 0, 0);
    gridLayout_2->addWidget(comboBox_Field, 0, 1);
    gridLayout_2->addWidget(pushButton_Scan1, 0, 2);
    // Leaves a fixed gap between the two label, combo and button groups of the row.
    gridLayout_2->addItem(new QSpacerItem(6, 10, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 3);
    gridLayout_2->addWidget(label(g, "label_Acquisition", tr("测温仪器：")), 0, 4);
    gridLayout_2->addWidget(comboBox_Acquisition, 0, 5);
    gridLayout_2->addWidget(pushButton_Scan2, 0, 6);
    gridLayout_2->addWidget(label(g, "label_Criteria", tr("标准器：")), 1, 0);
    gridLayout_2->addWidget(comboBox_Criteria, 1, 1);
    gridLayout_2->addWidget(pushButton_Scan3, 1, 2);
    gridLayout_2->addWidget(label(g, "label_Channel", tr("通道文件：")), 1, 4);
    // The probe file combo spans the two columns that the scan button and the combo take in the
    // row above.
    gridLayout_2->addWidget(comboBox_Channel, 1, 5, 1, 2);
    gridLayout_2->setColumnStretch(1, 1);
    gridLayout_2->setColumnStretch(5, 1);
    verticalLayout->addLayout(gridLayout_2);

    // Reference channel, three to a row. The coefficient captions name both
    // meanings and are not translated.
    auto *gridLayout_CriteriaSet = new QGridLayout();
    gridLayout_CriteriaSet->setObjectName(QStringLiteral("gridLayout_CriteriaSet"));
    gridLayout_CriteriaSet->setVerticalSpacing(RowGap);
    comboBox_ChannelNumber = combo(g, "comboBox_ChannelNumber");
    comboBox_Mode = combo(g, "comboBox_Mode");
    const QString initial = QStringLiteral("0.00001");
    // Every coefficient starts as 0.00001 until LoadConfig fills in the stored values.
    lineEdit_A = edit(g, "lineEdit_A", initial);
    lineEdit_B = edit(g, "lineEdit_B", initial);
    lineEdit_C = edit(g, "lineEdit_C", initial);
    lineEdit_D = edit(g, "lineEdit_D", initial);
    lineEdit_R0 = edit(g, "lineEdit_R0", initial);
    lineEdit_A4 = edit(g, "lineEdit_A4", initial);
    lineEdit_B4 = edit(g, "lineEdit_B4", initial);
    gridLayout_CriteriaSet->addWidget(label(g, "label_CriteriaSet", tr("标准器参数")), 0, 0, 1, 2);
    gridLayout_CriteriaSet->addWidget(label(g, "label_ChannelNumber", tr("通道号：")), 1, 0);
    gridLayout_CriteriaSet->addWidget(comboBox_ChannelNumber, 1, 1);
    gridLayout_CriteriaSet->addWidget(label(g, "label_Mode", tr("型号：")), 1, 3);
    gridLayout_CriteriaSet->addWidget(comboBox_Mode, 1, 4);
    // Each caption sits at its column with its edit one column to the right. Labels in columns 0,
    // 3 and 6 put the edits in columns 1, 4 and 7, which are stretched below. R0 shares row 1 with
    // the channel and the mode.
    const struct
    {
        const char *name;
        const char *caption;
        QLineEdit *edit;
        int row;
        int column;
    } coefficients[] = {{"label_R0", "R0：", lineEdit_R0, 1, 6},  {"label_A", "A/B0：", lineEdit_A, 2, 0},
                        {"label_B", "B/B1：", lineEdit_B, 2, 3},  {"label_A4", "A4：", lineEdit_A4, 2, 6},
                        {"label_C", "C/B2：", lineEdit_C, 3, 0},  {"label_D", "D/B3：", lineEdit_D, 3, 3},
                        {"label_B4", "B4：", lineEdit_B4, 3, 6}};
    for (const auto &cell : coefficients) {
        gridLayout_CriteriaSet->addWidget(label(g, QLatin1String(cell.name), QString::fromUtf8(cell.caption)),
                                          cell.row, cell.column);
        gridLayout_CriteriaSet->addWidget(cell.edit, cell.row, cell.column + 1);
        TextRoom::holdText(cell.edit, CoefficientSample);
    }
    // Fixed gaps in columns 2 and 5, over rows 1 to 3, keep the three pairs apart.
    for (int column : {2, 5})
        gridLayout_CriteriaSet->addItem(new QSpacerItem(10, 10, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, column,
                                        3, 1);
    for (int column : {1, 4, 7})
        gridLayout_CriteriaSet->setColumnStretch(column, 1);
    verticalLayout->addLayout(gridLayout_CriteriaSet);

    // Set points, 1 to 5 on the left and 6 to 9 on the right.
    auto *gridLayout_Temp = new QGridLayout();
    gridLayout_Temp->setObjectName(QStringLiteral("gridLayout_Temp"));
    gridLayout_Temp->setVerticalSpacing(RowGap);
    gridLayout_Temp->addWidget(label(g, "label_Temp", tr("恒温点设置")), 0, 0, 1, 3);
    // Column 3 is a fixed gap across all five point rows.
    gridLayout_Temp->addItem(new QSpacerItem(10, 10, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, 3, 5, 1);
    for (int n = 1; n <= ProbeProgress::MaxPoints; ++n) {
        // Points 1 to 5 take rows 1 to 5 in columns 0 to 2, and points 6 to 9 take rows 1 to 4 in
        // columns 4 to 6. Point 7, for example, gets row 2, with its edit in column 5 and its box
        // in column 6.
        const int row = n <= 5 ? n : n - 5;
        const int column = n <= 5 ? 0 : 4;
        const QString number = QString::number(n);
        gridLayout_Temp->addWidget(label(g, QStringLiteral("label_Temp") + number, tr("温度点%1：").arg(n)), row,
                                   column);
        QLineEdit *setPoint = edit(g, QStringLiteral("lineEdit_Temp") + number);
        TextRoom::holdText(setPoint, SetPointSample);
        gridLayout_Temp->addWidget(setPoint, row, column + 1);
        auto *box = new QCheckBox(tr("换液"), g);
        box->setObjectName(QStringLiteral("checkBox_Temp") + number);
        gridLayout_Temp->addWidget(box, row, column + 2);
    }
    gridLayout_Temp->setColumnStretch(1, 1);
    gridLayout_Temp->setColumnStretch(5, 1);
    verticalLayout->addLayout(gridLayout_Temp);

    // Stability.
    auto *gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setVerticalSpacing(RowGap);
    lineEdit_Delay = edit(g, "lineEdit_Delay");
    lineEdit_Index = edit(g, "lineEdit_Index");
    TextRoom::holdText(lineEdit_Delay, QStringLiteral("0000"));
    TextRoom::holdText(lineEdit_Index, QStringLiteral("0.0000"));
    gridLayout->addWidget(label(g, "label_3", tr("校准参数")), 0, 0, 1, 3);
    gridLayout->addWidget(label(g, "label_Delay", tr("稳定延迟：")), 1, 0);
    gridLayout->addWidget(lineEdit_Delay, 1, 1);
    gridLayout->addWidget(label(g, "label", tr("min")), 1, 2);
    gridLayout->addItem(new QSpacerItem(16, 10, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum), 1, 3);
    gridLayout->addWidget(label(g, "label_Index", tr("稳定指标：")), 1, 4);
    gridLayout->addWidget(lineEdit_Index, 1, 5);
    gridLayout->addWidget(label(g, "label_IndexUnit", tr("℃/5min")), 1, 6);
    verticalLayout->addLayout(gridLayout);
    verticalLayout->addStretch();

    auto *horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    pushButton_ManualVerification = button(g, "pushButton_ManualVerification", tr("手动验证"));
    pushButton_ManualCalibration = button(g, "pushButton_ManualCalibration", tr("手动校准"));
    pushButton_Verification = button(g, "pushButton_Verification", tr("验证"));
    pushButton_Calibration = button(g, "pushButton_Calibration", tr("校准"));
    horizontalLayout_2->addWidget(pushButton_ManualVerification);
    horizontalLayout_2->addWidget(pushButton_ManualCalibration);
    horizontalLayout_2->addStretch();
    horizontalLayout_2->addWidget(pushButton_Verification);
    horizontalLayout_2->addWidget(pushButton_Calibration);
    verticalLayout->addLayout(horizontalLayout_2);

    // Live figures and the chart.
    auto *verticalLayout_2 = new QVBoxLayout(groupBox);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setContentsMargins(6, 6, 6, 6);
    auto *horizontalLayout_RealTime = new QHBoxLayout();
    horizontalLayout_RealTime->setObjectName(QStringLiteral("horizontalLayout_RealTime"));
    lineEdit_SetTemp = edit(groupBox, "lineEdit_SetTemp", QStringLiteral("0"));
    lineEdit_CurrentTemp = edit(groupBox, "lineEdit_CurrentTemp", QStringLiteral("0"));
    lineEdit_TempChange = edit(groupBox, "lineEdit_TempChange", QStringLiteral("0"));
    // A caption over its value and unit.
    auto figure = [&](const char *caption, const QString &text, QLineEdit *value, const char *unit,
                      const QString &unitText) {
        auto *column = new QVBoxLayout();
        column->setSpacing(2);
        column->addWidget(label(groupBox, QLatin1String(caption), text));
        auto *line = new QHBoxLayout();
        line->addWidget(value, 1);
        line->addWidget(label(groupBox, QLatin1String(unit), unitText));
        column->addLayout(line);
        horizontalLayout_RealTime->addLayout(column);
    };
    horizontalLayout_RealTime->addStretch();
    figure("label_SetTemp", tr("设置温度："), lineEdit_SetTemp, "label_SetTempCompany", tr("℃"));
    horizontalLayout_RealTime->addSpacing(10);
    figure("label_CurrentTemp", tr("当前温度："), lineEdit_CurrentTemp, "label_CurrentTempCompany", tr("℃"));
    horizontalLayout_RealTime->addSpacing(10);
    figure("label_TempChange", tr("温度变化："), lineEdit_TempChange, "label_TempChangeCompany", tr("℃/min"));
    // The live figures are read-only; only the run's signals write them.
    for (QLineEdit *live : {lineEdit_SetTemp, lineEdit_CurrentTemp, lineEdit_TempChange}) {
        live->setEnabled(false);
        TextRoom::holdText(live, SetPointSample);
    }
    verticalLayout_2->addLayout(horizontalLayout_RealTime);
    verticalLayout_Chart = new QVBoxLayout();
    verticalLayout_Chart->setObjectName(QStringLiteral("verticalLayout_Chart"));
    verticalLayout_2->addLayout(verticalLayout_Chart, 1);
    // The chart is created without a parent, and the layout below reparents it.
    Chart = new ChartView();
    Chart->setObjectName(QStringLiteral("Chart"));
    verticalLayout_Chart->addWidget(Chart);

    connect(pushButton_Scan1, &QPushButton::clicked, this, &Thermistor::Scan1_clicked);
    connect(pushButton_Scan2, &QPushButton::clicked, this, &Thermistor::Scan2_clicked);
    connect(pushButton_Scan3, &QPushButton::clicked, this, &Thermistor::Scan3_clicked);
    connect(pushButton_Calibration, &QPushButton::clicked, this, &Thermistor::Calibration_clicked);
    connect(pushButton_Verification, &QPushButton::clicked, this, &Thermistor::Verification_clicked);
    connect(pushButton_ManualCalibration, &QPushButton::clicked, this, &Thermistor::ManualCalibration_clicked);
    connect(pushButton_ManualVerification, &QPushButton::clicked, this, &Thermistor::ManualVerification_clicked);
}

void Thermistor::InitView()
{
    comboBox_Field->addItems(FieldModels);
    comboBox_Acquisition->addItems(CollectionModels);
    comboBox_Criteria->addItems(CriteriaModels);
    // The Bluetooth reference model is listed only when the factory offers it; SetDeviceFactory
    // keeps the list in step later.
    if (m_Factory->offersBluetoothReference())
        comboBox_Criteria->addItem(QStringLiteral("ORVANE 7491A"));
    comboBox_Mode->addItems(ModeList);
    comboBox_ChannelNumber->addItems(ChannelList);

    StandardizerList.clear();
    Tool::getStandardizer(StandardizerList, QString());
    comboBox_Channel->clear();
    // Combo index i stands for StandardizerList[i], and ChosenStandardizer relies on the two
    // keeping the same order.
    for (const Tool::Struct_Standardizer &file : StandardizerList)
        comboBox_Channel->addItem(file.Name);

    for (QLineEdit *coefficient : {lineEdit_R0, lineEdit_A4, lineEdit_B4, lineEdit_A, lineEdit_B, lineEdit_C, lineEdit_D})
        validate(coefficient, ProbeInput::coefficientPattern());
    for (QLineEdit *setPoint : SetPointEdits)
        validate(setPoint, ProbeInput::signedNumberPattern());
    // Delay takes digits only and the index an unsigned decimal, while the coefficients also allow
    // an exponent.
    validate(lineEdit_Delay, ProbeInput::digitsPattern());
    validate(lineEdit_Index, ProbeInput::unsignedNumberPattern());
}

void Thermistor::SetDeviceFactory(ProbeDeviceFactory *factory)
{
    // A null factory falls back to the standard one.
    m_Factory = factory ? factory : ProbeDeviceFactory::standard();
    // The reference list follows the factory's platform question.
    const int bluetooth = comboBox_Criteria->findText(QStringLiteral("ORVANE 7491A"));
    // Adds the Bluetooth model only when it is missing and removes it only when it is present, so
    // repeated calls never list it twice.
    if (m_Factory->offersBluetoothReference() && bluetooth < 0)
        comboBox_Criteria->addItem(QStringLiteral("ORVANE 7491A"));
    else if (!m_Factory->offersBluetoothReference() && bluetooth >= 0)
        comboBox_Criteria->removeItem(bluetooth);
    // Reselects the stored reference model. If that model was just removed, the combo stays where
    // removeItem left it.
    select(comboBox_Criteria, CriteriaComm.Name);
}

void Thermistor::SetRunClock(const ProbeClock &clock)
{
    m_Run->SetClock(clock);
}

void Thermistor::LoadConfig()
{
    const QString file = ProbeConfig::defaultFile();
    // The Comm fields hold the stored link settings, and the combos only show their names. A name
    // that is not in a list leaves that combo as it was.
    const ProbeLinks links = ProbeConfig::loadLinks(file);
    FieldComm = links.Field;
    select(comboBox_Field, FieldComm.Name);
    CriteriaComm = links.Criteria;
    select(comboBox_Criteria, CriteriaComm.Name);
    CollectionComm = links.Collection;
    select(comboBox_Acquisition, CollectionComm.Name);

    const ProbePageSettings page = ProbeConfig::loadPage(file);
    lineEdit_Delay->setText(page.Delay);
    lineEdit_Index->setText(page.Index);

    const ProbeReference reference = ProbeConfig::loadReference(file);
    select(comboBox_ChannelNumber, reference.Number);
    select(comboBox_Mode, reference.Mode);
    lineEdit_R0->setText(reference.R0);
    lineEdit_A4->setText(reference.A4);
    lineEdit_B4->setText(reference.B4);
    lineEdit_A->setText(reference.A);
    lineEdit_B->setText(reference.B);
    lineEdit_C->setText(reference.C);
    lineEdit_D->setText(reference.D);

    m_Progress = ProbeConfig::loadProgress(file);
    // The probe file combo follows the progress owner, so a continue uses the file whose points
    // are stored.
    select(comboBox_Channel, m_Progress.ProgressOwner);

    for (int n = 0; n < SetPointEdits.size(); ++n) {
        // Temps and Liquids are indexed by point, with 0 for point 1.
        SetPointEdits.at(n)->setText(page.Temps[n]);
        LiquidBoxes.at(n)->setChecked(page.Liquids[n]);
    }
}

void Thermistor::SaveConfig()
{
    const QString file = ProbeConfig::defaultFile();
    // The links written are the Comm fields. Their names follow the combos only after a start, a
    // manual run or a link edit, so a model picked but not yet used is not saved.
    ProbeConfig::saveLinks(file, ProbeLinks{FieldComm, CriteriaComm, CollectionComm});
    ProbePageSettings page;
    page.Delay = lineEdit_Delay->text();
    page.Index = lineEdit_Index->text();
    for (int n = 0; n < SetPointEdits.size(); ++n) {
        page.Temps[n] = SetPointEdits.at(n)->text();
        page.Liquids[n] = LiquidBoxes.at(n)->isChecked();
    }
    ProbeConfig::savePage(file, page);
    // The reference is saved as the form shows it, whether or not it parses.
    ProbeConfig::saveReference(file, ReferenceFromForm());
    ProbeConfig::saveProgress(file, m_Progress);
}

ProbeReference Thermistor::ReferenceFromForm() const
{
    ProbeReference reference;
    reference.Number = comboBox_ChannelNumber->currentText();
    reference.Mode = comboBox_Mode->currentText();
    reference.A = lineEdit_A->text();
    reference.B = lineEdit_B->text();
    reference.C = lineEdit_C->text();
    reference.D = lineEdit_D->text();
    reference.R0 = lineEdit_R0->text();
    reference.A4 = lineEdit_A4->text();
    reference.B4 = lineEdit_B4->text();
    return reference;
}

void Thermistor::SetRunning(bool on)
{
    // The flag is set first, because clearing it is the pause itself and the worker sees it at its
    // next check. The instrument combos and the buttons stay enabled, so they can still be used
    // during a run.
    Running.store(on);
    QList<QWidget *> parameters{comboBox_ChannelNumber, comboBox_Mode, lineEdit_R0, lineEdit_A4, lineEdit_B4,
                                lineEdit_A,             lineEdit_B,    lineEdit_C,  lineEdit_D,  lineEdit_Delay,
                                lineEdit_Index};
    for (QLineEdit *setPoint : SetPointEdits)
        parameters << setPoint;
    for (QCheckBox *liquid : LiquidBoxes)
        parameters << liquid;
    for (QWidget *widget : parameters)
        widget->setEnabled(!on);
}

QPushButton *Thermistor::RunButton(ProbeKind kind) const
{
    return kind == ProbeKind::Calibration ? pushButton_Calibration : pushButton_Verification;
}

const QStringList &Thermistor::RunTexts(ProbeKind kind) const
{
    return kind == ProbeKind::Calibration ? CalibrationTexts : VerificationTexts;
}

void Thermistor::Inform(const QString &title, const QString &text)
{
    QMessageBox::information(this, title, text);
}

// True, with a notice, while the guard reports its worker busy. After a pause this lasts until the
// worker's current call returns.
bool Thermistor::Busy()
{
    if (!m_Guard->isBusy())
        return false;
    Inform(TipTitle, tr("设备正在运行中！"));
    return true;
}

void Thermistor::Calibration_clicked()
{
    RunClicked(ProbeKind::Calibration);
}

void Thermistor::Verification_clicked()
{
    RunClicked(ProbeKind::Verification);
}

void Thermistor::RunClicked(ProbeKind kind)
{
    // texts[0] starts, texts[1] pauses and texts[2] continues; the button always shows the action
    // its next click takes.
    const QStringList &texts = RunTexts(kind);
    const QString text = RunButton(kind)->text();
    // A click on a pause button only clears the flag. The worker ends at its next check, and
    // RunEnded then sets the text to continue.
    if (text == texts.at(1)) {
        SetRunning(false);
        return;
    }
    // If the flag is set while this button does not show pause, the other kind is running.
    if (Running.load())
        return;
    // A paused worker may still be inside an instrument call.
    if (Busy())
        return;
    Delay = lineEdit_Delay->text().toInt();
    Index = lineEdit_Index->text().toDouble();
    if (text == texts.at(0)) {
        // A fresh start reads the form and builds new drivers, while a continue reuses the probe
        // file, set points and drivers of the earlier start.
        if (!(kind == ProbeKind::Calibration ? GetParameter() : GetParameter1()) || !CreateDevices())
            return;
    } else if (!CanContinue(kind)) {
        return;
    }
    StartRun(kind);
}

bool Thermistor::GetParameter()
{
    return ReadParameters(ProbeKind::Calibration);
}

bool Thermistor::GetParameter1()
{
    return ReadParameters(ProbeKind::Verification);
}

bool Thermistor::ChosenStandardizer(Tool::Struct_Standardizer *file)
{
    const int index = comboBox_Channel->currentIndex();
    // The combo may be empty or out of step with the list.
    if (index < 0 || index >= StandardizerList.size()) {
        Inform(TipTitle, tr("获取通道文件错误！"));
        return false;
    }
    *file = StandardizerList.at(index);
    // As stored now: a calibration on this page may have written new
    // coefficients since the list was read, and a verification must send
    // those to the collector, not the ones before it.
    QList<Tool::Struct_Standardizer> stored;
    // The stored record replaces the listed one only when exactly one record with the same number
    // comes back; otherwise the listed record is used as it was.
    if (!file->Number.isEmpty() && Tool::getStandardizer(stored, file->Number) && stored.size() == 1
        && stored.first().Number == file->Number) {
        *file = stored.first();
        StandardizerList[index] = *file;
    }
    return true;
}

bool Thermistor::ReadParameters(ProbeKind kind)
{
    const bool calibration = kind == ProbeKind::Calibration;
    // A refused start keeps the probe file and the set points of the run in
    // hand, which a continue uses.
    Tool::Struct_Standardizer file;
    if (!ChosenStandardizer(&file))
        return false;
    QList<double> points;
    QList<bool> flags;
    for (int k = 0; k < SetPointEdits.size(); ++k) {
        const QString text = SetPointEdits.at(k)->text();
        // Set points end at the first empty field: with fields 1 to 4 and field 6 filled, the run
        // has four points and field 6 is ignored.
        if (text.isEmpty())
            break;
        double value = 0.0;
        if (!ProbeInput::number(text, &value)) {
            Inform(TipTitle, tr("温度点%1设置错误！").arg(k + 1));
            return false;
        }
        points << value;
        // Each point's liquid flag is taken with it, index for index.
        flags << LiquidBoxes.at(k)->isChecked();
    }
    if (points.size() < ProbeFit::MinimumPoints) {
        Inform(TipTitle, tr("温度点数不许少于4个！"));
        return false;
    }
    // Lists shorter than the channel count would configure channels from nothing.
    if (ProbeRunChannels::channelCount(file) == 0) {
        Inform(TipTitle, tr("通道文件数据错误！"));
        return false;
    }
    // The run's file and points are kept only once every check has passed.
    SelectedStandardizer = file;
    SetPoints = points;
    LiquidFlags = flags;
    QStringList setPointTexts;
    for (double point : SetPoints)
        setPointTexts << QString::number(point);
    qDebug().noquote() << (calibration ? QStringLiteral("校准文件：") : QStringLiteral("验证文件："))
                              + SelectedStandardizer.Name;
    qDebug().noquote() << (calibration ? QStringLiteral("校准温度：") : QStringLiteral("验证温度："))
                              + setPointTexts.join(QLatin1Char(','));

    // A new owner has just cleared both kinds, so the run starts from point 1 with nothing to ask.
    if (m_Progress.claim(SelectedStandardizer.Name))
        return true;
    QStringList &done = m_Progress.doneList(kind);
    // More points done than set points given cannot be continued, so this kind starts again.
    if (done.size() >= SetPoints.size()) {
        Inform(TipTitle, calibration ? tr("数据错误，将开始新的校准！") : tr("数据错误，将开始新的验证！"));
        done.clear();
    } else if (!done.isEmpty()) {
        const auto answer = QMessageBox::question(
            this, TipTitle, calibration ? tr("有未完成的校准，是否继续?") : tr("有未完成的验证，是否继续?"),
            QMessageBox::Yes | QMessageBox::No);
        // Declining clears only this kind; the other kind's points stay.
        if (answer != QMessageBox::Yes)
            done.clear();
    }
    return true;
}

// Copies the chosen models into the Comm names, so SaveConfig stores them.
bool Thermistor::CreateDevices()
{
    FieldComm.Name = comboBox_Field->currentText();
    CriteriaComm.Name = comboBox_Criteria->currentText();
    CollectionComm.Name = comboBox_Acquisition->currentText();
    // The collector's model is not passed; the drivers are built from the bath and reference
    // names.
    m_Drivers.create(m_Factory, FieldComm.Name, CriteriaComm.Name);
    return DriversReady();
}

bool Thermistor::DriversReady()
{
    if (!m_Drivers.field || !m_Drivers.collection) {
        Inform(TipTitle, tr("设备获取失败！"));
        return false;
    }
    // An automatic run reads the reference for every stability reading.
    if (!m_Drivers.criteria) {
        Inform(TipTitle, tr("当前模式下不许选择手动模式！"));
        return false;
    }
    return true;
}

bool Thermistor::CanContinue(ProbeKind kind)
{
    // A continue is refused when no start was accepted, or when the file no longer passes
    // channelCount.
    if (SelectedStandardizer.Name.isEmpty() || ProbeRunChannels::channelCount(SelectedStandardizer) == 0) {
        Inform(TipTitle, tr("获取通道文件错误！"));
        return false;
    }
    if (!DriversReady())
        return false;
    // Points of another probe file never count for this one.
    m_Progress.claim(SelectedStandardizer.Name);
    // The manual dialog may have finished the run, or stored more points than this run has.
    QStringList &done = m_Progress.doneList(kind);
    // With every point done there is nothing to measure, so the button returns to start and the
    // data goes straight to the fit or the verdict.
    if (done.size() == SetPoints.size()) {
        RunButton(kind)->setText(RunTexts(kind).at(0));
        if (kind == ProbeKind::Calibration)
            emit Save_signals();
        else
            emit Verification_signals();
        return false;
    }
    // With 6 points done against 5 set points, for example, the stored points are dropped and the
    // run starts from point 1.
    if (done.size() > SetPoints.size()) {
        Inform(TipTitle,
               kind == ProbeKind::Calibration ? tr("数据错误，将开始新的校准！") : tr("数据错误，将开始新的验证！"));
        done.clear();
    }
    return true;
}

// The chart axis spans the first and last set points cut toward zero: 25.6 and -10.4 give 25 and
// -10.
void Thermistor::StartRun(ProbeKind kind)
{
    // The chart draws the reference readings; its legend names them so.
    Chart->InitChart(int(SetPoints.first()), int(SetPoints.last()), QDateTime::currentDateTime(), tr("标准温度"));
    ProbeRunSetup setup;
    setup.Kind = kind;
    setup.SetPoints = SetPoints;
    setup.LiquidFlags = LiquidFlags;
    setup.Delay = Delay;
    setup.Index = Index;
    setup.Links = ProbeLinks{FieldComm, CriteriaComm, CollectionComm};
    // A calibration reads the probes in Ohm for the fit; a verification reads them in ℃ through
    // the file's coefficients.
    setup.CollectorChannels = ProbeRunChannels::collector(SelectedStandardizer, kind == ProbeKind::Calibration);
    setup.ReferenceChannel = ProbeRunChannels::reference(ReferenceFromForm());
    // m_Drivers keeps the drivers; the run only uses them.
    m_Run->SetDrivers(m_Drivers.field.get(), m_Drivers.collection.get(), m_Drivers.criteria.get());

    // The flag is set before the worker starts, so the worker's first check finds it set.
    SetRunning(true);
    RunButton(kind)->setText(RunTexts(kind).at(1));
    // The worker gets its own copy of the progress; m_Progress changes only when RunEnded merges
    // the result back.
    const ProbeProgress progress = m_Progress;
    // The first function does the run and leaves its result in m_Result; the second, RunEnded, is
    // called after it.
    m_Guard->start([this, setup, progress] { m_Result = m_Run->Run(setup, progress); },
                   [this, kind] { RunEnded(kind); });
}

void Thermistor::RunEnded(ProbeKind kind)
{
    // Only this kind's lists are taken back; the run never changes the other kind.
    m_Progress.doneList(kind) = m_Result.Progress.doneList(kind);
    m_Progress.points(kind) = m_Result.Progress.points(kind);
    // A complete run shows start again; any other end shows continue, which resumes at the first
    // point not done.
    RunButton(kind)->setText(RunTexts(kind).at(m_Result.Complete ? 0 : 2));
    SetRunning(false);
    if (m_Closing)
        return;
    // EndText is a source text marked in the context "Thermistor" and is translated here.
    if (!m_Result.Complete)
        emit MessageBox_signals(TipTitle, tr(m_Result.EndText));
    else if (kind == ProbeKind::Calibration)
        emit Save_signals();
    else
        emit Verification_signals();
}

void Thermistor::Save_slots()
{
    const int channels = SelectedStandardizer.ChannelCount.trimmed().toInt();
    QVector<QStringList> coefficients;
    QString where;
    // Each point pairs its reference temperature with its readings, taken in Ohm during the
    // calibration.
    const ProbeFit::Result result = ProbeFit::fit(
        m_Progress.CalibrationTemp, m_Progress.donePoints(ProbeKind::Calibration), channels, &coefficients, &where);
    // A refused fit or a failed write keeps the points, so that the
    // coefficients can be computed again without measuring again.
    if (result != ProbeFit::Result::Ok) {
        qDebug().noquote() << QStringLiteral("校准数据错误：%1 %2").arg(int(result)).arg(where);
        // Too few points and points too close get their own messages, and `where` names the close
        // points.
        if (result == ProbeFit::Result::TooFewPoints)
            Inform(WarnTitle, tr("温度点数不许少于4个！"));
        else if (result == ProbeFit::Result::CloseSetPoints)
            Inform(WarnTitle, tr("温度点过近，无法拟合：%1").arg(where));
        else
            Inform(WarnTitle, tr("数据错误，校准失败!"));
        return;
    }
    if (!ProbeVerdict::writeCoefficients(SelectedStandardizer.Number, m_Progress.CalibrationTemp, coefficients,
                                         m_CurrentUser.Name)) {
        Inform(WarnTitle, tr("保存数据失败!"));
        return;
    }
    // Only the temperatures are cleared. donePoints counts by them, so the old readings are never
    // read again and the next calibration starts from point 1.
    m_Progress.CalibrationTemp.clear();
    Inform(TipTitle, tr("校准结束！"));
}

void Thermistor::Verification_slots()
{
    const int channels = SelectedStandardizer.ChannelCount.trimmed().toInt();
    QString message;
    if (!ProbeVerdict::judge(m_Progress.VerificationTemp, m_Progress.donePoints(ProbeKind::Verification), channels,
                             &message)) {
        Inform(WarnTitle, tr("数据错误，验证失败!"));
        return;
    }
    // As with a calibration, clearing the temperatures alone is enough to start the next
    // verification from point 1.
    m_Progress.VerificationTemp.clear();
    Inform(TipTitle, message);
}

void Thermistor::MessageBox_slots(QString title, QString text)
{
    Inform(title, text);
}

void Thermistor::EditLink(Struct_CommSettings *link, QComboBox *models)
{
    // The link is edited for the model now chosen, and the name is kept with it.
    link->Name = models->currentText();
    m_Factory->editLink(link, this);
}

void Thermistor::Scan1_clicked()
{
    if (!Busy())
        EditLink(&FieldComm, comboBox_Field);
}

void Thermistor::Scan2_clicked()
{
    if (!Busy())
        EditLink(&CollectionComm, comboBox_Acquisition);
}

void Thermistor::Scan3_clicked()
{
    // Link edits wait until the worker has returned.
    if (Busy())
        return;
    const QString model = comboBox_Criteria->currentText();
    // A manual reference has no link, and the bath used as reference shares the bath's link.
    if (model == QLatin1String("Manual")) {
        Inform(TipTitle, tr("无需设置通讯信息！"));
        return;
    }
    if (model == QLatin1String("ZURE-R")) {
        Inform(TipTitle, tr("请直接设置恒温设备！"));
        return;
    }
    EditLink(&CriteriaComm, comboBox_Criteria);
}

void Thermistor::ManualCalibration_clicked()
{
    ManualClicked(ProbeKind::Calibration);
}

void Thermistor::ManualVerification_clicked()
{
    ManualClicked(ProbeKind::Verification);
}

void Thermistor::ManualClicked(ProbeKind kind)
{
    const bool calibration = kind == ProbeKind::Calibration;
    // Neither kind may be running or still winding down.
    if (Running.load()) {
        Inform(TipTitle, tr("设备正在运行中！"));
        return;
    }
    if (Busy())
        return;
    FieldComm.Name = comboBox_Field->currentText();
    CollectionComm.Name = comboBox_Acquisition->currentText();
    CriteriaComm.Name = comboBox_Criteria->currentText();
    if (!ChosenStandardizer(&SelectedStandardizer))
        return;
    // A different probe file clears both kinds; the log notes this only for a calibration.
    if (m_Progress.claim(SelectedStandardizer.Name) && calibration)
        qDebug().noquote() << QStringLiteral("数据清零。");
    // Saves the links, the form and the progress before the dialog. LoadConfig after the dialog
    // takes back whatever the config file then holds, so points stored by the dialog reach the
    // page.
    SaveConfig();

    QStringList setPointTexts;
    // SetPoints hold the last accepted start's points; before any start, this log line is empty.
    for (double point : SetPoints)
        setPointTexts << QString::number(point);
    qDebug().noquote() << (calibration ? QStringLiteral("手动校准") : QStringLiteral("手动验证"));
    qDebug().noquote() << QStringLiteral("校准文件：") + SelectedStandardizer.Name;
    qDebug().noquote() << QStringLiteral("校准温度：") + setPointTexts.join(QLatin1Char(','));
    {
        // The dialog is scoped so that it is gone before the page reloads.
        ThermistorManual dialog;
        dialog.SetDeviceFactory(m_Factory);
        dialog.SetSystemInfo(m_SystemInfo);
        dialog.SetMode(!calibration);
        dialog.exec();
    }
    LoadConfig();
}
