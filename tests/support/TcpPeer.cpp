#include "TcpPeer.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

TcpPeer::TcpPeer(QObject *parent)
    : QObject(parent)
{
    m_thread.setObjectName(QStringLiteral("TcpPeer"));
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
    m_thread.start();
    runInPeer([this] {
        m_chunkTimer = new QTimer(m_context);
        m_chunkTimer->setSingleShot(true);
        connect(m_chunkTimer, &QTimer::timeout, m_context, [this] { writeNextChunk(); });
    }, true);
}

TcpPeer::~TcpPeer()
{
    // The server, its sockets and the timer belong to the peer's thread and are deleted there.
    runInPeer([this] {
        delete m_server;   // its accepted sockets are its children
        m_server = nullptr;
        m_client = nullptr;
        delete m_chunkTimer;
        m_chunkTimer = nullptr;
    }, true);
    m_thread.quit();
    m_thread.wait();
    delete m_context;
}

void TcpPeer::runInPeer(const std::function<void()> &work, bool wait) const
{
    if (QThread::currentThread() == &m_thread) {
        work();
        return;
    }
    QMetaObject::invokeMethod(m_context, work, wait ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
}

bool TcpPeer::listen(quint16 port)
{
    bool ok = false;
    runInPeer([this, port, &ok] {
        if (!m_server) {
            m_server = new QTcpServer(m_context);
            connect(m_server, &QTcpServer::newConnection, m_context, [this] { takeConnection(); });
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

void TcpPeer::setResponder(PeerResponder responder)
{
    QMutexLocker locker(&m_mutex);
    m_responder = std::move(responder);
}

void TcpPeer::setChunkSize(int bytes)
{
    QMutexLocker locker(&m_mutex);
    m_chunkSize = qMax(0, bytes);
}

void TcpPeer::setChunkInterval(int milliseconds)
{
    QMutexLocker locker(&m_mutex);
    m_chunkInterval = qMax(0, milliseconds);
}

void TcpPeer::send(const QByteArray &bytes)
{
    runInPeer([this, bytes] {
        acceptPending();
        queueOutput(bytes);
    }, false);
}

void TcpPeer::dropConnection()
{
    runInPeer([this] {
        acceptPending();
        if (m_client)
            closeClient();
    }, true);
}

QByteArray TcpPeer::received() const
{
    QMutexLocker locker(&m_mutex);
    return m_received;
}

void TcpPeer::clearReceived()
{
    QMutexLocker locker(&m_mutex);
    m_received.clear();
}

int TcpPeer::connectionCount() const
{
    runInPeer([this] { const_cast<TcpPeer *>(this)->acceptPending(); }, true);
    QMutexLocker locker(&m_mutex);
    return m_connectionCount;
}

bool TcpPeer::isConnected() const
{
    runInPeer([this] { const_cast<TcpPeer *>(this)->acceptPending(); }, true);
    QMutexLocker locker(&m_mutex);
    return m_connected;
}

// A connection the client has completed may still wait in the listen queue until the peer's event loop sees
// it; callers that must act on the current client take it in first.
void TcpPeer::acceptPending()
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
        connect(socket, &QTcpSocket::readyRead, m_context, [this, socket] { readClient(socket); });
        connect(socket, &QTcpSocket::disconnected, m_context, [this, socket] { clientGone(socket); });
        {
            QMutexLocker locker(&m_mutex);
            ++m_connectionCount;
            m_connected = true;
        }
        QMetaObject::invokeMethod(this, [this] { emit clientConnected(); }, Qt::QueuedConnection);
    }
}

void TcpPeer::readClient(QTcpSocket *socket)
{
    if (socket != m_client)
        return;
    const QByteArray bytes = socket->readAll();
    if (bytes.isEmpty())
        return;
    PeerResponder responder;
    {
        QMutexLocker locker(&m_mutex);
        m_received += bytes;
        responder = m_responder;
    }
    QMetaObject::invokeMethod(this, [this, bytes] { emit bytesReceived(bytes); }, Qt::QueuedConnection);

    m_pending += bytes;
    if (!responder)
        return;
    for (;;) {
        const int before = m_pending.size();
        const QByteArray reply = responder(m_pending);
        if (!reply.isEmpty())
            queueOutput(reply);
        // Go on only while the responder consumes something, so that one that never does cannot loop.
        if (m_pending.isEmpty() || m_pending.size() >= before)
            break;
    }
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
    m_pending.clear();
    m_outgoing.clear();
    m_chunkTimer->stop();
    {
        QMutexLocker locker(&m_mutex);
        m_connected = false;
    }
    QMetaObject::invokeMethod(this, [this] { emit clientDisconnected(); }, Qt::QueuedConnection);
}

void TcpPeer::closeClient()
{
    QTcpSocket *socket = m_client;
    disconnect(socket, nullptr, m_context, nullptr);
    forgetClient();
    // Whatever was already written still reaches the client before the close.
    connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
    socket->disconnectFromHost();
    if (socket->state() == QAbstractSocket::UnconnectedState)
        socket->deleteLater();
}

void TcpPeer::queueOutput(const QByteArray &bytes)
{
    if (!m_client)
        return;
    m_outgoing += bytes;
    if (!m_chunkTimer->isActive())
        writeNextChunk();
}

void TcpPeer::writeNextChunk()
{
    if (!m_client) {
        m_outgoing.clear();
        return;
    }
    int chunkSize = 0;
    int interval = 0;
    {
        QMutexLocker locker(&m_mutex);
        chunkSize = m_chunkSize;
        interval = m_chunkInterval;
    }
    const int size = chunkSize > 0 ? qMin(chunkSize, m_outgoing.size()) : m_outgoing.size();
    if (size == 0)
        return;
    m_client->write(m_outgoing.left(size));
    m_client->flush();
    m_outgoing.remove(0, size);
    if (!m_outgoing.isEmpty())
        m_chunkTimer->start(interval);
}
