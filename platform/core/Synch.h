// Events, waits, critical sections and interlocked operations with the Win32 semantics.
// Timeouts are real milliseconds, like Sleep, also while the tick clock runs virtual.
// Named events are shared within this process only.
#pragma once

#include "core/WinTypes.h"

#include <atomic>
#include <mutex>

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

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds);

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
