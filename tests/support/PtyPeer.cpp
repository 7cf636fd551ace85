#include "PtyPeer.h"

#include <QDir>
#include <QFile>
#include <QMutexLocker>
#include <QSocketNotifier>
#include <QTimer>
#include <QVector>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

bool makeRaw(int fd)
{
    termios settings {};
    if (::tcgetattr(fd, &settings) != 0)
        return false;
    ::cfmakeraw(&settings);
    return ::tcsetattr(fd, TCSANOW, &settings) == 0;
}

bool addFlags(int fd, int getCommand, int setCommand, int flags)
{
    const int current = ::fcntl(fd, getCommand);
    return current >= 0 && ::fcntl(fd, setCommand, current | flags) == 0;
}

// QSerialPort locks "LCK..pts_N" in the system's lock directory while a port is open. A client may still hold
// the lock of a number whose pair its peer (in this process or another one) has already closed; a new pair with
// that number could not be opened by QSerialPort until then.
bool lockedByClient(const QString &portName)
{
    QString fileName = portName.mid(QStringLiteral("/dev/").size());
    fileName.replace(QLatin1Char('/'), QLatin1Char('_'));
    fileName.prepend(QLatin1String("/LCK.."));
    const QStringList directories {QStringLiteral("/var/lock"), QStringLiteral("/run/lock"), QStringLiteral("/tmp"),
                                   QStringLiteral("/var/tmp"), QDir::tempPath()};
    for (const QString &directory : directories) {
        if (QFile::exists(directory + fileName))
            return true;
    }
    return false;
}

} // namespace

PtyPeer::PtyPeer(QObject *parent)
    : QObject(parent)
{
    m_thread.setObjectName(QStringLiteral("PtyPeer"));
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
    m_thread.start();
    runInPeer([this] {
        m_chunkTimer = new QTimer(m_context);
        m_chunkTimer->setSingleShot(true);
        connect(m_chunkTimer, &QTimer::timeout, m_context, [this] { writeNextChunk(); });
    }, true);
}

PtyPeer::~PtyPeer()
{
    // The notifiers and the timer belong to the peer's thread and are deleted there.
    runInPeer([this] {
        closePair();
        delete m_chunkTimer;
        m_chunkTimer = nullptr;
    }, true);
    m_thread.quit();
    m_thread.wait();
    delete m_context;
}

void PtyPeer::runInPeer(const std::function<void()> &work, bool wait) const
{
    if (QThread::currentThread() == &m_thread) {
        work();
        return;
    }
    QMetaObject::invokeMethod(m_context, work, wait ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
}

bool PtyPeer::open()
{
    bool ok = false;
    runInPeer([this, &ok] {
        if (m_master >= 0) {
            ok = true;
            return;
        }
        // Pairs whose number is still locked are kept aside until a free one is found, so that openpty does not
        // hand out the same number again.
        QVector<int> setAside;
        int master = -1;
        int slave = -1;
        QString portName;
        for (int attempt = 0; attempt < 64; ++attempt) {
            if (master >= 0)
                setAside << master << slave;
            master = slave = -1;
            char name[128] = {};
            if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
                break;
            // No echo and no line editing: the code under test sees exactly the bytes the peer writes, and the
            // peer exactly the bytes it wrote.
            if (!makeRaw(slave) || !makeRaw(master) || ::ptsname_r(master, name, sizeof name) != 0
                || !addFlags(master, F_GETFL, F_SETFL, O_NONBLOCK)
                || !addFlags(master, F_GETFD, F_SETFD, FD_CLOEXEC) || !addFlags(slave, F_GETFD, F_SETFD, FD_CLOEXEC)) {
                ::close(master);
                ::close(slave);
                master = slave = -1;
                break;
            }
            portName = QString::fromLocal8Bit(name);
            if (!lockedByClient(portName))
                break;
        }
        for (const int fd : qAsConst(setAside))
            ::close(fd);
        if (master < 0)
            return;
        m_master = master;
        m_slave = slave;
        m_pending.clear();
        m_outgoing.clear();
        m_readNotifier = new QSocketNotifier(master, QSocketNotifier::Read, m_context);
        connect(m_readNotifier, &QSocketNotifier::activated, m_context, [this] { readMaster(); });
        m_writeNotifier = new QSocketNotifier(master, QSocketNotifier::Write, m_context);
        m_writeNotifier->setEnabled(false);
        connect(m_writeNotifier, &QSocketNotifier::activated, m_context, [this] {
            m_writeNotifier->setEnabled(false);
            writeNextChunk();
        });
        {
            QMutexLocker locker(&m_mutex);
            m_portName = portName;
            m_open = true;
        }
        ok = true;
    }, true);
    return ok;
}

bool PtyPeer::isOpen() const
{
    QMutexLocker locker(&m_mutex);
    return m_open;
}

QString PtyPeer::portName() const
{
    QMutexLocker locker(&m_mutex);
    return m_portName;
}

void PtyPeer::setResponder(PeerResponder responder)
{
    QMutexLocker locker(&m_mutex);
    m_responder = std::move(responder);
}

void PtyPeer::setChunkSize(int bytes)
{
    QMutexLocker locker(&m_mutex);
    m_chunkSize = qMax(0, bytes);
}

void PtyPeer::setChunkInterval(int milliseconds)
{
    QMutexLocker locker(&m_mutex);
    m_chunkInterval = qMax(0, milliseconds);
}

void PtyPeer::send(const QByteArray &bytes)
{
    runInPeer([this, bytes] { queueOutput(bytes); }, false);
}

void PtyPeer::dropConnection()
{
    runInPeer([this] { closePair(); }, true);
}

QByteArray PtyPeer::received() const
{
    QMutexLocker locker(&m_mutex);
    return m_received;
}

void PtyPeer::clearReceived()
{
    QMutexLocker locker(&m_mutex);
    m_received.clear();
}

void PtyPeer::readMaster()
{
    QByteArray bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(m_master, buffer, sizeof buffer);
        if (count > 0) {
            bytes.append(buffer, static_cast<int>(count));
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        // End of file or EIO: the master reports a hang-up while no near end is open. The held slave should
        // prevent that; should it happen anyway, look again a little later instead of spinning on the notifier.
        m_readNotifier->setEnabled(false);
        QTimer::singleShot(20, m_context, [this] {
            if (m_readNotifier)
                m_readNotifier->setEnabled(true);
        });
        break;
    }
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

void PtyPeer::queueOutput(const QByteArray &bytes)
{
    if (m_master < 0)
        return;
    m_outgoing += bytes;
    if (!m_chunkTimer->isActive() && !m_writeNotifier->isEnabled())
        writeNextChunk();
}

void PtyPeer::writeNextChunk()
{
    if (m_master < 0) {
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
    ssize_t written = -1;
    do {
        written = ::write(m_master, m_outgoing.constData(), static_cast<size_t>(size));
    } while (written < 0 && errno == EINTR);
    if (written < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            m_writeNotifier->setEnabled(true);   // the near end's input queue is full: go on when it drains
        else
            m_outgoing.clear();
        return;
    }
    m_outgoing.remove(0, static_cast<int>(written));
    if (m_outgoing.isEmpty())
        return;
    if (written < size)
        m_writeNotifier->setEnabled(true);
    else
        m_chunkTimer->start(interval);
}

void PtyPeer::closePair()
{
    delete m_readNotifier;
    m_readNotifier = nullptr;
    delete m_writeNotifier;
    m_writeNotifier = nullptr;
    if (m_chunkTimer)
        m_chunkTimer->stop();
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
    m_master = -1;
    m_slave = -1;
    m_pending.clear();
    m_outgoing.clear();
    QMutexLocker locker(&m_mutex);
    m_open = false;
}
