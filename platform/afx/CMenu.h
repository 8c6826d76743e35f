// MFC's menu: owns its handle unless detached or temporary. GetSubMenu hands out temporary
// wrappers of the popups, which live until the thread's idle time (DeleteTempMap).
#pragma once

#include "Win32.h"

// Holds one menu handle and forwards each item call to the Win32 function of the same name, so the
// items live in the system's menu. Creating and loading pass the new handle to Attach and return
// its answer. FromHandle goes the other way, from a bare handle to a wrapper, and AttachTemporary
// marks such a wrapper as not owning.
class CMenu {
public:
    CMenu() = default;
    virtual ~CMenu();
    // A copy would hold the same handle, and two owners would each destroy it.
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu { nullptr };

    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const { return m_hMenu; }
    BOOL Attach(HMENU menu);
    HMENU Detach();

    BOOL CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
    BOOL LoadMenu(UINT id) { return Attach(::LoadMenuW(nullptr, MAKEINTRESOURCE(id))); }
    BOOL LoadMenu(LPCWSTR name) { return Attach(::LoadMenuW(nullptr, name)); }
    BOOL DestroyMenu();
    // With MF_POPUP, idOrPopup is a popup's handle cast to an integer, otherwise a command ID. The
    // defaults suit AppendMenu(MF_SEPARATOR).
    BOOL AppendMenu(UINT flags, UINT_PTR idOrPopup = 0, LPCWSTR text = nullptr) { return ::AppendMenuW(m_hMenu, flags, idOrPopup, text); }

    int GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
    // An item that opens a popup has no command ID and gives (UINT)-1.
    UINT GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
    UINT GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }
    int GetMenuString(UINT item, CString& text, UINT flags) const;
    CMenu* GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_hMenu, position)); }
    UINT CheckMenuItem(UINT item, UINT check) { return ::CheckMenuItem(m_hMenu, item, check); }
    UINT EnableMenuItem(UINT item, UINT enable) { return static_cast<UINT>(::EnableMenuItem(m_hMenu, item, enable)); }
    BOOL CheckMenuRadioItem(UINT first, UINT last, UINT check, UINT flags) { return ::CheckMenuRadioItem(m_hMenu, first, last, check, flags); }

    static CMenu* FromHandle(HMENU menu);
    static void DeleteTempMap();

    // Used by FromHandle: wraps without owning.
    void AttachTemporary(HMENU menu)
    {
        // The old handle is overwritten, not destroyed, so the wrapper must not own one at this
        // point.
        m_hMenu = menu;
        m_temporary = true;
    }

private:
    bool m_temporary { false };
};
