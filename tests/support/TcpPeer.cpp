#include "tests/support/TcpPeer.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

TcpPeer::TcpPeer(QObject *parent)
    : InstrumentPeer(QStringLiteral("TcpPeer"), parent)
{
}

TcpPeer::~TcpPeer()
{
    stopPeer([this] {
        delete m_server;
        m_server = nullptr;
        m_client = nullptr;
    });
}

bool TcpPeer::listen(quint16 port)
{
    bool ok = false;
    runInPeer([this, port, &ok] {
        if (!m_server) {
            m_server = new QTcpServer(peerContext());
            connect(m_server, &QTcpServer::newConnection, peerContext(), [this] { takeConnection(); });
        }
        if (m_server->isListening())
            m_server->close();
        ok = m_server->listen(QHostAddress::LocalHost, port);
        QMutexLocker locker(&m_mutex);
        m_port = ok ? m_server->serverPort() : 0;
    }, true);
    return ok;
}

quint16 TcpPeer::port() const
{
    QMutexLocker locker(&m_mutex);
    return m_port;
}

void TcpPeer::stopListening()
{
    runInPeer([this] {
        if (m_server)
            m_server->close();
    }, true);
}

int TcpPeer::connectionCount() const
{
    runInPeer([this] { const_cast<TcpPeer *>(this)->catchUpLink(); }, true);
    QMutexLocker locker(&m_mutex);
    return m_connectionCount;
}

bool TcpPeer::isConnected() const
{
    runInPeer([this] { const_cast<TcpPeer *>(this)->catchUpLink(); }, true);
    QMutexLocker locker(&m_mutex);
    return m_connected;
}

bool TcpPeer::hasLink() const
{
    return m_client != nullptr;
}

int TcpPeer::writeToLink(const QByteArray &chunk)
{
    m_client->write(chunk);
    m_client->flush();
    return chunk.size();
}

void TcpPeer::dropLink()
{
    if (m_client)
        closeClient();
}

// A connection the client has completed may still wait in the listen queue until the peer's event loop sees
// it; callers that must act on the current client take it in first.
void TcpPeer::catchUpLink()
{
    if (m_server && m_server->isListening())
        m_server->waitForNewConnection(0);   // emits newConnection when one is waiting
}

void TcpPeer::takeConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        if (m_client)
            closeClient();
        m_client = socket;
        // Small replies must leave at once, chunk by chunk, not wait for Nagle.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(socket, &QTcpSocket::readyRead, peerContext(), [this, socket] { readClient(socket); });
        connect(socket, &QTcpSocket::disconnected, peerContext(), [this, socket] { clientGone(socket); });
        {
            QMutexLocker locker(&m_mutex);
            ++m_connectionCount;
            m_connected = true;
        }
        queueEmission([this] { emit clientConnected(); });
    }
}

void TcpPeer::readClient(QTcpSocket *socket)
{
    if (socket != m_client)
        return;
    // Acknowledge at once: a client that sends its next request before it
    // has a reply would otherwise wait for the delayed acknowledgement.
    const int on = 1;
    ::setsockopt(static_cast<int>(socket->socketDescriptor()), IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
    takeIncoming(socket->readAll());
}

void TcpPeer::clientGone(QTcpSocket *socket)
{
    socket->deleteLater();
    if (socket == m_client)
        forgetClient();
}

void TcpPeer::forgetClient()
{
    m_client = nullptr;
    discardTraffic();
    {
        QMutexLocker locker(&m_mutex);
        m_connected = false;
    }
    queueEmission([this] { emit clientDisconnected(); });
}

void TcpPeer::closeClient()
{
    QTcpSocket *socket = m_client;
    disconnect(socket, nullptr, peerContext(), nullptr);
    forgetClient();
    // Whatever was already written still reaches the client before the close.
    connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
    socket->disconnectFromHost();
    if (socket->state() == QAbstractSocket::UnconnectedState)
        socket->deleteLater();
}
