// The probe runs without their windows: progress and its storage in
// "config.ini", the channel set-ups, the stability wait on an injected clock,
// the automatic run against fake instruments, the verification verdict and the
// write of the coefficients, and the manual dialog's driver jobs.
#include "probe/ManualCollection.h"
#include "probe/ProbeRunChannels.h"
#include "probe/ProbeConfig.h"
#include "probe/ProbeFit.h"
#include "probe/ProbeProgress.h"
#include "probe/ProbeRun.h"
#include "probe/ProbeVerdict.h"

#include "tests/probe/FakeInstruments.h"
#include "tests/probe/ProbeFixtures.h"
#include "tests/support/TestWorkDir.h"

#include <QSettings>
#include <QtTest>

#include <memory>

namespace {
// Fakes, a run over them and a clock that never sleeps but counts.
struct Rig
{
    FakeJournal journal;
    std::atomic_int alive{0};
    // The run's go flag. A hook that sets it false acts as the operator pausing.
    std::atomic_bool running{true};
    // Counts every call of the injected clock's pause.
    std::atomic_int pauses{0};
    // Behaviours are set by a test before make(), because each fake copies its behaviour when
    // built.
    FakeBehaviour bathBehaviour;
    FakeBehaviour collectorBehaviour;
    FakeBehaviour referenceBehaviour;
    std::unique_ptr<FakeBath> bath;
    std::unique_ptr<FakeCollector> collector;
    std::unique_ptr<FakeReference> reference;
    // Holds a pointer to running. Since running is declared earlier, it is built before the run
    // and destroyed after it.
    ProbeRun run{&running};
    // Called after every pause; the count of pauses so far.
    std::function<void(int)> onPause;

    Rig()
    {
        // By default the reference reads the bath's set point and every probe 1000 Ohm.
        referenceBehaviour.onReadValue = [this](double &value) {
            // Reads through this, so it uses whichever bath make() built last. It can only be
            // called after make().
            value = bath->setPoint;
            return true;
        };
        // Two values, one for each of the two collector channels that setup() configures.
        collectorBehaviour.onReadValues = [](QStringList &values) {
            values = QStringList{QStringLiteral("1000.000000"), QStringLiteral("2000.000000")};
            return true;
        };
    }

    // Builds fresh fakes from the current behaviours and gives them to the run. The Rig owns them.
    // The clock's pause only counts and calls onPause, so runs never sleep.
    void make()
    {
        bath = std::make_unique<FakeBath>(&journal, bathBehaviour, &alive);
        collector = std::make_unique<FakeCollector>(&journal, collectorBehaviour, &alive);
        reference = std::make_unique<FakeReference>(&journal, referenceBehaviour, &alive);
        run.SetDrivers(bath.get(), collector.get(), reference.get());
        run.SetClock(ProbeClock{[this](int) {
                                    const int count = ++pauses;
                                    if (onPause)
                                        onPause(count);
                                },
                                {}});
    }

    // A setup with no liquid change at any point, index 1.0, and fixed links whose text the
    // journal later shows. Collector channels 101 and 102 are in Ohm for calibration and in ℃
    // otherwise, and the reference uses channel 1.
    ProbeRunSetup setup(ProbeKind kind, QList<double> points = {0, 25, 50, 75}) const
    {
        ProbeRunSetup s;
        s.Kind = kind;
        s.SetPoints = points;
        for (int k = 0; k < points.size(); ++k)
            s.LiquidFlags << false;
        s.Index = 1.0;
        // Fields are name, mode, address and port; the open calls log mode, address and port.
        s.Links.Collection = Struct_CommSettings{"8403A", "网络", "127.0.0.1", "502"};
        s.Links.Field = Struct_CommSettings{"ZURE", "串口", "/dev/ttyS1", "9600"};
        s.Links.Criteria = Struct_CommSettings{"Fluke 1586A", "网络", "10.0.0.2", "3490"};
        Struct_ChannelConfig one;
        one.Channel = 101;
        one.Unit = kind == ProbeKind::Calibration ? "Ohm" : "℃";
        Struct_ChannelConfig two = one;
        two.Channel = 102;
        s.CollectorChannels = {one, two};
        s.ReferenceChannel.Channel = 1;
        return s;
    }
};

} // namespace

class TestProbeRun : public QObject
{
    Q_OBJECT

private slots:
    void storePoint_data();
    void storePoint();
    void newOwnerClearsBothKinds();
    void configRoundTrip();
    void configMissing();

    void channelCount_data();
    void channelCount();
    void collectorChannels();
    void referenceChannel_data();
    void referenceChannel();

    void stability_data();
    void stability();

    void completeRun_data();
    void completeRun();
    void setUpFailures_data();
    void setUpFailures();
    void pointFailures_data();
    void pointFailures();
    void changeLiquid();
    void pause_data();
    void pause();

    void verdict_data();
    void verdict();
    void writeCoefficients();

    void manualConnectFailures_data();
    void manualConnectFailures();
    void manualBathAsReference();
    void manualCollect();
    void pointLog();
};

void TestProbeRun::storePoint_data()
{
    QTest::addColumn<int>("stored"); // points done before
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("doneAfter");
    // Point 2 (index 2) follows two stored points, so it is appended.
    QTest::newRow("the next point is appended") << 2 << 2 << true << 3;
    QTest::newRow("a point done is replaced") << 4 << 1 << true << 4;
    QTest::newRow("a gap is refused") << 2 << 3 << false << 2;
    // Nine points at most, indices 0 to 8, so index 9 is refused even after nine are stored.
    QTest::newRow("no tenth point") << 9 << 9 << false << 9;
    QTest::newRow("no negative index") << 0 << -1 << false << 0;
}

void TestProbeRun::storePoint()
{
    QFETCH(int, stored);
    QFETCH(int, index);
    QFETCH(bool, accepted);
    QFETCH(int, doneAfter);
    ProbeProgress progress;
    for (int k = 0; k < stored; ++k)
        QVERIFY(progress.storePoint(ProbeKind::Calibration, k, k, {QString::number(k)}));
    // 36.123456 is kept rounded to four decimals, as "36.1235".
    QCOMPARE(progress.storePoint(ProbeKind::Calibration, index, 36.123456, {"r1", "r2"}), accepted);
    QCOMPARE(progress.CalibrationTemp.size(), doneAfter);
    QVERIFY(progress.VerificationTemp.isEmpty());
    if (accepted) {
        QCOMPARE(progress.CalibrationTemp.at(index), QString("36.1235"));
        QCOMPARE(progress.DeviceOhm[index], QStringList({"r1", "r2"}));
        QCOMPARE(progress.donePoints(ProbeKind::Calibration).size(), doneAfter);
    }
}

void TestProbeRun::newOwnerClearsBothKinds()
{
    ProbeProgress progress;
    progress.ProgressOwner = "A";
    progress.storePoint(ProbeKind::Calibration, 0, 1, {"1"});
    progress.storePoint(ProbeKind::Verification, 0, 2, {"2"});
    // The current owner claiming again is refused and keeps the progress.
    QVERIFY(!progress.claim("A"));
    QCOMPARE(progress.CalibrationTemp.size(), 1);
    // A different owner takes over, which wipes both kinds' temperatures and readings.
    QVERIFY(progress.claim("B"));
    QCOMPARE(progress.ProgressOwner, QString("B"));
    QVERIFY(progress.CalibrationTemp.isEmpty());
    QVERIFY(progress.VerificationTemp.isEmpty());
    QVERIFY(progress.DeviceOhm[0].isEmpty());
    QVERIFY(progress.DeviceTemp[0].isEmpty());
}

void TestProbeRun::configRoundTrip()
{
    TestWorkDir dir(false);
    const QString file = dir.filePath("config.ini");
    ProbeLinks links;
    links.Field = Struct_CommSettings{"ZURE-R", "串口", "/dev/ttyUSB0", "9600"};
    links.Criteria = Struct_CommSettings{"Fluke 1586A", "网络", "192.168.1.5", "3490"};
    links.Collection = Struct_CommSettings{"8403A", "网络", "192.168.1.6", "502"};
    ProbeReference reference{"CH101", "PT385-4W", "1", "2", "3", "4", "100", "5", "6"};
    ProbePageSettings page;
    page.Delay = "2";
    page.Index = "0.05";
    page.Temps[0] = "-10";
    page.Temps[1] = "25.5";
    page.Liquids[1] = true;
    ProbeProgress progress;
    progress.ProgressOwner = "探头组A";
    // −10.00004 is kept as "−10.0000", which is what the load below expects.
    progress.storePoint(ProbeKind::Calibration, 0, -10.00004, {"30000.000000", "31000.000000"});
    progress.storePoint(ProbeKind::Verification, 0, 25, {"25.010000"});
    progress.storePoint(ProbeKind::Verification, 1, 50, {"50.020000"});

    ProbeConfig::saveLinks(file, links);
    ProbeConfig::saveReference(file, reference);
    ProbeConfig::savePage(file, page);
    ProbeConfig::saveProgress(file, progress);

    // The keys the page and the dialog share, as named.
    QSettings raw(file, QSettings::IniFormat);
    // The owner name is Chinese text, so the raw reader decodes as UTF-8 to read it back as
    // written.
    raw.setIniCodec("UTF-8");
    QCOMPARE(raw.value("TField/Name").toString(), QString("ZURE-R"));
    QCOMPARE(raw.value("TCriteria/IP").toString(), QString("192.168.1.5"));
    QCOMPARE(raw.value("TCollection/Port").toString(), QString("502"));
    QCOMPARE(raw.value("TStandardizer/Number").toString(), QString("CH101"));
    QCOMPARE(raw.value("TStandardizer/R0").toString(), QString("100"));
    QCOMPARE(raw.value("TStandardizer/Delay").toString(), QString("2"));
    // Keys number from 1: Temps[1] is stored as Temp2, and calibration point 0's readings as
    // DeviceOhm1.
    QCOMPARE(raw.value("TSet/Temp2").toString(), QString("25.5"));
    QCOMPARE(raw.value("TSet/Liquid2").toBool(), true);
    // The progress owner is kept under TChannel/Channel.
    QCOMPARE(raw.value("TChannel/Channel").toString(), QString("探头组A"));
    QCOMPARE(raw.value("TCalibration/DeviceOhm1").toStringList(), QStringList({"30000.000000", "31000.000000"}));
    QCOMPARE(raw.value("TVerification/DeviceTemp2").toStringList(), QStringList({"50.020000"}));

    const ProbeLinks linksBack = ProbeConfig::loadLinks(file);
    QCOMPARE(linksBack.Field.Name, links.Field.Name);
    QCOMPARE(linksBack.Criteria.Mode, links.Criteria.Mode);
    QCOMPARE(linksBack.Collection.IP, links.Collection.IP);
    QCOMPARE(linksBack.Field.Port, links.Field.Port);
    const ProbeReference referenceBack = ProbeConfig::loadReference(file);
    QCOMPARE(referenceBack.Mode, reference.Mode);
    QCOMPARE(referenceBack.B4, reference.B4);
    const ProbePageSettings pageBack = ProbeConfig::loadPage(file);
    QCOMPARE(pageBack.Index, page.Index);
    QCOMPARE(pageBack.Temps, page.Temps);
    QCOMPARE(pageBack.Liquids, page.Liquids);
    const ProbeProgress progressBack = ProbeConfig::loadProgress(file);
    QCOMPARE(progressBack.ProgressOwner, progress.ProgressOwner);
    // A list of one entry comes back as one entry.
    QCOMPARE(progressBack.CalibrationTemp, QStringList({"-10.0000"}));
    QCOMPARE(progressBack.VerificationTemp, QStringList({"25.0000", "50.0000"}));
    // Per-point reading lists of several values come back intact.
    QCOMPARE(progressBack.DeviceOhm, progress.DeviceOhm);
    QCOMPARE(progressBack.DeviceTemp, progress.DeviceTemp);
}

// Loading from a file that does not exist must give empty values everywhere, not fail.
void TestProbeRun::configMissing()
{
    TestWorkDir dir(false);
    const QString file = dir.filePath("config.ini");
    QVERIFY(ProbeConfig::loadLinks(file).Criteria.Name.isEmpty());
    QVERIFY(ProbeConfig::loadReference(file).A.isEmpty());
    const ProbePageSettings page = ProbeConfig::loadPage(file);
    QVERIFY(page.Temps[8].isEmpty());
    QVERIFY(!page.Liquids[0]);
    const ProbeProgress progress = ProbeConfig::loadProgress(file);
    QVERIFY(progress.ProgressOwner.isEmpty());
    QVERIFY(progress.CalibrationTemp.isEmpty());
    QVERIFY(progress.DeviceTemp[8].isEmpty());
    // An empty list stays empty.
    ProbeConfig::saveProgress(file, progress);
    QVERIFY(ProbeConfig::loadProgress(file).VerificationTemp.isEmpty());
}

void TestProbeRun::channelCount_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("count");
    // Each row below breaks one field of the valid two-channel file. Any mismatch between the
    // count and a per-channel list gives 0.
    QTest::newRow("a good file") << "" << "" << 2;
    QTest::newRow("count 0") << "ChannelCount" << "0" << 0;
    QTest::newRow("count no number") << "ChannelCount" << "two" << 0;
    // A count of 17 is refused like a count that is no number.
    QTest::newRow("count 17") << "ChannelCount" << "17" << 0;
    QTest::newRow("more channel numbers than the count") << "ChannelNumbers" << "101,102,103" << 0;
    QTest::newRow("fewer channel numbers") << "ChannelNumbers" << "101" << 0;
    QTest::newRow("a channel number no number") << "ChannelNumbers" << "101,10x" << 0;
    QTest::newRow("a short sensor list") << "Sensors" << "热敏电阻-2W" << 0;
    QTest::newRow("a short coefficient list") << "B3" << "0" << 0;
    QTest::newRow("a short offset list") << "Offsets" << "0" << 0;
}

void TestProbeRun::channelCount()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(int, count);
    Tool::Struct_Standardizer file = probeFile();
    QMap<QString, QString *> fields{{"ChannelCount", &file.ChannelCount}, {"ChannelNumbers", &file.ChannelNumbers},
                                    {"Sensors", &file.Sensors},           {"B3", &file.B3},
                                    {"Offsets", &file.Offsets}};
    // The empty row leaves the file intact. The other rows overwrite one field through the map's
    // pointer.
    if (!field.isEmpty())
        *fields.value(field) = value;
    QCOMPARE(ProbeRunChannels::channelCount(file), count);
}

void TestProbeRun::collectorChannels()
{
    // true asks for resistance channels in Ohm, false for temperature channels in ℃.
    const QList<Struct_ChannelConfig> ohm = ProbeRunChannels::collector(probeFile(), true);
    QCOMPARE(ohm.size(), 2);
    const Struct_ChannelConfig &first = ohm.at(0);
    QCOMPARE(first.Channel, 101u);
    // "热敏电阻-2W" splits into the sensor type, and wiring from the -2W suffix; -3W gives 三线制 below.
    QCOMPARE(first.SensorType, QString("热敏电阻"));
    QCOMPARE(first.Conversion, QString("R(T)"));
    QCOMPARE(first.Wiring, QString("二线制"));
    QCOMPARE(first.Unit, QString("Ohm"));
    // The first two come from channel 1's B0_R0 and B1. The rest are 0 here.
    QCOMPARE(QStringList({first.C1, first.C2, first.C3, first.C4, first.C5, first.C6, first.C7}),
             QStringList({"-4", "4000", "0", "0", "0", "0", "0"}));
    // Gain comes from Scales and Offset from Offsets, both taken per channel.
    QCOMPARE(first.Gain, 1.5f);
    QCOMPARE(first.Offset, 0.0f);
    QVERIFY(first.CjcMode.isEmpty() && first.CjcTemperature.isEmpty());
    const QList<Struct_ChannelConfig> celsius = ProbeRunChannels::collector(probeFile(), false);
    const Struct_ChannelConfig &second = celsius.at(1);
    QCOMPARE(second.Channel, 102u);
    QCOMPARE(second.Wiring, QString("三线制"));
    QCOMPARE(second.Unit, QString("℃"));
    QCOMPARE(second.C1, QString("-4.1"));
    QCOMPARE(second.Offset, -0.25f);
}

void TestProbeRun::referenceChannel_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<uint>("channel");
    QTest::addColumn<QString>("sensor");
    QTest::addColumn<QString>("conversion");
    QTest::addColumn<QString>("wiring");
    // The channel is the number after "CH", e.g. CH110 gives 110. The mode splits into conversion
    // and wiring, and ITS90 and PT385 give a platinum sensor.
    QTest::newRow("front input, ITS-90 two-wire") << "CH001" << "ITS90-2W" << 1u << "铂电阻" << "ITS90" << "二线制";
    QTest::newRow("PT385 three-wire") << "CH101" << "PT385-3W" << 101u << "铂电阻" << "PT385" << "三线制";
    QTest::newRow("thermistor four-wire") << "CH110" << "R(T)-4W" << 110u << "热敏电阻" << "R(T)" << "四线制";
    // With nothing stored, the record falls back to channel 0, platinum, R(T), four-wire.
    QTest::newRow("nothing stored") << "" << "" << 0u << "铂电阻" << "R(T)" << "四线制";
}

void TestProbeRun::referenceChannel()
{
    QFETCH(QString, number);
    QFETCH(QString, mode);
    QFETCH(uint, channel);
    QFETCH(QString, sensor);
    QFETCH(QString, conversion);
    QFETCH(QString, wiring);
    const ProbeReference reference{number, mode, "a", "b", "c", "d", "r0", "a4", "b4"};
    const Struct_ChannelConfig record = ProbeRunChannels::reference(reference);
    QCOMPARE(record.Channel, channel);
    QCOMPARE(record.SensorType, sensor);
    QCOMPARE(record.Conversion, conversion);
    QCOMPARE(record.Wiring, wiring);
    QCOMPARE(record.Unit, QString("℃"));
    // The seven coefficient fields pass through in order.
    QCOMPARE(QStringList({record.C1, record.C2, record.C3, record.C4, record.C5, record.C6, record.C7}),
             QStringList({"a", "b", "c", "d", "r0", "a4", "b4"}));
    QCOMPARE(record.Gain, 1.0f);
    QCOMPARE(record.Offset, 0.0f);
}

void TestProbeRun::stability_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<double>("index");
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("readings"); // readings taken until the wait ends
    QTest::addColumn<bool>("result");
    // Stability is judged first on a full window of 15; the delay adds 3 readings a minute.
    QTest::newRow("constant, no delay") << "constant" << 0.1 << 0 << 15 << true;
    // 2 minutes at 3 readings a minute add 6 readings, so 15 + 6 = 21.
    QTest::newRow("constant, 2 minutes delay") << "constant" << 0.1 << 2 << 21 << true;
    QTest::newRow("a negative delay waits nothing more") << "constant" << 0.1 << -1 << 15 << true;
    // Rising 0.1 a reading up to reading 10, then steady: the window holds
    // only steady readings from reading 24 on.
    QTest::newRow("settling") << "settling" << 0.05 << 0 << 24 << true;
    // 0.01 a reading: always 0.14 across the window; paused at reading 40.
    QTest::newRow("drifting never settles") << "drifting" << 0.1 << 0 << 40 << false;
    QTest::newRow("index 0 is never stable") << "constant" << 0.0 << 0 << 40 << false;
}

void TestProbeRun::stability()
{
    QFETCH(QString, profile);
    QFETCH(double, index);
    QFETCH(int, delay);
    QFETCH(int, readings);
    QFETCH(bool, result);
    Rig rig;
    std::atomic_int reads{0};
    rig.referenceBehaviour.onReadValue = [&](double &value) {
        const int n = ++reads;
        // constant reads 25. settling rises 0.1 a reading to 1.0 at reading 10. drifting reads
        // 0.01·n.
        value = profile == "constant" ? 25.0 : profile == "settling" ? 0.1 * qMin(n, 10) : 0.01 * n;
        // Reading 40 is the last any case takes; the cases that never settle stop here.
        if (n == 40)
            rig.running = false; // the operator pauses
        return true;
    };
    rig.make();
    QVERIFY(rig.reference->Open("", "", ""));
    QVERIFY(rig.bath->Open("", "", ""));
    QStringList spans;
    connect(&rig.run, &ProbeRun::TempChange_signals, [&](const QString &span) { spans << span; });
    QList<QStringList> chart;
    connect(&rig.run, &ProbeRun::ChartValue_signals, [&](QDateTime, const QStringList &values) { chart << values; });
    // Delay in minutes first, then the stability index.
    rig.run.SetStability(delay, index);
    QCOMPARE(rig.run.SetFieldTemp(25.0), result);
    QCOMPARE(reads.load(), readings);
    // Each reading costs the same fixed number of clock pauses.
    QCOMPARE(rig.pauses.load(), readings * ProbeRun::PausesPerReading);
    // A reading that comes back after the pause is not shown.
    const int shown = result ? readings : readings - 1;
    QCOMPARE(chart.size(), shown);
    // A span is reported for each reading once the window is full, so 15 shown readings give one
    // span.
    QCOMPARE(spans.size(), shown - ProbeRun::WindowSize + 1);
    if (profile == "constant") {
        // A constant reading spans "0.000"; the chart shows the reference to two decimals.
        QCOMPARE(spans.last(), QString("0.000"));
        QCOMPARE(chart.last(), QStringList({"25.00"}));
    }
}

void TestProbeRun::completeRun_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("done"); // points done before the run
    QTest::newRow("calibration from point 1") << int(ProbeKind::Calibration) << 0;
    // Verification with two points already stored: only points 3 and 4 are measured.
    QTest::newRow("verification resumed at point 3") << int(ProbeKind::Verification) << 2;
}

void TestProbeRun::completeRun()
{
    QFETCH(int, kind);
    QFETCH(int, done);
    const ProbeKind runKind = ProbeKind(kind);
    Rig rig;
    rig.referenceBehaviour.onReadValue = [&](double &value) {
        value = rig.bath->setPoint + 0.00004; // a reading rounds to four decimals
        return true;
    };
    rig.collectorBehaviour.onReadValues = [&](QStringList &values) {
        // Channel 1 reads ten times the set point, so at 75.25 it gives "752.500000"; channel 2 is
        // always 7.
        values = QStringList{QString::number(rig.bath->setPoint * 10, 'f', 6), "7.000000"};
        return true;
    };
    rig.make();
    ProbeProgress progress;
    progress.ProgressOwner = "A";
    for (int k = 0; k < done; ++k)
        progress.storePoint(runKind, k, k, {"earlier"});
    QStringList setTexts;
    connect(&rig.run, &ProbeRun::SetTemp_signals, [&](const QString &text) { setTexts << text; });

    // The set points include fractions, to check the two-decimal and four-decimal texts.
    const ProbeRunResult result = rig.run.Run(rig.setup(runKind, {-10, 25.5, 50, 75.25}), progress);
    QVERIFY(result.Complete);
    QVERIFY(!result.EndText);
    QCOMPARE(result.Progress.doneList(runKind), done == 0 ? QStringList({"-10.0000", "25.5000", "50.0000", "75.2500"})
                                                          : QStringList({"0.0000", "1.0000", "50.0000", "75.2500"}));
    QCOMPARE(result.Progress.points(runKind)[3], QStringList({"752.500000", "7.000000"}));
    if (done)
        QCOMPARE(result.Progress.points(runKind)[1], QStringList({"earlier"}));
    // The other kind is untouched.
    const ProbeKind other = runKind == ProbeKind::Calibration ? ProbeKind::Verification : ProbeKind::Calibration;
    QVERIFY(result.Progress.doneList(other).isEmpty());
    // One set-point text per measured point, to two decimals; a resumed run skips the stored ones.
    QCOMPARE(setTexts, QStringList({"-10.00", "25.50", "50.00", "75.25"}).mid(done));

    const QStringList calls = rig.journal.all();
    // Opens come in the order collector, bath, reference, each with the mode, address and port
    // from the links. Then come bath init, collector channels and reference channel.
    QCOMPARE(calls.mid(0, 3), QStringList({"collector open 网络 127.0.0.1 502", "bath open 串口 /dev/ttyS1 9600",
                                           "reference open 网络 10.0.0.2 3490"}));
    QCOMPARE(calls.at(3), QString("bath init"));
    QCOMPARE(calls.at(4), runKind == ProbeKind::Calibration ? QString("collector channels 101/Ohm,102/Ohm")
                                                            : QString("collector channels 101/℃,102/℃"));
    QVERIFY(calls.at(5).startsWith("reference channel 1 "));
    // Closing runs in the order collector, bath, reference, and ends the journal.
    QCOMPARE(calls.mid(calls.size() - 3), QStringList({"collector close", "bath close", "reference close"}));
}

void TestProbeRun::setUpFailures_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("endText");
    QTest::addColumn<QStringList>("opened");
    // opened lists the devices that got an open call. Set-up stops at the first failure, so later
    // instruments never get one.
    QTest::newRow("collector open") << "collector" << "open" << "采集设备打开失败!" << QStringList{"collector"};
    QTest::newRow("bath open") << "bath" << "open" << "温场设备打开失败!" << QStringList{"collector", "bath"};
    QTest::newRow("reference open") << "reference" << "open" << "温度标准打开失败!"
                                    << QStringList{"collector", "bath", "reference"};
    // With all three open, failures in initialisation and channel set-up still end the run, each
    // with its own text.
    QTest::newRow("bath initialisation") << "bath" << "init" << "温场设备设置失败!"
                                         << QStringList{"collector", "bath", "reference"};
    QTest::newRow("collector channels") << "collector" << "channels" << "采集设备设置失败!"
                                        << QStringList{"collector", "bath", "reference"};
    QTest::newRow("reference channel") << "reference" << "channels" << "标准器设置失败!"
                                       << QStringList{"collector", "bath", "reference"};
}

void TestProbeRun::setUpFailures()
{
    QFETCH(QString, device);
    QFETCH(QString, step);
    QFETCH(QString, endText);
    QFETCH(QStringList, opened);
    Rig rig;
    (device == "bath" ? rig.bathBehaviour : device == "collector" ? rig.collectorBehaviour : rig.referenceBehaviour)
        .failing << step;
    rig.make();
    const ProbeRunResult result = rig.run.Run(rig.setup(ProbeKind::Calibration), ProbeProgress());
    QVERIFY(!result.Complete);
    QCOMPARE(QString(result.EndText), endText);
    QStringList tried;
    // An empty prefix takes every entry; the first word of an open entry names the device.
    for (const QString &call : rig.journal.matching(""))
        if (call.contains(" open "))
            tried << call.section(' ', 0, 0);
    QCOMPARE(tried, opened);
    // No set point is sent when set-up fails.
    QVERIFY(rig.journal.matching("bath setpoint").isEmpty());
    // Every instrument is closed after the run, whatever was opened.
    const QStringList calls = rig.journal.all();
    QCOMPARE(calls.mid(calls.size() - 3), QStringList({"collector close", "bath close", "reference close"}));
    // Nothing is stored, since no point was measured.
    QVERIFY(result.Progress.CalibrationTemp.isEmpty());
}

void TestProbeRun::pointFailures_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("endText");
    QTest::newRow("the bath refuses a set point") << int(ProbeKind::Calibration) << "bath" << "温场设备设置失败!";
    QTest::newRow("the reference gives nothing") << int(ProbeKind::Calibration) << "reference" << "标准温度获取失败!";
    QTest::newRow("the collector gives no resistances")
        << int(ProbeKind::Calibration) << "collector" << "采集器阻值获取失败!";
    QTest::newRow("the collector gives no temperatures")
        << int(ProbeKind::Verification) << "collector" << "采集器温度获取失败!";
}

void TestProbeRun::pointFailures()
{
    QFETCH(int, kind);
    QFETCH(QString, device);
    QFETCH(QString, endText);
    Rig rig;
    // Point 1 goes through; the failure comes at point 2.
    if (device == "bath") {
        // The bath accepts 0 and refuses 25, the second set point.
        rig.bathBehaviour.onSetPoint = [](double point) { return point != 25; };
    } else if (device == "reference") {
        // 15 stability readings and the point's reading make 16 per point.
        std::shared_ptr<std::atomic_int> reads = std::make_shared<std::atomic_int>(0);
        rig.referenceBehaviour.onReadValue = [&rig, reads](double &value) {
            value = rig.bath->setPoint;
            // Read 32 is point 2's own reading, so point 1 is stored before the failure.
            return ++*reads != 32;
        };
    } else {
        std::shared_ptr<std::atomic_int> reads = std::make_shared<std::atomic_int>(0);
        rig.collectorBehaviour.onReadValues = [reads](QStringList &values) {
            values = QStringList{"1", "2"};
            // The collector is read once a point, so its second read fails at point 2.
            return ++*reads != 2;
        };
    }
    rig.make();
    const ProbeRunResult result = rig.run.Run(rig.setup(ProbeKind(kind)), ProbeProgress());
    QVERIFY(!result.Complete);
    QCOMPARE(QString(result.EndText), endText);
    // The failed point is not stored: the continue measures it again.
    QCOMPARE(result.Progress.doneList(ProbeKind(kind)), QStringList({"0.0000"}));
}

void TestProbeRun::changeLiquid()
{
    Rig rig;
    rig.make();
    ProbeRunSetup setup = rig.setup(ProbeKind::Calibration);
    // A liquid change is flagged after points 2 and 4.
    setup.LiquidFlags = {false, true, false, true};
    ProbeRunResult result = rig.run.Run(setup, ProbeProgress());
    // The run stops after point 2 with two points stored, asking for the liquid to be changed.
    QVERIFY(!result.Complete);
    QCOMPARE(QString(result.EndText), QString("请更换液体!"));
    QCOMPARE(result.Progress.CalibrationTemp.size(), 2);
    // The continue starts with the next point; a flag on the last point ends a complete run.
    rig.journal.clear();
    // Continuing from the returned progress sends only the last two set points.
    result = rig.run.Run(setup, result.Progress);
    QVERIFY(result.Complete);
    QCOMPARE(result.Progress.CalibrationTemp, QStringList({"0.0000", "25.0000", "50.0000", "75.0000"}));
    QCOMPARE(rig.journal.matching("bath setpoint"), QStringList({"bath setpoint 50", "bath setpoint 75"}));
}

void TestProbeRun::pause_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QStringList>("setPoints"); // sent to the bath
    QTest::newRow("during the stability wait of point 2")
        << "wait" << false << 1 << QStringList{"bath setpoint 0", "bath setpoint 25"};
    // The point being read is kept, and the bath is not sent to the next one.
    QTest::newRow("while point 2 is read") << "read2" << false << 2
                                           << QStringList{"bath setpoint 0", "bath setpoint 25"};
    // A pause during the last point's read still gives a complete run, as no point is left.
    QTest::newRow("while the last point is read")
        << "read4" << true << 4
        << QStringList{"bath setpoint 0", "bath setpoint 25", "bath setpoint 50", "bath setpoint 75"};
}

void TestProbeRun::pause()
{
    QFETCH(QString, when);
    QFETCH(bool, complete);
    QFETCH(int, stored);
    QFETCH(QStringList, setPoints);
    Rig rig;
    std::shared_ptr<std::atomic_int> reads = std::make_shared<std::atomic_int>(0);
    rig.collectorBehaviour.onReadValues = [&rig, reads, when](QStringList &values) {
        values = QStringList{"1", "2"};
        // The nth collector read belongs to point n, and running goes false during it.
        if (when == QStringLiteral("read%1").arg(++*reads))
            rig.running = false;
        return true;
    };
    if (when == "wait") {
        // Point 1 takes 15 readings of 20 pauses; pause in the wait of point 2.
        rig.onPause = [&rig](int count) {
            // Seven pauses past point 1's 300.
            if (count == 15 * 20 + 7)
                rig.running = false;
        };
    }
    rig.make();
    const ProbeRunResult result = rig.run.Run(rig.setup(ProbeKind::Calibration), ProbeProgress());
    QCOMPARE(result.Complete, complete);
    if (!complete)
        QCOMPARE(QString(result.EndText), QString("手动终止!"));
    QCOMPARE(result.Progress.CalibrationTemp.size(), stored);
    QCOMPARE(rig.journal.matching("bath setpoint"), setPoints);
    // The collector is closed exactly once, however the run ends.
    QCOMPARE(rig.journal.matching("collector close").size(), 1);
}

void TestProbeRun::verdict_data()
{
    QTest::addColumn<QStringList>("temperatures");
    QTest::addColumn<QList<QStringList>>("readings");
    QTest::addColumn<int>("channels");
    QTest::addColumn<bool>("judged");
    QTest::addColumn<QString>("message");
    const QStringList four = {"0.0000", "25.0000", "50.0000", "75.0000"};
    // Channel 2 at 25 ℃ reads 25.123, 0.123 off. Every other deviation is 0.05 or less.
    const QList<QStringList> good = {{"0.05", "0.0"}, {"25.0", "25.123"}, {"50.0", "50.05"}, {"75.0", "74.95"}};
    QTest::newRow("the second channel fails once")
        << four << good << 2 << true << QString("校准结果为：\n通道1:合格 \n通道2:不合格 25.123℃ ");
    // Exactly 0.1 off passes; 25.0 against 25.1 is a hair more in binary.
    QTest::newRow("on and past the limit")
        << QStringList{"0.0000", "25.0000"} << QList<QStringList>{{"0.1"}, {"25.1"}} << 1 << true
        << QString("校准结果为：\n通道1:不合格 25.100℃ ");
    QTest::newRow("every channel passes")
        << QStringList{"0.0000"} << QList<QStringList>{{"0.1", "-0.1"}} << 2 << true
        << QString("校准结果为：\n通道1:合格 \n通道2:合格 ");
    // Zero channels, mismatched rows, or text that is no number all make judge refuse and return
    // false.
    QTest::newRow("no channel") << four << good << 0 << false << QString();
    QTest::newRow("a point short of a reading")
        << four << QList<QStringList>{{"0", "0"}, {"25"}, {"50", "50"}, {"75", "75"}} << 2 << false << QString();
    QTest::newRow("a reading no number") << QStringList{"0.0000"} << QList<QStringList>{{"x"}} << 1 << false
                                         << QString();
    // An empty reference temperature counts as no number.
    QTest::newRow("a reference no number") << QStringList{""} << QList<QStringList>{{"0"}} << 1 << false << QString();
    QTest::newRow("a point without its readings") << four << good.mid(0, 3) << 2 << false << QString();
}

void TestProbeRun::verdict()
{
    QFETCH(QStringList, temperatures);
    QFETCH(QList<QStringList>, readings);
    QFETCH(int, channels);
    QFETCH(bool, judged);
    QFETCH(QString, message);
    // A sentinel: a refused judgement must not write the message.
    QString text = "untouched";
    QCOMPARE(ProbeVerdict::judge(temperatures, readings, channels, &text), judged);
    QCOMPARE(text, judged ? message : QString("untouched"));
}

void TestProbeRun::writeCoefficients()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(Tool::addStandardizer(probeFile()));
    // Four lists for B0 to B3, each with one text per channel. The stored fields join them with
    // commas.
    const QVector<QStringList> coefficients = {{"1.0E+00", "2.0E+00"}, {"3", "4"}, {"5", "6"}, {"7", "8"}};
    const QStringList temperatures = {"0.0000", "25.0000", "50.0000", "75.0000"};
    // A file that is gone is a failure, not a silent success, and leaves no audit entry.
    QVERIFY(!ProbeVerdict::writeCoefficients("P-2", temperatures, coefficients, "检定员丙"));
    QVERIFY(!ProbeVerdict::writeCoefficients("", temperatures, coefficients, "检定员丙"));
    QVERIFY(auditEntries().isEmpty());
    QVERIFY(ProbeVerdict::writeCoefficients("P-1", temperatures, coefficients, "检定员丙"));
    // A successful write leaves exactly one audit entry.
    QCOMPARE(auditEntries().size(), 1);
    QList<Tool::Struct_Standardizer> files;
    QVERIFY(Tool::getStandardizer(files, "P-1"));
    QCOMPARE(files.size(), 1);
    const Tool::Struct_Standardizer &file = files.first();
    QCOMPARE(QStringList({file.B0_R0, file.B1, file.B2, file.B3}),
             QStringList({"1.0E+00,2.0E+00", "3,4", "5,6", "7,8"}));
    // Only the coefficients change.
    Tool::Struct_Standardizer expected = probeFile();
    expected.B0_R0 = file.B0_R0;
    expected.B1 = file.B1;
    expected.B2 = file.B2;
    expected.B3 = file.B3;
    QCOMPARE(QStringList({file.ChannelNumbers, file.Sensors, file.Conversions, file.Scales, file.Offsets}),
             QStringList({expected.ChannelNumbers, expected.Sensors, expected.Conversions, expected.Scales,
                          expected.Offsets}));
}

void TestProbeRun::manualConnectFailures_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("failText");
    QTest::addColumn<QStringList>("log");
    // Log holds the success lines reached before the failure. It is empty when an open fails, has
    // the connect line once both are open, and adds the collector line once its channels are set.
    QTest::newRow("collector open") << "collector" << "open" << "采集设备打开失败!" << QStringList{};
    QTest::newRow("reference open") << "reference" << "open" << "温度标准打开失败!" << QStringList{};
    QTest::newRow("collector channels") << "collector" << "channels" << "采集设备设置失败!"
                                        << QStringList{"设备连接成功！"};
    QTest::newRow("reference channel") << "reference" << "channels" << "标准器设置失败!"
                                       << QStringList{"设备连接成功！", "采集设备设置成功！"};
}

void TestProbeRun::manualConnectFailures()
{
    QFETCH(QString, device);
    QFETCH(QString, step);
    QFETCH(QString, failText);
    QFETCH(QStringList, log);
    Rig rig;
    FakeBehaviour &failing = device == "collector" ? rig.collectorBehaviour : rig.referenceBehaviour;
    failing.failing << step;
    failing.failOpenTimes = 1; // the second attempt opens
    rig.make();
    // Bath, collector and reference, in that order.
    const ManualDrivers drivers{rig.bath.get(), rig.collector.get(), rig.reference.get()};
    const ProbeLinks links = rig.setup(ProbeKind::Calibration).Links;
    const QList<Struct_ChannelConfig> channels = ProbeRunChannels::collector(probeFile(), true);
    // An empty reference channel record is enough for these cases.
    ManualCollection::Outcome outcome = ManualCollection::Connect(drivers, links, channels, Struct_ChannelConfig());
    QVERIFY(!outcome.Ok);
    QCOMPARE(QString(outcome.FailText), failText);
    QCOMPARE(outcome.Log, log);
    // What the attempt opened is closed again; the bath was never opened.
    QVERIFY(!rig.collector->IsOpen());
    QVERIFY(!rig.reference->IsOpen());
    // With a Fluke 1586A reference the bath is never called.
    QVERIFY(rig.journal.matching("bath").isEmpty());
    if (step == "open") {
        // The retry succeeds because the one scripted open failure is used up.
        outcome = ManualCollection::Connect(drivers, links, channels, Struct_ChannelConfig());
        QVERIFY(outcome.Ok);
        QCOMPARE(outcome.Log, QStringList({"设备连接成功！", "采集设备设置成功！", "标准器设置成功！"}));
        QVERIFY(rig.collector->IsOpen() && rig.reference->IsOpen());
    }
}

void TestProbeRun::manualBathAsReference()
{
    Rig rig;
    rig.make();
    // A Criteria built on the bath stands in for the reference. With the ZURE-R name, Connect
    // opens and initialises the bath instead of a separate reference.
    Criteria adapter(rig.bath.get());
    const ManualDrivers drivers{rig.bath.get(), rig.collector.get(), &adapter};
    ProbeLinks links = rig.setup(ProbeKind::Calibration).Links;
    links.Criteria.Name = "ZURE-R";
    const ManualCollection::Outcome outcome =
        ManualCollection::Connect(drivers, links, ProbeRunChannels::collector(probeFile(), false), Struct_ChannelConfig());
    QVERIFY(outcome.Ok);
    QCOMPARE(rig.journal.all().mid(0, 3),
             QStringList({"collector open 网络 127.0.0.1 502", "bath open 串口 /dev/ttyS1 9600", "bath init"}));
    QCOMPARE(rig.journal.all().at(3), QString("collector channels 101/℃,102/℃"));
    // The adapter reports the bath as open.
    QVERIFY(adapter.IsOpen());
    // Disconnect closes both the bath and the collector.
    ManualCollection::Disconnect(drivers, links);
    QVERIFY(!rig.bath->IsOpen());
    QVERIFY(!rig.collector->IsOpen());
}

void TestProbeRun::manualCollect()
{
    Rig rig;
    rig.referenceBehaviour.onReadValue = [](double &value) {
        value = 37.5;
        return true;
    };
    rig.make();
    QVERIFY(rig.collector->Open("", "", "") && rig.reference->Open("", "", ""));
    // No bath is needed to collect. The second argument is the typed temperature, used only when
    // there is no reference.
    ManualCollection::Reading reading = ManualCollection::Collect({nullptr, rig.collector.get(), rig.reference.get()}, 1);
    QVERIFY(reading.Ok);
    QCOMPARE(reading.Temperature, 37.5);
    QCOMPARE(reading.Values, QStringList({"1000.000000", "2000.000000"}));
    // Without a reference the typed value counts.
    reading = ManualCollection::Collect({nullptr, rig.collector.get(), nullptr}, 25.5);
    QVERIFY(reading.Ok);
    QCOMPARE(reading.Temperature, 25.5);
    rig.collector->Close();
    // A closed collector fails the reading, even though the reference is still open.
    reading = ManualCollection::Collect({nullptr, rig.collector.get(), rig.reference.get()}, 1);
    QVERIFY(!reading.Ok);
    QCOMPARE(QString(reading.FailText), QString("采集器数据获取失败!"));
    rig.reference->Close();
    // With both closed, the reference's failure is the one reported, so the reference is read
    // before the collector.
    reading = ManualCollection::Collect({nullptr, rig.collector.get(), rig.reference.get()}, 1);
    QCOMPARE(QString(reading.FailText), QString("标准温度获取失败!"));
}

void TestProbeRun::pointLog()
{
    // The point index counts from 0, so index 1 gives 温度点2. The reference is shown to four
    // decimals and each channel's value as given.
    QCOMPARE(ManualCollection::PointLog(1, 25.0, {"25.050000", "24.900000"}, false),
             QStringList({"\n温度点2:", "标准温度：25.0000  通道1：25.050000", "标准温度：25.0000  通道2：24.900000"}));
    // The manual verdict fails a deviation of exactly 0.1, which the page's passes.
    const QStringList lines = ManualCollection::PointLog(0, 0.0, {"0.050000", "0.100000", "-0.2"}, true);
    // mid(4) skips the header and three value lines. The verdict shows the absolute error to three
    // decimals, so −0.2 becomes 0.200.
    QCOMPARE(lines.mid(4), QStringList({"通道1合格  误差为：0.050℃ ", "通道2不合格  误差为：0.100℃ ",
                                        "通道3不合格  误差为：0.200℃ "}));
    QVERIFY(ProbeFit::passesAtLimit(0.0, 0.1));
}

QTEST_GUILESS_MAIN(TestProbeRun)
#include "tst_proberun.moc"
