/*
 * Runs the PCR device registry page. setupUi builds the form, the operation buttons and the table.
 * SetSystemInfo must follow before use, since it loads the user, the rights, the remembered values
 * and the rows. A row click reads the stored record into the form and keeps its number for Delete.
 * Add and Modify read the form through GetFormData, write through Tool, refresh the table and log
 * an audit entry. Calibration states and default dates come from the replaceable CurrentTime
 * clock.
 */
#include "registries/PCRDevice.h"

#include "data/AuditCode.h"
#include "registries/CalibrationState.h"
#include "registries/RecordLookup.h"
#include "registries/RememberedValues.h"
#include "widgets/TextRoom.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// These categories key the remembered lists of the three editable combos: InitComboBoxes loads
// them and GetFormData adds to them.
const QString NameCategory = QStringLiteral("PCR设备名称");
const QString ModelCategory = QStringLiteral("PCR设备型号");
const QString ManufacturerCategory = QStringLiteral("PCR设备制造单位");
// MinuteFormat and DateMask match character for character, so a formatted time fills the masked
// date fields exactly.
const QString MinuteFormat = QStringLiteral("yyyy-MM-dd hh:mm");
const QString DateMask = QStringLiteral("0000-00-00 00:00");
// The characters a name, model, serial or certificate number, manufacturer or
// remark shows, and those a device number shows.
constexpr int TextCharacters = 20;
// setupUi applies these widths through TextRoom::holdCharacters.
constexpr int NumberCharacters = 14;
} // namespace

// The default reads the system clock. Replacing it changes the states in RefreshTable and
// ShowDevice and the initial dates set by InitTable.
std::function<QDateTime()> PCRDevice::CurrentTime = [] { return QDateTime::currentDateTime(); };

PCRDevice::PCRDevice(QWidget *parent)
    : QWidget(parent)
{
    setupUi();
    // This order must match the state combo's items, since RefreshTable and ShowDevice use the
    // CalibrationState value as an index into both.
    m_StateWords = QStringList{tr("未校"), tr("已校"), tr("过期")};
    m_QuestionTitle = tr("提示");
    m_WarningTitle = tr("警告");
    // Without autoFillBackground the palette's grey background would not be painted.
    setAutoFillBackground(true);
    setPalette(QPalette(QColor(240, 240, 240)));
}

void PCRDevice::setupUi()
{
    setObjectName(QStringLiteral("PCRDevice"));
    setWindowTitle(QStringLiteral("PCRDevice"));
    // A widget's style sheet also applies to its children, so every caption, field and table uses
    // this font.
    setStyleSheet(QStringLiteral("font: 16pt \"宋体\";"));

    gridLayout_2 = new QGridLayout(this);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));

    groupBox_DeviceName = new QGroupBox(tr("设备信息"), this);
    groupBox_DeviceName->setObjectName(QStringLiteral("groupBox_DeviceName"));
    auto *fields = new QGridLayout(groupBox_DeviceName);

    // A caption stands on its own line above its field.
    auto label = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text, groupBox_DeviceName);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto line = [this](const char *name) {
        auto *e = new QLineEdit(groupBox_DeviceName);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    auto combo = [this](const char *name, bool editable) {
        auto *c = new QComboBox(groupBox_DeviceName);
        c->setObjectName(QLatin1String(name));
        c->setEditable(editable);
        // A longer typed or remembered value scrolls in its field rather
        // than set the page's width.
        if (editable) {
            c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            c->setMinimumContentsLength(3);
        }
        return c;
    };

    label_Number = label("label_Number", tr("设备编号："));
    lineEdit_Number = line("lineEdit_Number");
    label_DeviceName = label("label_DeviceName", tr("名称："));
    comboBox_DeviceName = combo("comboBox_DeviceName", true);
    label_SerialNumber = label("label_SerialNumber", tr("序列号："));
    lineEdit_SerialNumber = line("lineEdit_SerialNumber");
    label_CalibrationCycle = label("label_CalibrationCycle", tr("校准周期："));
    lineEdit_CalibrationCycle = line("lineEdit_CalibrationCycle");
    label_CalibrationCycle1 = label("label_CalibrationCycle1", tr("月"));

    label_CalibrationState = label("label_CalibrationState", tr("校准状态："));
    comboBox_CalibrationState = combo("comboBox_CalibrationState", false);
    // The state combo is disabled because its value is always derived from the date and the cycle,
    // never typed.
    comboBox_CalibrationState->addItems({tr("未校"), tr("已校"), tr("过期")});
    comboBox_CalibrationState->setEnabled(false);
    label_DeviceModel = label("label_DeviceModel", tr("型号："));
    comboBox_DeviceModel = combo("comboBox_DeviceModel", true);
    label_CertificateNumber = label("label_CertificateNumber", tr("证书号："));
    lineEdit_CertificateNumber = line("lineEdit_CertificateNumber");
    label_CalibrationDate = label("label_CalibrationDate", tr("校准日期："));
    lineEdit_CalibrationDate = line("lineEdit_CalibrationDate");
    // GetFormData never reads this field back, and Modify copies the stored calibration date
    // instead.
    lineEdit_CalibrationDate->setEnabled(false);

    label_CalibrationMode = label("label_CalibrationMode", tr("校准方式："));
    comboBox_CalibrationMode = combo("comboBox_CalibrationMode", false);
    comboBox_CalibrationMode->addItems({tr("标准"), tr("内校")});
    label_AccuracyGrade = label("label_AccuracyGrade", tr("备注："));
    lineEdit_AccuracyGrade = line("lineEdit_AccuracyGrade");
    label_Manufacturer = label("label_Manufacturer", tr("制造单位："));
    comboBox_Manufacturer = combo("comboBox_Manufacturer", true);
    label_ResumptionDate = label("label_ResumptionDate", tr("复校日期："));
    // ShowDevice fills this field with the due date from CalibrationState::dueTime, or clears it
    // when there is no calibration date.
    lineEdit_Stability = line("lineEdit_Stability");
    lineEdit_Stability->setEnabled(false);

    for (QWidget *text : std::initializer_list<QWidget *>{comboBox_DeviceName, comboBox_DeviceModel,
                                                           lineEdit_SerialNumber, lineEdit_CertificateNumber,
                                                           comboBox_Manufacturer, lineEdit_AccuracyGrade})
        TextRoom::holdCharacters(text, TextCharacters);
    // The device number field gets a narrower width than the text fields.
    TextRoom::holdCharacters(lineEdit_Number, NumberCharacters);

    // Three rows of four fields, each under its caption; the unit of the
    // cycle stands beside its field and the dates use the room under it.
    const QList<QList<QPair<QLabel *, QWidget *>>> rows = {
        {{label_Number, lineEdit_Number},
         {label_DeviceName, comboBox_DeviceName},
         {label_SerialNumber, lineEdit_SerialNumber},
         {label_CalibrationCycle, lineEdit_CalibrationCycle}},
        {{label_CalibrationState, comboBox_CalibrationState},
         {label_DeviceModel, comboBox_DeviceModel},
         {label_CertificateNumber, lineEdit_CertificateNumber},
         {label_CalibrationDate, lineEdit_CalibrationDate}},
        {{label_CalibrationMode, comboBox_CalibrationMode},
         {label_AccuracyGrade, lineEdit_AccuracyGrade},
         {label_Manufacturer, comboBox_Manufacturer},
         {label_ResumptionDate, lineEdit_Stability}},
    };
    // RowGap goes on the captions of later rows, which keeps the 2-pixel vertical spacing between
    // a caption and its field.
    constexpr int RowGap = 8;
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            QLabel *caption = rows[r][c].first;
            if (r > 0)
                caption->setContentsMargins(0, RowGap, 0, 0);
            const bool last = c == rows[r].size() - 1;
            // Row r's captions take grid row 2r and its fields 2r+1. The last caption spans two
            // grid columns.
            fields->addWidget(caption, 2 * r, c, 1, last ? 2 : 1);
            // In the first row, the last field spans one column, which leaves cell (1,4) free for
            // the cycle's unit. Later rows let the date fields span both columns.
            fields->addWidget(rows[r][c].second, 2 * r + 1, c, 1, last && r > 0 ? 2 : 1);
        }
    }
    fields->addWidget(label_CalibrationCycle1, 1, 4);
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(2);
    fields->setContentsMargins(6, 6, 6, 6);
    // Column 0 gets a stretch of 1 and columns 1 to 3 get 3 each. Column 4, holding only the unit,
    // gets none.
    fields->setColumnStretch(0, 1);
    fields->setColumnStretch(1, 3);
    fields->setColumnStretch(2, 3);
    fields->setColumnStretch(3, 3);

    groupBox_Operation = new QGroupBox(tr("操作区"), this);
    groupBox_Operation->setObjectName(QStringLiteral("groupBox_Operation"));
    auto *buttons = new QVBoxLayout(groupBox_Operation);
    auto button = [&](const char *name, const QString &text) {
        auto *b = new QPushButton(text, groupBox_Operation);
        b->setObjectName(QLatin1String(name));
        b->setMinimumWidth(80);
        buttons->addWidget(b);
        return b;
    };
    pushButton_Add = button("pushButton_Add", tr("添加"));
    pushButton_Modify = button("pushButton_Modify", tr("修改"));
    pushButton_Delete = button("pushButton_Delete", tr("删除"));

    tableWidget_List = new QTableWidget(this);
    tableWidget_List->setObjectName(QStringLiteral("tableWidget_List"));

    gridLayout_2->addWidget(groupBox_DeviceName, 0, 0);
    gridLayout_2->addWidget(groupBox_Operation, 0, 1);
    gridLayout_2->addWidget(tableWidget_List, 1, 0, 1, 2);

    connect(pushButton_Add, &QPushButton::clicked, this, &PCRDevice::Add_clicked);
    connect(pushButton_Modify, &QPushButton::clicked, this, &PCRDevice::Modify_clicked);
    connect(pushButton_Delete, &QPushButton::clicked, this, &PCRDevice::Delete_clicked);
    // Delete acts on the number that a successful row click stores in m_SelectedNumber.
    connect(tableWidget_List, &QTableWidget::cellClicked, this, &PCRDevice::TableWidget_clicked);
}

void PCRDevice::SetSystemInfo(Struct_SystemInfo *info)
{
    m_SystemInfo = info;
    // With a null info, m_CurrentUser keeps its previous value, and InitTable's rights checks use
    // that.
    if (info)
        m_CurrentUser = info->CurrentUser;
    // The order matters: remembered values first, then the header, validator, dates and rights,
    // then the rows.
    InitComboBoxes();
    InitTable();
    RefreshTable();
}

void PCRDevice::InitComboBoxes()
{
    RememberedValues::load(comboBox_DeviceName, NameCategory);
    RememberedValues::load(comboBox_DeviceModel, ModelCategory);
    RememberedValues::load(comboBox_Manufacturer, ManufacturerCategory);
}

void PCRDevice::InitTable()
{
    const QStringList headers = {tr("校准状态"), tr("编号"),     tr("设备名称"), tr("设备型号"),
                                 tr("序列号"),   tr("制造单位"), tr("校准方式"), tr("校准日期"),
                                 tr("校准周期"), tr("证书编号"), tr("备注")};
    // RefreshTable fills its cells in this same order, and TableWidget_clicked reads the number
    // from column 1.
    tableWidget_List->setColumnCount(headers.size());
    tableWidget_List->setHorizontalHeaderLabels(headers);
    tableWidget_List->verticalHeader()->setVisible(false);
    tableWidget_List->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tableWidget_List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidget_List->setSelectionBehavior(QAbstractItemView::SelectRows);

    lineEdit_CalibrationCycle->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-0-9.]+$")), lineEdit_CalibrationCycle));
    // Both date fields start at the current minute until ShowDevice overwrites them.
    const QString now = CurrentTime().toString(MinuteFormat);
    for (QLineEdit *edit : {lineEdit_Stability, lineEdit_CalibrationDate}) {
        edit->setInputMask(DateMask);
        edit->setText(now);
        TextRoom::holdText(edit, DateMask);
    }

    // Rights are checked only here, against the user copied in SetSystemInfo, so the buttons
    // change only when InitTable runs again.
    pushButton_Add->setEnabled(Tool::hasRight(QStringLiteral("PCR设备添加"), m_CurrentUser));
    pushButton_Modify->setEnabled(Tool::hasRight(QStringLiteral("PCR设备修改"), m_CurrentUser));
    pushButton_Delete->setEnabled(Tool::hasRight(QStringLiteral("PCR设备删除"), m_CurrentUser));
}

void PCRDevice::RefreshTable()
{
    // All rows are dropped, then every device is read again with an empty filter.
    tableWidget_List->setRowCount(0);
    QList<Tool::Struct_PCRDevice> devices;
    Tool::getPCRDevice(devices, QString());
    // One instant is used for every row, so all states are judged against the same time.
    const QDateTime now = CurrentTime();
    for (const Tool::Struct_PCRDevice &device : devices) {
        const int row = tableWidget_List->rowCount();
        tableWidget_List->insertRow(row);
        const int state = CalibrationState::of(device.CalibrationDate, device.CalibrationCycle, now);
        // QStringList::value gives an empty string for a state outside the list.
        const QStringList cells = {m_StateWords.value(state),
                                   device.Number,
                                   device.DeviceName,
                                   device.DeviceModel,
                                   device.SerialNumber,
                                   device.Manufacturer,
                                   Tool::toDisplayText(device.CalibrationMode),
                                   device.CalibrationDate,
                                   device.CalibrationCycle,
                                   device.CertificateNumber,
                                   device.Remarks};
        for (int column = 0; column < cells.size(); ++column) {
            auto *item = new QTableWidgetItem(cells.at(column));
            // Only the state cell of an overdue device is shown in red.
            if (column == 0 && state == CalibrationState::Overdue)
                item->setForeground(QBrush(QColor(255, 0, 0), Qt::SolidPattern));
            tableWidget_List->setItem(row, column, item);
        }
    }
    QHeaderView *header = tableWidget_List->horizontalHeader();
    // With stretch off, resizeColumnsToContents gives the last column its content width. Turning
    // stretch back on lets that column fill the rest of the table.
    header->setStretchLastSection(false);
    tableWidget_List->resizeColumnsToContents();
    header->setStretchLastSection(true);
}

void PCRDevice::ShowDevice(Tool::Struct_PCRDevice device)
{
    lineEdit_Number->setText(device.Number);
    comboBox_DeviceName->setCurrentText(device.DeviceName);
    comboBox_DeviceModel->setCurrentText(device.DeviceModel);
    comboBox_Manufacturer->setCurrentText(device.Manufacturer);
    lineEdit_SerialNumber->setText(device.SerialNumber);
    // findText matches the display form of the mode. An unknown mode leaves the combo on its
    // previous choice.
    const int mode = comboBox_CalibrationMode->findText(Tool::toDisplayText(device.CalibrationMode));
    if (mode >= 0)
        comboBox_CalibrationMode->setCurrentIndex(mode);
    lineEdit_CalibrationDate->setText(device.CalibrationDate);
    lineEdit_CalibrationCycle->setText(device.CalibrationCycle);
    lineEdit_CertificateNumber->setText(device.CertificateNumber);
    lineEdit_AccuracyGrade->setText(device.Remarks);

    // Without a calibration date, the state is the first one and the due date is blank, and
    // dueTime is never called.
    if (device.CalibrationDate.isEmpty()) {
        comboBox_CalibrationState->setCurrentIndex(CalibrationState::Uncalibrated);
        lineEdit_Stability->clear();
        return;
    }
    lineEdit_Stability->setText(
        CalibrationState::dueTime(device.CalibrationDate, device.CalibrationCycle).toString(MinuteFormat));
    // The state index is computed against CurrentTime at display time, so it can differ from the
    // table's state if the clock moved on.
    comboBox_CalibrationState->setCurrentIndex(
        CalibrationState::of(device.CalibrationDate, device.CalibrationCycle, CurrentTime()));
}

int PCRDevice::GetFormData(Tool::Struct_PCRDevice &device)
{
    device.Number = lineEdit_Number->text();
    device.SerialNumber = lineEdit_SerialNumber->text();
    device.CalibrationCycle = lineEdit_CalibrationCycle->text();
    device.CertificateNumber = lineEdit_CertificateNumber->text();
    device.Remarks = lineEdit_AccuracyGrade->text();
    device.DeviceName = comboBox_DeviceName->currentText();
    device.DeviceModel = comboBox_DeviceModel->currentText();
    device.Manufacturer = comboBox_Manufacturer->currentText();
    // toStoredText turns the combo's display text into the stored form that toDisplayText reverses
    // in RefreshTable and ShowDevice.
    device.CalibrationMode = Tool::toStoredText(comboBox_CalibrationMode->currentText());

    // Remembering happens before the checks, so even an incomplete form adds its combo texts to
    // the lists.
    RememberedValues::remember(this, comboBox_DeviceName, NameCategory, device.DeviceName);
    RememberedValues::remember(this, comboBox_DeviceModel, ModelCategory, device.DeviceModel);
    RememberedValues::remember(this, comboBox_Manufacturer, ManufacturerCategory, device.Manufacturer);

    // The first missing field decides the code. Name, model, cycle, manufacturer and remark are
    // not required.
    if (device.Number.isEmpty())
        return 1;
    if (device.SerialNumber.isEmpty())
        return 2;
    if (device.CertificateNumber.isEmpty())
        return 3;
    return 0;
}

void PCRDevice::warn(const QString &text)
{
    QMessageBox::information(this, m_WarningTitle, text);
}

bool PCRDevice::findDevice(const QString &number, Tool::Struct_PCRDevice *device)
{
    return findRecord(&Tool::getPCRDevice, number, device);
}

void PCRDevice::Add_clicked()
{
    Tool::Struct_PCRDevice device;
    // Every nonzero code gets the same warning, and nothing is stored.
    if (GetFormData(device) > 0) {
        warn(tr("请先输入参数！"));
        return;
    }
    // A failed add is reported as a repeated number or serial number.
    if (!Tool::addPCRDevice(device)) {
        warn(tr("添加数据失败！") + QLatin1Char('\n') + tr("编号或序列号重复。"));
        return;
    }
    RefreshTable();
    // The audit entry is written only after a successful add and refresh.
    Tool::SaveAuditLog(AuditCode::PCRDeviceAdd, m_CurrentUser.Name, tr("PCR设备添加：") + device.DeviceName);
}

void PCRDevice::Modify_clicked()
{
    Tool::Struct_PCRDevice device;
    if (GetFormData(device) > 0) {
        warn(tr("请先输入参数！"));
        return;
    }
    // Only a device that is there can be modified; its calibration date stays.
    Tool::Struct_PCRDevice stored;
    // The Number field is the key. A changed number is looked up as a different device, and the
    // modify fails when none is stored.
    if (!findDevice(device.Number, &stored)) {
        warn(tr("修改数据失败!"));
        return;
    }
    device.CalibrationDate = stored.CalibrationDate;
    if (!Tool::ModifyPCRDevice(device)) {
        warn(tr("修改数据失败!"));
        return;
    }
    RefreshTable();
    Tool::SaveAuditLog(AuditCode::PCRDeviceModify, m_CurrentUser.Name, tr("PCR设备修改：") + device.DeviceName);
}

void PCRDevice::Delete_clicked()
{
    // m_SelectedNumber is set only by a row click that found its device.
    if (m_SelectedNumber.isEmpty()) {
        warn(tr("请先选择设备!"));
        return;
    }
    const auto answer = QMessageBox::information(this, m_QuestionTitle,
                                                 tr("是否删除编号") + m_SelectedNumber + QStringLiteral("?"),
                                                 QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    // A device deleted already (a second delete) is a failure, not a deletion.
    Tool::Struct_PCRDevice stored;
    // The || short-circuits, so deletePCRDevice runs only when the device was found.
    if (!findDevice(m_SelectedNumber, &stored) || !Tool::deletePCRDevice(m_SelectedNumber)) {
        warn(tr("删除数据失败!"));
        return;
    }
    RefreshTable();
    // The log names the number, since the record is gone.
    Tool::SaveAuditLog(AuditCode::PCRDeviceDelete, m_CurrentUser.Name, tr("PCR设备删除编号为：") + m_SelectedNumber);
}

void PCRDevice::TableWidget_clicked(int, int)
{
    // The click's row and column are ignored, and the selection decides the row instead.
    const QList<QTableWidgetItem *> selected = tableWidget_List->selectedItems();
    if (selected.isEmpty())
        return;
    // Column 1 holds the number, following InitTable's header order.
    const QTableWidgetItem *numberItem = tableWidget_List->item(selected.first()->row(), 1);
    if (!numberItem)
        return;
    Tool::Struct_PCRDevice device;
    if (!findDevice(numberItem->text(), &device)) {
        // Deleted meanwhile: the form stays as it was, and nothing was viewed.
        warn(tr("读取数据失败!"));
        return;
    }
    ShowDevice(device);
    // The number becomes Delete's target only after the device was shown.
    m_SelectedNumber = device.Number;
    Tool::SaveAuditLog(AuditCode::PCRDeviceView, m_CurrentUser.Name, tr("PCR设备查看：") + device.DeviceName);
}
