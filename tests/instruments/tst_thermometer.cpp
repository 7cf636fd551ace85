/*
 * Tests the CriteriaOrvane7491 Bluetooth thermometer driver and ThermometerFrames against a
 * ThermometerSimulator on a SimulatedRadio. The tests cover checksums and command frames, how Take
 * cuts a reading out of collected bytes, and the driver's open, stream, read and close sequence.
 * init installs the radio, advertises the simulator and runs a name search, so that Open can find
 * the device by name. start then opens, selects a channel and waits until the simulator streams.
 * The timing test sums the pauses the driver asks for through a PauseCounter.
 */
#include "tests/instruments/DriverTestKit.h"
#include "instruments/thermometer/CriteriaOrvane7491.h"
#include "instruments/thermometer/ThermometerFrames.h"
#include "tests/sims/ThermometerSimulator.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorkDir.h"
#include "instruments/ToolComm.h"

#include <QtTest>

#include <memory>

namespace {

const QString Bluetooth = QStringLiteral("蓝牙");

// Builds a 24-byte frame: a 2-byte header, 16 filler bytes, the 4 temperature bytes from hex, and
// 2 zero bytes. The "half a frame" row keeps the first 12.
QByteArray readingFrame(const char *temperatureHex)
{
    QByteArray frame = QByteArray::fromHex("1705") + QByteArray(16, '\x11') + QByteArray::fromHex(temperatureHex)
                       + QByteArray::fromHex("0000");
    return frame;
}

} // namespace

class TstThermometer : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestWorkDir> work;
    std::unique_ptr<SimulatedRadio> radio;
    std::unique_ptr<ThermometerSimulator> sim;

    // Opened and streaming, with short pauses and a short wait for readings.
    bool start(CriteriaOrvane7491 &thermometer)
    {
        // A 1 ms pause and 20 value polls make reads that find nothing fail quickly. Open,
        // SetChannel and the wait must all succeed in that order, and qWaitFor gives up after its
        // default five seconds.
        DriverTiming timing = thermometer.Timing();
        timing.pauseMs = 1;
        timing.valuePolls = 20;
        thermometer.SetTiming(timing);
        return thermometer.Open(Bluetooth, sim->name(), QString()) && thermometer.SetChannel({})
               && QTest::qWaitFor([this] { return sim->streaming(); });
    }

private slots:
    void init()
    {
        work = std::make_unique<TestWorkDir>(false);
        radio = std::make_unique<SimulatedRadio>();
        radio->install();
        sim = std::make_unique<ThermometerSimulator>(*radio);
        sim->advertise();
        // The search runs before any Open so the simulator's name is already known.
        ToolComm().BleSearchNames();
    }

    void cleanup()
    {
        sim.reset();
        radio.reset();
        work.reset();
    }

    void frames()
    {
        // These two checksums close the command frames below: "04050200" plus "03" gives the start
        // frame, and "04050101" plus "01" gives the stop frame.
        QCOMPARE(CriteriaOrvane7491::CheckSum(QStringLiteral("04050200")), QStringLiteral("03"));
        QCOMPARE(CriteriaOrvane7491::CheckSum(QStringLiteral("04050101")), QStringLiteral("01"));
        QCOMPARE(ThermometerFrames::StartFrame(), QStringLiteral("0405020003"));
        QCOMPARE(ThermometerFrames::StopFrame(), QStringLiteral("0405010101"));
        // Only the first 16 digits count.
        QCOMPARE(CriteriaOrvane7491::CheckSum(QStringLiteral("0102040810204080FF")), QStringLiteral("ff"));
    }

    void takingFrames_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("result");
        QTest::addColumn<double>("reading");
        const int reading = int(ThermometerFrames::Result::Reading);
        QTest::newRow("25.0") << readingFrame("41C80000") << reading << 25.0;
        QTest::newRow("-40.5") << readingFrame("C2220000") << reading << -40.5;
        QTest::newRow("half a frame") << readingFrame("41C80000").left(12)
                                      << int(ThermometerFrames::Result::Incomplete) << 0.0;
        QByteArray other = readingFrame("41C80000");
        // Changes the second header byte from 0x05 to 0x06, so the frame is taken and thrown away.
        other[1] = 0x06;
        QTest::newRow("other header") << other << int(ThermometerFrames::Result::Discarded) << 0.0;
        QTest::newRow("not a number") << readingFrame("7FC00000") << int(ThermometerFrames::Result::Discarded) << 0.0;
        // Six bytes after a full frame are cleared together with it, and the reading is still
        // given.
        QTest::newRow("bytes behind the frame go too") << readingFrame("41C80000") + QByteArray(6, '\x17')
                                                        << reading << 25.0;
    }

    void takingFrames()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, result);
        QFETCH(double, reading);
        double value = 0.0;
        QByteArray collected = bytes;
        QCOMPARE(int(ThermometerFrames::Take(collected, value)), result);
        QCOMPARE(value, reading);
        // Every result except Incomplete empties the collected bytes; a half frame stays to wait
        // for the rest.
        QCOMPARE(collected.isEmpty(), result != int(ThermometerFrames::Result::Incomplete));
    }

    void streamAndRead()
    {
        CriteriaOrvane7491 thermometer;
        QString sn = QStringLiteral("old");
        // The old value is left in sn when there is no link.
        QVERIFY(!thermometer.ReadSN(sn));   // no link, no success
        QVERIFY(start(thermometer));
        QVERIFY(thermometer.ReadSN(sn));
        // On an open link ReadSN succeeds but gives an empty serial number.
        QVERIFY(sn.isEmpty());

        sim->pushReading(25.0);
        double value = 0;
        QVERIFY(thermometer.ReadValue(value));
        QCOMPARE(value, 25.0);

        // The newest of three; the others are dropped.
        sim->pushReading(30.0);
        // Three readings arrive before one read.
        sim->pushReading(31.0);
        sim->pushReading(32.5);
        QVERIFY(thermometer.ReadValue(value));
        QCOMPARE(value, 32.5);
        // The newest reading is gone once read, so a second read finds nothing.
        QVERIFY(!thermometer.ReadValue(value));

        // A frame in two notifications is one reading, after the second.
        sim->setSplit(true);
        // The simulator sends this reading in two notifications.
        sim->pushReading(33.0);
        QVERIFY(thermometer.ReadValue(value));
        QCOMPARE(value, 33.0);
        sim->setSplit(false);

        // A frame that is no reading gives none.
        sim->faults().set(SimFault::WrongHeader, 1);
        // Only this reading carries the wrong header, so the read fails once.
        sim->pushReading(34.0);
        QVERIFY(!thermometer.ReadValue(value));

        // The eleventh reading without a read empties the list.
        for (int i = 0; i < 11; ++i)
            sim->pushReading(40.0 + i);
        // Eleven unread readings leave nothing to read. A single new reading then reads normally.
        QVERIFY(!thermometer.ReadValue(value));
        sim->pushReading(60.0);
        QVERIFY(thermometer.ReadValue(value));
        QCOMPARE(value, 60.0);

        // Close stops the stream, and ReadSN fails again afterwards.
        QVERIFY(thermometer.Close());
        QVERIFY(!sim->streaming());
        QVERIFY(!thermometer.ReadSN(sn));
    }

    void closingAClosedLink()
    {
        // Never opened, so Close has nothing to write to.
        CriteriaOrvane7491 thermometer;
        shortPauses(thermometer);
        QSignalSpy closes(&thermometer, &CriteriaOrvane7491::Close_signals);
        LogCapture log;
        // Close still returns true, logs the failed write and emits Close_signals once. The
        // SetChannel that follows fails.
        QVERIFY(thermometer.Close());
        QVERIFY(log.debugLines().contains(QStringLiteral("写入数据失败")));
        QCOMPARE(closes.count(), 1);
        QVERIFY(!thermometer.SetChannel({}));
    }

    void timeLimits()
    {
        CriteriaOrvane7491 thermometer;
        // The counter adds up the milliseconds of every pause the driver asks for.
        PauseCounter counter;
        counter.install(thermometer);
        double value = 0;
        QVERIFY(!thermometer.ReadValue(value));
        // A read that finds nothing pauses 10000 ms in all under the default timing; an open of an
        // unknown name pauses 4000 ms.
        QCOMPARE(counter.milliseconds, qint64(1000 * 10));
        counter.reset();
        QVERIFY(!thermometer.Open(Bluetooth, QStringLiteral("never seen"), QString()));
        QCOMPARE(counter.milliseconds, qint64(40 * 100));
    }
};

QTEST_GUILESS_MAIN(TstThermometer)
#include "tst_thermometer.moc"
