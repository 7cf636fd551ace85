/*
 * Base for a simulated instrument peer that works on a thread of its own. Every link operation is
 * sent through runInPeer to m_context on that thread, while m_mutex guards the settings and the
 * received log for callers on other threads. takeIncoming records incoming bytes, emits
 * bytesReceived on this object's thread and feeds the responder, whose replies are queued.
 * writeNextChunk sends queued output in timer-spaced chunks and pauses when the link takes less
 * than it was offered, until resumeOutput is called. The link is reached only through hasLink,
 * writeToLink, catchUpLink and dropLink.
 */
#include "tests/support/InstrumentPeer.h"

#include <QMutexLocker>
#include <QTimer>

InstrumentPeer::InstrumentPeer(const QString &threadName, QObject *parent)
    : QObject(parent)
{
    m_thread.setObjectName(threadName);
    // m_context has no parent, so it can live on m_thread while this object stays on the thread
    // that created it. The destructor deletes it only after stopPeer has ended the thread.
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
    m_thread.start();
    // The call blocks, so the timer exists before the constructor returns. It is parented to
    // m_context and therefore belongs to the peer thread.
    runInPeer([this] {
        m_chunkTimer = new QTimer(m_context);
        m_chunkTimer->setSingleShot(true);
        connect(m_chunkTimer, &QTimer::timeout, m_context, [this] { writeNextChunk(); });
    }, true);
}

InstrumentPeer::~InstrumentPeer()
{
    stopPeer();   // normally done already by the subclass
    delete m_context;
}

void InstrumentPeer::runInPeer(const std::function<void()> &work, bool wait) const
{
    // Running the work directly on the peer thread avoids a BlockingQueuedConnection to the same
    // thread, which would deadlock.
    if (QThread::currentThread() == &m_thread) {
        work();
        return;
    }
    QMetaObject::invokeMethod(m_context, work, wait ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
}

QObject *InstrumentPeer::peerContext() const
{
    return m_context;
}

void InstrumentPeer::stopPeer(const std::function<void()> &cleanup)
{
    if (m_stopped)
        return;
    m_stopped = true;
    // cleanup is captured by reference, which holds only because this call blocks until the lambda
    // has run.
    runInPeer([this, &cleanup] {
        if (cleanup)
            cleanup();
        delete m_chunkTimer;
        m_chunkTimer = nullptr;
    }, true);
    m_thread.quit();
    m_thread.wait();
}

void InstrumentPeer::queueEmission(const std::function<void()> &emission)
{
    // Queued to this object's own thread, so bytesReceived is emitted from there and not from the
    // peer thread.
    QMetaObject::invokeMethod(this, emission, Qt::QueuedConnection);
}

void InstrumentPeer::setResponder(PeerResponder responder)
{
    QMutexLocker locker(&m_mutex);
    m_responder = std::move(responder);
}

void InstrumentPeer::setChunkSize(int bytes)
{
    QMutexLocker locker(&m_mutex);
    m_chunkSize = qMax(0, bytes);
}

void InstrumentPeer::setChunkInterval(int milliseconds)
{
    QMutexLocker locker(&m_mutex);
    m_chunkInterval = qMax(0, milliseconds);
}

void InstrumentPeer::send(const QByteArray &bytes)
{
    runInPeer([this, bytes] {
        catchUpLink();
        queueOutput(bytes);
    }, false);
}

void InstrumentPeer::runLater(int milliseconds, const std::function<void()> &work)
{
    runInPeer([this, milliseconds, work] { QTimer::singleShot(milliseconds, m_context, work); }, false);
}

void InstrumentPeer::dropConnection()
{
    runInPeer([this] {
        catchUpLink();
        dropLink();
    }, true);
}

QByteArray InstrumentPeer::received() const
{
    QMutexLocker locker(&m_mutex);
    return m_received;
}

void InstrumentPeer::clearReceived()
{
    QMutexLocker locker(&m_mutex);
    m_received.clear();
}

void InstrumentPeer::takeIncoming(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    PeerResponder responder;
    {
        // The responder is copied under the lock and called outside it, so a responder that calls
        // one of the locked setters cannot deadlock on the non-recursive mutex.
        QMutexLocker locker(&m_mutex);
        m_received += bytes;
        responder = m_responder;
    }
    queueEmission([this, bytes] { emit bytesReceived(bytes); });

    m_pending += bytes;
    if (!responder)
        return;
    // For example, two whole requests in m_pending give two passes, each shrinking it. A pass that
    // leaves the size unchanged, or an emptied buffer, ends the loop.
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

void InstrumentPeer::queueOutput(const QByteArray &bytes)
{
    if (!hasLink())
        return;
    m_outgoing += bytes;
    // A write starts only when no chunk is waiting on the timer and the link is not full.
    // Otherwise the bytes wait in m_outgoing for the cycle already running.
    if (!m_chunkTimer->isActive() && !m_linkFull)
        writeNextChunk();
}

void InstrumentPeer::resumeOutput()
{
    m_linkFull = false;
    writeNextChunk();
}

void InstrumentPeer::discardTraffic()
{
    m_pending.clear();
    m_outgoing.clear();
    m_linkFull = false;
    if (m_chunkTimer)
        m_chunkTimer->stop();
}

void InstrumentPeer::writeNextChunk()
{
    if (!hasLink()) {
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
    // A chunk size of 0 sends all of m_outgoing at once. With size 4, ten bytes go out as 4, 4 and
    // 2, with the interval between chunks.
    const int size = chunkSize > 0 ? qMin(chunkSize, m_outgoing.size()) : m_outgoing.size();
    if (size == 0)
        return;
    const int taken = writeToLink(m_outgoing.left(size));
    // A negative result from writeToLink drops all pending output.
    if (taken < 0) {
        m_outgoing.clear();
        return;
    }
    m_outgoing.remove(0, taken);
    if (m_outgoing.isEmpty())
        return;
    // A short write stops the timer cycle. Only resumeOutput starts writing again.
    if (taken < size)
        m_linkFull = true;
    else
        m_chunkTimer->start(interval);
}
