#pragma once

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QThread>

#include <functional>

class QTcpServer;
class QTcpSocket;
class QTimer;

// A responder sees every byte received so far that it has not consumed yet (`pending`); it removes what it
// answers from the front of `pending` and returns the reply bytes (empty: stay silent / wait for more bytes).
// It runs on the peer's thread. After each call that shortened `pending` it is called again on what is left,
// so that several commands arriving in one read are all answered.
using PeerResponder = std::function<QByteArray(QByteArray &pending)>;

// A simulated instrument on a TCP port of 127.0.0.1. The server lives in a thread of its own, so that it keeps
// answering while the test's thread is blocked in a driver's polling loop. Every public function may be called
// from any thread. The signals are queued from the peer's thread and emitted in the thread this object lives in
// (QSignalSpy records in the emitting thread, so they never race with the test reading the spy).
// One client at a time: a new connection replaces the old one.
class TcpPeer : public QObject
{
    Q_OBJECT

public:
    explicit TcpPeer(QObject *parent = nullptr);
    ~TcpPeer() override;

    // 0: any free port. True when listening.
    bool listen(quint16 port = 0);
    quint16 port() const;
    void stopListening();

    void setResponder(PeerResponder responder);
    // >0: everything the peer writes goes out in chunks of this size, each from its own event-loop turn
    // `chunkInterval` ms apart, so that the receiver sees several reads. 0: in one write.
    void setChunkSize(int bytes);
    void setChunkInterval(int milliseconds);

    // Unsolicited bytes to the connected client; dropped when no client is connected.
    void send(const QByteArray &bytes);
    // Closes the client connection after what was already written; the far end sees a disconnect.
    void dropConnection();

    QByteArray received() const;
    void clearReceived();
    // These first take in a connection that the client completed but the peer has not yet seen, so they are
    // right as soon as the client's connect returned.
    int connectionCount() const;
    bool isConnected() const;

signals:
    void clientConnected();
    void bytesReceived(QByteArray bytes);
    void clientDisconnected();

private:
    void runInPeer(const std::function<void()> &work, bool wait) const;
    // Peer-thread side.
    void acceptPending();
    void takeConnection();
    void readClient(QTcpSocket *socket);
    void clientGone(QTcpSocket *socket);
    void forgetClient();
    void queueOutput(const QByteArray &bytes);
    void writeNextChunk();
    void closeClient();

    QThread m_thread;
    QObject *m_context = nullptr;   // lives in m_thread; parent of everything below
    QTcpServer *m_server = nullptr;
    QTcpSocket *m_client = nullptr;
    QTimer *m_chunkTimer = nullptr;
    QByteArray m_pending;
    QByteArray m_outgoing;

    mutable QMutex m_mutex;   // guards the members below
    PeerResponder m_responder;
    int m_chunkSize = 0;
    int m_chunkInterval = 5;
    QByteArray m_received;
    int m_connectionCount = 0;
    bool m_connected = false;
    quint16 m_port = 0;
};
