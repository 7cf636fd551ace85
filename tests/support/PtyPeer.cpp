#include "tests/support/PtyPeer.h"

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
    : InstrumentPeer(QStringLiteral("PtyPeer"), parent)
{
}

PtyPeer::~PtyPeer()
{
    stopPeer([this] { closePair(); });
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
        discardTraffic();
        m_readNotifier = new QSocketNotifier(master, QSocketNotifier::Read, peerContext());
        connect(m_readNotifier, &QSocketNotifier::activated, peerContext(), [this] { readMaster(); });
        m_writeNotifier = new QSocketNotifier(master, QSocketNotifier::Write, peerContext());
        m_writeNotifier->setEnabled(false);
        connect(m_writeNotifier, &QSocketNotifier::activated, peerContext(), [this] {
            m_writeNotifier->setEnabled(false);
            resumeOutput();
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

bool PtyPeer::hasLink() const
{
    return m_master >= 0;
}

int PtyPeer::writeToLink(const QByteArray &chunk)
{
    ssize_t written = -1;
    do {
        written = ::write(m_master, chunk.constData(), static_cast<size_t>(chunk.size()));
    } while (written < 0 && errno == EINTR);
    if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
        return -1;
    const int taken = written < 0 ? 0 : static_cast<int>(written);
    if (taken < chunk.size())
        m_writeNotifier->setEnabled(true);   // the near end's input queue is full: go on when it drains
    return taken;
}

void PtyPeer::dropLink()
{
    closePair();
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
        QTimer::singleShot(20, peerContext(), [this] {
            if (m_readNotifier)
                m_readNotifier->setEnabled(true);
        });
        break;
    }
    takeIncoming(bytes);
}

void PtyPeer::closePair()
{
    delete m_readNotifier;
    m_readNotifier = nullptr;
    delete m_writeNotifier;
    m_writeNotifier = nullptr;
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
    m_master = -1;
    m_slave = -1;
    discardTraffic();
    QMutexLocker locker(&m_mutex);
    m_open = false;
}
