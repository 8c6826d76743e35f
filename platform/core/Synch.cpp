/*
 * Implements events and the waits on kernel objects. Waiters share one lock and one condition: a
 * wait tests its objects under WaitLock and sleeps on WaitCondition, and setting an event changes
 * its flag under that lock before calling SignalChangedLocked. Handles are turned into shared
 * pointers before the wait begins. Event names have a separate mutex, used only while creating
 * events.
 */
#include "core/Synch.h"

#include "core/KernelObject.h"
#include "core/LastError.h"

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace morvel {

namespace {

class Event : public KernelObject {
public:
    Event(bool manualReset, bool signalled) : m_manualReset(manualReset), m_signalled(signalled) { }

    bool isWaitable() const override { return true; }
    bool isSignalled() const override { return m_signalled; }
    // Called under WaitLock when a wait succeeds. An auto-reset event is used up by that one wait,
    // while a manual-reset event stays set until ResetEvent.
    void onWaitSatisfied() override
    {
        if (!m_manualReset)
            m_signalled = false;
    }
    void set(bool signalled) { m_signalled = signalled; }

private:
    bool m_manualReset;
    bool m_signalled; // guarded by WaitLock()
};

// Named events by name; entries expire with their last handle.
std::mutex g_namesMutex;
// Weak pointers let an event die with its handles. The name stays in the map with an expired
// pointer until CreateEventW fills it again.
std::map<std::wstring, std::weak_ptr<Event>> g_namedEvents;

BOOL SetEventState(HANDLE handle, bool signalled)
{
    auto event = LookupHandleAs<Event>(handle);
    if (!event)
        return FailWith(ERROR_INVALID_HANDLE);
    std::lock_guard lock(WaitLock());
    event->set(signalled);
    // Clearing an event cannot complete a wait, so only setting one is announced.
    if (signalled)
        SignalChangedLocked();
    return TRUE;
}

} // namespace

DWORD WaitForObjects(std::span<const std::shared_ptr<KernelObject>> objects, bool waitAll, DWORD milliseconds)
{
    auto count = static_cast<DWORD>(objects.size());
    // Tests the objects and, on success, also consumes their signals, so it needs the lock and
    // must not run again after succeeding. WAIT_TIMEOUT here means "not yet".
    auto ready = [&]() -> DWORD {
        if (waitAll) {
            // Nothing is consumed until the whole set is signalled; otherwise an unfinished wait
            // would swallow events that other threads need.
            for (auto& object : objects) {
                if (!object->isSignalled())
                    return WAIT_TIMEOUT;
            }
            for (auto& object : objects)
                object->onWaitSatisfied();
            return WAIT_OBJECT_0;
        }
        // The lowest signalled index wins. If objects 1 and 2 are both set, the result is
        // WAIT_OBJECT_0 + 1 and object 2 keeps its signal.
        for (DWORD i = 0; i < count; ++i) {
            if (objects[i]->isSignalled()) {
                objects[i]->onWaitSatisfied();
                return WAIT_OBJECT_0 + i;
            }
        }
        return WAIT_TIMEOUT;
    };

    std::unique_lock lock(WaitLock());
    DWORD result = ready();
    if (result != WAIT_TIMEOUT || milliseconds == 0)
        return result;
    // INFINITE is handled apart because as a number it would be just a long finite timeout.
    if (milliseconds == INFINITE) {
        WaitCondition().wait(lock, [&] { return (result = ready()) != WAIT_TIMEOUT; });
        return result;
    }
    // A fixed deadline keeps wakeups for other objects from extending the wait.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // The predicate runs once more at the deadline, so result is current even when time runs out.
    WaitCondition().wait_until(lock, deadline, [&] { return (result = ready()) != WAIT_TIMEOUT; });
    return result;
}

} // namespace morvel

using namespace morvel;

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCWSTR name)
{
    if (!name || !*name) {
        SetLastError(ERROR_SUCCESS);
        return OpenHandle(std::make_shared<Event>(manualReset, initialState));
    }
    // Held from lookup to insertion, so two threads cannot both create an event of the same name.
    std::lock_guard lock(g_namesMutex);
    // A new name and an expired one both give null here. For a live event, the requested reset
    // mode and initial state are ignored.
    if (auto existing = g_namedEvents[name].lock()) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return OpenHandle(existing);
    }
    auto event = std::make_shared<Event>(manualReset, initialState);
    g_namedEvents[name] = event;
    SetLastError(ERROR_SUCCESS);
    return OpenHandle(event);
}

BOOL SetEvent(HANDLE event)
{
    return SetEventState(event, true);
}

BOOL ResetEvent(HANDLE event)
{
    return SetEventState(event, false);
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds)
{
    return WaitForMultipleObjects(1, &handle, FALSE, milliseconds);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds)
{
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    // Holding references keeps the objects alive even if another thread closes a handle meanwhile.
    std::vector<std::shared_ptr<KernelObject>> objects;
    objects.reserve(count);
    for (DWORD i = 0; i < count; ++i) {
        auto object = LookupHandle(handles[i]);
        // One bad handle fails the whole call before any signal has been consumed.
        if (!object || !object->isWaitable()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
        objects.push_back(std::move(object));
    }

    return WaitForObjects(objects, waitAll, milliseconds);
}
