/*
 * Draws a check box itself: a background, then a mark at the left and the caption beside it. In
 * the push-like look there is no mark, and a checked box is shown as pressed instead. Mouse
 * handlers keep a display state, as in the push button, and a release inside the control flips
 * nChecked. Paint takes its rectangles from GetMarkRect and GetTextRect, the latter building on
 * the former, and its caption colours from DrawingState.
 */
#include "ThemeCheck.h"

#include "SkinPosition.h"
#include "ThemeDraw.h"

IMPLEMENT_DYNAMIC(CThemeCheck, CButton)

BEGIN_MESSAGE_MAP(CThemeCheck, CButton)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_DESTROY()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEHOVER()
    ON_WM_MOUSELEAVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CThemeCheck::CThemeCheck() { ResetCommon(0x450308, 12); }

CThemeCheck::~CThemeCheck() = default;

BOOL CThemeCheck::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext*)
{
    return CButton::Create(L"", style | BS_OWNERDRAW, rect, parent, id);
}

BOOL CThemeCheck::PreCreateWindow(CREATESTRUCT& cs)
{
    // BS_PUSHLIKE is noticed only for boxes created in code; a dialog template control that is
    // subclassed does not get here. ResetCommon clears nPushLike, so a later ResetSkin drops the
    // style's effect.
    if (cs.style & BS_PUSHLIKE)
        m_Property.nPushLike = 1;
    return CButton::PreCreateWindow(cs);
}

void CThemeCheck::PreSubclassWindow()
{
    ModifyStyle(0, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
}

void CThemeCheck::ResetSkin() { ResetCommon(0x450308, 12); }

void CThemeCheck::ResetCommon(COLORREF mark, int markSize)
{
    ST_SKIN_PROPERTY& p = m_Property;
    // The draw types tell which bitmaps are in use, so both tests come before the types are set
    // back to 1 below. The checked flag and the caption survive the reset.
    if (p.nBackDrawType == 2)
        p.bmpBack.DeleteObject();
    if (p.nMarkDrawType == 2)
        p.bmpMark.DeleteObject();
    p.rcCaptionArea.SetRect(0, 0, 0, 0);
    p.nAlignFormat = DT_VCENTER;
    p.nFontSize = 12;
    p.nFontBold = 0;
    ThemeSetStateColors(p.crFont, 0x450308, 0x450308, 0x450308, 0xFFFFFF);
    for (COLORREF& shadow : p.crShadow)
        shadow = kSkinKeyColor;
    p.nBackDrawType = 1;
    p.nBackImageFillType = 0;
    p.nBackImageAlignFormat = DT_CENTER | DT_VCENTER;
    p.nBackImageBlockCount = 4;
    ThemeBlockTable::ForCount(4, &p.blocks);
    ThemeSetStateColors(p.crBack, 0xE3E1D6, 0xE3E1D6, 0xE3E1D6, 0xC0C0C0);
    p.crOutlineLT = 0xA47B4E;
    p.crOutlineRB = 0xC8C3C0;
    p.nOutlineThick = 0;
    p.nEdgeRoundValue = 0;
    p.nDisplayState = 0;
    p.nMouseDown = 0;
    p.nHover = 0;
    p.nPushLike = 0;
    p.nMarkDrawType = 1;
    p.crMark = mark;
    p.nMarkSize = markSize;
    p.rcSkinPos.SetRect(-1, -1, -1, -1);
}

void CThemeCheck::SetCheck(int checked)
{
    m_Property.nChecked = checked;
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void CThemeCheck::ToggleCheck()
{
    m_Property.nChecked = !m_Property.nChecked;
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void CThemeCheck::SetMarkDrawType(int type)
{
    m_Property.nMarkDrawType = type;
    // Without a mark, the push-like look has to show the checked state. Choosing another type
    // later does not clear the flag; ResetCommon does.
    if (type == 0)
        m_Property.nPushLike = 1;
}

// Unlike a failed background, a failed mark leaves the one before it in place, with its size and
// draw type. On success the mark size becomes the image height, so a 32 by 16 image gives 16, and
// GetMarkRect and the text position follow it.
BOOL CThemeCheck::LoadMark(CBitmap&& image, BOOL loaded)
{
    BITMAP info {};
    if (!loaded || !image.GetBitmap(&info) || info.bmHeight <= 0)
        return FALSE;
    m_Property.bmpMark.DeleteObject();
    m_Property.bmpMark.Attach(image.Detach());
    m_Property.nMarkDrawType = 2;
    m_Property.nMarkSize = info.bmHeight;
    return TRUE;
}

BOOL CThemeCheck::SetMarkImage(CString file)
{
    CBitmap image;
    const BOOL loaded = gf_LoadPictureFile(file, &image);
    return LoadMark(std::move(image), loaded);
}

BOOL CThemeCheck::SetMarkImage(UINT bitmapId)
{
    CBitmap image;
    const BOOL loaded = image.LoadBitmap(bitmapId);
    return LoadMark(std::move(image), loaded);
}

BOOL CThemeCheck::SetBackImage(CString file)
{
    CBitmap image;
    const BOOL loaded = gf_LoadPictureFile(file, &image);
    m_Property.bmpBack.DeleteObject();
    if (loaded)
        m_Property.bmpBack.Attach(image.Detach());
    m_Property.nBackDrawType = loaded ? 2 : 0;
    return loaded;
}

BOOL CThemeCheck::SetBackImage(UINT bitmapId)
{
    CBitmap image;
    const BOOL loaded = image.LoadBitmap(bitmapId);
    m_Property.bmpBack.DeleteObject();
    if (loaded)
        m_Property.bmpBack.Attach(image.Detach());
    m_Property.nBackDrawType = loaded ? 2 : 0;
    return loaded;
}

void CThemeCheck::SetToolTipText(CString text)
{
    if (!m_ToolTip.GetSafeHwnd())
        m_ToolTip.SetTipText(this, reinterpret_cast<UINT_PTR>(m_hWnd), text);
    else
        m_ToolTip.ReplaceTipText(text);
}

void CThemeCheck::SetFontColor(COLORREF normal, COLORREF hover, COLORREF pressed, COLORREF disabled)
{
    ThemeSetStateColors(m_Property.crFont, normal, hover, pressed, disabled);
}

void CThemeCheck::SetShadowColor(COLORREF normal, COLORREF hover, COLORREF pressed, COLORREF disabled)
{
    ThemeSetStateColors(m_Property.crShadow, normal, hover, pressed, disabled);
}

void CThemeCheck::SetBackColor(COLORREF normal, COLORREF hover, COLORREF pressed, COLORREF disabled)
{
    m_Property.nBackDrawType = 1;
    ThemeSetStateColors(m_Property.crBack, normal, hover, pressed, disabled);
}

void CThemeCheck::SetBackImageBlockCount(int count)
{
    if (ThemeBlockTable::ForCount(count, &m_Property.blocks))
        m_Property.nBackImageBlockCount = count;
}

void CThemeCheck::Redraw()
{
    if (!GetSafeHwnd())
        return;
    // Mode 0 paints no background, so the parent has to repaint this area or the earlier mark and
    // caption would show behind the new ones.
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

int CThemeCheck::DrawingState() const
{
    const int state = m_Property.nDisplayState & 3;
    // Only the resting state is replaced: a checked push-like box reads as pressed at rest, but
    // stays at hover (1) under the pointer and at 3 when disabled.
    return m_Property.nPushLike && m_Property.nChecked && state == kStateNormal ? kStatePressed : state;
}

CRect CThemeCheck::GetMarkRect() const
{
    CRect client;
    GetClientRect(&client);
    const int size = m_Property.nMarkSize;
    // The 4-pixel inset applies only when there is a background. With one, a client height of 20,
    // a mark of 12 and DT_VCENTER, top is 10 - 6 = 4 and the box is (4, 4, 16, 16).
    const int left = m_Property.nBackDrawType != 0 ? 4 : 0;
    int top = 0;
    if (m_Property.nAlignFormat & DT_BOTTOM)
        top = client.bottom - size;
    else if (m_Property.nAlignFormat & DT_VCENTER)
        top = client.Height() / 2 - size / 2;
    return CRect(left, top, left + size, top + size);
}

CRect CThemeCheck::GetTextRect() const
{
    CRect rect;
    GetClientRect(&rect);
    if (!m_Property.nPushLike) {
        // The text starts 5 pixels after the mark, so at 21 when the mark ends at 16. A push-like
        // box has no mark and uses the full width.
        rect.left = GetMarkRect().right + 5;
        if (m_Property.nBackDrawType != 0)
            rect.right -= 4;
    }
    const CRect& area = m_Property.rcCaptionArea;
    CRect absolute = gf_GetOffsetRect(area.left, area.top, area.right, area.bottom, const_cast<CThemeCheck*>(this));
    if (absolute.left > 0)
        rect = absolute;
    if (DrawingState() == kStatePressed)
        rect.OffsetRect(1, 1);
    return rect;
}

LRESULT CThemeCheck::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    m_ToolTip.RelayOwnerMessage(this, message, wParam, lParam);
    return CButton::WindowProc(message, wParam, lParam);
}

void CThemeCheck::OnPaint()
{
    CPaintDC dc(this);
    Paint(&dc);
}

void CThemeCheck::Paint(CDC* dc)
{
    ST_SKIN_PROPERTY& p = m_Property;
    // The mouse handlers do not set state 3; disabling takes effect here, and the fourth colour or
    // block entry is then used.
    if (!IsWindowEnabled())
        p.nDisplayState = 3;
    CRect client;
    GetClientRect(&client);
    const int state = p.nDisplayState & 3;
    // With square edges, a checked push-like box keeps the pressed fill and swapped edges in the
    // other states too. The strip below is stricter: it shows the pressed block only at rest, so
    // hover gets the hover block.
    const bool latched = p.nPushLike && p.nChecked && state != kStatePressed;
    if (p.nBackDrawType == 1) {
        if (p.nEdgeRoundValue > 0) {
            gf_DrawRoundRect(dc, p.crBack[state], p.crOutlineLT, p.nOutlineThick, p.nEdgeRoundValue, client);
        } else {
            const bool sunken = state == kStatePressed || latched;
            const COLORREF fill = latched ? p.crBack[kStatePressed] : p.crBack[state];
            gf_DrawFilledRect(dc, fill, sunken ? p.crOutlineRB : p.crOutlineLT, sunken ? p.crOutlineLT : p.crOutlineRB, p.nOutlineThick, client);
        }
    } else if (p.nBackDrawType == 2) {
        const int blockState = p.nPushLike && p.nChecked && state == kStateNormal ? kStatePressed : state;
        ThemeDrawStripBlock(dc, &p.bmpBack, p.nBackImageBlockCount, p.blocks.block[blockState], p.nBackImageFillType,
            p.nBackImageAlignFormat, client);
    }
    if (!p.nPushLike && p.nMarkSize > 0) {
        if (p.nMarkDrawType == 1)
            DrawMark(dc, GetMarkRect());
        else if (p.nMarkDrawType == 2)
            DrawMarkImage(dc, GetMarkRect());
    }
    const int d = DrawingState();
    const CRect text = GetTextRect();
    const UINT format = p.nAlignFormat | DT_SINGLELINE;
    // The key colour means no shadow. A shadow is drawn first, one pixel right and down, so that
    // the caption lies over it.
    if (p.crShadow[d] != kSkinKeyColor) {
        CRect shadow = text;
        shadow.OffsetRect(1, 1);
        gf_DrawMultiLineText(dc, p.strCaption, p.nFontSize, p.crShadow[d], shadow, format, p.nFontBold);
    }
    gf_DrawMultiLineText(dc, p.strCaption, p.nFontSize, p.crFont[d], text, format, p.nFontBold);
}

void CThemeCheck::DrawMark(CDC* dc, const CRect& box)
{
    dc->FillSolidRect(&box, 0xFFFFFF);
    gf_DrawRectOutline(box.left, box.top, box.right, box.bottom, m_Property.crOutlineLT, m_Property.crOutlineLT, m_Property.crOutlineRB,
        m_Property.crOutlineRB, dc);
    // The box is drawn either way; the cross comes only when checked. For a box of (4, 4, 16, 16)
    // its strokes run from (7, 7) to (13, 13) and from (7, 13) to (13, 7).
    if (!m_Property.nChecked)
        return;
    gf_DrawLine(box.left + 3, box.top + 3, box.right - 3, box.bottom - 3, m_Property.crMark, 2, dc);
    gf_DrawLine(box.left + 3, box.bottom - 3, box.right - 3, box.top + 3, m_Property.crMark, 2, dc);
}

void CThemeCheck::DrawMarkImage(CDC* dc, const CRect& box)
{
    BITMAP info {};
    if (!m_Property.bmpMark.GetSafeHandle() || !m_Property.bmpMark.GetBitmap(&info))
        return;
    // The left half is unchecked, the right half checked: in a 32 by 16 image the checked source
    // is (16, 0, 32, 16). With an odd width the last column is unused.
    const int half = info.bmWidth / 2;
    if (half <= 0 || info.bmHeight <= 0)
        return;
    const CRect source = m_Property.nChecked ? CRect(half, 0, half * 2, info.bmHeight) : CRect(0, 0, half, info.bmHeight);
    // The box takes the half's width: the half is drawn at its own size from the box's corner.
    gf_DrawTransparentBlock(&m_Property.bmpMark, source, CRect(box.left, box.top, box.left + half, box.top + info.bmHeight), dc);
}

void CThemeCheck::TrackMouse()
{
    if (!GetSafeHwnd() || !IsWindowEnabled())
        return;
    // Each request ends with its message, so every mouse move arms both again; without that, a
    // second hover or leave would not be reported.
    TRACKMOUSEEVENT hover { sizeof(TRACKMOUSEEVENT), TME_HOVER, m_hWnd, 10 };
    ::TrackMouseEvent(&hover);
    TRACKMOUSEEVENT leave { sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0 };
    ::TrackMouseEvent(&leave);
}

int CThemeCheck::OnCreate(LPCREATESTRUCT cs) { return CButton::OnCreate(cs) == -1 ? -1 : 0; }

void CThemeCheck::OnSize(UINT type, int cx, int cy)
{
    CButton::OnSize(type, cx, cy);
    if (cx >= 8 && cy >= 8) {
        Invalidate(TRUE);
        m_ToolTip.OnOwnerSize(cx, cy);
    }
}

BOOL CThemeCheck::OnEraseBkgnd(CDC*) { return TRUE; }

void CThemeCheck::OnDestroy()
{
    CButton::OnDestroy();
    m_ToolTip.OnOwnerDestroy();
}

void CThemeCheck::OnMouseMove(UINT flags, CPoint point)
{
    m_Property.nMouseDown = (flags & MK_LBUTTON) ? 1 : 0;
    TrackMouse();
    CButton::OnMouseMove(flags, point);
}

void CThemeCheck::OnMouseHover(UINT, CPoint)
{
    ST_SKIN_PROPERTY& p = m_Property;
    p.nHover = 1;
    if (p.nMouseDown) {
        p.nDisplayState = kStatePressed;
        Redraw();
    } else if (p.nDisplayState != kStateHover) {
        p.nDisplayState = kStateHover;
        Redraw();
    }
}

void CThemeCheck::OnMouseLeave()
{
    m_Property.nHover = 0;
    // Leaving cancels the pressed look, not the check: nChecked stays as it was.
    m_Property.nMouseDown = 0;
    m_Property.nDisplayState = kStateNormal;
    Invalidate(FALSE);
}

void CThemeCheck::OnLButtonDown(UINT flags, CPoint point)
{
    m_Property.nMouseDown = 1;
    m_Property.nDisplayState = m_Property.nHover ? kStatePressed : kStateNormal;
    Redraw();
    CButton::OnLButtonDown(flags, point);
}

void CThemeCheck::OnLButtonUp(UINT flags, CPoint point)
{
    ST_SKIN_PROPERTY& p = m_Property;
    p.nMouseDown = 0;
    p.nDisplayState = p.nHover ? kStateHover : kStateNormal;
    // Whether or not the mouse rested long enough to hover, a release over the box toggles it,
    // as the BN_CLICKED that the base sends for it says.
    CRect client;
    GetClientRect(&client);
    // A press may be dragged off the box and released outside, which must not toggle it. PtInRect
    // leaves out the right and bottom edges: in a box 100 wide, x = 100 is outside.
    if (client.PtInRect(point))
        p.nChecked = !p.nChecked;
    Redraw();
    // Called last: the base sends BN_CLICKED from here, so the parent's handler must already find
    // the new nChecked, and it may destroy the control.
    CButton::OnLButtonUp(flags, point);
}
