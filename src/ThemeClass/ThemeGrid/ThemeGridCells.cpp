// Construction and destruction, the cell accessors, the modified flags and the target cell.
#include "ThemeGrid.h"

#include <algorithm>
#include <climits>

// Builds and tears down the grid and gives checked access to its cells, sizes, modified flags and
// target cell. Cell access goes through CellAt, which turns a bad position or an empty slot into
// null, so getters can fall back to a neutral value and setters to FALSE; SetCell alone works on
// the slot itself. SetCellState also keeps m_SelectedCells in step with the selected bit. Setters
// here only store values, except those for the target cell, which redraw it. SetTargetRow and
// SetTargetCol must therefore come before them.
IMPLEMENT_DYNAMIC(CGridCell, CObject)
IMPLEMENT_DYNCREATE(CThemeGrid, CWnd)

CCellBlock CCellBlock::Intersect(const CCellBlock& other) const
{
    // Blocks that don't overlap produce a minimum above the maximum: rows 0 to 2 against rows 5 to
    // 8 compute minRow 5 and maxRow 2. IsValidBlock refuses a block in that state.
    return CCellBlock(std::max(minRow, other.minRow), std::max(minCol, other.minCol), std::min(maxRow, other.maxRow),
        std::min(maxCol, other.maxCol));
}

// Virtual calls made during construction reach this class's own versions, so a derived class's
// NewCell has no part in cells made here.
CThemeGrid::CThemeGrid(int nRows, int nCols, int nFixedRows, int nFixedCols)
{
    RegisterWindowClass();
    // OLE is initialized only if MFC hasn't done it. The flag records that this grid owes the
    // matching OleUninitialize.
    if (!AfxOleIsInitialized())
        m_bMustUninitOLE = SUCCEEDED(OleInitialize(nullptr));

    m_crNormalText = GetSysColor(COLOR_WINDOWTEXT);
    m_crBack = GetSysColor(COLOR_BTNSHADOW);
    m_crFixedText = GetSysColor(COLOR_WINDOWTEXT);
    m_crFixedBack = GetSysColor(COLOR_BTNFACE);
    m_crFixedFrameLT = GetSysColor(COLOR_BTNHIGHLIGHT);
    m_crFixedFrameRB = GetSysColor(COLOR_3DDKSHADOW);
    m_nRowsPerWheelNotch = GetWheelScrollLines();

    NONCLIENTMETRICSW metrics {};
    // Windows reads cbSize to tell which layout of the structure it is given, so it must be set
    // before the call. If the call fails, m_LogFont stays zeroed.
    metrics.cbSize = kNonClientMetricsSize;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, kNonClientMetricsSize, &metrics, 0))
        m_LogFont = metrics.lfMessageFont;
    else
        TRACE_AT("CThemeGrid::CThemeGrid", L"SPI_GETNONCLIENTMETRICS failed\n");

    // Fixed rows and columns are counted within the totals, so the totals are set first.
    SetRowCount(nRows);
    SetColCount(nCols);
    SetFixedRowCount(nFixedRows);
    SetFixedColCount(nFixedCols);

    m_SelectedCells.clear();
    m_PrevSelectedCells.clear();
    ResetSkin();
}

CThemeGrid::~CThemeGrid()
{
    m_ColInfo.clear();
    m_ColGroups.clear();
    DeleteAllCells();
    // Called here while the members still exist: by the time the CWnd destructor runs, the
    // override in this class can no longer be reached.
    DestroyWindow();
    m_Font.DeleteObject();
    if (m_bMustUninitOLE)
        OleUninitialize();
}

// Narrows 64-bit pixel sums without wrapping: 3,000,000,000 becomes 2,147,483,647 rather than a
// negative number.
int CThemeGrid::ClampToInt(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

CGridCell* CThemeGrid::CellAt(int row, int col) const
{
    if (!IsValidCell(row, col))
        return nullptr;
    const auto& cells = m_Rows[static_cast<size_t>(row)];
    // The row's own length is tested as well as m_nCols, so a row shorter than the column count
    // reads as missing cells.
    return static_cast<size_t>(col) < cells.size() ? cells[static_cast<size_t>(col)].get() : nullptr;
}

void CThemeGrid::TraceBadCell(const char* what, int row, int col) const
{
    TRACE_AT(what, L"no cell at row %d, column %d\n", row, col);
}

// Both ends are inclusive. In an empty grid GetCellBlock ends at -1, so it is not valid.
BOOL CThemeGrid::IsValidBlock(const CCellBlock& block) const
{
    return block.minRow >= 0 && block.minCol >= 0 && block.maxRow >= 0 && block.maxCol >= 0 && block.maxRow < m_nRows
        && block.maxCol < m_nCols && block.minRow <= block.maxRow && block.minCol <= block.maxCol;
}

CGridCell* CThemeGrid::GetCell(int row, int col) const { return CellAt(row, col); }

// The grid takes ownership of the new cell, which must come from new. Null is accepted and leaves
// the slot missing.
BOOL CThemeGrid::SetCell(int row, int col, CGridCell* cell)
{
    if (!IsValidCell(row, col))
        return FALSE;
    auto& slot = m_Rows[static_cast<size_t>(row)][static_cast<size_t>(col)];
    // The cell it held now belongs to the caller.
    static_cast<void>(slot.release());
    // Because the slot was released first, setting the pointer it already held does not delete
    // that cell.
    slot.reset(cell);
    return TRUE;
}

CString CThemeGrid::GetCellText(int row, int col) const
{
    const CGridCell* cell = CellAt(row, col);
    return cell ? cell->text : CString();
}

BOOL CThemeGrid::SetCellText(int row, int col, CString text)
{
    CGridCell* cell = CellAt(row, col);
    if (!cell)
        return FALSE;
    cell->text = std::move(text);
    return TRUE;
}

UINT CThemeGrid::GetCellState(int row, int col) const
{
    const CGridCell* cell = CellAt(row, col);
    if (!cell)
        TraceBadCell("CThemeGrid::GetCellState", row, col);
    return cell ? cell->state : 0;
}

// Replaces all state bits, so a caller changing one bit must pass the others along. The map is
// touched only when the selected bit flips: selecting row 2, column 3 adds key 2 * 2^32 + 3 =
// 8589934595.
BOOL CThemeGrid::SetCellState(int row, int col, UINT state)
{
    CGridCell* cell = CellAt(row, col);
    if (!cell)
        return FALSE;
    const bool was = cell->state & GRID_CELL_SELECTED;
    const bool is = state & GRID_CELL_SELECTED;
    if (was && !is)
        m_SelectedCells.erase(CellKey(row, col));
    else if (!was && is)
        m_SelectedCells[CellKey(row, col)] = CCellID(row, col);
    cell->state = state;
    return TRUE;
}

UINT CThemeGrid::GetCellFormat(int row, int col) const
{
    const CGridCell* cell = CellAt(row, col);
    if (!cell)
        TraceBadCell("CThemeGrid::GetCellFormat", row, col);
    return cell ? cell->format : 0;
}

BOOL CThemeGrid::SetCellFormat(int row, int col, UINT format)
{
    CGridCell* cell = CellAt(row, col);
    if (!cell)
        return FALSE;
    cell->format = format;
    return TRUE;
}

int CThemeGrid::GetCellImage(int row, int col) const
{
    const CGridCell* cell = CellAt(row, col);
    if (!cell)
        TraceBadCell("CThemeGrid::GetCellImage", row, col);
    return cell ? cell->image : -1;
}

BOOL CThemeGrid::SetCellImage(int row, int col, int image)
{
    CGridCell* cell = CellAt(row, col);
    if (!cell)
        return FALSE;
    cell->image = image;
    return TRUE;
}

COLORREF CThemeGrid::GetCellBackColor(int row, int col) const
{
    const CGridCell* cell = CellAt(row, col);
    if (!cell)
        TraceBadCell("CThemeGrid::GetCellBackColor", row, col);
    return cell ? cell->backColor : 0;
}

BOOL CThemeGrid::SetCellBackColor(int row, int col, COLORREF color)
{
    CGridCell* cell = CellAt(row, col);
    if (!cell)
        return FALSE;
    cell->backColor = color;
    return TRUE;
}

COLORREF CThemeGrid::GetCellTextColor(int row, int col) const
{
    const CGridCell* cell = CellAt(row, col);
    if (!cell)
        TraceBadCell("CThemeGrid::GetCellTextColor", row, col);
    return cell ? cell->textColor : 0;
}

BOOL CThemeGrid::SetCellTextColor(int row, int col, COLORREF color)
{
    CGridCell* cell = CellAt(row, col);
    if (!cell)
        return FALSE;
    cell->textColor = color;
    return TRUE;
}

// The pointer belongs to the cell or the grid. A later SetCellFont on the cell frees the old font,
// so don't keep it.
const LOGFONTW* CThemeGrid::GetCellFont(int row, int col) const
{
    const CGridCell* cell = CellAt(row, col);
    if (!cell) {
        TraceBadCell("CThemeGrid::GetCellFont", row, col);
        return &m_LogFont;
    }
    return cell->font ? cell->font.get() : &m_LogFont;
}

BOOL CThemeGrid::SetCellFont(int row, int col, const LOGFONTW* font)
{
    CGridCell* cell = CellAt(row, col);
    if (!cell || !font)
        return FALSE;
    // The copy is made before the old font is freed, so the pointer from GetCellFont may be passed
    // back in.
    cell->font = std::make_unique<LOGFONTW>(*font);
    return TRUE;
}

LPARAM CThemeGrid::GetCellData(int row, int col) const
{
    const CGridCell* cell = CellAt(row, col);
    return cell ? cell->data : 0;
}

BOOL CThemeGrid::SetCellData(int row, int col, LPARAM data)
{
    CGridCell* cell = CellAt(row, col);
    if (!cell)
        return FALSE;
    cell->data = data;
    return TRUE;
}

// Fills only the fields named in the mask and leaves the rest of the item alone.
BOOL CThemeGrid::GetCellItem(ST_GRID_ITEM* item) const
{
    const CGridCell* cell = item ? CellAt(item->row, item->col) : nullptr;
    if (!cell)
        return FALSE;
    if (item->mask & GRID_ITEM_TEXT)
        item->text = GetCellText(item->row, item->col);
    if (item->mask & GRID_ITEM_DATA)
        item->data = cell->data;
    if (item->mask & GRID_ITEM_IMAGE)
        item->image = cell->image;
    if (item->mask & GRID_ITEM_STATE)
        item->state = cell->state;
    if (item->mask & GRID_ITEM_FORMAT)
        item->format = cell->format;
    if (item->mask & GRID_ITEM_BACK)
        item->backColor = cell->backColor;
    if (item->mask & GRID_ITEM_TEXTCOLOR)
        item->textColor = cell->textColor;
    if (item->mask & GRID_ITEM_FONT)
        item->font = cell->font ? *cell->font : m_LogFont;
    return TRUE;
}

BOOL CThemeGrid::SetCellItem(const ST_GRID_ITEM* item)
{
    CGridCell* cell = item ? CellAt(item->row, item->col) : nullptr;
    if (!cell)
        return FALSE;
    if (item->mask & GRID_ITEM_TEXT)
        cell->text = item->text;
    if (item->mask & GRID_ITEM_DATA)
        cell->data = item->data;
    if (item->mask & GRID_ITEM_IMAGE)
        cell->image = item->image;
    if (item->mask & GRID_ITEM_STATE)
        cell->state = item->state;
    if (item->mask & GRID_ITEM_FORMAT)
        cell->format = item->format;
    if (item->mask & GRID_ITEM_BACK)
        cell->backColor = item->backColor;
    if (item->mask & GRID_ITEM_TEXTCOLOR)
        cell->textColor = item->textColor;
    if (item->mask & GRID_ITEM_FONT)
        cell->font = std::make_unique<LOGFONTW>(item->font);
    return TRUE;
}

// The caller owns the returned cell. It takes the default format of this moment; a later
// SetAlignFormat does not reach it.
CGridCell* CThemeGrid::NewCell(int, int)
{
    auto* cell = new CGridCell;
    cell->format = m_nDefCellFormat;
    return cell;
}

// Empties the cell but does not free it.
void CThemeGrid::DeleteCell(CGridCell* cell, int row, int col)
{
    if (!cell)
        return;
    // Must precede the direct clearing below: SetCellState compares with the old state, and a
    // selected bit already gone would leave the cell's key in m_SelectedCells.
    if (CellAt(row, col) == cell)
        SetCellState(row, col, 0);
    cell->state = 0;
    cell->text.Empty();
}

// Row or column 0 or below, as in the defaults, means the whole grid. Marking one cell also marks
// the grid, but unmarking one leaves the grid's flag on, since other cells may still be modified.
void CThemeGrid::SetModified(BOOL on, int row, int col)
{
    if (row <= 0 || col <= 0) {
        m_bModified = on;
    } else if (CGridCell* cell = CellAt(row, col)) {
        cell->state = on ? cell->state | GRID_CELL_MODIFIED : cell->state & ~GRID_CELL_MODIFIED;
        if (on)
            m_bModified = TRUE;
    }
    // With the grid's flag off no cell may stay marked, so SetModified(FALSE) wipes the bit from
    // every cell.
    if (!m_bModified)
        for (auto& cells : m_Rows)
            for (auto& cell : cells)
                if (cell)
                    cell->state &= ~GRID_CELL_MODIFIED;
}

BOOL CThemeGrid::IsModified(int row, int col) const
{
    if (row <= 0 || col <= 0)
        return m_bModified;
    return (GetCellState(row, col) & GRID_CELL_MODIFIED) ? TRUE : FALSE;
}

void CThemeGrid::SetTargetCellText(CString text)
{
    // A target of -1 means none is set. One beyond the grid fails in the setter, and nothing is
    // redrawn.
    if (m_nTargetRow < 0 || m_nTargetCol < 0)
        return;
    if (SetCellText(m_nTargetRow, m_nTargetCol, std::move(text)))
        RedrawCell(m_nTargetRow, m_nTargetCol);
}

void CThemeGrid::SetTargetCellData(LPARAM data)
{
    if (m_nTargetRow < 0 || m_nTargetCol < 0)
        return;
    if (SetCellData(m_nTargetRow, m_nTargetCol, data))
        RedrawCell(m_nTargetRow, m_nTargetCol);
}

// Outside the grid the answer is -1, which sets it apart from a row of height 0.
int CThemeGrid::GetRowHeight(int row) const { return row >= 0 && row < m_nRows ? m_RowHeights.Get(row) : -1; }

int CThemeGrid::GetColumnWidth(int col) const { return col >= 0 && col < m_nCols ? m_ColWidths.Get(col) : -1; }

// Zero is allowed, negative heights are not. Neither the scroll bars nor the window are updated
// here.
BOOL CThemeGrid::SetRowHeight(int row, int height)
{
    if (row < 0 || row >= m_nRows || height < 0)
        return FALSE;
    m_RowHeights.Set(row, height);
    return TRUE;
}

BOOL CThemeGrid::SetColumnWidth(int col, int width)
{
    if (col < 0 || col >= m_nCols || width < 0)
        return FALSE;
    m_ColWidths.Set(col, width);
    return TRUE;
}
