// The grid's shape: counts, fixed counts, inserts and deletes, default sizes, check columns,
// choice lists, column groups and the search for a cell by state.
#include "ThemeGrid.h"

#include <algorithm>
#include <climits>

namespace {

constexpr long long kMaxCells = INT_MAX;

} // namespace

// Tells whether a grid of this shape keeps its cell count, height and width in the int range.
// Callers ask before they change anything, so a refused change leaves the grid as it was.
bool CThemeGrid::ShapeFits(long long rows, long long cols) const
{
    if (rows < 0 || cols < 0 || rows > INT_MAX || cols > INT_MAX)
        return false;
    // Both factors are at most INT_MAX here, so the product fits in 64 bits. A grid of 50000 by
    // 50000, with 2,500,000,000 cells, is refused.
    if (rows * cols > kMaxCells)
        return false;
    // The rows or columns added get the default size; their sums must stay in the int range.
    const long long height = m_RowHeights.Sum(static_cast<int>(std::min<long long>(rows, m_nRows)))
        + std::max<long long>(rows - m_nRows, 0) * m_nDefCellHeight;
    // Existing columns count with their real widths and added ones with the default. Three columns
    // of 300 in total, grown to five with a default of 100, give 300 + 2 * 100 = 500. When columns
    // go, just the remaining ones are summed.
    const long long width = m_ColWidths.Sum(static_cast<int>(std::min<long long>(cols, m_nCols)))
        + std::max<long long>(cols - m_nCols, 0) * m_nDefCellWidth;
    return height <= INT_MAX && width <= INT_MAX;
}

void CThemeGrid::ClearSelectionAndFocus()
{
    SelectRange(-1, -1, -1, -1);
    SetCurrentCell(-1, -1);
}

void CThemeGrid::UpdateAndInvalidate()
{
    if (GetSafeHwnd() && m_bAllowDraw) {
        UpdateScrollBars();
        Invalidate();
    }
}

// Hands each cell to DeleteCell while it still exists, then frees it. The row keeps its now empty
// slots, so the caller must drop the row itself.
void CThemeGrid::DeleteRowCells(int row)
{
    auto& cells = m_Rows[static_cast<size_t>(row)];
    for (int col = 0; col < static_cast<int>(cells.size()); ++col) {
        DeleteCell(cells[static_cast<size_t>(col)].get(), row, col);
        cells[static_cast<size_t>(col)].reset();
    }
}

// Adds or removes rows at the end. Existing rows keep their cells and heights, and new ones get
// new cells and the default height.
BOOL CThemeGrid::SetRowCount(int rows)
{
    if (rows == m_nRows)
        return TRUE;
    if (!ShapeFits(rows, m_nCols)) {
        TRACE_AT("CThemeGrid::SetRowCount", L"refused %d rows of %d columns\n", rows, m_nCols);
        return FALSE;
    }
    // There are never more fixed rows than rows, so the fixed count shrinks along.
    if (rows < m_nFixedRows)
        m_nFixedRows = rows;
    // Must come before the rows are deleted, because SetCurrentCell still takes the mark off the
    // old cell.
    if (m_idCurrentCell.row >= rows)
        SetCurrentCell(-1, -1);

    const int oldRows = m_nRows;
    for (int row = oldRows - 1; row >= rows; --row)
        DeleteRowCells(row);
    m_Rows.resize(static_cast<size_t>(rows));
    m_RowHeights.Resize(rows, m_nDefCellHeight);
    m_nRows = rows;

    for (int row = oldRows; row < rows; ++row) {
        auto& cells = m_Rows[static_cast<size_t>(row)];
        cells.resize(static_cast<size_t>(m_nCols));
        for (int col = 0; col < m_nCols; ++col)
            cells[static_cast<size_t>(col)].reset(NewCell(row, col));
    }
    // New normal cells of the check columns start unchecked; listed columns the grid does not
    // have (kept through DeleteAllCells) are skipped.
    for (INT_PTR i = 0; i < m_CheckColumns.GetSize(); ++i) {
        const int col = static_cast<int>(m_CheckColumns[i]);
        if (col < 0 || col >= m_nCols)
            continue;
        // Rows that were there before keep their checks. With one fixed row, growing from 4 to 6
        // rows sets rows 4 and 5, and growing from 0 to 3 sets rows 1 and 2.
        for (int row = std::max(m_nFixedRows, oldRows); row < rows; ++row)
            SetCellImage(row, col, 0);
    }
    UpdateAndInvalidate();
    return TRUE;
}

// Adds or removes columns at the right in every row, in the same order as SetRowCount.
BOOL CThemeGrid::SetColCount(int cols)
{
    if (cols == m_nCols)
        return TRUE;
    if (!ShapeFits(m_nRows, cols)) {
        TRACE_AT("CThemeGrid::SetColCount", L"refused %d columns of %d rows\n", cols, m_nRows);
        return FALSE;
    }
    // The column infos are made anew, so choice lists are lost whenever the count changes and must
    // be set again afterwards.
    m_ColInfo.clear();
    for (int col = 0; col < cols; ++col)
        m_ColInfo.push_back(std::make_unique<CColInfoObject>());

    if (cols < m_nFixedCols)
        m_nFixedCols = cols;
    if (m_idCurrentCell.col >= cols)
        SetCurrentCell(-1, -1);

    const int oldCols = m_nCols;
    for (int row = 0; row < m_nRows; ++row) {
        auto& cells = m_Rows[static_cast<size_t>(row)];
        // The cells go while m_nCols still has the old count; the rows are resized once the new
        // count is set.
        for (int col = static_cast<int>(cells.size()) - 1; col >= cols; --col) {
            DeleteCell(cells[static_cast<size_t>(col)].get(), row, col);
            cells[static_cast<size_t>(col)].reset();
        }
    }
    m_nCols = cols;
    m_ColWidths.Resize(cols, m_nDefCellWidth);
    for (int row = 0; row < m_nRows; ++row) {
        auto& cells = m_Rows[static_cast<size_t>(row)];
        cells.resize(static_cast<size_t>(cols));
        for (int col = oldCols; col < cols; ++col)
            cells[static_cast<size_t>(col)].reset(NewCell(row, col));
    }
    UpdateAndInvalidate();
    return TRUE;
}

// Makes the first rows fixed. If the grid has too few rows it is grown first, and if that fails
// the fixed count is left as it was.
BOOL CThemeGrid::SetFixedRowCount(int count)
{
    if (count < 0) {
        TRACE_AT("CThemeGrid::SetFixedRowCount", L"refused %d\n", count);
        return FALSE;
    }
    if (m_nRows < count && !SetRowCount(count))
        return FALSE;
    // A fixed cell cannot hold the focus, so the focus is removed when its row becomes fixed.
    if (m_idCurrentCell.row >= 0 && m_idCurrentCell.row < count)
        SetCurrentCell(-1, -1);
    m_nFixedRows = count;
    if (GetSafeHwnd() && m_bAllowDraw)
        Invalidate();
    return TRUE;
}

// Works as SetFixedRowCount does, growing the columns if needed and removing the focus from a
// column that becomes fixed.
BOOL CThemeGrid::SetFixedColCount(int count)
{
    if (count < 0) {
        TRACE_AT("CThemeGrid::SetFixedColCount", L"refused %d\n", count);
        return FALSE;
    }
    if (m_nCols < count && !SetColCount(count))
        return FALSE;
    if (m_idCurrentCell.col >= 0 && m_idCurrentCell.col < count)
        SetCurrentCell(-1, -1);
    m_nFixedCols = count;
    if (GetSafeHwnd() && m_bAllowDraw)
        Invalidate();
    return TRUE;
}

// Gives the height to all present rows, fixed ones included, and to rows added later. Neither the
// scroll bars nor the picture are updated here.
void CThemeGrid::SetCellHeight(int height)
{
    if (height < 0 || static_cast<long long>(height) * m_nRows > INT_MAX) {
        TRACE_AT("CThemeGrid::SetCellHeight", L"refused %d\n", height);
        return;
    }
    m_nDefCellHeight = height;
    m_RowHeights.Assign(m_nRows, height);
}

void CThemeGrid::SetCellWidth(int width)
{
    if (width < 0 || static_cast<long long>(width) * m_nCols > INT_MAX) {
        TRACE_AT("CThemeGrid::SetCellWidth", L"refused %d\n", width);
        return;
    }
    m_nDefCellWidth = width;
    m_ColWidths.Assign(m_nCols, width);
}

// Size of a heading with the margin on both sides: a text of 40 by 13 with a margin of 3 gives 46
// by 19. Without a window there is no DC to measure with and the size is (0, 0), so a column or
// row inserted then starts with size 0.
CSize CThemeGrid::MeasureHeading(CString text, BOOL semibold)
{
    CDC* dc = GetSafeHwnd() ? GetDC() : nullptr;
    if (!dc)
        return CSize(0, 0);
    CFont font;
    CFont* old = nullptr;
    if (semibold) {
        LOGFONTW logfont = m_LogFont;
        logfont.lfWeight = FW_SEMIBOLD;
        font.CreateFontIndirect(&logfont);
        old = dc->SelectObject(&font);
    } else if (m_Font.GetSafeHandle()) {
        old = dc->SelectObject(&m_Font);
    }
    CSize size = dc->GetTextExtent(text);
    // The local font must be out of the DC before the DC is released and the font destroyed.
    if (old)
        dc->SelectObject(old);
    ReleaseDC(dc);
    return CSize(size.cx + 2 * m_nMargin, size.cy + 2 * m_nMargin);
}

// Inserts a column before col, or at the end when col is negative, and returns its index or -1. A
// col equal to the column count is refused; appending needs a negative value.
int CThemeGrid::InsertColumn(CString heading, UINT format, int col)
{
    if (col >= 0 && col >= m_nCols)
        return -1;
    // An empty grid gets its first row below, so at least one row is counted.
    if (!ShapeFits(std::max(m_nRows, 1), static_cast<long long>(m_nCols) + 1))
        return -1;
    // Selection and focus are kept by position, and these would name other cells once the columns
    // shift.
    ClearSelectionAndFocus();
    if (m_nRows == 0)
        SetRowCount(1);
    if (col < 0)
        col = m_nCols;
    // The width is 0 for now; it is set from the heading once the cell has its text.
    m_ColWidths.Insert(col, 0);
    for (int row = 0; row < m_nRows; ++row) {
        auto& cells = m_Rows[static_cast<size_t>(row)];
        cells.insert(cells.begin() + col, std::unique_ptr<CGridCell>(NewCell(row, col)));
    }
    // The new column gets an empty info of its own, so the choices stay with their columns.
    m_ColInfo.insert(m_ColInfo.begin() + std::min<size_t>(static_cast<size_t>(col), m_ColInfo.size()),
        std::make_unique<CColInfoObject>());
    // The count goes up before the text and formats are set, so that the last column already
    // counts as part of the grid.
    ++m_nCols;
    SetCellText(0, col, heading);
    for (int row = 0; row < m_nRows; ++row)
        SetCellFormat(row, col, format);
    m_ColWidths.Set(col, static_cast<int>(std::max<LONG>(MeasureHeading(heading, TRUE).cx, 0)));
    UpdateScrollBars();
    return col;
}

// As InsertColumn, but for a row: the heading goes into column 0, the height comes from the
// heading text, and a grid without columns first gets one.
int CThemeGrid::InsertRow(CString heading, int row)
{
    if (row >= 0 && row >= m_nRows)
        return -1;
    if (!ShapeFits(static_cast<long long>(m_nRows) + 1, std::max(m_nCols, 1)))
        return -1;
    ClearSelectionAndFocus();
    if (m_nCols == 0)
        SetColCount(1);
    if (row < 0)
        row = m_nRows;
    m_RowHeights.Insert(row, 0);
    std::vector<std::unique_ptr<CGridCell>> cells;
    cells.reserve(static_cast<size_t>(m_nCols));
    for (int col = 0; col < m_nCols; ++col)
        cells.emplace_back(NewCell(row, col));
    m_Rows.insert(m_Rows.begin() + row, std::move(cells));
    ++m_nRows;
    SetCellText(row, 0, heading);
    m_RowHeights.Set(row, static_cast<int>(std::max<LONG>(MeasureHeading(heading, TRUE).cy, 0)));
    UpdateScrollBars();
    return row;
}

BOOL CThemeGrid::DeleteCol(int col)
{
    if (col < 0 || col >= m_nCols)
        return FALSE;
    // The selection goes, the focus stays: it moves one column left with its cell (which keeps
    // its mark) when a column left of it goes, and goes with its column. Either way the owner
    // gets no focus notice.
    SelectRange(-1, -1, -1, -1);
    if (static_cast<size_t>(col) < m_ColInfo.size())
        m_ColInfo.erase(m_ColInfo.begin() + col);
    for (int row = 0; row < m_nRows; ++row) {
        auto& cells = m_Rows[static_cast<size_t>(row)];
        DeleteCell(cells[static_cast<size_t>(col)].get(), row, col);
        cells.erase(cells.begin() + col);
    }
    m_ColWidths.Erase(col);
    --m_nCols;
    // Deleting a fixed column leaves one fixed column fewer, so the next normal column does not
    // become fixed in its place.
    if (col < m_nFixedCols)
        --m_nFixedCols;
    // With the focus in column 4, deleting column 2 moves it to 3, deleting column 4 removes it,
    // and deleting column 6 leaves it at 4.
    if (col == m_idCurrentCell.col)
        m_idCurrentCell = CCellID();
    else if (col < m_idCurrentCell.col)
        --m_idCurrentCell.col;
    UpdateScrollBars();
    return TRUE;
}

BOOL CThemeGrid::DeleteRow(int row)
{
    if (row < 0 || row >= m_nRows)
        return FALSE;
    // The selection goes; the focus stays and moves as in DeleteCol.
    SelectRange(-1, -1, -1, -1);
    // DeleteRowCells needs the row still in place, so the row is erased from the list after it.
    DeleteRowCells(row);
    m_Rows.erase(m_Rows.begin() + row);
    m_RowHeights.Erase(row);
    --m_nRows;
    if (row < m_nFixedRows)
        --m_nFixedRows;
    if (row == m_idCurrentCell.row)
        m_idCurrentCell = CCellID();
    else if (row < m_idCurrentCell.row)
        --m_idCurrentCell.row;
    UpdateScrollBars();
    return TRUE;
}

BOOL CThemeGrid::DeleteNonFixedRows()
{
    // From the last row upwards, so that a deletion does not shift the rows still to go. Rows from
    // m_nFixedRows on are not fixed, so the bound stays the same throughout.
    for (int row = m_nRows - 1; row >= m_nFixedRows; --row)
        DeleteRow(row);
    return TRUE;
}

// Empties the grid with its column infos and groups. The check column list is kept, so columns
// created again under the same numbers are check columns once more.
BOOL CThemeGrid::DeleteAllCells()
{
    ClearSelectionAndFocus();
    m_ColInfo.clear();
    m_ColGroups.clear();
    m_ColWidths.Clear();
    m_RowHeights.Clear();
    for (int row = 0; row < m_nRows; ++row)
        DeleteRowCells(row);
    m_Rows.clear();
    // SelectRange can select the cells of m_PrevSelectedCells again, even while clearing. Those
    // cells are gone now, so the map is emptied once more.
    m_SelectedCells.clear();
    m_idCurrentCell = CCellID();
    m_nRows = m_nFixedRows = m_nCols = m_nFixedCols = 0;
    UpdateScrollBars();
    return TRUE;
}

// Remembers the column and unchecks its normal cells. A column the grid does not have yet is
// remembered too, and SetRowCount uses it once the column exists.
void CThemeGrid::SetCheckColumn(int col)
{
    if (IsCheckColumn(col) || col < 0)
        return;
    m_CheckColumns.Add(static_cast<UINT>(col));
    if (col >= m_nCols)
        return;
    for (int row = m_nFixedRows; row < m_nRows; ++row) {
        SetCellImage(row, col, 0);
        RedrawCell(row, col);
    }
}

BOOL CThemeGrid::IsCheckColumn(int col) const
{
    for (INT_PTR i = 0; i < m_CheckColumns.GetSize(); ++i)
        if (static_cast<int>(m_CheckColumns[i]) == col)
            return TRUE;
    return FALSE;
}

// The texts are copied into strings of the column's own. Null items are accepted with a count of
// 0, after which GetColChoices reports no choices.
void CThemeGrid::SetColChoices(int col, const wchar_t** items, int count)
{
    if (col < 0 || static_cast<size_t>(col) >= m_ColInfo.size() || count < 0 || (count > 0 && !items))
        return;
    CColInfoObject& info = *m_ColInfo[static_cast<size_t>(col)];
    info.count = count;
    for (int i = 0; i < count; ++i)
        info.choices.Add(CString(items[i]));
}

// Splits the text at line feeds. "a\nb\n" gives two choices, since the empty rest after the last
// line feed is dropped, while "a\n\nb" gives three with an empty one in the middle. An empty text
// gives a count of 0.
void CThemeGrid::SetColChoicesFromText(int col, CString text)
{
    if (col < 0 || static_cast<size_t>(col) >= m_ColInfo.size())
        return;
    CColInfoObject& info = *m_ColInfo[static_cast<size_t>(col)];
    int pieces = 0;
    std::wstring_view rest = text.view();
    for (size_t cut; (cut = rest.find(L'\n')) != std::wstring_view::npos; rest.remove_prefix(cut + 1)) {
        info.choices.Add(CString(rest.substr(0, cut)));
        ++pieces;
    }
    if (!rest.empty()) {
        info.choices.Add(CString(rest));
        ++pieces;
    }
    info.count = pieces;
}

// When the column has no choices the result is FALSE and out is left untouched.
BOOL CThemeGrid::GetColChoices(int col, CStringArray& out) const
{
    if (col < 0 || static_cast<size_t>(col) >= m_ColInfo.size() || m_ColInfo[static_cast<size_t>(col)]->count <= 0)
        return FALSE;
    out.Copy(m_ColInfo[static_cast<size_t>(col)]->choices);
    return TRUE;
}

// Groups are searched in the order they were added. A null or empty column list still adds a
// group, but FindColGroup passes over it.
void CThemeGrid::AddColGroup(const int* cols, int count, const wchar_t* name)
{
    auto group = std::make_unique<CColGroupObject>();
    count = cols ? std::max(count, 0) : 0;
    group->count = count;
    group->name = name ? name : L"";
    for (int i = 0; i < count; ++i)
        group->columns.Add(static_cast<UINT>(cols[i]));
    m_ColGroups.push_back(std::move(group));
}

// Finds the first group that lists the column; each output may be null. The position counts from
// 0, but the last column gives -1: in a group of columns 4, 5 and 6 these give 0, 1 and -1. A
// group of one column therefore gives -1.
BOOL CThemeGrid::FindColGroup(int col, int* position, int* firstCol, int* lastCol, CString* name) const
{
    for (const auto& group : m_ColGroups) {
        if (group->count <= 0 || group->columns.IsEmpty())
            continue;
        const INT_PTR last = group->columns.GetUpperBound();
        for (INT_PTR i = 0; i <= last; ++i) {
            if (static_cast<int>(group->columns[i]) != col)
                continue;
            if (position)
                *position = i == last ? -1 : static_cast<int>(i);
            if (firstCol)
                *firstCol = static_cast<int>(group->columns[0]);
            if (lastCol)
                *lastCol = static_cast<int>(group->columns[last]);
            if (name)
                *name = group->name;
            return TRUE;
        }
    }
    return FALSE;
}

// Finds a cell that has at least one of the states in the low byte of flags, while the other bits
// choose the direction. The start cell itself is not tested, so passing each result back in walks
// on through the matches. A default CCellID means there is none.
CCellID CThemeGrid::GetNextCell(CCellID start, UINT flags) const
{
    const UINT states = flags & 0xFF;
    auto matches = [&](int row, int col) { return (GetCellState(row, col) & states) != 0; };
    if (flags & (GRID_NEXT_BELOW | GRID_NEXT_TOLEFT | GRID_NEXT_TORIGHT)) {
        // With one fixed row and column, a start of (-1, -1) begins at (1, 1), and a start of (3,
        // 2) begins at (3, 3) and goes on in row 4 from column 1.
        int row = start.row <= 0 ? m_nFixedRows : start.row;
        int col = start.col + 1 <= 0 ? m_nFixedCols : start.col + 1;
        for (; row < m_nRows; ++row, col = m_nFixedCols)
            for (col = std::max(col, 0); col < m_nCols; ++col)
                if (matches(row, col))
                    return CCellID(row, col);
    } else if (flags & GRID_NEXT_ABOVE) {
        // Stays in the start column and goes up from the row above it to the first normal row. A
        // start row beyond the end is taken back to the last row.
        if (start.col >= 0 && start.col < m_nCols)
            for (int row = std::min(start.row, m_nRows) - 1; row >= m_nFixedRows; --row)
                if (matches(row, start.col))
                    return CCellID(row, start.col);
    }
    return CCellID();
}
