/*
 * Owns the loaded menu, the skin and the level windows, and steers the cascade from opening to
 * command. TrackPopup opens level 0, a hovered popup item leads through OpenSubLevel to the next
 * slot, and a clicked item closes all levels before the parent gets WM_COMMAND. Each level finds
 * its popup through the hovered row of the level before it, so a parent level must be open and
 * hovered first. Focus decides the rest: a level losing it starts a short timer, and the cascade
 * closes unless another level has taken it by then.
 */
#include "ThemeMenu.h"

#include "BaseMenu.h"
#include "ThemeDraw.h"

IMPLEMENT_DYNAMIC(CThemeMenu, CWnd)

BEGIN_MESSAGE_MAP(CThemeMenu, CWnd)
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CThemeMenu::CThemeMenu() { ResetSkin(); }

// The levels point back to this object, so they go first, while its members still exist.
CThemeMenu::~CThemeMenu()
{
    CloseAllLevels();
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CThemeMenu::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext*)
{
    return CWnd::Create(nullptr, nullptr, style, rect, parent, id);
}

// Goes back to the default colours, sizes and first popup. The skin name, the loaded menu and the
// registered items are kept, and open levels keep the skin values they copied.
void CThemeMenu::ResetSkin()
{
    m_Property.bmpItem.DeleteObject();
    m_Property.bItemLoaded = FALSE;
    m_Property.bmpSeperate.DeleteObject();
    m_Property.bSeperateLoaded = FALSE;
    m_Property.level = ST_LEVEL_SKIN {};
    m_Property.nItemImageCount = 3;
    m_Property.nAlpha = 255;
    m_Property.rcSkinPos.SetRect(-1, -1, -1, -1);
    m_nSubMenuPos = 0;
}

BOOL CThemeMenu::LoadMenu(UINT resourceId)
{
    // Open levels hold handles to popups of the old menu, so they close before it is destroyed.
    CloseAllLevels();
    m_Menu.DestroyMenu();
    return m_Menu.LoadMenu(resourceId);
}

// The point counts from the corner of the parent's window, title bar included: with the parent at
// (100, 100), (20, 30) opens at (120, 130). Without a parent it is taken as a screen position.
void CThemeMenu::TrackPopup(int x, int y)
{
    CMenu* popup = GetLevelMenu(0);
    if (!popup)
        return; // no menu loaded, or no popup at the chosen position
    if (CWnd* parent = GetParent()) {
        CRect window;
        parent->GetWindowRect(&window);
        x += window.left;
        y += window.top;
    }
    OpenLevel(0, popup, x, y);
}

// The position is remembered, so a later TrackPopup shows the same popup.
void CThemeMenu::TrackSubMenuPopup(short position, int x, int y)
{
    SetSubMenuPos(position);
    TrackPopup(x, y);
}

void CThemeMenu::OpenLevel(int level, CMenu* popup, int x, int y)
{
    if (level < 0 || level >= kMenuLevels || !popup || !GetSafeHwnd())
        return;
    CloseLevels(level);
    // Only the slot itself: deeper levels stay until a command or the close timer.
    auto* window = new CBaseMenu(this);
    window->SetLevel(level, popup);
    // PreCreateWindow turns this into a pop-up, so x and y are screen coordinates. The size of 10
    // is a placeholder narrow enough to make the first paint measure the items.
    if (!window->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_TABSTOP, x, y, 10, 10, m_hWnd,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDC_MENU_LEVEL_BASE + level)))) {
        delete window;
        return;
    }
    m_pLevels[level] = window;
    // The skin is copied before the images are set, because SetItemImage and SetSeparatorImage
    // write their heights into that copy.
    window->SetSkin(m_Property.level);
    if (m_Property.bItemLoaded) {
        window->SetItemImage(&m_Property.bmpItem);
        window->SetItemImageCount(m_Property.nItemImageCount);
    }
    if (m_Property.bSeperateLoaded)
        window->SetSeparatorImage(&m_Property.bmpSeperate);
    // Position, topmost order and transparency are settled while the window is still hidden, so it
    // does not appear first in a wrong state.
    window->SetWindowPos(&wndTopMost, x, y, 0, 0, SWP_NOSIZE);
    window->SetLevel(level, popup);
    window->SetTransparent(m_Property.nAlpha);
    window->ShowWindow(SW_SHOW);
}

void CThemeMenu::OpenSubLevel(int level, UINT itemId, int, int, int top, int right, int)
{
    if (itemId != kPopupItemId)
        return;
    const int next = level + 1;
    if (next >= kMenuLevels)
        return;
    // Deeper levels belong to the row hovered before, so they close from the deepest up before the
    // new one opens.
    for (int slot = kMenuLevels - 1; slot >= next; --slot)
        CloseLevels(slot);
    // The new level overlaps its parent by 2 pixels. If the hovered row has no popup, the menu is
    // null and OpenLevel does nothing.
    OpenLevel(next, GetLevelMenu(next), right - 2, top);
}

// Level 0 is the chosen popup of the loaded menu; a deeper level is the popup under the hovered
// row of the level before it. The result is null when that level is closed, has no hovered row, or
// hovers a plain item.
CMenu* CThemeMenu::GetLevelMenu(int level)
{
    if (level <= 0)
        return m_Menu.GetSafeHmenu() ? m_Menu.GetSubMenu(m_nSubMenuPos) : nullptr;
    if (level >= kMenuLevels)
        return nullptr;
    CBaseMenu* parent = m_pLevels[level - 1];
    if (!parent)
        return nullptr;
    CMenu* menu = parent->GetLevelMenu();
    const int hover = parent->GetHoverIndex();
    return menu && hover >= 0 ? menu->GetSubMenu(hover) : nullptr;
}

CBaseMenu* CThemeMenu::GetLevel(int level) const
{
    return level >= 0 && level < kMenuLevels ? m_pLevels[level] : nullptr;
}

// Closes this one slot and no deeper one; the slot must lie within the array.
void CThemeMenu::CloseLevels(int slot)
{
    CBaseMenu* window = m_pLevels[slot];
    if (!window)
        return;
    // The slot is emptied first, because destroying the window can call back into this object
    // through its focus handler.
    m_pLevels[slot] = nullptr;
    // The window may already be gone, destroyed along with its owner; the object still has to be
    // deleted.
    if (window->GetSafeHwnd())
        window->DestroyWindow();
    delete window;
}

void CThemeMenu::CloseAllLevels()
{
    for (int slot = kMenuLevels - 1; slot >= 0; --slot)
        CloseLevels(slot);
}

// Marks no level as active and waits 50 ms. When focus only moves to another level, that level
// sets itself active in the meantime and OnTimer leaves the cascade open.
void CThemeMenu::StartCloseTimer(int)
{
    m_nActiveLevel = -1;
    if (GetSafeHwnd())
        SetTimer(TIMER_MENU_CLOSE, 50);
}

void CThemeMenu::OnItemCommand(int, UINT id, int)
{
    if (id == kPopupItemId)
        return;
    // The parent is read before the levels close, and as a plain handle it stays usable even if
    // this object is deleted.
    const HWND parent = ::GetParent(m_hWnd);
    CloseAllLevels();
    // The dialog may delete this menu while it handles the command: nothing of it is used after.
    if (parent)
        ::SendMessageW(parent, WM_COMMAND, static_cast<WPARAM>(id), 0);
}

// Check items flip, and a radio item takes the mark from the others in its range. An id that is
// not registered keeps its state, though its command is still sent.
void CThemeMenu::ToggleItemCheck(CMenu* levelMenu, UINT id)
{
    const int index = FindItemProperty(id);
    if (index < 0 || !levelMenu)
        return;
    const ST_MENU_ITEM_PROPERTY& item = m_ItemProperties[static_cast<size_t>(index)];
    if (item.nType == 1) {
        const UINT state = levelMenu->GetMenuState(id, MF_BYCOMMAND);
        // A missing item reports 0xFFFFFFFF, which has the checked bit set too, so that value is
        // ruled out before the bit is tested.
        levelMenu->CheckMenuItem(id, MF_BYCOMMAND | ((state != 0xFFFFFFFF && (state & MF_CHECKED)) ? MF_UNCHECKED : MF_CHECKED));
    } else {
        levelMenu->CheckMenuRadioItem(item.nFirst, item.nLast, id, MF_BYCOMMAND);
    }
}

// A check item matches its own id, a radio range both its ends and all between: 10 to 12 holds 11.
// The first match counts, and -1 means not registered.
int CThemeMenu::FindItemProperty(UINT id) const
{
    for (size_t i = 0; i < m_ItemProperties.size(); ++i) {
        const ST_MENU_ITEM_PROPERTY& item = m_ItemProperties[i];
        if ((item.nType == 1 && item.nFirst == id) || (item.nType == 2 && item.nFirst <= id && id <= item.nLast))
            return static_cast<int>(i);
    }
    return -1;
}

BOOL CThemeMenu::IsRadioItem(UINT id) const
{
    const int index = FindItemProperty(id);
    return index >= 0 && m_ItemProperties[static_cast<size_t>(index)].nType == 2;
}

void CThemeMenu::AddCheckItem(UINT id)
{
    // Replaces the entry that holds the id, so an id is not registered twice; if that entry is a
    // radio range, the whole range goes.
    if (int index = FindItemProperty(id); index >= 0)
        m_ItemProperties.erase(m_ItemProperties.begin() + index);
    m_ItemProperties.push_back({ id, 0, 1 });
}

void CThemeMenu::AddRadioRange(UINT first, UINT last)
{
    if (int index = FindItemProperty(first); index >= 0)
        m_ItemProperties.erase(m_ItemProperties.begin() + index);
    m_ItemProperties.push_back({ first, last, 2 });
}

// Works on registered ids only. Clearing a radio item removes its mark without giving it to
// another. TRUE means the id is registered and a menu is loaded, not that the menu contains the
// item.
BOOL CThemeMenu::CheckItem(UINT id, BOOL check)
{
    const int index = FindItemProperty(id);
    if (index < 0 || !m_Menu.GetSafeHmenu())
        return FALSE;
    const ST_MENU_ITEM_PROPERTY& item = m_ItemProperties[static_cast<size_t>(index)];
    if (!check)
        m_Menu.CheckMenuItem(id, MF_BYCOMMAND | MF_UNCHECKED);
    else if (item.nType == 1)
        m_Menu.CheckMenuItem(id, MF_BYCOMMAND | MF_CHECKED);
    else
        m_Menu.CheckMenuRadioItem(item.nFirst, item.nLast, id, MF_BYCOMMAND);
    return TRUE;
}

BOOL CThemeMenu::IsItemChecked(UINT id)
{
    const UINT state = m_Menu.GetSafeHmenu() ? m_Menu.GetMenuState(id, MF_BYCOMMAND) : 0xFFFFFFFF;
    return state != 0xFFFFFFFF && (state & MF_CHECKED) != 0;
}

namespace {

// The old image is freed even when the new one failed to load, so levels opened afterwards fall
// back to the skin colours. Detach hands the handle over; otherwise the caller's local bitmap
// would delete it.
BOOL LoadInto(CBitmap* target, BOOL* loaded, CBitmap&& image, BOOL ok)
{
    target->DeleteObject();
    if (ok)
        target->Attach(image.Detach());
    *loaded = ok;
    return ok;
}

} // namespace

BOOL CThemeMenu::SetItemImage(CString file)
{
    CBitmap image;
    const BOOL ok = gf_LoadPictureFile(file, &image);
    return LoadInto(&m_Property.bmpItem, &m_Property.bItemLoaded, std::move(image), ok);
}

BOOL CThemeMenu::SetSeperateImage(CString file)
{
    CBitmap image;
    const BOOL ok = gf_LoadPictureFile(file, &image);
    return LoadInto(&m_Property.bmpSeperate, &m_Property.bSeperateLoaded, std::move(image), ok);
}

BOOL CThemeMenu::LoadItemImage(UINT bitmapId)
{
    CBitmap image;
    const BOOL ok = image.LoadBitmap(bitmapId);
    return LoadInto(&m_Property.bmpItem, &m_Property.bItemLoaded, std::move(image), ok);
}

BOOL CThemeMenu::LoadSeparatorImage(UINT bitmapId)
{
    CBitmap image;
    const BOOL ok = image.LoadBitmap(bitmapId);
    return LoadInto(&m_Property.bmpSeperate, &m_Property.bSeperateLoaded, std::move(image), ok);
}

void CThemeMenu::OnTimer(UINT_PTR id)
{
    if (id != TIMER_MENU_CLOSE) {
        CWnd::OnTimer(id);
        return;
    }
    KillTimer(TIMER_MENU_CLOSE);
    if (m_nActiveLevel == -1)
        CloseAllLevels();
}

void CThemeMenu::OnDestroy()
{
    CWnd::OnDestroy();
    CloseAllLevels();
    m_ItemProperties.clear();
    // Comes after the levels are closed, because a level that loses the focus while closing starts
    // this timer again.
    KillTimer(TIMER_MENU_CLOSE);
}
