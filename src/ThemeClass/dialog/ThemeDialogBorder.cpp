// Border resizing: a press on the grip band along the dialog's edges starts a drag that the
// resize band follows; the release moves the dialog there, kept within its size limits.
#include "ThemeDialog.h"

#include <array>

namespace {

// The cursor of each border code.
const std::array<LPCWSTR, 9> kBorderCursors {
    IDC_ARROW, IDC_SIZEWE, IDC_SIZENS, IDC_SIZEWE, IDC_SIZENS, IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZENESW, IDC_SIZENWSE,
};

// Pixels by which GrowBorder pushes each moved edge outward: a border code that moves the right
// and bottom edges turns a 400 x 300 window into 415 x 315.
constexpr int kGrowStep = 15;

} // namespace

// The code comes from the client rectangle and the configured grip width. The callers treat 0 as
// "not on a border", which is also the answer while the dialog has no window.
int CThemeDialog::HitTestBorder(int x, int y) const
{
    if (!GetSafeHwnd())
        return 0;
    CRect client;
    GetClientRect(&client);
    return border::CodeAt(client, m_Property.nGripWidth, x, y);
}

void CThemeDialog::SetResizeCursor(int borderCode)
{
    // A code outside the table falls back to entry 0, the arrow, so the index below stays within
    // the nine entries.
    if (borderCode < 0 || borderCode >= static_cast<int>(kBorderCursors.size()))
        borderCode = 0;
    ::SetCursor(::LoadCursorW(nullptr, kBorderCursors[static_cast<size_t>(borderCode)]));
}

void CThemeDialog::EnableBorderResize()
{
    // The thick frame style serves as the request for resizing. It is removed once seen, so a
    // second call returns here and leaves the flag set.
    if (!(GetStyle() & WS_THICKFRAME))
        return;
    ModifyStyle(WS_THICKFRAME, 0);
    m_Property.bBorderResize = TRUE;
}

// Only the difference between the two points counts, so both must be in the same coordinate
// system. Each edge the code names moves by that difference; the others stay.
void CThemeDialog::ResizeByDelta(int borderCode, int x0, int y0, int x1, int y1)
{
    const int dx = x1 - x0;
    const int dy = y1 - y0;
    if ((dx == 0 && dy == 0) || !GetSafeHwnd())
        return;
    CRect rect;
    GetWindowRect(&rect);
    if (border::MovesLeft(borderCode))
        rect.left += dx;
    if (border::MovesTop(borderCode))
        rect.top += dy;
    if (border::MovesRight(borderCode))
        rect.right += dx;
    if (border::MovesBottom(borderCode))
        rect.bottom += dy;
    // A result below the minimum is refused as a whole: with a minimum width of 300, dragging the
    // right edge of a 320 wide window by -30 gives 290, and nothing moves, not even vertically.
    if (rect.Width() < m_Property.nMinWidth || rect.Height() < m_Property.nMinHeight)
        return;
    if (rect.Width() > m_Property.nMaxWidth)
        rect.right = rect.left + m_Property.nMaxWidth;
    if (rect.Height() > m_Property.nMaxHeight)
        rect.bottom = rect.top + m_Property.nMaxHeight;
    MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
}

void CThemeDialog::GrowBorder(int borderCode)
{
    if (!GetSafeHwnd())
        return;
    CRect rect;
    GetWindowRect(&rect);
    if (border::MovesLeft(borderCode))
        rect.left -= kGrowStep;
    if (border::MovesTop(borderCode))
        rect.top -= kGrowStep;
    if (border::MovesRight(borderCode))
        rect.right += kGrowStep;
    if (border::MovesBottom(borderCode))
        rect.bottom += kGrowStep;
    MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
}

void CThemeDialog::OnMouseMove(UINT nFlags, CPoint point)
{
    const bool resizing = m_Property.bBorderResize && !IsZoomed();
    if (!(nFlags & MK_LBUTTON)) {
        const int code = HitTestBorder(point.x, point.y);
        if (code != 0 && resizing)
            SetResizeCursor(code);
    } else if (resizing && m_Property.nBorderCode != 0 && m_pResizeWnd) {
        // The drag point is overwritten on each move, so during a drag it holds the last tracked
        // position, not the place of the press.
        const CPoint screen = GetScreenPoint(point.x, point.y);
        m_pResizeWnd->Track(this, screen.x, screen.y);
        m_Property.ptDragStart = screen;
    }
    Default();
}

void CThemeDialog::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The border is recorded even while resizing is off.
    m_Property.nBorderCode = HitTestBorder(point.x, point.y);
    if (m_Property.nBorderCode != 0 && m_Property.bBorderResize && !IsZoomed()) {
        // With the capture held, moves and the release still reach this dialog after the cursor
        // has left it.
        SetCapture();
        SetResizeCursor(m_Property.nBorderCode);
        m_Property.ptDragStart = GetScreenPoint(point.x, point.y);
        if (m_pResizeWnd)
            m_pResizeWnd->BeginTrack(this, m_Property.ptDragStart.x, m_Property.ptDragStart.y);
    }
    if (!m_Property.bActive) {
        m_Property.bActive = TRUE;
        InvalidateCaption();
    }
    Default();
}

void CThemeDialog::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_Property.nBorderCode != 0 && m_Property.bBorderResize) {
        ReleaseCapture();
        m_Property.nBorderCode = 0;
        SetResizeCursor(0);
        const CPoint screen = GetScreenPoint(point.x, point.y);
        CRect rect;
        // The current window rectangle is the fallback when there is no resize band to supply one.
        GetWindowRect(&rect);
        if (m_pResizeWnd)
            rect = m_pResizeWnd->EndTrack(this, screen.x, screen.y);
        // Limits are met by moving the right and bottom edges: with a minimum width of 300, a
        // rectangle from 100 to 350 ends at 400.
        if (rect.Width() < m_Property.nMinWidth)
            rect.right = rect.left + m_Property.nMinWidth;
        if (rect.Height() < m_Property.nMinHeight)
            rect.bottom = rect.top + m_Property.nMinHeight;
        if (rect.Width() > m_Property.nMaxWidth)
            rect.right = rect.left + m_Property.nMaxWidth;
        if (rect.Height() > m_Property.nMaxHeight)
            rect.bottom = rect.top + m_Property.nMaxHeight;
        MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
    }
    Default();
}
