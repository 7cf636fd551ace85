#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Runs an action when a call overruns its time limit. The office's calls block
// without a limit of their own; ending the office from here makes the blocked
// call fail at once.
class OfficeWatchdog
{
public:
    explicit OfficeWatchdog(std::function<void()> onExpiry);
    ~OfficeWatchdog();
    OfficeWatchdog(const OfficeWatchdog &) = delete;
    OfficeWatchdog &operator=(const OfficeWatchdog &) = delete;

    void arm(int milliseconds);
    void disarm();
    // Whether the action has run: everything after it is lost.
    bool fired() const { return m_fired; }

    // Keeps the watchdog armed for one scope.
    class Armed
    {
    public:
        Armed(OfficeWatchdog &watchdog, int milliseconds) : m_watchdog(watchdog) { m_watchdog.arm(milliseconds); }
        ~Armed() { m_watchdog.disarm(); }
        Armed(const Armed &) = delete;
        Armed &operator=(const Armed &) = delete;

    private:
        OfficeWatchdog &m_watchdog;
    };

private:
    void run();

    std::function<void()> m_onExpiry;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_armed = false;
    bool m_stop = false;
    std::chrono::steady_clock::time_point m_deadline;
    std::atomic<bool> m_fired{false};
    std::thread m_thread;
};
