/*
 * Runs one level of a popup menu cascade: it measures, paints and hit-tests the rows of a menu and
 * turns mouse and focus events into calls on the owning CThemeMenu. A mouse move sets the hovered
 * row, a button press copies it into the pressed row, and a release on that same row toggles its
 * check and sends the command, which ends with this window deleted. Painting, measuring and
 * hit-testing add up row heights through ItemHeight, so they have to agree on the inset and on
 * that sum. The skin goes in before the images, because an accepted image replaces the row height
 * stored in it.
 */
#include "BaseMenu.h"

#include "ThemeDraw.h"

IMPLEMENT_DYNAMIC(CBaseMenu, CWnd)

namespace {

// The face of popup menu items.
constexpr wchar_t kMenuFace[] = L"\uB3CB\uC6C0";
// Marks, drawn as the characters themselves.
constexpr wchar_t kCheckMark[] = L"\u2228";
constexpr wchar_t kRadioMark[] = L" \u25CF";
constexpr wchar_t kPopupMark[] = L"\u25B6";

// A positive size asks for the height of the character cell. MeasureSize and DrawItemText have to
// pass the same size and weight, or the measured widths no longer fit the drawn text.
void MakeMenuFont(CFont* font, int size, int weight)
{
    font->CreateFont(size, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS, CLIP_CHARACTER_PRECIS,
        DEFAULT_QUALITY, DEFAULT_PITCH, kMenuFace);
}

} // namespace

BEGIN_MESSAGE_MAP(CBaseMenu, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CBaseMenu::CBaseMenu(CThemeMenu* owner) : m_pOwner(owner) { }

CBaseMenu::~CBaseMenu() = default;

BOOL CBaseMenu::PreCreateWindow(CREATESTRUCT& cs)
{
    // A pop-up owned by the menu window; it keeps no id.
    cs.style = (cs.style & ~WS_CHILD) | WS_POPUP;
    // On a window that is not a child this field is read as a menu handle, so the id CreateEx
    // passed here must not stay.
    cs.hMenu = nullptr;
    return CWnd::PreCreateWindow(cs);
}

// Without a menu the stored handle is kept; if there is none yet, GetLevelMenu asks the owner for
// it later. It may run before the window exists, in which case nothing is repainted.
void CBaseMenu::SetLevel(int level, CMenu* menu)
{
    m_nLevel = level;
    if (menu)
        m_hMenu = menu->GetSafeHmenu();
    if (GetSafeHwnd())
        Invalidate(TRUE);
}

// The bitmap is borrowed and must outlive its use here. An accepted image sets the row height to
// its own, so a later SetSkin would undo that; a null, empty or unreadable one switches back to
// plain colours and leaves the height alone.
void CBaseMenu::SetItemImage(CBitmap* image)
{
    BITMAP info {};
    m_bItemImage = image && image->GetSafeHandle() && image->GetBitmap(&info) && info.bmHeight > 0;
    m_pItemImage = m_bItemImage ? image : nullptr;
    if (m_bItemImage)
        m_Skin.nItemHeight = info.bmHeight;
}

void CBaseMenu::SetSeparatorImage(CBitmap* image)
{
    BITMAP info {};
    m_bSeparatorImage = image && image->GetSafeHandle() && image->GetBitmap(&info) && info.bmHeight > 0;
    m_pSeparatorImage = m_bSeparatorImage ? image : nullptr;
    if (m_bSeparatorImage)
        m_Skin.nSeperateHeight = info.bmHeight;
}

// Only the low byte counts, so 256 becomes 0 and is refused like 0 itself, leaving the window as
// it was. The layered style has to be set first, or the attribute call fails.
BOOL CBaseMenu::SetTransparent(int alpha)
{
    const BYTE value = static_cast<BYTE>(alpha & 0xFF);
    if (value == 0 || !GetSafeHwnd())
        return FALSE;
    ModifyStyleEx(0, WS_EX_LAYERED);
    return SetLayeredWindowAttributes(0, value, LWA_ALPHA);
}

void CBaseMenu::UpdateCaption()
{
    CMenu* menu = GetLevelMenu();
    m_strText.Format(L"Item:%d", menu ? menu->GetMenuItemCount() : 0);
    Invalidate(TRUE);
}

void CBaseMenu::FillBack(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, m_Skin.crBack);
}

// Once a handle is stored the owner is not asked again. IsMenu tests it on each call, so a popup
// destroyed in the meantime gives null, and callers must check for that.
CMenu* CBaseMenu::GetLevelMenu()
{
    if (!m_hMenu && m_pOwner)
        if (CMenu* menu = m_pOwner->GetLevelMenu(m_nLevel))
            m_hMenu = menu->GetSafeHmenu();
    return ::IsMenu(m_hMenu) ? CMenu::FromHandle(m_hMenu) : nullptr;
}

// Separators report id 0 and get the low height; popup items report 0xFFFFFFFF and so count as
// ordinary rows.
int CBaseMenu::ItemHeight(UINT id) const { return id == 0 ? m_Skin.nSeperateHeight : m_Skin.nItemHeight; }

// Adds the heights of the rows above to the inset. With the default skin, an item, a separator and
// an item put position 2 at 4 + 23 + 8 = 35, down to 58. A missing menu or a position out of range
// gives an empty rectangle.
CRect CBaseMenu::GetItemRect(int position)
{
    CRect client;
    GetClientRect(&client);
    const int inset = m_Skin.nBackThick + m_Skin.nOutlineThick;
    CMenu* menu = GetLevelMenu();
    if (!menu || position < 0 || position >= menu->GetMenuItemCount())
        return CRect();
    int top = client.top + inset;
    for (int i = 0; i < position; ++i)
        top += ItemHeight(menu->GetMenuItemID(i));
    return CRect(client.left + inset, top, client.right - inset, top + ItemHeight(menu->GetMenuItemID(position)));
}

// Neighbouring rows share an edge and the first match wins: with rows at 4 to 27 and 27 to 50, y =
// 27 belongs to the upper one. Separators are hit like other rows; the button handler sorts them
// out.
int CBaseMenu::HitTest(CPoint point)
{
    CMenu* menu = GetLevelMenu();
    if (!menu)
        return -1;
    const int count = menu->GetMenuItemCount();
    for (int i = 0; i < count; ++i) {
        CRect item = GetItemRect(i);
        if (point.x >= item.left && point.x <= item.right && point.y >= item.top && point.y <= item.bottom)
            return i;
    }
    return -1;
}

// Adds up the row heights and takes the widest text, measured character by character in the font
// DrawItemText uses. Three items and a separator in the default skin need 3 * 23 + 8 + 8 = 85
// pixels of height.
CSize CBaseMenu::MeasureSize()
{
    CMenu* menu = GetLevelMenu();
    const int count = menu ? menu->GetMenuItemCount() : 0;
    int textWidth = 0;
    int height = 0;
    CClientDC dc(this);
    CFont font;
    MakeMenuFont(&font, m_Skin.nFontSize, FW_THIN);
    CFont* old = dc.SelectObject(&font);
    for (int i = 0; i < count; ++i) {
        const UINT id = menu->GetMenuItemID(i);
        height += ItemHeight(id);
        CString text;
        menu->GetMenuString(i, text, MF_BYPOSITION);
        int width = 0;
        for (int c = 0; c < text.GetLength(); ++c) {
            int character = 0;
            dc.GetCharWidth(text[c], text[c], &character);
            width += character;
        }
        textWidth = std::max(textWidth, width + 2);
    }
    // The font is destroyed before the device context, so it must not still be selected by then.
    dc.SelectObject(old);
    const int frame = m_Skin.nBackThick + m_Skin.nOutlineThick;
    // Short texts share a minimum: a text width of 40 gives 80 + 2 * 4 = 88 with the default
    // frame, while 100 gives 110 + 8 = 118.
    const int width = (textWidth < 70 ? 80 : textWidth + 10) + 2 * frame;
    return CSize(width, height + 2 * frame);
}

// Picks the block of the item image for a state. With two blocks, hovered and pressed share the
// second; with four, the last is not used; an unexpected count falls back to the first.
int CBaseMenu::ItemBlock(int state) const
{
    // state: 0 normal, 1 hovered, 2 pressed
    switch (m_nItemImageCount) {
    case 1: return 0;
    case 2: return state == 0 ? 0 : 1;
    case 3:
    case 4: return state;
    default: return 0;
    }
}

void CBaseMenu::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (client.Width() <= 50) {
        // The first paint: the level takes the size its items need, keeping its corner.
        CRect window;
        GetWindowRect(&window);
        const CSize size = MeasureSize();
        // The repaint requested here returns to OnPaint with a client wider than 50, as
        // MeasureSize gives at least 80 plus the frame. That second pass does the drawing.
        MoveWindow(window.left, window.top, size.cx, size.cy, TRUE);
        return;
    }
    Paint(&dc);
}

// Draws from the outside in: background, outline rings, inner area, then the rows. The background
// colour stays visible as a band of nBackThick pixels between the outline and the inner area.
void CBaseMenu::Paint(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, m_Skin.crBack);
    CRect ring = client;
    for (int i = 0; i < m_Skin.nOutlineThick; ++i) {
        gf_DrawRectOutline(ring.left, ring.top, ring.right - 1, ring.bottom - 1, m_Skin.crOutlineLT, m_Skin.crOutlineLT,
            m_Skin.crOutlineRB, m_Skin.crOutlineRB, dc);
        // The next ring lies one pixel further in, so the outline grows inward and the window size
        // stays the same.
        ring.DeflateRect(1, 1);
    }
    const int inset = m_Skin.nBackThick + m_Skin.nOutlineThick;
    CRect inner = client;
    inner.DeflateRect(inset, inset);
    dc->FillSolidRect(&inner, m_Skin.crNormalBack);

    CMenu* menu = GetLevelMenu();
    if (!menu)
        return;
    const int count = menu->GetMenuItemCount();
    int top = inner.top;
    for (int i = 0; i < count; ++i) {
        const UINT id = menu->GetMenuItemID(i);
        const UINT state = menu->GetMenuState(i, MF_BYPOSITION);
        const CRect item(inner.left, top, inner.right, top + ItemHeight(id));
        top = item.bottom;
        if (id == 0 && !(state & MF_POPUP)) {
            if (m_bSeparatorImage) {
                BITMAP info {};
                m_pSeparatorImage->GetBitmap(&info);
                gf_DrawNineGrid(dc, m_pSeparatorImage, CRect(0, 0, info.bmWidth, info.bmHeight), item);
            } else {
                // A separator from 27 to 35 has its middle at 31, so the upper line lies at 30 and
                // the lower at 31, which gives the engraved look.
                const int middle = (item.top + item.bottom) / 2;
                gf_DrawLine(item.left + 2, middle - 1, item.right - 2, middle - 1, m_Skin.crSeperateUp, 1, dc);
                gf_DrawLine(item.left + 2, middle, item.right - 2, middle, m_Skin.crSeperateDown, 1, dc);
            }
            continue;
        }
        // Pressed wins over hovered, since a row being clicked is usually both.
        const int look = i == m_nPressedIndex ? 2 : i == m_nHoverIndex ? 1 : 0;
        if (m_bItemImage) {
            BITMAP info {};
            m_pItemImage->GetBitmap(&info);
            // At least one block keeps the division valid for a count of 0. A strip 90 wide with
            // three blocks gives 30 each, and a pressed row takes 60 to 90.
            const int blocks = std::max(m_nItemImageCount, 1);
            const int width = info.bmWidth / blocks;
            const int block = ItemBlock(look);
            if (width > 0)
                gf_DrawNineGrid(dc, m_pItemImage, CRect(width * block, 0, width * (block + 1), info.bmHeight), item);
        } else if (look == 2) {
            dc->FillSolidRect(&item, m_Skin.crPressedBack);
        } else if (look == 1) {
            dc->FillSolidRect(&item, m_Skin.crHoverBack);
        }
        DrawItemText(dc, i, id, state, item);
    }
}

// The text lies between the two gaps and the marks lie in them. A row from 4 to 84 with the
// default gaps has its text from 21 to 71, a check or radio mark left of it and the popup arrow
// right of it.
void CBaseMenu::DrawItemText(CDC* dc, int position, UINT id, UINT state, const CRect& item)
{
    CMenu* menu = GetLevelMenu();
    CString text;
    menu->GetMenuString(position, text, MF_BYPOSITION);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc->SetTextColor((state & MF_GRAYED) ? m_Skin.crFontDisable : m_Skin.crFont);
    CFont font;
    MakeMenuFont(&font, m_Skin.nFontSize, FW_THIN);
    CFont* old = dc->SelectObject(&font);
    CRect textRect(item.left + m_Skin.nLeftGap, item.top, item.right - m_Skin.nRightGap, item.bottom);
    dc->DrawText(text, &textRect, DT_VCENTER | DT_SINGLELINE);
    // Marks use the normal font colour, even on a grayed item.
    dc->SetTextColor(m_Skin.crFont);

    CFont markFont;
    CRect markRect;
    const wchar_t* mark = nullptr;
    // The popup test comes first, so a popup item shows its arrow and no check mark.
    if (id == kPopupItemId) {
        MakeMenuFont(&markFont, m_Skin.nFontSize - 2, FW_NORMAL);
        markRect.SetRect(item.right - m_Skin.nRightGap, item.top, item.right, item.bottom);
        mark = kPopupMark;
    } else if (state & MF_CHECKED) {
        const bool radio = m_pOwner && m_pOwner->IsRadioItem(id);
        MakeMenuFont(&markFont, radio ? m_Skin.nFontSize - 4 : m_Skin.nFontSize, radio ? FW_NORMAL : FW_BOLD);
        markRect.SetRect(item.left, item.top, item.left + m_Skin.nLeftGap, item.bottom);
        mark = radio ? kRadioMark : kCheckMark;
    }
    if (mark) {
        dc->SelectObject(&markFont);
        dc->DrawText(mark, -1, &markRect, DT_VCENTER | DT_SINGLELINE);
    }
    // Puts the caller's font back before the two local fonts are destroyed.
    dc->SelectObject(old);
    dc->SetTextColor(oldColor);
    dc->SetBkMode(oldMode);
}

// Reports the background as erased, because Paint fills the whole client area itself; erasing
// first would only flicker.
BOOL CBaseMenu::OnEraseBkgnd(CDC*) { return TRUE; }

// Repaints just the row left and the row entered. A point outside the rows changes nothing, so the
// last hovered row stays lit and GetLevelMenu of the owner can still find its sub-level.
void CBaseMenu::OnMouseMove(UINT flags, CPoint point)
{
    const int hit = HitTest(point);
    if (hit >= 0 && hit != m_nHoverIndex) {
        if (m_nHoverIndex >= 0) {
            CRect old = GetItemRect(m_nHoverIndex);
            InvalidateRect(&old, TRUE);
        }
        CRect now = GetItemRect(hit);
        InvalidateRect(&now, TRUE);
        m_nHoverIndex = hit;
        if (hit != m_nSubMenuIndex) {
            m_nSubMenuIndex = hit;
            // Each new row restarts the wait, so sweeping over several rows opens no sub-level
            // until the mouse stays on one for 200 ms.
            KillTimer(TIMER_SUBMENU_OPEN);
            SetTimer(TIMER_SUBMENU_OPEN, 200);
        }
    }
    CWnd::OnMouseMove(flags, point);
}

void CBaseMenu::OnTimer(UINT_PTR id)
{
    if (id != TIMER_SUBMENU_OPEN) {
        CWnd::OnTimer(id);
        return;
    }
    // The timer repeats by nature; stopping it here makes it fire once per hovered row.
    KillTimer(TIMER_SUBMENU_OPEN);
    CMenu* menu = GetLevelMenu();
    if (!menu || m_nHoverIndex < 0 || !m_pOwner)
        return;
    CRect item = GetItemRect(m_nHoverIndex);
    ClientToScreen(&item);
    // Plain items are passed on too. The owner returns at once for them, so a sub-level already
    // open stays open.
    m_pOwner->OpenSubLevel(m_nLevel, menu->GetMenuItemID(m_nHoverIndex), m_nHoverIndex, item.left, item.top, item.right, item.bottom);
}

// Works from the hovered row, not from the point. Separators, popup items and grayed items are
// never stored as pressed, so OnLButtonUp needs no such test of its own.
void CBaseMenu::OnLButtonDown(UINT flags, CPoint point)
{
    CMenu* menu = GetLevelMenu();
    if (menu && m_nHoverIndex >= 0) {
        const UINT id = menu->GetMenuItemID(m_nHoverIndex);
        const UINT state = menu->GetMenuState(m_nHoverIndex, MF_BYPOSITION);
        if (id != 0 && id != kPopupItemId && !(state & MF_GRAYED)) {
            m_nPressedIndex = m_nHoverIndex;
            CRect item = GetItemRect(m_nPressedIndex);
            InvalidateRect(&item, TRUE);
        }
    }
    CWnd::OnLButtonDown(flags, point);
}

void CBaseMenu::OnLButtonUp(UINT flags, CPoint point)
{
    // The base class goes first, because this object may no longer exist at the end of the
    // function.
    CWnd::OnLButtonUp(flags, point);
    if (m_nPressedIndex < 0)
        return;
    // Moving to another row before the release cancels the click.
    if (m_nPressedIndex != m_nHoverIndex) {
        CRect item = GetItemRect(m_nPressedIndex);
        InvalidateRect(&item, TRUE);
        m_nPressedIndex = -1;
        return;
    }
    CMenu* menu = GetLevelMenu();
    if (!menu || !m_pOwner)
        return;
    // The command closes every level, this one included, and the dialog that hears it may
    // delete the menu: only these copies are used from here on.
    CThemeMenu* owner = m_pOwner;
    const int level = m_nLevel;
    const int position = m_nPressedIndex;
    const UINT id = menu->GetMenuItemID(position);
    // The check changes before the command goes out, so the dialog already reads the new state
    // when it handles it.
    owner->ToggleItemCheck(menu, id);
    owner->OnItemCommand(level, id, position);
}

// Cancels a close that another level's focus loss has started: the owner closes the cascade only
// if no level is active when its timer fires.
void CBaseMenu::OnSetFocus(CWnd* previous)
{
    CWnd::OnSetFocus(previous);
    if (m_pOwner)
        m_pOwner->SetActiveLevel(m_nLevel);
}

void CBaseMenu::OnKillFocus(CWnd* next)
{
    CWnd::OnKillFocus(next);
    if (m_pOwner)
        m_pOwner->StartCloseTimer(m_nLevel);
}

void CBaseMenu::OnDestroy()
{
    CWnd::OnDestroy();
    KillTimer(TIMER_SUBMENU_OPEN);
}
