/*
 * Runs the temperature-instrument registry page: a form for one instrument, a link group and a
 * table of every stored instrument. SetSystemInfo must run first; it copies the user, whose rights
 * enable the buttons, and loads the combos and rows. A click on a table row loads that record into
 * the form and keeps its Number, which Delete then uses. Add and Modify read the form through
 * GetFormData. Each successful change refreshes the table and writes an audit entry. The link test
 * runs on a WorkerGuard worker, and its outcome returns through MessageBox_signals to the slot
 * that closes the waiting notice.
 */
#include "registries/Electrometer.h"

#include "data/AuditCode.h"
#include "instruments/collector/Collection8403A.h"
#include "registries/RecordLookup.h"
#include "registries/RememberedValues.h"
#include "widgets/DateTimeField.h"
#include "widgets/TextRoom.h"
#include "widgets/QWaiting.h"
#include "widgets/WorkerGuard.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>

#include <memory>

namespace {
// The three categories are the keys under which RememberedValues keeps the texts earlier typed
// into the editable name, model and manufacturer combos.
const QString NameCategory = QStringLiteral("测温仪设备名称");
const QString ModelCategory = QStringLiteral("测温仪设备型号");
const QString ManufacturerCategory = QStringLiteral("测温仪设备制造单位");
// Network and Serial are the stored words for the link kind. The combo shows them translated, and
// Tool::toStoredText maps the shown text back before any comparison.
const QString Network = QStringLiteral("网络");
const QString Serial = QStringLiteral("串口");
// The validity date, typed and stored to the minute.
const QString ValidityFormat = QStringLiteral("yyyy-MM-dd hh:mm");

// What a link test's worker hands back to the GUI thread.
struct ScanResult
{
    // The worker sets title to the warning title first, and changes it to the information title
    // only once a serial number has been read.
    QString title;
    QString text;
    QString serialNumber;
};
} // namespace

Electrometer::Electrometer(QWidget *parent)
    : QWidget(parent)
    , m_LinkKinds{Network, Serial}
    , m_States{QStringLiteral("正常"), QStringLiteral("过期")}
    , m_BaudRates(QStringLiteral("4800,9600,14400,19200,38400,56000,57600,115200").split(QLatin1Char(',')))
{
    setupUi();
    m_QuestionTitle = tr("提示");
    m_WarningTitle = tr("警告");
    setAutoFillBackground(true);
    setPalette(QPalette(QColor(240, 240, 240)));
    m_Guard = new WorkerGuard(this);
    // The finish callback of a link test reports through this signal. The slot hides the waiting
    // notice before showing the message.
    connect(this, &Electrometer::MessageBox_signals, this, &Electrometer::MessageBox_slots);
}

Electrometer::~Electrometer()
{
    // A running test's worker uses its collector until it returns; its result
    // has nobody left to show it to.
    m_Destroying = true;
    // The flag is set before the wait, so a finish callback that still runs sees it and touches no
    // widget.
    m_Guard->wait();
}

void Electrometer::setupUi()
{
    setObjectName(QStringLiteral("Electrometer"));
    setWindowTitle(QStringLiteral("Electrometer"));
    setStyleSheet(QStringLiteral("font: 16pt \"宋体\";"));

    gridLayout_2 = new QGridLayout(this);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));

    groupBox_DeviceName = new QGroupBox(tr("设备信息"), this);
    groupBox_DeviceName->setObjectName(QStringLiteral("groupBox_DeviceName"));
    auto *fields = new QGridLayout(groupBox_DeviceName);

    // A caption wraps at its spaces rather than widen the page beyond a
    // laptop's width (the English captions are twice as wide as the Chinese);
    // one without a space, as a Chinese one, keeps its line.
    auto label = [](QWidget *box, const char *name, const QString &text) {
        auto *l = new QLabel(text, box);
        l->setObjectName(QLatin1String(name));
        l->setWordWrap(text.contains(QLatin1Char(' ')));
        return l;
    };
    auto line = [](QWidget *box, const char *name, const QString &text = QString()) {
        auto *e = new QLineEdit(text, box);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    auto combo = [](QWidget *box, const char *name, bool editable) {
        auto *c = new QComboBox(box);
        c->setObjectName(QLatin1String(name));
        c->setEditable(editable);
        return c;
    };

    QWidget *info = groupBox_DeviceName;
    label_CalibrationState = label(info, "label_CalibrationState", tr("校准状态："));
    comboBox_CalibrationState = combo(info, "comboBox_CalibrationState", false);
    label_Number = label(info, "label_Number", tr("编号："));
    lineEdit_Number = line(info, "lineEdit_Number");
    label_DeviceName = label(info, "label_DeviceName", tr("名称："));
    comboBox_DeviceName = combo(info, "comboBox_DeviceName", true);
    label_DeviceModel = label(info, "label_DeviceModel", tr("设备型号："));
    comboBox_DeviceModel = combo(info, "comboBox_DeviceModel", true);
    label_SerialNumber = label(info, "label_SerialNumber", tr("序列号："));
    lineEdit_SerialNumber = line(info, "lineEdit_SerialNumber");
    label_Manufacturer = label(info, "label_Manufacturer", tr("制造单位："));
    comboBox_Manufacturer = combo(info, "comboBox_Manufacturer", true);
    label_CalibrationCycle = label(info, "label_CalibrationCycle", tr("有效期："));
    lineEdit_CalibrationCycle = line(info, "lineEdit_CalibrationCycle");
    label_Uncertain = label(info, "label_Uncertain", tr("不确定度："));
    lineEdit_Uncertain = line(info, "lineEdit_Uncertain");
    label_CertificateNumber = label(info, "label_CertificateNumber", tr("证书号："));
    lineEdit_CertificateNumber = line(info, "lineEdit_CertificateNumber");

    fields->addWidget(label_CalibrationState, 0, 0);
    fields->addWidget(comboBox_CalibrationState, 0, 1);
    fields->addWidget(label_Number, 0, 2);
    fields->addWidget(lineEdit_Number, 0, 3);
    fields->addWidget(label_DeviceName, 0, 4);
    fields->addWidget(comboBox_DeviceName, 0, 5);
    fields->addWidget(label_DeviceModel, 1, 0);
    fields->addWidget(comboBox_DeviceModel, 1, 1);
    fields->addWidget(label_SerialNumber, 1, 4);
    fields->addWidget(lineEdit_SerialNumber, 1, 5);
    fields->addWidget(label_Manufacturer, 2, 0);
    fields->addWidget(comboBox_Manufacturer, 2, 1);
    fields->addWidget(label_CalibrationCycle, 2, 4);
    fields->addWidget(lineEdit_CalibrationCycle, 2, 5);
    fields->addWidget(label_Uncertain, 3, 0);
    fields->addWidget(lineEdit_Uncertain, 3, 1);
    fields->addWidget(label_CertificateNumber, 3, 4);
    fields->addWidget(lineEdit_CertificateNumber, 3, 5);
    // The stretches go to columns 1, 3 and 5, where the inputs sit, so extra width goes to the
    // inputs and not to the captions.
    fields->setColumnStretch(1, 2);
    fields->setColumnStretch(3, 1);
    fields->setColumnStretch(5, 3);

    groupBox_DeviceName_2 = new QGroupBox(tr("操作区"), this);
    groupBox_DeviceName_2->setObjectName(QStringLiteral("groupBox_DeviceName_2"));
    gridLayout_3 = new QGridLayout(groupBox_DeviceName_2);
    gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
    QWidget *link = groupBox_DeviceName_2;
    label_Communication = label(link, "label_Communication", tr("通讯方式："));
    comboBox_Communication = combo(link, "comboBox_Communication", false);
    pushButton_Scan = new QPushButton(tr("测试"), link);
    pushButton_Scan->setObjectName(QStringLiteral("pushButton_Scan"));
    label_Com = label(link, "label_Com", tr("端口号："));
    // This default address is shown while the link is a network one. The same edit holds the
    // address and the baud-rate edit holds the port.
    lineEdit_Com = line(link, "lineEdit_Com", QStringLiteral("192.168.1.1"));
    TextRoom::holdText(lineEdit_Com, QStringLiteral("000.000.000.000"));
    comboBox_Com = combo(link, "comboBox_Com", false);
    comboBox_Com->setMaximumWidth(220);
    label_BaudRate = label(link, "label_BaudRate", tr("波特率："));
    // The second edit holds the network port. Up to six characters are allowed.
    lineEdit_BaudRate = line(link, "lineEdit_BaudRate", QStringLiteral("5980"));
    lineEdit_BaudRate->setMaxLength(6);
    comboBox_BaudRate = combo(link, "comboBox_BaudRate", false);

    auto pair = [](QWidget *a, QWidget *b) {
        auto *row = new QHBoxLayout();
        row->addWidget(a);
        row->addWidget(b);
        return row;
    };
    gridLayout_3->addWidget(label_Communication, 0, 0);
    // Each pair holds a network edit and a serial combo side by side. Communication_clicked shows
    // one of each pair and hides the other.
    gridLayout_3->addLayout(pair(comboBox_Communication, pushButton_Scan), 0, 1);
    gridLayout_3->addWidget(label_Com, 1, 0);
    gridLayout_3->addLayout(pair(lineEdit_Com, comboBox_Com), 1, 1);
    gridLayout_3->addWidget(label_BaudRate, 2, 0);
    gridLayout_3->addLayout(pair(lineEdit_BaudRate, comboBox_BaudRate), 2, 1);
    auto *buttons = new QHBoxLayout();
    auto button = [&](const char *name, const QString &text) {
        auto *b = new QPushButton(text, link);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
        return b;
    };
    pushButton_Delete = button("pushButton_Delete", tr("删除"));
    pushButton_Modify = button("pushButton_Modify", tr("修改"));
    pushButton_Add = button("pushButton_Add", tr("添加"));
    // The buttons go in row 4 of the link grid, leaving row 3 empty.
    gridLayout_3->addLayout(buttons, 4, 0, 1, 2);

    tableWidget_List = new QTableWidget(this);
    tableWidget_List->setObjectName(QStringLiteral("tableWidget_List"));

    gridLayout_2->addWidget(groupBox_DeviceName, 0, 0);
    gridLayout_2->addWidget(groupBox_DeviceName_2, 0, 1);
    gridLayout_2->addWidget(tableWidget_List, 1, 0, 1, 2);
    // The instrument form takes five parts of the width for each part the link group gets. The
    // table row takes all the extra height.
    gridLayout_2->setColumnStretch(0, 5);
    gridLayout_2->setColumnStretch(1, 1);
    gridLayout_2->setRowStretch(1, 1);

    connect(pushButton_Scan, &QPushButton::clicked, this, &Electrometer::Scan_clicked);
    connect(pushButton_Add, &QPushButton::clicked, this, &Electrometer::Add_clicked);
    connect(pushButton_Modify, &QPushButton::clicked, this, &Electrometer::Modify_clicked);
    connect(pushButton_Delete, &QPushButton::clicked, this, &Electrometer::Delete_clicked);
    // This is connected before InitComboBoxes fills the combo, so filling it already switches the
    // link widgets.
    connect(comboBox_Communication, &QComboBox::currentTextChanged, this, &Electrometer::Communication_clicked);
    connect(tableWidget_List, &QTableWidget::cellClicked, this, &Electrometer::TableWidget_clicked);
}

void Electrometer::SetSystemInfo(Struct_SystemInfo *info)
{
    m_SystemInfo = info;
    // With no record, the user stays default-constructed. The rights checks in InitTable then run
    // against that empty user.
    if (info)
        m_CurrentUser = info->CurrentUser;
    // InitTable reads m_CurrentUser for the button rights, so the user has to be copied before it
    // runs.
    InitTable();
    InitComboBoxes();
    RefreshTable();
}

void Electrometer::InitTable()
{
    const QStringList headers = {tr("编号"),     tr("设备名称"), tr("设备型号"), tr("制造单位"),
                                 tr("设备序列号"), tr("校准状态"), tr("证书编号"), tr("有效期"),
                                 tr("不确定度"), tr("通讯方式"), tr("Ip地址/端口号"), tr("端口号/波特率")};
    // There are twelve columns, in the same order as the cells RefreshTable writes for each row.
    tableWidget_List->setColumnCount(headers.size());
    tableWidget_List->setHorizontalHeaderLabels(headers);
    tableWidget_List->verticalHeader()->setVisible(false);
    tableWidget_List->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tableWidget_List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidget_List->setSelectionBehavior(QAbstractItemView::SelectRows);

    DateTimeField::setUp(lineEdit_CalibrationCycle, ValidityFormat);
    // A new form starts with the current time as its validity, in the minute format the stored
    // records use.
    lineEdit_CalibrationCycle->setText(QDateTime::currentDateTime().toString(ValidityFormat));

    pushButton_Add->setEnabled(Tool::hasRight(QStringLiteral("测温仪添加"), m_CurrentUser));
    pushButton_Modify->setEnabled(Tool::hasRight(QStringLiteral("测温仪修改"), m_CurrentUser));
    pushButton_Delete->setEnabled(Tool::hasRight(QStringLiteral("测温仪删除"), m_CurrentUser));
    pushButton_Scan->setEnabled(Tool::hasRight(QStringLiteral("通信设置"), m_CurrentUser));
}

void Electrometer::InitComboBoxes()
{
    for (QComboBox *box : {comboBox_DeviceName, comboBox_DeviceModel, comboBox_Manufacturer})
        box->clear();
    RememberedValues::load(comboBox_DeviceName, NameCategory);
    RememberedValues::load(comboBox_DeviceModel, ModelCategory);
    RememberedValues::load(comboBox_Manufacturer, ManufacturerCategory);

    // Filling the empty box makes network current, which shows its widgets.
    comboBox_Communication->clear();
    comboBox_Communication->addItems(Tool::translateList(m_LinkKinds));
    comboBox_CalibrationState->clear();
    comboBox_CalibrationState->addItems(Tool::translateList(m_States));
}

void Electrometer::Communication_clicked(QString kind)
{
    // The shown text is mapped back to the stored word. An empty text, as while the combo is being
    // cleared, matches neither kind and changes nothing.
    const QString word = Tool::toStoredText(kind);
    if (word == Serial) {
        label_Com->setText(tr("串口号："));
        label_BaudRate->setText(tr("波特率："));
        lineEdit_Com->hide();
        lineEdit_BaudRate->hide();
        comboBox_Com->show();
        comboBox_BaudRate->show();
        comboBox_Com->clear();
        comboBox_BaudRate->clear();
        // The serial port list is read again at each switch to serial, so ports that have appeared
        // since then are offered.
        comboBox_Com->addItems(Tool::serialPortNames());
        comboBox_BaudRate->addItems(m_BaudRates);
    } else if (word == Network) {
        // Switching back to network keeps whatever address and port were typed before.
        label_Com->setText(tr("IP地址："));
        label_BaudRate->setText(tr("端口号："));
        comboBox_Com->hide();
        comboBox_BaudRate->hide();
        lineEdit_Com->show();
        lineEdit_BaudRate->show();
    }
}

void Electrometer::RefreshTable()
{
    tableWidget_List->setRowCount(0);
    QList<Tool::Struct_Electrometer> devices;
    // The rows are appended in the order the query returns them. The stored calibration state and
    // link kind are turned into display texts.
    Tool::getElectrometer(devices, QString());
    for (const Tool::Struct_Electrometer &device : devices) {
        const int row = tableWidget_List->rowCount();
        tableWidget_List->insertRow(row);
        const QStringList cells = {device.Number,
                                   device.DeviceName,
                                   device.DeviceModel,
                                   device.Manufacturer,
                                   device.SerialNumber,
                                   Tool::toDisplayText(device.CalibrationState),
                                   device.CertificateNumber,
                                   device.CalibrationCycle,
                                   device.Uncertain,
                                   Tool::toDisplayText(device.SignalMode),
                                   device.IP_COM,
                                   device.Port_BaudRate};
        for (int column = 0; column < cells.size(); ++column)
            tableWidget_List->setItem(row, column, new QTableWidgetItem(cells.at(column)));
    }
    QHeaderView *header = tableWidget_List->horizontalHeader();
    // Stretching is turned off so that the last column is also sized to its contents. It is then
    // turned back on, so that column fills the width that is left.
    header->setStretchLastSection(false);
    tableWidget_List->resizeColumnsToContents();
    header->setStretchLastSection(true);
}

void Electrometer::ShowDevice(Tool::Struct_Electrometer device)
{
    lineEdit_Number->setText(device.Number);
    lineEdit_SerialNumber->setText(device.SerialNumber);
    lineEdit_CertificateNumber->setText(device.CertificateNumber);
    lineEdit_CalibrationCycle->setText(device.CalibrationCycle);
    lineEdit_Uncertain->setText(device.Uncertain);
    comboBox_DeviceName->setCurrentText(device.DeviceName);
    comboBox_DeviceModel->setCurrentText(device.DeviceModel);
    comboBox_Manufacturer->setCurrentText(device.Manufacturer);
    comboBox_CalibrationState->setCurrentText(Tool::toDisplayText(device.CalibrationState));
    // Selecting the link kind first fires Communication_clicked. That shows the matching widgets
    // and, for serial, refills the port and rate lists before the lookups below run in them.
    comboBox_Communication->setCurrentText(Tool::toDisplayText(device.SignalMode));

    if (device.SignalMode == Network) {
        lineEdit_Com->setText(device.IP_COM);
        lineEdit_BaudRate->setText(device.Port_BaudRate);
    } else if (device.SignalMode == Serial) {
        // An absent port or a rate not offered leaves that choice as it is.
        const int port = comboBox_Com->findText(device.IP_COM);
        if (port >= 0)
            comboBox_Com->setCurrentIndex(port);
        const int rate = comboBox_BaudRate->findText(device.Port_BaudRate);
        if (rate >= 0)
            comboBox_BaudRate->setCurrentIndex(rate);
    }
}

int Electrometer::GetFormData(Tool::Struct_Electrometer &device)
{
    device.Number = lineEdit_Number->text();
    device.SerialNumber = lineEdit_SerialNumber->text();
    device.CertificateNumber = lineEdit_CertificateNumber->text();
    device.CalibrationCycle = lineEdit_CalibrationCycle->text();
    device.Uncertain = lineEdit_Uncertain->text();
    device.DeviceName = comboBox_DeviceName->currentText();
    device.DeviceModel = comboBox_DeviceModel->currentText();
    device.Manufacturer = comboBox_Manufacturer->currentText();
    device.CalibrationState = Tool::toStoredText(comboBox_CalibrationState->currentText());
    device.SignalMode = Tool::toStoredText(comboBox_Communication->currentText());
    // Any kind other than network takes its address and rate from the serial combos.
    if (device.SignalMode == Network) {
        device.IP_COM = lineEdit_Com->text();
        device.Port_BaudRate = lineEdit_BaudRate->text();
    } else {
        device.IP_COM = comboBox_Com->currentText();
        device.Port_BaudRate = comboBox_BaudRate->currentText();
    }

    // The texts are remembered before the checks below, so they are kept even when the form is
    // refused.
    RememberedValues::remember(this, comboBox_DeviceName, NameCategory, device.DeviceName);
    RememberedValues::remember(this, comboBox_DeviceModel, ModelCategory, device.DeviceModel);
    RememberedValues::remember(this, comboBox_Manufacturer, ManufacturerCategory, device.Manufacturer);

    // The checks run in this order and the first missing field wins. An empty Number together with
    // an empty name gives 1.
    if (device.Number.isEmpty())
        return 1;
    if (device.DeviceName.isEmpty())
        return 2;
    if (device.SerialNumber.isEmpty())
        return 3;
    return 0;
}

void Electrometer::warn(const QString &text)
{
    QMessageBox::information(this, m_WarningTitle, text);
}

bool Electrometer::findDevice(const QString &number, Tool::Struct_Electrometer *device)
{
    // The lookup is by Number, through the same query that fills the table.
    return findRecord(&Tool::getElectrometer, number, device);
}

void Electrometer::Add_clicked()
{
    Tool::Struct_Electrometer device;
    // Every nonzero code is refused with the same message; which field is missing is not shown.
    if (GetFormData(device) > 0) {
        warn(tr("请先输入参数！"));
        return;
    }
    if (!Tool::addElectrometer(device)) {
        // A failed insert is reported as a repeated number or name. RefreshTable and the audit
        // entry run only after a success.
        warn(tr("添加数据失败！") + QLatin1Char('\n') + tr("编号或名称重复。"));
        return;
    }
    RefreshTable();
    Tool::SaveAuditLog(AuditCode::ElectrometerAdd, m_CurrentUser.Name, tr("测温仪添加：") + device.DeviceName);
}

void Electrometer::Modify_clicked()
{
    Tool::Struct_Electrometer device;
    if (GetFormData(device) > 0) {
        warn(tr("请先输入参数！"));
        return;
    }
    // An update of a Number that is not there changes nothing and is no modification.
    Tool::Struct_Electrometer stored;
    // The Number is taken from the form, not from the selected row. Editing the Number field and
    // pressing Modify therefore targets whatever record has that Number, and fails if there is
    // none.
    if (!findDevice(device.Number, &stored) || !Tool::ModifyElectrometer(device)) {
        warn(tr("修改数据失败!"));
        return;
    }
    RefreshTable();
    Tool::SaveAuditLog(AuditCode::ElectrometerModify, m_CurrentUser.Name, tr("测温仪修改：") + device.DeviceName);
}

void Electrometer::Delete_clicked()
{
    // The Number to delete comes from the last row clicked, not from the form's Number field.
    if (m_SelectedNumber.isEmpty()) {
        warn(tr("请先选择设备"));
        return;
    }
    const auto answer = QMessageBox::information(this, m_QuestionTitle,
                                                 tr("是否删除编号") + m_SelectedNumber + QStringLiteral("?"),
                                                 QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    // An instrument deleted already (a second delete) is a failure, not a deletion.
    Tool::Struct_Electrometer stored;
    if (!findDevice(m_SelectedNumber, &stored) || !Tool::deleteElectrometer(m_SelectedNumber)) {
        warn(tr("删除数据库失败!"));
        return;
    }
    RefreshTable();
    Tool::SaveAuditLog(AuditCode::ElectrometerDelete, m_CurrentUser.Name, tr("测温仪删除编号为：") + m_SelectedNumber);
}

void Electrometer::TableWidget_clicked(int, int)
{
    const QList<QTableWidgetItem *> selected = tableWidget_List->selectedItems();
    if (selected.isEmpty())
        return;
    // The clicked row and column are ignored. The row of the first selected item is used instead,
    // and its column 0 holds the Number.
    const QTableWidgetItem *numberItem = tableWidget_List->item(selected.first()->row(), 0);
    if (!numberItem)
        return;
    Tool::Struct_Electrometer device;
    if (!findDevice(numberItem->text(), &device)) {
        // Deleted meanwhile: the form stays as it was, and nothing was viewed.
        warn(tr("读取数据失败!"));
        return;
    }
    ShowDevice(device);
    // The Number is kept only after the record was found and shown, so Delete acts on what the
    // form shows.
    m_SelectedNumber = device.Number;
    // Each successful row view writes an audit entry.
    Tool::SaveAuditLog(AuditCode::ElectrometerView, m_CurrentUser.Name, tr("测温仪查看：") + device.DeviceName);
}

bool Electrometer::IsTesting() const
{
    return m_Guard->isBusy();
}

void Electrometer::Scan_clicked()
{
    // Only one link test runs at a time. A click while one is busy is ignored.
    if (m_Guard->isBusy())
        return;
    m_ScanMode = Tool::toStoredText(comboBox_Communication->currentText());
    if (m_ScanMode == Network) {
        m_ScanAddress = lineEdit_Com->text();
        m_ScanRate = lineEdit_BaudRate->text();
    } else {
        m_ScanAddress = comboBox_Com->currentText();
        m_ScanRate = comboBox_BaudRate->currentText();
    }

    m_Waiting = new QWaiting(this);
    m_Waiting->setText(tr("通信测试中，请稍等..."));
    m_Waiting->show();

    // A collector for this test alone: freed when the worker has returned.
    auto collector = std::make_shared<Collection8403A>();
    auto result = std::make_shared<ScanResult>();
    // The worker gets copies of the settings and of the translated texts, so it reads no member
    // and no widget while it runs.
    const QString mode = m_ScanMode, address = m_ScanAddress, rate = m_ScanRate;
    const QString warning = m_WarningTitle, information = m_QuestionTitle;
    const QString failedOpen = tr("设备连接失败！"), failedSerial = tr("获取序列号失败！"), success = tr("测试成功！");
    m_Guard->start(
        [=] {
            result->title = warning;
            // If the link does not open, the test ends with the warning title and the
            // connection-failure text. No serial number is read.
            if (!collector->Open(mode, address, rate)) {
                result->text = failedOpen;
                return;
            }
            QString sn;
            const bool identified = collector->ReadSN(sn);
            // The collector is closed once the read is over, whether or not it succeeded.
            collector->Close();
            if (identified) {
                result->title = information;
                result->text = success;
                result->serialNumber = sn;
            } else {
                result->text = failedSerial;
            }
        },
        [this, collector, result]() mutable {
            // This drops the callback's share of the collector. The collector is freed once the
            // worker's share has gone as well.
            collector.reset();
            if (m_Destroying)
                return;
            // An empty serial number means the read failed, so the form's serial number field is
            // left as it is.
            if (!result->serialNumber.isEmpty()) {
                lineEdit_SerialNumber->setText(result->serialNumber);
                // The cursor moves to the start, so a long serial number shows its first
                // characters.
                lineEdit_SerialNumber->setCursorPosition(0);
            }
            emit MessageBox_signals(result->title, result->text);
        });
}

void Electrometer::MessageBox_slots(QString title, QString text)
{
    if (m_Waiting) {
        m_Waiting->hide();
        // The pointer is cleared, so a later message that comes without a running test finds no
        // notice to close.
        m_Waiting->deleteLater();
        m_Waiting = nullptr;
    }
    QMessageBox::information(this, title, text, QMessageBox::Ok);
}
