// The focus cell and the selection: the selection map always names exactly the cells whose
// state is selected. Large selections touch each changed cell once and invalidate the shown
// ones as one rectangle.
#include "ThemeGrid.h"

#include <algorithm>

// Moves the focus mark from one cell to another and returns the old focus cell. An invalid
// position such as (-1, -1) takes the focus away: the old cell is unmarked and no new one is
// marked. Setting the same cell again does nothing and sends no notice.
CCellID CThemeGrid::SetCurrentCell(int row, int col)
{
    const CCellID old = m_idCurrentCell;
    const CCellID now(row, col);
    if (now == old)
        return old;
    // Stored before the notices go out, so GetFocusCell already gives the new cell while they are
    // handled.
    m_idCurrentCell = now;
    if (IsValidCell(old)) {
        if (!m_bListViewNotify)
            NotifyParent(old.row, old.col, LVN_ITEMCHANGING);
        SetCellState(old.row, old.col, GetCellState(old.row, old.col) & ~GRID_CELL_FOCUSED);
        RedrawCell(old.row, old.col);
        // Heading cells are redrawn when the focus leaves their column or row; a move within one
        // column leaves the column headings alone.
        if (old.col != col)
            for (int fixed = 0; fixed < m_nFixedRows; ++fixed)
                RedrawCell(fixed, old.col);
        if (old.row != row)
            for (int fixed = 0; fixed < m_nFixedCols; ++fixed)
                RedrawCell(old.row, fixed);
    }
    if (IsValidCell(now)) {
        SetCellState(row, col, GetCellState(row, col) | GRID_CELL_FOCUSED);
        RedrawCell(row, col);
        if (old.col != col)
            for (int fixed = 0; fixed < m_nFixedRows; ++fixed)
                RedrawCell(fixed, col);
        if (old.row != row)
            for (int fixed = 0; fixed < m_nFixedCols; ++fixed)
                RedrawCell(row, fixed);
        if (!m_bListViewNotify)
            NotifyParent(row, col, LVN_ITEMCHANGED);
    }
    return old;
}

// The outputs are filled even when there is no focus cell, so the return value must be checked
// before they are used.
BOOL CThemeGrid::GetFocusCell(int* row, int* col) const
{
    if (row)
        *row = m_idCurrentCell.row;
    if (col)
        *col = m_idCurrentCell.col;
    return IsValidCell(m_idCurrentCell);
}

// Grows dirty to take in one shown cell, plus a pixel at the right and bottom. Since it is a
// single rectangle, two cells in opposite corners make it cover everything between them.
void CThemeGrid::InvalidateChanged(const CCellBlock& visible, int row, int col, CRect& dirty)
{
    if (!visible.Contains(row, col))
        return;
    CRect rect;
    if (GetCellRect(row, col, &rect))
        dirty.UnionRect(dirty, CRect(rect.left, rect.top, rect.right + 1, rect.bottom + 1));
}

// The selection methods below all end here. It replaces the old selection by the given block, and
// an invalid block such as (-1, -1, -1, -1) just removes the old one.
void CThemeGrid::SelectRange(int minRow, int minCol, int maxRow, int maxCol, BOOL forceRedraw)
{
    if (!m_bEnableSelection)
        return;
    const bool window = GetSafeHwnd() && m_bAllowDraw;
    const CCellBlock visible = window ? GetVisibleCellBlock() : CCellBlock();
    const CCellBlock block(minRow, minCol, maxRow, maxCol);
    const bool valid = IsValidBlock(block);
    CRect dirty(0, 0, 0, 0);

    // The old selection goes as a whole (the map empties at once); what lies outside the new
    // block is shown again.
    for (const auto& [key, cell] : m_SelectedCells) {
        // The mark is taken off the cell directly instead of through SetCellState, because the map
        // is being walked here and is emptied as a whole afterwards.
        if (CGridCell* selected = CellAt(cell.row, cell.col))
            selected->state &= ~GRID_CELL_SELECTED;
        // Cells inside the new block are left out here, as they are added to dirty when they are
        // selected again.
        if (window && !(valid && block.Contains(cell.row, cell.col)))
            InvalidateChanged(visible, cell.row, cell.col, dirty);
    }
    m_SelectedCells.clear();
    // Cells remembered in m_PrevSelectedCells join the new selection unless just one row may be
    // selected.
    if (!m_bSingleRowSelect)
        for (const CCellID& cell : m_PrevSelectedCells) {
            // A remembered cell can lie outside the grid by now, for example after rows were
            // deleted.
            if (!IsValidCell(cell))
                continue;
            SetCellState(cell.row, cell.col, GetCellState(cell.row, cell.col) | GRID_CELL_SELECTED);
            if (window)
                InvalidateChanged(visible, cell.row, cell.col, dirty);
        }
    if (valid) {
        m_SelectedCells.reserve(m_SelectedCells.size() + static_cast<size_t>(block.Count()));
        for (int row = block.minRow; row <= block.maxRow; ++row)
            for (int col = block.minCol; col <= block.maxCol; ++col) {
                CGridCell* cell = CellAt(row, col);
                // A cell just selected again from m_PrevSelectedCells is already marked and is
                // passed over.
                if (!cell || (cell->state & GRID_CELL_SELECTED))
                    continue;
                SetCellState(row, col, cell->state | GRID_CELL_SELECTED);
                if (window)
                    InvalidateChanged(visible, row, col, dirty);
            }
    }
    if (!window || dirty.IsRectEmpty())
        return;
    if (forceRedraw) {
        // Painted at once, cell by cell, with one DC.
        if (CDC* dc = GetDC()) {
            for (int row = visible.minRow; row <= visible.maxRow; ++row)
                for (int col = visible.minCol; col <= visible.maxCol; ++col) {
                    CRect rect;
                    // Walks the shown cells and redraws those touching the dirty area. If no DC
                    // was to be had, the area is invalidated below instead.
                    if (GetCellRect(row, col, &rect) && CRect().IntersectRect(rect, dirty))
                        RedrawCell(row, col, dc);
                }
            ReleaseDC(dc);
            return;
        }
    }
    InvalidateRect(&dirty, TRUE);
}

void CThemeGrid::SelectAllCells()
{
    if (!m_bEnableSelection)
        return;
    SelectRange(m_nFixedRows, m_nFixedCols, m_nRows - 1, m_nCols - 1);
}

// Selects whole columns between m_SelectionStartCell and the given cell, in either direction: a
// start in column 5 and a cell in column 2 give columns 2 to 5. The cell may lie in a fixed row,
// as a column heading does, but not in a fixed column.
void CThemeGrid::SelectColumns(CCellID cell)
{
    if (!m_bEnableSelection || cell.col < m_nFixedCols || cell.col >= m_nCols || cell.row < 0 || cell.row >= m_nRows)
        return;
    SelectRange(m_nFixedRows, std::min(m_SelectionStartCell.col, cell.col), m_nRows - 1, std::max(m_SelectionStartCell.col, cell.col));
}

// The same for rows, where the cell may lie in a fixed column. In list mode with single row
// selection the start cell is ignored and one row is taken.
void CThemeGrid::SelectRows(CCellID cell)
{
    if (!m_bEnableSelection || cell.row < m_nFixedRows || cell.row >= m_nRows || cell.col < 0 || cell.col >= m_nCols)
        return;
    if (m_bListMode && m_bSingleRowSelect)
        SelectRange(cell.row, m_nFixedCols, cell.row, m_nCols - 1);
    else
        SelectRange(std::min(m_SelectionStartCell.row, cell.row), m_nFixedCols, std::max(m_SelectionStartCell.row, cell.row), m_nCols - 1);
}

// Takes the start cell and the given cell as opposite corners of the block. A fixed cell changes
// nothing.
void CThemeGrid::SelectCells(CCellID cell)
{
    if (!m_bEnableSelection || !IsValidCell(cell) || IsCellFixed(cell.row, cell.col))
        return;
    SelectRange(std::min(m_SelectionStartCell.row, cell.row), std::min(m_SelectionStartCell.col, cell.col),
        std::max(m_SelectionStartCell.row, cell.row), std::max(m_SelectionStartCell.col, cell.col));
}

// m_nMouseMode decides which shape the selection grows in; in other modes the call does nothing.
void CThemeGrid::ExtendSelection(CCellID cell)
{
    switch (m_nMouseMode) {
    case GRID_MOUSE_SELECT_ALL: SelectAllCells(); break;
    case GRID_MOUSE_SELECT_COLS: SelectColumns(cell); break;
    case GRID_MOUSE_SELECT_ROWS: SelectRows(cell); break;
    case GRID_MOUSE_SELECT_CELLS: SelectCells(cell); break;
    default: break;
    }
}

// When selection is disabled SelectRange does nothing, but the focus is still removed.
void CThemeGrid::ClearSelection()
{
    SelectRange(-1, -1, -1, -1);
    SetCurrentCell(-1, -1);
}

// The smallest block holding the selected cells, which may include unselected ones: cells (2, 5)
// and (4, 1) give rows 2 to 4 and columns 1 to 5. With no selection the minimums stay above the
// maximums, so callers must test the block for validity.
CCellBlock CThemeGrid::GetSelectedCellBlock() const
{
    CCellBlock block(m_nRows, m_nCols, -1, -1);
    for (const auto& [key, cell] : m_SelectedCells) {
        block.minRow = std::min(block.minRow, cell.row);
        block.minCol = std::min(block.minCol, cell.col);
        block.maxRow = std::max(block.maxRow, cell.row);
        block.maxCol = std::max(block.maxCol, cell.col);
    }
    return block;
}

// True within m_nResizeCaptureRange pixels of a column's edge, in the fixed rows. With a range of
// 3 and a column starting at x = 100 and 60 wide, x = 100 to 103 and 157 to 159 count.
BOOL CThemeGrid::IsOverColDivider(CPoint point) const
{
    if (point.y >= GetFixedRowHeight())
        return FALSE;
    const CCellID cell = HitTestCell(point, TRUE);
    CPoint origin;
    if (!IsValidCell(cell) || !GetCellOrigin(cell, &origin))
        return FALSE;
    // The left edge of column 0 has no column before it to resize, so it does not count.
    if (cell.col > 0 && point.x - origin.x <= m_nResizeCaptureRange)
        return TRUE;
    return origin.x + GetColumnWidth(cell.col) - point.x <= m_nResizeCaptureRange;
}

// The counterpart of IsOverColDivider for the fixed columns and the edges of rows; the top edge of
// row 0 does not count.
BOOL CThemeGrid::IsOverRowDivider(CPoint point) const
{
    if (point.x >= GetFixedColumnWidth())
        return FALSE;
    const CCellID cell = HitTestCell(point, TRUE);
    CPoint origin;
    if (!IsValidCell(cell) || !GetCellOrigin(cell, &origin))
        return FALSE;
    if (cell.row > 0 && point.y - origin.y <= m_nResizeCaptureRange)
        return TRUE;
    return origin.y + GetRowHeight(cell.row) - point.y <= m_nResizeCaptureRange;
}
