/*
 * Supplies millisecond readings from one process-wide state that is either real or virtual. Real
 * readings add an offset to the time elapsed since a base point, while virtual ones return a
 * counter moved by Advance. The Win32-style tick functions all read this clock.
 */
#include "core/Clock.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace morvel {

namespace {

using Steady = std::chrono::steady_clock;

// Real readings are steady-clock time since start plus an offset; the offset keeps the
// clock monotonic across switches between real and virtual time.
struct ClockState {
    std::mutex mutex;
    Steady::time_point start { Steady::now() };
    uint64_t offset { 0 };
    std::atomic<bool> virtualMode { false };
    std::atomic<uint64_t> virtualNow { 0 };
};

// Built on first use, which is when the start time is taken; C++ makes that initialisation
// thread-safe.
ClockState& State()
{
    static ClockState state;
    return state;
}

uint64_t RealElapsed(const ClockState& state)
{
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - state.start);
    return static_cast<uint64_t>(elapsed.count());
}

} // namespace

uint64_t Clock::Now()
{
    ClockState& state = State();
    if (state.virtualMode.load(std::memory_order_acquire))
        return state.virtualNow.load(std::memory_order_acquire);
    std::lock_guard lock(state.mutex);
    return RealElapsed(state) + state.offset;
}

void Clock::SetVirtual(bool on)
{
    ClockState& state = State();
    if (on == IsVirtual())
        return;
    // Must come before the lock: Now takes the same non-recursive mutex in real mode.
    uint64_t now = Now();
    std::lock_guard lock(state.mutex);
    if (on) {
        // Stored before the mode flag, so a thread that sees virtual mode also sees the frozen
        // time.
        state.virtualNow.store(now, std::memory_order_release);
        state.virtualMode.store(true, std::memory_order_release);
    } else {
        // Frozen at 500 and advanced by 200, the clock resumes with offset 700 and no elapsed
        // time, so it reads 700.
        state.start = Steady::now();
        state.offset = state.virtualNow.load();
        state.virtualMode.store(false, std::memory_order_release);
    }
}

bool Clock::IsVirtual()
{
    return State().virtualMode.load(std::memory_order_acquire);
}

void Clock::Advance(uint64_t milliseconds)
{
    State().virtualNow.fetch_add(milliseconds, std::memory_order_acq_rel);
}

} // namespace morvel

// The 32-bit value wraps after about 49.7 days; unsigned subtraction still gives correct shorter
// intervals.
DWORD GetTickCount()
{
    return static_cast<DWORD>(morvel::Clock::Now());
}

ULONGLONG GetTickCount64()
{
    return morvel::Clock::Now();
}

DWORD timeGetTime()
{
    return static_cast<DWORD>(morvel::Clock::Now());
}

void Sleep(DWORD milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
