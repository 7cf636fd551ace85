#pragma once

#include <QObject>
#include <QSemaphore>

#include <atomic>

// Holds a simulated radio call the way the system's radio blocks: the calling
// thread runs a nested event loop (SignalWait) until the test releases the
// hold or the time is up, so that tests see what such waits let happen.
class SimulatedRadioHold : public QObject
{
    Q_OBJECT

public:
    // Calls that pass from now on wait.
    void engage();
    // Lets waiting and later calls through. Any thread.
    void release();
    bool engaged() const { return m_engaged; }

    // Called by the radio in the calling thread. True when it may go on;
    // false when the time ran out or the thread is ending.
    bool pass(int limitMs);

    // Test side: true once a call is waiting (counts each call once).
    bool waitUntilEntered(int timeoutMs = 10000);

signals:
    void released();

private:
    std::atomic_bool m_engaged{false};
    QSemaphore m_entered;
};
