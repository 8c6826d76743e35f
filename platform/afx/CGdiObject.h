// MFC's wrapper of a GDI object handle: owns it unless detached or temporary.
#pragma once

#include "gdi/GdiFunctions.h"

#include <cstddef>

class CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject { nullptr };

    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    int GetObject(int size, LPVOID buffer) const { return ::GetObjectW(m_hObject, size, buffer); }
    UINT GetObjectType() const { return static_cast<UINT>(::GetObjectType(m_hObject)); }
    BOOL CreateStockObject(int index);

    static CGdiObject* FromHandle(HGDIOBJ object);
    static void DeleteTempMap();
    // The calling thread's temporary wrappers of every GDI object kind.
    static size_t TemporaryCount();

    // Used by FromHandle: wraps without owning.
    void AttachTemporary(HGDIOBJ object)
    {
        m_hObject = object;
        m_temporary = true;
    }

protected:
    bool m_temporary { false };
};
