#pragma once

#include "TcpPeer.h"   // PeerResponder

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>

class QSocketNotifier;
class QTimer;

// A simulated serial instrument on a pseudo-terminal pair: the code under test opens the near end (portName())
// like any serial port, the peer reads and writes the far end (the master) in a thread of its own, so that it
// keeps answering while the test's thread is blocked in a driver's polling loop. Every public function may be
// called from any thread; the signals are queued from the peer's thread to the thread this object lives in.
class PtyPeer : public QObject
{
    Q_OBJECT

public:
    explicit PtyPeer(QObject *parent = nullptr);
    ~PtyPeer() override;

    // Creates the pair, both ends raw. True when it exists (a second call keeps the same pair).
    bool open();
    bool isOpen() const;
    // The near end's path, e.g. "/dev/pts/5", as QSerialPort::setPortName takes it.
    QString portName() const;

    void setResponder(PeerResponder responder);
    // >0: everything the peer writes goes out in chunks of this size, each from its own event-loop turn
    // `chunkInterval` ms apart. 0: in one write.
    void setChunkSize(int bytes);
    void setChunkInterval(int milliseconds);

    // Unsolicited bytes to the near end. They wait in the terminal's input queue until it is read.
    void send(const QByteArray &bytes);
    // Closes both ends held by the peer: the link is gone and portName() no longer opens.
    void dropConnection();

    QByteArray received() const;
    void clearReceived();

signals:
    void bytesReceived(QByteArray bytes);

private:
    void runInPeer(const std::function<void()> &work, bool wait) const;
    // Peer-thread side.
    void readMaster();
    void queueOutput(const QByteArray &bytes);
    void writeNextChunk();
    void closePair();

    QThread m_thread;
    QObject *m_context = nullptr;   // lives in m_thread; parent of the notifiers and the timer
    int m_master = -1;
    int m_slave = -1;   // held open so that the master never sees a hang-up between two opens of the near end
    QSocketNotifier *m_readNotifier = nullptr;
    QSocketNotifier *m_writeNotifier = nullptr;
    QTimer *m_chunkTimer = nullptr;
    QByteArray m_pending;
    QByteArray m_outgoing;

    mutable QMutex m_mutex;   // guards the members below
    PeerResponder m_responder;
    int m_chunkSize = 0;
    int m_chunkInterval = 5;
    QByteArray m_received;
    QString m_portName;
    bool m_open = false;
};
