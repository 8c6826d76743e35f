/*
 * Runs a scroll bar built from three child buttons, a thumb and two arrows, over a painted track.
 * Mouse messages on the track and WM_USER_BUTTON messages from the children become a new m_nPos,
 * which is reported to the parent as NM_CUSTOMDRAW. Layout places the buttons from m_nPos, while a
 * drag places the thumb from the mouse point. A held arrow steps once, waits on a delay timer,
 * then steps on a repeat timer. The button objects live from OnCreate to PostNcDestroy, and part
 * images can be set only while they exist.
 */
#include "ThemeScroll.h"

#include "ThemeButton.h"
#include "ThemeDraw.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CThemeScroll, CWnd)

BEGIN_MESSAGE_MAP(CThemeScroll, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_MESSAGE(WM_USER_BUTTON_LBUTTONDOWN, &CThemeScroll::OnButtonDown)
    ON_MESSAGE(WM_USER_BUTTON_LBUTTONDBLCLK, &CThemeScroll::OnButtonDblClk)
    ON_MESSAGE(WM_USER_BUTTON_LBUTTONUP, &CThemeScroll::OnButtonUp)
    ON_MESSAGE(WM_USER_BUTTON_MOUSEMOVE, &CThemeScroll::OnButtonMouseMove)
END_MESSAGE_MAP()

namespace {

// CreateButtons indexes this with the same index as m_Parts, so the order must stay thumb,
// previous, next. The message handlers tell the buttons apart by these ids.
constexpr UINT kPartIds[3] = { IDC_SCROLL_THUMB, IDC_SCROLL_PREV, IDC_SCROLL_NEXT };

// Milliseconds: a held arrow waits half a second before its first repeated step, then steps about
// 20 times a second.
constexpr UINT kDelay = 500;
constexpr UINT kRepeat = 50;

} // namespace

CThemeScroll::CThemeScroll() { ResetSkin(); }

CThemeScroll::~CThemeScroll()
{
    // While the object is whole: destroying the children's windows sends this one messages.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CThemeScroll::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext*)
{
    return CWnd::Create(nullptr, nullptr, style, rect, parent, id);
}

// Resets looks and part sizes but leaves range and position alone. The buttons are not moved here;
// the new sizes take effect at the next Layout.
void CThemeScroll::ResetSkin()
{
    for (Part& part : m_Parts) {
        if (part.button)
            part.button->ResetSkin();
        part.imageId = 0;
        part.imageFile.Empty();
        part.blockCount = 4;
        part.size = CSize(20, 20);
    }
    // The thumb is longer than the arrows, so this replaces the size the loop has just given it.
    m_Parts[kThumb].size = CSize(20, 30);
    // Type 2 means bmpBack holds the track's image, so it must be freed before the type that
    // records this is overwritten.
    if (m_Property.nBackDrawType == 2)
        m_Property.bmpBack.DeleteObject();
    m_Property.nBackDrawType = 1;
    m_Property.rcSkinPos.SetRect(-1, -1, -1, -1);
    m_nBackImageFillType = 0;
    m_nBackImageAlignFormat = DT_CENTER | DT_VCENTER;
    m_crBack = 0xFFFFFF;
    m_crOutlineLT = 0xC8C8C8;
    m_crOutlineRB = 0xC8C8C8;
    m_nOutlineThick = 1;
    m_nEdgeRoundValue = 0;
    m_nDragging = 0;
}

// Places the thumb without telling the parent, unlike steps, clicks and drags, so a parent may
// call it from its own handler without causing another notification. The value is not clamped.
void CThemeScroll::SetPos(int position)
{
    m_nPos = position;
    Layout();
}

void CThemeScroll::SetRange(int minimum, int maximum)
{
    m_nRangeMin = minimum;
    m_nRangeMax = maximum;
    Layout();
}

void CThemeScroll::SetRangeMin(int minimum)
{
    m_nRangeMin = minimum;
    Layout();
}

void CThemeScroll::SetRangeMax(int maximum)
{
    m_nRangeMax = maximum;
    Layout();
}

void CThemeScroll::GetRange(int* minimum, int* maximum) const
{
    GetRangeMin(minimum);
    GetRangeMax(maximum);
}

void CThemeScroll::GetRangeMin(int* minimum) const
{
    if (minimum)
        *minimum = m_nRangeMin;
}

void CThemeScroll::GetRangeMax(int* maximum) const
{
    if (maximum)
        *maximum = m_nRangeMax;
}

// A unit below 1 is ignored and the old one stays, since zero would leave the arrows without
// effect and a negative one would reverse them.
void CThemeScroll::SetLineUnit(int unit)
{
    if (unit >= 1)
        m_nLineUnit = unit;
}

void CThemeScroll::SetBackColor(COLORREF color)
{
    m_Property.nBackDrawType = 1;
    m_crBack = color;
}

BOOL CThemeScroll::SetBackImage(CString file)
{
    if (m_Property.nBackDrawType == 2)
        m_Property.bmpBack.DeleteObject();
    const BOOL ok = gf_LoadPictureFile(file, &m_Property.bmpBack);
    // By now the previous image is gone, so a failed load falls back to the plain colour.
    m_Property.nBackDrawType = ok ? 2 : 1;
    return ok;
}

BOOL CThemeScroll::SetBackImage(UINT bitmapId)
{
    if (m_Property.nBackDrawType == 2)
        m_Property.bmpBack.DeleteObject();
    CBitmap image;
    const BOOL ok = image.LoadBitmap(bitmapId);
    if (ok) {
        // Attach needs an empty object, so whatever bmpBack still holds goes first. Detach leaves
        // the local bitmap with nothing to delete when it goes out of scope.
        m_Property.bmpBack.DeleteObject();
        m_Property.bmpBack.Attach(image.Detach());
    }
    m_Property.nBackDrawType = ok ? 2 : 1;
    return ok;
}

// Fails while the button does not exist, that is before OnCreate has run. The button loads the
// picture for itself; the source is remembered here because UpdatePartSize loads it again to
// measure it.
BOOL CThemeScroll::SetPartImage(PartIndex index, CString file)
{
    Part& part = m_Parts[index];
    if (!part.button || !part.button->SetBackImage(file))
        return FALSE;
    part.button->SetCaption(L"");
    part.imageFile = file;
    // UpdatePartSize tries the id first, so an old id left here would win over the new file.
    part.imageId = 0;
    UpdatePartSize(index);
    Layout();
    return TRUE;
}

BOOL CThemeScroll::SetPartImage(PartIndex index, UINT bitmapId)
{
    Part& part = m_Parts[index];
    if (!part.button || !part.button->SetBackImage(bitmapId))
        return FALSE;
    part.button->SetCaption(L"");
    part.imageFile.Empty();
    part.imageId = bitmapId;
    UpdatePartSize(index);
    Layout();
    return TRUE;
}

BOOL CThemeScroll::SetBarImage(CString file) { return SetPartImage(kThumb, file); }
BOOL CThemeScroll::SetBarImage(UINT bitmapId) { return SetPartImage(kThumb, bitmapId); }
BOOL CThemeScroll::SetPrevImage(CString file) { return SetPartImage(kPrev, file); }
BOOL CThemeScroll::SetPrevImage(UINT bitmapId) { return SetPartImage(kPrev, bitmapId); }
BOOL CThemeScroll::SetNextImage(CString file) { return SetPartImage(kNext, file); }
BOOL CThemeScroll::SetNextImage(UINT bitmapId) { return SetPartImage(kNext, bitmapId); }

void CThemeScroll::SetPartBlockCount(PartIndex index, int count)
{
    // The table serves only to check the count. A rejected count leaves the part as it was, which
    // also guards blockCount, the divisor in UpdatePartSize.
    ThemeBlockTable table;
    if (!ThemeBlockTable::ForCount(count, &table))
        return;
    Part& part = m_Parts[index];
    if (part.button)
        part.button->SetBackImageBlockCount(count);
    part.blockCount = count;
    UpdatePartSize(index);
    Layout();
}

void CThemeScroll::SetBarImageBlockCount(int count) { SetPartBlockCount(kThumb, count); }
void CThemeScroll::SetPrevImageBlockCount(int count) { SetPartBlockCount(kPrev, count); }
void CThemeScroll::SetNextImageBlockCount(int count) { SetPartBlockCount(kNext, count); }

// Measures the part from a temporary copy of its image. The blocks lie side by side, so one
// block's width is the part's width: an 80 by 30 image with 4 blocks gives 20 by 30. If there is
// no image or it fails to load, the old size stays.
void CThemeScroll::UpdatePartSize(PartIndex index)
{
    Part& part = m_Parts[index];
    CBitmap image;
    BOOL loaded = FALSE;
    if (part.imageId != 0)
        loaded = image.LoadBitmap(part.imageId);
    else if (part.imageFile.GetLength() >= 4)
        loaded = gf_LoadPictureFile(part.imageFile, &image);
    BITMAP info {};
    if (!loaded || !image.GetBitmap(&info))
        return;
    part.size = CSize(info.bmWidth / part.blockCount, info.bmHeight);
}

void CThemeScroll::SetAutoToolTip(int enable)
{
    m_nAutoToolTip = enable;
    // The tip starts with empty text, and OnMouseMove fills in the position. Without a window only
    // the flag is stored.
    if (enable && !m_ToolTip.GetSafeHwnd() && GetSafeHwnd())
        m_ToolTip.SetTipText(this, reinterpret_cast<UINT_PTR>(m_hWnd), L"");
}

void CThemeScroll::SetToolTipText(CString text)
{
    if (!m_ToolTip.GetSafeHwnd())
        m_ToolTip.SetTipText(this, reinterpret_cast<UINT_PTR>(m_hWnd), text);
    else
        m_ToolTip.ReplaceTipText(text);
}

void CThemeScroll::RemoveToolTip() { m_ToolTip.OnOwnerDestroy(); }

LRESULT CThemeScroll::NotifyParent(int position, UINT code) { return ThemeNotifyPosition(this, position, code); }

// Does for a given window what OnButtonDown does for the previous arrow, and returns FALSE if the
// window is not that arrow. The repeat still lasts only as long as the arrow holds the mouse
// capture, because OnTimer checks for it.
BOOL CThemeScroll::PressPrev(HWND window)
{
    CThemeButton* prev = GetPrev();
    if (!prev || !window || prev->GetSafeHwnd() != window)
        return FALSE;
    StepPrev();
    SetTimer(TIMER_SCROLL_PREV_DELAY, kDelay);
    return TRUE;
}

// Reduces the layout to lengths along the scroll direction, so the conversions need not know the
// orientation. A vertical bar 200 high with a 30 high thumb and 20 high arrows gives 200, 30, 20,
// 20. Without a window the length is 0.
ThemeTrackAxis CThemeScroll::Axis() const
{
    CRect client;
    if (GetSafeHwnd())
        GetClientRect(&client);
    const CSize thumb = m_Parts[kThumb].size;
    const CSize prev = m_Parts[kPrev].size;
    const CSize next = m_Parts[kNext].size;
    if (m_nVertical)
        return { client.Height(), thumb.cy, prev.cy, next.cy };
    return { client.Width(), thumb.cx, prev.cx, next.cx };
}

int CThemeScroll::GetPixelFromPos(int position) const { return ThemeTrackPixelFromPos(Axis(), m_nRangeMin, m_nRangeMax, position); }

int CThemeScroll::GetPosFromPixel(int pixel) const { return ThemeTrackPosFromPixel(Axis(), m_nRangeMin, m_nRangeMax, pixel); }

int CThemeScroll::GetPosFromPoint(int x, int y) const { return GetPosFromPixel(m_nVertical ? y : x); }

// The value along is the leading edge in the scroll direction; across it the child is centred. A
// child wider than the bar overhangs evenly: 20 wide in a vertical bar of 16 runs from -2 to 18.
CRect CThemeScroll::ChildRect(CSize size, int along) const
{
    CRect client;
    GetClientRect(&client);
    if (m_nVertical) {
        const int left = client.CenterPoint().x - size.cx / 2;
        return { left, along, left + size.cx, along + size.cy };
    }
    const int top = client.CenterPoint().y - size.cy / 2;
    return { along, top, along + size.cx, top + size.cy };
}

CRect CThemeScroll::GetThumbRect() const
{
    const CSize thumb = m_Parts[kThumb].size;
    // The pixel for a position marks the thumb's centre, so half its length is taken off: centre
    // 100 with a 30 long thumb starts at 85.
    const int centre = GetPixelFromPos(m_nPos);
    return ChildRect(thumb, centre - (m_nVertical ? thumb.cy : thumb.cx) / 2);
}

// Works from the mouse point and the track lengths, without the range or m_nPos, so a dragged
// thumb is not tied to the pixels that whole positions map to.
CRect CThemeScroll::GetThumbRectAt(int x, int y) const
{
    CRect client;
    GetClientRect(&client);
    const int origin = m_nVertical ? client.top : client.left;
    const int pixel = m_nVertical ? y : x;
    return ChildRect(m_Parts[kThumb].size, origin + ThemeTrackThumbStartAt(Axis(), pixel - origin));
}

CRect CThemeScroll::GetPrevRect() const
{
    CRect client;
    GetClientRect(&client);
    return ChildRect(m_Parts[kPrev].size, m_nVertical ? client.top : client.left);
}

CRect CThemeScroll::GetNextRect() const
{
    CRect client;
    GetClientRect(&client);
    const CSize next = m_Parts[kNext].size;
    // The arrow ends at the far edge: 20 high in a client of 200, it starts at 180.
    return ChildRect(next, m_nVertical ? client.bottom - next.cy : client.right - next.cx);
}

void CThemeScroll::CreateButtons()
{
    for (int index = kThumb; index <= kNext; ++index) {
        Part& part = m_Parts[index];
        part.button = std::make_unique<CThemeButton>();
        // The rectangle gives only the size; the first Layout moves the button into place. This
        // window is the parent, so the button's messages arrive here.
        part.button->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(CPoint(0, 0), part.size), this, kPartIds[index]);
        part.button->SetBackColor(0xFBD3C1, 0xFBD3C1, 0xFBD3C1, 0xFBD3C1);
        if (index == kThumb)
            continue;
        part.button->SetCaption(L" ");
        part.button->SetFontColor(0x5D3925, 0x5D3925, 0x5D3925, 0x5D3925);
        part.button->SetFontSize(12);
        part.button->SetFontBold(1);
    }
}

void CThemeScroll::Layout()
{
    // The setters call this before the window exists too. The three buttons are created together,
    // so testing the thumb answers for the arrows as well.
    if (!GetThumb() || !GetThumb()->GetSafeHwnd())
        return;
    GetThumb()->MoveWindow(GetThumbRect(), TRUE);
    GetPrev()->MoveWindow(GetPrevRect(), TRUE);
    GetNext()->MoveWindow(GetNextRect(), TRUE);
}

// Bypasses Layout, which would put the thumb back on the pixel of the rounded position. The parent
// is notified on each call, even when the position has not changed.
void CThemeScroll::MoveThumbTo(int x, int y)
{
    m_nPos = GetPosFromPoint(x, y);
    if (GetThumb() && GetThumb()->GetSafeHwnd())
        GetThumb()->MoveWindow(GetThumbRectAt(x, y), TRUE);
    NotifyParent(m_nPos, NM_CUSTOMDRAW);
}

void CThemeScroll::StepPrev()
{
    // At the end of the range nothing moves and nothing is sent, so an arrow held there stays
    // silent.
    if (m_nPos <= m_nRangeMin)
        return;
    // The subtraction is done in 64 bits so that it cannot overflow near the int limits, then held
    // at the minimum: position 3 with unit 5 and minimum 0 gives 0.
    m_nPos = static_cast<int>(std::max<long long>(static_cast<long long>(m_nPos) - m_nLineUnit, m_nRangeMin));
    Layout();
    NotifyParent(m_nPos, NM_CUSTOMDRAW);
}

void CThemeScroll::StepNext()
{
    if (m_nPos >= m_nRangeMax)
        return;
    // The same at the other end: position 98 with unit 5 and maximum 100 gives 100.
    m_nPos = static_cast<int>(std::min<long long>(static_cast<long long>(m_nPos) + m_nLineUnit, m_nRangeMax));
    Layout();
    NotifyParent(m_nPos, NM_CUSTOMDRAW);
}

// Stops both phases, as the caller need not know which one is running; KillTimer on a timer that
// is not set does nothing.
void CThemeScroll::StopRepeat(PartIndex arrow)
{
    KillTimer(arrow == kPrev ? TIMER_SCROLL_PREV_DELAY : TIMER_SCROLL_NEXT_DELAY);
    KillTimer(arrow == kPrev ? TIMER_SCROLL_PREV_REPEAT : TIMER_SCROLL_NEXT_REPEAT);
}

// Converts a child's client point into this window's coordinates by adding the child's current
// offset. With the thumb at (0, 85), its point (5, 5) becomes (5, 90). The offset is read afresh
// on each call because the thumb moves during a drag.
CPoint CThemeScroll::FromChild(PartIndex index, LPARAM packed) const
{
    // Signed: a child that holds the capture reports points left of and above itself.
    CPoint point(packed);
    const CThemeButton* child = m_Parts[index].button.get();
    if (child && child->GetSafeHwnd()) {
        CRect rect;
        child->GetWindowRect(&rect);
        ScreenToClient(&rect);
        point.Offset(rect.left, rect.top);
    }
    return point;
}

// Without a page unit the thumb jumps to the click. Otherwise the position moves one page towards
// it and stops at the range's end: from 50 with page 10, a click at 80 gives 60. A click that maps
// to the current position counts as forward.
void CThemeScroll::OnTrackClick(CPoint point)
{
    if (m_nPageUnit <= 0) {
        MoveThumbTo(point.x, point.y);
        return;
    }
    const long long position = m_nPos;
    if (GetPosFromPoint(point.x, point.y) >= m_nPos)
        m_nPos = static_cast<int>(std::min<long long>(position + m_nPageUnit, m_nRangeMax));
    else
        m_nPos = static_cast<int>(std::max<long long>(position - m_nPageUnit, m_nRangeMin));
    Layout();
    NotifyParent(m_nPos, NM_CUSTOMDRAW);
}

LRESULT CThemeScroll::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_ToolTip.GetSafeHwnd())
        m_ToolTip.RelayOwnerMessage(this, message, wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
}

int CThemeScroll::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    // Either the trackbar's or the scroll bar's vertical style bit makes the bar vertical. This is
    // settled before the first WM_SIZE, whose part sizes and layout depend on it.
    if (cs->style & (TBS_VERT | SBS_VERT))
        m_nVertical = 1;
    CreateButtons();
    return 0;
}

void CThemeScroll::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    if (cx < 8 || cy < 8)
        return;
    // Without a background image the parts span the bar's thickness and are 20 long, thumb
    // included: a vertical bar 16 wide gets parts of 16 by 20. With a background image they keep
    // the sizes they have.
    if (m_Property.nBackDrawType != 2) {
        for (Part& part : m_Parts)
            part.size = m_nVertical ? CSize(cx, 20) : CSize(20, cy);
    }
    Layout();
    Invalidate(FALSE);
    m_ToolTip.OnOwnerSize(cx, cy);
}

void CThemeScroll::OnDestroy()
{
    CWnd::OnDestroy();
    // Only the windows go here. The objects must outlast them, since a closing button's own code
    // may still be running.
    for (Part& part : m_Parts)
        if (part.button)
            part.button->DestroyWindow();
    // KillTimer needs the window handle, which is still valid during WM_DESTROY.
    StopRepeat(kPrev);
    StopRepeat(kNext);
    m_ToolTip.OnOwnerDestroy();
}

void CThemeScroll::PostNcDestroy()
{
    // The children's windows go after the scroll bar's WM_DESTROY and before this: only now
    // may their objects go.
    for (Part& part : m_Parts)
        part.button.reset();
    CWnd::PostNcDestroy();
}

void CThemeScroll::OnLButtonDown(UINT flags, CPoint point)
{
    OnTrackClick(point);
    CWnd::OnLButtonDown(flags, point);
}

// Windows reports the second press of a quick pair as a double click, so without this handler fast
// clicking on the track would lose every other click.
void CThemeScroll::OnLButtonDblClk(UINT flags, CPoint point)
{
    OnTrackClick(point);
    CWnd::OnLButtonDblClk(flags, point);
}

// Ends a press on the track and also a thumb drag, whose release OnButtonUp posts here as
// WM_LBUTTONUP.
void CThemeScroll::OnLButtonUp(UINT flags, CPoint point)
{
    NotifyReleased();
    CWnd::OnLButtonUp(flags, point);
}

void CThemeScroll::OnMouseMove(UINT flags, CPoint point)
{
    if (m_nAutoToolTip && m_ToolTip.GetSafeHwnd()) {
        CString text;
        // Shows the position under the pointer, which is where a click would lead without a page
        // unit, not the current m_nPos.
        text.Format(L"%d", GetPosFromPoint(point.x, point.y));
        m_ToolTip.ReplaceTipText(text);
    }
    CWnd::OnMouseMove(flags, point);
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_USER_SCROLL_MOUSEMOVE, static_cast<WPARAM>(GetDlgCtrlID()), MAKELPARAM(point.x, point.y));
}

void CThemeScroll::OnTimer(UINT_PTR id)
{
    const bool prev = id == TIMER_SCROLL_PREV_DELAY || id == TIMER_SCROLL_PREV_REPEAT;
    const bool next = id == TIMER_SCROLL_NEXT_DELAY || id == TIMER_SCROLL_NEXT_REPEAT;
    if (prev || next) {
        // The release that ends a repeat may never reach the arrow (another window took the
        // capture): the repeat also ends once the arrow lost it or the button is up.
        const PartIndex arrow = prev ? kPrev : kNext;
        CThemeButton* button = m_Parts[arrow].button.get();
        // The high bit of GetKeyState means the button is down.
        const bool held = button && ::GetCapture() == button->GetSafeHwnd() && (::GetKeyState(VK_LBUTTON) & 0x8000);
        if (!held) {
            StopRepeat(arrow);
        } else {
            // The delay timer fires once and hands over to the faster repeat timer. The same tick
            // also steps, so the first repeated step comes at the end of the delay.
            if (id == TIMER_SCROLL_PREV_DELAY || id == TIMER_SCROLL_NEXT_DELAY) {
                KillTimer(id);
                SetTimer(prev ? TIMER_SCROLL_PREV_REPEAT : TIMER_SCROLL_NEXT_REPEAT, kRepeat);
            }
            if (prev)
                StepPrev();
            else
                StepNext();
        }
    }
    CWnd::OnTimer(id);
}

LRESULT CThemeScroll::OnButtonDown(WPARAM wParam, LPARAM lParam)
{
    switch (wParam) {
    case IDC_SCROLL_THUMB: {
        // Lets OnButtonMouseMove tell a drag from the pointer merely passing over the thumb.
        m_nDragging = 1;
        const CPoint point = FromChild(kThumb, lParam);
        MoveThumbTo(point.x, point.y);
        break;
    }
    case IDC_SCROLL_PREV:
        // The first step comes at once; the timer only covers what follows if the arrow stays
        // held.
        StepPrev();
        SetTimer(TIMER_SCROLL_PREV_DELAY, kDelay);
        break;
    case IDC_SCROLL_NEXT:
        StepNext();
        SetTimer(TIMER_SCROLL_NEXT_DELAY, kDelay);
        break;
    default: break;
    }
    return 1;
}

// A quick second press must act like the first, or fast clicks on an arrow would be dropped.
LRESULT CThemeScroll::OnButtonDblClk(WPARAM wParam, LPARAM lParam) { return OnButtonDown(wParam, lParam); }

LRESULT CThemeScroll::OnButtonMouseMove(WPARAM wParam, LPARAM lParam)
{
    if (wParam == IDC_SCROLL_THUMB && m_nDragging) {
        const CPoint point = FromChild(kThumb, lParam);
        MoveThumbTo(point.x, point.y);
    }
    return 1;
}

LRESULT CThemeScroll::OnButtonUp(WPARAM wParam, LPARAM lParam)
{
    switch (wParam) {
    case IDC_SCROLL_THUMB: {
        m_nDragging = 0;
        const CPoint point = FromChild(kThumb, lParam);
        // Posted rather than sent, so OnLButtonUp reports the release only after the thumb's own
        // handler has finished.
        PostMessage(WM_LBUTTONUP, static_cast<WPARAM>(GetDlgCtrlID()), MAKELPARAM(point.x, point.y));
        break;
    }
    case IDC_SCROLL_PREV: StopRepeat(kPrev); break;
    case IDC_SCROLL_NEXT: StopRepeat(kNext); break;
    default: break;
    }
    return 1;
}

void CThemeScroll::OnPaint()
{
    CPaintDC dc(this);
    Paint(&dc);
}

// Draws only the track, since the thumb and arrows are child windows that paint themselves.
void CThemeScroll::Paint(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    if (m_Property.nBackDrawType == 1)
        DrawBackColor(dc, client);
    else if (m_Property.nBackDrawType == 2)
        DrawBackImage(dc, client);
}

void CThemeScroll::DrawBackColor(CDC* dc, const CRect& client)
{
    ThemeDrawBackColor(dc, m_crBack, m_crOutlineLT, m_crOutlineRB, m_nOutlineThick, m_nEdgeRoundValue, client);
}

void CThemeScroll::DrawBackImage(CDC* dc, const CRect& client)
{
    ThemeDrawImageFilled(dc, &m_Property.bmpBack, m_nBackImageFillType, m_nBackImageAlignFormat, client);
}
