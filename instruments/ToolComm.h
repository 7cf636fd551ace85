#pragma once

#include "instruments/links/LinkKind.h"
#include "instruments/links/LinkSink.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

class BleLink;
class SerialLink;
class TcpLink;

// The byte transport of one instrument driver. It lives in its driver's
// thread, is reached through the three request slots and hands the bytes to
// one link class per kind; it moves bytes and knows nothing of frames.
//
// A Bluetooth open or close waits in a nested event loop. Requests that
// arrive meanwhile are held and run in order once the running one has
// finished, so that none runs inside another.
class ToolComm : public QObject, private LinkSink
{
    Q_OBJECT
public:
    explicit ToolComm(QObject *parent = nullptr);
    ~ToolComm() override;

    // Any thread, without a lock. The kind is set before the open flag, so
    // it is right once the link is seen open.
    bool IsOpen() const { return m_open.load(); }
    LinkKind LinkType() const { return m_kind.load(); }

    // Before the transport is moved to its thread.
    void SetSignalMode(bool on) { m_signalMode = on; }
    bool SignalMode() const { return m_signalMode; }

    // Any thread, under the buffer's mutex. While a discard noted with
    // NoteDiscard has not run, the buffer reads empty: what it holds then
    // came before the request behind the discard and goes with it.
    void ClearBuffer();
    QByteArray ReadBuffer();
    // Any thread, before Discard_slots is queued.
    void NoteDiscard();
    // Any thread: drops the first `bytes` bytes of what the buffer reads.
    void DropFront(int bytes);

    // How many of the driver's open and close requests have been carried
    // out. A driver compares it with the number it sent, so that it believes
    // the open flag only once its own request has run.
    quint64 HandledRequests() const { return m_handledRequests.load(); }
    quint64 NoteRequest() { return ++m_sentRequests; }
    quint64 SentRequests() const { return m_sentRequests.load(); }

    // Any thread: every byte taken from the link so far, whether it went to
    // the receive buffer, to Read_signals or was discarded. A byte is counted
    // only once it is in the buffer (or has been emitted, or its discard has
    // run): a reader that sees the count reach N finds the N bytes in the
    // buffer, unless a discard or the driver has taken them since. A
    // receiver of Read_signals in another thread gets them when its queued
    // call runs.
    quint64 ReceivedTotal() const { return m_receivedTotal.load(); }

    // Bluetooth LE (see BleLink). The search runs on the calling thread.
    bool BleOpenSearch();
    QStringList BleSearchNames();
    void BleOpen(const QString &name);
    void BleWrite(const QByteArray &bytes);
    void BleClose();

    void TcpOpen(const QString &ip, int port);

signals:
    void Read_signals(QByteArray bytes);

public slots:
    void NetReadData_slots();
    void NetDisconnected_slots();
    void SerialReadData_slots();
    void Open_slots(QString mode, QString address, int rate);
    void Write_slots(QByteArray bytes);
    void Close_slots();
    // Drops what the link has received and not yet handed over, and the
    // receive buffer: a request sent behind it gets no reply of an earlier one.
    void Discard_slots();

private:
    struct Request
    {
        std::function<void()> run;
        bool counted;   // an open or a close, which the driver's tickets count
    };

    void Handle(Request request);
    void OpenLink(const QString &mode, const QString &address, int rate);
    void WriteLink(const QByteArray &bytes);
    void CloseLink();
    void DiscardLink();
    void ReleaseLinks();
    void SerialFailed(QSerialPort::SerialPortError error);
    void Deliver(const QByteArray &bytes);
    void SetLink(LinkKind kind, bool open);

    // LinkSink, from the Bluetooth platform's threads.
    void LinkReceived(const QByteArray &bytes) override;
    void LinkStatus(bool open) override;

    std::atomic_bool m_open{false};
    std::atomic<LinkKind> m_kind{LinkKind::None};
    bool m_signalMode = false;
    QMutex m_mutex;   // guards m_buffer and the discard counts; m_receivedTotal grows under it with them
    QByteArray m_buffer;
    quint64 m_discardsNoted = 0;
    quint64 m_discardsRun = 0;

    std::unique_ptr<SerialLink> m_serial;
    std::unique_ptr<TcpLink> m_tcp;
    std::unique_ptr<BleLink> m_ble;

    bool m_handling = false;
    QList<Request> m_held;

    std::atomic<quint64> m_sentRequests{0};
    std::atomic<quint64> m_handledRequests{0};
    std::atomic<quint64> m_receivedTotal{0};
};
