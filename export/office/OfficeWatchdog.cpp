/*
 * A thread started with the object sleeps until arm sets a deadline. If no disarm, re-arm or stop
 * comes before that deadline, the thread clears the arm, marks it fired and runs the action once.
 * The destructor stops and joins the thread.
 */
#include "export/office/OfficeWatchdog.h"

OfficeWatchdog::OfficeWatchdog(std::function<void()> onExpiry)
    : m_onExpiry(std::move(onExpiry))
    , m_thread(&OfficeWatchdog::run, this)
{
}

OfficeWatchdog::~OfficeWatchdog()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void OfficeWatchdog::arm(int milliseconds)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_armed = true;
        m_deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    }
    m_wake.notify_all();
}

void OfficeWatchdog::disarm()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_armed = false;
}

void OfficeWatchdog::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stop) {
        if (!m_armed) {
            m_wake.wait(lock);
            continue;
        }
        // A wake from arm or a spurious wake does not count as a timeout, so the loop reads the
        // deadline afresh. After a timeout, the checks still drop a deadline that a disarm or a
        // later arm has replaced.
        if (m_wake.wait_until(lock, m_deadline) == std::cv_status::timeout && m_armed && !m_stop
            && std::chrono::steady_clock::now() >= m_deadline) {
            m_armed = false;
            m_fired = true;
            // Unlocked so that the action may itself call arm or disarm without deadlocking.
            lock.unlock();
            m_onExpiry();
            lock.lock();
        }
    }
}
