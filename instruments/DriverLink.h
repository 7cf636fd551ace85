#pragma once

#include "instruments/DriverTiming.h"
#include "instruments/ToolComm.h"

#include <QByteArray>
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

    // The transport's receive buffer, under its mutex; the copy leaves it as it is.
    void ClearBuffer();
    QByteArray ReadBuffer();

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
    // A command exchange's send: empties the receive buffer, so that a reply
    // belongs to this command, then refuses with false on a closed link or
    // sends. When the reply to the request before is still owed, it first
    // waits one more reply window for it and drops it; and whatever the link
    // holds unread is dropped before the bytes go out. Most replies do not
    // name their request, so only this keeps a late reply from being taken
    // as the answer to the next one.
    bool Send(const QByteArray &bytes);
    // Polls the receive buffer for one text line, `replyPolls` times. The
    // buffer is emptied when a line has come, and after logging what did
    // come when none has. A line of nothing but CR LF is false at once.
    // Without a line, the reply is owed.
    bool ReadLine(QString &line);

    // The request sent last has no reply yet, or one that is not its own (of
    // another length or kind): its reply may still come.
    void ReplyOwed() { m_replyOwed = true; }
    void ReplyReceived() { m_replyOwed = false; }
    // Whether `received` holds a whole reply, so that the wait for an owed
    // reply can end early. A line, unless the driver says otherwise.
    virtual bool HoldsReply(const QByteArray &received) const;

    void Pause(int milliseconds) const { m_timing.Pause(milliseconds); }

    ToolComm *comm = nullptr;
    // `thread` would clash with QObject::thread() in the drivers.
    QThread *commThread = nullptr;

private:
    void CreateTransport(bool signalMode);
    // Waits up to one reply window for an owed reply and drops what came.
    void DrainOwedReply();

    DriverTiming m_timing;
    bool m_replyOwed = false;
    std::function<void(const QString &, const QString &, int)> m_emitOpen;
    std::function<void(const QByteArray &)> m_emitWrite;
    std::function<void()> m_emitClose;
};
