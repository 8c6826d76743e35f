/*
 * Keeps one radio of a dialog group checked by means of messages: a check arrives as BM_SETCHECK,
 * from a mouse release or from CheckRadio, and OnSetCheck stores it and posts an uncheck to the
 * rest of the group. The state lives in m_Property.nChecked, which DrawMark reads to add the dot
 * and BM_GETCHECK is answered from. OnSetCheck does not repaint, so CheckRadio and OnLButtonUp
 * invalidate after sending.
 */
#include "ThemeRadio.h"

#include "ThemeDraw.h"

#include <unordered_set>

IMPLEMENT_DYNAMIC(CThemeRadio, CThemeCheck)

BEGIN_MESSAGE_MAP(CThemeRadio, CThemeCheck)
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_MESSAGE(BM_SETCHECK, &CThemeRadio::OnSetCheck)
    ON_MESSAGE(BM_GETCHECK, &CThemeRadio::OnGetCheck)
    ON_MESSAGE(WM_USER_RADIO_UNCHECK, &CThemeRadio::OnUncheck)
END_MESSAGE_MAP()

CThemeRadio::CThemeRadio() { ResetCommon(0x6E3C14, 13); }

void CThemeRadio::ResetSkin() { ResetCommon(0x6E3C14, 13); }

void CThemeRadio::PreSubclassWindow()
{
    // Calls CButton directly, so the CThemeCheck override does not run for a radio.
    CButton::PreSubclassWindow();
    ModifyStyle(0, BS_OWNERDRAW);
}

void CThemeRadio::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (item)
        ::SetBkMode(item->hDC, TRANSPARENT);
}

void CThemeRadio::CheckRadio(int checked)
{
    CButton::SetCheck(checked);
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void CThemeRadio::SetFontAndShadowColor(COLORREF color, COLORREF shadow)
{
    for (int state = 0; state < 4; ++state) {
        m_Property.crFont[state] = color;
        m_Property.crShadow[state] = shadow;
    }
}

BOOL CThemeRadio::LoadMarkImage(CString file)
{
    const BOOL loaded = SetMarkImage(file);
    if (!loaded)
        m_Property.nMarkDrawType = 1;
    return loaded;
}

BOOL CThemeRadio::LoadMarkImage(UINT bitmapId)
{
    const BOOL loaded = SetMarkImage(bitmapId);
    if (!loaded)
        m_Property.nMarkDrawType = 1;
    return loaded;
}

void CThemeRadio::DrawMark(CDC* dc, const CRect& box)
{
    // The ring is filled white first and the dot painted over it, inset 3 pixels a side: in a
    // 13-pixel box it spans 3 to 10, 7 pixels across.
    gf_DrawEllipse(box.left, box.top, box.right, box.bottom, m_Property.crOutlineLT, 1, 0xFFFFFF, dc);
    if (m_Property.nChecked)
        gf_DrawEllipse(box.left + 3, box.top + 3, box.right - 3, box.bottom - 3, m_Property.crOutlineLT, 1, m_Property.crMark, dc);
}

void CThemeRadio::OnLButtonUp(UINT flags, CPoint point)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    // A captured mouse also delivers releases made outside the window, and those must not check
    // the radio.
    if (::WindowFromPoint(screen) == m_hWnd) {
        SendMessage(BM_SETCHECK, BST_CHECKED);
        Invalidate(FALSE);
        m_Property.nChecked = 1;
    }
    m_Property.nMouseDown = 0;
    m_Property.nDisplayState = m_Property.nHover ? kStateHover : kStateNormal;
    Redraw();
    CButton::OnLButtonUp(flags, point);
}

void CThemeRadio::OnLButtonDblClk(UINT flags, CPoint point) { SendMessage(WM_LBUTTONDOWN, flags, MAKELPARAM(point.x, point.y)); }

LRESULT CThemeRadio::OnSetCheck(WPARAM wParam, LPARAM)
{
    m_Property.nChecked = wParam != 0;
    HWND parent = GetSafeHwnd() ? ::GetParent(m_hWnd) : nullptr;
    if (!m_Property.nChecked || !parent)
        return 0;
    // The group walk ends at the first window met twice: a start that the walk skips (hidden,
    // disabled) never comes round again.
    std::unordered_set<HWND> seen { m_hWnd };
    // The radio's own handle is in seen from the start, so it is not told to uncheck: from B in a
    // group A, B, C the walk posts to C and A, then stops at B.
    for (HWND next = ::GetNextDlgGroupItem(parent, m_hWnd, FALSE); next && seen.insert(next).second;
         next = ::GetNextDlgGroupItem(parent, next, FALSE))
        ::PostMessageW(next, WM_USER_RADIO_UNCHECK, 0, 0);
    return 0;
}

LRESULT CThemeRadio::OnGetCheck(WPARAM, LPARAM) { return m_Property.nChecked; }

LRESULT CThemeRadio::OnUncheck(WPARAM, LPARAM)
{
    if (m_Property.nChecked) {
        m_Property.nChecked = 0;
        Invalidate(TRUE);
    }
    return 0;
}
