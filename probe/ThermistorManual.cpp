/*
 * The manual collection dialog connects the bath, reference and collector, takes one reading per
 * temperature point on the user's click, and fits calibration coefficients from the stored points.
 * Device work runs one job at a time on the WorkerGuard: Open_clicked and PointClicked start a job
 * that fills m_Outcome or m_Reading, and the matching *Ended callback reads that result and
 * updates the buttons. Points go into m_Progress, which is loaded from the config file at
 * construction and saved again by Release, so an unfinished run can be resumed from here or from
 * the page. SetMode must run after construction: until it creates the drivers, the connect and
 * point buttons do nothing.
 */
#include "probe/ThermistorManual.h"

#include "instruments/Collection.h"
#include "instruments/Criteria.h"
#include "instruments/Field.h"
#include "probe/ProbeRunChannels.h"
#include "probe/ProbeConfig.h"
#include "probe/ProbeFit.h"
#include "probe/ProbeVerdict.h"
#include "widgets/WorkerGuard.h"

#include <QCloseEvent>
#include <QDebug>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

ThermistorManual::ThermistorManual(QWidget *parent)
    : QDialog(parent)
{
    TipTitle = tr("提示");
    WarnTitle = tr("警告");
    OpenTexts = QStringList{tr("连接"), tr("关闭")};
    CollectTexts = QStringList{tr("采集"), tr("重采")};
    setupUi();
    // A default factory means CreateDevices has one to use even if SetDeviceFactory is never
    // called.
    m_Factory = ProbeDeviceFactory::standard();
    // The guard runs at most one background job and calls its completion callback afterwards;
    // Busy, closeEvent and done all ask it before touching the drivers.
    m_Guard = new WorkerGuard(this);
    InitWidgetLists();
    // Loads the links, the reference channel and the saved progress before SetMode reads the
    // progress.
    LoadConfig();
    // With Qt's automatic connection, a signal emitted from another thread is delivered on the
    // dialog's thread, so the text box and message boxes are only touched there.
    connect(this, &ThermistorManual::PlainTextEdit_signals, this, &ThermistorManual::PlainTextEdit_slots);
    connect(this, &ThermistorManual::MessageBox_signals, this, &ThermistorManual::MessageBox_slots);
}

ThermistorManual::~ThermistorManual()
{
    // The running job uses the drivers that Release closes and resets, so it must finish first.
    m_Guard->wait();
    Release();
}

void ThermistorManual::setupUi()
{
    setObjectName(QStringLiteral("ThermistorManual"));
    setWindowTitle(tr("手动采集"));
    resize(905, 390);
    setWindowIcon(QIcon(QStringLiteral(":/PCR/Image/Standardizer.png")));
    setStyleSheet(QStringLiteral("font-size:12pt;"));

    auto *horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(15);
    horizontalLayout->setContentsMargins(15, 15, 15, 15);
    auto *groupBox = new QGroupBox(tr("操作区"), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    plainTextEdit_Data = new QPlainTextEdit(this);
    plainTextEdit_Data->setObjectName(QStringLiteral("plainTextEdit_Data"));
    horizontalLayout->addWidget(groupBox, 0);
    horizontalLayout->addWidget(plainTextEdit_Data, 1);

    auto *gridLayout = new QGridLayout(groupBox);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(6);
    gridLayout->setContentsMargins(11, 11, 11, 11);
    auto *label_Open = new QLabel(tr("连接设备："), groupBox);
    label_Open->setObjectName(QStringLiteral("label_Open"));
    pushButton_Open = new QPushButton(tr("连接"), groupBox);
    pushButton_Open->setObjectName(QStringLiteral("pushButton_Open"));
    gridLayout->addWidget(label_Open, 0, 0, 1, 2);
    gridLayout->addWidget(pushButton_Open, 0, 2);
    // Row 0 holds the connect button and rows 1 to MaxPoints hold the points. Each point's edit
    // and button stay disabled until a connect succeeds. The object names set here are the ones
    // InitWidgetLists and the connect loop below look up.
    for (int n = 1; n <= ProbeProgress::MaxPoints; ++n) {
        const QString number = QString::number(n);
        auto *label = new QLabel(tr("温度点%1：").arg(n), groupBox);
        label->setObjectName(QStringLiteral("label_") + number);
        auto *edit = new QLineEdit(groupBox);
        edit->setObjectName(QStringLiteral("lineEdit_") + number);
        edit->setEnabled(false);
        auto *point = new QPushButton(tr("采集"), groupBox);
        point->setObjectName(QStringLiteral("pushButton_") + number);
        point->setEnabled(false);
        gridLayout->addWidget(label, n, 0);
        gridLayout->addWidget(edit, n, 1);
        gridLayout->addWidget(point, n, 2);
    }
    pushButton_Count = new QPushButton(tr("计算"), groupBox);
    pushButton_Count->setObjectName(QStringLiteral("pushButton_Count"));
    pushButton_Count->setEnabled(false);
    // The compute button sits in the row after the last point.
    gridLayout->addWidget(pushButton_Count, ProbeProgress::MaxPoints + 1, 2);
    // Without this, a focused button becomes the dialog's default, and pressing Enter would start
    // a reading or a connect.
    for (QPushButton *button : groupBox->findChildren<QPushButton *>())
        button->setAutoDefault(false);

    connect(pushButton_Open, &QPushButton::clicked, this, &ThermistorManual::Open_clicked);
    connect(pushButton_Count, &QPushButton::clicked, this, &ThermistorManual::Count_clicked);
    // The loop below indexes this table with n - 1 up to MaxPoints - 1, so it must hold at least
    // MaxPoints entries.
    void (ThermistorManual::*const pointSlots[])() = {
        &ThermistorManual::P1_clicked, &ThermistorManual::P2_clicked, &ThermistorManual::P3_clicked,
        &ThermistorManual::P4_clicked, &ThermistorManual::P5_clicked, &ThermistorManual::P6_clicked,
        &ThermistorManual::P7_clicked, &ThermistorManual::P8_clicked, &ThermistorManual::P9_clicked};
    for (int n = 1; n <= ProbeProgress::MaxPoints; ++n)
        connect(findChild<QPushButton *>(QStringLiteral("pushButton_%1").arg(n)), &QPushButton::clicked, this,
                pointSlots[n - 1]);
}

void ThermistorManual::InitWidgetLists()
{
    // Entry i of both lists is point i + 1, matching the zero-based index that PointClicked
    // receives.
    for (int n = 1; n <= ProbeProgress::MaxPoints; ++n) {
        PointEdits << findChild<QLineEdit *>(QStringLiteral("lineEdit_%1").arg(n));
        PointButtons << findChild<QPushButton *>(QStringLiteral("pushButton_%1").arg(n));
    }
}

void ThermistorManual::SetDeviceFactory(ProbeDeviceFactory *factory)
{
    m_Factory = factory ? factory : ProbeDeviceFactory::standard();
}

void ThermistorManual::SetSystemInfo(Struct_SystemInfo *info)
{
    // A null record clears the user. Count_clicked passes this user's name to writeCoefficients.
    m_CurrentUser = info ? info->CurrentUser : Tool::Struct_UesrManagement();
}

void ThermistorManual::LoadConfig()
{
    const QString file = ProbeConfig::defaultFile();
    const ProbeLinks links = ProbeConfig::loadLinks(file);
    FieldComm = links.Field;
    CriteriaComm = links.Criteria;
    CollectionComm = links.Collection;
    // The reference channel is built once from the saved reference settings and copied into each
    // connect job.
    CriteriaChannel = ProbeRunChannels::reference(ProbeConfig::loadReference(file));
    m_Progress = ProbeConfig::loadProgress(file);
}

void ThermistorManual::SaveConfig()
{
    ProbeConfig::saveProgress(ProbeConfig::defaultFile(), m_Progress);
}

void ThermistorManual::SetMode(bool mode)
{
    Mode = mode;
    // If either step fails, the connect button is disabled, so no job can start without drivers.
    if (!LoadStandardizer() || !CreateDevices()) {
        pushButton_Open->setEnabled(false);
        return;
    }
    const QStringList &done = m_Progress.doneList(Kind());
    // More saved points than rows means the progress does not fit the dialog; the edits stay empty
    // and the compute button keeps its state.
    if (done.size() > ProbeProgress::MaxPoints)
        return;
    // Shows the temperatures of the points already collected, e.g. three saved points fill edits 1
    // to 3.
    for (int i = 0; i < done.size(); ++i)
        PointEdits.at(i)->setText(done.at(i));
    // Computing is offered only when Mode is false.
    pushButton_Count->setEnabled(!Mode);
}

bool ThermistorManual::LoadStandardizer()
{
    QList<Tool::Struct_Standardizer> files;
    // The progress owner selects the channel file; only the first match is used.
    if (!Tool::getStandardizerName(files, m_Progress.ProgressOwner) || files.isEmpty()) {
        QMessageBox::information(this, TipTitle, tr("获取通道文件错误！"));
        return false;
    }
    SelectedStandardizer = files.first();
    // Lists shorter than the channel count would configure channels from nothing.
    if (ProbeRunChannels::channelCount(SelectedStandardizer) == 0) {
        QMessageBox::information(this, TipTitle, tr("通道文件数据错误！"));
        return false;
    }
    return true;
}

bool ThermistorManual::CreateDevices()
{
    // Only field and collection are required. A missing criteria driver makes PointClicked ask for
    // the standard temperature by hand.
    m_Drivers.create(m_Factory, FieldComm.Name, CriteriaComm.Name);
    if (!m_Drivers.field || !m_Drivers.collection) {
        QMessageBox::information(this, TipTitle, tr("设备获取失败！"));
        return false;
    }
    return true;
}

ManualDrivers ThermistorManual::Drivers() const
{
    // The drivers stay owned by m_Drivers; these raw pointers are valid until Release resets them,
    // and the destructor calls Release only after the job has ended.
    return ManualDrivers{m_Drivers.field.get(), m_Drivers.collection.get(), m_Drivers.criteria.get()};
}

bool ThermistorManual::Busy()
{
    if (!m_Guard->isBusy())
        return false;
    QMessageBox::information(this, TipTitle, tr("设备正在运行中！"));
    return true;
}

void ThermistorManual::Open_clicked()
{
    if (Busy() || !m_Drivers.collection)
        return;
    const ManualDrivers drivers = Drivers();
    const ProbeLinks links = Links();
    // The button's text holds the connection state: the first text connects, the second
    // disconnects.
    if (pushButton_Open->text() == OpenTexts.at(0)) {
        // Disabled so a second connect cannot be queued; OpenEnded enables it again.
        pushButton_Open->setEnabled(false);
        const QList<Struct_ChannelConfig> channels = ProbeRunChannels::collector(SelectedStandardizer, !Mode);
        const Struct_ChannelConfig reference = CriteriaChannel;
        // The job gets copies of the drivers, links and channels; its result goes to m_Outcome and
        // is read only in OpenEnded.
        m_Guard->start([this, drivers, links, channels,
                        reference] { m_Outcome = ManualCollection::Connect(drivers, links, channels, reference); },
                       [this] { OpenEnded(); });
    } else if (pushButton_Open->text() == OpenTexts.at(1)) {
        m_Guard->start([this, drivers, links] { m_Outcome = ManualCollection::Disconnect(drivers, links); },
                       [this] { CloseEnded(); });
    }
}

void ThermistorManual::OpenEnded()
{
    for (const QString &line : qAsConst(m_Outcome.Log))
        emit PlainTextEdit_signals(line);
    pushButton_Open->setEnabled(true);
    if (!m_Outcome.Ok) {
        emit MessageBox_signals(TipTitle, tr(m_Outcome.FailText));
        return;
    }
    // With three saved points, buttons 1 to 3 show the recollect text and buttons 1 to 4 are
    // enabled, so point 4 is next. When every point is done, the size check stops the second loop
    // at the last button.
    const int done = m_Progress.doneList(Kind()).size();
    if (done > ProbeProgress::MaxPoints) {
        emit MessageBox_signals(TipTitle, tr("数据异常!"));
        return;
    }
    pushButton_Open->setText(OpenTexts.at(1));
    for (int i = 0; i < done; ++i)
        PointButtons.at(i)->setText(CollectTexts.at(1));
    for (int i = 0; i <= done && i < PointButtons.size(); ++i)
        PointButtons.at(i)->setEnabled(true);
}

void ThermistorManual::CloseEnded()
{
    for (const QString &line : qAsConst(m_Outcome.Log))
        emit PlainTextEdit_signals(line);
    pushButton_Open->setText(OpenTexts.at(0));
    // Disconnecting locks every point but keeps their texts, so a later connect shows the same
    // progress.
    for (QPushButton *point : qAsConst(PointButtons))
        point->setEnabled(false);
}

void ThermistorManual::P1_clicked()
{
    PointClicked(0);
}

void ThermistorManual::P2_clicked()
{
    PointClicked(1);
}

void ThermistorManual::P3_clicked()
{
    PointClicked(2);
}

void ThermistorManual::P4_clicked()
{
    PointClicked(3);
}

void ThermistorManual::P5_clicked()
{
    PointClicked(4);
}

void ThermistorManual::P6_clicked()
{
    PointClicked(5);
}

void ThermistorManual::P7_clicked()
{
    PointClicked(6);
}

void ThermistorManual::P8_clicked()
{
    PointClicked(7);
}

void ThermistorManual::P9_clicked()
{
    PointClicked(8);
}

// The index is zero-based; P1_clicked passes 0.
void ThermistorManual::PointClicked(int index)
{
    // One reading at a time: two jobs would share the drivers.
    if (Busy() || !m_Drivers.collection)
        return;
    // Without a reference driver the user types the standard temperature, from -120 to 3000 with
    // four decimals; Cancel stops the reading.
    if (!m_Drivers.criteria) {
        bool ok = false;
        const double value =
            QInputDialog::getDouble(this, tr("标准"), tr("请输入标准温度："), 0.1, -120.0, 3000.0, 4, &ok);
        if (!ok)
            return;
        ManualValue = value;
    }
    const ManualDrivers drivers = Drivers();
    // The value is copied so the job never reads the field while the dialog runs.
    const double typed = ManualValue;
    m_Guard->start([this, drivers, typed] { m_Reading = ManualCollection::Collect(drivers, typed); },
                   [this, index] { CollectionEnded(index); });
}

void ThermistorManual::CollectionEnded(int index)
{
    if (!m_Reading.Ok) {
        emit MessageBox_signals(TipTitle, tr(m_Reading.FailText));
        return;
    }
    // If storePoint rejects the reading, nothing is shown and the next point stays locked.
    if (!m_Progress.storePoint(Kind(), index, m_Reading.Temperature, m_Reading.Values)) {
        emit MessageBox_signals(TipTitle, tr("数据异常!"));
        return;
    }
    for (const QString &line : ManualCollection::PointLog(index, m_Reading.Temperature, m_Reading.Values, Mode))
        emit PlainTextEdit_signals(line);
    const QStringList &done = m_Progress.doneList(Kind());
    qDebug().noquote() << QStringLiteral("标准温度：") + done.join(QLatin1Char(','));
    qDebug().noquote() << QStringLiteral("通道数据：") + m_Reading.Values.join(QLatin1Char(','));
    // The edit shows the temperature as stored in the done list, not the raw reading.
    PointEdits.at(index)->setText(done.at(index));
    PointButtons.at(index)->setText(CollectTexts.at(1));
    // Unlocks the following point; after the last point there is none.
    if (index + 1 < PointButtons.size())
        PointButtons.at(index + 1)->setEnabled(true);
}

void ThermistorManual::Count_clicked()
{
    const QStringList &temperatures = m_Progress.CalibrationTemp;
    // Fitting always uses the calibration points, whatever Mode is, and needs at least
    // MinimumPoints of them.
    if (temperatures.size() < ProbeFit::MinimumPoints) {
        QMessageBox::information(this, TipTitle, tr("温度点数不许少于4个！"));
        return;
    }
    // The channel count comes from text; text that is not a number gives 0 channels, and the loops
    // below then print nothing.
    const int channels = SelectedStandardizer.ChannelCount.trimmed().toInt();
    QVector<QStringList> coefficients;
    QString where;
    // coefficients.at(k).at(j) is coefficient k of channel j; on failure, where names the point
    // that caused it.
    const ProbeFit::Result result = ProbeFit::fit(temperatures, m_Progress.donePoints(ProbeKind::Calibration),
                                                  channels, &coefficients, &where);
    if (result != ProbeFit::Result::Ok) {
        qDebug().noquote() << QStringLiteral("校准数据错误：%1 %2").arg(int(result)).arg(where);
        QMessageBox::information(this, WarnTitle,
                                 result == ProbeFit::Result::CloseSetPoints
                                     ? tr("温度点过近，无法拟合：%1").arg(where)
                                     : tr("数据错误，校准失败!"));
        return;
    }
    // Four coefficients per channel, printed with the labels B0 to B3 in order of k.
    const char *labels[] = {" B0:", " B1:", " B2:", " B3:"};
    for (int j = 0; j < channels; ++j) {
        const QString channel = tr("通道") + QString::number(j + 1);
        emit PlainTextEdit_signals(QLatin1Char('\n') + channel + QLatin1Char(':'));
        for (int k = 0; k < 4; ++k)
            emit PlainTextEdit_signals(channel + QLatin1String(labels[k]) + coefficients.at(k).at(j));
    }
    // The points stay, so that they can be corrected and computed again.
    if (!ProbeVerdict::writeCoefficients(SelectedStandardizer.Number, temperatures, coefficients,
                                         m_CurrentUser.Name))
        QMessageBox::information(this, WarnTitle, tr("保存数据失败!"));
}

void ThermistorManual::PlainTextEdit_slots(QString text)
{
    plainTextEdit_Data->appendPlainText(text);
}

void ThermistorManual::MessageBox_slots(QString title, QString text)
{
    QMessageBox::information(this, title, text);
}

void ThermistorManual::Release()
{
    // Progress is saved before the drivers go, so an unfinished run can be resumed later. Each
    // open driver is closed before all of them are reset.
    SaveConfig();
    for (Device *driver : std::initializer_list<Device *>{m_Drivers.criteria.get(), m_Drivers.field.get(),
                                                          m_Drivers.collection.get()}) {
        if (driver && driver->IsOpen())
            driver->Close();
    }
    m_Drivers.reset();
}

void ThermistorManual::closeEvent(QCloseEvent *event)
{
    // A close during a job is refused, because the job still uses the drivers.
    if (m_Guard->isBusy()) {
        event->ignore();
        return;
    }
    Release();
    QDialog::closeEvent(event);
}

void ThermistorManual::done(int result)
{
    // Escape, accept and reject are ignored while a job runs. When both done and closeEvent call
    // Release, the second call finds the drivers already reset and only saves the progress again.
    if (m_Guard->isBusy())
        return;
    Release();
    QDialog::done(result);
}
