/*
 * Dialog that edits one stored communication record and tests it against its device. SetDevice
 * must come first: it keeps the record, creates the driver and fills the link-kind box, whose
 * change handler swaps which inputs are visible. Scan_clicked writes the form into the record and
 * runs therad_Test on a worker through the guard. The result comes back through
 * MessageBox_signals. The testing flag is set on start and cleared only after the message box
 * closes, and it blocks OK, a second test and closing in between.
 */
#include "instruments/ui/ThermistorScan.h"

#include "data/Tool.h"
#include "instruments/DeviceFactory.h"
#include "instruments/Device.h"
#include "instruments/ToolComm.h"
#include "instruments/links/LinkKind.h"
#include "widgets/WorkerGuard.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

ThermistorScan::ThermistorScan(QWidget *parent)
    : QDialog(parent),
      baudRates(QStringLiteral("4800,9600,14400,19200,38400,56000,57600,115200").split(QLatin1Char(',')))
{
    BuildForm();
    guard = new WorkerGuard(this);
    // therad_Test emits this from the worker; with the default connection Qt queues it, so the
    // message box opens on the dialog's own thread.
    connect(this, &ThermistorScan::MessageBox_signals, this, &ThermistorScan::MessageBox_slots);
}

ThermistorScan::~ThermistorScan()
{
    // The test's worker uses the driver until it returns.
    guard->wait();
    // The dialog owns device; deleting a null pointer does nothing, so a dialog never given a
    // device also closes.
    delete device;
}

void ThermistorScan::BuildForm()
{
    setObjectName(QStringLiteral("ThermistorScan"));
    setWindowTitle(tr("通讯"));
    setWindowIcon(QIcon(QStringLiteral(":/PCR/Image/Standardizer.png")));
    setStyleSheet(QStringLiteral("font: 12pt \"宋体\";"));
    resize(359, 228);

    groupBox_DeviceName = new QGroupBox(tr("操作区"), this);
    groupBox_DeviceName->setObjectName(QStringLiteral("groupBox_DeviceName"));
    label_Communication = new QLabel(tr("通讯方式："), groupBox_DeviceName);
    label_Communication->setObjectName(QStringLiteral("label_Communication"));
    comboBox_Communication = new QComboBox(groupBox_DeviceName);
    comboBox_Communication->setObjectName(QStringLiteral("comboBox_Communication"));
    pushButton_Scan = new QPushButton(tr("测试"), groupBox_DeviceName);
    pushButton_Scan->setObjectName(QStringLiteral("pushButton_Scan"));
    label_Com = new QLabel(tr("端口号："), groupBox_DeviceName);
    label_Com->setObjectName(QStringLiteral("label_Com"));
    // TCP defaults, replaced only when SetDevice finds a TCP record.
    lineEdit_Com = new QLineEdit(QStringLiteral("192.168.1.1"), groupBox_DeviceName);
    lineEdit_Com->setObjectName(QStringLiteral("lineEdit_Com"));
    comboBox_Com = new QComboBox(groupBox_DeviceName);
    comboBox_Com->setObjectName(QStringLiteral("comboBox_Com"));
    label_BaudRate = new QLabel(tr("波特率："), groupBox_DeviceName);
    label_BaudRate->setObjectName(QStringLiteral("label_BaudRate"));
    lineEdit_BaudRate = new QLineEdit(QStringLiteral("5980"), groupBox_DeviceName);
    lineEdit_BaudRate->setObjectName(QStringLiteral("lineEdit_BaudRate"));
    lineEdit_BaudRate->setMaxLength(6);
    comboBox_BaudRate = new QComboBox(groupBox_DeviceName);
    comboBox_BaudRate->setObjectName(QStringLiteral("comboBox_BaudRate"));

    auto *rows = new QGridLayout(groupBox_DeviceName);
    rows->addWidget(label_Communication, 0, 0);
    rows->addWidget(comboBox_Communication, 0, 1);
    rows->addWidget(pushButton_Scan, 0, 2);
    rows->addWidget(label_Com, 1, 0);
    // Line edit and combo box share each cell; Communication_clicked shows only the one the link
    // kind uses.
    rows->addWidget(lineEdit_Com, 1, 1, 1, 2);
    rows->addWidget(comboBox_Com, 1, 1, 1, 2);
    rows->addWidget(label_BaudRate, 2, 0);
    rows->addWidget(lineEdit_BaudRate, 2, 1, 1, 2);
    rows->addWidget(comboBox_BaudRate, 2, 1, 1, 2);

    pushButton_OK = new QPushButton(tr("确定"), this);
    pushButton_OK->setObjectName(QStringLiteral("pushButton_OK"));
    auto *bottom = new QHBoxLayout();
    bottom->addStretch();
    bottom->addWidget(pushButton_OK);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(groupBox_DeviceName);
    layout->addLayout(bottom);

    connect(pushButton_Scan, &QPushButton::clicked, this, &ThermistorScan::Scan_clicked);
    connect(pushButton_OK, &QPushButton::clicked, this, &ThermistorScan::OK_clicked);
    // Passes the display text of the new selection; Communication_clicked turns it back into the
    // stored word.
    connect(comboBox_Communication, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { Communication_clicked(comboBox_Communication->itemText(index)); });
}

void ThermistorScan::SetDevice(Struct_CommSettings *record)
{
    settings = record;
    // Any earlier driver is freed before the new one replaces it; Scan_clicked refuses to test
    // while device is null.
    delete device;
    device = DeviceFactory::Create(record->Name);
    // Filling the empty box selects its first kind and shows that kind's rows.
    comboBox_Communication->addItems(Tool::translateList(DeviceFactory::LinkKinds(record->Name)));
    // The box holds display text, so the stored mode is converted before the search; if it is not
    // found, the first kind stays selected.
    const int stored = comboBox_Communication->findText(Tool::toDisplayText(record->Mode));
    if (stored >= 0)
        comboBox_Communication->setCurrentIndex(stored);

    switch (LinkWord::Kind(record->Mode)) {
    case LinkKind::Tcp:
        lineEdit_Com->setText(record->IP);
        lineEdit_BaudRate->setText(record->Port);
        break;
    case LinkKind::Serial:
        // The port and baud lists were just refilled by the kind change. A stored value missing
        // from them leaves the first entry selected.
        if (comboBox_Com->findText(record->IP) >= 0)
            comboBox_Com->setCurrentText(record->IP);
        if (comboBox_BaudRate->findText(record->Port) >= 0)
            comboBox_BaudRate->setCurrentText(record->Port);
        break;
    case LinkKind::Bluetooth:
        if (comboBox_Com->findText(record->IP) >= 0)
            comboBox_Com->setCurrentText(record->IP);
        break;
    case LinkKind::None:
        break;
    }
}

void ThermistorScan::Communication_clicked(QString kind)
{
    // Rebuilds the two input rows for the kind: serial and Bluetooth use the combo boxes, TCP the
    // line edits.
    switch (LinkWord::Kind(Tool::toStoredText(kind))) {
    case LinkKind::Serial:
        label_Com->setText(tr("串口号："));
        label_BaudRate->setText(tr("波特率："));
        lineEdit_Com->hide();
        comboBox_Com->show();
        comboBox_Com->clear();
        // The port list is read afresh each time serial is chosen.
        comboBox_Com->addItems(Tool::serialPortNames());
        lineEdit_BaudRate->hide();
        comboBox_BaudRate->show();
        comboBox_BaudRate->clear();
        comboBox_BaudRate->addItems(baudRates);
        break;
    case LinkKind::Tcp:
        label_Com->setText(tr("IP地址："));
        label_BaudRate->setText(tr("端口号："));
        comboBox_Com->hide();
        lineEdit_Com->show();
        comboBox_BaudRate->hide();
        lineEdit_BaudRate->show();
        break;
    case LinkKind::Bluetooth: {
        label_Com->setText(tr("设备名："));
        label_BaudRate->setText(tr("空："));
        lineEdit_Com->hide();
        comboBox_Com->show();
        comboBox_Com->clear();
        // A transport for this search only; the search blocks about 1.5 s.
        ToolComm search;
        comboBox_Com->addItems(search.BleSearchNames());
        lineEdit_BaudRate->hide();
        comboBox_BaudRate->show();
        // Bluetooth has no second value, so the baud box stays empty.
        comboBox_BaudRate->clear();
        break;
    }
    case LinkKind::None:
        break;
    }
}

void ThermistorScan::WriteForm()
{
    // Reads back only the inputs the kind shows. Bluetooth has no port, so Port is cleared rather
    // than left from an earlier kind.
    settings->Mode = Tool::toStoredText(comboBox_Communication->currentText());
    switch (LinkWord::Kind(settings->Mode)) {
    case LinkKind::Tcp:
        settings->IP = lineEdit_Com->text();
        settings->Port = lineEdit_BaudRate->text();
        break;
    case LinkKind::Serial:
        settings->IP = comboBox_Com->currentText();
        settings->Port = comboBox_BaudRate->currentText();
        break;
    case LinkKind::Bluetooth:
        settings->IP = comboBox_Com->currentText();
        settings->Port.clear();
        break;
    case LinkKind::None:
        break;
    }
}

void ThermistorScan::OK_clicked()
{
    // OK is ignored during a test because the worker is reading this record.
    if (testing || !settings)
        return;
    WriteForm();
    accept();
}

void ThermistorScan::Scan_clicked()
{
    // A model without a driver has nothing to test.
    if (testing || !settings || !device)
        return;
    // The form goes into the record first, since the worker opens with the record's values, not
    // the inputs.
    WriteForm();
    pushButton_Scan->setEnabled(false);
    testing = true;
    guard->start([this] { therad_Test(); });
}

// On the worker: the record and the driver stay put while the dialog is testing.
void ThermistorScan::therad_Test()
{
    QString text;
    // Success needs both the open and ReadSN. The link is closed whether or not a serial number
    // came back.
    if (device->Open(settings->Mode, settings->IP, settings->Port)) {
        QString sn;
        const bool identified = device->ReadSN(sn);
        device->Close();
        text = identified ? tr("测试成功！") : tr("获取序列号失败！");
    } else {
        text = tr("设备连接失败！");
    }
    emit MessageBox_signals(tr("提示"), text);
}

void ThermistorScan::MessageBox_slots(QString title, QString text)
{
    QMessageBox::information(this, title, text, QMessageBox::Ok);
    // The button is enabled and testing cleared only after the modal box returns, so no new test
    // starts while a result is shown.
    pushButton_Scan->setEnabled(true);
    testing = false;
}

void ThermistorScan::reject()
{
    // Esc and the close button end here; neither may end a running test.
    if (testing || guard->isBusy())
        return;
    QDialog::reject();
}

void ThermistorScan::closeEvent(QCloseEvent *event)
{
    // The window's close button is refused in the same way, by ignoring the event.
    if (testing || guard->isBusy()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
