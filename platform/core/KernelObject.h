// Kernel objects behind HANDLE values: events, threads, find searches. A handle names one
// reference; the object lives until its last handle is closed and no thread still uses it.
// Handle values are never reused, so a stale handle fails instead of reaching a new object.
#pragma once

#include "core/WinTypes.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <span>

namespace morvel {

class KernelObject {
public:
    virtual ~KernelObject() = default;

    // Waitable objects answer whether a wait on them would return now; the default is
    // "not waitable". Both run under WaitLock().
    virtual bool isWaitable() const { return false; }
    virtual bool isSignalled() const { return false; }
    // Called once a wait has been satisfied by this object (an auto-reset event resets).
    virtual void onWaitSatisfied() { }
};

// The one lock and condition that every signal state change and every wait goes through.
std::mutex& WaitLock();
// Wakes every waiter; call with WaitLock() held, after changing a signal state.
void SignalChangedLocked();
std::condition_variable& WaitCondition();

// Waits as WaitForMultipleObjects does, on objects rather than handles; other modules can
// make their own waitables (a message queue, say) and wait on them together with handles.
DWORD WaitForObjects(std::span<const std::shared_ptr<KernelObject>> objects, bool waitAll, DWORD milliseconds);

HANDLE OpenHandle(std::shared_ptr<KernelObject> object);
std::shared_ptr<KernelObject> LookupHandle(HANDLE handle);
bool CloseHandleOf(HANDLE handle);

template <typename T>
std::shared_ptr<T> LookupHandleAs(HANDLE handle)
{
    return std::dynamic_pointer_cast<T>(LookupHandle(handle));
}

} // namespace morvel

BOOL CloseHandle(HANDLE handle);
