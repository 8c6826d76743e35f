#include "core/KernelObject.h"

#include "core/LastError.h"

#include <unordered_map>

namespace morvel {

namespace {

struct HandleTable {
    std::mutex mutex;
    std::unordered_map<uintptr_t, std::shared_ptr<KernelObject>> objects;
    // Multiples of four, as on Windows, starting well above the pseudo-handle values.
    uintptr_t next { 0x1000 };
};

// Never destroyed: detached threads may still finish while the process exits.
HandleTable& Table()
{
    static auto* table = new HandleTable;
    return *table;
}

} // namespace

std::mutex& WaitLock()
{
    static auto* mutex = new std::mutex;
    return *mutex;
}

std::condition_variable& WaitCondition()
{
    static auto* condition = new std::condition_variable;
    return *condition;
}

void SignalChangedLocked()
{
    WaitCondition().notify_all();
}

HANDLE OpenHandle(std::shared_ptr<KernelObject> object)
{
    HandleTable& table = Table();
    std::lock_guard lock(table.mutex);
    uintptr_t value = table.next;
    table.next += 4;
    table.objects.emplace(value, std::move(object));
    return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<KernelObject> LookupHandle(HANDLE handle)
{
    HandleTable& table = Table();
    std::lock_guard lock(table.mutex);
    auto it = table.objects.find(reinterpret_cast<uintptr_t>(handle));
    return it == table.objects.end() ? nullptr : it->second;
}

bool CloseHandleOf(HANDLE handle)
{
    std::shared_ptr<KernelObject> released;
    HandleTable& table = Table();
    {
        std::lock_guard lock(table.mutex);
        auto it = table.objects.find(reinterpret_cast<uintptr_t>(handle));
        if (it == table.objects.end())
            return false;
        released = std::move(it->second);
        table.objects.erase(it);
    }
    // The object may be destroyed here, outside the table lock.
    return true;
}

} // namespace morvel

BOOL CloseHandle(HANDLE handle)
{
    if (!morvel::CloseHandleOf(handle))
        return morvel::FailWith(ERROR_INVALID_HANDLE);
    return TRUE;
}
