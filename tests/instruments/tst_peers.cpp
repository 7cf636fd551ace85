#include "tests/support/PtyPeer.h"
#include "tests/support/TcpPeer.h"

#include <QSerialPort>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QtTest>

namespace {

// Answers one complete line per call, so that several lines in one read also prove the peer calls again.
QByteArray answerOneLine(QByteArray &pending)
{
    const int end = pending.indexOf('\n');
    if (end < 0)
        return {};
    const QByteArray reply = "re:" + pending.left(end + 1);
    pending.remove(0, end + 1);
    return reply;
}

// Reads with the test's thread blocked in a plain polling loop, as the drivers do: only a peer in a thread of
// its own can answer meanwhile.
QByteArray readBlocking(QIODevice &device, int size)
{
    QByteArray got;
    while (got.size() < size && device.waitForReadyRead(5000))
        got += device.readAll();
    return got;
}

} // namespace

class TestPeers : public QObject
{
    Q_OBJECT

private slots:
    void tcpClientGetsReply_data();
    void tcpClientGetsReply();
    void tcpDropAndReplaceConnection();
    void ptySerialPortGetsReply_data();
    void ptySerialPortGetsReply();
    void ptyDropConnection();
};

void TestPeers::tcpClientGetsReply_data()
{
    QTest::addColumn<int>("chunkSize");
    QTest::newRow("one write") << 0;
    QTest::newRow("chunks of 3") << 3;
}

void TestPeers::tcpClientGetsReply()
{
    QFETCH(int, chunkSize);
    TcpPeer peer;
    peer.setResponder(answerOneLine);
    peer.setChunkSize(chunkSize);
    QVERIFY(peer.listen());
    QVERIFY(peer.port() != 0);
    QSignalSpy received(&peer, &TcpPeer::bytesReceived);

    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, peer.port());
    QVERIFY(socket.waitForConnected(5000));
    QVERIFY(peer.isConnected());
    QCOMPARE(peer.connectionCount(), 1);

    const QByteArray request = "*IDN?\nREAD?\npartial";
    socket.write(request);
    socket.flush();
    const QByteArray expected = "re:*IDN?\nre:READ?\n";
    QCOMPARE(readBlocking(socket, expected.size()), expected);
    QCOMPARE(peer.received(), request);
    QTRY_VERIFY(!received.isEmpty());

    // The unanswered rest stays pending until its line is complete.
    socket.write("\n");
    QCOMPARE(readBlocking(socket, 11), QByteArray("re:partial\n"));
}

void TestPeers::tcpDropAndReplaceConnection()
{
    TcpPeer peer;
    peer.setResponder(answerOneLine);
    QVERIFY(peer.listen());
    QSignalSpy peerDisconnected(&peer, &TcpPeer::clientDisconnected);

    QTcpSocket first;
    first.connectToHost(QHostAddress::LocalHost, peer.port());
    QVERIFY(first.waitForConnected(5000));
    QSignalSpy firstDisconnected(&first, &QTcpSocket::disconnected);
    peer.dropConnection();
    QVERIFY(!peer.isConnected());
    QVERIFY(firstDisconnected.wait());
    QTRY_COMPARE(peerDisconnected.count(), 1);

    // The instrument accepts again after a drop, and a newer client replaces the one before it.
    QTcpSocket second;
    second.connectToHost(QHostAddress::LocalHost, peer.port());
    QVERIFY(second.waitForConnected(5000));
    QSignalSpy secondDisconnected(&second, &QTcpSocket::disconnected);
    QTcpSocket third;
    third.connectToHost(QHostAddress::LocalHost, peer.port());
    QVERIFY(third.waitForConnected(5000));
    QCOMPARE(peer.connectionCount(), 3);
    QVERIFY(secondDisconnected.wait());

    peer.send("hello\n");
    QCOMPARE(readBlocking(third, 6), QByteArray("hello\n"));
    third.write("x\n");
    QCOMPARE(readBlocking(third, 5), QByteArray("re:x\n"));
    QVERIFY(peer.isConnected());

    peer.stopListening();
    QTcpSocket refused;
    refused.connectToHost(QHostAddress::LocalHost, peer.port());
    QVERIFY(!refused.waitForConnected(5000));
}

void TestPeers::ptySerialPortGetsReply_data()
{
    QTest::addColumn<int>("chunkSize");
    QTest::newRow("one write") << 0;
    QTest::newRow("chunks of 2") << 2;
}

void TestPeers::ptySerialPortGetsReply()
{
    QFETCH(int, chunkSize);
    PtyPeer peer;
    peer.setResponder(answerOneLine);
    peer.setChunkSize(chunkSize);
    QVERIFY(peer.open());
    QVERIFY(peer.portName().startsWith(QLatin1String("/dev/")));
    QSignalSpy received(&peer, &PtyPeer::bytesReceived);

    // Opened and set up as the serial transport does; reopened to show the link survives the near end closing.
    QSerialPort port;
    port.setPortName(peer.portName());
    for (int round = 0; round < 2; ++round) {
        QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
        QVERIFY(port.setBaudRate(9600));
        QVERIFY(port.setDataBits(QSerialPort::Data8));
        QVERIFY(port.setFlowControl(QSerialPort::NoFlowControl));
        QVERIFY(port.setParity(QSerialPort::NoParity));
        QVERIFY(port.setStopBits(QSerialPort::OneStop));

        peer.clearReceived();
        const QByteArray request = "TEMP?\nSTATUS?\n";
        port.write(request);
        const QByteArray expected = "re:TEMP?\nre:STATUS?\n";
        QCOMPARE(readBlocking(port, expected.size()), expected);
        QCOMPARE(peer.received(), request);
        port.close();
    }
    QTRY_VERIFY(!received.isEmpty());
}

void TestPeers::ptyDropConnection()
{
    PtyPeer peer;
    QVERIFY(peer.open());
    QSerialPort port;
    port.setPortName(peer.portName());
    QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
    peer.send("ready\n");
    QCOMPARE(readBlocking(port, 6), QByteArray("ready\n"));

    // The near end is hung up: writes fail as on an unplugged adapter. (Its reads return 0 at once, which
    // QSerialPort keeps reporting as ReadError while the port stays open, so nothing waits on those here.)
    peer.dropConnection();
    QVERIFY(!peer.isOpen());
    port.write("x");
    QVERIFY(!port.flush());
    QCOMPARE(port.error(), QSerialPort::ResourceError);
    port.close();
}

QTEST_GUILESS_MAIN(TestPeers)
#include "tst_peers.moc"
