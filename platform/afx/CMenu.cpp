/*
 * Manages menu handles, destroying those it owns with the object and leaving temporary ones from
 * FromHandle alone.
 */
#include "afx/CMenu.h"

#include "afx/TempObjectMap.h"

#include <vector>

CMenu::~CMenu()
{
    if (!m_temporary)
        DestroyMenu();
}

BOOL CMenu::Attach(HMENU menu)
{
    if (!menu)
        return FALSE;
    // A temporary wrapper only borrows its menu, so just an owned one is destroyed before being
    // replaced.
    if (m_hMenu && !m_temporary)
        ::DestroyMenu(m_hMenu);
    m_hMenu = menu;
    m_temporary = false;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU menu = m_hMenu;
    m_hMenu = nullptr;
    m_temporary = false;
    return menu;
}

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return FALSE;
    BOOL destroyed = ::DestroyMenu(m_hMenu);
    m_hMenu = nullptr;
    return destroyed;
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const
{
    // Without a buffer the call returns the length alone: "Open" gives 4, so five characters are
    // allocated for the terminator. A result of 0 still leaves one, and text becomes empty.
    int length = ::GetMenuStringW(m_hMenu, item, nullptr, 0, flags);
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
    int copied = ::GetMenuStringW(m_hMenu, item, buffer.data(), length + 1, flags);
    text = buffer.data();
    return copied;
}

CMenu* CMenu::FromHandle(HMENU menu) { return morvel::afx::TempObjectMap<CMenu, HMENU>::FromHandle(menu); }

void CMenu::DeleteTempMap() { morvel::afx::TempObjectMap<CMenu, HMENU>::Clear(); }
