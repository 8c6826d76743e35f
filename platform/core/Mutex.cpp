#include "core/Synch.h"

#include "core/KernelObject.h"
#include "core/LastError.h"
#include "core/Thread.h"
#include "core/Utf.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace morvel {

namespace {

// A named mutex also exists for other processes: every process that holds it keeps a shared
// lock on a file named after it, so an exclusive lock fails while any other holder lives.
class NameLock {
public:
    explicit NameLock(const std::wstring& name) : m_name(name), m_fd(open(LockPath(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) { }
    ~NameLock()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    NameLock(const NameLock&) = delete;
    NameLock& operator=(const NameLock&) = delete;

    bool valid() const { return m_fd >= 0; }
    // Whether another process holds the name; this one holds it (shared) afterwards either way.
    // Turning the exclusive lock into a shared one is not atomic, so the test and the turn run
    // under a gate lock: two processes checking at once cannot both find the name free.
    bool heldElsewhere()
    {
        const int gate = open((LockPath(m_name) + ".gate").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (gate >= 0)
            flock(gate, LOCK_EX);
        bool elsewhere = flock(m_fd, LOCK_EX | LOCK_NB) != 0;
        flock(m_fd, LOCK_SH);
        if (gate >= 0)
            close(gate);
        return elsewhere;
    }

private:
    // The name is hex-encoded so that no name can reach outside the lock folder.
    static std::string LockPath(const std::wstring& name)
    {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        std::string path = runtime && *runtime ? runtime : "/tmp";
        path += "/morvel-mutex-" + std::to_string(getuid()) + "-";
        for (unsigned char c : WideToUtf8(name)) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02x", c);
            path += hex;
        }
        return path;
    }

    std::wstring m_name;
    int m_fd;
};

class Mutex : public KernelObject {
public:
    explicit Mutex(std::unique_ptr<NameLock> name = nullptr) : m_name(std::move(name)) { }

    bool isWaitable() const override { return true; }
    bool isSignalled() const override { return m_owner == 0 || m_owner == GetCurrentThreadId(); }
    void onWaitSatisfied() override
    {
        m_owner = GetCurrentThreadId();
        ++m_count;
    }
    // Under WaitLock().
    bool release()
    {
        if (m_owner != GetCurrentThreadId())
            return false;
        if (--m_count == 0)
            m_owner = 0;
        return true;
    }

private:
    std::unique_ptr<NameLock> m_name;
    DWORD m_owner { 0 }; // guarded by WaitLock()
    DWORD m_count { 0 };
};

std::mutex g_namesMutex;
std::map<std::wstring, std::weak_ptr<Mutex>> g_namedMutexes;

HANDLE Acquire(const std::shared_ptr<Mutex>& mutex, bool initialOwner)
{
    if (initialOwner) {
        std::lock_guard lock(WaitLock());
        mutex->onWaitSatisfied();
    }
    return OpenHandle(mutex);
}

} // namespace

bool NamedMutexHeldElsewhere(const std::wstring& name)
{
    NameLock lock(name);
    return lock.valid() && lock.heldElsewhere();
}

} // namespace morvel

using namespace morvel;

HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCWSTR name)
{
    if (!name || !*name) {
        SetLastError(ERROR_SUCCESS);
        return Acquire(std::make_shared<Mutex>(), initialOwner);
    }
    std::lock_guard lock(g_namesMutex);
    if (auto existing = g_namedMutexes[name].lock()) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return OpenHandle(existing);
    }
    auto nameLock = std::make_unique<NameLock>(name);
    bool elsewhere = nameLock->valid() && nameLock->heldElsewhere();
    auto mutex = std::make_shared<Mutex>(std::move(nameLock));
    g_namedMutexes[name] = mutex;
    // Ownership cannot be taken from another process, so a mutex found there is not owned.
    HANDLE handle = Acquire(mutex, initialOwner && !elsewhere);
    SetLastError(elsewhere ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

HANDLE OpenMutexW(DWORD, BOOL, LPCWSTR name)
{
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::lock_guard lock(g_namesMutex);
    if (auto existing = g_namedMutexes[name].lock())
        return OpenHandle(existing);
    auto nameLock = std::make_unique<NameLock>(name);
    if (!nameLock->valid() || !nameLock->heldElsewhere()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    auto mutex = std::make_shared<Mutex>(std::move(nameLock));
    g_namedMutexes[name] = mutex;
    return OpenHandle(mutex);
}

BOOL ReleaseMutex(HANDLE handle)
{
    auto mutex = LookupHandleAs<Mutex>(handle);
    if (!mutex)
        return FailWith(ERROR_INVALID_HANDLE);
    std::lock_guard lock(WaitLock());
    if (!mutex->release())
        return FailWith(ERROR_NOT_OWNER);
    SignalChangedLocked();
    return TRUE;
}
