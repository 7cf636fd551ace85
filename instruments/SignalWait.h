#pragma once

#include <QEventLoop>
#include <QObject>
#include <QTimer>

// Runs the calling thread's events until woken by one of the signals given to
// wakeOn, or until the time is up. The caller re-checks its condition after
// every wake-up, so a signal that came before the wait is never missed.
class SignalWait
{
public:
    explicit SignalWait(int milliseconds);

    void restart(int milliseconds) { m_timer.start(milliseconds); }

    template<typename Sender, typename Signal>
    void wakeOn(const Sender *sender, Signal signal, bool *raised = nullptr)
    {
        QObject::connect(sender, signal, &m_loop, [this, raised] {
            if (raised)
                *raised = true;
            m_loop.quit();
        });
    }

    // False when the time was already up or ran out while waiting.
    bool wait();

    void wake() { m_loop.quit(); }

private:
    QEventLoop m_loop;
    QTimer m_timer;
};
