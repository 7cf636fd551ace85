/*
 * Unit tests for the instrument drivers, run as one QtTest class. The first cases check the pure
 * helpers: float-to-hex text, hex text back to float, decimal rate parsing and channel record
 * defaults. The link cases open a LinkOnlyCollection against a local TcpPeer. blockTransport holds
 * the driver's transport thread busy, so that late opens and teardowns can be tested against a
 * stalled transport. The last case checks the Criteria adapter with and without a FakeBath behind
 * it.
 */
#include "tests/instruments/LinkOnlyCollection.h"
#include "tests/support/TcpPeer.h"
#include "instruments/Criteria.h"
#include "instruments/Field.h"
#include "instruments/ToolComm.h"

#include <QPointer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <cmath>
#include <cstring>

namespace {

// A bath that answers from fields, for the reference adapter.
class FakeBath : public Field
{
public:
    // Drives every result below, so one flag switches the whole bath between working and failing.
    bool open = false;
    // Records the last record passed to SetChannel, so a test can check what reached the bath.
    Struct_ChannelConfig lastChannel;

    bool Open(QString, QString, QString) override { return open; }
    bool Close() override { return true; }
    bool IsOpen() override { return open; }
    bool ReadSN(QString &sn) override
    {
        sn = QStringLiteral("BATH-7");
        return open;
    }
    QStringList GetModels() override { return {}; }
    QStringList GetConnectTypes() override { return {}; }
    bool Initialize() override { return open; }
    bool ReadValue(double &value) override
    {
        value = 37.25;
        return open;
    }
    bool SetTemperature(double) override { return open; }
    bool SetChannel(Struct_ChannelConfig config) override
    {
        lastChannel = config;
        return open;
    }
    bool ReadData(QString &) override { return false; }
    bool WriteData(QString) override { return false; }
};

// Reads the float's raw bit pattern through memcpy rather than a pointer cast, so exact bit
// comparisons can tell 0.0 from -0.0.
quint32 bitsOf(float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Inverse of bitsOf: builds the float whose raw bits are given, including subnormals, NaNs and
// infinities.
float floatOf(quint32 bits)
{
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Holds the transport's thread busy until released, as a slow open would.
void blockTransport(ToolComm *comm, QSemaphore &entered, QSemaphore &release)
{
    // Queues a lambda on the transport's thread. That thread signals entry and then blocks until
    // the test releases it, so any work queued behind it waits. The semaphores are captured by
    // reference and must outlive the release.
    QMetaObject::invokeMethod(
        comm,
        [&] {
            entered.release();
            release.acquire();
        },
        Qt::QueuedConnection);
    // Returns only once the transport thread is inside the lambda, so the caller knows the
    // transport is busy before it goes on.
    entered.acquire();
}

} // namespace

class TstDevices : public QObject
{
    Q_OBJECT

private slots:
    void floatToHex_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("hex");
        // Each value is paired with the exact eight lowercase hex digits FloatToHex must give.
        QTest::newRow("1.0") << 1.0f << "0000803f";
        QTest::newRow("25.0") << 25.0f << "0000c841";
        QTest::newRow("-2.5") << -2.5f << "000020c0";
        QTest::newRow("0.0") << 0.0f << "00000000";
    }

    void floatToHex()
    {
        QFETCH(float, value);
        QFETCH(QString, hex);
        QCOMPARE(Collection::FloatToHex(value), hex);
    }

    void hexToFloat_data()
    {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<float>("value");
        QTest::newRow("upper case") << "0000803F" << true << 1.0f;
        QTest::newRow("blanks") << "00 00 80 3f" << true << 1.0f;
        // Text after the eighth digit is ignored, so the trailing "12" does not change the
        // reading.
        QTest::newRow("only the first eight count") << "0000803F12" << true << 1.0f;
        QTest::newRow("-2.5") << "000020C0" << true << -2.5f;
        QTest::newRow("zero is a reading too") << "00000000" << true << 0.0f;
        // Not eight hex digits: no reading, whatever Qt's number parser would make of it.
        QTest::newRow("seven digits") << "0000803" << false << 0.0f;
        QTest::newRow("two digits") << "12" << false << 0.0f;
        QTest::newRow("empty") << "" << false << 0.0f;
        QTest::newRow("not hex") << "zz00803f" << false << 0.0f;
        QTest::newRow("all letters") << "zzzzzzzz" << false << 0.0f;
        // Only four hex digits come before the line ends, so this is rejected rather than padded.
        QTest::newRow("line ends") << "803f\r\n\r\n" << false << 0.0f;
        QTest::newRow("0x at the end") << "aabbcc0x" << false << 0.0f;
        QTest::newRow("0x prefix") << "0x0000803f" << false << 0.0f;
        QTest::newRow("tab") << "0000\t803f" << false << 0.0f;
        QTest::newRow("sign") << "+000803f" << false << 0.0f;
        QTest::newRow("full-width digit") << QString::fromUtf8("0000803\xef\xbc\x91") << false << 0.0f;
    }

    void hexToFloat()
    {
        QFETCH(QString, hex);
        QFETCH(bool, valid);
        QFETCH(float, value);
        // Starts ok at the opposite of the expected result, so the final check proves HexToFloat
        // actually wrote ok.
        bool ok = !valid;
        // Compares raw bits, so a failed parse must return exactly +0.0 and a valid one the exact
        // float.
        QCOMPARE(bitsOf(Collection::HexToFloat(hex, &ok)), bitsOf(value));
        QCOMPARE(ok, valid);
    }

    void everyFiniteFloatSurvivesTheRoundTrip()
    {
        // Edge patterns: both zeros, the smallest positive and largest negative subnormal, and the
        // largest finite float and its negative.
        QList<quint32> samples{0x00000000u, 0x80000000u, 0x00000001u, 0x807fffffu, 0x7f7fffffu, 0xff7fffffu};
        // The counter is 64-bit so that the test against 0xffffffff can become false; a 32-bit
        // counter would wrap and loop forever.
        for (quint64 bits = 0; bits <= 0xffffffffull; bits += 65521)
            samples << static_cast<quint32>(bits);
        for (quint32 bits : qAsConst(samples)) {
            const float value = floatOf(bits);
            // NaNs and infinities are left out, since only finite values are required to
            // round-trip.
            if (!std::isfinite(value))
                continue;
            const QString hex = Collection::FloatToHex(value);
            QCOMPARE(hex.size(), 8);
            // Bit-exact compare, so a sign lost on zero or a subnormal flushed to zero counts as a
            // failure.
            if (bitsOf(Collection::HexToFloat(hex)) != bits)
                QFAIL(qPrintable(QStringLiteral("%1 came back changed").arg(bits, 8, 16, QLatin1Char('0'))));
        }
    }

    void channelRecordDefaults()
    {
        // A default-constructed record: channel 0, all text fields empty, gain 1 and offset 0.
        const Struct_ChannelConfig config;
        QCOMPARE(config.Channel, 0u);
        for (const QString &text : {config.SensorType, config.Conversion, config.Wiring, config.Unit, config.C1,
                                    config.C2, config.C3, config.C4, config.C5, config.C6, config.C7, config.CjcMode,
                                    config.CjcTemperature})
            QVERIFY(text.isEmpty());
        QCOMPARE(config.Gain, 1.0f);
        QCOMPARE(config.Offset, 0.0f);
    }

    void rateText_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("number");
        QTest::newRow("baud") << "9600" << 9600;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("not a number") << "fast" << 0;
        // RateNumber reads decimal only and gives 0 for empty or unparseable text.
        QTest::newRow("hex is not decimal") << "0x10" << 0;
    }

    void rateText()
    {
        QFETCH(QString, rate);
        QFETCH(int, number);
        QCOMPARE(DriverLink::RateNumber(rate), number);
    }

    void openCloseCycle()
    {
        TcpPeer peer;
        QVERIFY(peer.listen());
        const QString port = QString::number(peer.port());
        LinkOnlyCollection collector;
        QSignalSpy opens(&collector, &Collection::Open_signals);
        QVERIFY(!collector.IsOpen());
        // Close on a driver that never opened returns false, even though nothing fails.
        QVERIFY(!collector.Close());   // the collector says whether there was a link to close

        QVERIFY(collector.Open(QStringLiteral("网络"), QStringLiteral("127.0.0.1"), port));
        QVERIFY(collector.IsOpen());
        // A successful Open emits Open_signals once.
        QCOMPARE(opens.count(), 1);
        // Already open: refused at once, nothing sent.
        QVERIFY(!collector.Open(QStringLiteral("网络"), QStringLiteral("127.0.0.1"), port));
        QCOMPARE(opens.count(), 1);

        // Data written goes out raw over the socket, so the peer sees exactly "ping".
        QVERIFY(collector.WriteData(QStringLiteral("ping")));
        QTRY_COMPARE(peer.received(), QByteArray("ping"));
        QVERIFY(collector.Close());
        QVERIFY(!collector.IsOpen());
        // After Close, writes fail at once instead of queueing.
        QVERIFY(!collector.WriteData(QStringLiteral("lost")));

        QVERIFY(collector.Open(QStringLiteral("网络"), QStringLiteral("127.0.0.1"), port));
        // The reopen makes a fresh TCP connection rather than reusing the closed one.
        QCOMPARE(peer.connectionCount(), 2);
        QVERIFY(collector.Close());
    }

    void droppedLinkMakesOperationsFail()
    {
        TcpPeer peer;
        QVERIFY(peer.listen());
        LinkOnlyCollection collector;
        QVERIFY(collector.Open(QStringLiteral("网络"), QStringLiteral("127.0.0.1"), QString::number(peer.port())));
        peer.dropConnection();
        // The drop is noticed asynchronously, so IsOpen is polled until it turns false.
        QTRY_VERIFY(!collector.IsOpen());
        QVERIFY(!collector.WriteData(QStringLiteral("x")));
    }

    void openThatComesUpLateIsWithdrawn_data()
    {
        QTest::addColumn<bool>("settleFirst");
        QTest::newRow("reopened after the withdrawal") << true;
        // Whether or not the late open and its withdrawal have run yet, a new
        // open goes behind them instead of believing the late link.
        QTest::newRow("reopened while it is queued") << false;
    }

    void openThatComesUpLateIsWithdrawn()
    {
        QFETCH(bool, settleFirst);
        TcpPeer peer;
        QVERIFY(peer.listen());
        const QString port = QString::number(peer.port());
        LinkOnlyCollection collector;
        DriverTiming timing = collector.Timing();
        // Two polls make Open give up almost at once while the transport is blocked.
        timing.openPolls = 2;
        collector.SetTiming(timing);
        QSemaphore entered;
        QSemaphore release;
        blockTransport(collector.transport(), entered, release);
        // Open fails because the blocked transport cannot connect within the polls. Its connect
        // request is still queued behind the block.
        QVERIFY(!collector.Open(QStringLiteral("网络"), QStringLiteral("127.0.0.1"), port));
        // Unblocks the transport, so the queued connect now runs late.
        release.release();
        if (settleFirst) {
            // The late link comes up and is closed again behind it.
            QTRY_COMPARE(peer.connectionCount(), 1);
            QTRY_VERIFY(!peer.isConnected());
            QVERIFY(!collector.IsOpen());
        }

        // Enough polls for a real connect, so the second Open succeeds whether or not the late one
        // has settled.
        timing.openPolls = 40;
        collector.SetTiming(timing);
        QVERIFY(collector.Open(QStringLiteral("网络"), QStringLiteral("127.0.0.1"), port));
        QVERIFY(collector.IsOpen());
        // The late connection and this one make two; the late one must not be mistaken for this
        // link.
        QTRY_COMPARE(peer.connectionCount(), 2);
        QVERIFY(peer.isConnected());
        QVERIFY(collector.Close());
    }

    void deletedDriverFreesItsOpenLink()
    {
        TcpPeer peer;
        QVERIFY(peer.listen());
        auto *collector = new LinkOnlyCollection;
        QVERIFY(collector->Open(QStringLiteral("网络"), QStringLiteral("127.0.0.1"), QString::number(peer.port())));
        QPointer<ToolComm> transport(collector->transport());
        delete collector;
        // Deleting the driver destroys its transport at once when the transport is idle.
        QVERIFY(transport.isNull());
        QTRY_VERIFY(!peer.isConnected());
    }

    void deletingADriverDoesNotWaitForeverOnABusyTransport()
    {
        auto *collector = new LinkOnlyCollection;
        DriverTiming timing = collector->Timing();
        // Caps how long the destructor waits for the transport thread, so delete returns while the
        // transport is still blocked.
        timing.teardownMs = 50;
        collector->SetTiming(timing);
        QPointer<ToolComm> transport(collector->transport());
        QPointer<QThread> thread(collector->transportThread());
        QSemaphore entered;
        QSemaphore release;
        blockTransport(collector->transport(), entered, release);
        delete collector;
        // The blocked transport outlives its driver until the thread finishes.
        QVERIFY(!transport.isNull());
        release.release();
        // The thread ends on its own and takes the transport and itself away.
        QTRY_VERIFY(transport.isNull());
        QTRY_VERIFY(thread.isNull());
    }

    // A thread that ends just after the teardown's wait gave up is deleted all the same.
    void threadEndingAsTheWaitGivesUpIsDeleted()
    {
        auto *collector = new LinkOnlyCollection;
        DriverTiming timing = collector->Timing();
        // Waits for the thread to really finish, then reports a timeout. This makes the thread end
        // just as teardown believes the wait failed.
        timing.waitForThread = [](QThread &thread, int) {
            thread.wait();
            return false;
        };
        collector->SetTiming(timing);
        QPointer<QThread> thread(collector->transportThread());
        delete collector;
        QTRY_VERIFY(thread.isNull());
    }

    // The pauses of a driver go through its timing, so that tests can count them.
    void timingAdjustsNewDrivers()
    {
        int pauses = 0;
        int waited = 0;
        // The hook applies only to drivers built while it is set; the collector below picks it up
        // at construction.
        DriverLink::AdjustNewDrivers([&](DriverTiming &timing) {
            timing.openPolls = 3;
            // Replaces real sleeping, so the pauses are counted instead of spent.
            timing.sleep = [&](int ms) {
                ++pauses;
                waited += ms;
            };
        });
        LinkOnlyCollection collector;
        // Clears the hook, so later drivers get the default timing again.
        DriverLink::AdjustNewDrivers(nullptr);
        QSemaphore entered;
        QSemaphore release;
        blockTransport(collector.transport(), entered, release);
        // The transport is blocked, so every poll fails and the port value never matters.
        QVERIFY(!collector.Open(QStringLiteral("网络"), QStringLiteral("127.0.0.1"), QStringLiteral("1")));
        release.release();
        QCOMPARE(pauses, 3);
        // Three polls and 300 ms in all give 100 ms per pause.
        QCOMPARE(waited, 300);
        // A driver built after the hook was cleared has the default of 40 polls.
        QCOMPARE(LinkOnlyCollection().Timing().openPolls, 40);
    }

    void referenceAdapterForwardsToTheBath()
    {
        Criteria none;
        QString sn;
        double value = 0;
        // With no bath, opening, reading the serial number and value, and setting a channel all
        // fail. Close, ReadData and WriteData still succeed.
        QVERIFY(!none.Open(QString(), QString(), QString()));
        QVERIFY(none.Close());
        QVERIFY(!none.IsOpen());
        QVERIFY(!none.ReadSN(sn));
        QVERIFY(!none.SetChannel(Struct_ChannelConfig()));
        QVERIFY(!none.ReadValue(value));
        QVERIFY(none.ReadData(sn));
        QVERIFY(none.WriteData(QStringLiteral("x")));

        FakeBath bath;
        Criteria adapter(&bath);
        // With the bath closed, Open fails whatever connection arguments are given.
        QVERIFY(!adapter.Open(QStringLiteral("串口"), QStringLiteral("ttyS0"), QStringLiteral("9600")));
        bath.open = true;
        // Once the bath reports open, Open succeeds even with empty arguments.
        QVERIFY(adapter.Open(QString(), QString(), QString()));
        QVERIFY(adapter.IsOpen());
        QVERIFY(adapter.ReadSN(sn));
        QCOMPARE(sn, QStringLiteral("BATH-7"));
        QVERIFY(adapter.ReadValue(value));
        QCOMPARE(value, 37.25);
        Struct_ChannelConfig probe;
        probe.SensorType = QStringLiteral("铂电阻");
        probe.C5 = QStringLiteral("25.5432");
        QVERIFY(adapter.SetChannel(probe));
        // The channel record reaches the bath unchanged, down to its text fields.
        QCOMPARE(bath.lastChannel.C5, QStringLiteral("25.5432"));
        QVERIFY(adapter.Close());
        QVERIFY(bath.open);   // the adapter never closes the bath
    }
};

// Runs the tests without a GUI application; the moc include below is needed because the test class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstDevices)
#include "tst_devices.moc"
