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
    // and a new request gets one window, no more; an operation of several
    // steps (a channel set-up, a coefficient download) ends between them.
    // Set on the thread that runs the driver's operations, or before it
    // starts; `asked` is called on that thread. Null: never.
    void SetStop(std::function<bool()> asked) { m_stopAsked = std::move(asked); }
    bool StopAsked() const { return m_stopAsked && m_stopAsked(); }

    // True once the transport has handled every open and close the driver sent.
    bool LinkSettled() const;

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
    // asked, such a later attempt is refused. A first attempt waits while a
    // reply owed to an earlier operation blocks it (see below), and is
    // refused when a stop is asked meanwhile.
    bool Send(const QByteArray &bytes, int attempt = 0);
    // Polls the receive buffer for one text line, `replyPolls` times. The
    // line goes from the buffer when it has come, what follows it stays;
    // without a line, what did come is logged and stays, as the rest of a
    // line may follow, and the reply is owed. A line of nothing but CR LF is
    // false at once.
    bool ReadLine(QString &line);

    // Requests whose reply has not come are kept, oldest first, until their
    // reply comes or is given up: most replies do not name their request.
    // Every attempt of one operation (`Send` with attempt 0, then its later
    // attempts) asks for the same, so any reply to one of them answers the
    // operation. A reply owed to an earlier operation never does:
    // - it is dropped from the front of the buffer (LateReplyLength) before
    //   anything is taken, and while the front may still become it, nothing
    //   is taken;
    // - a new operation's request waits before it goes out while such a reply
    //   may still come and cannot be told apart from its own
    //   (RepliesDistinct): the instrument may answer a quick request before a
    //   slow one, so that order tells nothing. A repeat of the very same
    //   request, or any request to an instrument that works through its
    //   requests in order (AnswersInOrder), waits only when the instrument has
    //   answered anything since the owed one went out: a silent one answers
    //   in order if at all, and one that answers may have let the owed
    //   request go unanswered, so that its place would take the new reply;
    // - it is given up two and a half windows after its request went out, or,
    //   when its operation took no other reply, one window after the driver
    //   last waited for it, whichever is later.
    //   A reply later than that may be taken for a later request of the same
    //   kind: that is the limit. A reply found at the front that may have
    //   come by then (the driver last looked before the limit) is still the
    //   owed one's where the driver knows whose it is (RepliesAtLimitKnown);
    // - bytes at the front that can be no reply to any request still owed
    //   (NoiseLength) go before anything is taken: stray bytes in front of a
    //   reply cost nothing, and a whole reply to a request given up answers
    //   none still owed. A whole frame that is no reply the instrument gives
    //   is some request's reply, garbled, so that one reply fewer is owed:
    //   when every request still owed is of one operation and asks the same,
    //   the oldest of them has had it once its sound reply has not come
    //   right behind it, within a fifth of a window (an instrument may send
    //   a garbled copy ahead of its reply); otherwise whose it was cannot be
    //   told, and all stay owed. Either way no reply that cannot come holds
    //   up the next request for longer.
    // A silent instrument thus costs every operation its own reply windows,
    // and one of another kind right behind it at most the rest of the owed
    // request's life.
    //
    // One look at the receive buffer while waiting for the reply to the
    // request sent last, with owed replies of earlier operations dropped from
    // its front; empty while one of them may still be at its front.
    QByteArray Received();
    // The front of the buffer held no reply of the operation's own, but one
    // of another length or kind: its own may still come.
    void ReplyOwed();
    // The `length` bytes at the front of the buffer answer the operation:
    // they go, and with them replies right behind them to the operation's
    // other requests. What follows stays for the requests it belongs to.
    void ReplyTaken(int length);
    // The length of a whole reply at the front of `received` that may be the
    // one owed to `owed`; 0 while the front may still become it; -1 when the
    // front holds something that cannot be it. The first line, unless the
    // driver knows better.
    virtual int LateReplyLength(const QByteArray &owed, const QByteArray &received) const;
    // True when the replies to the two requests can be told apart in
    // whatever order they come: by length or by the command they name. Lines
    // cannot, unless the driver knows better.
    virtual bool RepliesDistinct(const QByteArray &first, const QByteArray &second) const;
    // True when the instrument answers its requests strictly in the order
    // they came, whatever they ask. Not unless the driver knows better.
    virtual bool AnswersInOrder() const;
    // True when a reply at the front that may have come by the limit of an
    // owed request, while the driver was not looking, is that request's: no
    // request sent before that limit gets a reply that looks alike ahead of
    // it. So at an instrument that answers in order (the default), or one
    // that answers requests of one kind in order and whose other requests
    // wait for the owed reply.
    virtual bool RepliesAtLimitKnown() const;
    // What bytes that answer no request still owed are.
    enum class Noise
    {
        Stray,       // bytes in front of a frame
        Unclaimed,   // a whole reply of the instrument's own form, to a request given up
        Garbled,     // a whole frame that is no such reply: some request's reply, garbled
    };
    // The length of the bytes at the front of `received` that answer none
    // of `owed` (the requests whose reply may still come, the one sent last
    // among them), and what they are; 0 while the front is, or may still
    // become, a reply to one of them. None, unless the driver knows better.
    virtual int NoiseLength(const QByteArray &received, const QList<QByteArray> &owed, Noise &noise) const;
    // How many whole frames that answer no request owed have gone so far
    // (Unclaimed and Garbled).
    int NoiseFrames() const { return m_noiseFrames; }
    // True while a reply to the running operation's requests is owed.
    bool ReplyStillOwed() const;
    // True while the sound reply to one of them may still come right behind
    // a garbled frame that stood for it.
    bool ReplyBehindGarbleOwed() const;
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
        qint64 sentAt = 0;     // on the timing's clock
        qint64 awaited = 0;    // ... until when the driver waited for it
        bool answered = false;     // its operation has taken a reply to another of its requests
        bool repliedSince = false; // the instrument has given a reply since it went out
        qint64 garbledAt = -1;     // a garbled frame stood for its reply then
    };

    void CreateTransport(bool signalMode);
    qint64 Window() const;
    // How long after a garbled frame the sound reply may still come right behind it.
    qint64 RightBehind() const;
    // When the reply owed is given up.
    qint64 Until(const Owed &owed) const;
    bool GivenUp(const Owed &owed) const;
    // Not given up, or no longer than a poll ago: the driver looks once a
    // poll, so that a reply that came at its very limit is seen only then.
    bool MayStillAnswer(const Owed &owed) const;
    void ForgetGivenUp();
    // Drops from the front of the buffer the replies owed to earlier
    // operations, and forgets those given up; false while the front may
    // still become one of them. `looked`, where given, gets the bytes it
    // decided on.
    bool DropEarlierReplies(QByteArray *looked = nullptr);
    // A reply owed to an earlier operation that `request` must not go out
    // ahead of (see above).
    bool Blocks(const Owed &owed, const QByteArray &request) const;
    // Waits, a reply poll at a time, until nothing owed blocks `request`;
    // false when a stop is asked first.
    bool AwaitQuiet(const QByteArray &request);
    void NoteReply();
    // Drops `length` bytes of noise from the front (see NoiseLength).
    void DropNoise(int length, Noise noise);
    static void LogDropped(const QByteArray &late);

    DriverTiming m_timing;
    std::function<bool()> m_stopAsked;
    QByteArray m_asked;               // the request sent last
    qint64 m_askedAt = 0;
    qint64 m_lookedAt = -1;           // the last look at the buffer for replies owed (DropEarlierReplies)
    bool m_askedKept = false;         // ... is among m_owed
    bool m_resent = false;            // ... and sent again after a late reply
    int m_droppedLate = 0;            // replies dropped that came after their operation gave up
    int m_noiseFrames = 0;            // whole frames that answered no request owed, dropped
    quint64 m_operation = 0;          // counts the operations; the one running
    QList<Owed> m_owed;               // requests awaiting a reply, oldest first
    QList<Owed> m_givenUp;            // ... given up lately (see DropNoise)
    std::function<void(const QString &, const QString &, int)> m_emitOpen;
    std::function<void(const QByteArray &)> m_emitWrite;
    std::function<void()> m_emitClose;
};
