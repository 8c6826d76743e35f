// The keyboard and the wheel: arrows, Tab with wrapping, paging, Home and End move the focus
// and the selection with it; Delete empties the focus cell; Ctrl+A/C/V/X reach the selection
// and clipboard operations.
#include "ThemeGrid.h"

#include <algorithm>

namespace {

// GetKeyState gives the key's state as of the message being handled, not the state at this
// instant; the top bit means it is down.
bool KeyHeld(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

} // namespace

// Works out the cell a key leads to and leaves moving the focus to OnKeyDown. It still has side
// effects: paging, Home and End scroll the view here, and Delete changes the cell here. wrapped
// tells OnKeyDown that Tab changed rows; handled is false for keys that belong to Default.
CCellID CThemeGrid::KeyTarget(UINT key, bool shift, bool& wrapped, bool& handled)
{
    CCellID next = m_idCurrentCell;
    handled = true;
    wrapped = false;
    // Read before paging scrolls the view, since the page's real length is the difference between
    // this and the top row afterwards.
    const int topRow = GetTopLeftNonFixedCell().row;
    switch (key) {
    case VK_TAB:
        if (!shift) {
            if (next.col < m_nCols - 1) {
                ++next.col;
            } else if (next.row < m_nRows - 1) {
                // With one fixed column and five columns, Tab on column 4 of row 2 goes to column
                // 1 of row 3. On the last cell Tab stays unhandled.
                next.col = m_nFixedCols;
                ++next.row;
                wrapped = true;
            } else {
                handled = false;
            }
        } else {
            if (next.col > m_nFixedCols) {
                --next.col;
            } else if (next.row > m_nFixedRows) {
                next.col = m_nCols - 1;
                --next.row;
                wrapped = true;
            } else {
                handled = false;
            }
        }
        break;
    case VK_PRIOR: {
        SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
        const int moved = topRow - GetTopLeftNonFixedCell().row;
        // The focus moves as far as the view did: a top row going from 20 to 8 takes focus row 25
        // to 13. If the view did not move, the focus jumps to the first non-fixed row.
        next.row = moved > 0 ? std::max(next.row - moved, m_nFixedRows) : m_nFixedRows;
        break;
    }
    case VK_NEXT: {
        SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
        const int moved = GetTopLeftNonFixedCell().row - topRow;
        next.row = moved > 0 ? std::min(next.row + moved, m_nRows - 1) : m_nRows - 1;
        break;
    }
    case VK_END:
        SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
        next.row = m_nRows - 1;
        break;
    case VK_HOME:
        SendMessage(WM_VSCROLL, SB_TOP, 0);
        next.row = m_nFixedRows;
        break;
    case VK_LEFT:
        if (next.col > m_nFixedCols)
            --next.col;
        break;
    case VK_UP:
        if (next.row > m_nFixedRows)
            --next.row;
        break;
    case VK_RIGHT:
        if (next.col < m_nCols - 1)
            ++next.col;
        break;
    case VK_DOWN:
        if (next.row < m_nRows - 1)
            ++next.row;
        break;
    case VK_DELETE:
        // next is left unchanged, so OnKeyDown returns after a Delete without touching the
        // selection or scrolling.
        if (m_bEditable && !(GetCellState(next.row, next.col) & GRID_CELL_READONLY)) {
            NotifyParent(next.row, next.col, LVN_GRID_BEGINLABELEDIT);
            SetCellText(next.row, next.col, CString());
            SetModified(TRUE, next.row, next.col);
            NotifyParent(next.row, next.col, LVN_GRID_ENDLABELEDIT);
            RedrawCell(next);
        }
        break;
    default:
        handled = false;
        break;
    }
    return next;
}

void CThemeGrid::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (!IsValidCell(m_idCurrentCell)) {
        Default();
        return;
    }
    const bool ctrl = KeyHeld(VK_CONTROL), shift = KeyHeld(VK_SHIFT);
    // The letters then run on into KeyTarget, which reports them unhandled, so Default sees them
    // too.
    if (ctrl) {
        switch (key) {
        case 'A': SelectAllCells(); break;
        case 'C': CopySelection(); break;
        case 'V': PasteAtCurrentCell(); break;
        case 'X': CutSelection(); break;
        default: break;
        }
    }
    bool wrapped = false, handled = false;
    const CCellID next = KeyTarget(key, shift, wrapped, handled);
    if (!handled) {
        Default();
        return;
    }
    if (next == m_idCurrentCell)
        return;
    // ExtendSelection depends on the mouse mode, so a selecting mode is set just for this call.
    // With Shift the old start cell stays and the selection grows from it; Tab resets the start
    // because its Shift means direction. During a mouse drag the mode is not idle, and OnTimer
    // extends the selection itself.
    if (m_nMouseMode == GRID_MOUSE_IDLE) {
        m_PrevSelectedCells.clear();
        m_nMouseMode = m_bListMode ? GRID_MOUSE_SELECT_ROWS : GRID_MOUSE_SELECT_CELLS;
        if (!shift || key == VK_TAB)
            m_SelectionStartCell = next;
        ExtendSelection(next);
        m_nMouseMode = GRID_MOUSE_IDLE;
    }
    SetCurrentCell(next);
    if (IsCellVisible(next))
        return;
    EnsureVisible(next);
    switch (key) {
    case VK_RIGHT:
        SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
        break;
    case VK_LEFT:
        SendMessage(WM_HSCROLL, SB_LINELEFT, 0);
        break;
    case VK_UP:
        SendMessage(WM_VSCROLL, SB_LINEUP, 0);
        break;
    case VK_DOWN:
        SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
        break;
    case VK_TAB:
        // A wrapped Tab lands at the other end of a neighbouring row, so the view moves one row
        // and jumps horizontally to the start, or to the end for Shift+Tab.
        if (!wrapped) {
            SendMessage(WM_HSCROLL, shift ? SB_LINELEFT : SB_LINERIGHT, 0);
        } else if (!shift) {
            SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
            SetScrollPos32(SB_HORZ, 0);
        } else {
            SendMessage(WM_VSCROLL, SB_LINEUP, 0);
            SetScrollPos32(SB_HORZ, m_nHScrollMax);
        }
        break;
    default:
        break;
    }
    Invalidate();
}

void CThemeGrid::OnChar(UINT key, UINT, UINT)
{
    // Ctrl combinations also produce characters, and without this test Ctrl+C would open the
    // editor as well as copy.
    if (!KeyHeld(VK_CONTROL) && m_nMouseMode == GRID_MOUSE_IDLE && !(key == VK_TAB && m_bHandleTab))
        BeginCellEdit(m_idCurrentCell.row, m_idCurrentCell.col, key);
    Default();
}

UINT CThemeGrid::OnGetDlgCode()
{
    // With Ctrl held, Tab is not claimed, which leaves Ctrl+Tab to the dialog.
    if (m_bHandleTab && !KeyHeld(VK_CONTROL))
        return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS;
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

int CThemeGrid::GetWheelScrollLines() const
{
    UINT lines = 3;
    if (!SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0))
        return 3;
    // -1 stands for a page per notch; the cap keeps a huge line count from turning negative and
    // being taken for it.
    return lines == WHEEL_PAGESCROLL ? -1 : static_cast<int>(std::min<UINT>(lines, 0x7FFFFFFF));
}

BOOL CThemeGrid::OnMouseWheel(UINT, short delta, CPoint)
{
    const int notches = delta / WHEEL_DELTA;
    if (m_nRowsPerWheelNotch == -1) {
        for (int i = 0; i < (notches < 0 ? -notches : notches); ++i)
            PostMessage(WM_VSCROLL, notches > 0 ? SB_PAGEUP : SB_PAGEDOWN, 0);
    } else {
        // More lines than a page scrolls a page: the rows shown bound the messages posted.
        const CCellBlock shown = GetVisibleCellBlock();
        const int page = std::max(shown.maxRow - shown.minRow + 1, 1);
        // Multiplying before dividing keeps part notches: 3 lines with a delta of 40 give 1 line,
        // and with -120 give three lines down.
        const long long lines = static_cast<long long>(std::min(m_nRowsPerWheelNotch, page)) * delta / WHEEL_DELTA;
        for (long long i = 0; i < (lines < 0 ? -lines : lines); ++i)
            PostMessage(WM_VSCROLL, lines > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
    }
    return static_cast<BOOL>(Default());
}
