/*
 * Covers events, mutexes, threads, critical sections and the wait functions that tie them
 * together. The tests set up a known signal state, wait with a short or zero timeout, and read the
 * result code to see which object ended the wait and whether its signal was used up. Waits that
 * should succeed across threads get a long limit, so a slow machine does not fail them. The last
 * tests cover mutexes, one of them with a forked process that looks up a name held by its parent.
 */
#include "core/AfxSync.h"
#include "core/Clock.h"
#include "core/LastError.h"
#include "core/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Closes a handle at scope end so a failing expectation leaks nothing.
struct Handle {
    HANDLE h;
    // Each Handle closes what it holds, so it must be the sole owner; a copy would close the same
    // handle a second time.
    ~Handle() { CloseHandle(h); }
    operator HANDLE() const { return h; }
};

TEST(Synch, EventResetModes)
{
    // The second argument selects manual reset and the third the initial state, so this event
    // resets itself and starts out set.
    Handle automatic { CreateEvent(nullptr, FALSE, TRUE, nullptr) };
    EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_TIMEOUT) << "an auto-reset event releases one wait";
    SetEvent(automatic);
    ResetEvent(automatic);
    EXPECT_EQ(WaitForSingleObject(automatic, 10), WAIT_TIMEOUT);

    Handle manual { CreateEvent(nullptr, TRUE, FALSE, nullptr) };
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);
    SetEvent(manual);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(manual, INFINITE), WAIT_OBJECT_0) << "a manual-reset event stays set";
    ResetEvent(manual);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);
}

TEST(Synch, WaitForMultipleObjects)
{
    Handle a { CreateEvent(nullptr, TRUE, FALSE, nullptr) };
    Handle b { CreateEvent(nullptr, FALSE, FALSE, nullptr) };
    HANDLE both[] = { a, b };
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 5), WAIT_TIMEOUT);
    SetEvent(b);
    // Index 1 is returned for b, and this wait also resets it, which is why it is set again below.
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_OBJECT_0 + 1);
    SetEvent(a);
    SetEvent(b);
    // Only the object that ends the wait is used up. Event b stays set here, and the wait for all
    // that follows depends on it.
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_OBJECT_0) << "the lowest signalled index wins";
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 0), WAIT_TIMEOUT) << "the auto-reset event was consumed";
    EXPECT_EQ(WaitForSingleObject(a, 0), WAIT_OBJECT_0);
}

TEST(Synch, BadHandlesFail)
{
    // A plain handle is used because the test closes it itself and then keeps using the old value.
    HANDLE stale = CreateEvent(nullptr, TRUE, TRUE, nullptr);
    EXPECT_TRUE(CloseHandle(stale));
    EXPECT_FALSE(CloseHandle(stale));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(WaitForSingleObject(stale, 0), WAIT_FAILED);
    EXPECT_FALSE(SetEvent(stale));
    EXPECT_EQ(WaitForMultipleObjects(0, nullptr, FALSE, 0), WAIT_FAILED);
}

TEST(Synch, NamedEventsAreShared)
{
    Handle first { CreateEvent(nullptr, TRUE, FALSE, L"FrameReady") };
    // The last error tells a new object from an existing one even though both calls succeed, so it
    // has to be read before any other call can change it.
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    Handle second { CreateEvent(nullptr, TRUE, FALSE, L"FrameReady") };
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    SetEvent(first);
    // Setting the event through one handle wakes a wait on the other, so both refer to the same
    // event.
    EXPECT_EQ(WaitForSingleObject(second, 0), WAIT_OBJECT_0);
}

DWORD SignalThenReturn(LPVOID parameter)
{
    SetEvent(static_cast<HANDLE>(parameter));
    return 7;
}

TEST(Synch, ThreadHandlesSignalWhenTheThreadEnds)
{
    Handle started { CreateEvent(nullptr, TRUE, FALSE, nullptr) };
    DWORD id = 0;
    Handle thread { CreateThread(nullptr, 0, SignalThenReturn, started.h, 0, &id) };
    ASSERT_NE(thread.h, nullptr);
    EXPECT_NE(id, GetCurrentThreadId());
    EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0) << "a finished thread stays signalled";
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 7u);
}

TEST(Synch, SuspendedThreadRunsOnlyAfterResume)
{
    // The counter is static so that the lambda can use it without a capture; with a capture it
    // would not convert to the function pointer the call takes.
    static std::atomic<int> runs { 0 };
    auto body = [](void*) -> unsigned {
        ++runs;
        return 3;
    };
    unsigned id = 0;
    Handle thread { reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, body, nullptr, CREATE_SUSPENDED, &id)) };
    // The thread handle signals when the thread ends, so this timeout shows that the body has not
    // run to completion while suspended.
    EXPECT_EQ(WaitForSingleObject(thread, 20), WAIT_TIMEOUT);
    DWORD code = 0;
    GetExitCodeThread(thread, &code);
    EXPECT_EQ(code, STILL_ACTIVE);
    EXPECT_EQ(runs, 0);
    // The return value is the suspend count before the call: 1 for the thread created suspended,
    // and 0 once it is no longer suspended.
    EXPECT_EQ(ResumeThread(thread), 1u);
    EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(ResumeThread(thread), 0u);
    EXPECT_EQ(runs, 1);
}

TEST(Synch, WaitOnEventAndThreadTogether)
{
    // A stop event wakes a worker that waits with a timeout, as an animation thread does. The stop
    // comes once the worker's wait has timed out at least once.
    struct Events {
        Handle stop { CreateEvent(nullptr, TRUE, FALSE, nullptr) };
        Handle ticked { CreateEvent(nullptr, TRUE, FALSE, nullptr) };
    } events;
    auto worker = [](LPVOID param) -> DWORD {
        auto* events = static_cast<Events*>(param);
        DWORD ticks = 0;
        while (WaitForSingleObject(events->stop, 1) == WAIT_TIMEOUT) {
            ++ticks;
            SetEvent(events->ticked);
        }
        return ticks > 0 ? 1 : 0;
    };
    Handle thread { CreateThread(nullptr, 0, worker, &events, 0, nullptr) };
    // The worker sets this event after its first timeout, so ticks is at least 1 before stop is
    // set and the exit code must be 1. Setting stop at once could let the worker leave with 0.
    ASSERT_EQ(WaitForSingleObject(events.ticked, 5000), WAIT_OBJECT_0);
    SetEvent(events.stop);
    HANDLE handles[] = { thread };
    EXPECT_EQ(WaitForMultipleObjects(1, handles, TRUE, 5000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeThread(thread, &code);
    EXPECT_EQ(code, 1u);
}

TEST(Synch, CriticalSectionsExcludeAndNest)
{
    static CCriticalSection section;
    static LONG counter = 0;
    static LONG plain = 0;
    auto body = [](LPVOID) -> DWORD {
        for (int i = 0; i < 10000; ++i) {
            CSingleLock lock(&section, TRUE);
            EnterCriticalSection(section); // re-entry on the same thread
            // This increment is not atomic and depends on the section alone. If two threads got in
            // together, updates would be lost and the total would fall short of 4 * 10000.
            ++plain;
            // This undoes the inner entry; the section stays held until the lock object goes out
            // of scope at the end of the pass.
            LeaveCriticalSection(section);
            InterlockedIncrement(&counter);
        }
        return 0;
    };
    std::vector<HANDLE> threads;
    for (int i = 0; i < 4; ++i)
        threads.push_back(CreateThread(nullptr, 0, body, nullptr, 0, nullptr));
    EXPECT_EQ(WaitForMultipleObjects(4, threads.data(), TRUE, INFINITE), WAIT_OBJECT_0);
    for (HANDLE h : threads)
        CloseHandle(h);
    EXPECT_EQ(plain, 40000);
    EXPECT_EQ(counter, 40000);

    LONG value = 5;
    // The third argument is the value expected and the result is the value found. 5 matches and
    // becomes 9; the next call finds 9 instead of 5 and stores nothing. Exchange also returns the
    // old value, while Decrement returns the new one.
    EXPECT_EQ(InterlockedCompareExchange(&value, 9, 5), 5);
    EXPECT_EQ(value, 9);
    EXPECT_EQ(InterlockedCompareExchange(&value, 1, 5), 9);
    EXPECT_EQ(InterlockedExchange(&value, 2), 9);
    EXPECT_EQ(InterlockedDecrement(&value), 1);
}

// A waitable of another module (a message queue, say), woken by its own producer.
class PendingWork : public morvel::KernelObject {
public:
    bool isWaitable() const override { return true; }
    bool isSignalled() const override { return m_pending; }
    void post()
    {
        // The flag changes and the waiters are told under one lock. Otherwise a waiter could find
        // the flag clear, miss the notice and go to sleep on work already posted.
        std::lock_guard lock(morvel::WaitLock());
        m_pending = true;
        morvel::SignalChangedLocked();
    }

private:
    // Nothing clears the flag, so once posted the object stays signalled.
    bool m_pending { false };
};

TEST(Synch, ForeignWaitablesJoinHandleWaits)
{
    Handle event { CreateEvent(nullptr, FALSE, FALSE, nullptr) };
    auto work = std::make_shared<PendingWork>();
    const std::shared_ptr<morvel::KernelObject> objects[] = { morvel::LookupHandle(event), work };
    EXPECT_EQ(morvel::WaitForObjects(objects, false, 0), WAIT_TIMEOUT);
    std::thread producer([&] {
        Sleep(10); // most likely once the wait below sleeps; the outcome is the same before it
        work->post();
    });
    // The event is never set, so success can come only from the second object, at index 1.
    EXPECT_EQ(morvel::WaitForObjects(objects, false, 5000), WAIT_OBJECT_0 + 1);
    producer.join();
}

TEST(Synch, CEventAndSingleLock)
{
    // The arguments are the initial state and then manual reset, the reverse of their order in
    // CreateEvent: this event starts unset and stays set once signalled.
    CEvent event(FALSE, TRUE);
    EXPECT_FALSE(event.Lock(0));
    event.SetEvent();
    // Without a second argument the lock object takes nothing yet; the call to Lock below does.
    CSingleLock lock(&event);
    EXPECT_TRUE(lock.Lock(0));
    EXPECT_TRUE(lock.IsLocked());
    lock.Unlock();
    EXPECT_FALSE(lock.IsLocked());
}

} // namespace

namespace {

TEST(Synch, MutexOwnershipIsRecursiveAndPerThread)
{
    // The creating thread owns the mutex at once with a count of 1, and the wait below raises it
    // to 2. That is why two releases succeed and the third fails.
    Handle mutex { CreateMutex(nullptr, TRUE, nullptr) };
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0) << "the owner may enter again";
    // The wait result becomes the thread's exit code, which carries it back to the test.
    auto tryTake = [](LPVOID m) -> DWORD { return WaitForSingleObject(static_cast<HANDLE>(m), 0); };
    Handle other { CreateThread(nullptr, 0, tryTake, mutex.h, 0, nullptr) };
    WaitForSingleObject(other, INFINITE);
    DWORD code = 0;
    GetExitCodeThread(other, &code);
    EXPECT_EQ(code, WAIT_TIMEOUT);
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_FALSE(ReleaseMutex(mutex));
    EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);
}

TEST(Synch, NamedMutexesAreSeenByOtherProcesses)
{
    const wchar_t* name = L"MORVEL core test \u00E9";
    // The name is tried before anything creates it, so a mutex that does not exist must give a
    // null handle.
    EXPECT_EQ(OpenMutex(MUTEX_ALL_ACCESS, FALSE, name), nullptr);
    // The mutex is created without an owner: the child must see the name as held because the mutex
    // exists, not because a thread has entered it.
    Handle first { CreateMutex(nullptr, FALSE, name) };
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    Handle again { CreateMutex(nullptr, FALSE, name) };
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    Handle opened { OpenMutex(MUTEX_ALL_ACCESS, FALSE, name) };
    EXPECT_NE(opened.h, nullptr);

    // A child process sees the name held by this one, and a free name as free.
    pid_t child = fork();
    // Each check contributes one bit, 1 for the held name and 2 for the free one, so 3 means both
    // were right and another code tells which one failed.
    if (child == 0)
        _exit((morvel::NamedMutexHeldElsewhere(name) ? 1 : 0) | (morvel::NamedMutexHeldElsewhere(L"free name") ? 0 : 2));
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 3);
}

} // namespace
