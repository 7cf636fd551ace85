// The acquisition without its window: the schedule arithmetic, the pacing on
// the fixed schedule, the start wait, stopping, and every way a run fails.
// A collector from memory and a clock that does not wait make it exact.
#include "calibration/AcquisitionRun.h"
#include "calibration/AcquisitionSchedule.h"
#include "tests/calibration/CalibrationFixtures.h"
#include "tests/calibration/FakeCollector.h"
#include "tests/calibration/VirtualClock.h"

#include <QtTest>

namespace {
// Fixed start of every virtual clock; reading times are checked as offsets from it.
const QDateTime Base(QDate(2024, 5, 1), QTime(9, 0));

// Built in go's callback from the run's index and values.
struct Reading
{
    int index;
    qint64 at;   // clock time when the collector was asked
    QStringList values;
};

// A run over three channels on a fresh collector and clock.
struct Rig
{
    // Declared before run, so collector, clock and stop exist before run is built from them and
    // are destroyed after it.
    FakeCollector collector;
    VirtualClock clock{Base};
    std::atomic_bool stop{false};
    AcquisitionRun run;
    QList<Reading> readings;
    QList<qint64> askedAt;
    QString error;

    // withCollector false gives the run a null collector, for the case with no collector. The
    // probe file has three channels, matching the collector's default channelCount.
    Rig(double interval, int durationMs, const QDateTime &start = Base, bool withCollector = true)
        : run(withCollector ? &collector : nullptr, stop, clock)
    {
        AcquisitionRun::Plan plan;
        plan.instrument = CalibrationFixtures::instrument(QStringLiteral("串口"), QStringLiteral("/dev/ttyS3"),
                                                          QStringLiteral("9600"));
        plan.probeFile = CalibrationFixtures::probeFile(3);
        plan.intervalSeconds = interval;
        plan.durationMs = durationMs;
        plan.start = start;
        run.setPlan(plan);
        // go pairs each reading with askedAt.last(), so a test that replaces onRead must still
        // append the clock time as here.
        collector.onRead = [this](int) { askedAt << clock.elapsedMs(); };
    }

    bool go()
    {
        const bool opened = run.open(error);
        // acquire is called even when open failed, and it is given that result. The failures test
        // expects false and a closed collector in that case.
        return run.acquire(
            opened, [this](int index, const QStringList &values) { readings << Reading{index, askedAt.last(), values}; },
            error);
    }

    QList<int> indices() const
    {
        QList<int> list;
        for (const Reading &reading : readings)
            list << reading.index;
        return list;
    }
};

// Inclusive at both ends: range(0, 10) has 11 entries.
QList<int> range(int first, int last)
{
    QList<int> list;
    for (int i = first; i <= last; ++i)
        list << i;
    return list;
}
} // namespace

class TestAcquisition : public QObject
{
    Q_OBJECT

private slots:
    void schedule_data();
    void schedule();
    void readsOnTheFixedSchedule();
    void slowReadingMissesItsSuccessor();
    void waitsForTheStart();
    void stop();
    void failures_data();
    void failures();
    void collectorSetUp();
};

void TestAcquisition::schedule_data()
{
    QTest::addColumn<double>("interval");
    QTest::addColumn<int>("durationMs");
    QTest::addColumn<qint64>("period");
    QTest::addColumn<qint64>("last");
    QTest::addColumn<QList<qint64>>("offsets");   // of readings 0, 1, 3, 10

    // The period is the interval in ms cut to whole ms, and lastIndex divides the duration by it:
    // 600000 / 1000 = 600, 3500 / 350 = 10.
    QTest::newRow("1 s for 10 min") << 1.0 << 600000 << qint64(1000) << qint64(600)
                                    << QList<qint64>{0, 1000, 3000, 10000};
    QTest::newRow("0.35 s") << 0.35 << 3500 << qint64(350) << qint64(10) << QList<qint64>{0, 350, 1050, 3500};
    // The period is 333, but the offset of reading 10 is 3333, not 3330. Offsets come from the
    // interval times the index, so the cut period does not add up over many readings.
    QTest::newRow("0.3333 s cut to ms") << 0.3333 << 1000 << qint64(333) << qint64(3)
                                        << QList<qint64>{0, 333, 999, 3333};
    // 1.001 * 1000 lands just below 1001 and is cut to 1000. Offsets are cut the same way: reading
    // 3 gives 3002 and reading 10 gives 10009.
    QTest::newRow("1.001 s is just below 1001 ms") << 1.001 << 600000 << qint64(1000) << qint64(600)
                                                   << QList<qint64>{0, 1000, 3002, 10009};
    // A duration of 0 or less gives last index 0, so a single reading is still taken, as with the
    // past start in waitsForTheStart.
    QTest::newRow("duration 0") << 1.0 << 0 << qint64(1000) << qint64(0) << QList<qint64>{0, 1000, 3000, 10000};
    QTest::newRow("duration -1") << 0.3 << -1 << qint64(300) << qint64(0) << QList<qint64>{0, 300, 900, 3000};
    // 86399000 / 300 = 287996.67, cut to 287996.
    QTest::newRow("23:59:59 at 0.3 s") << 0.3 << 86399000 << qint64(300) << qint64(287996)
                                       << QList<qint64>{0, 300, 900, 3000};
}

void TestAcquisition::schedule()
{
    QFETCH(double, interval);
    QFETCH(int, durationMs);
    QFETCH(qint64, period);
    QFETCH(qint64, last);
    QFETCH(QList<qint64>, offsets);

    QCOMPARE(AcquisitionSchedule::periodMs(interval), period);
    QCOMPARE(AcquisitionSchedule::lastIndex(durationMs, period), last);
    const QList<qint64> indices{0, 1, 3, 10};
    for (int i = 0; i < indices.size(); ++i)
        QCOMPARE(AcquisitionSchedule::offsetMs(interval, indices.at(i)), offsets.at(i));
}

void TestAcquisition::readsOnTheFixedSchedule()
{
    // Each reading takes 30 ms; the next is still asked for on the second,
    // so the time stored with it is the time it was read.
    Rig rig(1.0, 10000);
    // Each call moves the clock 30 ms, yet reading n must still be asked for at n * 1000 ms. The
    // run therefore paces from the start, not from the end of the previous read.
    rig.collector.onRead = [&rig](int) {
        rig.askedAt << rig.clock.elapsedMs();
        rig.clock.advance(30);
    };
    QVERIFY(rig.go());
    QCOMPARE(rig.indices(), range(0, 10));
    for (const Reading &reading : qAsConst(rig.readings)) {
        QCOMPARE(reading.at, reading.index * 1000LL);
        // readingTime is the planned slot counted from the start, here Base plus n seconds.
        QCOMPARE(rig.run.readingTime(reading.index), Base.addSecs(reading.index));
        QCOMPARE(reading.values, FakeCollector::values(reading.index, 3));
    }
    QCOMPARE(rig.run.startTime(), Base);
    QCOMPARE(rig.collector.closes.load(), 1);
}

void TestAcquisition::slowReadingMissesItsSuccessor()
{
    // Reading 3 takes 2.5 s: reading 4 is missed, 5 is read at once (0.5 s
    // late) and 6 on its second again; nothing after it is pushed back.
    Rig rig(1.0, 8000);
    rig.collector.onRead = [&rig](int n) {
        rig.askedAt << rig.clock.elapsedMs();
        rig.clock.advance(n == 3 ? 2500 : 10);
    };
    QVERIFY(rig.go());
    // 8000 ms at 1 s gives last index 8.
    QCOMPARE(rig.indices(), (QList<int>{0, 1, 2, 3, 5, 6, 7, 8}));
    // Entry 4 is reading 5, since reading 4 is absent; it was asked at 3000 + 2500 = 5500 ms.
    QCOMPARE(rig.readings.at(4).at, 5500LL);
    QCOMPARE(rig.readings.at(5).at, 6000LL);

    // A last reading that could only be taken more than a period late is not taken.
    Rig late(1.0, 3000);
    late.collector.onRead = [&late](int n) {
        late.askedAt << late.clock.elapsedMs();
        // Reading 1 is asked at 1000 ms and returns at 4000 ms, after the slots of reading 2 (2000
        // ms) and of reading 3 (3000 ms), which is the last. Neither is taken, and the run still
        // succeeds.
        late.clock.advance(n == 1 ? 3000 : 10);
    };
    QVERIFY(late.go());
    QCOMPARE(late.indices(), (QList<int>{0, 1}));
}

void TestAcquisition::waitsForTheStart()
{
    // The start is 5 s after the clock's now; 1000 ms at 0.5 s gives readings 0 to 2.
    Rig future(0.5, 1000, Base.addSecs(5));
    QVERIFY(future.go());
    QCOMPARE(future.indices(), (QList<int>{0, 1, 2}));
    // The wait for the start is a clock sleep, so the first read happens at 5000 ms of virtual
    // time.
    QCOMPARE(future.readings.first().at, 5000LL);
    QCOMPARE(future.run.startTime(), Base.addSecs(5));
    QCOMPARE(future.run.readingTime(2), Base.addSecs(6));

    // A start in the past reads at once; the times count from then.
    Rig past(0.5, 0, Base.addSecs(-60));
    QVERIFY(past.go());
    QCOMPARE(past.indices(), QList<int>{0});
    QCOMPARE(past.readings.first().at, 0LL);
    // startTime is the clock's now, not the planned start in the past.
    QCOMPARE(past.run.startTime(), Base);
}

void TestAcquisition::stop()
{
    // Stopped while waiting for the start: no reading, a good end.
    Rig waiting(1.0, 10000, Base.addSecs(3600));
    waiting.collector.onRead = nullptr;
    QString error;
    const bool opened = waiting.run.open(error);
    QVERIFY(opened);
    // Raised after open and before acquire, while the start is still an hour away.
    waiting.stop = true;
    QVERIFY(waiting.run.acquire(opened, [&](int, const QStringList &) { QFAIL("no reading expected"); }, error));
    QCOMPARE(waiting.collector.reads.load(), 0);
    QCOMPARE(waiting.collector.closes.load(), 1);

    // Stopped during reading 2: that reading is dropped.
    Rig reading(1.0, 10000);
    reading.collector.onRead = [&reading](int n) {
        reading.askedAt << reading.clock.elapsedMs();
        // The collector still returns values for this call, but the run does not hand them on.
        if (n == 2)
            reading.stop = true;
    };
    QVERIFY(reading.go());
    QCOMPARE(reading.indices(), (QList<int>{0, 1}));
    // reads counts the dropped call too, giving 3.
    QCOMPARE(reading.collector.reads.load(), 3);
    QCOMPARE(reading.collector.closes.load(), 1);
}

void TestAcquisition::failures_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("readings");
    QTest::addColumn<bool>("openAsked");

    // openAsked is false where the run fails before Open is called: with no collector, or with a
    // probe file rejected by its own check.
    QTest::newRow("no collector") << "null" << "连接设备失败！" << 0 << false;
    QTest::newRow("does not open") << "open" << "连接设备失败！" << 0 << true;
    QTest::newRow("channels refused") << "channels" << "通道参数设置失败！" << 0 << true;
    // Readings 0 to 2 are handed on before reading 3 fails, so 3 readings.
    QTest::newRow("reading 3 fails") << "read" << "采集器获取温度异常！" << 3 << true;
    QTest::newRow("reading 3 is short") << "short" << "采集器获取温度异常！" << 3 << true;
    QTest::newRow("probe-file lists disagree") << "lists" << "通道文件的通道数与其通道列表不符！" << 0 << false;
    QTest::newRow("channel number not a number") << "number" << "通道文件的通道号无效！" << 0 << false;
}

void TestAcquisition::failures()
{
    QFETCH(QString, fault);
    QFETCH(QString, error);
    QFETCH(int, readings);
    QFETCH(bool, openAsked);

    Rig rig(1.0, 10000, Base, fault != "null");
    // The plan is copied, altered and set again, so the probe-file faults reach the run.
    AcquisitionRun::Plan plan = rig.run.plan();
    rig.collector.openResult = fault != "open";
    rig.collector.channelsResult = fault != "channels";
    rig.collector.failAtReading = fault == "read" ? 3 : -1;
    rig.collector.shortAtReading = fault == "short" ? 3 : -1;
    if (fault == "lists")
        plan.probeFile.B2 += QStringLiteral(",1");
    if (fault == "number")
        plan.probeFile.ChannelNumbers = QStringLiteral("101,1O2,103");
    rig.run.setPlan(plan);

    QVERIFY(!rig.go());
    QCOMPARE(rig.error, error);
    QCOMPARE(rig.readings.size(), readings);
    // Open records its arguments, so a non-empty list shows that Open was asked.
    QCOMPARE(!rig.collector.openArguments.isEmpty(), openAsked);
    // The collector is closed whatever happened (twice when its set-up failed).
    if (fault != "null")
        QCOMPARE(rig.collector.closes.load(), fault == "channels" ? 2 : 1);
}

void TestAcquisition::collectorSetUp()
{
    // Duration 0 gives one reading, enough to pass through open and the channel set-up.
    Rig rig(1.0, 0);
    QVERIFY(rig.go());
    QCOMPARE(rig.collector.openArguments,
             (QStringList{QStringLiteral("串口"), QStringLiteral("/dev/ttyS3"), QStringLiteral("9600")}));
    QCOMPARE(rig.collector.channels.size(), 3);
    for (int k = 0; k < 3; ++k) {
        const Struct_ChannelConfig &channel = rig.collector.channels.at(k);
        // Channel numbers run from 101, and each of C1 to C4 is entry k of the matching probe-file
        // list. The other fields must hold fixed values.
        QCOMPARE(channel.Channel, quint32(101 + k));
        QCOMPARE(channel.SensorType, QStringLiteral("热敏电阻"));
        QCOMPARE(channel.Conversion, QStringLiteral("R(T)"));
        QCOMPARE(channel.Wiring, QStringLiteral("二线制"));
        QCOMPARE(channel.Unit, QStringLiteral("℃"));
        const Tool::Struct_Standardizer &file = rig.run.plan().probeFile;
        QCOMPARE(channel.C1, file.B0_R0.split(',').at(k));
        QCOMPARE(channel.C2, file.B1.split(',').at(k));
        QCOMPARE(channel.C3, file.B2.split(',').at(k));
        QCOMPARE(channel.C4, file.B3.split(',').at(k));
        QCOMPARE(QStringList({channel.C5, channel.C6, channel.C7}),
                 QStringList({QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
        QCOMPARE(channel.Gain, 1.0f);
        QCOMPARE(channel.Offset, 0.0f);
        QCOMPARE(channel.CjcMode, QStringLiteral("内部补偿"));
        QCOMPARE(channel.CjcTemperature, QStringLiteral("0"));
    }
}

// Runs without a GUI application; these tests use no widgets.
QTEST_GUILESS_MAIN(TestAcquisition)
#include "tst_acquisition.moc"
