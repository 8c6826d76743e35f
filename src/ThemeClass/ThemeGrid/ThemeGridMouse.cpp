// The mouse: presses select, extend or start sizing a divider; moves extend the selection or
// drag the divider's bar; releases end either; double clicks auto-size or start editing; the
// auto-scroll timer scrolls while the pointer is held over the headers.
#include "ThemeGrid.h"

#include <algorithm>

namespace {

void SetSystemCursor(LPCWSTR id) { ::SetCursor(LoadCursorW(nullptr, id)); }

} // namespace

// Inverting the same bar twice restores the pixels, so each bar drawn has to be inverted once more
// at the same place to remove it. OnLButtonDown draws the first, OnMouseMove moves it and
// OnLButtonUp takes it away.
void CThemeGrid::InvertBar(bool vertical, int at)
{
    CDC* dc = GetDC();
    if (!dc)
        return;
    CRect client;
    GetClientRect(&client);
    const CRect bar = vertical ? CRect(at, client.top, at + 2, client.bottom) : CRect(client.left, at, client.right, at + 2);
    dc->InvertRect(bar);
    ReleaseDC(dc);
}

// A divider can be grabbed from either side. A press just right of a column's left edge means the
// column before it: with a capture range of 3, a press 2 pixels into column 4 sizes column 3,
// while one near its right edge sizes column 4 itself. Column 0 has no predecessor and sizes
// itself.
int CThemeGrid::SizedCol(CPoint point) const
{
    CPoint origin;
    if (!GetCellOrigin(m_LeftClickDownCell, &origin))
        return m_LeftClickDownCell.col;
    return point.x - origin.x <= m_nResizeCaptureRange && m_LeftClickDownCell.col > 0 ? m_LeftClickDownCell.col - 1 : m_LeftClickDownCell.col;
}

// The same choice as SizedCol, measured from the pressed cell's top edge.
int CThemeGrid::SizedRow(CPoint point) const
{
    CPoint origin;
    if (!GetCellOrigin(m_LeftClickDownCell, &origin))
        return m_LeftClickDownCell.row;
    return point.y - origin.y <= m_nResizeCaptureRange && m_LeftClickDownCell.row > 0 ? m_LeftClickDownCell.row - 1 : m_LeftClickDownCell.row;
}

// Records the pressed point and cell, then turns the press into a mouse mode that OnMouseMove and
// OnLButtonUp act on. The early returns take neither capture nor timer, so those handlers must
// cope without them.
void CThemeGrid::OnLButtonDown(UINT flags, CPoint point)
{
    // Read before SetFocus, because a drag may start only if the grid already had the focus;
    // otherwise the click that activates the grid could begin one.
    const HWND focusBefore = ::GetFocus();
    m_LeftClickDownPoint = point;
    m_LeftClickDownCell = HitTestCell(point, TRUE);
    if (!IsValidCell(m_LeftClickDownCell)) {
        SetFocus();
        return;
    }
    // Shift takes the focus cell as the start, so this must come before the focus moves to the
    // pressed cell.
    m_SelectionStartCell = (flags & MK_SHIFT) ? m_idCurrentCell : m_LeftClickDownCell;
    SetFocus();
    if (m_LeftClickDownCell == m_idCurrentCell) {
        m_nMouseMode = GRID_MOUSE_PREPARE_EDIT;
        return;
    }
    // Grabbing a divider must not move the focus. A press on a header focuses the nearest
    // non-fixed cell: with one fixed row, a press on row 0 of column 3 focuses row 1 of column 3.
    if (m_nMouseMode != GRID_MOUSE_OVER_COL_EDGE && m_nMouseMode != GRID_MOUSE_OVER_ROW_EDGE) {
        SetCurrentCell(-1, -1);
        SetCurrentCell(std::max(m_nFixedRows, m_LeftClickDownCell.row), std::max(m_nFixedCols, m_LeftClickDownCell.col));
    }
    // Whether this becomes a drag is still open: the first move starts it, while a release without
    // a move clears the selection.
    if (m_bAllowDragAndDrop && focusBefore == m_hWnd && (GetCellState(m_LeftClickDownCell.row, m_LeftClickDownCell.col) & GRID_CELL_SELECTED)) {
        m_nMouseMode = GRID_MOUSE_PREPARE_DRAG;
        return;
    }

    SetCapture();
    // The divider modes normally come from an earlier mouse move; this covers a press that arrives
    // without one.
    if (m_nMouseMode == GRID_MOUSE_IDLE) {
        if (m_bAllowColumnResize && IsOverColDivider(point)) {
            SetSystemCursor(IDC_SIZEWE);
            m_nMouseMode = GRID_MOUSE_OVER_COL_EDGE;
        } else if (m_bAllowRowResize && IsOverRowDivider(point)) {
            SetSystemCursor(IDC_SIZENS);
            m_nMouseMode = GRID_MOUSE_OVER_ROW_EDGE;
        }
    }

    CRect client;
    GetClientRect(&client);
    if (m_nMouseMode == GRID_MOUSE_OVER_COL_EDGE) {
        m_nMouseMode = GRID_MOUSE_SIZING_COL;
        InvertBar(true, point.x);
        m_nResizeIndex = SizedCol(point);
        CPoint origin;
        GetCellOrigin(0, m_nResizeIndex, &origin);
        // The pointer is held right of the sized column's left edge, or of the window's edge if
        // the column starts further left. ClipCursor works in screen coordinates and lasts until
        // OnLButtonUp lifts it.
        CRect confine(std::max(origin.x, 0), client.top, client.right, client.bottom);
        ClientToScreen(&confine);
        ::ClipCursor(&confine);
    } else if (m_nMouseMode == GRID_MOUSE_OVER_ROW_EDGE) {
        m_nMouseMode = GRID_MOUSE_SIZING_ROW;
        InvertBar(false, point.y);
        m_nResizeIndex = SizedRow(point);
        CPoint origin;
        GetCellOrigin(m_nResizeIndex, 0, &origin);
        CRect confine(client.left, std::max(origin.y, 0), client.right, client.bottom);
        ClientToScreen(&confine);
        ::ClipCursor(&confine);
    } else {
        // Holds the cells that Ctrl keeps selected alongside the new ones; without Ctrl it stays
        // empty. It must be filled before ExtendSelection runs.
        m_PrevSelectedCells.clear();
        if (flags & MK_CONTROL)
            for (const auto& [key, cell] : m_SelectedCells)
                m_PrevSelectedCells.push_back(cell);
        if (m_LeftClickDownCell.row < m_nFixedRows) {
            if (!m_bListViewNotify)
                NotifyParent(m_LeftClickDownCell.row, m_LeftClickDownCell.col, LVN_COLUMNCLICK);
            OnColHeaderClick(m_LeftClickDownCell);
        } else if (m_LeftClickDownCell.col < m_nFixedCols) {
            OnRowHeaderClick(m_LeftClickDownCell);
        } else {
            m_nMouseMode = m_bListMode ? GRID_MOUSE_SELECT_ROWS : GRID_MOUSE_SELECT_CELLS;
            ExtendSelection(m_LeftClickDownCell);
            // The focus is already on this cell, so the second pass takes the early branch above
            // and sets GRID_MOUSE_PREPARE_EDIT. A single click then opens the editor on release.
            if (!m_bEditDblClk)
                OnLButtonDown(flags, point);
        }
        m_nTimerID = SetTimer(TIMER_GRID_AUTOSCROLL, static_cast<UINT>(m_nTimerInterval), nullptr);
    }
    // For sizing, this is where the first bar was drawn, and the next move erases it from here.
    m_LastMousePoint = point;
}

void CThemeGrid::OnRowHeaderClick(CCellID cell)
{
    if (!IsValidCell(cell))
        return;
    m_nMouseMode = cell.row < m_nFixedRows ? GRID_MOUSE_SELECT_ALL : GRID_MOUSE_SELECT_ROWS;
    ExtendSelection(cell);
}

// Another click on the sorted column flips the direction, and a different column starts ascending.
// Without m_bHeadSort the click neither sorts nor selects. The mode is set after the sort, just
// before ExtendSelection needs it.
void CThemeGrid::OnColHeaderClick(CCellID cell)
{
    if (!IsValidCell(cell) || !m_bHeadSort)
        return;
    const HCURSOR old = ::SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    if (cell.col == m_nSortColumn) {
        m_bSortAscending = !m_bSortAscending;
    } else {
        m_bSortAscending = TRUE;
        m_nSortColumn = cell.col;
    }
    SortByColumn(m_nSortColumn, m_bSortAscending);
    Invalidate();
    ::SetCursor(old);
    m_nMouseMode = cell.col < m_nFixedCols ? GRID_MOUSE_SELECT_ALL : GRID_MOUSE_SELECT_COLS;
    ExtendSelection(cell);
}

void CThemeGrid::OnMouseMove(UINT flags, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    // Capture also delivers moves from outside the window. Dropping them leaves m_LastMousePoint
    // at the last point inside, where the sizing bar still stands.
    if (!client.PtInRect(point) && m_nMouseMode != GRID_MOUSE_DRAGGING)
        return;
    if ((flags & MK_LBUTTON) && m_nMouseMode != GRID_MOUSE_IDLE) {
        if (!IsValidCell(m_LeftClickDownCell)) {
            m_LastMousePoint = point;
            return;
        }
        switch (m_nMouseMode) {
        case GRID_MOUSE_SELECT_COLS:
        case GRID_MOUSE_SELECT_ROWS:
        case GRID_MOUSE_SELECT_CELLS: {
            const CCellID cell = HitTestCell(point, TRUE);
            // Moves within the focus cell need no work. Over a header the selection still extends,
            // but the focus stays on a normal cell.
            if (IsValidCell(cell) && cell != m_idCurrentCell) {
                ExtendSelection(cell);
                if (!IsCellFixed(cell.row, cell.col))
                    SetCurrentCell(cell);
            }
            break;
        }
        case GRID_MOUSE_SIZING_ROW:
            // The old bar is erased before the new one is drawn, which works only while
            // m_LastMousePoint holds the old bar's position; it is updated after the switch.
            InvertBar(false, m_LastMousePoint.y);
            InvertBar(false, point.y);
            break;
        case GRID_MOUSE_SIZING_COL:
            InvertBar(true, m_LastMousePoint.x);
            InvertBar(true, point.x);
            break;
        case GRID_MOUSE_PREPARE_DRAG:
            StartDrag();
            break;
        default:
            break;
        }
        m_LastMousePoint = point;
        return;
    }
    // With no button drag under way, the mode records which divider is under the pointer, for
    // OnSetCursor, OnLButtonDown and OnLButtonDblClk to read. Away from the dividers a leftover
    // mode falls back to idle.
    if (m_bAllowColumnResize && IsOverColDivider(point)) {
        if (m_nMouseMode != GRID_MOUSE_OVER_COL_EDGE) {
            SetSystemCursor(IDC_SIZEWE);
            m_nMouseMode = GRID_MOUSE_OVER_COL_EDGE;
        }
    } else if (m_bAllowRowResize && IsOverRowDivider(point)) {
        if (m_nMouseMode != GRID_MOUSE_OVER_ROW_EDGE) {
            SetSystemCursor(IDC_SIZENS);
            m_nMouseMode = GRID_MOUSE_OVER_ROW_EDGE;
        }
    } else if (m_nMouseMode != GRID_MOUSE_IDLE) {
        SetSystemCursor(IDC_ARROW);
        m_nMouseMode = GRID_MOUSE_IDLE;
    }
    m_LastMousePoint = point;
}

void CThemeGrid::OnLButtonUp(UINT, CPoint point)
{
    Default();
    ::ClipCursor(nullptr);
    if (GetCapture() == this) {
        // ReleaseCapture sends WM_CAPTURECHANGED before it returns, so OnCaptureChanged may
        // already have stopped the timer; the zeroed id prevents a second kill.
        ReleaseCapture();
        if (m_nTimerID) {
            KillTimer(m_nTimerID);
            m_nTimerID = 0;
        }
    }
    switch (m_nMouseMode) {
    case GRID_MOUSE_PREPARE_EDIT:
        BeginCellEdit(m_idCurrentCell.row, m_idCurrentCell.col, VK_LBUTTON);
        break;
    case GRID_MOUSE_PREPARE_DRAG:
        ClearSelection();
        break;
    case GRID_MOUSE_SIZING_COL: {
        InvertBar(true, m_LastMousePoint.x);
        CPoint origin;
        // A click on a divider without movement keeps the width. Otherwise the width runs from the
        // column's left edge to the release: an edge at 100 and a release at 180 give 80.
        if (point != m_LeftClickDownPoint && GetCellOrigin(0, m_nResizeIndex, &origin)) {
            // A divider released left of its column's edge leaves the column empty, not negative.
            SetColumnWidth(m_nResizeIndex, std::max<int>(point.x - origin.x, 0));
            UpdateScrollBars();
            Invalidate();
        }
        break;
    }
    case GRID_MOUSE_SIZING_ROW: {
        InvertBar(false, m_LastMousePoint.y);
        CPoint origin;
        if (point != m_LeftClickDownPoint && GetCellOrigin(m_nResizeIndex, 0, &origin)) {
            SetRowHeight(m_nResizeIndex, std::max<int>(point.y - origin.y, 0));
            UpdateScrollBars();
            Invalidate();
        }
        break;
    }
    default:
        break;
    }
    // Reset after the switch, which still needs the mode the press and moves left behind.
    m_nMouseMode = GRID_MOUSE_IDLE;
    SetSystemCursor(IDC_ARROW);
    if (IsValidCell(m_LeftClickDownCell))
        NotifyParent(m_idCurrentCell.row, m_idCurrentCell.col, m_bListViewNotify ? NM_CLICK : GRID_NOTIFY_LBUTTONUP);
}

void CThemeGrid::OnLButtonDblClk(UINT, CPoint point)
{
    if (m_nMouseMode == GRID_MOUSE_OVER_COL_EDGE) {
        const CCellID cell = HitTestCell(point, TRUE);
        CPoint origin;
        if (IsValidCell(cell) && GetCellOrigin(cell, &origin)) {
            // Follows SizedCol's rule, but from the double-clicked cell rather than the one
            // recorded by the last press.
            AutoSizeCol(point.x - origin.x <= m_nResizeCaptureRange && cell.col > 0 ? cell.col - 1 : cell.col);
            Invalidate();
        }
    } else if (m_nMouseMode == GRID_MOUSE_OVER_ROW_EDGE) {
        const CCellID cell = HitTestCell(point, TRUE);
        CPoint origin;
        if (IsValidCell(cell) && GetCellOrigin(cell, &origin)) {
            AutoSizeRow(point.y - origin.y <= m_nResizeCaptureRange && cell.row > 0 ? cell.row - 1 : cell.row);
            Invalidate();
        }
    } else if (m_nMouseMode == GRID_MOUSE_IDLE) {
        if (IsValidCell(m_LeftClickDownCell) && !IsCellFixed(m_LeftClickDownCell.row, m_LeftClickDownCell.col)) {
            NotifyParent(m_idCurrentCell.row, m_idCurrentCell.col, m_bListViewNotify ? NM_DBLCLK : GRID_NOTIFY_LBUTTONDBLCLK);
            BeginCellEdit(m_idCurrentCell.row, m_idCurrentCell.col, VK_LBUTTON);
        } else if (m_bListMode) {
            const CCellID cell = HitTestCell(point, TRUE);
            if (!IsValidCell(cell))
                return;
            if (cell.row >= m_nFixedRows && cell.col < m_nFixedCols)
                BeginCellEdit(cell.row, cell.col, VK_LBUTTON);
        }
    }
    Default();
}

void CThemeGrid::OnRButtonDown(UINT, CPoint point)
{
    const CCellID cell = HitTestCell(point, TRUE);
    if (!IsValidCell(cell))
        return;
    SetFocus();
    ClearSelection();
    SetCurrentCell(cell);
    // The two notification styles report at different moments: the grid's own code goes out on the
    // press, NM_RCLICK on the release in OnRButtonUp.
    if (!m_bListViewNotify)
        NotifyParent(cell.row, cell.col, GRID_NOTIFY_RBUTTONDOWN);
    Default();
}

void CThemeGrid::OnRButtonUp(UINT, CPoint point)
{
    const CCellID cell = HitTestCell(point, TRUE);
    if (!IsValidCell(cell))
        return;
    SetFocus();
    ClearSelection();
    if (m_bListViewNotify)
        NotifyParent(cell.row, cell.col, NM_RCLICK);
}

void CThemeGrid::OnRButtonDblClk(UINT, CPoint point)
{
    const CCellID cell = HitTestCell(point, TRUE);
    if (!IsValidCell(cell))
        return;
    SetFocus();
    ClearSelection();
    if (m_bListViewNotify)
        NotifyParent(cell.row, cell.col, NM_RDBLCLK);
}

BOOL CThemeGrid::OnSetCursor(CWnd*, UINT hitTest, UINT)
{
    if (hitTest != HTCLIENT)
        return static_cast<BOOL>(Default());
    switch (m_nMouseMode) {
    case GRID_MOUSE_OVER_ROW_EDGE: SetSystemCursor(IDC_SIZENS); break;
    case GRID_MOUSE_OVER_COL_EDGE: SetSystemCursor(IDC_SIZEWE); break;
    // While dragging, the cursor is left as the drag set it. Returning TRUE stops the default
    // handling from replacing the cursor.
    case GRID_MOUSE_DRAGGING: break;
    default: SetSystemCursor(IDC_ARROW); break;
    }
    return TRUE;
}

void CThemeGrid::OnCaptureChanged(CWnd* wnd)
{
    if (wnd == this)
        return;
    if (m_nTimerID) {
        KillTimer(m_nTimerID);
        m_nTimerID = 0;
    }
    // Other modes must survive here: OnLButtonUp releases the capture before it reads the mode,
    // and resetting it now would lose a finished sizing or a pending edit.
    if (m_nMouseMode == GRID_MOUSE_DRAGGING)
        m_nMouseMode = GRID_MOUSE_IDLE;
}

// Runs while a selecting press holds the capture. The key message moves the focus and scrolls;
// OnKeyDown leaves the selection alone because the mode is not idle, so it is extended here, to
// the cell one pixel past the header.
void CThemeGrid::OnTimer(UINT_PTR id)
{
    if (id != TIMER_GRID_AUTOSCROLL) {
        TRACE_AT("CThemeGrid::OnTimer", L"unknown timer %u\n", static_cast<unsigned>(id));
        return;
    }
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    CRect client;
    GetClientRect(&client);
    if (point.x <= client.left || point.y <= client.top || point.x >= client.right - 1 || point.y >= client.bottom - 1)
        return;
    const int fixedHeight = GetFixedRowHeight(), fixedWidth = GetFixedColumnWidth();
    if (point.y < fixedHeight) {
        SendMessage(WM_KEYDOWN, VK_UP, 0);
        ExtendSelection(HitTestCell(CPoint(std::clamp<int>(point.x, 0, client.right), fixedHeight + 1), TRUE));
    }
    if (point.x < fixedWidth) {
        SendMessage(WM_KEYDOWN, VK_LEFT, 0);
        ExtendSelection(HitTestCell(CPoint(fixedWidth + 1, std::clamp<int>(point.y, 0, client.bottom)), TRUE));
    }
}
