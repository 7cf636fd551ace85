/*
 * Tests ToolComm as drivers use it: each transport lives in a thread of its own inside
 * ThreadedComm, and opens, closes, writes and discards reach it as queued calls. Open and close
 * are awaited through the HandledRequests counter. Replies then land either in the read buffer or,
 * in signal mode, in Read_signals. Peers are a TcpPeer, a pseudo-terminal PtyPeer and a
 * SimulatedRadio. The tests cover failed, repeated and dropped links, discard order, the
 * received-byte count against what can be read, local bind addresses and how transports are torn
 * down.
 */
#include "tests/support/LogCapture.h"
#include "tests/support/PtyPeer.h"
#include "tests/support/SimulatedRadio.h"
#include "tests/support/TcpPeer.h"
#include "tests/support/TestWorkDir.h"
#include "instruments/ToolComm.h"
#include "instruments/links/TcpLink.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSerialPort>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <memory>
#include <random>

namespace {

const QString Serial = QStringLiteral("串口");
const QString Network = QStringLiteral("网络");

// A transport in a thread of its own, as a driver keeps it.
struct ThreadedComm
{
    // comm has no parent and is moved to the thread, so it is deleted by deleteLater only when the
    // thread finishes. stop, and through it the destructor, is therefore what destroys it.
    explicit ThreadedComm(bool signalMode = false)
    {
        comm = new ToolComm;
        comm->SetSignalMode(signalMode);
        comm->moveToThread(&thread);
        QObject::connect(&thread, &QThread::finished, comm, &QObject::deleteLater);
        // Collected on the test's thread: the transport emits in its own.
        QObject::connect(comm, &ToolComm::Read_signals, &receiver, [this](const QByteArray &bytes) {
            chunks += bytes;
            ++chunkCount;
        });
        thread.start();
    }
    ~ThreadedComm() { stop(); }

    void stop()
    {
        // quit followed by wait lets the finished signal delete comm before stop returns.
        if (thread.isRunning()) {
            thread.quit();
            thread.wait();
        }
    }

    // Runs an open or a close in the transport's thread and waits until it has run.
    bool request(const char *slot, QGenericArgument a = {}, QGenericArgument b = {}, QGenericArgument c = {})
    {
        // Returns true once any new request has been handled, or false after 15 seconds. It does
        // not report whether the open succeeded, so tests check IsOpen themselves. write is not
        // awaited because it does not change the counter.
        const quint64 before = comm->HandledRequests();
        QMetaObject::invokeMethod(comm, slot, Qt::QueuedConnection, a, b, c);
        return QTest::qWaitFor([&] { return comm->HandledRequests() > before; }, 15000);
    }
    bool open(const QString &mode, const QString &address, int rate)
    {
        return request("Open_slots", Q_ARG(QString, mode), Q_ARG(QString, address), Q_ARG(int, rate));
    }
    bool close() { return request("Close_slots"); }
    void write(const QByteArray &bytes)
    {
        QMetaObject::invokeMethod(comm, "Write_slots", Qt::QueuedConnection, Q_ARG(QByteArray, bytes));
    }

    QThread thread;
    ToolComm *comm = nullptr;
    QObject receiver;
    QByteArray chunks;
    int chunkCount = 0;
};

// Answers one newline-ended line from pending and removes it with its newline: "temp?\n" gives
// "reply to temp?\r\n". Without a newline it returns nothing and leaves the bytes to wait for
// more.
QByteArray lineReply(QByteArray &pending)
{
    const int end = pending.indexOf('\n');
    if (end < 0)
        return {};
    const QByteArray line = pending.left(end);
    pending.remove(0, end + 1);
    return "reply to " + line + "\r\n";
}

} // namespace

class TstToolTransport : public QObject
{
    Q_OBJECT

private slots:
    void bytesTravelBothWays_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("signalMode");
        QTest::addColumn<int>("chunkSize");
        // Eight rows: both link kinds, buffer or signal delivery, and the reply sent whole or in
        // 3-byte chunks.
        for (const QString &mode : {Network, Serial}) {
            const QByteArray kind = mode == Network ? "tcp" : "serial";
            QTest::newRow(kind + ", buffer") << mode << false << 0;
            QTest::newRow(kind + ", buffer, split reply") << mode << false << 3;
            QTest::newRow(kind + ", signals") << mode << true << 0;
            QTest::newRow(kind + ", signals, split reply") << mode << true << 3;
        }
    }

    void bytesTravelBothWays()
    {
        QFETCH(QString, mode);
        QFETCH(bool, signalMode);
        QFETCH(int, chunkSize);
        TcpPeer tcp;
        PtyPeer pty;
        QString address;
        int rate = 0;
        if (mode == Network) {
            QVERIFY(tcp.listen());
            tcp.setResponder(lineReply);
            tcp.setChunkSize(chunkSize);
            address = QStringLiteral("127.0.0.1");
            // For a network link the rate argument carries the TCP port.
            rate = tcp.port();
        } else {
            QVERIFY(pty.open());
            pty.setResponder(lineReply);
            pty.setChunkSize(chunkSize);
            address = pty.portName();
            rate = 9600;
        }

        ThreadedComm link(signalMode);
        QVERIFY(link.open(mode, address, rate));
        QVERIFY(link.comm->IsOpen());
        QCOMPARE(link.comm->LinkType(), mode == Network ? LinkKind::Tcp : LinkKind::Serial);

        link.write("temp?\n");
        const QByteArray expected("reply to temp?\r\n");
        // The reply is expected in the buffer or in the signalled chunks, depending on the mode.
        auto received = [&] { return signalMode ? link.chunks : link.comm->ReadBuffer(); };
        QTRY_COMPARE(received(), expected);
        // The path not in use stays empty: signal mode leaves the buffer untouched, and buffer
        // mode emits no chunks.
        if (signalMode)
            QVERIFY(link.comm->ReadBuffer().isEmpty());
        else
            QCOMPARE(link.chunkCount, 0);
        // The peer received exactly the bytes written, with nothing added.
        QCOMPARE(mode == Network ? tcp.received() : pty.received(), QByteArray("temp?\n"));

        // The buffer keeps its bytes until the driver clears it.
        if (!signalMode) {
            QCOMPARE(link.comm->ReadBuffer(), expected);
            link.comm->ClearBuffer();
            QVERIFY(link.comm->ReadBuffer().isEmpty());
        }

        QVERIFY(link.close());
        QVERIFY(!link.comm->IsOpen());
        QCOMPARE(link.comm->LinkType(), LinkKind::None);
        // The link is let go: the peer sees the hang-up, the port opens again.
        if (mode == Network) {
            QTRY_VERIFY(!tcp.isConnected());
        } else {
            QSerialPort port(pty.portName());
            // Opening the pseudo-terminal again succeeds only if the transport has released it.
            QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
        }
    }

    void writesOnAClosedLinkAreDropped()
    {
        TcpPeer tcp;
        QVERIFY(tcp.listen());
        ThreadedComm link;
        // Sent before any open, so it is dropped.
        link.write("lost\n");
        QVERIFY(link.open(Network, QStringLiteral("127.0.0.1"), tcp.port()));
        QVERIFY(link.close());
        // Sent after the close, so it is dropped too.
        link.write("lost too\n");
        QVERIFY(link.open(Network, QStringLiteral("127.0.0.1"), tcp.port()));
        link.write("kept\n");
        // Only the write on the reopened link arrives, which makes received exactly "kept\n".
        QTRY_COMPARE(tcp.received(), QByteArray("kept\n"));
    }

    void failedOpensLeaveNothingBehind_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("address");
        QTest::newRow("host name") << Network << QStringLiteral("localhost");
        QTest::newRow("three parts") << Network << QStringLiteral("127.0.1");
        QTest::newRow("nobody listening") << Network << QStringLiteral("127.0.0.1");
        // A serial port that cannot be opened.
        QTest::newRow("no such port") << Serial << QStringLiteral("/dev/lumivert-no-such-port");
        QTest::newRow("unknown link word") << QStringLiteral("红外") << QStringLiteral("127.0.0.1");
    }

    void failedOpensLeaveNothingBehind()
    {
        QFETCH(QString, mode);
        QFETCH(QString, address);
        TcpPeer tcp;
        QVERIFY(tcp.listen());
        const quint16 port = tcp.port();
        // Only the "nobody listening" row closes the listener. The "unknown link word" row keeps
        // it open, so a connection count of zero there shows that nothing tried to connect.
        if (address == QLatin1String("127.0.0.1") && mode == Network)
            tcp.stopListening();
        ThreadedComm link;
        // The open request is handled even though it fails, so this returns true and IsOpen is
        // checked next.
        QVERIFY(link.open(mode, address, port));
        QVERIFY(!link.comm->IsOpen());
        QCOMPARE(link.comm->LinkType(), LinkKind::None);
        QCOMPARE(tcp.connectionCount(), 0);
        // Closing a closed transport changes nothing.
        QVERIFY(link.close());
        QVERIFY(!link.comm->IsOpen());
    }

    void secondOpenIsIgnoredWhileOpen()
    {
        TcpPeer tcp;
        QVERIFY(tcp.listen());
        PtyPeer pty;
        QVERIFY(pty.open());
        ThreadedComm link;
        QVERIFY(link.open(Network, QStringLiteral("127.0.0.1"), tcp.port()));
        // The second network open and the serial open are both ignored: the link stays TCP with
        // one connection.
        QVERIFY(link.open(Network, QStringLiteral("127.0.0.1"), tcp.port()));
        QVERIFY(link.open(Serial, pty.portName(), 9600));
        QCOMPARE(link.comm->LinkType(), LinkKind::Tcp);
        QCOMPARE(tcp.connectionCount(), 1);
        // The serial port was never taken.
        QSerialPort port(pty.portName());
        // This succeeds only if the transport never took the port.
        QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
    }

    // A driver asks for a discard before each request; the transport carries
    // it out in its own thread, maybe only after the driver has begun to
    // poll. What the buffer holds meanwhile came before the request: it
    // reads empty until the discard has run, and is gone after it.
    void bufferReadsEmptyWhileADiscardWaits()
    {
        // Outlives the link, whose thread may wait on it.
        QSemaphore gate;
        TcpPeer tcp;
        QVERIFY(tcp.listen());
        tcp.setResponder(lineReply);
        ThreadedComm link;
        QVERIFY(link.open(Network, QStringLiteral("127.0.0.1"), tcp.port()));
        tcp.send("stale\r\n");
        // Stale bytes are in the buffer before the discard is asked for.
        QTRY_COMPARE(link.comm->ReadBuffer(), QByteArray("stale\r\n"));

        // The transport's thread held up until the request is on its way,
        // and let go however the check below ends.
        QMetaObject::invokeMethod(link.comm, [&gate] { gate.acquire(); }, Qt::QueuedConnection);
        // If the check below fails, the guard releases the gate so the transport thread is not
        // left blocked on it.
        auto letGo = qScopeGuard([&gate] { gate.release(); });
        // Marks the discard as pending from the test's thread, before the queued Discard_slots has
        // run.
        link.comm->NoteDiscard();
        QMetaObject::invokeMethod(link.comm, "Discard_slots", Qt::QueuedConnection);
        link.write("next\n");
        // The buffer reads empty here although the stale bytes are still in it, because the
        // discard is pending.
        QVERIFY(link.comm->ReadBuffer().isEmpty());
        // Dismissed before the explicit release, so the gate is released only once.
        letGo.dismiss();
        gate.release();
        QTRY_COMPARE(link.comm->ReadBuffer(), QByteArray("reply to next\r\n"));
        QVERIFY(link.close());
    }

    // A driver that sees the count of received bytes reach N reads those N
    // bytes: the count never runs ahead of the buffer, nor of what
    // Read_signals has handed on. Pieces of random length, each watched from
    // the test's thread while the transport takes it in.
    void countedBytesCanBeRead_data()
    {
        QTest::addColumn<bool>("signalMode");
        QTest::newRow("buffer") << false;
        QTest::newRow("signals") << true;
    }

    void countedBytesCanBeRead()
    {
        QFETCH(bool, signalMode);
        TcpPeer tcp;
        QVERIFY(tcp.listen());
        QMutex handedMutex;
        QByteArray handed;   // as the transport's thread emitted it
        ThreadedComm link(signalMode);
        // A direct connection runs in the transport's thread as it emits, so the mutex guards
        // handed against the reads made by the test's thread.
        QObject::connect(
            link.comm, &ToolComm::Read_signals, link.comm,
            [&](const QByteArray &bytes) {
                QMutexLocker lock(&handedMutex);
                handed += bytes;
            },
            Qt::DirectConnection);
        QVERIFY(link.open(Network, QStringLiteral("127.0.0.1"), tcp.port()));
        // In buffer mode nothing clears the buffer, so it grows to hold everything sent; in signal
        // mode the buffer stays empty and handed is used.
        const auto readable = [&] {
            if (!signalMode)
                return link.comm->ReadBuffer();
            QMutexLocker lock(&handedMutex);
            return handed;
        };

        // A fixed seed gives the same pieces on every run.
        std::mt19937 random(7);
        QByteArray sent;
        int looks = 0;
        QStringList ahead;   // the first looks at which the count was ahead
        // Stops after 2000 pieces, or once five pieces have shown the count ahead.
        for (int piece = 0; piece < 2000 && ahead.size() < 5; ++piece) {
            QByteArray bytes;
            // Each piece is 1 to 24 random bytes.
            for (int length = 1 + int(random() % 24); length > 0; --length)
                bytes += char(random());
            sent += bytes;
            tcp.send(bytes);
            // Until the piece is counted and there, whichever comes first.
            QElapsedTimer waited;
            waited.start();
            bool seen = false;
            // Busy-polls while the transport takes the piece in. Each piece is recorded at most
            // once, at the first look where the count exceeds the readable size.
            for (;;) {
                const quint64 counted = link.comm->ReceivedTotal();
                const int there = readable().size();
                ++looks;
                if (quint64(there) < counted && !seen) {
                    seen = true;
                    ahead << QStringLiteral("piece %1: %2 counted, %3 there").arg(piece).arg(counted).arg(there);
                }
                // The loop moves on once both the count and the readable bytes cover everything
                // sent, or after 10 seconds.
                if ((counted >= quint64(sent.size()) && there >= sent.size()) || waited.elapsed() > 10000)
                    break;
            }
        }
        QVERIFY2(ahead.isEmpty(), qPrintable(QStringLiteral("%1 looks; ").arg(looks) + ahead.join(QStringLiteral("; "))));
        QCOMPARE(link.comm->ReceivedTotal(), quint64(sent.size()));
        QCOMPARE(readable(), sent);
        QVERIFY(link.close());
    }

    void droppedTcpLinkReportsClosedAndOpensAgain()
    {
        TcpPeer tcp;
        QVERIFY(tcp.listen());
        tcp.setResponder(lineReply);
        ThreadedComm link;
        QVERIFY(link.open(Network, QStringLiteral("127.0.0.1"), tcp.port()));
        tcp.dropConnection();
        // The peer's hang-up is noticed on its own, without any close from the test.
        QTRY_VERIFY(!link.comm->IsOpen());
        QCOMPARE(link.comm->LinkType(), LinkKind::Tcp);   // the socket stays until a close or a new open

        // Opened again without a close: the dead socket is replaced.
        QVERIFY(link.open(Network, QStringLiteral("127.0.0.1"), tcp.port()));
        QVERIFY(link.comm->IsOpen());
        // The second connection shows that a new socket replaced the dead one.
        QCOMPARE(tcp.connectionCount(), 2);
        link.write("again\n");
        QTRY_COMPARE(link.comm->ReadBuffer(), QByteArray("reply to again\r\n"));

        tcp.dropConnection();
        QTRY_VERIFY(!link.comm->IsOpen());
        // A close after a drop is accepted, and the next open makes a third connection.
        QVERIFY(link.close());
        QVERIFY(link.open(Network, QStringLiteral("127.0.0.1"), tcp.port()));
        QVERIFY(link.comm->IsOpen());
        QCOMPARE(tcp.connectionCount(), 3);
    }

    void localAddressInTheInstrumentsNetworkIsBoundFirst()
    {
        TcpPeer tcp;
        QVERIFY(tcp.listen());
        LogCapture log;
        ThreadedComm link;
        QVERIFY(link.open(Network, QStringLiteral("127.0.0.1"), tcp.port()));
        QVERIFY(link.comm->IsOpen());
        // The loopback address shares 127.0.0 with the peer, so it is tried bound.
        QVERIFY(log.debugLines().contains(QStringLiteral("127.0.0.1")));
        // Binding first still ends in a single connection.
        QCOMPARE(tcp.connectionCount(), 1);
    }

    void bindCandidates_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QStringList>("local");
        QTest::addColumn<QStringList>("expected");
        const QStringList none;
        // A local address is a candidate when its first three numbers equal those of the
        // instrument's address.
        QTest::newRow("same network") << "192.168.1.200" << QStringList{"192.168.1.10"} << QStringList{"192.168.1.10"};
        QTest::newRow("third number differs") << "192.168.1.200" << QStringList{"192.168.10.1"} << none;
        QTest::newRow("ipv6 never") << "192.168.1.200"
                                    << QStringList{"fe80::1", "::ffff:192.168.1.10", "::1"} << none;
        // Every match is kept, in the order the local list gives.
        QTest::newRow("two, in interface order")
            << "10.0.0.5" << QStringList{"127.0.0.1", "10.0.0.9", "192.168.1.2", "10.0.0.7"}
            << QStringList{"10.0.0.9", "10.0.0.7"};
        // Parts are compared as numbers, so 001 equals 1.
        QTest::newRow("numbers, not text") << "192.168.001.7" << QStringList{"192.168.1.3"}
                                           << QStringList{"192.168.1.3"};
        QTest::newRow("host name") << "instrument.lab" << QStringList{"192.168.1.3"} << none;
        QTest::newRow("empty parts count") << "192.168..7" << QStringList{"192.168.0.3", "192.168.1.3"}
                                           << QStringList{"192.168.0.3"};
    }

    void bindCandidates()
    {
        QFETCH(QString, ip);
        QFETCH(QStringList, local);
        QFETCH(QStringList, expected);
        QCOMPARE(TcpLink::BindCandidates(ip, local), expected);
    }

    void destroyedTransportFreesItsLink_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("tcp") << Network;
        QTest::newRow("serial") << Serial;
    }

    void destroyedTransportFreesItsLink()
    {
        QFETCH(QString, mode);
        TcpPeer tcp;
        QVERIFY(tcp.listen());
        PtyPeer pty;
        QVERIFY(pty.open());
        {
            // Leaving this scope stops the thread, and the finished signal deletes the transport
            // with its open link.
            ThreadedComm link;
            if (mode == Network)
                QVERIFY(link.open(Network, QStringLiteral("127.0.0.1"), tcp.port()));
            else
                QVERIFY(link.open(Serial, pty.portName(), 9600));
            QVERIFY(link.comm->IsOpen());
        }
        if (mode == Network) {
            // The TCP peer sees the hang-up once the transport is gone.
            QTRY_VERIFY(!tcp.isConnected());
        } else {
            // The port is free again.
            QSerialPort port(pty.portName());
            QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
        }
    }

    // An adapter pulled out makes Qt report errors on every turn of the
    // transport's event loop; the link is closed at once and logged once.
    void vanishedSerialPortClosesTheLink()
    {
        // The PtyPeer's drop stands in for the adapter being pulled out.
        PtyPeer pty;
        QVERIFY(pty.open());
        pty.setResponder(lineReply);
        LogCapture log;
        ThreadedComm link;
        QVERIFY(link.open(Serial, pty.portName(), 9600));
        QVERIFY(link.comm->IsOpen());

        pty.dropConnection();
        QTRY_VERIFY(!link.comm->IsOpen());
        // Unlike a dropped TCP link, which keeps its type until a close or open, the failed serial
        // link is cleared to None at once.
        QCOMPARE(link.comm->LinkType(), LinkKind::None);
        const QStringList lines = log.debugLines().filter(QStringLiteral("串口异常："));
        // Exactly one error line is logged, although Qt may report the error many times.
        QCOMPARE(lines.size(), 1);
        // The driver's next write goes nowhere; a close changes nothing.
        link.write("lost\n");
        // The write and the close add no second error line.
        QVERIFY(link.close());
        QVERIFY(!link.comm->IsOpen());
        QCOMPARE(log.debugLines().filter(QStringLiteral("串口异常：")).size(), 1);
    }

    // Ending a serial or TCP transport does not wait for a Bluetooth open
    // that another transport has running.
    void plainLinksDoNotWaitForBluetooth_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("tcp") << Network;
        QTest::newRow("serial") << Serial;
    }

    void plainLinksDoNotWaitForBluetooth()
    {
        QFETCH(QString, mode);
        TestWorkDir work(false);
        SimulatedRadio radio;
        radio.install();
        // A device that advertises the thermometer services under the name T1.
        auto thermometer = radio.addDevice(QStringLiteral("T1"), QStringLiteral("AA:00:00:00:00:01"));
        thermometer->addThermometerServices();
        radio.advertise(QStringLiteral("AA:00:00:00:00:01"));
        ToolComm().BleSearchNames();
        // With the hold engaged, the Bluetooth connect blocks inside the simulated device until it
        // is released.
        thermometer->connectHold.engage();
        ThreadedComm bluetooth;
        QMetaObject::invokeMethod(bluetooth.comm, "Open_slots", Qt::QueuedConnection,
                                  Q_ARG(QString, QStringLiteral("蓝牙")), Q_ARG(QString, QStringLiteral("T1")),
                                  Q_ARG(int, 0));
        // Ensures the Bluetooth transport's thread is inside its open before the plain transport
        // is ended.
        QVERIFY(thermometer->connectHold.waitUntilEntered());

        TcpPeer tcp;
        QVERIFY(tcp.listen());
        PtyPeer pty;
        QVERIFY(pty.open());
        auto plain = std::make_unique<ThreadedComm>();
        if (mode == Network)
            QVERIFY(plain->open(Network, QStringLiteral("127.0.0.1"), tcp.port()));
        else
            QVERIFY(plain->open(Serial, pty.portName(), 9600));
        // Turns null once the transport has been deleted, which happens through deleteLater when
        // its thread finishes.
        QPointer<ToolComm> transport(plain->comm);
        plain->thread.quit();
        // Waits up to 20 seconds for the plain transport's thread while the Bluetooth open is
        // still held.
        const bool ended = plain->thread.wait(20000);
        // Released before the checks, so a failing QVERIFY does not leave the Bluetooth thread
        // blocked.
        thermometer->connectHold.release();
        QVERIFY(ended);
        QVERIFY(transport.isNull());
        // The thread has already ended, so the destructor's stop does nothing.
        plain.reset();
        QVERIFY(bluetooth.close());
    }
};

QTEST_GUILESS_MAIN(TstToolTransport)
#include "tst_tooltransport.moc"
