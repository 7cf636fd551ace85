/*
 * Holds the program-wide limits, copied whole in and out under a mutex so that no reader sees half
 * an update.
 */
#include "export/office/OfficeLimits.h"

#include <mutex>

namespace {
std::mutex s_mutex;
OfficeLimits s_limits;
} // namespace

OfficeLimits OfficeLimits::current()
{
    std::lock_guard<std::mutex> lock(s_mutex);
    return s_limits;
}

void OfficeLimits::setCurrent(const OfficeLimits &limits)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    s_limits = limits;
}
