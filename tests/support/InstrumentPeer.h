#pragma once

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>

#include <functional>

class QTimer;

// A responder sees every byte received so far that it has not consumed yet (`pending`); it removes what it
// answers from the front of `pending` and returns the reply bytes (empty: stay silent / wait for more bytes).
// It runs on the peer's thread. After each call that shortened `pending` it is called again on what is left,
// so that several commands arriving in one read are all answered.
using PeerResponder = std::function<QByteArray(QByteArray &pending)>;

// What every simulated instrument has, whatever its link: a thread of its own, so that it keeps answering while
// the test's thread is blocked in a driver's polling loop; a responder fed with what arrives; a record of all
// bytes received; output that may go out in chunks. A subclass brings the transport: it reads on the peer's
// thread and hands the bytes to takeIncoming(), and says how bytes are written, whether there is a link to write
// to, and what dropping it does.
//
// Every public function may be called from any thread. The signals are queued from the peer's thread and
// emitted in the thread this object lives in (QSignalSpy records in the emitting thread, so they never race with
// the test reading the spy). The transport's Qt objects are children of peerContext(), created and deleted on
// the peer's thread. A subclass's destructor calls stopPeer() first: after that no virtual function of it runs.
class InstrumentPeer : public QObject
{
    Q_OBJECT

public:
    ~InstrumentPeer() override;

    void setResponder(PeerResponder responder);
    // >0: everything the peer writes goes out in chunks of this size, each from its own event-loop turn
    // `chunkInterval` ms apart, so that the receiver sees several reads. 0: in one write.
    void setChunkSize(int bytes);
    void setChunkInterval(int milliseconds);

    // Unsolicited bytes to the far end; dropped while there is no link.
    void send(const QByteArray &bytes);
    // Runs `work` on the peer's thread `milliseconds` from now, unless the peer has stopped by then.
    void runLater(int milliseconds, const std::function<void()> &work);
    // Ends the link from the peer's side; the subclass says what the far end sees.
    void dropConnection();

    QByteArray received() const;
    void clearReceived();

signals:
    void bytesReceived(QByteArray bytes);

protected:
    InstrumentPeer(const QString &threadName, QObject *parent);

    // Runs `work` on the peer's thread, at once when called there; `wait`: returns after it has run.
    void runInPeer(const std::function<void()> &work, bool wait) const;
    // Lives in the peer's thread: parent and connection context of the transport's objects.
    QObject *peerContext() const;
    // Runs `cleanup` and then deletes the base's own objects on the peer's thread, and ends the thread.
    // A second call does nothing.
    void stopPeer(const std::function<void()> &cleanup = {});
    // From the peer's thread: `emission` runs in the thread this object lives in.
    void queueEmission(const std::function<void()> &emission);

    // Peer-thread side, for the transport.
    // Records, reports and answers bytes the transport has read.
    void takeIncoming(const QByteArray &bytes);
    void queueOutput(const QByteArray &bytes);
    // The link takes bytes again after writeToLink() took less than it was given.
    void resumeOutput();
    // The link is gone or new: what was half received or not yet written no longer belongs to anybody.
    void discardTraffic();

    // Peer-thread side, given by the transport.
    virtual bool hasLink() const = 0;
    // Returns how many bytes of `chunk` were taken; fewer: the link is full and the transport calls
    // resumeOutput() once it drains. -1: the link failed, the rest of the output is dropped.
    virtual int writeToLink(const QByteArray &chunk) = 0;
    virtual void dropLink() = 0;
    // Before a public call acts on the link: take in a far end that has arrived but was not seen yet.
    virtual void catchUpLink() {}

private:
    void writeNextChunk();

    QThread m_thread;
    QObject *m_context = nullptr;   // lives in m_thread
    bool m_stopped = false;
    QTimer *m_chunkTimer = nullptr;
    QByteArray m_pending;
    QByteArray m_outgoing;
    bool m_linkFull = false;

    mutable QMutex m_mutex;   // guards the members below
    PeerResponder m_responder;
    int m_chunkSize = 0;
    int m_chunkInterval = 5;
    QByteArray m_received;
};
