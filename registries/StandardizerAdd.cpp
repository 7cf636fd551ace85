/*
 * The add-probe dialog edits a channel table, one row per channel with its number and B0 to B3,
 * and stores it as a new probe file. Rows come from the channel-count box through Set and start
 * with defaults. Their coefficients can be replaced from an INI file or read from an 8403A
 * collector by a worker run through WorkerGuard. The worker reports only by emitting
 * AddData_signals and MessageBox_signals, which are connected to slots on the dialog. Add rejects
 * an empty or duplicate number or name and an empty table, checks every cell with
 * ProbeFile::checkChannels, then stores ProbeFile::make's record and writes it to the audit log.
 */
#include "registries/StandardizerAdd.h"

#include "data/AuditCode.h"
#include "registries/FileChooser.h"
#include "registries/ProbeFile.h"
#include "instruments/collector/Collection8403A.h"
#include "instruments/ui/ThermistorScan.h"
#include "widgets/QTableWidgetL.h"
#include "widgets/WorkerGuard.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {
// Defaults of a new channel row after its channel number.
const char *const DefaultCoefficients[] = {"-4", "4000", "0", "0"};
// The text limit given to the coefficient cell editors. Text it lets through is still checked as a
// number when the file is added.
const QString NumberPattern = QStringLiteral("[-+0-9.Ee]+$");
} // namespace

StandardizerAdd::StandardizerAdd(QWidget *parent)
    : QDialog(parent)
{
    setupUi();
    m_InformationTitle = tr("提示");
    m_WarningTitle = tr("警告");
    setAutoFillBackground(true);
    setPalette(QPalette(QColor(240, 240, 240)));
    // The guard is a child of the dialog, so it is destroyed with it after the destructor's wait.
    m_Guard = new WorkerGuard(this);
    // With the default connection type, a signal emitted on another thread is queued to the
    // dialog's thread, so the slots may touch widgets.
    connect(this, &StandardizerAdd::AddData_signals, this, &StandardizerAdd::AddData_slots);
    connect(this, &StandardizerAdd::MessageBox_signals, this, &StandardizerAdd::MessageBox_slots);
}

StandardizerAdd::~StandardizerAdd()
{
    // A running import's worker uses the collector and the lists until it returns.
    m_Destroying = true;
    // m_Destroying is set before waiting, so the finishing callback leaves pushButton_Device alone
    // while the dialog is being torn down.
    m_Guard->wait();
}

bool StandardizerAdd::IsImporting() const
{
    // Covers only the collector import; the file import runs to completion inside its click
    // handler.
    return m_Guard->isBusy();
}

void StandardizerAdd::setupUi()
{
    setObjectName(QStringLiteral("StandardizerAdd"));
    resize(530, 560);
    setWindowTitle(tr("探头添加"));
    setWindowIcon(QIcon(QStringLiteral(":/PCR/Image/StandardizerManagers.png")));
    setStyleSheet(QStringLiteral("font: 14pt \"宋体\";"));

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout();
    label_Number = new QLabel(tr("编号："), this);
    label_Number->setObjectName(QStringLiteral("label_Number"));
    lineEdit_Number = new QLineEdit(this);
    lineEdit_Number->setObjectName(QStringLiteral("lineEdit_Number"));
    label_Name = new QLabel(tr("名称："), this);
    label_Name->setObjectName(QStringLiteral("label_Name"));
    lineEdit_Name = new QLineEdit(this);
    lineEdit_Name->setObjectName(QStringLiteral("lineEdit_Name"));
    // The explicit element type is needed because the braced list mixes QLabel and QLineEdit
    // pointers.
    for (QWidget *w : std::initializer_list<QWidget *>{label_Number, lineEdit_Number, label_Name, lineEdit_Name})
        top->addWidget(w);
    layout->addLayout(top);

    auto *verticalLayout_tw = new QVBoxLayout();
    verticalLayout_tw->setObjectName(QStringLiteral("verticalLayout_tw"));
    m_Table = new QTableWidgetL(this);
    m_Table->setObjectName(QStringLiteral("tableWidget_List"));
    verticalLayout_tw->addWidget(m_Table);
    // Stretch factor 1 gives the table all the spare height.
    layout->addLayout(verticalLayout_tw, 1);

    // Every button is made with autoDefault off, so Enter in the line edits presses none of them.
    auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    auto *count = new QHBoxLayout();
    label_CHNumber = new QLabel(tr("通道个数："), this);
    label_CHNumber->setObjectName(QStringLiteral("label_CHNumber"));
    comboBox_CHNumber = new QComboBox(this);
    comboBox_CHNumber->setObjectName(QStringLiteral("comboBox_CHNumber"));
    pushButton_Clear = button("pushButton_Clear", tr("清空"));
    pushButton_Set = button("pushButton_Set", tr("设置"));
    count->addWidget(label_CHNumber);
    count->addWidget(comboBox_CHNumber);
    count->addStretch();
    count->addWidget(pushButton_Clear);
    count->addWidget(pushButton_Set);
    layout->addLayout(count);

    auto *bottom = new QHBoxLayout();
    pushButton_Import = button("pushButton_Import", tr("数据导入"));
    pushButton_Device = button("pushButton_Device", tr("设备导入"));
    pushButton_Add = button("pushButton_Add", tr("添加"));
    bottom->addWidget(pushButton_Import);
    bottom->addWidget(pushButton_Device);
    bottom->addStretch();
    bottom->addWidget(pushButton_Add);
    layout->addLayout(bottom);

    connect(pushButton_Add, &QPushButton::clicked, this, &StandardizerAdd::Add_clicked);
    connect(pushButton_Set, &QPushButton::clicked, this, &StandardizerAdd::Set_clicked);
    connect(pushButton_Clear, &QPushButton::clicked, this, &StandardizerAdd::Clear_clicked);
    connect(pushButton_Import, &QPushButton::clicked, this, &StandardizerAdd::Import_clicked);
    connect(pushButton_Device, &QPushButton::clicked, this, &StandardizerAdd::Device_clicked);
    connect(m_Table, &QTableWidget::cellClicked, this, &StandardizerAdd::tw_cellClicked);
}

void StandardizerAdd::SetSystemInfo(Struct_SystemInfo *info)
{
    m_SystemInfo = info;
    if (info)
        m_CurrentUser = info->CurrentUser;
    InitTable();
    comboBox_CHNumber->clear();
    // Offers 1 to 16 channels, matching the channel numbers 101 to 116.
    for (int i = 1; i <= 16; ++i)
        comboBox_CHNumber->addItem(QString::number(i));
}

void StandardizerAdd::InitTable()
{
    m_Table->setColumnCount(5);
    m_Table->setHorizontalHeaderLabels(
        {tr("通道编号"), QStringLiteral("B0"), QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral("B3")});
    m_Table->verticalHeader()->setVisible(false);
    // Cells are edited only through the editors that tw_cellClicked opens.
    m_Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// A new row's number comes from its position, not from the rows above it: row 3 gets "104".
void StandardizerAdd::appendRow()
{
    const int row = m_Table->rowCount();
    m_Table->insertRow(row);
    m_Table->setCellText(row, 0, QString::number(101 + row), false);
    for (int k = 0; k < 4; ++k)
        m_Table->setCellText(row, k + 1, QLatin1String(DefaultCoefficients[k]), false);
}

// Only the end of the table changes, so existing rows keep their cells. With 5 rows, choosing 3
// removes rows 3 and 4; choosing 8 then appends rows numbered "104" to "108". Empty text converts
// to 0 and removes every row.
void StandardizerAdd::SetChannelRows()
{
    const int wanted = comboBox_CHNumber->currentText().toInt();
    while (m_Table->rowCount() > wanted)
        m_Table->removeRow(m_Table->rowCount() - 1);
    while (m_Table->rowCount() < wanted)
        appendRow();
}

void StandardizerAdd::Set_clicked()
{
    // Every action first calls commitEditor(-1, -1) before reading or changing the table; a cell
    // click passes the clicked cell instead.
    m_Table->commitEditor(-1, -1);
    SetChannelRows();
}

void StandardizerAdd::Clear_clicked()
{
    m_Table->commitEditor(-1, -1);
    m_Table->setRowCount(0);
}

// Rows are shown counting from 1 and lists by index: bad.row 2 with bad.list 1 reads as row 3, B1.
QString StandardizerAdd::badCellText(const ProbeFile::BadCell &bad) const
{
    switch (bad.what) {
    case ProbeFile::BadCell::ChannelNumber:
        return tr("第%1行 通道编号不是101到116之间的整数：%2").arg(bad.row + 1).arg(bad.text);
    case ProbeFile::BadCell::ChannelOrder:
        return tr("通道号需要递增！") + QLatin1Char('\n') + tr("第%1行 通道编号：%2").arg(bad.row + 1).arg(bad.text);
    case ProbeFile::BadCell::Coefficient:
        return tr("第%1行 B%2 不是数字！").arg(bad.row + 1).arg(bad.list);
    case ProbeFile::BadCell::CoefficientRange:
        return tr("第%1行 B%2 超出范围！").arg(bad.row + 1).arg(bad.list);
    case ProbeFile::BadCell::ListLength:
    case ProbeFile::BadCell::None:
        break;
    }
    // The table gives every list one entry per row.
    return tr("添加数据失败！");
}

void StandardizerAdd::warn(const QString &text)
{
    QMessageBox::information(this, m_WarningTitle, text);
}

// Only cells that a list covers are overwritten, and the channel column is never touched. A list
// shorter than the table leaves the lower cells as they were, and entries beyond the last row are
// ignored.
void StandardizerAdd::fillCoefficients(const QVector<QStringList> &coefficients)
{
    for (int row = 0; row < m_Table->rowCount(); ++row) {
        for (int k = 0; k < 4; ++k) {
            if (row < coefficients.value(k).size())
                m_Table->setCellText(row, k + 1, coefficients.at(k).at(row), false);
        }
    }
    m_Table->resizeColumnsToContents();
    m_Table->horizontalHeader()->setStretchLastSection(true);
}

void StandardizerAdd::Import_clicked()
{
    m_Table->commitEditor(-1, -1);
    const QString path = FileChooser::open(this, tr("打开文件"), QStringLiteral("Config Files (*.ini)"));
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty())
        return;
    ProbeFile::Coefficients coefficients;
    QString error;
    // Every entry is checked before any cell changes.
    if (!ProbeFile::readIni(path, m_Table->rowCount(), &coefficients, &error)) {
        warn(tr("添加数据失败！") + QLatin1Char('\n') + error);
        return;
    }
    fillCoefficients(coefficients);
}

void StandardizerAdd::Device_clicked()
{
    m_Table->commitEditor(-1, -1);
    // Only one collector import runs at a time; the button is also disabled while one does.
    if (m_Guard->isBusy())
        return;
    // m_Link is handed to the settings dialog, and the worker later opens its Mode, IP and Port.
    m_Link.Name = QStringLiteral("8403A");
    {
        ThermistorScan settings;
        settings.SetDevice(&m_Link);
        // Cancelling the settings returns before anything starts.
        if (settings.exec() != QDialog::Accepted)
            return;
    }
    // The worker touches no widget: it gets the channel numbers now.
    QList<int> channels;
    for (int row = 0; row < m_Table->rowCount(); ++row)
        channels << (m_Table->item(row, 0) ? m_Table->item(row, 0)->text().toInt() : 0);
    pushButton_Device->setEnabled(false);
    // A collector for this import alone, freed when the worker has returned.
    auto collector = std::make_shared<Collection8403A>();
    // Both lambdas hold the collector, and the channels are captured by value. The finishing
    // lambda drops its own copy and re-enables the button unless the dialog is being destroyed.
    m_Guard->start([this, collector, channels] { therad_Device(collector.get(), channels); },
                   [this, collector]() mutable {
                       collector.reset();
                       if (!m_Destroying)
                           pushButton_Device->setEnabled(true);
                   });
}

// Runs on the worker. It reads each channel's four coefficients in order into lists B0 to B3. Any
// read failure closes the collector and returns without touching m_DeviceCoefficients. On success
// the lists are stored, and AddData_signals is emitted before the success message, so the cells
// are filled before the box appears.
void StandardizerAdd::therad_Device(Collection8403A *collector, QList<int> channels)
{
    // When Open fails, the collector is not closed, because it never opened.
    if (!collector->Open(m_Link.Mode, m_Link.IP, m_Link.Port)) {
        emit MessageBox_signals(m_WarningTitle, tr("设备连接失败！"));
        return;
    }
    QVector<QStringList> read(4);
    for (int channel : channels) {
        QString b[4];
        if (!collector->ReadChannelParam(channel, b[0], b[1], b[2], b[3])) {
            collector->Close();
            emit MessageBox_signals(m_WarningTitle, tr("获取系数失败！"));
            return;
        }
        for (int k = 0; k < 4; ++k)
            read[k] << b[k];
    }
    collector->Close();
    m_DeviceCoefficients = read;
    emit AddData_signals();
    emit MessageBox_signals(m_InformationTitle, tr("获取成功！"));
}

void StandardizerAdd::tw_cellClicked(int row, int column)
{
    m_Table->commitEditor(row, column);
    // The channel column offers only "101" to "116"; the coefficient columns get a line editor
    // with NumberPattern.
    if (column == 0) {
        QStringList channels;
        for (int i = 101; i <= 116; ++i)
            channels << QString::number(i);
        m_Table->openComboEditor(row, column, channels);
    } else {
        m_Table->openLineEditor(row, column, NumberPattern);
    }
}

void StandardizerAdd::AddData_slots()
{
    // Runs on the dialog's thread after the worker has stored its lists.
    fillCoefficients(m_DeviceCoefficients);
}

void StandardizerAdd::MessageBox_slots(QString title, QString text)
{
    // Shows the worker's messages as modal boxes on the dialog's thread.
    QMessageBox::information(this, title, text, QMessageBox::Ok);
}

void StandardizerAdd::Add_clicked()
{
    m_Table->commitEditor(-1, -1);
    const QString number = lineEdit_Number->text();
    const QString name = lineEdit_Name->text();
    QList<Tool::Struct_Standardizer> found;
    if (number.isEmpty()) {
        warn(tr("编号不能为空！"));
        return;
    }
    // The number is known to be non-empty here, so the lookup never asks for every file.
    Tool::getStandardizer(found, number);
    if (!found.isEmpty()) {
        warn(tr("编号重复,添加失败！"));
        return;
    }
    if (name.isEmpty()) {
        warn(tr("名称不能为空！"));
        return;
    }
    Tool::getStandardizerName(found, name);
    if (!found.isEmpty()) {
        warn(tr("名称重复,添加失败！"));
        return;
    }
    // The checks run in order: number, name, then rows, and the first failure stops the add.
    if (m_Table->rowCount() == 0) {
        warn(tr("通道不能为空！"));
        return;
    }
    // The time is taken once and becomes the record's configuration time.
    const QDateTime now = QDateTime::currentDateTime();
    QStringList channels;
    ProbeFile::Coefficients coefficients(4);
    for (int row = 0; row < m_Table->rowCount(); ++row) {
        // A missing cell becomes empty text, which checkChannels rejects.
        channels << (m_Table->item(row, 0) ? m_Table->item(row, 0)->text() : QString());
        for (int k = 0; k < 4; ++k)
            coefficients[k] << (m_Table->item(row, k + 1) ? m_Table->item(row, k + 1)->text() : QString());
    }
    // Every cell, whichever way it was filled: typed, pasted, imported from a
    // file or read from a collector.
    const ProbeFile::BadCell bad = ProbeFile::checkChannels(channels, coefficients);
    if (bad.what != ProbeFile::BadCell::None) {
        warn(badCellText(bad));
        return;
    }
    // The dialog stays open after success, so pressing Add again with the same number is refused
    // as a duplicate.
    if (!Tool::addStandardizer(ProbeFile::make(number, name, channels, coefficients, now))) {
        warn(tr("添加数据失败！"));
        return;
    }
    Tool::SaveAuditLog(AuditCode::StandardizerAdd, m_CurrentUser.Name, tr("探头文件添加：") + name);
    QMessageBox::information(this, m_InformationTitle, tr("添加成功！"));
}
