// Whole probe runs with the program's own drivers against the simulated
// instruments: the bath on a pseudo-terminal, the scanner and the collector on
// TCP. An automatic calibration with a pause and a continue ends in the
// probes' coefficients in the probe file; the coefficients it wrote make the
// collector report the bath's temperature in a verification against the
// bath's own sensor, until a probe drifts; the bath names the reference mode it
// needs when it has another; a manual collection computes the coefficients
// from points taken by hand.
#include "instruments/DriverLink.h"
#include "probe/ProbeConfig.h"
#include "probe/Thermistor.h"
#include "probe/ThermistorManual.h"
#include "widgets/WorkerGuard.h"

#include "tests/probe/ProbeFixtures.h"
#include "tests/sims/BathSimulator.h"
#include "tests/sims/CollectorSimulator.h"
#include "tests/sims/ScannerSimulator.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/PtyPeer.h"
#include "tests/support/TcpPeer.h"
#include "tests/support/TestWorkDir.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

#include <cmath>

namespace {
// The probes' own models, ln R = B0 + B1·x + B2·x² + B3·x³, x = 1 / (T + 273.15).
const std::array<double, 4> Probe1 = {-4.0, 4000.0, -2e4, 3e6};
const std::array<double, 4> Probe2 = {-4.2, 3950.0, 0.0, 0.0};

double lnR(const std::array<double, 4> &b, double celsius)
{
    const double x = 1.0 / (celsius + 273.15);
    return b[0] + x * (b[1] + x * (b[2] + x * b[3]));
}

// True when the probe file's coefficients of `channel` give the model's ln R at the points.
bool fitsModel(const QString &number, int channel, const std::array<double, 4> &model, const QList<double> &points)
{
    QList<Tool::Struct_Standardizer> files;
    if (!Tool::getStandardizer(files, number) || files.isEmpty())
        return false;
    const Tool::Struct_Standardizer &file = files.first();
    const QList<QStringList> b = {file.B0_R0.split(','), file.B1.split(','), file.B2.split(','), file.B3.split(',')};
    for (double t : points) {
        const double x = 1.0 / (t + 273.15);
        double fitted = 0.0;
        for (int k = 3; k >= 0; --k)
            fitted = fitted * x + b.at(k).value(channel).toDouble();
        // The collector's resistances are single floats.
        if (std::fabs(fitted - lnR(model, t)) > 1e-5) {
            qWarning() << "channel" << channel << "at" << t << "fits" << fitted << "for" << lnR(model, t);
            return false;
        }
    }
    return true;
}

struct SimRig
{
    TestWorkDir dir;
    ModalAnswerer answers;
    BathSimulator bath;
    PtyPeer bathPeer;
    ScannerSimulator scanner;
    TcpPeer scannerPeer;
    CollectorSimulator collector;
    TcpPeer collectorPeer;

    SimRig()
    {
        // The scanner's pause after each command, shortened.
        DriverLink::AdjustNewDrivers([](DriverTiming &timing) { timing.pauseMs = 1; });
        bathPeer.open();
        bath.attach(bathPeer);
        bath.setTemperature(20.0);
        bath.setRate(1000.0);
        scannerPeer.listen();
        scanner.attach(scannerPeer);
        scanner.setSource([this](double) { return bath.temperature(); });
        collectorPeer.listen();
        collector.attach(collectorPeer);
        collector.setSource(-1, [this](double) { return bath.temperature(); });
        collector.setProbeModel(0, Probe1);
        collector.setProbeModel(1, Probe2);

        ProbeLinks links;
        links.Field = Struct_CommSettings{"ZURE", "串口", bathPeer.portName(), "9600"};
        links.Criteria = Struct_CommSettings{"Fluke 1586A", "网络", "127.0.0.1", QString::number(scannerPeer.port())};
        links.Collection = Struct_CommSettings{"8403A", "网络", "127.0.0.1", QString::number(collectorPeer.port())};
        ProbeConfig::saveLinks("config.ini", links);
        Tool::addStandardizer(probeFile());
    }
    ~SimRig() { DriverLink::AdjustNewDrivers(nullptr); }

    // A page on a clock that does not wait, with four set points.
    void fill(Thermistor &page, const QString &reference, const QString &mode,
              const QStringList &points = {"0", "25", "50", "75"})
    {
        page.SetRunClock(ProbeClock{[](int) {}, {}});
        child<QComboBox>(&page, "comboBox_Criteria")->setCurrentText(reference);
        child<QComboBox>(&page, "comboBox_Mode")->setCurrentText(mode);
        child<QComboBox>(&page, "comboBox_ChannelNumber")->setCurrentText("CH001");
        const QStringList coefficients = {"-3.9e-3", "2e-7", "0", "0", "25.5", "0", "0"};
        const char *edits[] = {"lineEdit_A", "lineEdit_B", "lineEdit_C", "lineEdit_D",
                               "lineEdit_R0", "lineEdit_A4", "lineEdit_B4"};
        for (int i = 0; i < 7; ++i)
            child<QLineEdit>(&page, edits[i])->setText(coefficients.at(i));
        child<QLineEdit>(&page, "lineEdit_Index")->setText("0.01");
        child<QLineEdit>(&page, "lineEdit_Delay")->setText("1");
        for (int n = 1; n <= 9; ++n)
            child<QLineEdit>(&page, QStringLiteral("lineEdit_Temp%1").arg(n))->setText(points.value(n - 1));
    }
};
} // namespace

class TestProbeSims : public QObject
{
    Q_OBJECT

private slots:
    void calibrationWithPauseAndContinue();
    void calibrationThenVerification();
    void bathRefusesTheMode_data();
    void bathRefusesTheMode();
    void manualCollection();
    void storedCoefficientBeyondAFloat();
    void pauseDuringASilentReference();
};

void TestProbeSims::calibrationWithPauseAndContinue()
{
    SimRig rig;
    Thermistor page;
    rig.fill(page, "Fluke 1586A", "PT385-4W");
    QPushButton *calibration = child<QPushButton>(&page, "pushButton_Calibration");
    // The operator pauses while the bath settles at the third set point.
    page.SetRunClock(ProbeClock{[&](int) {
                                    if (rig.bath.setPoint() == 50.0 && page.IsRunning())
                                        QMetaObject::invokeMethod(
                                            calibration, [calibration] { calibration->click(); },
                                            Qt::BlockingQueuedConnection);
                                },
                                {}});
    calibration->click();
    QVERIFY(WorkerGuard::isBusy(&page));
    QVERIFY(QTest::qWaitFor([&] { return calibration->text() == "继续"; }, 60000));
    QCOMPARE(rig.answers.texts(), QStringList({"手动终止!"}));
    QCOMPARE(page.Progress().CalibrationTemp, QStringList({"0.0000", "25.0000"}));

    page.SetRunClock(ProbeClock{[](int) {}, {}});
    rig.answers.clear();
    calibration->click();
    QVERIFY(QTest::qWaitFor([&] { return rig.answers.count() == 1; }, 60000));
    QCOMPARE(rig.answers.texts(), QStringList({"校准结束！"}));
    QCOMPARE(calibration->text(), QString("校准"));
    QVERIFY(!WorkerGuard::isBusy(&page));
    QVERIFY(fitsModel("P-1", 0, Probe1, {0, 25, 50, 75}));
    QVERIFY(fitsModel("P-1", 1, Probe2, {0, 25, 50, 75}));
    // The bath was sent each set point, the third twice; both runs set the scanner up anew.
    QVERIFY(rig.bath.commands().contains("s=75.00"));
    QCOMPARE(rig.bath.commands().count("s=50.00"), 2);
    QCOMPARE(rig.scanner.commands().count("*RST"), 2);
}

// The whole road: the coefficients that a calibration writes are those with
// which the collector reports every probe within the verification limit of
// the bath, between the set points too; a probe that drifts afterwards fails.
void TestProbeSims::calibrationThenVerification()
{
    SimRig rig;
    Thermistor page;
    rig.fill(page, "Fluke 1586A", "PT385-4W");
    child<QPushButton>(&page, "pushButton_Calibration")->click();
    QVERIFY(QTest::qWaitFor([&] { return rig.answers.count() == 1; }, 60000));
    QCOMPARE(rig.answers.texts(), QStringList({"校准结束！"}));
    QVERIFY(QTest::qWaitFor([&] { return !WorkerGuard::isBusy(&page); }, 10000));

    const QString passed = "校准结果为：\n通道1:合格 \n通道2:合格 ";
    const QString drifted = "校准结果为：\n通道1:合格 \n通道2:不合格 10.250℃ 37.250℃ 60.250℃ 90.250℃ ";
    QPushButton *verification = child<QPushButton>(&page, "pushButton_Verification");
    for (const QString &expected : {passed, drifted}) {
        if (expected == drifted)
            rig.collector.setOffset(1, 0.25);   // probe 2 now reads 0.25 ℃ high
        rig.answers.clear();
        rig.fill(page, "ZURE-R", "ITS90-4W", {"10", "37", "60", "90"});
        verification->click();
        QVERIFY(QTest::qWaitFor([&] { return rig.answers.count() == 1; }, 60000));
        QCOMPARE(rig.answers.last().text, expected);
        QCOMPARE(verification->text(), QString("验证"));
        QVERIFY(QTest::qWaitFor([&] { return !WorkerGuard::isBusy(&page); }, 10000));
    }
    // The bath took the reference probe's coefficients as its own sensor's.
    QCOMPARE(rig.bath.settings().value("Rtp"), QString("25.5"));
}

void TestProbeSims::bathRefusesTheMode_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("translation"); // empty: Chinese
    QTest::addColumn<QString>("message");
    const QString chinese = QStringLiteral("标准器为恒温槽（ZURE-R）时，标准器参数的型号必须为 ITS90-4W!");
    QTest::newRow("ITS90-2W, the default") << "ITS90-2W" << "" << chinese;
    QTest::newRow("ITS90-3W") << "ITS90-3W" << "" << chinese;
    QTest::newRow("PT385-4W") << "PT385-4W" << "" << chinese;
    QTest::newRow("R(T)-4W") << "R(T)-4W" << "" << chinese;
    QTest::newRow("ITS90-2W in English") << "ITS90-2W" << "pcr_en.qm"
                                          << "With the bath (ZURE-R) as reference, Mode under Reference parameters "
                                             "must be ITS90-4W!";
}

// The bath takes an ITS-90 four-wire probe's coefficients only; any other mode
// stops the run before a set point is sent, with a message that names the
// setting, in the automatic run and in the manual collection alike.
void TestProbeSims::bathRefusesTheMode()
{
    QFETCH(QString, mode);
    QFETCH(QString, translation);
    QFETCH(QString, message);
    SimRig rig;
    QTranslator translator;
    if (!translation.isEmpty()) {
        QVERIFY(rig.dir.installTranslations());
        QVERIFY(translator.load(rig.dir.filePath(translation)));
        QCoreApplication::installTranslator(&translator);
    }
    const auto restore = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });

    {
        Thermistor page;
        rig.fill(page, "ZURE-R", mode);
        QPushButton *verification = child<QPushButton>(&page, "pushButton_Verification");
        verification->click();
        QVERIFY(QTest::qWaitFor([&] { return rig.answers.count() == 1; }, 60000));
        QCOMPARE(rig.answers.texts(), QStringList{message});
        QVERIFY(!rig.bath.commands().join(' ').contains("s="));
        QVERIFY(!rig.bath.commands().join(' ').contains("Rtp="));
    }
    rig.answers.clear();

    // The manual collection takes the page's stored reference.
    ThermistorManual dialog;
    dialog.SetMode(true);
    dialog.show();
    child<QPushButton>(&dialog, "pushButton_Open")->click();
    QVERIFY(QTest::qWaitFor([&] { return !WorkerGuard::isBusy(&dialog); }, 30000));
    QCOMPARE(rig.answers.texts(), QStringList{message});
}

void TestProbeSims::manualCollection()
{
    SimRig rig;
    ProbeProgress progress;
    progress.ProgressOwner = "探头组A";
    ProbeConfig::saveProgress("config.ini", progress);
    ProbeConfig::saveReference("config.ini", ProbeReference{"CH001", "PT385-4W", "1", "2", "3", "4", "100", "0", "0"});
    ThermistorManual dialog;
    dialog.SetMode(false);
    dialog.show();
    auto *open = child<QPushButton>(&dialog, "pushButton_Open");
    open->click();
    QVERIFY(QTest::qWaitFor([&] { return !WorkerGuard::isBusy(&dialog); }, 30000));
    QCOMPARE(open->text(), QString("关闭"));
    // The operator brings the bath to each temperature by hand.
    const QList<double> points = {5.0, 20.0, 45.0, 70.0};
    for (int n = 1; n <= 4; ++n) {
        rig.bath.setTemperature(points.at(n - 1));
        child<QPushButton>(&dialog, QStringLiteral("pushButton_%1").arg(n))->click();
        QVERIFY(QTest::qWaitFor([&] { return !WorkerGuard::isBusy(&dialog); }, 30000));
    }
    QCOMPARE(dialog.Progress().CalibrationTemp, QStringList({"5.0000", "20.0000", "45.0000", "70.0000"}));
    child<QPushButton>(&dialog, "pushButton_Count")->click();
    QVERIFY(rig.answers.texts().isEmpty());
    QVERIFY(fitsModel("P-1", 0, Probe1, points));
    QVERIFY(fitsModel("P-1", 1, Probe2, points));

    // Closed while connected: the points are kept and every link is closed again.
    QVERIFY(dialog.close());
    QCOMPARE(ProbeConfig::loadProgress("config.ini").CalibrationTemp.size(), 4);
    QVERIFY(QTest::qWaitFor([&] { return !rig.collectorPeer.isConnected() && !rig.scannerPeer.isConnected(); }, 10000));
}

// A probe file stored without the probe-file check (an older version, a
// restore): the run's collector set-up refuses it, as any failed set-up,
// and the log names the channel and the coefficient.
void TestProbeSims::storedCoefficientBeyondAFloat()
{
    SimRig rig;
    const Tool::Struct_Standardizer file = probeFile();
    QVERIFY(Tool::ModifyStandardizer(file.Number, file.B0_R0, QStringLiteral("4000,1e300"), file.B2, file.B3));
    const std::array<float, 4> before = rig.collector.coefficients(1);
    LogCapture log;
    Thermistor page;
    rig.fill(page, "Fluke 1586A", "PT385-4W");
    child<QPushButton>(&page, "pushButton_Verification")->click();
    QVERIFY(QTest::qWaitFor([&] { return rig.answers.count() == 1; }, 60000));
    QCOMPARE(rig.answers.texts(), QStringList{"采集设备设置失败!"});
    QVERIFY(QTest::qWaitFor([&] { return !WorkerGuard::isBusy(&page); }, 10000));
    QVERIFY2(log.debugLines().filter("通道 102 的 B1 超出范围：1e300").size() == 1, qPrintable(log.allText()));
    QCOMPARE(rig.collector.coefficients(1), before);
}

// The operator pauses while the scanner does not answer a reading of the
// stability wait: the run ends with the reply wait running, not after the
// scanner's many waits for a slow measurement. Counted in the drivers' polls
// of their receive buffers.
void TestProbeSims::pauseDuringASilentReference()
{
    SimRig rig;
    rig.scanner.faults().set(SimFault::Silence);
    Thermistor page;
    rig.fill(page, "Fluke 1586A", "PT385-4W");
    QPushButton *calibration = child<QPushButton>(&page, "pushButton_Calibration");
    std::atomic_int polls{0};
    std::atomic_int atPause{-1};
    DriverLink::AdjustNewDrivers([&](DriverTiming &timing) {
        timing.pauseMs = 1;
        timing.readWaits = 5;
        timing.sleep = [&, pollMs = timing.replyPollMs](int ms) {
            if (ms == pollMs)
                ++polls;
            if (atPause < 0 && rig.scanner.commands().contains("READ?")) {
                atPause = polls.load();
                QMetaObject::invokeMethod(
                    calibration, [calibration] { QTest::mouseClick(calibration, Qt::LeftButton); },
                    Qt::BlockingQueuedConnection);
            }
            QThread::msleep(static_cast<unsigned long>(ms));
        };
    });
    QTest::mouseClick(calibration, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return rig.answers.count() == 1; }, 60000));
    QCOMPARE(rig.answers.texts(), QStringList{"手动终止!"});
    QVERIFY(QTest::qWaitFor([&] { return !WorkerGuard::isBusy(&page); }, 10000));
    QCOMPARE(calibration->text(), QString("继续"));
    QVERIFY(page.Progress().CalibrationTemp.isEmpty());
    // A reply wait is 300 polls; the closes wait in longer pauses.
    QVERIFY(atPause >= 0);
    QVERIFY2(polls - atPause <= 300, qPrintable(QStringLiteral("%1 polls after the pause").arg(polls - atPause)));
    QCOMPARE(rig.scanner.commands().count("READ?"), 1);
}

QTEST_MAIN(TestProbeSims)
#include "tst_probesims.moc"
