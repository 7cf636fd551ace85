#pragma once

#include "instruments/DriverLink.h"
#include "tests/sims/FaultPlan.h"

#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <functional>

// Counts a driver's pauses instead of sleeping them (or sleeps them too when
// `real`), so that tests check the time limits without waiting for them. The
// driver's clock goes by the pauses alone.
struct PauseCounter
{
    int pauses = 0;
    qint64 milliseconds = 0;
    bool real = false;
    qint64 clock = 0;   // never reset
    bool clockStarted = false;
    // Called after each pause has been counted.
    std::function<void()> onPause;

    void install(DriverLink &driver)
    {
        DriverTiming timing = driver.Timing();
        // The counted clock goes on from where the driver's clock stood, so
        // that what it noted before keeps its place in time.
        if (!clockStarted) {
            clock = timing.Now();
            clockStarted = true;
        }
        timing.sleep = [this](int ms) {
            ++pauses;
            milliseconds += ms;
            clock += ms;
            if (real)
                QThread::msleep(static_cast<unsigned long>(ms));
            if (onPause)
                onPause();
        };
        timing.clock = [this] { return clock; };
        driver.SetTiming(timing);
    }
    void reset()
    {
        pauses = 0;
        milliseconds = 0;
    }

    // Counts the driver's pauses and asks it to stop at the `at`-th, as a
    // user's stop that comes while the driver waits.
    void stopAt(DriverLink &driver, int at)
    {
        onPause = [this, at] {
            if (pauses == at)
                stopAsked = true;
        };
        install(driver);
        driver.SetStop([this] { return stopAsked.load(); });
    }
    std::atomic_bool stopAsked{false};
};

// Counts the driver's pauses, and lets each of them last until the transport
// has handled the opens and closes sent so far (a few seconds at most) and
// a millisecond more, so that a link's open is decided by the link itself,
// not by how fast the polls run out.
inline void settledPauses(PauseCounter &counter, DriverLink &driver)
{
    counter.onPause = [&driver] {
        QElapsedTimer waited;
        waited.start();
        while (!driver.LinkSettled() && waited.elapsed() < 5000)
            QThread::msleep(1);
        QThread::msleep(1);
    };
    counter.install(driver);
}

// Short fixed pauses, for drivers that pause after every command.
inline void shortPauses(DriverLink &driver)
{
    DriverTiming timing = driver.Timing();
    timing.pauseMs = 1;
    driver.SetTiming(timing);
}

// The set-up of a late-reply test: the driver's reply window shortened to
// some 1 s, and of a read's `attempts` requests the last one answered 1.5 s
// late, the ones before it not at all. The late reply comes half a window
// after the driver gave up on it, well within the window more that it is owed.
inline void planLateLastReply(DriverLink &driver, FaultPlan &faults, int attempts)
{
    DriverTiming timing = driver.Timing();
    timing.replyPolls = 100;
    driver.SetTiming(timing);
    faults.setLateMs(1500);
    faults.set(SimFault::Silence, attempts - 1);
    faults.then(SimFault::Late);
}
