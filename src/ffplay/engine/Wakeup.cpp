#include "Wakeup.h"

#include <atomic>

namespace {
std::atomic<uint64_t> g_wakeups { 0 };
Wakeup g_channel_wakeups[4];
Wakeup g_other_wakeup; // a channel number out of range
}

Wakeup& channel_wakeup(int channel) { return channel >= 0 && channel < 4 ? g_channel_wakeups[channel] : g_other_wakeup; }

uint64_t engine_wakeups() { return g_wakeups; }
void count_engine_wakeup() { g_wakeups += 1; }

void Wakeup::Wait(uint64_t seen)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_notifications != seen; });
    count_engine_wakeup();
}

void Wakeup::WaitFor(uint64_t seen, double seconds)
{
    // Beyond this a deadline is none: the clock counts nanoseconds in 64 bits, and a far deadline
    // (a picture time of "never") would overflow it and end the wait at once.
    constexpr double kLongestDeadline = 86400;
    std::unique_lock lock(m_mutex);
    const auto notified = [&] { return m_notifications != seen; };
    if (seconds > kLongestDeadline)
        m_changed.wait(lock, notified);
    else if (seconds > 0)
        m_changed.wait_for(lock, std::chrono::duration<double>(seconds), notified);
    count_engine_wakeup();
}
