// The MFC synchronisation classes over the Win32 objects: CCriticalSection, CEvent, CSingleLock.
#pragma once

#include "core/KernelObject.h"
#include "core/Synch.h"

// Gives critical sections and events one Lock/Unlock interface, so that CSingleLock can hold
// either for the length of a scope. Lock answers TRUE once the object is obtained, and CSingleLock
// records that answer to decide whether an Unlock is owed.
class CSyncObject {
public:
    virtual ~CSyncObject() = default;
    virtual BOOL Lock(DWORD timeout = INFINITE) = 0;
    virtual BOOL Unlock() = 0;
};

class CCriticalSection : public CSyncObject {
public:
    // The timeout is ignored: the call blocks until the section is free. The owning thread may
    // enter again, but each Lock needs its own Unlock.
    BOOL Lock(DWORD = INFINITE) override { EnterCriticalSection(&m_sect); return TRUE; }
    BOOL Unlock() override { LeaveCriticalSection(&m_sect); return TRUE; }
    operator CRITICAL_SECTION*() { return &m_sect; }

    CRITICAL_SECTION m_sect;
};

class CEvent : public CSyncObject {
public:
    explicit CEvent(BOOL initiallyOwn = FALSE, BOOL manualReset = FALSE, LPCWSTR name = nullptr, LPSECURITY_ATTRIBUTES attributes = nullptr)
        : m_hObject(CreateEventW(attributes, manualReset, initiallyOwn, name))
    {
    }
    ~CEvent() override { CloseHandle(m_hObject); }
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;

    BOOL SetEvent() { return ::SetEvent(m_hObject); }
    BOOL ResetEvent() { return ::ResetEvent(m_hObject); }
    // A timeout or a failed wait gives FALSE. On an auto-reset event, a successful wait also
    // consumes the signal.
    BOOL Lock(DWORD timeout = INFINITE) override { return WaitForSingleObject(m_hObject, timeout) == WAIT_OBJECT_0; }
    BOOL Unlock() override { return TRUE; }
    operator HANDLE() const { return m_hObject; }

    HANDLE m_hObject;
};

// Locks on request (or at construction) and always unlocks what it locked.
class CSingleLock {
public:
    explicit CSingleLock(CSyncObject* object, BOOL initialLock = FALSE) : m_object(object)
    {
        if (initialLock)
            Lock();
    }
    ~CSingleLock() { Unlock(); }
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;

    BOOL Lock(DWORD timeout = INFINITE)
    {
        // A second Lock answers TRUE without locking again, so one Unlock always balances it; a
        // null object answers FALSE.
        if (!m_object || m_locked)
            return m_locked;
        m_locked = m_object->Lock(timeout);
        return m_locked;
    }
    BOOL Unlock()
    {
        if (m_object && m_locked)
            m_locked = !m_object->Unlock();
        return !m_locked;
    }
    BOOL IsLocked() const { return m_locked; }

private:
    CSyncObject* m_object;
    BOOL m_locked { FALSE };
};
