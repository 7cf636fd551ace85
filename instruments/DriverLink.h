#pragma once

#include "instruments/DriverTiming.h"
#include "instruments/ToolComm.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QThread>

#include <functional>

// What every hardware driver does with its transport: a ToolComm in a private
// thread, reached only through the driver's Open_signals, Write_signals and
// Close_signals; the polled open and close; the receive buffer; the teardown.
// A driver class derives from its family and from this.
class DriverLink
{
public:
    // A rate that is not a decimal number gives 0.
    static int RateNumber(const QString &rate);

    // Every driver made afterwards passes its default timing through `adjust`
    // (null: the defaults stand). For tests of windows that make their own drivers.
    static void AdjustNewDrivers(std::function<void(DriverTiming &timing)> adjust);

    const DriverTiming &Timing() const { return m_timing; }
    void SetTiming(const DriverTiming &timing) { m_timing = timing; }

    // While `asked` returns true the driver winds down: it sends no request a
    // second time and waits no longer for a link to open. A reply window
    // already running runs out, so that a reply on its way is still taken,
    // and a new request gets one window, no more. Set on the thread that
    // runs the driver's operations, or before it starts; `asked` is called
    // on that thread. Null: never.
    void SetStop(std::function<bool()> asked) { m_stopAsked = std::move(asked); }
    bool StopAsked() const { return m_stopAsked && m_stopAsked(); }

    // The transport's receive buffer, under its mutex; the copy leaves it as it is.
    void ClearBuffer();
    QByteArray ReadBuffer();
    // Every byte the transport has taken from the link (ToolComm::ReceivedTotal).
    quint64 ReceivedTotal() const;

protected:
    explicit DriverLink(DriverTiming defaults = DriverTiming());
    // Stops the transport's thread. The transport goes as the thread ends and
    // takes a link the caller left open with it. The driver sends no close.
    ~DriverLink();
    DriverLink(const DriverLink &) = delete;
    DriverLink &operator=(const DriverLink &) = delete;

    // Creates the transport and its thread, connects the driver's three
    // signals to it and starts the thread.
    template<typename Driver>
    void WireTransport(Driver *driver, bool signalMode = false)
    {
        CreateTransport(signalMode);
        QObject::connect(driver, &Driver::Open_signals, comm, &ToolComm::Open_slots);
        QObject::connect(driver, &Driver::Write_signals, comm, &ToolComm::Write_slots);
        QObject::connect(driver, &Driver::Close_signals, comm, &ToolComm::Close_slots);
        m_emitOpen = [driver](const QString &mode, const QString &address, int rate) {
            emit driver->Open_signals(mode, address, rate);
        };
        m_emitWrite = [driver](const QByteArray &bytes) { emit driver->Write_signals(bytes); };
        m_emitClose = [driver] { emit driver->Close_signals(); };
        commThread->start();
    }

    // The open flag, believed only once every open and close the driver sent
    // has run, so that a late open or a pending close cannot fool the caller.
    bool LinkOpen() const;

    // Refuses at once, sending nothing, when the link is open. Otherwise sends
    // the open and checks the flag `openPolls` times. An open that did not
    // come up in time is withdrawn with a close, so that a link that comes up
    // later is not left open behind the caller's back.
    bool OpenLink(const QString &mode, const QString &address, const QString &rate);
    // Sends the close and returns at once.
    void PostClose();
    // Sends the close and checks the flag `closePolls` times; true when closed.
    bool CloseLink();
    // Hands the bytes to the transport without looking at the link.
    void SendBytes(const QByteArray &bytes);
    // A command exchange's send: refuses with false on a closed link,
    // otherwise drops whatever the link holds unread just before the bytes
    // go out, so that a reply belongs to this request. `attempt` counts the
    // times the operation has sent the same request before; while a stop is
    // asked, such a later attempt is refused.
    bool Send(const QByteArray &bytes, int attempt = 0);
    // Polls the receive buffer for one text line, `replyPolls` times. The
    // buffer is emptied when a line has come, and after logging what did
    // come when none has. A line of nothing but CR LF is false at once.
    // Without a line, the reply is owed.
    bool ReadLine(QString &line);

    // Requests whose reply has not come are kept, oldest first, until their
    // reply comes or is given up: an instrument answers in order, and most
    // replies do not name their request. Every attempt of one operation
    // (`Send` with attempt 0, then its later attempts) asks for the same, so
    // any reply to one of them answers the operation. A reply owed to an
    // earlier operation never does: it is dropped from the front of the
    // buffer (LateReplyLength) before anything is taken, and while it may
    // still come and cannot be told apart, nothing is taken. A reply is given
    // up one window after the driver last waited for it, or two windows after
    // the instrument's last reply, whichever is later, so that an instrument
    // that works through requests queued behind a slow one is followed. A
    // silent instrument thus costs every operation its own reply windows and
    // no more.
    //
    // One look at the receive buffer while waiting for the reply to the
    // request sent last, with owed replies of earlier operations dropped from
    // its front; empty while one of them may still be at its front.
    QByteArray Received();
    // A reply taken at the front of the buffer was not the request's own (of
    // another length or kind): its own may still come.
    void ReplyOwed();
    // The reply at the front of the buffer answers the operation.
    void ReplyTaken();
    // The length of a whole reply at the front of `received` that may be the
    // one owed to `owed`; 0 when none has come whole yet; -1 when the front
    // holds a whole reply that cannot be it (the instrument has passed the
    // owed request). The first line, unless the driver knows better.
    virtual int LateReplyLength(const QByteArray &owed, const QByteArray &received) const;
    // The request sent last.
    const QByteArray &AskedLast() const { return m_asked; }

    void Pause(int milliseconds) const { m_timing.Pause(milliseconds); }

    ToolComm *comm = nullptr;
    // `thread` would clash with QObject::thread() in the drivers.
    QThread *commThread = nullptr;

private:
    struct Owed
    {
        QByteArray request;
        quint64 operation = 0;
        qint64 awaited = 0;   // on the timing's clock: until when the driver waited for it
    };

    void CreateTransport(bool signalMode);
    qint64 Window() const;
    bool GivenUp(const Owed &owed) const;
    // Drops from the front of the buffer the replies owed to earlier
    // operations, and forgets those given up; false while one may still come.
    bool DropEarlierReplies();
    static void LogDropped(const QByteArray &late);

    DriverTiming m_timing;
    std::function<bool()> m_stopAsked;
    QByteArray m_asked;               // the request sent last
    qint64 m_askedAt = 0;
    bool m_askedKept = false;         // ... is among m_owed
    bool m_resent = false;            // ... and sent again after a late reply
    int m_dropped = 0;                // late replies dropped on this link
    quint64 m_operation = 0;          // counts the operations; the one running
    QList<Owed> m_owed;               // requests awaiting a reply, oldest first
    qint64 m_lastReplyAt = 0;
    bool m_replied = false;           // the link has given a reply
    std::function<void(const QString &, const QString &, int)> m_emitOpen;
    std::function<void(const QByteArray &)> m_emitWrite;
    std::function<void()> m_emitClose;
};
