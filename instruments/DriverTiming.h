#pragma once

#include <QElapsedTimer>
#include <QThread>

#include <functional>

// The time limits of a driver: how often it polls and how long it pauses.
// Each driver starts from its own defaults; tests shorten them, or count the
// pauses through `sleep` instead of sleeping.
struct DriverTiming
{
    int openPolls = 40;        // checks of the open flag after an open request
    int closePolls = 40;       // checks of the open flag after a close request
    int linkPollMs = 100;      // pause between two such checks
    int replyPolls = 300;      // looks at the receive buffer for one reply
    int replyPollMs = 10;      // pause before each look
    int pauseMs = 200;         // a driver's fixed pause around a command
    int readWaits = 40;        // reply waits of a slow measurement
    int valuePolls = 1000;     // looks for a pushed reading, replyPollMs apart
    int teardownMs = 30000;    // how long deleting a driver waits for its transport

    // Null: the calling thread sleeps.
    std::function<void(int milliseconds)> sleep;
    // Null: QThread::wait. True when the thread has ended.
    std::function<bool(QThread &thread, int milliseconds)> waitForThread;
    // Null: a monotonic clock. Milliseconds from any fixed origin; tests that
    // count the pauses advance it with them.
    std::function<qint64()> clock;

    void Pause(int milliseconds) const
    {
        if (sleep)
            sleep(milliseconds);
        else
            QThread::msleep(static_cast<unsigned long>(milliseconds));
    }

    qint64 Now() const
    {
        if (clock)
            return clock();
        static const QElapsedTimer monotonic = [] {
            QElapsedTimer timer;
            timer.start();
            return timer;
        }();
        return monotonic.elapsed();
    }
};
