// Where the cells lie: the top-left scrolled cell, origins and rectangles, hit tests, visible
// blocks, measuring and auto-sizing, fitting to the client area, and the fonts that set the
// default sizes. Positions come from the running sums of the heights and widths.
#include "ThemeGrid.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// Written as escapes, the name does not depend on the encoding of the source file.
const wchar_t kSkinFontFace[] = L"\uB3CB\uC6C0";

} // namespace

// Can be called repeatedly: a class that is already registered counts as success.
BOOL CThemeGrid::RegisterWindowClass()
{
    WNDCLASSW wc {};
    if (GetClassInfoW(AfxGetInstanceHandle(), L"MFCGridCtrl", &wc))
        return TRUE;
    // Without CS_DBLCLKS the window would get no double-click messages. The other two styles
    // repaint the whole window when its size changes.
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    // MFC puts its own window procedure in place when a CWnd is attached, so the class itself
    // needs just the default one.
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // Windows expects a system colour given as a class brush to be its index plus one.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = L"MFCGridCtrl";
    return RegisterClassW(&wc) != 0;
}

// CWnd::Create already runs PreSubclassWindow, so the font and the drop target are set up on this
// path as well as on SubclassGrid's. InitGridWindow, which resets all row and column sizes, runs
// on this path only.
BOOL CThemeGrid::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!CWnd::Create(L"MFCGridCtrl", nullptr, style, rect, parent, id))
        return FALSE;
    return InitGridWindow();
}

BOOL CThemeGrid::SubclassGrid(HWND hwnd) { return SubclassWindow(hwnd); }

// Takes the control over on the first exchange. Later exchanges find a window and leave at once;
// no cell data moves in either direction. Fail ends the exchange with an exception.
void DDX_ThemeGrid(CDataExchange* pDX, int nIDC, CThemeGrid& grid)
{
    if (grid.GetSafeHwnd())
        return;
    HWND control = pDX->PrepareCtrl(nIDC);
    if (!control)
        return;
    if (!grid.SubclassGrid(control)) {
        TRACE_ERR_AT("DDX_ThemeGrid", L"control %d cannot be taken over by the grid\n", nIDC);
        pDX->Fail();
    }
}

void CThemeGrid::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    // A temporary font is enough: OnSetFont reads its description and builds m_Font from that, so
    // the handle can be deleted right after the call.
    HFONT font = CreateFontIndirectW(&m_LogFont);
    OnSetFont(reinterpret_cast<WPARAM>(font), 0);
    DeleteObject(font);
    UpdateScrollBars();
    RegisterDropTarget();
}

BOOL CThemeGrid::InitGridWindow()
{
    // The font comes first, since it sets the default cell height and width that the next two
    // lines give to every row and column.
    ApplySkinFont(m_nSkinFontSize);
    m_RowHeights.Assign(m_nRows, m_nDefCellHeight);
    m_ColWidths.Assign(m_nCols, m_nDefCellWidth);
    UpdateScrollBars();
    return TRUE;
}

void CThemeGrid::ApplySkinFont(int height)
{
    // The old font must be released before the CFont object can hold a new one. Without a window
    // the font is still made, but no message is sent.
    m_SkinFont.DeleteObject();
    m_SkinFont.CreateFont(height, 0, 0, 0, FW_THIN, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS, CLIP_CHARACTER_PRECIS,
        DEFAULT_QUALITY, DEFAULT_PITCH, kSkinFontFace);
    if (GetSafeHwnd())
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_SkinFont.GetSafeHandle()), TRUE);
}

void CThemeGrid::MakeGridFont()
{
    m_Font.DeleteObject();
    m_Font.CreateFontIndirect(&m_LogFont);
}

// The grid copies the font's description and makes its own font, so the sender keeps ownership of
// the handle. A null or invalid handle leaves the current font and sizes as they were.
LRESULT CThemeGrid::OnSetFont(WPARAM wParam, LPARAM)
{
    Default();
    LOGFONTW logfont {};
    if (!GetObjectW(reinterpret_cast<HFONT>(wParam), sizeof(LOGFONTW), &logfont))
        return 0;
    m_LogFont = logfont;
    // Every cell shares the grid font again.
    for (auto& cells : m_Rows)
        for (auto& cell : cells)
            if (cell)
                cell->font.reset();
    MakeGridFont();
    if (CDC* dc = GetSafeHwnd() ? GetDC() : nullptr) {
        CFont* old = dc->SelectObject(&m_Font);
        TEXTMETRICW metrics {};
        dc->GetTextMetrics(&metrics);
        // The margin is the width of one space. With a space of 4, text height 16, no external
        // leading and an average width of 7, the default height is 0 + 8 + 16 = 24 and the default
        // width 8 + 84 = 92. Existing rows and columns keep their sizes.
        m_nMargin = dc->GetTextExtent(CString(L" ")).cx;
        dc->SelectObject(old);
        ReleaseDC(dc);
        m_nDefCellHeight = metrics.tmExternalLeading + 2 * m_nMargin + metrics.tmHeight;
        m_nDefCellWidth = 2 * m_nMargin + 12 * metrics.tmAveCharWidth;
    }
    if (GetSafeHwnd())
        Invalidate();
    return 0;
}

LRESULT CThemeGrid::OnGetFont(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(m_Font.GetSafeHandle()); }

// When all rows or columns are fixed, the index returned is not below the count, so callers have
// to check it before use.
CCellID CThemeGrid::GetTopLeftNonFixedCell() const
{
    // The first column whose left edge is at or after the scroll position; a cut one is skipped.
    auto first = [](const GridSizes& sizes, int fixed, int count, int pos) {
        if (fixed >= count)
            return fixed;
        // With columns of 50, none fixed, and a scroll position of 60, IndexAt gives column 1,
        // which starts at 50. That is before 60, so the answer is column 2. The cap keeps the last
        // one when the position lies beyond its start.
        int index = sizes.IndexAt(fixed, pos);
        if (index < count && sizes.Sum(fixed, index) < pos)
            ++index;
        return std::min(index, count - 1);
    };
    return CCellID(first(m_RowHeights, m_nFixedRows, m_nRows, GetScrollPos32(SB_VERT)),
        first(m_ColWidths, m_nFixedCols, m_nCols, GetScrollPos32(SB_HORZ)));
}

// Fails for a cell scrolled off to the left or top, but not for one past the right or bottom edge.
// IsCellVisible makes that second test.
BOOL CThemeGrid::GetCellOrigin(int row, int col, CPoint* origin) const
{
    if (!IsValidCell(row, col) || !origin)
        return FALSE;
    const CCellID topLeft = GetTopLeftNonFixedCell();
    if ((row >= m_nFixedRows && row < topLeft.row) || (col >= m_nFixedCols && col < topLeft.col))
        return FALSE;
    // Scrolled cells are placed right after the fixed band, counted from the top-left cell and not
    // from the scroll position. With a fixed width of 40, columns of 50 and column 3 on the left,
    // column 5 starts at 40 + 100 = 140.
    const long long x = col < m_nFixedCols ? m_ColWidths.Sum(col) : m_ColWidths.Sum(m_nFixedCols) + m_ColWidths.Sum(topLeft.col, col);
    const long long y = row < m_nFixedRows ? m_RowHeights.Sum(row) : m_RowHeights.Sum(m_nFixedRows) + m_RowHeights.Sum(topLeft.row, row);
    origin->x = ClampToInt(x);
    origin->y = ClampToInt(y);
    return TRUE;
}

BOOL CThemeGrid::GetCellRect(int row, int col, CRect* rect) const
{
    CPoint origin;
    if (!rect || !GetCellOrigin(row, col, &origin))
        return FALSE;
    // Right and bottom are the cell's last pixels, not the ones after it. A column of 50 that
    // starts at 40 spans 40 to 89, so the rectangle's Width() is 49.
    rect->SetRect(origin.x, origin.y, origin.x + GetColumnWidth(col) - 1, origin.y + GetRowHeight(row) - 1);
    return TRUE;
}

BOOL CThemeGrid::GetBlockRect(const CCellBlock& block, CRect* rect) const
{
    CPoint origin;
    CRect last;
    // Both corner cells must have a position: a block that begins in a scrolled-off row or column
    // gives FALSE even if its other cells can be seen.
    if (!rect || !GetCellOrigin(block.minRow, block.minCol, &origin) || !GetCellRect(block.maxRow, block.maxCol, &last))
        return FALSE;
    rect->SetRect(origin.x, origin.y, last.right, last.bottom);
    return TRUE;
}

BOOL CThemeGrid::GetTextRect(int row, int col, CRect* rect) const
{
    if (!GetCellRect(row, col, rect))
        return FALSE;
    // The text moves right to leave room for the image. With a margin of 4 and an image 16 wide
    // that is 21 pixels. Without an image list, an image number of 0 or more still reserves 11
    // pixels plus the margin.
    const int image = GetCellImage(row, col);
    IMAGEINFO info {};
    if (m_pCheckImageList && image >= 0 && m_pCheckImageList->GetImageInfo(image, &info))
        rect->left += m_nMargin + (info.rcImage.right - info.rcImage.left) + 1;
    else if (!m_pCheckImageList && image >= 0)
        rect->left += m_nMargin + 11;
    return TRUE;
}

// Row and column are found separately, so one can be -1 while the other is valid. Check the result
// with IsValidCell.
CCellID CThemeGrid::HitTestCell(CPoint point, BOOL allowFixed) const
{
    const CCellID topLeft = GetTopLeftNonFixedCell();
    auto hit = [&](const GridSizes& sizes, int fixed, int count, int first, int at) {
        if (at < 0)
            return -1;
        const long long fixedSize = sizes.Sum(fixed);
        if (at < fixedSize)
            return allowFixed ? sizes.IndexAt(0, at) : -1;
        if (first >= count)
            return -1;
        // Past the fixed band, positions count from the first scrolled cell. With a fixed width of
        // 40, columns of 50 and column 3 on the left, x = 130 is 90 into the scrolled part and
        // hits column 4.
        const int index = sizes.IndexAt(first, at - fixedSize);
        return index < count ? index : -1;
    };
    return CCellID(hit(m_RowHeights, m_nFixedRows, m_nRows, topLeft.row, point.y), hit(m_ColWidths, m_nFixedCols, m_nCols, topLeft.col, point.x));
}

// The last row and column count even when the client edge cuts them. The optional area covers the
// fixed band too and ends at the last cell or at the client edge, whichever comes first.
CCellBlock CThemeGrid::GetVisibleCellBlock(CRect* area) const
{
    CRect client;
    if (GetSafeHwnd())
        GetClientRect(&client);
    const CCellID topLeft = GetTopLeftNonFixedCell();
    // The last row or column counted before the sum reaches the client edge, and where it ends.
    auto last = [](const GridSizes& sizes, int fixed, int count, int first, int edge, int& extent) {
        const long long fixedSize = sizes.Sum(fixed);
        if (first >= count) {
            extent = ClampToInt(std::min<long long>(fixedSize, edge));
            return count - 1;
        }
        // The last pixel inside is edge - 1. With an edge of 240, a fixed width of 40 and columns
        // of 50, position 199 falls in the fourth scrolled column; 200 would wrongly add a fifth.
        // The lower bound of 0 covers a client area smaller than the fixed band.
        int index = sizes.IndexAt(first, std::max<long long>(edge - fixedSize - 1, 0));
        index = std::min(index, count - 1);
        const long long end = fixedSize + sizes.Sum(first, index + 1);
        extent = ClampToInt(std::min<long long>(end, edge));
        return index;
    };
    int right = 0, bottom = 0;
    const int maxRow = last(m_RowHeights, m_nFixedRows, m_nRows, topLeft.row, client.bottom, bottom);
    const int maxCol = last(m_ColWidths, m_nFixedCols, m_nCols, topLeft.col, client.right, right);
    if (area)
        area->SetRect(0, 0, right, bottom);
    return CCellBlock(topLeft.row, topLeft.col, maxRow, maxCol);
}

CCellBlock CThemeGrid::GetWhollyVisibleCellBlock() const
{
    CRect client;
    if (GetSafeHwnd())
        GetClientRect(&client);
    CCellBlock block = GetVisibleCellBlock();
    const long long fixedWidth = m_ColWidths.Sum(m_nFixedCols), fixedHeight = m_RowHeights.Sum(m_nFixedRows);
    // The last row is dropped when its end lies past the client edge. A block of one row or column
    // stays as it is, even if cut, so the result is not emptied here.
    if (block.maxRow > block.minRow && fixedHeight + m_RowHeights.Sum(block.minRow, block.maxRow + 1) > client.bottom)
        --block.maxRow;
    if (block.maxCol > block.minCol && fixedWidth + m_ColWidths.Sum(block.minCol, block.maxCol + 1) > client.right)
        --block.maxCol;
    return block;
}

BOOL CThemeGrid::IsCellVisible(int row, int col) const
{
    CPoint origin;
    if (!GetSafeHwnd() || !GetCellOrigin(row, col, &origin))
        return FALSE;
    CRect client;
    GetClientRect(&client);
    return origin.x < client.right && origin.y < client.bottom;
}

// The size a cell needs for its text, margins and image, with the image beside the text. A text of
// 60 by 16 with a margin of 4 and a 12 by 12 image gives 12 + 76 = 88 by 24.
CSize CThemeGrid::MeasureCell(int row, int col, CDC* dc)
{
    if (!dc || !IsValidCell(row, col))
        return CSize(0, 0);
    LOGFONTW logfont = *GetCellFont(row, col);
    // Fixed cells are measured in a heavier weight, on a copy, so the cell's own font stays
    // unchanged.
    if (IsCellFixed(row, col))
        logfont.lfWeight = FW_SEMIBOLD;
    // Cells mostly share one or two fonts: the last one made is kept for the next cell.
    if (!m_MeasureFont.GetSafeHandle() || std::memcmp(&logfont, &m_MeasureLogFont, sizeof(LOGFONTW)) != 0) {
        m_MeasureFont.DeleteObject();
        m_MeasureFont.CreateFontIndirect(&logfont);
        m_MeasureLogFont = logfont;
    }
    CFont* old = dc->SelectObject(&m_MeasureFont);
    CSize size = dc->GetTextExtent(GetCellText(row, col));
    CStringArray choices;
    // A choice column is made wide enough for its longest choice, not just for the text now in the
    // cell.
    if (GetColChoices(col, choices))
        for (INT_PTR i = 0; i < choices.GetSize(); ++i)
            size.cx = std::max(size.cx, dc->GetTextExtent(choices[i]).cx);
    // The font must leave the DC here, because the next call may delete it to make another.
    dc->SelectObject(old);
    size.cx += 4 * m_nMargin;
    size.cy += 2 * m_nMargin;

    CSize image(0, 0);
    const int index = GetCellImage(row, col);
    IMAGEINFO info {};
    if (m_pCheckImageList && index >= 0 && m_pCheckImageList->GetImageInfo(index, &info))
        image = CSize(info.rcImage.right - info.rcImage.left, info.rcImage.bottom - info.rcImage.top);
    else if (!m_pCheckImageList && index >= 0)
        image = CSize(12, 12);
    return CSize(image.cx + size.cx, std::max(size.cy, image.cy));
}

void CThemeGrid::SizeColToCells(int col, CDC* dc)
{
    // Starting from 0 lets the column shrink as well as grow. A grid without rows gives a width of
    // 0.
    int width = 0;
    for (int row = 0; row < m_nRows; ++row)
        width = std::max<int>(width, MeasureCell(row, col, dc).cx);
    m_ColWidths.Set(col, width);
}

void CThemeGrid::SizeRowToCells(int row, CDC* dc)
{
    int height = 0;
    for (int col = 0; col < m_nCols; ++col)
        height = std::max<int>(height, MeasureCell(row, col, dc).cy);
    m_RowHeights.Set(row, height);
}

BOOL CThemeGrid::AutoSizeCol(int col)
{
    // An index out of range and a missing window both end up as a null DC, so one test covers
    // them.
    CDC* dc = col >= 0 && col < m_nCols && GetSafeHwnd() ? GetDC() : nullptr;
    if (!dc)
        return FALSE;
    SizeColToCells(col, dc);
    ReleaseDC(dc);
    UpdateScrollBars();
    return TRUE;
}

BOOL CThemeGrid::AutoSizeRow(int row)
{
    CDC* dc = row >= 0 && row < m_nRows && GetSafeHwnd() ? GetDC() : nullptr;
    if (!dc)
        return FALSE;
    SizeRowToCells(row, dc);
    ReleaseDC(dc);
    UpdateScrollBars();
    return TRUE;
}

// Every column or row measured with one DC; the bars are set once, where they end up.
void CThemeGrid::AutoSizeCols()
{
    CDC* dc = GetSafeHwnd() ? GetDC() : nullptr;
    if (!dc)
        return;
    for (int col = 0; col < m_nCols; ++col)
        SizeColToCells(col, dc);
    ReleaseDC(dc);
    UpdateScrollBars();
}

void CThemeGrid::AutoSizeRows()
{
    CDC* dc = GetSafeHwnd() ? GetDC() : nullptr;
    if (!dc)
        return;
    for (int row = 0; row < m_nRows; ++row)
        SizeRowToCells(row, dc);
    ReleaseDC(dc);
    UpdateScrollBars();
}

void CThemeGrid::AutoSizeCells()
{
    CDC* dc = GetSafeHwnd() ? GetDC() : nullptr;
    if (!dc)
        return;
    // The loop below only ever raises sizes, so they start at 0 to let rows and columns shrink.
    // Each cell is measured once for both directions, where AutoSizeCols followed by AutoSizeRows
    // would measure it twice.
    m_ColWidths.Assign(m_nCols, 0);
    m_RowHeights.Assign(m_nRows, 0);
    for (int row = 0; row < m_nRows; ++row)
        for (int col = 0; col < m_nCols; ++col) {
            const CSize size = MeasureCell(row, col, dc);
            if (size.cx > m_ColWidths.Get(col))
                m_ColWidths.Set(col, size.cx);
            if (size.cy > m_RowHeights.Get(row))
                m_RowHeights.Set(row, size.cy);
        }
    ReleaseDC(dc);
    if (m_bAllowDraw) {
        UpdateScrollBars();
        Invalidate();
    }
}

namespace {

// Spreads `d` pixels over the sizes: each gets d / count, the first |d| mod count one more
// pixel in d's direction; no size goes below 0.
void Spread(GridSizes& sizes, long long d)
{
    const int count = sizes.Count();
    if (count == 0)
        return;
    // Division rounds towards zero and the remainder is taken from |d|. For d = -7 over three
    // sizes the share is -2 and the rest 1, so they change by -3, -2 and -2. Sizes stopped at 0
    // leave part of a reduction undone.
    const long long share = d / count, rest = (d < 0 ? -d : d) % count;
    for (int i = 0; i < count; ++i) {
        long long size = sizes.Get(i) + share;
        if (i < rest)
            size += d > 0 ? 1 : -1;
        sizes.Set(i, static_cast<int>(std::clamp<long long>(size, 0, INT_MAX)));
    }
}

} // namespace

void CThemeGrid::ExpandColumnsToFit()
{
    if (m_nCols <= 0 || !GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    // The total includes the fixed columns, so they are stretched or narrowed with the others.
    Spread(m_ColWidths, client.Width() - m_ColWidths.Total());
    if (m_bAllowDraw)
        Invalidate();
}

void CThemeGrid::ExpandRowsToFit()
{
    if (m_nRows <= 0 || !GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    Spread(m_RowHeights, client.Height() - m_RowHeights.Total());
    if (m_bAllowDraw)
        Invalidate();
}

void CThemeGrid::ExpandToFit()
{
    ExpandColumnsToFit();
    ExpandRowsToFit();
    // The second pass takes up what the first could not when columns stopped at 0. Widths of 0 and
    // 100 in a client area of 40 become 0 and 70, then 0 and 55. It also reads the client width
    // afresh.
    ExpandColumnsToFit();
}

void CThemeGrid::ExpandColumnToFit(int col)
{
    if (col < 0 || col >= m_nCols || !GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    // This column alone takes the whole difference. With three columns of 50 in a width of 200 it
    // becomes 50 + 200 - 150 = 100. If the others already fill more than the client area, it goes
    // to 0.
    const long long width = m_ColWidths.Get(col) + client.Width() - m_ColWidths.Total();
    m_ColWidths.Set(col, static_cast<int>(std::clamp<long long>(width, 0, INT_MAX)));
    if (m_bAllowDraw)
        Invalidate();
}
