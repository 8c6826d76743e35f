/*
 * Runs the given round on a worker thread, again and again with a pause of one period. The mutex
 * guards the stop flag, while the state is an atomic the worker reads before each round. Start,
 * Stop and the thread handle have no lock of their own, so they belong to one controlling thread.
 */
#include "MagnifierConverter.h"

void CMagnifierConverter::Start(Round round, bool suspended)
{
    if (m_thread.joinable()) {
        SetState(suspended ? ConvertSuspended : ConvertPlay);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStop = false;
    }
    // No worker exists at this point, so the round can be replaced without the lock.
    m_round = std::move(round);
    m_state = suspended ? ConvertSuspended : ConvertPlay;
    m_thread = std::thread([this] { Run(); });
}

void CMagnifierConverter::Stop()
{
    if (!m_thread.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex so that the change cannot fall between the worker's check of the
        // flag and its wait, which would lose the wake-up.
        m_bStop = true;
    }
    m_wake.notify_all();
    m_thread.join();
    m_state = ConvertStopped;
}

void CMagnifierConverter::SetState(State state)
{
    if (m_state.load() != ConvertStopped)
        m_state = state;
}

void CMagnifierConverter::Run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_bStop) {
        if (m_state.load() == ConvertPlay && m_round) {
            // Unlocked during the round, so Stop can set the flag meanwhile instead of waiting for
            // the mutex.
            lock.unlock();
            m_round();
            lock.lock();
        }
        m_wake.wait_for(lock, m_period, [this] { return m_bStop; });
    }
}
