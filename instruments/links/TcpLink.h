#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QTcpSocket;

// A TCP client connection. On a computer with several network cards the
// connection is first bound to each local address in the instrument's
// network, so that it leaves through the matching card. Lives in the
// transport's thread.
class TcpLink
{
public:
    static constexpr int ConnectMilliseconds = 3000;

    TcpLink() = default;
    ~TcpLink();
    TcpLink(const TcpLink &) = delete;
    TcpLink &operator=(const TcpLink &) = delete;

    // `ip` must be four dot-separated parts. Tries each candidate for up to
    // `connectMs`; false, holding nothing, when none connects.
    bool Open(const QString &ip, int port, int connectMs = ConnectMilliseconds);
    // For the transport to connect to; null when closed.
    QTcpSocket *Socket() const { return m_socket; }
    QByteArray ReadAll();
    void Write(const QByteArray &bytes);
    void Close();

    // Local addresses that lie in the instrument's network (same first three
    // numbers), in interface order; the unbound attempt is not included.
    static QStringList BindCandidates(const QString &ip, const QStringList &localAddresses);
    static QStringList LocalAddresses();

private:
    QTcpSocket *m_socket = nullptr;
};
