/*
 * Opens a TCP client connection and tries each local address in the instrument's network as a bind
 * address. A final unbound attempt comes last, and the first socket that connects is kept. Each
 * attempt blocks the calling thread for up to its timeout. ReadAll, Write and Close do nothing
 * while no socket is held.
 */
#include "instruments/links/TcpLink.h"

#include <QDebug>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QNetworkProxy>
#include <QTcpSocket>

namespace {

// A part that is not a decimal number counts as 0, and "010" compares equal to "10".
int partNumber(const QString &part)
{
    bool ok = false;
    const int value = part.toInt(&ok, 10);
    return ok ? value : 0;
}

} // namespace

TcpLink::~TcpLink()
{
    Close();
}

QStringList TcpLink::LocalAddresses()
{
    QStringList addresses;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &networkInterface : interfaces) {
        const QList<QNetworkAddressEntry> entries = networkInterface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries)
            addresses << entry.ip().toString();
    }
    return addresses;
}

QStringList TcpLink::BindCandidates(const QString &ip, const QStringList &localAddresses)
{
    QStringList candidates;
    const QStringList target = ip.split(QLatin1Char('.'));
    if (target.size() != 4)
        return candidates;
    for (const QString &local : localAddresses) {
        // IPv6 entries, IPv4-mapped ones included, never share a network with the instrument.
        if (local.contains(QLatin1Char(':')))
            continue;
        const QStringList parts = local.split(QLatin1Char('.'));
        if (parts.size() != 4)
            continue;
        bool same = true;
        for (int i = 0; i < 3; ++i)
            same = same && partNumber(parts.at(i)) == partNumber(target.at(i));
        if (same)
            candidates << local;
    }
    return candidates;
}

bool TcpLink::Open(const QString &ip, int port, int connectMs)
{
    Close();
    if (ip.split(QLatin1Char('.')).size() != 4)
        return false;
    QStringList candidates = BindCandidates(ip, LocalAddresses());
    if (candidates.size() > 1)
        qDebug() << candidates.size();
    // The empty entry means the unbound attempt, which always comes last. In the worst case Open
    // blocks for (candidates + 1) × connectMs.
    candidates << QString();   // the unbound attempt

    for (const QString &local : qAsConst(candidates)) {
        auto *attempt = new QTcpSocket();
        if (!local.isEmpty()) {
            qDebug().noquote() << local;
            // Binding to port 0 leaves the choice of local port to the system while fixing the
            // outgoing address.
            attempt->bind(QHostAddress(local), 0);
        }
        attempt->setProxy(QNetworkProxy::NoProxy);
        attempt->connectToHost(ip, static_cast<quint16>(port), QIODevice::ReadWrite,
                               QAbstractSocket::AnyIPProtocol);
        if (attempt->waitForConnected(connectMs)) {
            m_socket = attempt;
            return true;
        }
        delete attempt;
    }
    return false;
}

QByteArray TcpLink::ReadAll()
{
    return m_socket ? m_socket->readAll() : QByteArray();
}

void TcpLink::Write(const QByteArray &bytes)
{
    if (!m_socket)
        return;
    m_socket->write(bytes);
    // The write is flushed at once instead of waiting for the event loop.
    m_socket->flush();
}

void TcpLink::Close()
{
    if (!m_socket)
        return;
    QTcpSocket *socket = m_socket;
    m_socket = nullptr;
    // Signals are cut before the disconnect, so no slot runs during teardown.
    socket->disconnect();
    socket->disconnectFromHost();
    socket->close();
    delete socket;
}
