#pragma once

#include <QEventLoop>
#include <QObject>
#include <QTimer>

// Runs the calling thread's events until woken by one of the signals given to
// wakeOn, or until the time is up. The caller re-checks its condition after
// every wake-up, so a signal that came before the wait is never missed.
//
// A thread that has been told to quit runs no event loop any more: every wait
// in it then counts as time up, so that a caller's loop ends instead of
// spinning until its condition changes (it never will).
class SignalWait
{
public:
    explicit SignalWait(int milliseconds);

    void restart(int milliseconds);

    template<typename Sender, typename Signal>
    void wakeOn(const Sender *sender, Signal signal, bool *raised = nullptr)
    {
        QObject::connect(sender, signal, &m_loop, [this, raised] {
            if (raised)
                *raised = true;
            wake();
        });
    }

    // False when the time was already up, ran out while waiting, or the
    // thread is ending.
    bool wait();

    // From the waiting thread only.
    void wake();

private:
    QEventLoop m_loop;
    QTimer m_timer;
    bool m_woken = false;
    bool m_ending = false;
};
