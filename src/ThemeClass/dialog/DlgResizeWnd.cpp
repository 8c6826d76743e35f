/*
 * Draws a hollow frame that follows the mouse while a themed dialog is being resized; the dialog
 * itself is not moved here. BeginTrack stores the start point and the grabbed border, Track moves
 * the frame, and EndTrack hides it and returns the final rectangle for the caller to apply. Each
 * step adds the whole distance from the start point to the dialog's current rectangle, so the
 * dialog must keep its place until EndTrack. The inside is painted in a key colour that the
 * layered window leaves transparent.
 */
#include "DlgResizeWnd.h"

#include "ThemeDialog.h"

#include <array>

IMPLEMENT_DYNAMIC(CDlgResizeWnd, CWnd)

BEGIN_MESSAGE_MAP(CDlgResizeWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// Pixels of exactly this colour disappear, so neither band colour may equal it.
constexpr COLORREF kBandKey = RGB(255, 0, 255);
constexpr COLORREF kBandLight = RGB(255, 255, 255);
constexpr COLORREF kBandDots = RGB(50, 50, 50);

} // namespace

BOOL CDlgResizeWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CWnd::PreCreateWindow(cs))
        return FALSE;
    // An owned popup without an id, whatever style its creator asked for.
    cs.style = (cs.style & ~static_cast<LONG>(WS_CHILD)) | static_cast<LONG>(WS_POPUP);
    // For a child window this field holds the id, but for a popup it would be read as a menu
    // handle.
    cs.hMenu = nullptr;
    return TRUE;
}

int CDlgResizeWnd::OnCreate(LPCREATESTRUCT)
{
    if (Default() == -1)
        return -1;
    // A layered window stays invisible until its attributes are set, so this must happen before
    // the first show.
    SetLayeredColorKey(kBandKey);
    return 0;
}

// SetLayeredWindowAttributes is always there on this platform: no run-time lookup.
BOOL CDlgResizeWnd::SetLayeredColorKey(COLORREF key)
{
    if (!GetSafeHwnd())
        return FALSE;
    // The style has to come first: setting the attributes fails on a window that is not layered.
    ModifyStyleEx(0, WS_EX_LAYERED);
    return ::SetLayeredWindowAttributes(m_hWnd, key, 0, LWA_COLORKEY);
}

void CDlgResizeWnd::OnPaint()
{
    CPaintDC dc(this);
    DrawBand(&dc);
}

void CDlgResizeWnd::DrawBand(CDC* dc)
{
    CRect rect;
    GetClientRect(&rect);
    // Lines are drawn on the coordinates themselves, so the last visible column of a 200-pixel
    // client area is 199.
    rect.right -= 1;
    rect.bottom -= 1;
    CThemeDialog::FillSolid(dc, kBandKey, rect);
    // The light solid frame goes down first and the dark dots over it, so the band shows on both
    // dark and light backgrounds.
    DrawFrame(rect.left, rect.top, rect.right, rect.bottom, kBandLight, kBandLight, kBandLight, kBandLight, dc, PS_SOLID);
    DrawFrame(rect.left, rect.top, rect.right, rect.bottom, kBandDots, kBandDots, kBandDots, kBandDots, dc, PS_DOT);
}

void CDlgResizeWnd::DrawFrame(int left, int top, int right, int bottom, COLORREF leftColor, COLORREF topColor,
    COLORREF rightColor, COLORREF bottomColor, CDC* dc, int penStyle)
{
    if (!dc || !dc->GetSafeHdc())
        return;
    // From the bottom-left corner round: left, top, right and bottom edge, one pen each.
    const std::array<COLORREF, 4> colors { leftColor, topColor, rightColor, bottomColor };
    const std::array<POINT, 4> ends { POINT { left, top }, POINT { right, top }, POINT { right, bottom }, POINT { left, bottom } };
    std::array<HPEN, 4> pens {};
    for (size_t edge = 0; edge < pens.size(); ++edge)
        pens[edge] = CreatePen(penStyle, 1, colors[edge]);
    HDC hdc = dc->GetSafeHdc();
    HGDIOBJ old = SelectObject(hdc, pens[0]);
    // Each LineTo starts where the last one ended and leaves out its own end pixel, which the next
    // edge draws. The fourth edge ends at the corner the first one began with.
    MoveToEx(hdc, left, bottom, nullptr);
    for (size_t edge = 0; edge < pens.size(); ++edge) {
        SelectObject(hdc, pens[edge]);
        LineTo(hdc, ends[edge].x, ends[edge].y);
    }
    // A pen cannot be deleted while it is selected, so the old one goes back first.
    SelectObject(hdc, old);
    for (HPEN pen : pens)
        DeleteObject(pen);
}

// Corners are tested before sides because a corner point also satisfies two side tests. Both
// limits of a strip count. With a grip of 4 and a rectangle of 0, 0, 100, 80, (3, 2) gives 5, (3,
// 40) gives 1 and (50, 40) gives 0.
int border::CodeAt(const CRect& rect, int grip, int x, int y)
{
    const bool left = rect.left <= x && x <= rect.left + grip;
    const bool top = rect.top <= y && y <= rect.top + grip;
    const bool right = rect.right - grip <= x && x <= rect.right;
    const bool bottom = rect.bottom - grip <= y && y <= rect.bottom;
    if (left && top)
        return 5;
    if (right && top)
        return 6;
    if (left && bottom)
        return 7;
    if (right && bottom)
        return 8;
    if (left)
        return 1;
    if (top)
        return 2;
    if (right)
        return 3;
    if (bottom)
        return 4;
    return 0;
}

int CDlgResizeWnd::HitTest(CThemeDialog* owner, int x, int y) const
{
    if (!owner || !owner->GetSafeHwnd())
        return 0;
    CRect rect;
    owner->GetWindowRect(&rect);
    return border::CodeAt(rect, m_nGripWidth, x, y);
}

// The point is in screen coordinates, like the window rectangle it is tested against. SW_SHOWNA
// shows the band without taking activation from the dialog.
void CDlgResizeWnd::BeginTrack(CThemeDialog* owner, int x, int y)
{
    if (!owner || !owner->GetSafeHwnd())
        return;
    m_ptStart = CPoint(x, y);
    m_nBorderCode = HitTest(owner, x, y);
    CRect rect;
    owner->GetWindowRect(&rect);
    ShowWindow(SW_SHOWNA);
    Cover(rect);
}

CRect CDlgResizeWnd::CalcTrackRect(CThemeDialog* owner, int x, int y) const
{
    CRect rect;
    if (!owner || !owner->GetSafeHwnd())
        return rect;
    owner->GetWindowRect(&rect);
    const auto& limits = owner->Property();
    const int dx = x - m_ptStart.x;
    const int dy = y - m_ptStart.y;
    const int code = m_nBorderCode;
    // The edge opposite the dragged one stays fixed when a limit applies. With left 100, right
    // 500, a minimum of 200 and dx 350, left becomes 450, the width 50 is too small, and left goes
    // back to 300.
    if (border::MovesLeft(code)) {
        rect.left += dx;
        if (rect.Width() < limits.nMinWidth)
            rect.left = rect.right - limits.nMinWidth;
        if (rect.Width() > limits.nMaxWidth)
            rect.left = rect.right - limits.nMaxWidth;
    }
    if (border::MovesTop(code)) {
        rect.top += dy;
        if (rect.Height() < limits.nMinHeight)
            rect.top = rect.bottom - limits.nMinHeight;
        if (rect.Height() > limits.nMaxHeight)
            rect.top = rect.bottom - limits.nMaxHeight;
    }
    // Here the left edge is the fixed one. The maximum is applied last, so it wins if the two
    // limits conflict.
    if (border::MovesRight(code)) {
        rect.right += dx;
        if (rect.Width() < limits.nMinWidth)
            rect.right = rect.left + limits.nMinWidth;
        if (rect.Width() > limits.nMaxWidth)
            rect.right = rect.left + limits.nMaxWidth;
    }
    if (border::MovesBottom(code)) {
        rect.bottom += dy;
        if (rect.Height() < limits.nMinHeight)
            rect.bottom = rect.top + limits.nMinHeight;
        if (rect.Height() > limits.nMaxHeight)
            rect.bottom = rect.top + limits.nMaxHeight;
    }
    return rect;
}

void CDlgResizeWnd::Track(CThemeDialog* owner, int x, int y)
{
    Cover(CalcTrackRect(owner, x, y));
}

CRect CDlgResizeWnd::EndTrack(CThemeDialog* owner, int x, int y)
{
    const CRect rect = CalcTrackRect(owner, x, y);
    ShowWindow(SW_HIDE);
    return rect;
}

void CDlgResizeWnd::CoverWindow(CWnd* window)
{
    if (!window || !window->GetSafeHwnd())
        return;
    CRect rect;
    window->GetWindowRect(&rect);
    Cover(rect);
}

// For an owned popup GetParent returns the owner, so the band covers that window.
void CDlgResizeWnd::CoverParent()
{
    CoverWindow(GetParent());
}

void CDlgResizeWnd::Cover(const CRect& screen)
{
    if (!GetSafeHwnd())
        return;
    // The band is a popup, so MoveWindow takes screen coordinates without conversion.
    MoveWindow(screen.left, screen.top, screen.Width(), screen.Height(), TRUE);
    // RDW_UPDATENOW paints at once; otherwise the band would lag behind while mouse messages keep
    // arriving.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
