/*
 * Paints a push button from one property block and keeps a display state, 0 to 3, that selects the
 * text colour, the fill and the strip block. Setters fill the block. Mouse moves arm hover and
 * leave tracking; the hover, leave and button handlers then change the state and ask for a
 * repaint, in which Paint draws the background and then the caption. A selected or toggled latch
 * takes precedence over the hover look. Mouse events are also posted to the parent.
 */
#include "ThemeButton.h"

#include "SkinPosition.h"
#include "ThemeCaption.h"
#include "ThemeDraw.h"
#include "ThemeMenu.h"

IMPLEMENT_DYNAMIC(CThemeButton, CButton)

bool ThemeBlockTable::ForCount(int count, ThemeBlockTable* table)
{
    // The row is the block count less one, the column the display state. With 3 blocks, hover
    // takes block 1 and pressed block 2, while selected falls back to block 0; with 2 blocks only
    // pressed has a block of its own.
    static constexpr int kTables[4][4] = { { 0, 0, 0, 0 }, { 0, 0, 1, 0 }, { 0, 1, 2, 0 }, { 0, 1, 2, 3 } };
    // A refused count leaves the table as it was, so SetBackImageBlockCount can keep the old count
    // and table together.
    if (count < 1 || count > 4)
        return false;
    for (int state = 0; state < 4; ++state)
        table->block[state] = kTables[count - 1][state];
    return true;
}

void ThemeSetStateColors(COLORREF (&colors)[4], COLORREF normal, COLORREF hover, COLORREF pressed, COLORREF last)
{
    colors[0] = normal;
    colors[1] = hover == kSkinKeyColor ? normal : hover;
    colors[2] = pressed == kSkinKeyColor ? normal : pressed;
    colors[3] = last == kSkinKeyColor ? normal : last;
}

void ThemeDrawStripBlock(CDC* dc, CBitmap* strip, int blockCount, int block, int fillType, UINT align, const CRect& rect)
{
    BITMAP info {};
    if (!strip->GetSafeHandle() || !strip->GetBitmap(&info) || blockCount < 1 || block < 0 || block >= blockCount)
        return;
    // Integer division: a 103-pixel strip of 4 blocks gives 25 pixels each, and the last 3 columns
    // are not drawn. The count was checked above, so this cannot divide by zero.
    const int width = info.bmWidth / blockCount;
    if (width <= 0 || info.bmHeight <= 0)
        return;
    const CRect source(width * block, 0, width * (block + 1), info.bmHeight);
    switch (fillType) {
    case 0: gf_DrawBlockNineGrid(dc, strip, source, rect); break;
    case 1: gf_DrawTransparentStretch(dc, strip, source, rect); break;
    case 2: gf_DrawBlockTiled(dc, strip, source, rect); break;
    case 3: gf_DrawBlockAligned(dc, strip, source, rect, align); break;
    default: break;
    }
}

BEGIN_MESSAGE_MAP(CThemeButton, CButton)
    ON_WM_PAINT()
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_MOUSEHOVER()
    ON_WM_MOUSELEAVE()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_ENABLE()
END_MESSAGE_MAP()

CThemeButton::CThemeButton() { ResetSkin(); }

CThemeButton::CThemeButton(int toggleMode, int toggled) : m_nToggleMode(toggleMode), m_nToggled(toggled)
{
    // ResetSkin returns the display state to normal, so the selected look has to be set after it.
    ResetSkin();
    m_Property.nDisplayState = kStateSelected;
}

CThemeButton::~CThemeButton() = default;

BOOL CThemeButton::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext*)
{
    return CButton::Create(L"", style | BS_OWNERDRAW, rect, parent, id);
}

void CThemeButton::PreSubclassWindow()
{
    // Covers buttons attached to an existing dialog control, which do not pass through Create and
    // may lack the owner-draw style.
    ModifyStyle(0, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
}

// Restores the look and the mouse flags only: caption, skin name, toggle and selection flags, menu
// and tooltip keep their values, and no repaint is requested.
void CThemeButton::ResetSkin()
{
    ST_SKIN_PROPERTY& p = m_Property;
    // The strip is freed while the old mode still tells that one is in use; the mode is
    // overwritten below.
    if (p.nBackDrawType == 2)
        p.bmpBack.DeleteObject();
    p.rcCaptionArea.SetRect(0, 0, 0, 0);
    p.nAlignFormat = DT_CENTER | DT_VCENTER;
    p.nFontSize = 12;
    p.nFontBold = 0;
    ThemeSetStateColors(p.crFont, 0x450308, 0x450308, 0x450308, 0x808080);
    for (COLORREF& shadow : p.crShadow)
        shadow = kSkinKeyColor;
    p.nBackDrawType = 1;
    p.nBackImageFillType = 0;
    p.nBackImageAlignFormat = DT_CENTER | DT_VCENTER;
    p.nBackImageBlockCount = 4;
    ThemeBlockTable::ForCount(4, &p.blocks);
    ThemeSetStateColors(p.crBack, 0xFFC040, 0xFF8000, 0x40C0FF, 0xC0C0C0);
    p.crOutlineLT = 0xC0C0C0;
    p.crOutlineRB = 0x000000;
    p.nOutlineThick = 2;
    p.nEdgeRoundValue = 0;
    p.nDisplayState = kStateNormal;
    p.nMouseDown = 0;
    p.nHover = 0;
    p.rcSkinPos.SetRect(-1, -1, -1, -1);
}

void CThemeButton::SetCaption(CString caption)
{
    m_Property.strCaption = caption;
    Redraw();
}

// Like the other colour and font setters, this stores values without a repaint; a caller whose
// button is already showing has to ask for one.
void CThemeButton::SetFontColor(COLORREF normal, COLORREF hover, COLORREF pressed, COLORREF selected)
{
    ThemeSetStateColors(m_Property.crFont, normal, hover, pressed, selected);
}

void CThemeButton::SetShadowColor(COLORREF normal, COLORREF hover, COLORREF pressed, COLORREF selected)
{
    ThemeSetStateColors(m_Property.crShadow, normal, hover, pressed, selected);
}

void CThemeButton::SetFontStyle(int size, int bold, COLORREF color, COLORREF shadow, UINT format)
{
    m_Property.nFontSize = size;
    m_Property.nFontBold = bold;
    m_Property.nAlignFormat = format;
    for (int state = 0; state < 4; ++state) {
        m_Property.crFont[state] = color;
        m_Property.crShadow[state] = shadow;
    }
}

void CThemeButton::SetBackColor(COLORREF normal, COLORREF hover, COLORREF pressed, COLORREF selected)
{
    m_Property.nBackDrawType = 1;
    ThemeSetStateColors(m_Property.crBack, normal, hover, pressed, selected);
}

BOOL CThemeButton::SetBackImage(CString file)
{
    m_strBackImageFile = file;
    CBitmap image;
    const BOOL loaded = gf_LoadPictureFile(file, &image);
    return TakeBackImage(image, loaded);
}

BOOL CThemeButton::SetBackImage(UINT bitmapId)
{
    m_strBackImageFile.Empty();
    CBitmap image;
    const BOOL loaded = image.LoadBitmap(bitmapId);
    return TakeBackImage(image, loaded);
}

// Both SetBackImage overloads end here. The old strip goes even if the load failed, and the button
// is then left without a background. Detach hands the handle over to bmpBack; otherwise the
// caller's local CBitmap would delete it on return.
BOOL CThemeButton::TakeBackImage(CBitmap& image, BOOL loaded)
{
    m_Property.bmpBack.DeleteObject();
    if (loaded)
        m_Property.bmpBack.Attach(image.Detach());
    m_Property.nBackDrawType = loaded ? 2 : 0;
    if (GetSafeHwnd())
        Invalidate(FALSE);
    return loaded;
}

void CThemeButton::SetBackImageBlockCount(int count)
{
    if (ThemeBlockTable::ForCount(count, &m_Property.blocks))
        m_Property.nBackImageBlockCount = count;
}

void CThemeButton::SetToolTipText(CString text)
{
    if (!m_ToolTip.GetSafeHwnd())
        m_ToolTip.SetTipText(this, reinterpret_cast<UINT_PTR>(m_hWnd), text);
    else
        m_ToolTip.ReplaceTipText(text);
}

void CThemeButton::SetSelected(BOOL selected)
{
    m_nSelected = selected & 0xFF;
    m_Property.nDisplayState = m_nSelected ? kStateSelected : kStateNormal;
    Redraw();
}

void CThemeButton::SetCheck(BOOL toggled)
{
    m_nToggled = toggled & 0xFF;
    m_Property.nDisplayState = m_nToggled ? kStateSelected : kStateNormal;
    Redraw();
}

CRect* CThemeButton::GetRectInParent(CRect* out) const
{
    CRect window;
    GetWindowRect(&window);
    CRect parent;
    if (CWnd* owner = GetParent())
        owner->GetWindowRect(&parent);
    // Measured from the parent's window corner, not its client area: a button at screen (130, 250)
    // in a parent at (100, 200) gives left 30, top 50.
    window.OffsetRect(-parent.left, -parent.top);
    *out = window;
    return out;
}

void CThemeButton::PopupMenu()
{
    if (!m_pMenu)
        return;
    // The bottom-left corner relative to the parent's window origin, which TrackPopup adds back:
    // the menu lands exactly under the button's left edge on screen.
    CRect inParent;
    GetRectInParent(&inParent);
    m_pMenu->TrackPopup(inParent.left, inParent.bottom);
}

void CThemeButton::RemoveToolTip() { m_ToolTip.OnOwnerDestroy(); }

void CThemeButton::Redraw()
{
    if (!GetSafeHwnd())
        return;
    // With no background of its own the button shows the parent's pixels, and OnEraseBkgnd clears
    // nothing. The parent must repaint this area too, or the old caption would remain under the
    // new one.
    if (m_Property.nBackDrawType == 0) {
        if (CWnd* parent = GetParent()) {
            CRect under;
            GetWindowRect(&under);
            parent->ScreenToClient(&under);
            parent->InvalidateRect(&under, TRUE);
        }
    }
    Invalidate(FALSE);
}

CRect CThemeButton::GetCaptionRect(int state) const
{
    CRect client;
    GetClientRect(&client);
    const CRect& area = m_Property.rcCaptionArea;
    CRect rect = gf_GetOffsetRect(area.left, area.top, area.right, area.bottom, const_cast<CThemeButton*>(this));
    // A caption area that resolves to a negative left, or to a top below -1, falls back to the
    // whole client area; a top of exactly -1 is accepted.
    if (rect.left < 0 || rect.top < -1)
        rect = client;
    if (state == kStatePressed)
        rect.OffsetRect(1, 1);
    return rect;
}

CRect CThemeButton::GetBlockRect(int state) const
{
    BITMAP info {};
    if (!m_Property.bmpBack.GetSafeHandle() || !m_Property.bmpBack.GetBitmap(&info) || m_Property.nBackImageBlockCount < 1)
        return CRect();
    const int width = info.bmWidth / m_Property.nBackImageBlockCount;
    // With a 400 by 30 strip, 4 blocks and the pressed state, the width is 100 and the block 2,
    // giving (200, 0, 300, 30).
    const int block = m_Property.blocks.block[state & 3];
    return CRect(width * block, 0, width * (block + 1), info.bmHeight);
}

LRESULT CThemeButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The tip is served before the base class, because a handler run by the base call may let the
    // parent destroy the button.
    if (m_ToolTip.GetSafeHwnd()) {
        switch (message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
            m_ToolTip.SetDelayTime(100);
            m_ToolTip.RelayOwnerMessage(this, message, wParam, lParam);
            break;
        case WM_MOUSEHOVER: {
            m_ToolTip.SetDelayTime(100);
            MSG msg { m_hWnd, message, wParam, lParam, 0, {} };
            m_ToolTip.RelayEvent(&msg);
            break;
        }
        default:
            // Hiding and disabling take the tip away.
            m_ToolTip.RelayOwnerMessage(this, message, wParam, lParam);
            break;
        }
    }
    return CButton::WindowProc(message, wParam, lParam);
}

void CThemeButton::OnPaint()
{
    CPaintDC dc(this);
    Paint(&dc);
}

void CThemeButton::Paint(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    const int state = m_Property.nDisplayState & 3;
    // Mode 0 matches neither branch: only the caption is drawn, over what the parent painted.
    if (m_Property.nBackDrawType == 1)
        DrawBackColor(dc, client);
    else if (m_Property.nBackDrawType == 2)
        ThemeDrawStripBlock(dc, &m_Property.bmpBack, m_Property.nBackImageBlockCount, m_Property.blocks.block[state],
            m_Property.nBackImageFillType, m_Property.nBackImageAlignFormat, client);
    DrawCaption(dc);
}

void CThemeButton::DrawBackColor(CDC* dc, const CRect& rect)
{
    const int state = m_Property.nDisplayState & 3;
    if (m_Property.nEdgeRoundValue > 0) {
        gf_DrawRoundRect(dc, m_Property.crBack[state], m_Property.crOutlineLT, m_Property.nOutlineThick, m_Property.nEdgeRoundValue, rect);
        return;
    }
    // Swapping the two edge colours makes the button look pushed in: with the default colours the
    // grey edge moves from top-left to bottom-right and the black one the other way.
    const bool sunken = state == kStatePressed;
    gf_DrawFilledRect(dc, m_Property.crBack[state], sunken ? m_Property.crOutlineRB : m_Property.crOutlineLT,
        sunken ? m_Property.crOutlineLT : m_Property.crOutlineRB, m_Property.nOutlineThick, rect);
}

void CThemeButton::DrawCaption(CDC* dc)
{
    const int state = m_Property.nDisplayState & 3;
    ThemeCaptionStyle style;
    style.fontSize = m_Property.nFontSize;
    style.bold = m_Property.nFontBold;
    style.color = m_Property.crFont[state];
    style.shadow = m_Property.crShadow[state];
    style.format = m_Property.nAlignFormat;
    ThemeDrawCaption(dc, m_Property.strCaption, GetCaptionRect(state), style);
}

void CThemeButton::TrackMouse()
{
    if (!GetSafeHwnd() || !IsWindowEnabled())
        return;
    // A TrackMouseEvent request is used up when its message arrives, so both are armed again on
    // mouse moves. Hover comes once the pointer has rested for 10 milliseconds.
    TRACKMOUSEEVENT hover { sizeof(TRACKMOUSEEVENT), TME_HOVER, m_hWnd, 10 };
    ::TrackMouseEvent(&hover);
    TRACKMOUSEEVENT leave { sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0 };
    ::TrackMouseEvent(&leave);
}

void CThemeButton::PostToParent(UINT message, CPoint point)
{
    // Posted, so the parent handles it after the current message. Each coordinate is cut to 16
    // bits: x = -3 travels as 0xFFFD and must be read back as signed.
    if (CWnd* parent = GetParent())
        parent->PostMessage(message, static_cast<WPARAM>(GetDlgCtrlID()), MAKELPARAM(point.x, point.y));
}

int CThemeButton::OnCreate(LPCREATESTRUCT cs) { return CButton::OnCreate(cs) == -1 ? -1 : 0; }

void CThemeButton::OnSize(UINT type, int cx, int cy)
{
    CButton::OnSize(type, cx, cy);
    if (cx >= 8 && cy >= 8) {
        Invalidate(TRUE);
        m_ToolTip.OnOwnerSize(cx, cy);
    }
}

void CThemeButton::OnDestroy()
{
    CButton::OnDestroy();
    m_ToolTip.OnOwnerDestroy();
}

void CThemeButton::OnMouseHover(UINT, CPoint)
{
    ST_SKIN_PROPERTY& p = m_Property;
    if (m_nSelected) {
        // Hovered all the same, so that a press shows the pressed look until the release.
        p.nHover = 1;
        p.nDisplayState = kStateSelected;
        Redraw();
        return;
    }
    if (m_nToggled)
        return;
    p.nHover = 1;
    // With the left button held, resting over the control shows the pressed look, even if the drag
    // began outside, since OnMouseMove reads the flag afresh.
    if (p.nMouseDown) {
        p.nDisplayState = kStatePressed;
        Redraw();
    } else if (p.nDisplayState != kStateHover) {
        // Hover is reported again after further moves, so an unchanged state skips the repaint.
        p.nDisplayState = kStateHover;
        Redraw();
    }
}

void CThemeButton::OnMouseLeave()
{
    ST_SKIN_PROPERTY& p = m_Property;
    if (m_nSelected) {
        p.nHover = 0;
        p.nMouseDown = 0;
        p.nDisplayState = kStateSelected;
        Invalidate(FALSE);
        return;
    }
    if (m_nToggled)
        return;
    p.nHover = 0;
    p.nMouseDown = 0;
    p.nDisplayState = kStateNormal;
    Redraw();
}

void CThemeButton::OnMouseMove(UINT flags, CPoint point)
{
    // A toggled button is not tracked and posts no move message, unless it is also selected.
    if (m_nToggled && !m_nSelected)
        return;
    m_Property.nMouseDown = (flags & MK_LBUTTON) ? 1 : 0;
    TrackMouse();
    CButton::OnMouseMove(flags, point);
    PostToParent(WM_USER_BUTTON_MOUSEMOVE, point);
}

void CThemeButton::OnLButtonDown(UINT flags, CPoint point)
{
    m_Property.nMouseDown = 1;
    m_Property.nDisplayState = m_Property.nHover ? kStatePressed : kStateNormal;
    Redraw();
    PostToParent(WM_USER_BUTTON_LBUTTONDOWN, point);
    CButton::OnLButtonDown(flags, point);
    PopupMenu();
}

void CThemeButton::OnLButtonUp(UINT flags, CPoint point)
{
    ST_SKIN_PROPERTY& p = m_Property;
    p.nMouseDown = 0;
    p.nDisplayState = p.nHover ? kStateHover : kStateNormal;
    // Selection outranks toggling: a selected button keeps its look and m_nToggled is not flipped.
    // Otherwise, in toggle mode, a release turns 0 into 1 and the next one back into 0.
    if (m_nSelected) {
        p.nDisplayState = kStateSelected;
    } else if (m_nToggleMode) {
        m_nToggled = !m_nToggled;
        p.nDisplayState = m_nToggled ? kStateSelected : kStateNormal;
    }
    Redraw();
    // The parent may destroy the button when it hears of the click; only the handle is kept.
    HWND self = m_hWnd;
    HWND parent = ::GetParent(self);
    const int id = GetDlgCtrlID();
    CButton::OnLButtonUp(flags, point);
    // The click may have closed the parent as well, so its handle is tested before posting.
    if (parent && ::IsWindow(parent))
        ::PostMessageW(parent, WM_USER_BUTTON_LBUTTONUP, static_cast<WPARAM>(id), MAKELPARAM(point.x, point.y));
}

// Reporting the background as erased stops Windows from filling it before OnPaint, which would
// flicker.
BOOL CThemeButton::OnEraseBkgnd(CDC*) { return TRUE; }

void CThemeButton::OnLButtonDblClk(UINT flags, CPoint point)
{
    // The second press of a double-click arrives here and not in OnLButtonDown, so it sets no
    // pressed look and opens no menu.
    CButton::OnLButtonDblClk(flags, point);
    PostToParent(WM_USER_BUTTON_LBUTTONDBLCLK, point);
}

void CThemeButton::OnEnable(BOOL enable)
{
    CButton::OnEnable(enable);
    Redraw();
}
