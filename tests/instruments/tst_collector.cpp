#include "tests/instruments/DriverTestKit.h"
#include "tests/instruments/ListeningRows.h"
#include "instruments/collector/Collection8403A.h"
#include "instruments/collector/CollectorFrames.h"
#include "tests/sims/CollectorSimulator.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PtyPeer.h"
#include "tests/support/TcpPeer.h"

#include <QMutex>
#include <QSignalSpy>
#include <QtTest>

#include <array>
#include <atomic>
#include <functional>
#include <cmath>
#include <limits>
#include <memory>

namespace {

const QString Network = QStringLiteral("网络");

// Expected frames and CRCs were worked out with a separate script from the
// collector's frame description (CRC-16/MODBUS, sent high byte first).
QString hexOf(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex()).toUpper();
}

// The probe on channel `number`: ln R = B0 + B1·x + B2·x² + B3·x³.
std::array<double, 4> probeModel(quint32 number)
{
    return {-4.0 - number % 100, 3950.5, 0.001, -2.5e-7};
}

// The channel set-up whose coefficients describe that probe.
Struct_ChannelConfig channel(quint32 number, const QString &unit = QStringLiteral("℃"))
{
    Struct_ChannelConfig config;
    config.Channel = number;
    config.SensorType = QStringLiteral("热敏电阻");
    config.Conversion = QStringLiteral("R(T)");
    config.Wiring = QStringLiteral("二线制");
    config.Unit = unit;
    config.C1 = QString::number(-4.0 - number % 100);
    config.C2 = QStringLiteral("3950.5");
    config.C3 = QStringLiteral("0.001");
    config.C4 = QStringLiteral("-2.5e-7");
    return config;
}

QList<Struct_ChannelConfig *> pointers(QList<Struct_ChannelConfig> &configs)
{
    QList<Struct_ChannelConfig *> list;
    for (Struct_ChannelConfig &config : configs)
        list << &config;
    return list;
}

QString sixDecimals(double value)
{
    return QString::number(static_cast<double>(static_cast<float>(value)), 'f', 6);
}

// The simulated collector on 127.0.0.1; the simulator outlives the peer's use of it.
struct Rig
{
    Rig()
    {
        peer.listen();
        sim.attach(peer);
        sim.setAddress(0x05);
        for (int input = 0; input < CollectorSimulator::Inputs; ++input) {
            sim.setSource(input, [input](double) { return 20.0 + 0.5 * input; });
            sim.setOffset(input, 0.125);
            sim.setProbeModel(input, probeModel(101 + input));
        }
    }
    QString port() const { return QString::number(peer.port()); }
    bool open(Collection8403A &collector) { return collector.Open(Network, QStringLiteral("127.0.0.1"), port()); }
    // Opens `collector` and sets up probes 101 and 102, which stand at 20 ℃.
    bool openTwoProbes(Collection8403A &collector)
    {
        sim.setSource(-1, [](double) { return 20.0; });
        QList<Struct_ChannelConfig> configs{channel(101), channel(102)};
        return open(collector) && collector.SetChannels(pointers(configs));
    }
    // What a read of probes 101 and 102 at `celsius` gives: their
    // temperatures, or their resistances when `ohm`.
    QStringList twoProbeValues(bool ohm, double celsius)
    {
        QStringList values;
        for (int input = 0; input < 2; ++input)
            values << sixDecimals(ohm ? sim.resistance(input, 0) : celsius + 0.125);
        return values;
    }

    CollectorSimulator sim;
    TcpPeer peer;
};

// A collector on the network link that keeps what it is asked while it is
// busy and answers in order, each request `serviceMs` after it took it up:
// a request sent while it works on another one is answered all the same,
// after it. Lives longer than the peer it answers on (declare it first).
class QueuedCollector
{
public:
    void start(CollectorSimulator &sim, InstrumentPeer &peer, int serviceMs)
    {
        m_peer = &peer;
        m_serviceMs = serviceMs;
        // Both run on the peer's thread.
        peer.setResponder([this, &sim](QByteArray &pending) {
            const QByteArray reply = sim.respond(pending);
            if (!reply.isEmpty()) {
                m_replies << reply;
                if (!m_serving)
                    serveNext();
            }
            return QByteArray();
        });
    }

private:
    void serveNext()
    {
        m_serving = true;
        m_peer->runLater(m_serviceMs, [this] {
            m_peer->send(m_replies.takeFirst());
            m_serving = false;
            if (!m_replies.isEmpty())
                serveNext();
        });
    }

    InstrumentPeer *m_peer = nullptr;
    int m_serviceMs = 0;
    QList<QByteArray> m_replies;
    bool m_serving = false;
};

// A collector on the network link whose every reply goes out when a plan
// says: `delay(index, reply)` gives, for the index-th request it answers (from
// 0) and the reply it makes, how many milliseconds after the request the
// reply goes out; -1 holds it back until the next reply goes out, and both
// go in one write; Parked keeps it until release() lets it go, in turn. A
// release that finds nothing parked lets the next reply to be parked go as
// soon as it is: its request may still be on its way. Lives longer than the
// peer it answers on (declare it first).
class PlannedCollector
{
public:
    using Delay = std::function<int(int index, const QByteArray &reply)>;
    static constexpr int Parked = -2;

    void start(CollectorSimulator &sim, InstrumentPeer &peer, Delay delay)
    {
        m_peer = &peer;
        m_delay = std::move(delay);
        // Runs on the peer's thread.
        peer.setResponder([this, &sim, &peer](QByteArray &pending) {
            const QByteArray reply = sim.respond(pending);
            if (reply.isEmpty())
                return QByteArray();
            const int index = m_answered++;
            const int delay = m_delay(index, reply);
            if (delay == Parked) {
                if (m_released > 0) {
                    --m_released;
                    peer.send(reply);
                } else {
                    m_parked << reply;
                }
                return QByteArray();
            }
            if (delay < 0) {
                m_held += reply;
                return QByteArray();
            }
            peer.runLater(delay, [this, &peer, reply] {
                peer.send(m_held + reply);
                m_held.clear();
            });
            return QByteArray();
        });
    }
    int answered() const { return m_answered.load(); }
    // The reply parked first goes out now, or as soon as it is parked.
    void release()
    {
        m_peer->runLater(0, [this] {
            if (!m_parked.isEmpty())
                m_peer->send(m_parked.takeFirst());
            else
                ++m_released;
        });
    }

private:
    InstrumentPeer *m_peer = nullptr;
    Delay m_delay;
    std::atomic_int m_answered{0};
    // Touched on the peer's thread alone.
    QByteArray m_held;
    QList<QByteArray> m_parked;
    int m_released = 0;   // releases that found nothing parked
};

// Waits until `link`'s driver has taken `bytes` more from the link than
// `before` (at most 5 s, so that a reply that never comes fails the test, not
// the run). Gives how many it took.
quint64 awaitReceived(const DriverLink &link, quint64 before, quint64 bytes)
{
    QElapsedTimer waited;
    waited.start();
    while (link.ReceivedTotal() < before + bytes && waited.elapsed() < 5000)
        QThread::msleep(1);
    return link.ReceivedTotal() - before;
}

// Lets the reply parked first go, from inside a pause of `link`'s driver, and
// waits there until the driver has taken `bytes` more from the link. Gives
// how many it took.
quint64 releaseInPause(PlannedCollector &planned, const DriverLink &link, quint64 bytes)
{
    const quint64 before = link.ReceivedTotal();
    planned.release();
    return awaitReceived(link, before, bytes);
}

// A collector in step with the driver's looks rather than with real time.
// At every pause of the driver it has taken every byte the driver wrote
// before the pause, and one of the replies it has made so far, or one piece
// of it (`chunk` bytes; 0: whole), reaches the driver's transport; the rest
// follow at the next pauses, in turn. Lives longer than the peer it answers
// on (declare it first).
class SteppedCollector
{
public:
    void start(CollectorSimulator &sim, InstrumentPeer &peer, Collection8403A &collector, int chunk)
    {
        m_peer = &peer;
        m_collector = &collector;
        m_taken = static_cast<quint64>(peer.received().size());
        QObject::connect(
            &collector, &Collection8403A::Write_signals, &collector,
            [this](const QByteArray &bytes) { m_taken += static_cast<quint64>(bytes.size()); },
            Qt::DirectConnection);
        // Runs on the peer's thread.
        peer.setResponder([this, &sim, chunk](QByteArray &pending) {
            const QByteArray reply = sim.respond(pending);
            QMutexLocker lock(&m_mutex);
            for (int at = 0; at < reply.size(); at += chunk > 0 ? chunk : reply.size())
                m_pieces << reply.mid(at, chunk > 0 ? chunk : -1);
            return QByteArray();
        });
    }

    // From a pause of the driver. Each wait gives up after 5 s, so that a
    // reply that never comes fails the test, not the run.
    void step()
    {
        QElapsedTimer waited;
        waited.start();
        while (quint64(m_peer->received().size()) < m_taken && waited.elapsed() < 5000)
            QThread::msleep(1);
        // Once the peer holds the bytes, a turn of its thread comes after its answer to them.
        const int turn = ++m_turnsAsked;
        m_peer->runLater(0, [this, turn] { m_turnsTaken = turn; });
        waited.restart();
        while (m_turnsTaken < turn && waited.elapsed() < 5000)
            QThread::msleep(1);
        QByteArray piece;
        {
            QMutexLocker lock(&m_mutex);
            if (!m_pieces.isEmpty())
                piece = m_pieces.takeFirst();
        }
        if (!piece.isEmpty())
            sendNow(piece);
    }

private:
    // Bytes that reach the driver's transport before the pause goes on.
    void sendNow(const QByteArray &bytes)
    {
        const quint64 before = m_collector->ReceivedTotal();
        m_peer->send(bytes);
        awaitReceived(*m_collector, before, quint64(bytes.size()));
    }

    InstrumentPeer *m_peer = nullptr;
    const DriverLink *m_collector = nullptr;
    std::atomic<quint64> m_taken{0};   // what the peer has received once it has all the driver wrote
    std::atomic_int m_turnsAsked{0};
    std::atomic_int m_turnsTaken{0};
    QMutex m_mutex;   // guards m_pieces
    QList<QByteArray> m_pieces;
};

// The driver's reply window shortened to 100 polls, some 1 s.
void shortWindow(Collection8403A &collector)
{
    DriverTiming timing = collector.Timing();
    timing.replyPolls = 100;
    collector.SetTiming(timing);
}

// The length of the collector's reply to a read of `inputs` values.
int valuesReplyBytes(int inputs)
{
    return 5 + 4 * inputs;
}

} // namespace

class TstCollector : public QObject
{
    Q_OBJECT

private slots:
    void crc16_data()
    {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QString>("crc");
        QTest::newRow("open probe") << "010300010001" << "CAD5";
        QTest::newRow("lower case digits") << "0506000e0003" << "8CA9";
        QTest::newRow("check string 123456789") << "313233343536373839" << "4B37";
        QTest::newRow("one zero byte") << "00" << "40BF";
        QTest::newRow("no bytes") << "" << "FFFF";
        QTest::newRow("half a byte is no bytes") << "010" << "FFFF";
    }

    void crc16()
    {
        QFETCH(QString, hex);
        QFETCH(QString, crc);
        QCOMPARE(Collection8403A::CRC16(hex), crc);
    }

    void framesOnTheWire_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("bytes");
        const float unit[4] = {1.0f, 0.0f, 0.0f, 0.0f};
        const float probe[4] = {-4.0381f, 3950.0f, 0.5f, -2.5f};
        using namespace CollectorFrames;
        QTest::newRow("open probe") << ProbeFrame() << "010300010001CAD5";
        QTest::newRow("serial number") << SerialNumberFrame("05") << "0503100000058D80";
        QTest::newRow("mode register") << ModeRegisterFrame("05") << "0506000E00038CA9";
        QTest::newRow("read coefficients, channel 102") << ReadCoefficientsFrame("05", 1) << "0503001200088DE5";
        QTest::newRow("read coefficients, channel 116") << ReadCoefficientsFrame("05", 15) << "0503002E00088125";
        QTest::newRow("write 1,0,0,0 to channel 101")
            << WriteCoefficientsFrame("01", 0, unit) << "011000100008100000803F000000000000000000000000E10F";
        QTest::newRow("write a probe's coefficients to channel 103")
            << WriteCoefficientsFrame("05", 2, probe) << "051000140008101D3881C000E076450000003F000020C013DF";
        QTest::newRow("temperatures of 4 inputs") << ReadValuesFrame("05", false, 4) << "0503010000087444";
        QTest::newRow("temperatures of 16 inputs") << ReadValuesFrame("05", false, 16) << "0503010000206A44";
        QTest::newRow("resistance of 1 input") << ReadValuesFrame("05", true, 1) << "05030200000237C4";
    }

    void framesOnTheWire()
    {
        QFETCH(QString, frame);
        QFETCH(QString, bytes);
        QCOMPARE(hexOf(CollectorFrames::ToBytes(frame)), bytes);
    }

    void repliesAsTheyArrive_data()
    {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("state");
        const int incomplete = int(CollectorFrames::ReplyState::Incomplete);
        const int complete = int(CollectorFrames::ReplyState::Complete);
        const int wrong = int(CollectorFrames::ReplyState::WrongAddress);
        QTest::newRow("nothing yet") << "" << "05" << incomplete;
        QTest::newRow("too short to judge") << "0703" << "05" << incomplete;
        QTest::newRow("first half") << "05030800" << "05" << incomplete;
        QTest::newRow("whole") << "05030800001242000000BEEA7B" << "05" << complete;
        QTest::newRow("whole, any address") << "05030800001242000000BEEA7B" << "" << complete;
        QTest::newRow("another address") << "07030800" << "05" << wrong;
        QTest::newRow("bad CRC") << "05030800001242000000BEEA7C" << "05" << incomplete;
    }

    void repliesAsTheyArrive()
    {
        QFETCH(QString, hex);
        QFETCH(QString, address);
        QFETCH(int, state);
        QCOMPARE(int(CollectorFrames::CheckReply(hex, address)), state);
    }

    void replyContents()
    {
        QString address;
        QVERIFY(CollectorFrames::ProbeAddress("010301054B30", address));
        QCOMPARE(address, QStringLiteral("05"));
        QVERIFY(!CollectorFrames::ProbeAddress("01030200054B30", address));   // 7 bytes

        QString sn;
        QVERIFY(CollectorFrames::SerialNumber("05030A414231324344330000002371", sn));
        QCOMPARE(sn, QStringLiteral("AB12CD3"));

        float c[4] = {};
        QVERIFY(CollectorFrames::Coefficients("0503100000C03F000010C06F12833A95BFD6330460", c));
        QCOMPARE(c[0], 1.5f);
        QCOMPARE(c[1], -2.25f);
        QCOMPARE(c[2], 0.001f);
        QCOMPARE(c[3], 1e-7f);

        QList<float> values;
        QVERIFY(CollectorFrames::Values("05030800001242000000BEEA7B", 2, {1, 0}, values));
        QCOMPARE(values, (QList<float>{-0.125f, 36.5f}));
        QVERIFY(!CollectorFrames::Values("05030800001242000000BEEA7B", 3, {0}, values));   // length
        QVERIFY(!CollectorFrames::Values("05030800001242000000BEEA7B", 2, {2}, values));   // no such input
    }

    void openIdentifyConfigureAndRead()
    {
        Rig rig;
        rig.sim.setSerialNumber("AB12CD3");
        Collection8403A collector;
        QCOMPARE(collector.GetConnectTypes(), (QStringList{QStringLiteral("串口"), Network}));
        QVERIFY(rig.open(collector));
        QVERIFY(collector.IsOpen());

        QString sn;
        QVERIFY(collector.ReadSN(sn));
        QCOMPARE(sn, QStringLiteral("AB12CD3"));
        QCOMPARE(rig.sim.modeRegister(), quint16(3));

        QList<Struct_ChannelConfig> configs;
        for (quint32 number = 101; number <= 116; ++number)
            configs << channel(number);
        QVERIFY(collector.SetChannels(pointers(configs)));
        configs.clear();   // the driver keeps copies
        for (int input = 0; input < 16; ++input) {
            const std::array<float, 4> stored = rig.sim.coefficients(input);
            QCOMPARE(stored[0], float(-4.0 - (101 + input) % 100));
            QCOMPARE(stored[1], 3950.5f);
            QCOMPARE(stored[3], -2.5e-7f);
        }

        rig.peer.clearReceived();
        QStringList values;
        QVERIFY(collector.ReadValues(values));
        QCOMPARE(hexOf(rig.peer.received()), QStringLiteral("0503010000206A44"));   // 32 registers
        QCOMPARE(values.size(), 16);
        for (int input = 0; input < 16; ++input)
            QCOMPARE(values.at(input), sixDecimals(20.0 + 0.5 * input + 0.125));

        QString b0, b1, b2, b3;
        QVERIFY(collector.ReadChannelParam(102, b0, b1, b2, b3));
        QCOMPARE(b0, QString::number(-6.0, 'f', 8));
        QCOMPARE(b1, QStringLiteral("3950.50000000"));
        QCOMPARE(b3, QString::number(double(-2.5e-7f), 'f', 8));
        QVERIFY(!collector.ReadChannelParam(100, b0, b1, b2, b3));
        QVERIFY(!collector.ReadChannelParam(117, b0, b1, b2, b3));
        QVERIFY(collector.Close());
    }

    void channelsAreReadFromTheirInputs()
    {
        Rig rig;
        Collection8403A collector;
        QVERIFY(rig.open(collector));
        QList<Struct_ChannelConfig> configs{channel(101, "Ohm"), channel(102, "Ohm"), channel(104, "Ohm")};
        QVERIFY(collector.SetChannels(pointers(configs)));
        rig.peer.clearReceived();
        QStringList values;
        QVERIFY(collector.ReadValues(values));
        // Four inputs asked for, three given back: inputs 0, 1 and 3.
        QCOMPARE(hexOf(rig.peer.received()), hexOf(CollectorFrames::ToBytes(CollectorFrames::ReadValuesFrame("05", true, 4))));
        QCOMPARE(values, (QStringList{sixDecimals(rig.sim.resistance(0, 0)), sixDecimals(rig.sim.resistance(1, 0)),
                                      sixDecimals(rig.sim.resistance(3, 0))}));

        // Out of order: the read still reaches the highest input.
        QList<Struct_ChannelConfig> reversed{channel(105), channel(101)};
        QVERIFY(collector.SetChannels(pointers(reversed)));
        QVERIFY(collector.ReadValues(values));
        QCOMPARE(values, (QStringList{sixDecimals(22.125), sixDecimals(20.125)}));

        QList<Struct_ChannelConfig> outside{channel(101), channel(117)};
        rig.peer.clearReceived();
        QVERIFY(!collector.SetChannels(pointers(outside)));
        QVERIFY(!collector.SetChannels({}));
        QVERIFY(rig.peer.received().isEmpty());
        collector.Close();
    }

    // A coefficient that is no 32-bit float stops the set-up before anything
    // is written; the log names the channel and the coefficient.
    void coefficientsThatAreNoFloatAreRefused_data()
    {
        QTest::addColumn<int>("coefficient");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("logged");
        QTest::newRow("no number") << 1 << "abc" << "通道 102 的 B1 不是数字：abc";
        QTest::newRow("not a number") << 0 << "nan" << "通道 102 的 B0 不是数字：nan";
        QTest::newRow("infinite") << 3 << "-inf" << "通道 102 的 B3 不是数字：-inf";
        QTest::newRow("beyond a float") << 2 << "1e300" << "通道 102 的 B2 超出范围：1e300";
        QTest::newRow("just beyond a float") << 3 << "-3.5e38" << "通道 102 的 B3 超出范围：-3.5e38";
        QTest::newRow("beyond a double") << 0 << "1e400" << "通道 102 的 B0 超出范围：1e400";
        QTest::newRow("empty") << 1 << "" << "通道 102 的 B1 不是数字：";
    }

    void coefficientsThatAreNoFloatAreRefused()
    {
        QFETCH(int, coefficient);
        QFETCH(QString, text);
        QFETCH(QString, logged);
        Rig rig;
        Collection8403A collector;
        QVERIFY(rig.open(collector));
        Struct_ChannelConfig bad = channel(102);
        QString *texts[4] = {&bad.C1, &bad.C2, &bad.C3, &bad.C4};
        *texts[coefficient] = text;
        QList<Struct_ChannelConfig> configs{channel(101), bad};
        rig.peer.clearReceived();
        LogCapture log;
        QVERIFY(!collector.SetChannels(pointers(configs)));
        QVERIFY(rig.peer.received().isEmpty());
        QVERIFY2(log.debugLines().filter(logged).size() == 1, qPrintable(log.allText()));
        QStringList values;
        QVERIFY(!collector.ReadValues(values));   // not configured

        // The largest float and blanks around a number are taken.
        bad.C1 = QStringLiteral(" 3.4028234e38 ");
        bad.C2 = QStringLiteral("3950.5");
        bad.C3 = QStringLiteral("0.001");
        bad.C4 = QStringLiteral("-2.5e-7");
        QList<Struct_ChannelConfig> good{channel(101), bad};
        QVERIFY(collector.SetChannels(pointers(good)));
        QCOMPARE(rig.sim.coefficients(1)[0], std::numeric_limits<float>::max());
        collector.Close();
    }

    // A reopen probes address 01 again, whatever the address of the link before.
    void closeThenOpenAtOnce()
    {
        Rig rig;
        Collection8403A collector;
        QSignalSpy closes(&collector, &Collection::Close_signals);
        QVERIFY(!collector.Close());
        QCOMPARE(closes.count(), 0);
        for (int round = 0; round < 3; ++round) {
            QVERIFY(rig.open(collector));
            QVERIFY(collector.Close());
        }
        QVERIFY(rig.open(collector));
        QSignalSpy opens(&collector, &Collection::Open_signals);
        QVERIFY(!rig.open(collector));   // already open: nothing sent
        QCOMPARE(opens.count(), 0);
        QList<Struct_ChannelConfig> configs{channel(101)};
        QVERIFY(collector.SetChannels(pointers(configs)));
        QStringList values;
        QVERIFY(collector.ReadValues(values));
        QCOMPARE(values, QStringList{sixDecimals(20.125)});
        QCOMPARE(rig.peer.connectionCount(), 4);
        collector.Close();
    }

    void probeFailuresCloseTheLinkAgain_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("timedOut");
        QTest::newRow("7-byte reply") << int(SimFault::WrongLength) << false;
        QTest::newRow("bad CRC") << int(SimFault::BadCrc) << true;
        QTest::newRow("garbage") << int(SimFault::Garbage) << true;
        QTest::newRow("no reply") << int(SimFault::Silence) << true;
    }

    void probeFailuresCloseTheLinkAgain()
    {
        QFETCH(int, fault);
        QFETCH(bool, timedOut);
        Rig rig;
        rig.sim.faults().set(SimFault(fault));
        Collection8403A collector;
        shortWindow(collector);
        LogCapture log;
        QVERIFY(!rig.open(collector));
        QVERIFY(!collector.IsOpen());
        QTRY_VERIFY(!rig.peer.isConnected());
        // A reply that never completes is logged with what came.
        QCOMPARE(log.debugLines().filter(QStringLiteral("读取失败：")).size(), timedOut ? 1 : 0);
        rig.sim.faults().clear();
        collector.SetTiming(DriverTiming());
        QVERIFY(rig.open(collector));
        collector.Close();
    }

    void replyFromAnotherAddressFailsAtOnce()
    {
        Rig rig;
        Collection8403A collector;
        QVERIFY(rig.open(collector));
        PauseCounter counter;
        counter.real = true;
        counter.install(collector);
        rig.sim.faults().set(SimFault::WrongAddress);
        float c[4];
        QVERIFY(!collector.ReadChannelCoefficients(0, c[0], c[1], c[2], c[3]));
        QVERIFY(counter.pauses < collector.Timing().replyPolls);
        collector.Close();
    }

    void valueReadsAreRetried_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("replies");
        QTest::addColumn<bool>("read");
        QTest::newRow("one bad CRC") << int(SimFault::BadCrc) << 1 << true;
        QTest::newRow("three wrong lengths") << int(SimFault::WrongLength) << 3 << true;
        QTest::newRow("four silences") << int(SimFault::Silence) << 4 << false;
        QTest::newRow("garbage for good") << int(SimFault::Garbage) << -1 << false;
    }

    void valueReadsAreRetried()
    {
        QFETCH(int, fault);
        QFETCH(int, replies);
        QFETCH(bool, read);
        Rig rig;
        Collection8403A collector;
        QVERIFY(rig.open(collector));
        QList<Struct_ChannelConfig> configs{channel(101), channel(102)};
        QVERIFY(collector.SetChannels(pointers(configs)));
        PauseCounter counter;
        counter.real = true;
        counter.install(collector);
        DriverTiming timing = collector.Timing();
        timing.replyPolls = 60;   // an unanswered frame gives up sooner
        collector.SetTiming(timing);
        rig.sim.faults().set(SimFault(fault), replies);
        const int before = rig.sim.requestCount();
        QStringList values{QStringLiteral("stale")};
        QCOMPARE(collector.ReadValues(values), read);
        QCOMPARE(values.size(), read ? 2 : 0);
        QTRY_COMPARE(rig.sim.requestCount() - before, read ? qAbs(replies) + 1 : 4);
        collector.Close();
    }

    // Coefficients with no temperature for the probe's resistance (all zero)
    // make the collector answer "not a number": no reading, after the usual
    // four attempts. An input that no channel reads may hold anything.
    void notANumberIsNoReading()
    {
        Rig rig;
        Collection8403A collector;
        QVERIFY(rig.open(collector));
        Struct_ChannelConfig zero = channel(102);
        zero.C1 = zero.C2 = zero.C3 = zero.C4 = QStringLiteral("0");
        QList<Struct_ChannelConfig> configs{channel(101), zero};
        QVERIFY(collector.SetChannels(pointers(configs)));
        QCOMPARE(rig.sim.coefficients(1), (std::array<float, 4>{0.0f, 0.0f, 0.0f, 0.0f}));
        QVERIFY(std::isnan(rig.sim.reading(1, 0)));
        QCOMPARE(rig.sim.reading(0, 0), 20.125);

        const int before = rig.sim.requestCount();
        QStringList values{QStringLiteral("stale")};
        QVERIFY(!collector.ReadValues(values));
        QVERIFY(values.isEmpty());
        QCOMPARE(rig.sim.requestCount() - before, 4);

        // Channels 101 and 103 read inputs 0 to 2; input 1 is not theirs.
        QList<Struct_ChannelConfig> around{channel(101), channel(103)};
        QVERIFY(collector.SetChannels(pointers(around)));
        rig.sim.setStoredCoefficients(1, {0.0f, 0.0f, 0.0f, 0.0f});
        QVERIFY(collector.ReadValues(values));
        QCOMPARE(values, (QStringList{sixDecimals(20.125), sixDecimals(21.125)}));
        collector.Close();
    }

    // A reply that comes after its window (the collector busy until then)
    // answers the request that gave up on it, not a later one: Modbus
    // replies do not name their registers. Between the reads the probes go
    // from 20 to 30 ℃. The collector keeps step with the driver's looks,
    // and its late reply and its busy time go by the driver's clock.
    void lateReplyAnswersNoOtherRequest_data()
    {
        QTest::addColumn<bool>("thenOhm");
        QTest::newRow("temperatures, then resistances") << true;
        QTest::newRow("two temperature reads") << false;
    }

    void lateReplyAnswersNoOtherRequest()
    {
        QFETCH(bool, thenOhm);
        SteppedCollector stepped;
        Rig rig;
        Collection8403A collector;
        QVERIFY(rig.openTwoProbes(collector));
        // The first read's last attempt is answered after its window: 1.6
        // windows after it was asked, not the plan's 1.5, which on the
        // driver's clock is the very limit of the attempt before it, whose
        // reply the driver would take it for.
        planLateLastReply(collector, rig.sim.faults(), 4);
        rig.sim.faults().setLateMs(1600);
        rig.sim.faults().holdLate(true);
        stepped.start(rig.sim, rig.peer, collector, 0);
        PauseCounter counter;
        QList<qint64> askedAt;
        QObject::connect(
            &collector, &Collection8403A::Write_signals, &collector, [&] { askedAt << counter.clock; },
            Qt::DirectConnection);
        bool late = false;
        quint64 arrived = 0;
        counter.onPause = [&] {
            stepped.step();
            // The late reply once the plan's delay has passed since the last attempt was asked.
            if (late || askedAt.size() < 4 || counter.clock < askedAt.at(3) + rig.sim.faults().lateMs())
                return;
            late = true;
            const quint64 before = collector.ReceivedTotal();
            arrived = awaitReceived(collector, before, quint64(rig.sim.faults().releaseLate()));
        };
        counter.install(collector);

        QStringList values;
        QVERIFY(!collector.ReadTemperatures(values));
        QVERIFY(!late);
        rig.sim.setSource(-1, [](double) { return 30.0; });
        const int before = rig.sim.requestCount();
        QVERIFY(thenOhm ? collector.ReadResistances(values) : collector.ReadTemperatures(values));
        QCOMPARE(values, rig.twoProbeValues(thenOhm, 30.0));
        // The case was met: the late reply came in the second read.
        QVERIFY(late);
        QCOMPARE(arrived, quint64(valuesReplyBytes(2)));
        // One request answered: one sent while the collector was busy with
        // the late reply goes unanswered and is asked again.
        QCOMPARE(rig.sim.requestCount() - before, 1);
        collector.Close();
    }

    // A collector that answers every request, in order, 1.5 reply windows
    // after it took it up: the first read gives up on its first request and
    // asks again, takes the first reply, and the reply to its second request
    // comes 1.5 windows later, while the next read waits. That reply holds
    // the first read's temperatures of 20 ℃: the next read must not take it
    // as its own, as the probes have gone to 30 ℃ meanwhile.
    void queuedRepliesAnswerOnlyTheirOwnRead_data()
    {
        QTest::addColumn<bool>("thenOhm");
        QTest::newRow("temperatures, then resistances") << true;
        QTest::newRow("two temperature reads") << false;
    }

    void queuedRepliesAnswerOnlyTheirOwnRead()
    {
        QFETCH(bool, thenOhm);
        QueuedCollector queued;
        Rig rig;
        Collection8403A collector;
        QVERIFY(rig.openTwoProbes(collector));
        shortWindow(collector);
        queued.start(rig.sim, rig.peer, 1500);

        QStringList values;
        QVERIFY(collector.ReadTemperatures(values));
        QCOMPARE(values, rig.twoProbeValues(false, 20.0));
        rig.sim.setSource(-1, [](double) { return 30.0; });
        QVERIFY(thenOhm ? collector.ReadResistances(values) : collector.ReadTemperatures(values));
        QCOMPARE(values, rig.twoProbeValues(thenOhm, 30.0));
        collector.Close();
    }

    // A read whose first request is answered late, the collector busy until
    // then and deaf to the second one: the read takes the late reply. The
    // coefficient read right after it is answered at once, with a frame of
    // its own length that cannot be the values the second request asked
    // for, and takes it.
    void replyOfAnotherLengthIsTakenBehindAnUnansweredRequest()
    {
        Rig rig;
        Collection8403A collector;
        QVERIFY(rig.openTwoProbes(collector));
        shortWindow(collector);
        rig.sim.faults().setLateMs(1500);
        rig.sim.faults().set(SimFault::Late, 1);
        QStringList values;
        QVERIFY(collector.ReadTemperatures(values));
        QString b0, b1, b2, b3;
        QVERIFY(collector.ReadChannelParam(101, b0, b1, b2, b3));
        QCOMPARE(b1, QStringLiteral("3950.50000000"));
        collector.Close();
    }

    // A temperature read whose first request is answered only after its
    // window, while its second is answered at once; the channels then go to
    // Ohm, with coefficient writes answered at once, and a resistance read
    // follows that the collector measures for half a window. The late
    // temperatures, as long as resistances, reach the driver while that read
    // is on its way, at its first pause: they answer no resistance read.
    // Probes 101 and 102 stand at 20 ℃ throughout.
    void lateTemperaturesAreNoResistances()
    {
        PlannedCollector planned;
        Rig rig;
        Collection8403A collector;
        QVERIFY(rig.openTwoProbes(collector));
        shortWindow(collector);
        const int valueBytes = valuesReplyBytes(2);
        planned.start(rig.sim, rig.peer, [valueBytes](int index, const QByteArray &reply) {
            if (index == 0)
                return PlannedCollector::Parked;   // the temperature read's first request
            return reply.size() == valueBytes && index > 1 ? 500 : 0;
        });
        PauseCounter counter;
        counter.real = true;
        bool resistanceRead = false;
        bool released = false;
        quint64 arrived = 0;
        counter.onPause = [&] {
            if (!resistanceRead || released)
                return;
            released = true;
            arrived = releaseInPause(planned, collector, quint64(valueBytes));
        };
        counter.install(collector);

        QStringList values;
        QVERIFY(collector.ReadTemperatures(values));
        QCOMPARE(values, rig.twoProbeValues(false, 20.0));
        QCOMPARE(planned.answered(), 2);
        QList<Struct_ChannelConfig> ohm{channel(101, QStringLiteral("Ohm")), channel(102, QStringLiteral("Ohm"))};
        QVERIFY(collector.SetChannels(pointers(ohm)));
        QCOMPARE(planned.answered(), 4);
        LogCapture log;
        resistanceRead = true;
        QVERIFY(collector.ReadValues(values));
        // The case was met: the late temperatures came in the resistance read, before its own reply.
        QVERIFY(released);
        QCOMPARE(arrived, quint64(valueBytes));
        QCOMPARE(values, rig.twoProbeValues(true, 20.0));
        QCOMPARE(planned.answered(), 5);
        QCOMPARE(log.debugLines().filter(QStringLiteral("丢弃迟到的回复：")).size(), 1);
        collector.Close();
    }

    // The late reply to a read's first request and the reply to its second
    // come in one piece: the read takes the first and drops the second, and
    // the next read asks once and takes its reply at once.
    void twoRepliesInOnePiece()
    {
        PlannedCollector planned;
        Rig rig;
        Collection8403A collector;
        QVERIFY(rig.openTwoProbes(collector));
        shortWindow(collector);
        planned.start(rig.sim, rig.peer, [](int index, const QByteArray &) { return index == 0 ? -1 : 0; });
        PauseCounter counter;
        counter.real = true;
        counter.install(collector);

        QStringList values;
        QVERIFY(collector.ReadTemperatures(values));
        QCOMPARE(values, rig.twoProbeValues(false, 20.0));
        QCOMPARE(planned.answered(), 2);
        rig.sim.setSource(-1, [](double) { return 30.0; });
        counter.reset();
        QVERIFY(collector.ReadTemperatures(values));
        QCOMPARE(values, rig.twoProbeValues(false, 30.0));
        QCOMPARE(planned.answered(), 3);
        // Taken at the first looks, far within the window.
        QVERIFY2(counter.pauses < 50, qPrintable(QString::number(counter.pauses)));
        collector.Close();
    }

    // After one late reply, reads in a steady loop go back to one request
    // each: the first read asks twice, the one after it may wait out the
    // reply still owed to it, and from then on each read asks once. The
    // probes change between reads, and every read gives its own values.
    void oneLateReplyCostsOneRead()
    {
        PlannedCollector planned;
        Rig rig;
        Collection8403A collector;
        QVERIFY(rig.openTwoProbes(collector));
        shortWindow(collector);
        // The first request is answered 1.3 windows late, every other one at once.
        planned.start(rig.sim, rig.peer, [](int index, const QByteArray &) { return index == 0 ? 1300 : 0; });

        QStringList values;
        QVERIFY(collector.ReadTemperatures(values));
        QList<int> requests;
        for (int read = 0; read < 6; ++read) {
            const double celsius = 21.0 + read;
            rig.sim.setSource(-1, [celsius](double) { return celsius; });
            const int before = planned.answered();
            QVERIFY(collector.ReadTemperatures(values));
            QCOMPARE(values, rig.twoProbeValues(false, celsius));
            requests << planned.answered() - before;
        }
        QCOMPARE(requests.mid(1), (QList<int>{1, 1, 1, 1, 1}));
        collector.Close();
    }

    // A collector that garbles every third reply: one byte too many or
    // another address, each with a sound CRC, or a stray byte (its own
    // address) in front of a sound reply; whole, or in pieces of 3 bytes,
    // a reply or a piece at each look of the driver. No garbled reply is
    // taken as a reading: the read that gets one asks once more. A stray
    // byte costs nothing. No read waits for a reply that cannot come any
    // more. The probes change between reads.
    void noiseCostsNoWait_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("chunk");
        QTest::addColumn<QList<int>>("requests");
        const QList<int> askedAgain{1, 1, 2, 1, 2, 1, 2};
        const QList<int> askedOnce{1, 1, 1, 1, 1, 1, 1};
        QTest::newRow("a byte too many") << int(SimFault::WrongLength) << 0 << askedAgain;
        QTest::newRow("another address") << int(SimFault::WrongAddress) << 0 << askedAgain;
        QTest::newRow("another address, in pieces") << int(SimFault::WrongAddress) << 3 << askedAgain;
        QTest::newRow("a stray byte") << int(SimFault::StrayByte) << 0 << askedOnce;
        QTest::newRow("a stray byte, in pieces") << int(SimFault::StrayByte) << 3 << askedOnce;
    }

    void noiseCostsNoWait()
    {
        QFETCH(int, fault);
        QFETCH(int, chunk);
        QFETCH(QList<int>, requests);
        SteppedCollector stepped;
        Rig rig;
        Collection8403A collector;
        QVERIFY(rig.openTwoProbes(collector));
        shortWindow(collector);
        stepped.start(rig.sim, rig.peer, collector, chunk);
        PauseCounter counter;
        counter.onPause = [&] { stepped.step(); };
        counter.install(collector);
        rig.sim.faults().set(SimFault(fault), 1, 2);
        for (int step = 0; step < 3; ++step) {
            rig.sim.faults().then(SimFault::None, 2);
            rig.sim.faults().then(SimFault(fault), 1);
        }

        QList<int> asked;
        QList<int> pauses;
        QStringList values;
        for (int read = 0; read < requests.size(); ++read) {
            const double celsius = 21.0 + read;
            rig.sim.setSource(-1, [celsius](double) { return celsius; });
            const int before = rig.sim.requestCount();
            counter.reset();
            QVERIFY(collector.ReadTemperatures(values));
            QCOMPARE(values, rig.twoProbeValues(false, celsius));
            asked << rig.sim.requestCount() - before;
            pauses << counter.pauses;
        }
        QCOMPARE(asked, requests);
        // Each read ends within half its window, far from the 2.5 windows of a reply still owed.
        QStringList counts;
        for (const int count : qAsConst(pauses))
            counts << QString::number(count);
        for (const int count : qAsConst(pauses))
            QVERIFY2(count < 50, qPrintable(QStringLiteral("pauses per read: ") + counts.join(QLatin1Char(' '))));
        collector.Close();
    }

    // A garbled reply that comes while a reply to another operation is
    // still owed may be either one's: both stay owed. A temperature read's
    // first request is answered late (its reply parked), its second at once;
    // a coefficient read then gets a byte too many. The late temperatures of
    // 20 ℃ reach the driver in the next temperature read, at its first pause,
    // ahead of its own reply, when the probes stand at 30 ℃: that read gives
    // 30 ℃.
    void garbledReplyLeavesAnotherOperationsReplyOwed()
    {
        PlannedCollector planned;
        Rig rig;
        Collection8403A collector;
        QVERIFY(rig.openTwoProbes(collector));
        shortWindow(collector);
        // The second temperature read is measured for 0.3 windows.
        planned.start(rig.sim, rig.peer, [](int index, const QByteArray &) {
            return index == 0 ? PlannedCollector::Parked : index == 3 ? 300 : 0;
        });
        PauseCounter counter;
        counter.real = true;
        bool secondRead = false;
        bool released = false;
        counter.onPause = [&] {
            if (!secondRead || released)
                return;
            released = true;
            releaseInPause(planned, collector, quint64(valuesReplyBytes(2)));
        };
        counter.install(collector);

        QStringList values;
        QVERIFY(collector.ReadTemperatures(values));
        QCOMPARE(values, rig.twoProbeValues(false, 20.0));
        rig.sim.faults().set(SimFault::WrongLength, 1);
        float c[4];
        QVERIFY(!collector.ReadChannelCoefficients(0, c[0], c[1], c[2], c[3]));
        QCOMPARE(planned.answered(), 3);
        rig.sim.setSource(-1, [](double) { return 30.0; });
        secondRead = true;
        QVERIFY(collector.ReadTemperatures(values));
        QVERIFY(released);
        QCOMPARE(values, rig.twoProbeValues(false, 30.0));
        collector.Close();
    }

    // A whole reply to a request given up answers no request still owed,
    // and stands for none. The serial number's reply is parked until long
    // after its request was given up; a coefficient read of input 12 gets
    // no reply in its window (parked too). A coefficient read of input 9,
    // whose reply is as long, waits for that one: the serial number comes at
    // its first pause, input 12's coefficients at its second, and its own
    // reply 0.3 windows after it asked. It gives input 9's coefficients.
    void replyToARequestGivenUpStandsForNoOther()
    {
        PlannedCollector planned;
        Rig rig;
        const std::array<float, 4> nine{-9.5f, 3900.0f, 0.25f, 0.0f};
        const std::array<float, 4> twelve{-12.5f, 3800.0f, 0.5f, 0.0f};
        rig.sim.setStoredCoefficients(9, nine);
        rig.sim.setStoredCoefficients(12, twelve);
        Collection8403A collector;
        QVERIFY(rig.open(collector));
        shortWindow(collector);
        planned.start(rig.sim, rig.peer, [](int index, const QByteArray &) {
            return index <= 1 ? PlannedCollector::Parked : index == 2 ? 300 : 0;
        });
        PauseCounter counter;
        counter.real = true;
        bool third = false;
        int thirdPauses = 0;
        QList<quint64> arrived;
        counter.onPause = [&] {
            if (!third || ++thirdPauses > 2)
                return;
            const quint64 expected = thirdPauses == 1 ? 15 : 21;   // the serial number's reply, then input 12's
            arrived << releaseInPause(planned, collector, expected);
        };
        counter.install(collector);

        QString sn;
        QVERIFY(!collector.ReadSN(sn));
        counter.clock += 3000;   // 4 windows after the serial number was asked: given up
        float c[4];
        QVERIFY(!collector.ReadChannelCoefficients(12, c[0], c[1], c[2], c[3]));
        third = true;
        QVERIFY(collector.ReadChannelCoefficients(9, c[0], c[1], c[2], c[3]));
        QCOMPARE(arrived, (QList<quint64>{15, 21}));
        QCOMPARE((std::array<float, 4>{c[0], c[1], c[2], c[3]}), nine);
        QCOMPARE(planned.answered(), 3);
        collector.Close();
    }

    // A reply that comes at the very limit of its request, while the driver
    // is between two looks, is still that request's. A coefficient read gets
    // no reply in its window; the same read, asked again 2.4 windows after
    // it, is waiting when the first one's reply comes 2.5 windows after it
    // was asked, and is seen at the next look. The second read's own reply comes
    // during the temperature read after it, ahead of that read's own, and is
    // as long as a reading of inputs 0 to 3: the read gives temperatures,
    // never the coefficients.
    void replyAtItsLimitIsItsRequests()
    {
        PlannedCollector planned;
        Rig rig;
        Collection8403A collector;
        rig.sim.setSource(-1, [](double) { return 20.0; });
        QList<Struct_ChannelConfig> configs{channel(101), channel(104)};
        QVERIFY(rig.open(collector));
        QVERIFY(collector.SetChannels(pointers(configs)));
        shortWindow(collector);
        // B1 of input 0 as the collector sends it, least significant byte first.
        const QByteArray b1 = QByteArray::fromHex("00E87645");
        // Both coefficient reads' first replies and every temperature reply
        // are parked; a coefficient read asked once more is answered at once.
        planned.start(rig.sim, rig.peer, [b1](int index, const QByteArray &reply) {
            return index < 2 || !reply.contains(b1) ? PlannedCollector::Parked : 0;
        });
        PauseCounter counter;
        counter.real = true;
        enum class Step { First, Second, Temperatures } step = Step::First;
        qint64 limit = 0;
        int released = 0;
        int temperaturePauses = 0;
        QList<quint64> arrived;
        counter.onPause = [&] {
            // The first read's reply at its limit, seen one look later; then
            // the second read's, then the temperatures.
            const bool due = (step == Step::Second && released == 0 && counter.clock > limit)
                             || (step == Step::Temperatures && ++temperaturePauses <= 2);
            if (due) {
                ++released;
                arrived << releaseInPause(planned, collector, 21);
            }
        };
        counter.install(collector);

        float c[4] = {};
        limit = counter.clock + 2500;
        QVERIFY(!collector.ReadChannelCoefficients(0, c[0], c[1], c[2], c[3]));
        counter.clock += 1400;   // the same read, asked 0.1 windows before the first one's limit
        step = Step::Second;
        QVERIFY(collector.ReadChannelCoefficients(0, c[0], c[1], c[2], c[3]));
        QCOMPARE(c[1], 3950.5f);
        step = Step::Temperatures;
        QStringList values;
        QVERIFY(collector.ReadTemperatures(values));
        QCOMPARE(values, (QStringList{sixDecimals(20.125), sixDecimals(20.125)}));
        QCOMPARE(arrived, (QList<quint64>{21, 21, 21}));
        collector.Close();
    }

    // A collector that sends a garbled copy of every reply (a byte too many,
    // or from address 06, each with a sound CRC) and then the reply itself:
    // in one write, or 0.1 windows later, counted in the driver's looks.
    // Reads back to back, the probes changing between them: each read takes
    // its own reply, asks once, and never gives the read before it's values.
    void soundReplyBehindAGarbledCopy_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("behindPauses");
        QTest::newRow("a byte too many, in one write") << int(SimFault::WrongLength) << 0;
        QTest::newRow("a byte too many, 0.1 windows later") << int(SimFault::WrongLength) << 10;
        QTest::newRow("another address, in one write") << int(SimFault::WrongAddress) << 0;
        QTest::newRow("another address, 0.1 windows later") << int(SimFault::WrongAddress) << 10;
    }

    void soundReplyBehindAGarbledCopy()
    {
        QFETCH(int, fault);
        QFETCH(int, behindPauses);
        Rig rig;
        Collection8403A collector;
        QVERIFY(rig.openTwoProbes(collector));
        shortWindow(collector);
        std::atomic_int written{0};
        QObject::connect(
            &collector, &Collection8403A::Write_signals, &collector, [&written] { ++written; }, Qt::DirectConnection);
        // Touched on the peer's thread alone.
        QList<QByteArray> parked;
        std::atomic_int answered{0};
        std::atomic_int waiting{0};
        std::atomic<quint64> sent{collector.ReceivedTotal()};   // counted as the driver counts
        rig.peer.setResponder([&](QByteArray &pending) {
            const QByteArray reply = rig.sim.respond(pending);
            if (reply.isEmpty())
                return QByteArray();
            QByteArray body = reply.left(reply.size() - 2);
            if (SimFault(fault) == SimFault::WrongLength)
                body.append('\0');
            else
                body[0] = static_cast<char>(body.at(0) + 1);
            const quint16 crc = CollectorSimulator::crc16(body);
            const QByteArray copy = body + char(crc >> 8) + char(crc & 0xFF);
            QByteArray out = copy;
            if (behindPauses == 0) {
                out += reply;
            } else {
                parked << reply;
                ++waiting;
            }
            sent += quint64(out.size());
            rig.peer.send(out);
            ++answered;
            return QByteArray();
        });
        // Every look of the driver sees what the collector has sent by then;
        // a parked reply goes out `behindPauses` looks after its copy.
        PauseCounter counter;
        int behind = 0;
        const auto caughtUp = [&] {
            QElapsedTimer waited;
            waited.start();
            while ((answered < written || collector.ReceivedTotal() < sent) && waited.elapsed() < 5000)
                QThread::msleep(1);
        };
        counter.onPause = [&] {
            caughtUp();
            if (waiting == 0 || ++behind < behindPauses)
                return;
            behind = 0;
            --waiting;
            const quint64 before = collector.ReceivedTotal();
            rig.peer.runLater(0, [&] {
                const QByteArray reply = parked.takeFirst();
                sent += quint64(reply.size());
                rig.peer.send(reply);
            });
            QElapsedTimer waited;
            waited.start();
            while (collector.ReceivedTotal() < before + quint64(valuesReplyBytes(2)) && waited.elapsed() < 5000)
                QThread::msleep(1);
        };
        counter.install(collector);

        QList<int> asked;
        QStringList values;
        for (int read = 0; read < 4; ++read) {
            const double celsius = 21.0 + read;
            rig.sim.setSource(-1, [celsius](double) { return celsius; });
            const int before = written;
            QVERIFY2(collector.ReadTemperatures(values), qPrintable(QStringLiteral("read %1").arg(read)));
            QCOMPARE(values, rig.twoProbeValues(false, celsius));
            asked << written - before;
        }
        QCOMPARE(asked, (QList<int>{1, 1, 1, 1}));
        collector.Close();
    }

    // The mode register's write is answered by any frame, and a write of
    // coefficients by its echo alone. The first mode-register write of an
    // identification gets no reply, the second does; the channel set-up
    // right after it takes its echo, which is no late reply of the mode
    // register's, and writes once.
    void writeEchoIsNoLateModeRegisterReply()
    {
        PlannedCollector planned;
        Rig rig;
        Collection8403A collector;
        QVERIFY(rig.open(collector));
        shortWindow(collector);
        // The serial number, then the mode register's first write, never answered.
        planned.start(rig.sim, rig.peer, [](int index, const QByteArray &) {
            return index == 1 ? PlannedCollector::Parked : 0;
        });
        QString sn;
        QVERIFY(collector.ReadSN(sn));
        QCOMPARE(planned.answered(), 3);
        QList<Struct_ChannelConfig> configs{channel(101)};
        QVERIFY(collector.SetChannels(pointers(configs)));
        QCOMPARE(planned.answered(), 4);
        QCOMPARE(rig.sim.coefficients(0)[1], 3950.5f);
        collector.Close();
    }

    void splitRepliesAreJoined()
    {
        Rig rig;
        rig.sim.setSplit(3);
        Collection8403A collector;
        QVERIFY(rig.open(collector));
        QString sn;
        QVERIFY(collector.ReadSN(sn));
        QList<Struct_ChannelConfig> configs{channel(101), channel(116)};
        QVERIFY(collector.SetChannels(pointers(configs)));
        QStringList values;
        QVERIFY(collector.ReadValues(values));
        QCOMPARE(values, (QStringList{sixDecimals(20.125), sixDecimals(27.625)}));
        collector.Close();
    }

    // The limits, counted in the driver's pauses rather than waited for. A
    // collector that has gone silent costs every operation its own reply
    // windows of 3 s and no more, also right behind one that failed and
    // whose reply is still owed.
    void timeLimits()
    {
        Rig rig;
        Collection8403A collector;
        QVERIFY(rig.open(collector));
        QList<Struct_ChannelConfig> configs{channel(101)};
        QVERIFY(collector.SetChannels(pointers(configs)));
        rig.sim.faults().set(SimFault::Silence);
        PauseCounter counter;
        counter.install(collector);
        const qint64 window = 300 * 10;
        QStringList values;
        for (int read = 0; read < 2; ++read) {
            counter.milliseconds = 0;
            QVERIFY(!collector.ReadValues(values));
            QCOMPARE(counter.milliseconds, 4 * window);   // four attempts
        }
        counter.milliseconds = 0;
        QVERIFY(!collector.SetChannels(pointers(configs)));
        QCOMPARE(counter.milliseconds, 3 * window);   // three attempts
        counter.milliseconds = 0;
        QString sn;
        QVERIFY(!collector.ReadSN(sn));
        QCOMPARE(counter.milliseconds, window);
        collector.Close();
    }

    // An open that the link refuses costs the open's forty polls of 100 ms;
    // the same open on a listening port comes up.
    void unreachableOpenTimeLimit_data()
    {
        listeningRows();
    }

    void unreachableOpenTimeLimit()
    {
        QFETCH(bool, listening);
        Rig rig;
        if (!listening)
            rig.peer.stopListening();
        Collection8403A collector;
        PauseCounter counter;
        settledPauses(counter, collector);
        QCOMPARE(collector.Open(Network, QStringLiteral("127.0.0.1"), rig.port()), listening);
        if (!listening)
            QCOMPARE(counter.milliseconds, qint64(40 * 100));
        collector.Close();
    }

    void nothingIsSentBeforeAnOpen()
    {
        Rig rig;
        Collection8403A collector;
        QStringList values;
        QString sn;
        float c[4];
        QVERIFY(!collector.ReadValues(values));
        QVERIFY(!collector.ReadSN(sn));
        QVERIFY(!collector.WriteChannelCoefficients(0, 1, 0, 0, 0));
        QVERIFY(!collector.ReadChannelCoefficients(0, c[0], c[1], c[2], c[3]));
        QCOMPARE(rig.peer.connectionCount(), 0);
    }

    void overASerialPort()
    {
        CollectorSimulator sim;
        PtyPeer pty;
        QVERIFY(pty.open());
        sim.attach(pty);
        sim.setSource(-1, [](double) { return 37.0; });
        sim.setProbeModel(0, probeModel(101));
        Collection8403A collector;
        QVERIFY(collector.Open(QStringLiteral("串口"), pty.portName(), QStringLiteral("9600")));
        QList<Struct_ChannelConfig> configs{channel(101)};
        QVERIFY(collector.SetChannels(pointers(configs)));
        QStringList values;
        QVERIFY(collector.ReadValues(values));
        QCOMPARE(values, QStringList{QStringLiteral("37.000000")});
        QVERIFY(collector.Close());
    }
};

QTEST_GUILESS_MAIN(TstCollector)
#include "tst_collector.moc"
