#include "instruments/ToolComm.h"

#include "instruments/links/BleLink.h"
#include "instruments/links/SerialLink.h"
#include "instruments/links/TcpLink.h"

#include <QDebug>
#include <QMutexLocker>
#include <QTcpSocket>

ToolComm::ToolComm(QObject *parent) : QObject(parent) {}

// A transport that goes away takes its link with it. Only one that holds the
// Bluetooth link waits for the process's Bluetooth lock.
ToolComm::~ToolComm()
{
    m_ble.reset();
    m_serial.reset();
    m_tcp.reset();
}

void ToolComm::ClearBuffer()
{
    QMutexLocker lock(&m_mutex);
    m_buffer.clear();
}

QByteArray ToolComm::ReadBuffer()
{
    QMutexLocker lock(&m_mutex);
    if (m_discardsRun < m_discardsNoted)
        return {};
    return m_buffer;
}

void ToolComm::NoteDiscard()
{
    QMutexLocker lock(&m_mutex);
    ++m_discardsNoted;
}

void ToolComm::DropFront(int bytes)
{
    QMutexLocker lock(&m_mutex);
    if (m_discardsRun < m_discardsNoted)
        return;
    m_buffer.remove(0, bytes);
}

void ToolComm::SetLink(LinkKind kind, bool open)
{
    if (open) {
        m_kind = kind;
        m_open = true;
    } else {
        m_open = false;
        m_kind = kind;
    }
}

// Bytes are counted only once they are where the driver reads them: in the
// buffer, under its lock, or handed to Read_signals. Whoever sees the count
// can read them.
void ToolComm::Deliver(const QByteArray &bytes)
{
    if (m_signalMode) {
        emit Read_signals(bytes);
        m_receivedTotal += static_cast<quint64>(bytes.size());
        return;
    }
    QMutexLocker lock(&m_mutex);
    m_buffer.append(bytes);
    m_receivedTotal += static_cast<quint64>(bytes.size());
}

void ToolComm::LinkReceived(const QByteArray &bytes)
{
    Deliver(bytes);
}

void ToolComm::LinkStatus(bool open)
{
    m_open = open;
}

void ToolComm::Handle(Request request)
{
    if (m_handling) {
        m_held.append(std::move(request));
        return;
    }
    m_handling = true;
    for (;;) {
        request.run();
        if (request.counted)
            ++m_handledRequests;
        if (m_held.isEmpty())
            break;
        request = m_held.takeFirst();
    }
    m_handling = false;
}

void ToolComm::Open_slots(QString mode, QString address, int rate)
{
    Handle({[this, mode, address, rate] { OpenLink(mode, address, rate); }, true});
}

void ToolComm::Write_slots(QByteArray bytes)
{
    Handle({[this, bytes] { WriteLink(bytes); }, false});
}

void ToolComm::Close_slots()
{
    Handle({[this] { CloseLink(); }, true});
}

void ToolComm::Discard_slots()
{
    Handle({[this] { DiscardLink(); }, false});
}

void ToolComm::ReleaseLinks()
{
    if (m_ble && m_kind == LinkKind::Bluetooth)
        m_ble->Close();
    m_ble.reset();
    m_serial.reset();
    m_tcp.reset();
}

void ToolComm::OpenLink(const QString &mode, const QString &address, int rate)
{
    if (m_open)
        return;
    // A link that dropped without a close still holds its port, socket or device.
    ReleaseLinks();
    SetLink(LinkKind::None, false);
    switch (LinkWord::Kind(mode)) {
    case LinkKind::Serial: {
        auto link = std::make_unique<SerialLink>();
        if (!link->Open(address, rate))
            return;
        m_serial = std::move(link);
        QSerialPort *port = m_serial->Port();
        connect(port, &QSerialPort::readyRead, this, &ToolComm::SerialReadData_slots);
        connect(port, &QSerialPort::errorOccurred, this, &ToolComm::SerialFailed);
        SetLink(LinkKind::Serial, true);
        break;
    }
    case LinkKind::Tcp:
        TcpOpen(address, rate);
        break;
    case LinkKind::Bluetooth:
        BleOpen(address);
        break;
    case LinkKind::None:
        break;
    }
}

void ToolComm::TcpOpen(const QString &ip, int port)
{
    auto link = std::make_unique<TcpLink>();
    if (!link->Open(ip, port)) {
        m_open = false;
        return;
    }
    m_tcp = std::move(link);
    QTcpSocket *socket = m_tcp->Socket();
    connect(socket, &QTcpSocket::readyRead, this, &ToolComm::NetReadData_slots);
    connect(socket, &QTcpSocket::disconnected, this, &ToolComm::NetDisconnected_slots);
    SetLink(LinkKind::Tcp, true);
    // Bytes that came with the connection would otherwise wait for the next chunk.
    if (socket->bytesAvailable() > 0)
        NetReadData_slots();
}

void ToolComm::WriteLink(const QByteArray &bytes)
{
    if (!m_open)
        return;
    switch (m_kind.load()) {
    case LinkKind::Serial:
        if (m_serial)
            m_serial->Write(bytes);
        break;
    case LinkKind::Tcp:
        if (m_tcp)
            m_tcp->Write(bytes);
        break;
    case LinkKind::Bluetooth:
        BleWrite(bytes);
        break;
    case LinkKind::None:
        break;
    }
}

void ToolComm::CloseLink()
{
    switch (m_kind.load()) {
    case LinkKind::Serial:
        m_serial.reset();
        break;
    case LinkKind::Tcp:
        m_tcp.reset();
        break;
    case LinkKind::Bluetooth:
        BleClose();
        break;
    case LinkKind::None:
        break;
    }
    SetLink(LinkKind::None, false);
}

void ToolComm::DiscardLink()
{
    int dropped = 0;
    if (m_open) {
        switch (m_kind.load()) {
        case LinkKind::Serial:
            if (m_serial)
                dropped = m_serial->ReadAll().size();
            break;
        case LinkKind::Tcp:
            if (m_tcp)
                dropped = m_tcp->ReadAll().size();
            break;
        case LinkKind::Bluetooth:
        case LinkKind::None:
            break;
        }
    }
    // Counted together with the discard that they go with.
    QMutexLocker lock(&m_mutex);
    m_buffer.clear();
    ++m_discardsRun;
    m_receivedTotal += static_cast<quint64>(dropped);
}

void ToolComm::NetReadData_slots()
{
    if (m_tcp)
        Deliver(m_tcp->ReadAll());
}

void ToolComm::NetDisconnected_slots()
{
    m_open = false;
}

void ToolComm::SerialReadData_slots()
{
    if (m_serial)
        Deliver(m_serial->ReadAll());
}

// A port that went away (an adapter pulled out) reports its errors again on
// every turn of the event loop until it is closed: close it at once. It
// cannot be freed inside its own signal, so that waits for the next turn.
void ToolComm::SerialFailed(QSerialPort::SerialPortError error)
{
    // Qt names a vanished pseudo-terminal a read error, an unplugged adapter a
    // resource error.
    if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError)
        return;
    if (!m_serial || !m_serial->Port() || m_kind != LinkKind::Serial)
        return;
    QSerialPort *port = m_serial->Port();
    qDebug().noquote() << QStringLiteral("串口异常：") + port->errorString();
    port->disconnect(this);
    SetLink(LinkKind::None, false);
    QMetaObject::invokeMethod(
        this,
        [this, port] {
            if (m_serial && m_serial->Port() == port)
                m_serial.reset();
        },
        Qt::QueuedConnection);
}

bool ToolComm::BleOpenSearch()
{
    return BleLink::OpenSearch();
}

QStringList ToolComm::BleSearchNames()
{
    return BleLink::SearchNames();
}

void ToolComm::BleOpen(const QString &name)
{
    if (!m_ble)
        m_ble = std::make_unique<BleLink>(static_cast<LinkSink &>(*this));
    // The kind first: a connected status may set the open flag during the open.
    m_kind = LinkKind::Bluetooth;
    if (m_ble->Open(name))
        SetLink(LinkKind::Bluetooth, true);
    else
        SetLink(LinkKind::None, false);
}

void ToolComm::BleWrite(const QByteArray &bytes)
{
    if (m_ble)
        m_ble->Write(bytes);
    else
        m_open = false;
}

void ToolComm::BleClose()
{
    if (m_ble)
        m_ble->Close();
    m_open = false;
}
