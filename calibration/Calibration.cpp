/*
 * Builds the calibration set-up dialog in code and fills its device, instrument, probe-file,
 * layout and programme lists from Tool's queries. It restores four remembered fields from
 * config.ini and saves them again when the dialog is destroyed. The constructor only builds and
 * connects widgets; SetSystemInfo must follow to install validators, fill the lists and load
 * values. On Next, the chosen entries are turned into a project record and a SetupCheck::Choice.
 * Both go into the shared settings record before the check decides whether the dialog is accepted.
 */
#include "calibration/Calibration.h"

#include "calibration/CalibrationConfig.h"
#include "calibration/SetupCheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSettings>
#include <QVBoxLayout>

namespace {
// All four keys sit under the group "Calibration" of config.ini, and LoadConfig and SaveConfig use
// the same keys.
const QString IntervalKey = QStringLiteral("Calibration/Interval");
const QString TemperatureKey = QStringLiteral("Calibration/AmbientTemperature");
const QString HumidityKey = QStringLiteral("Calibration/AmbientHumidity");
const QString PressureKey = QStringLiteral("Calibration/AmbientPressure");

// Enlarges the check box indicators and draws them with images from the resources, one for each
// state.
const QString CheckBoxStyle = QStringLiteral(
    "QCheckBox::indicator { width: 23px; height: 23px; }"
    "QCheckBox::indicator:checked { image: url(:/PCR/Image/Checkbox_checked.png); }"
    "QCheckBox::indicator:unchecked { image: url(:/PCR/Image/Checkbox_unchecked.png); }");

// The object name is set to the member name so that style sheets and lookups by name find the
// widget.
QLineEdit *lineEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

QComboBox *comboBox(QWidget *parent, const char *name)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    return combo;
}

// An edit followed by its unit.
QWidget *withUnit(QLineEdit *edit, QLabel *unit)
{
    // The row starts as a child of the edit's parent, and then the edit and its unit move into it.
    // A unit label created without a parent gets the row as its parent here, and adding the row to
    // a form lays it out inside the group box.
    auto *row = new QWidget(edit->parentWidget());
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    edit->setParent(row);
    unit->setParent(row);
    layout->addWidget(edit);
    layout->addWidget(unit);
    return row;
}

// Remembered values go back into the edits only when they would pass the
// edits' own checks; a hand-edited file cannot smuggle anything past them.
QString remembered(const QSettings &settings, const QString &key, bool (*valid)(const QString &))
{
    // A missing or empty key gives an empty edit. A value that fails its check is dropped rather
    // than shown.
    const QString text = settings.value(key, QString()).toString();
    return text.isEmpty() || valid(text) ? text : QString();
}

void remember(QSettings &settings, const QString &key, const QString &text, bool (*valid)(const QString &))
{
    // An empty field is saved, so clearing a field also clears what is remembered. Text that fails
    // its check leaves the earlier value as it was.
    if (text.isEmpty() || valid(text))
        settings.setValue(key, text);
}
} // namespace

Calibration::Calibration(QWidget *parent)
    : QDialog(parent)
{
    // BuildForm must run first because the connections below and the title are set on widgets it
    // creates.
    BuildForm();
    m_WarningTitle = tr("警告");
    setAutoFillBackground(true);
    setPalette(QPalette(QColor(240, 240, 240)));
    connect(pushButton_Next, &QPushButton::clicked, this, &Calibration::Next_clicked);
    connect(checkBox_Rate, &QCheckBox::clicked, this, &Calibration::Rate_clicked);
    connect(checkBox_Uniformity, &QCheckBox::clicked, this, &Calibration::Uniformity_clicked);
}

Calibration::~Calibration()
{
    // Saving happens on destruction, so the ambient values and interval are remembered whether the
    // dialog was accepted or cancelled.
    SaveConfig();
}

void Calibration::BuildForm()
{
    setObjectName(QStringLiteral("Calibration"));
    resize(592, 546);
    setWindowTitle(tr("设备校准"));
    setWindowIcon(QIcon(QStringLiteral(":/PCR/Image/Calibrate.png")));
    setStyleSheet(QStringLiteral("font: 14pt \"宋体\";"));

    auto *outer = new QVBoxLayout(this);
    groupBox_Calibration = new QGroupBox(tr("初始参数设置"), this);
    groupBox_Calibration->setObjectName(QStringLiteral("groupBox_Calibration"));
    outer->addWidget(groupBox_Calibration);
    auto *main = new QVBoxLayout(groupBox_Calibration);

    groupBox = new QGroupBox(tr("校准设置"), groupBox_Calibration);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto *settings = new QFormLayout(groupBox);
    lineEdit_ProjectName = lineEdit(groupBox, "lineEdit_ProjectName");
    lineEdit_Company = lineEdit(groupBox, "lineEdit_Company");
    lineEdit_ProjectRemarks = lineEdit(groupBox, "lineEdit_ProjectRemarks");
    lineEdit_AmbientTemperature = lineEdit(groupBox, "lineEdit_AmbientTemperature");
    // Only the temperature unit label is kept as a member, because InitView replaces its text with
    // the configured unit. The other units are fixed text.
    label_AmbientTemperature_1 = new QLabel(QStringLiteral("℃ "), groupBox);
    label_AmbientTemperature_1->setObjectName(QStringLiteral("label_AmbientTemperature_1"));
    lineEdit_AmbientHumidity = lineEdit(groupBox, "lineEdit_AmbientHumidity");
    lineEdit_AmbientPressure = lineEdit(groupBox, "lineEdit_AmbientPressure");
    lineEdit_Interval = lineEdit(groupBox, "lineEdit_Interval");
    settings->addRow(tr("项目名称："), lineEdit_ProjectName);
    settings->addRow(tr("送检单位："), lineEdit_Company);
    settings->addRow(tr("项目备注："), lineEdit_ProjectRemarks);
    settings->addRow(tr("环境温度："), withUnit(lineEdit_AmbientTemperature, label_AmbientTemperature_1));
    settings->addRow(tr("环境湿度："), withUnit(lineEdit_AmbientHumidity, new QLabel(QStringLiteral("%RH"))));
    settings->addRow(tr("环境压力："), withUnit(lineEdit_AmbientPressure, new QLabel(QStringLiteral("mbar"))));
    settings->addRow(tr("采集间隔："), withUnit(lineEdit_Interval, new QLabel(QStringLiteral("S"))));
    main->addWidget(groupBox);

    auto *choices = new QHBoxLayout;
    groupBox_1 = new QGroupBox(tr("设备选择"), groupBox_Calibration);
    groupBox_1->setObjectName(QStringLiteral("groupBox_1"));
    auto *devices = new QFormLayout(groupBox_1);
    comboBox_PCRList = comboBox(groupBox_1, "comboBox_PCRList");
    comboBox_ElectrometerList = comboBox(groupBox_1, "comboBox_ElectrometerList");
    comboBox_StandardizerList = comboBox(groupBox_1, "comboBox_StandardizerList");
    comboBox_Layout = comboBox(groupBox_1, "comboBox_Layout");
    devices->addRow(tr("PCR仪："), comboBox_PCRList);
    devices->addRow(tr("测温仪："), comboBox_ElectrometerList);
    devices->addRow(tr("通道文件："), comboBox_StandardizerList);
    devices->addRow(tr("布点图："), comboBox_Layout);
    choices->addWidget(groupBox_1);

    groupBox_2 = new QGroupBox(tr("校准项目"), groupBox_Calibration);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    auto *items = new QGridLayout(groupBox_2);
    // The lambda takes the member pointers by reference so that it assigns them, and it places
    // each check box in column 0 with its programme box in column 1.
    const auto addItem = [&](int row, QCheckBox *&box, const char *boxName, const QString &text, QComboBox *&combo,
                             const char *comboName) {
        box = new QCheckBox(text, groupBox_2);
        box->setObjectName(QString::fromLatin1(boxName));
        box->setStyleSheet(CheckBoxStyle);
        combo = comboBox(groupBox_2, comboName);
        items->addWidget(box, row, 0);
        items->addWidget(combo, row, 1);
    };
    addItem(0, checkBox_Uniformity, "checkBox_Uniformity", tr("均匀度校准"), comboBox_Uniformity, "comboBox_Uniformity");
    addItem(1, checkBox_Rate, "checkBox_Rate", tr("升降温速率校准"), comboBox_Rate, "comboBox_Rate");
    addItem(2, checkBox_Linear, "checkBox_Linear", tr("样本线性校准"), comboBox_Linear, "comboBox_Linear");
    // The programme boxes start disabled; Uniformity_clicked and Rate_clicked enable the first two
    // when their boxes are ticked.
    comboBox_Uniformity->setEnabled(false);
    comboBox_Rate->setEnabled(false);
    comboBox_Linear->setEnabled(false);
    choices->addWidget(groupBox_2);
    main->addLayout(choices);

    auto *bottom = new QHBoxLayout;
    lineEdit_Calibrated = lineEdit(groupBox_Calibration, "lineEdit_Calibrated");
    lineEdit_Checked = lineEdit(groupBox_Calibration, "lineEdit_Checked");
    pushButton_Next = new QPushButton(tr("下一步"), groupBox_Calibration);
    pushButton_Next->setObjectName(QStringLiteral("pushButton_Next"));
    bottom->addWidget(new QLabel(tr("校准员：")));
    bottom->addWidget(lineEdit_Calibrated);
    bottom->addWidget(new QLabel(tr("核验员：")));
    bottom->addWidget(lineEdit_Checked);
    bottom->addStretch();
    bottom->addWidget(pushButton_Next);
    main->addLayout(bottom);
}

void Calibration::SetSystemInfo(Struct_SystemInfo *info)
{
    m_SystemInfo = info;
    // With a null record the unit and user keep their defaults. The form is still set up, and
    // Next_clicked then skips every write to the record.
    if (info) {
        m_Unit = info->TemperatureUnit;
        m_CurrentUser = info->CurrentUser;
    }
    // The validators only restrict typing. Text put in by LoadConfig is filtered by remembered()
    // against SetupCheck's checks instead.
    InitView();
    InitLists();
    LoadConfig();
}

void Calibration::InitView()
{
    // Each validator has the dialog as its parent, so it is freed with the dialog.
    const auto validator = [this](const QString &pattern) {
        return new QRegularExpressionValidator(QRegularExpression(pattern), this);
    };
    lineEdit_AmbientTemperature->setValidator(validator(SetupCheck::temperaturePattern()));
    lineEdit_AmbientHumidity->setValidator(validator(SetupCheck::humidityPattern()));
    lineEdit_AmbientPressure->setValidator(validator(SetupCheck::pressurePattern()));
    lineEdit_Interval->setValidator(validator(SetupCheck::intervalPattern()));
    label_AmbientTemperature_1->setText(m_Unit);
    comboBox_Rate->setEnabled(false);
    comboBox_Uniformity->setEnabled(false);
    // Next can be pressed only by a user with the right "开始校准". For everyone else the form can be
    // filled but not submitted.
    pushButton_Next->setEnabled(Tool::hasRight(QStringLiteral("开始校准"), m_CurrentUser));
}

void Calibration::InitLists()
{
    // Each query fills a member list, and each entry is added to its box in the same order, so
    // item i of a box is entry i of its list. Next_clicked relies on that match.
    Tool::getPCRDevice(m_Devices, QString());
    for (const Tool::Struct_PCRDevice &device : qAsConst(m_Devices))
        comboBox_PCRList->addItem(device.Number + "-" + device.DeviceModel + "-" + device.SerialNumber);
    Tool::getElectrometer(m_Instruments, QString());
    for (const Tool::Struct_Electrometer &instrument : qAsConst(m_Instruments))
        comboBox_ElectrometerList->addItem(instrument.Number + "-" + instrument.DeviceModel + "-"
                                           + instrument.SerialNumber);
    Tool::getStandardizer(m_ProbeFiles, QString());
    for (const Tool::Struct_Standardizer &file : qAsConst(m_ProbeFiles))
        comboBox_StandardizerList->addItem(file.Number + "-" + file.Name);
    Tool::getCyclicFile(m_Programmes, QString());
    // One programme list feeds all three item boxes, so one index picks the programme in any of
    // them.
    for (const Tool::Struct_CyclicFile &programme : qAsConst(m_Programmes)) {
        const QString text = programme.Number + "-" + programme.Name;
        comboBox_Uniformity->addItem(text);
        comboBox_Rate->addItem(text);
        comboBox_Linear->addItem(text);
    }
    Tool::getLayout(m_Layouts, QString());
    for (const Tool::Struct_Layout &layout : qAsConst(m_Layouts))
        comboBox_Layout->addItem(layout.Name);
}

void Calibration::LoadConfig()
{
    // One settings object serves all four reads, so the file is opened once.
    const std::unique_ptr<QSettings> settings = CalibrationConfig::open();
    lineEdit_Interval->setText(remembered(*settings, IntervalKey, SetupCheck::isInterval));
    lineEdit_AmbientTemperature->setText(remembered(*settings, TemperatureKey, SetupCheck::isTemperature));
    lineEdit_AmbientHumidity->setText(remembered(*settings, HumidityKey, SetupCheck::isHumidity));
    lineEdit_AmbientPressure->setText(remembered(*settings, PressureKey, SetupCheck::isPressure));
}

void Calibration::SaveConfig()
{
    // The four writes go through one object and reach the file when it is destroyed at the end of
    // this method.
    const std::unique_ptr<QSettings> settings = CalibrationConfig::open();
    remember(*settings, TemperatureKey, lineEdit_AmbientTemperature->text(), SetupCheck::isTemperature);
    remember(*settings, HumidityKey, lineEdit_AmbientHumidity->text(), SetupCheck::isHumidity);
    remember(*settings, PressureKey, lineEdit_AmbientPressure->text(), SetupCheck::isPressure);
    remember(*settings, IntervalKey, lineEdit_Interval->text(), SetupCheck::isInterval);
}

void Calibration::Rate_clicked()
{
    // The box is enabled exactly when its item is ticked; its selection is used only when ticked.
    comboBox_Rate->setEnabled(checkBox_Rate->isChecked());
}

void Calibration::Uniformity_clicked()
{
    comboBox_Uniformity->setEnabled(checkBox_Uniformity->isChecked());
}

void Calibration::Next_clicked()
{
    SetupCheck::Choice choice;
    choice.ambientTemperature = lineEdit_AmbientTemperature->text();

    // An empty box gives -1, which the range tests below turn into "nothing chosen".
    const int device = comboBox_PCRList->currentIndex();
    const int instrument = comboBox_ElectrometerList->currentIndex();
    const int probeFile = comboBox_StandardizerList->currentIndex();
    const int layout = comboBox_Layout->currentIndex();
    choice.hasDevice = device >= 0 && device < m_Devices.size();
    choice.hasInstrument = instrument >= 0 && instrument < m_Instruments.size();
    choice.hasProbeFile = probeFile >= 0 && probeFile < m_ProbeFiles.size();
    choice.hasLayout = layout >= 0 && layout < m_Layouts.size();
    choice.hasProgramme = !m_Programmes.isEmpty();
    // When nothing is chosen, a default record is used so the project gets empty fields, and
    // SetupCheck reports the missing choice.
    const Tool::Struct_PCRDevice pcr = choice.hasDevice ? m_Devices.at(device) : Tool::Struct_PCRDevice();
    const Tool::Struct_Electrometer meter = choice.hasInstrument ? m_Instruments.at(instrument)
                                                                 : Tool::Struct_Electrometer();
    choice.probeFile = choice.hasProbeFile ? m_ProbeFiles.at(probeFile) : Tool::Struct_Standardizer();
    choice.layout = choice.hasLayout ? m_Layouts.at(layout) : Tool::Struct_Layout();

    // The instrument and probe file go into the shared record before the check, so they are
    // updated even when Next is refused.
    if (m_SystemInfo) {
        m_SystemInfo->CurrentElectrometer = meter;
        m_SystemInfo->CurrentStandardizer = choice.probeFile;
    }

    // Gives the programme's name only when its item is ticked and its index is in range, and empty
    // text otherwise.
    const auto programme = [this](QCheckBox *box, QComboBox *combo) {
        const int index = combo->currentIndex();
        return box->isChecked() && index >= 0 && index < m_Programmes.size() ? m_Programmes.at(index).Name
                                                                             : QString();
    };
    choice.uniformity = checkBox_Uniformity->isChecked();
    choice.rate = checkBox_Rate->isChecked();

    Tool::Struct_Calibration project;
    project.CalibrationName = lineEdit_ProjectName->text();
    project.Company = lineEdit_Company->text();
    project.ProjectRemarks = lineEdit_ProjectRemarks->text();
    // The project time is taken when Next is clicked, as local time to the second.
    project.Time = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    project.Interval = lineEdit_Interval->text();
    // The ambient temperature is typed in the display unit and stored as Celsius text with two
    // decimals.
    project.AmbientTemperature = Tool::toCelsiusText(choice.ambientTemperature, m_Unit, 2, false);
    project.AmbientHumidity = lineEdit_AmbientHumidity->text();
    project.AmbientPressure = lineEdit_AmbientPressure->text();
    project.Calibrated = lineEdit_Calibrated->text();
    project.Checked = lineEdit_Checked->text();
    project.PCRDeviceName = pcr.DeviceName;
    project.PCRDeviceModel = pcr.DeviceModel;
    project.PCRSerialNumber = pcr.SerialNumber;
    project.PCRManufacturer = pcr.Manufacturer;
    project.PCRCertificateNumber = pcr.CertificateNumber;
    project.ElectrometerName = meter.DeviceName;
    project.StandardizerName = choice.probeFile.Name;
    project.ChannelCount = choice.probeFile.ChannelCount;
    project.ChannelNumbers = choice.probeFile.ChannelNumbers;
    project.StandardizerSpare = choice.probeFile.Spare;
    project.UniformityFile = programme(checkBox_Uniformity, comboBox_Uniformity);
    project.RateFile = programme(checkBox_Rate, comboBox_Rate);
    project.LinearData = programme(checkBox_Linear, comboBox_Linear);
    project.LayoutName = choice.layout.Name;
    project.LayoutPoints = choice.layout.Points;
    // Written before the check, so a refused Next still leaves this project in the shared record.
    if (m_SystemInfo)
        m_SystemInfo->CurrentCalibration = project;

    // Empty text means every check passed. Otherwise the first problem is shown and the dialog
    // stays open for corrections.
    const QString problem = SetupCheck::problem(project, choice);
    if (!problem.isEmpty()) {
        QMessageBox::information(this, m_WarningTitle, problem, QMessageBox::Ok);
        return;
    }
    // Reached only after the checks pass, so a caller that gets Accepted finds the project, probe
    // file and instrument in the record.
    accept();
}
