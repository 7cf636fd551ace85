#pragma once

#include "tests/support/InstrumentPeer.h"

#include <QMutex>

class QTcpServer;
class QTcpSocket;

// A simulated instrument on a TCP port of 127.0.0.1. One client at a time: a new connection replaces the old
// one. send() drops its bytes when no client is connected; dropConnection() closes the client connection after
// what was already written, and the far end sees a disconnect.
class TcpPeer : public InstrumentPeer
{
    Q_OBJECT

public:
    explicit TcpPeer(QObject *parent = nullptr);
    ~TcpPeer() override;

    // 0: any free port. True when listening.
    bool listen(quint16 port = 0);
    quint16 port() const;
    void stopListening();

    // These first take in a connection that the client completed but the peer has not yet seen, so they are
    // right as soon as the client's connect returned.
    int connectionCount() const;
    bool isConnected() const;

signals:
    void clientConnected();
    void clientDisconnected();

private:
    // Peer-thread side.
    bool hasLink() const override;
    int writeToLink(const QByteArray &chunk) override;
    void dropLink() override;
    void catchUpLink() override;
    void takeConnection();
    void readClient(QTcpSocket *socket);
    void clientGone(QTcpSocket *socket);
    void forgetClient();
    void closeClient();

    QTcpServer *m_server = nullptr;   // child of peerContext(); its accepted sockets are its children
    QTcpSocket *m_client = nullptr;

    mutable QMutex m_mutex;   // guards the members below
    int m_connectionCount = 0;
    bool m_connected = false;
    quint16 m_port = 0;
};
