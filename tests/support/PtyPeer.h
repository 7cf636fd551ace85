#pragma once

#include "tests/support/InstrumentPeer.h"

#include <QMutex>
#include <QString>

class QSocketNotifier;

// A simulated serial instrument on a pseudo-terminal pair: the code under test opens the near end (portName())
// like any serial port, the peer reads and writes the far end (the master). What send() writes waits in the
// terminal's input queue until the near end is read. dropConnection() closes both ends held by the peer: the
// link is gone and portName() no longer opens.
class PtyPeer : public InstrumentPeer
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

private:
    // Peer-thread side.
    bool hasLink() const override;
    int writeToLink(const QByteArray &chunk) override;
    void dropLink() override;
    void readMaster();
    void closePair();

    int m_master = -1;
    int m_slave = -1;   // held open so that the master never sees a hang-up between two opens of the near end
    QSocketNotifier *m_readNotifier = nullptr;   // the notifiers are children of peerContext()
    QSocketNotifier *m_writeNotifier = nullptr;

    mutable QMutex m_mutex;   // guards the members below
    QString m_portName;
    bool m_open = false;
};
