/*
 * Runs thread functions on detached std::threads and presents each as a waitable object behind a
 * handle. CreateThread and _beginthreadex both wrap their function in a closure for StartThread,
 * which starts it at once or leaves it for ResumeThread. When the function returns, run()
 * publishes the exit code and signals waiters under WaitLock(), the lock that also guards reading
 * the result.
 */
#include "core/Thread.h"

#include "core/KernelObject.h"
#include "core/LastError.h"

#include <atomic>
#include <functional>
#include <thread>

namespace morvel {

namespace {

// Starts at 1 because 0 marks a thread without an id in t_threadId and is what GetThreadId returns
// on failure.
std::atomic<DWORD> g_nextThreadId { 1 };
thread_local DWORD t_threadId = 0;

class Thread : public KernelObject {
public:
    explicit Thread(std::function<DWORD()> body) : m_body(std::move(body)), m_id(g_nextThreadId.fetch_add(1)) { }

    bool isWaitable() const override { return true; }
    bool isSignalled() const override { return m_finished; }

    DWORD id() const { return m_id; }
    // Reads both guarded fields, so the caller must hold WaitLock(). A function that itself
    // returns 259 cannot be told from one still running.
    DWORD exitCode() const { return m_finished ? m_exitCode : STILL_ACTIVE; }

    // The running thread holds its own reference, so the object outlives a closed handle.
    bool start(const std::shared_ptr<Thread>& self)
    {
        try {
            // Nothing joins the thread; the captured pointer keeps this object alive until run()
            // has ended.
            std::thread([self] { self->run(); }).detach();
            return true;
        } catch (const std::system_error&) {
            return false;
        }
    }

    // Returns the previous suspend count; only a suspended thread has one.
    DWORD resume(const std::shared_ptr<Thread>& self)
    {
        // The exchange lets only one of several concurrent callers start the thread. One created
        // without CREATE_SUSPENDED is already marked, so resuming it returns 0.
        if (m_started.exchange(true))
            return 0;
        return start(self) ? 1 : static_cast<DWORD>(-1);
    }
    void markStarted() { m_started = true; }

private:
    void run()
    {
        t_threadId = m_id;
        // Runs before the lock is taken; otherwise the body would block every other user of
        // WaitLock() for its whole duration.
        DWORD code = m_body();
        std::lock_guard lock(WaitLock());
        m_exitCode = code;
        // Set under the same lock as the notification, so a waiter holding that lock while it
        // checks cannot miss the change.
        m_finished = true;
        SignalChangedLocked();
    }

    std::function<DWORD()> m_body;
    DWORD m_id;
    std::atomic<bool> m_started { false };
    DWORD m_exitCode { 0 }; // guarded by WaitLock()
    bool m_finished { false }; // guarded by WaitLock()
};

HANDLE StartThread(std::function<DWORD()> body, DWORD flags, DWORD* threadId)
{
    auto thread = std::make_shared<Thread>(std::move(body));
    if (!(flags & CREATE_SUSPENDED)) {
        thread->markStarted();
        if (!thread->start(thread)) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
    }
    // The new thread may already be running at this point, so its body must not count on the id
    // having been stored.
    if (threadId)
        *threadId = thread->id();
    return OpenHandle(thread);
}

} // namespace

} // namespace morvel

using namespace morvel;

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD flags, LPDWORD threadId)
{
    if (!start) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Only the pointer is captured: whatever it refers to must stay valid for as long as the
    // thread uses it.
    return StartThread([start, parameter] { return start(parameter); }, flags, threadId);
}

uintptr_t _beginthreadex(void*, unsigned, unsigned (*start)(void*), void* argument, unsigned flags, unsigned* threadId)
{
    if (!start) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // A local is used because DWORD* and unsigned* need not be the same type. It stays 0 when the
    // start fails, and that 0 is what the caller then receives.
    DWORD id = 0;
    HANDLE handle = StartThread([start, argument] { return static_cast<DWORD>(start(argument)); }, flags, &id);
    if (threadId)
        *threadId = id;
    return reinterpret_cast<uintptr_t>(handle);
}

DWORD ResumeThread(HANDLE handle)
{
    auto thread = LookupHandleAs<Thread>(handle);
    if (!thread) {
        SetLastError(ERROR_INVALID_HANDLE);
        return static_cast<DWORD>(-1);
    }
    // Passes the shared pointer along so that the new thread can hold its own reference.
    return thread->resume(thread);
}

BOOL GetExitCodeThread(HANDLE handle, LPDWORD exitCode)
{
    auto thread = LookupHandleAs<Thread>(handle);
    if (!thread || !exitCode)
        return FailWith(ERROR_INVALID_HANDLE);
    std::lock_guard lock(WaitLock());
    *exitCode = thread->exitCode();
    return TRUE;
}

DWORD GetThreadId(HANDLE handle)
{
    auto thread = LookupHandleAs<Thread>(handle);
    // Needs no lock, since the id is set in the constructor and does not change afterwards.
    return thread ? thread->id() : 0;
}

// Threads this layer did not start (the main thread, SDL's) get an id on first ask.
DWORD GetCurrentThreadId()
{
    // The variable belongs to the calling thread, so only the shared counter has to be atomic.
    // Threads started here had their id set at the top of run().
    if (t_threadId == 0)
        t_threadId = g_nextThreadId.fetch_add(1);
    return t_threadId;
}
