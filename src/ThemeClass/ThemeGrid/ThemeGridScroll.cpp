// Scrolling in pixels: the bars' ranges and pages, the scroll codes of both bars, bringing a
// cell into view and following the window's size.
#include "ThemeGrid.h"

#include <algorithm>

namespace {

// One flag for every grid: a resize that shows or hides a bar resizes again.
bool g_inGridSize = false;

// The highest position a bar takes: its maximum less the page, as the bar clamps it.
int TopPosition(int maximum, int page) { return std::max(0, maximum - std::max(page - 1, 0)); }

} // namespace

// Asks the bar itself, because the position in a scroll message has just 16 bits. With trackPos it
// gives the place of the thumb while it is dragged. Without a window or a bar the answer is 0.
int CThemeGrid::GetScrollPos32(int bar, BOOL trackPos) const
{
    SCROLLINFO info { sizeof(SCROLLINFO), static_cast<UINT>(trackPos ? SIF_TRACKPOS : SIF_POS), 0, 0, 0, 0, 0 };
    if (!GetSafeHwnd() || !::GetScrollInfo(m_hWnd, bar, &info))
        return 0;
    return trackPos ? info.nTrackPos : info.nPos;
}

// The bar clamps pos to its own range and page, so the stored position can be lower than the one
// asked for. TRUE means there was a window, not that the position was taken; the line steps below
// read it back to find out.
BOOL CThemeGrid::SetScrollPos32(int bar, int pos, BOOL redraw)
{
    if (!GetSafeHwnd())
        return FALSE;
    SCROLLINFO info { sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0 };
    ::SetScrollInfo(m_hWnd, bar, &info, redraw);
    return TRUE;
}

// Sets both bars from the client size and the grid's full size, in pixels. A range of 0 to 0 hides
// a bar. It must run again after a change of counts, sizes or window, because the scroll handlers
// compare against the m_nHScrollMax and m_nVScrollMax set here.
void CThemeGrid::UpdateScrollBars()
{
    if (!m_bAllowDraw || !GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    // The page is what is left beside and below the fixed cells. A client height of 300 with fixed
    // rows of 20 gives 300 + 16 - 20 = 296.
    CRect scrolling(GetFixedColumnWidth(), GetFixedRowHeight(), client.right, client.bottom + 16);
    // When the fixed cells fill the window, the bars keep their earlier settings.
    if (scrolling.Width() <= 0 || scrolling.Height() <= 0)
        return;
    const CRect virtualArea(GetFixedColumnWidth(), GetFixedRowHeight(), GetVirtualWidth(), GetVirtualHeight());
    if (IsValidBlock(GetWhollyVisibleCellBlock())) {
        SCROLLINFO page { sizeof(SCROLLINFO), SIF_PAGE, 0, 0, 0, 0, 0 };
        // Pages are set without a redraw; the range calls at the end repaint the bars once.
        page.nPage = static_cast<UINT>(scrolling.Width());
        ::SetScrollInfo(m_hWnd, SB_HORZ, &page, FALSE);
        page.nPage = static_cast<UINT>(scrolling.Height());
        ::SetScrollInfo(m_hWnd, SB_VERT, &page, FALSE);
        // With a page of 296 and 1000 pixels of rows below the fixed ones the maximum is 999. The
        // bar then stops at 999 - 295 = 704, which shows the last 296 pixels. If the rows fit, the
        // maximum is 0.
        m_nVScrollMax = scrolling.Height() < virtualArea.Height() ? virtualArea.Height() - 1 : 0;
        m_nHScrollMax = scrolling.Width() < virtualArea.Width() ? virtualArea.Width() - 1 : 0;
    } else {
        m_nVScrollMax = m_nHScrollMax = 0;
    }
    ::SetScrollRange(m_hWnd, SB_VERT, 0, m_nVScrollMax, TRUE);
    ::SetScrollRange(m_hWnd, SB_HORZ, 0, m_nHScrollMax, TRUE);
}

// Line codes move by one column, page codes by the client width, and thumb codes take the dragged
// position as it is. The position comes from the bar, not from the message argument.
void CThemeGrid::OnHScroll(UINT code, UINT, CScrollBar*)
{
    if (GetFocus() != this)
        SetFocus();
    const int pos = GetScrollPos32(SB_HORZ);
    const CCellID topLeft = GetTopLeftNonFixedCell();
    CRect client;
    GetClientRect(&client);
    const int fixedWidth = GetFixedColumnWidth();
    // Starts at y = 0, so the fixed rows move sideways together with the columns below them, while
    // the fixed columns stay.
    CRect normal(fixedWidth, 0, client.right, client.bottom);
    switch (code) {
    case SB_LINELEFT:
        // A step left has the width of the column just before the first shown one, and there must
        // be such a column outside the fixed ones.
        if (pos > 0 && topLeft.col > m_nFixedCols) {
            const int w = GetColumnWidth(topLeft.col - 1);
            SetScrollPos32(SB_HORZ, std::max(pos - w, 0));
            ::ScrollWindow(m_hWnd, w, 0, &normal, nullptr);
            Invalidate();
        }
        break;
    case SB_LINERIGHT:
        if (pos < m_nHScrollMax) {
            const int w = GetColumnWidth(topLeft.col);
            SetScrollPos32(SB_HORZ, pos + w);
            // At the end of the range the bar keeps its old position. The pixels must then stay
            // too, or the picture would no longer match the bar.
            if (GetScrollPos32(SB_HORZ) == pos)
                break;
            // Moves the part beyond the column that leaves. With fixed columns of 50 and a leaving
            // column of 80, the pixels from x = 130 on go to x = 50.
            CRect moved(fixedWidth + w, 0, client.right, client.bottom);
            ::ScrollWindow(m_hWnd, -w, 0, &moved, nullptr);
            // The move uncovers a strip as wide as that column at the right edge, and this strip
            // is what needs painting.
            CRect strip(client.right - w, 0, client.right, client.bottom);
            InvalidateRect(&strip);
        }
        break;
    case SB_PAGELEFT:
        if (pos > 0) {
            SetScrollPos32(SB_HORZ, std::max(pos - client.Width(), 0));
            InvalidateRect(&normal);
        }
        break;
    case SB_PAGERIGHT:
        if (pos < m_nHScrollMax) {
            // m_nHScrollMax is above the highest position the bar accepts; the bar takes off the
            // page by itself. The same holds for SB_RIGHT.
            SetScrollPos32(SB_HORZ, std::min(m_nHScrollMax, pos + client.Width()));
            InvalidateRect(&normal);
        }
        break;
    case SB_LEFT:
        if (pos > 0) {
            SetScrollPos32(SB_HORZ, 0);
            Invalidate();
        }
        break;
    case SB_RIGHT:
        if (pos < m_nHScrollMax) {
            SetScrollPos32(SB_HORZ, m_nHScrollMax);
            Invalidate();
        }
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        SetScrollPos32(SB_HORZ, GetScrollPos32(SB_HORZ, TRUE));
        // The new position is stored on each move of the thumb, but repainting waits until another
        // cell becomes the top left one.
        if (GetTopLeftNonFixedCell() != topLeft)
            InvalidateRect(&normal);
        break;
    default:
        break;
    }
}

// The vertical twin of OnHScroll: rows take the place of columns, and the position is tested, set
// and read back in the same order.
void CThemeGrid::OnVScroll(UINT code, UINT, CScrollBar*)
{
    if (GetFocus() != this)
        SetFocus();
    const int pos = GetScrollPos32(SB_VERT);
    const CCellID topLeft = GetTopLeftNonFixedCell();
    CRect client;
    GetClientRect(&client);
    const int fixedHeight = GetFixedRowHeight();
    // Starts at x = 0, so the fixed columns move up and down with their rows, while the fixed rows
    // stay.
    CRect normal(0, fixedHeight, client.right, client.bottom);
    switch (code) {
    case SB_LINEUP:
        if (pos > 0 && topLeft.row > m_nFixedRows) {
            const int h = GetRowHeight(topLeft.row - 1);
            SetScrollPos32(SB_VERT, std::max(pos - h, 0));
            ::ScrollWindow(m_hWnd, 0, h, &normal, nullptr);
            Invalidate();
        }
        break;
    case SB_LINEDOWN:
        if (pos < m_nVScrollMax) {
            const int h = GetRowHeight(topLeft.row);
            SetScrollPos32(SB_VERT, pos + h);
            if (GetScrollPos32(SB_VERT) == pos)
                break;
            // Rows from below the leaving one move up against the fixed rows. With fixed rows of
            // 20 and a leaving row of 18, the pixels from y = 38 on go to y = 20.
            CRect moved(0, fixedHeight + h, client.right, client.bottom);
            ::ScrollWindow(m_hWnd, 0, -h, &moved, nullptr);
            CRect strip(0, client.bottom - h, client.right, client.bottom);
            InvalidateRect(&strip);
        }
        break;
    case SB_PAGEUP:
        if (pos > 0) {
            SetScrollPos32(SB_VERT, std::max(pos - client.Height(), 0));
            InvalidateRect(&normal);
        }
        break;
    case SB_PAGEDOWN:
        if (pos < m_nVScrollMax) {
            SetScrollPos32(SB_VERT, std::min(m_nVScrollMax, pos + client.Height()));
            InvalidateRect(&normal);
        }
        break;
    case SB_TOP:
        if (pos > 0) {
            SetScrollPos32(SB_VERT, 0);
            Invalidate();
        }
        break;
    case SB_BOTTOM:
        if (pos < m_nVScrollMax) {
            SetScrollPos32(SB_VERT, m_nVScrollMax);
            Invalidate();
        }
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        SetScrollPos32(SB_VERT, GetScrollPos32(SB_VERT, TRUE));
        if (GetTopLeftNonFixedCell() != topLeft)
            InvalidateRect(&normal);
        break;
    default:
        break;
    }
}

// Brings a cell into view with the fewest line steps: counts how many columns and rows it lies
// outside the shown block, walks both positions, then allows one further step for a cell still cut
// off.
void CThemeGrid::EnsureVisible(int row, int col)
{
    if (!GetSafeHwnd())
        return;
    // The line steps the scroll messages would take, walked on the numbers alone: the grid
    // scrolls once to where they end and repaints once.
    SCROLLINFO vert { sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0 }, horz = vert;
    ::GetScrollInfo(m_hWnd, SB_VERT, &vert);
    ::GetScrollInfo(m_hWnd, SB_HORZ, &horz);
    // Taken before anything scrolls, since the steps are counted from this block.
    const CCellBlock visible = GetVisibleCellBlock();
    // Gives the position after the steps, where positive ones go right or down and negative ones
    // left or up. It changes no bar, so it serves both axes with their own sizes and limits.
    auto walk = [](const GridSizes& sizes, int fixed, int count, int pos, int maximum, int top, int steps) {
        // Forward steps add the width of the first shown column; backward ones the one before it.
        auto first = [&](int at) {
            // If the item found starts before the position, it is partly scrolled away and the
            // next one counts as the first shown. The result stays within the last item.
            int index = sizes.IndexAt(fixed, at);
            if (index < count && sizes.Sum(fixed, index) < at)
                ++index;
            return std::min(index, count - 1);
        };
        for (int i = 0; i < steps && pos < maximum; ++i) {
            // Capped at the highest position the bar takes, so that the result equals what the bar
            // will store.
            const int next = std::min(pos + sizes.Get(first(pos)), top);
            if (next == pos)
                break;
            pos = next;
        }
        for (int i = 0; i > steps && pos > 0; --i) {
            const int shown = first(pos);
            // The fixed items never scroll, so a walk back ends at the first one after them.
            if (shown <= fixed)
                break;
            pos = std::max(pos - sizes.Get(shown - 1), 0);
        }
        return pos;
    };
    const int hTop = TopPosition(horz.nMax, static_cast<int>(horz.nPage));
    const int vTop = TopPosition(vert.nMax, static_cast<int>(vert.nPage));
    // With columns 3 to 7 in view, column 10 gives 3 steps, column 1 gives -2 and column 5 gives
    // none.
    int hSteps = col > visible.maxCol ? col - visible.maxCol : (col < visible.minCol ? col - visible.minCol : 0);
    int vSteps = row > visible.maxRow ? row - visible.maxRow : (row < visible.minRow ? row - visible.minRow : 0);
    // A fixed column stays in view at any horizontal position, so it needs no sideways scrolling;
    // the same goes for fixed rows below.
    if (col < m_nFixedCols)
        hSteps = 0;
    if (row < m_nFixedRows)
        vSteps = 0;
    int hPos = walk(m_ColWidths, m_nFixedCols, m_nCols, horz.nPos, m_nHScrollMax, hTop, hSteps);
    int vPos = walk(m_RowHeights, m_nFixedRows, m_nRows, vert.nPos, m_nVScrollMax, vTop, vSteps);
    // The bars are set before GetCellRect is asked, so that the cut is judged at the new position.
    if (hPos != horz.nPos)
        SetScrollPos32(SB_HORZ, hPos);
    if (vPos != vert.nPos)
        SetScrollPos32(SB_VERT, vPos);

    // A cell still cut by the right or bottom edge takes one more step.
    CRect rect, client;
    GetClientRect(&client);
    if (GetCellRect(row, col, &rect)) {
        if (rect.right > client.right && col >= m_nFixedCols)
            hPos = walk(m_ColWidths, m_nFixedCols, m_nCols, hPos, m_nHScrollMax, hTop, 1);
        if (rect.bottom > client.bottom && row >= m_nFixedRows)
            vPos = walk(m_RowHeights, m_nFixedRows, m_nRows, vPos, m_nVScrollMax, vTop, 1);
        SetScrollPos32(SB_HORZ, hPos);
        SetScrollPos32(SB_VERT, vPos);
    }
    // Compares with the positions at the start, so a cell already in full view causes no repaint.
    if (hPos != horz.nPos || vPos != vert.nPos)
        Invalidate();
}

// Setting the bars can show or hide one, which changes the client area and sends a new size
// message from inside UpdateScrollBars. That nested call returns at once, and the flag is cleared
// after the bars are done.
void CThemeGrid::OnSize(UINT type, int cx, int cy)
{
    if (g_inGridSize)
        return;
    g_inGridSize = true;
    CWnd::OnSize(type, cx, cy);
    UpdateScrollBars();
    g_inGridSize = false;
    if (cx > 7 && cy > 7 && m_ToolTip.GetSafeHwnd())
        m_ToolTip.ReplaceTipText(m_ToolTip.GetTipText());
}
