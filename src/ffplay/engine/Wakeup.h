// What an engine thread sleeps on between pieces of work: it waits until another thread notifies
// it, or until a deadline. Notifications are counted, so one that arrives between a thread's last
// look at the shared state and its wait is not lost: read `Seen()` first, then look, then wait.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

class Wakeup {
public:
    using Clock = std::chrono::steady_clock;

    uint64_t Seen() const
    {
        std::lock_guard lock(m_mutex);
        return m_notifications;
    }

    void Notify()
    {
        {
            std::lock_guard lock(m_mutex);
            m_notifications += 1;
        }
        m_changed.notify_all();
    }

    // Returns once a notification came after `seen`.
    void Wait(uint64_t seen);
    // Returns once a notification came after `seen`, or `seconds` have passed.
    void WaitFor(uint64_t seen, double seconds);

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    uint64_t m_notifications { 0 };
};

// The wake-up of channel 0 to 3, shared by the channel's successive states: it outlives them all, so
// one channel may wake another without holding its state.
Wakeup& channel_wakeup(int channel);

// How many times engine threads have woken from their waits since the process started: a playing
// channel should cost a few wake-ups per picture, not a steady poll.
uint64_t engine_wakeups();
void count_engine_wakeup();
