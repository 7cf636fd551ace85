// One whole calibration against the simulated collector on 127.0.0.1: the
// project set up from the fixture rows, both items recorded through the real
// driver, the project saved, and everything read back from "PCR.db3". And an
// acquisition whose probe file gives the collector coefficients that turn no
// resistance into a temperature: no sample is taken.
#include "calibration/AcquisitionRun.h"
#include "calibration/Calibration.h"
#include "calibration/CalibrationGetData.h"
#include "calibration/CalibrationSet.h"
#include "tests/calibration/CalibrationFixtures.h"
#include "tests/calibration/FormChild.h"
#include "tests/calibration/VirtualClock.h"
#include "instruments/collector/Collection8403A.h"
#include "tests/sims/CollectorSimulator.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/TcpPeer.h"
#include "tests/support/TestWorkDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QTimeEdit>
#include <QtTest>

namespace {
constexpr int Channels = CollectorSimulator::Inputs;

// Every probe at its own steady temperature, `base` for the first.
void steady(CollectorSimulator &sim, double base)
{
    for (int input = 0; input < Channels; ++input)
        sim.setSource(input, [base, input](double) { return base + 0.25 * input; });
}

QStringList expectedValues(double base)
{
    QStringList values;
    for (int input = 0; input < Channels; ++input)
        values << QString::number(double(float(base + 0.25 * input)), 'f', 6);
    return values;
}

// Entry `index` of a comma-separated coefficient list set to `text`.
void setEntry(QString &list, int index, const QString &text)
{
    QStringList entries = list.split(',');
    entries[index] = text;
    list = entries.join(',');
}

// An acquisition of three seconds, a sample a second, through the real
// collector driver against the collector on 127.0.0.1:`port`.
struct Acquisition
{
    Acquisition(quint16 port, const Tool::Struct_Standardizer &probeFile)
    {
        AcquisitionRun::Plan plan;
        plan.instrument = CalibrationFixtures::instrument(QStringLiteral("网络"), QStringLiteral("127.0.0.1"),
                                                          QString::number(port));
        plan.probeFile = probeFile;
        plan.intervalSeconds = 1.0;
        plan.durationMs = 3000;
        plan.start = clock.now();
        run.setPlan(plan);
    }

    Collection8403A collector;
    std::atomic_bool stop{false};
    VirtualClock clock{QDateTime::currentDateTime()};
    AcquisitionRun run{&collector, stop, clock};
};
} // namespace

class TestEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void wholeCalibration();
    void noSampleFromNotANumber();
    void storedCoefficientsThatAreNoFloat_data();
    void storedCoefficientsThatAreNoFloat();
    void stopDuringASilentRead();
};

void TestEndToEnd::wholeCalibration()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    CollectorSimulator sim;
    TcpPeer peer;
    QVERIFY(peer.listen());
    sim.attach(peer);
    sim.setAddress(0x07);
    // The probes that the probe file describes.
    for (int input = 0; input < Channels; ++input)
        sim.setProbeModel(input, CalibrationFixtures::probeCoefficients(input));

    const Tool::Struct_Electrometer collector = CalibrationFixtures::instrument(
        QStringLiteral("网络"), QStringLiteral("127.0.0.1"), QString::number(peer.port()));
    QVERIFY(QSqlDatabase::database().transaction());
    QVERIFY(CalibrationFixtures::addLaboratory(Channels, collector));
    QVERIFY(QSqlDatabase::database().commit());

    // The readings keep their schedule however slow the machine is.
    VirtualClock clock(QDateTime::currentDateTime());
    AcquisitionClock::setStandard(&clock);
    const auto restore = qScopeGuard([] { AcquisitionClock::setStandard(nullptr); });

    Struct_SystemInfo info;
    info.TemperatureUnit = QStringLiteral("℃");
    info.TemperatureAccuracy = 2;
    info.CurrentUser.Name = QStringLiteral("tester");
    info.CurrentUser.CalibrationStartUp = true;

    ModalAnswerer answerer;
    answerer.setDialogHandler([](QDialog *dialog) {
        if (dialog->objectName() == QStringLiteral("CalibrationGetDataClass")) {
            auto *button = child<QPushButton>(*dialog, "pushButton_Stop");
            if (button->text() == QStringLiteral("结束"))
                button->click();
        }
        return true;
    });

    // The set-up, as a user fills it in.
    {
        Calibration setup;
        setup.SetSystemInfo(&info);
        child<QLineEdit>(setup, "lineEdit_ProjectName")->setText(QStringLiteral("端到端"));
        child<QLineEdit>(setup, "lineEdit_Company")->setText(QStringLiteral("实验室"));
        child<QLineEdit>(setup, "lineEdit_AmbientTemperature")->setText(QStringLiteral("22.5"));
        child<QLineEdit>(setup, "lineEdit_AmbientHumidity")->setText(QStringLiteral("40"));
        child<QLineEdit>(setup, "lineEdit_AmbientPressure")->setText(QStringLiteral("1000"));
        child<QLineEdit>(setup, "lineEdit_Interval")->setText(QStringLiteral("0.3"));
        child<QLineEdit>(setup, "lineEdit_Calibrated")->setText(QStringLiteral("张三"));
        child<QLineEdit>(setup, "lineEdit_Checked")->setText(QStringLiteral("李四"));
        child<QCheckBox>(setup, "checkBox_Uniformity")->click();
        child<QCheckBox>(setup, "checkBox_Rate")->click();
        child<QComboBox>(setup, "comboBox_Rate")->setCurrentIndex(1);
        child<QPushButton>(setup, "pushButton_Next")->click();
        QCOMPARE(answerer.texts(), QStringList());
        QCOMPARE(setup.result(), int(QDialog::Accepted));
    }

    // Both items from the simulator, each at its own temperatures.
    {
        CalibrationSet runner;
        runner.SetSystemInfo(&info);
        child<QTimeEdit>(runner, "timeEdit_Long_1")->setTime(QTime(0, 0, 1));
        child<QTimeEdit>(runner, "timeEdit_Long_2")->setTime(QTime(0, 0, 0));
        steady(sim, 60.0);
        child<QPushButton>(runner, "pushButton_Uniformity")->click();
        QCOMPARE(answerer.texts(), QStringList{QStringLiteral("数据采集结束。")});
        steady(sim, 95.0);
        child<QPushButton>(runner, "pushButton_Rate")->click();
        QCOMPARE(answerer.texts().size(), 2);
        QCOMPARE(answerer.texts().last(), QStringLiteral("数据采集结束。"));
        QCOMPARE(runner.uniformitySamples().size(), 4);   // 1 s at 0.3 s
        QCOMPARE(runner.rateSamples().size(), 1);
        child<QPushButton>(runner, "pushButton_Save")->click();
        QCOMPARE(runner.result(), int(QDialog::Accepted));
    }
    // The driver gave the collector every channel's coefficients.
    const Tool::Struct_Standardizer file = CalibrationFixtures::probeFile(Channels);
    for (int input = 0; input < Channels; ++input) {
        const std::array<float, 4> stored = sim.coefficients(input);
        QCOMPARE(stored[0], file.B0_R0.split(',').at(input).toFloat());
        QCOMPARE(stored[1], file.B1.split(',').at(input).toFloat());
    }

    // Read back from the file through a fresh connection.
    dir.closeDatabase();
    QVERIFY(dir.openDatabase());
    QList<Tool::Struct_Calibration> projects;
    QVERIFY(Tool::getCalibration(projects, QStringLiteral("端到端")));
    QCOMPARE(projects.size(), 1);
    const Tool::Struct_Calibration &project = projects.first();
    QCOMPARE(project.Company, QStringLiteral("实验室"));
    QCOMPARE(project.Interval, QStringLiteral("0.3"));
    QCOMPARE(project.ElectrometerName, collector.DeviceName);
    QCOMPARE(project.ChannelNumbers, file.ChannelNumbers);
    QCOMPARE(project.UniformityFile, QStringLiteral("均匀度程序"));
    QCOMPARE(project.RateFile, QStringLiteral("速率程序"));

    QList<Tool::Struct_CalibrationData> samples;
    QVERIFY(Tool::getCalibrationData(samples, QStringLiteral("端到端")));
    QCOMPARE(samples.size(), 5);
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");
    const QDateTime first = QDateTime::fromString(samples.first().Time, format);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(samples.at(i).Model, QStringLiteral("均匀度校准"));
        QCOMPARE(samples.at(i).Time, first.addMSecs(300 * i).toString(format));
        QCOMPARE(samples.at(i).Values, expectedValues(60.0).join(','));
    }
    QCOMPARE(samples.at(4).Model, QStringLiteral("升降温速率校准"));
    QCOMPARE(samples.at(4).Values, expectedValues(95.0).join(','));

    QList<Tool::Struct_PCRDevice> devices;
    QVERIFY(Tool::getPCRDevice(devices, CalibrationFixtures::device().Number));
    QCOMPARE(devices.first().CalibrationDate, project.Time);
}

void TestEndToEnd::noSampleFromNotANumber()
{
    CollectorSimulator sim;
    TcpPeer peer;
    QVERIFY(peer.listen());
    sim.attach(peer);
    sim.setSource(-1, [](double) { return 60.0; });
    for (int input = 0; input < 3; ++input)
        sim.setProbeModel(input, CalibrationFixtures::probeCoefficients(input));

    Tool::Struct_Standardizer file = CalibrationFixtures::probeFile(3);
    // The second probe's coefficients, all zero, have no temperature for any resistance.
    for (QString *list : {&file.B0_R0, &file.B1, &file.B2, &file.B3})
        setEntry(*list, 1, QStringLiteral("0"));
    Acquisition acquisition(peer.port(), file);
    AcquisitionRun &run = acquisition.run;

    QString error;
    QList<QStringList> samples;
    const bool opened = run.open(error);
    QVERIFY2(opened, qPrintable(error));
    QVERIFY(!run.acquire(opened, [&samples](int, const QStringList &values) { samples << values; }, error));
    QCOMPARE(error, QStringLiteral("采集器获取温度异常！"));
    QVERIFY(samples.isEmpty());
    QVERIFY(std::isnan(sim.reading(1, 0)));
    QCOMPARE(sim.reading(0, 0), 60.0);
}

void TestEndToEnd::storedCoefficientsThatAreNoFloat_data()
{
    QTest::addColumn<int>("channel");       // 0, 1 or 2: channels 101 to 103
    QTest::addColumn<int>("coefficient");   // 0 to 3: B0 to B3
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("logged");
    QTest::newRow("nan") << 1 << 0 << "nan" << "通道 102 的 B0 不是数字：nan";
    QTest::newRow("1e300") << 2 << 2 << "1e300" << "通道 103 的 B2 超出范围：1e300";
    QTest::newRow("abc") << 0 << 3 << "abc" << "通道 101 的 B3 不是数字：abc";
}

// A probe file that never passed the probe-file check (stored by an older
// version, or brought back by a restore): the acquisition's collector set-up
// refuses it before anything is written, and the log names the channel and
// the coefficient.
void TestEndToEnd::storedCoefficientsThatAreNoFloat()
{
    QFETCH(int, channel);
    QFETCH(int, coefficient);
    QFETCH(QString, text);
    QFETCH(QString, logged);
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    CollectorSimulator sim;
    TcpPeer peer;
    QVERIFY(peer.listen());
    sim.attach(peer);

    Tool::Struct_Standardizer file = CalibrationFixtures::probeFile(3);
    QString *lists[4] = {&file.B0_R0, &file.B1, &file.B2, &file.B3};
    setEntry(*lists[coefficient], channel, text);
    QVERIFY(Tool::addStandardizer(file));
    QList<Tool::Struct_Standardizer> stored;
    QVERIFY(Tool::getStandardizer(stored, file.Number));
    QCOMPARE(stored.size(), 1);

    Acquisition acquisition(peer.port(), stored.first());
    AcquisitionRun &run = acquisition.run;

    LogCapture log;
    QString error;
    const bool opened = run.open(error);
    QVERIFY(!opened);
    QCOMPARE(error, QStringLiteral("通道参数设置失败！"));
    QVERIFY2(log.debugLines().filter(logged).size() == 1, qPrintable(log.allText()));
    QList<QStringList> samples;
    QVERIFY(!run.acquire(opened, [&samples](int, const QStringList &values) { samples << values; }, error));
    QVERIFY(samples.isEmpty());
    // No channel got coefficients; the collector keeps what it had.
    for (int input = 0; input < 3; ++input)
        QCOMPARE(sim.coefficients(input), (std::array<float, 4>{-4.0f, 4000.0f, 0.0f, 0.0f}));
    QTRY_VERIFY(!peer.isConnected());
}

// "停止" pressed while the collector answers no reading: the read ends with
// the reply window it is in, makes no further attempt, and the run ends as
// stopped. Counted in the driver's polls of its receive buffer.
void TestEndToEnd::stopDuringASilentRead()
{
    CollectorSimulator sim;
    TcpPeer peer;
    QVERIFY(peer.listen());
    sim.attach(peer);
    // The probe and the three channels' coefficients are answered, nothing after.
    constexpr int SetUpReplies = 1 + 3;
    sim.faults().set(SimFault::Silence, -1, SetUpReplies);

    // The worker holds in the first poll of the read until "停止" is pressed.
    std::atomic_int polls{0};
    QSemaphore reading;
    QSemaphore stopped;
    bool held = false;   // the worker's own
    DriverLink::AdjustNewDrivers([&](DriverTiming &timing) {
        timing.sleep = [&, pollMs = timing.replyPollMs](int ms) {
            if (ms == pollMs)
                ++polls;
            if (!held && sim.requestCount() > SetUpReplies) {
                held = true;
                reading.release();
                stopped.acquire();
            }
            QThread::msleep(static_cast<unsigned long>(ms));
        };
    });
    const auto restore = qScopeGuard([] { DriverLink::AdjustNewDrivers(nullptr); });

    ModalAnswerer answers;
    Struct_SystemInfo info;
    info.TemperatureUnit = QStringLiteral("℃");
    info.TemperatureAccuracy = 2;
    info.CurrentCalibration.Interval = QStringLiteral("1");
    info.CurrentStandardizer = CalibrationFixtures::probeFile(3);
    info.CurrentElectrometer = CalibrationFixtures::instrument(QStringLiteral("网络"), QStringLiteral("127.0.0.1"),
                                                               QString::number(peer.port()));
    CalibrationGetData dialog;
    dialog.SetSystemInfo(&info, QDateTime::currentDateTime(), 10000);
    dialog.show();
    QVERIFY(reading.tryAcquire(1, 30000));
    const int atStop = polls;
    QPushButton *stop = child<QPushButton>(dialog, "pushButton_Stop");
    QTest::mouseClick(stop, Qt::LeftButton);
    stopped.release();

    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 1, 30000);
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("数据采集结束。")});
    QCOMPARE(stop->text(), QStringLiteral("结束"));
    QVERIFY(dialog.Samples().isEmpty());
    // A reply window is 300 polls.
    QVERIFY2(polls - atStop <= 300, qPrintable(QStringLiteral("%1 polls after the stop").arg(polls - atStop)));
    QCOMPARE(sim.requestCount(), SetUpReplies + 1);
}

QTEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
