// Events, waits, critical sections and interlocked operations with the Win32 semantics.
// Timeouts are real milliseconds, like Sleep, also while the tick clock runs virtual.
// Named events are shared within this process only.
#pragma once

#include "core/WinTypes.h"

#include <atomic>
#include <mutex>
#include <string>

// Accepted everywhere and ignored: there are no access lists or inheritable handles here.
struct SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_ABANDONED = 0x80;
constexpr DWORD WAIT_ABANDONED_0 = 0x80;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState, LPCWSTR name);
inline HANDLE CreateEvent(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState, LPCWSTR name)
{
    return CreateEventW(attributes, manualReset, initialState, name);
}
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);

// Mutexes: recursive ownership within the process. A named one is also seen by other
// processes of this user (OpenMutex finds it, CreateMutex reports ERROR_ALREADY_EXISTS),
// though only the process that holds it can own it.
constexpr DWORD MUTEX_ALL_ACCESS = 0x001F0001;
constexpr DWORD SYNCHRONIZE = 0x00100000;
HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES attributes, BOOL initialOwner, LPCWSTR name);
HANDLE OpenMutexW(DWORD access, BOOL inherit, LPCWSTR name);
BOOL ReleaseMutex(HANDLE mutex);
inline HANDLE CreateMutex(LPSECURITY_ATTRIBUTES attributes, BOOL initialOwner, LPCWSTR name) { return CreateMutexW(attributes, initialOwner, name); }
inline HANDLE OpenMutex(DWORD access, BOOL inherit, LPCWSTR name) { return OpenMutexW(access, inherit, name); }

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds);

namespace morvel {
// Whether another process holds a named mutex of this name.
bool NamedMutexHeldElsewhere(const std::wstring& name);
} // namespace morvel

// Recursive within one thread, like the Windows object.
struct CRITICAL_SECTION {
    std::recursive_mutex mutex;
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;

inline void InitializeCriticalSection(LPCRITICAL_SECTION) { }
inline BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION, DWORD) { return TRUE; }
inline void DeleteCriticalSection(LPCRITICAL_SECTION) { }
inline void EnterCriticalSection(LPCRITICAL_SECTION section) { section->mutex.lock(); }
inline void LeaveCriticalSection(LPCRITICAL_SECTION section) { section->mutex.unlock(); }
inline BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section) { return section->mutex.try_lock() ? TRUE : FALSE; }

// The interlocked family over plain LONG variables, with full barriers.
inline LONG InterlockedIncrement(volatile LONG* target)
{
    return std::atomic_ref(*const_cast<LONG*>(target)).fetch_add(1) + 1;
}
inline LONG InterlockedDecrement(volatile LONG* target)
{
    return std::atomic_ref(*const_cast<LONG*>(target)).fetch_sub(1) - 1;
}
inline LONG InterlockedExchange(volatile LONG* target, LONG value)
{
    return std::atomic_ref(*const_cast<LONG*>(target)).exchange(value);
}
inline LONG InterlockedExchangeAdd(volatile LONG* target, LONG value)
{
    return std::atomic_ref(*const_cast<LONG*>(target)).fetch_add(value);
}
inline LONG InterlockedCompareExchange(volatile LONG* target, LONG exchange, LONG comparand)
{
    std::atomic_ref(*const_cast<LONG*>(target)).compare_exchange_strong(comparand, exchange);
    return comparand;
}
