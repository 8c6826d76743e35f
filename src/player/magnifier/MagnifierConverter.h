// The magnifier's worker: a thread that runs one round of work every period while the
// magnifier plays, idles while it is suspended, and is woken and joined when it stops, so that
// no round runs after Stop returns and a new start never meets an old worker. The values the
// user-interface thread hands the worker are atomics of MagnifierInputs.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// What the worker reads each round, written by the user-interface thread.
struct MagnifierInputs {
    std::atomic<int> Channel { -1 };
    std::atomic<int> X { 0 };
    std::atomic<int> Y { 0 };
    std::atomic<int> ZoomStep { 3 };
    std::atomic<bool> LowLight { false };
};

class CMagnifierConverter {
public:
    // The main window's state numbers: the worker draws, idles, or does not run.
    enum State { ConvertPlay = 0, ConvertSuspended = 1, ConvertStopped = 2 };
    using Round = std::function<void()>;

    explicit CMagnifierConverter(std::chrono::milliseconds period = std::chrono::milliseconds(50)) : m_period(period) { }
    ~CMagnifierConverter() { Stop(); }
    CMagnifierConverter(const CMagnifierConverter&) = delete;
    CMagnifierConverter& operator=(const CMagnifierConverter&) = delete;

    // Starts the worker, playing or suspended; a running worker is only set to that state.
    void Start(Round round, bool suspended);
    // Wakes the worker, waits for its round to end and joins it.
    void Stop();
    void Suspend() { SetState(ConvertSuspended); }
    void Resume() { SetState(ConvertPlay); }
    State GetState() const { return m_state.load(); }

private:
    void SetState(State state);
    void Run();

    const std::chrono::milliseconds m_period;
    std::atomic<State> m_state { ConvertStopped };
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_bStop { false }; // under m_mutex
    Round m_round;
    std::thread m_thread;
};
