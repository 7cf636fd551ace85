#pragma once

#include <QString>

#include <functional>

class QObject;
class QThread;
class ToolComm;

// What every hardware driver does with its transport: the wiring into a
// private thread, the polled open and close, and the teardown.
class DriverLink
{
public:
    // How long a driver's destructor waits for a transport busy in a blocking
    // open before it lets the thread end on its own.
    static int TeardownMilliseconds;

    // Creates the transport and its thread, connects the driver's
    // Open_signals, Write_signals and Close_signals to it and starts the thread.
    static void Wire(QObject *driver, ToolComm *&comm, QThread *&thread, bool signalMode = false);

    // Stops the thread. The transport is deleted as the thread ends, which
    // closes a link the caller left open.
    static void Teardown(QThread *&thread);

    // A rate that is not a decimal number gives 0.
    static int RateNumber(const QString &rate);

    // The open flag, believed only once every open and close the driver sent
    // has run, so that a late open or a pending close cannot fool the caller.
    static bool IsOpenSettled(ToolComm *comm);

    // Refuses at once, sending nothing, when the link is open. Otherwise sends
    // the open and checks `polls` times, 100 ms apart. An open that did not
    // come up in time is withdrawn with a close, so that a link that comes up
    // later is not left open behind the caller's back.
    static bool Open(ToolComm *comm, int polls, const std::function<void()> &emitOpen,
                     const std::function<void()> &emitClose);

    // Sends the close and waits up to `polls` × 100 ms; true when closed.
    static bool Close(ToolComm *comm, int polls, const std::function<void()> &emitClose);
};
