/*
 * Draws and runs a list header with several text rows, merged cells, a check box for all rows and
 * sorting by double click. Texts and merge marks live in m_Cells, by row and then column, while
 * the header's own items supply the column count and widths. The layout step multiplies the
 * header's height by the row count, GetCellRect divides it again, and Paint walks the cells
 * through GetCellRect. Paint also places the check box rectangle that OnButtonUp tests later. A
 * cell must exist, through SetRowCount and then ClearColumn or InsertColumnCells, before it takes
 * a text or a merge.
 */
#include "HeadCtrl.h"

#include "ThemeDraw.h"
#include "ThemeListCtrl.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CHeadCtrl, CHeaderCtrl)

namespace {

constexpr int kCheckSize = 12;

// Packs a merge into one number: kind from bit 16, extra rows in bits 8-15, extra columns in bits
// 0-7. One extra row and two extra columns give 0x0102 in the low half. GetCellMerge unpacks the
// same layout, so the two must change together.
UINT MergeWord(int kind, int extraRows, int extraCols)
{
    return (static_cast<UINT>(kind) << 16) | ((static_cast<UINT>(extraRows) & 0xFF) << 8) | (static_cast<UINT>(extraCols) & 0xFF);
}

} // namespace

// Null for a position outside the stored cells; rows may differ in length, so the column is
// checked against its own row. The pointer goes stale once rows or columns are added or removed.
CHeadCtrl::CHeadCell* CHeadCtrl::Cell(int row, int col)
{
    if (row < 0 || row >= static_cast<int>(m_Cells.size()) || col < 0 || col >= static_cast<int>(m_Cells[static_cast<size_t>(row)].size()))
        return nullptr;
    return &m_Cells[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

const CHeadCtrl::CHeadCell* CHeadCtrl::Cell(int row, int col) const { return const_cast<CHeadCtrl*>(this)->Cell(row, col); }

// Added rows start without columns, and rows beyond a smaller count are dropped with their texts.
BOOL CHeadCtrl::SetRowCount(int rows, CFont*)
{
    if (rows < 1)
        return FALSE;
    m_nRowCount = rows;
    m_Cells.resize(static_cast<size_t>(rows));
    return TRUE;
}

// Resets the column's text and merge mark in each row, and first lengthens rows that do not reach
// it: column 4 in a row of 2 cells makes it 5 long.
void CHeadCtrl::ClearColumn(int col)
{
    if (col < 0)
        return;
    for (auto& row : m_Cells) {
        if (static_cast<int>(row.size()) <= col)
            row.resize(static_cast<size_t>(col) + 1);
        row[static_cast<size_t>(col)] = CHeadCell {};
    }
}

void CHeadCtrl::InsertColumnCells(int col)
{
    if (col < 0)
        return;
    for (auto& row : m_Cells) {
        // Pads a short row up to the column, so that the insert position is never past its end.
        if (static_cast<int>(row.size()) < col)
            row.resize(static_cast<size_t>(col));
        row.insert(row.begin() + col, CHeadCell {});
    }
}

// Later cells move one to the left; rows too short to have the column stay as they are.
void CHeadCtrl::DeleteColumnCells(int col)
{
    if (col < 0)
        return;
    for (auto& row : m_Cells)
        if (col < static_cast<int>(row.size()))
            row.erase(row.begin() + col);
}

// A null text clears the cell. Only the stored text changes, no repaint is requested here.
BOOL CHeadCtrl::SetCellText(int row, int col, LPCTSTR text)
{
    CHeadCell* cell = Cell(row, col);
    if (!cell)
        return FALSE;
    cell->strText = text ? text : L"";
    return TRUE;
}

CString CHeadCtrl::GetCellText(int row, int col) const
{
    const CHeadCell* cell = Cell(row, col);
    return cell ? cell->strText : CString();
}

// Marks the whole block as covered, then lets its top left cell carry the size. Rows 0-1 and
// columns 2-4 give that cell 1 extra row and 2 extra columns, and the other five are covered. All
// checks come before the first change, so a refused merge leaves the cells untouched.
BOOL CHeadCtrl::MergeCells(int firstRow, int firstCol, int lastRow, int lastCol)
{
    if (firstRow < 0 || firstCol < 0 || lastRow < firstRow || lastCol < firstCol || lastRow >= m_nRowCount)
        return FALSE;
    // The block stays inside the cells of every row it covers, and inside the header's items.
    if (GetSafeHwnd() && lastCol >= GetItemCount())
        return FALSE;
    // Cells are stored without gaps from column 0, so finding the last column proves the earlier
    // ones.
    for (int row = firstRow; row <= lastRow; ++row)
        if (!Cell(row, lastCol))
            return FALSE;
    for (int row = firstRow; row <= lastRow; ++row)
        for (int col = firstCol; col <= lastCol; ++col)
            Cell(row, col)->nMerge = MergeWord(kCellCovered, 0, 0);
    // Must follow the loop, which marked this cell as covered too.
    Cell(firstRow, firstCol)->nMerge = MergeWord(kCellMergeFirst, lastRow - firstRow, lastCol - firstCol);
    return TRUE;
}

int CHeadCtrl::GetCellMerge(int row, int col, int& extraRows, int& extraCols) const
{
    const CHeadCell* cell = Cell(row, col);
    extraRows = extraCols = 0;
    if (!cell)
        return 0;
    extraRows = static_cast<int>((cell->nMerge >> 8) & 0xFF);
    extraCols = static_cast<int>(cell->nMerge & 0xFF);
    return static_cast<int>((cell->nMerge >> 16) & 0xFF);
}

// FALSE for a covered cell, which the block's first cell draws for it, and for a position outside
// the rows or items.
BOOL CHeadCtrl::GetCellRect(int row, int col, CRect& rect) const
{
    int extraRows = 0;
    int extraCols = 0;
    if (GetCellMerge(row, col, extraRows, extraCols) == kCellCovered)
        return FALSE;
    // Passing the row test also means m_nRowCount is at least 1, so the division below is valid.
    if (row < 0 || row >= m_nRowCount || !GetItemRect(col, &rect))
        return FALSE;
    // A block never reaches past the header's rows or items.
    extraRows = std::min(extraRows, m_nRowCount - 1 - row);
    extraCols = std::min(extraCols, GetItemCount() - 1 - col);
    // The item is as high as all rows together. With height 60 and 3 rows h is 20, and row 1 with
    // one extra row spans 20 to 60.
    const int h = rect.Height() / m_nRowCount;
    rect.top = row * h;
    rect.bottom = h * (row + extraRows + 1);
    for (int next = col + 1; next <= col + extraCols; ++next) {
        CRect item;
        if (GetItemRect(next, &item))
            rect.right += item.Width();
    }
    return TRUE;
}

void CHeadCtrl::SetColors(COLORREF frame, COLORREF back, COLORREF text)
{
    m_crFrame = frame;
    m_crBack = back;
    m_crText = text;
}

// Keeps the pointer, not a copy, so the bitmap must live as long as the header paints with it. Its
// handle is checked only here, so load the image before the call.
void CHeadCtrl::SetCheckBoxImage(CBitmap* image)
{
    m_pCheckImage = image;
    m_bCheckImageSet = image && image->GetSafeHandle() ? 1 : 0;
}

void CHeadCtrl::SwapRows(int a, int b)
{
    if (!m_pList || a < 0 || b < 0)
        return;
    const int count = m_pList->GetItemCount();
    if (a >= count || b >= count)
        return;
    for (int col = 0; col < GetItemCount(); ++col) {
        // Kept aside because the next line overwrites row a's text.
        CString first = m_pList->GetItemText(a, col);
        m_pList->SetItemText(a, col, m_pList->GetItemText(b, col));
        m_pList->SetItemText(b, col, first);
    }
}

// Taken from the first item, so it covers all rows; 0 without items.
int CHeadCtrl::GetHeaderHeight() const
{
    CRect rect;
    return GetItemRect(0, &rect) ? rect.Height() : 0;
}

// Compares a span in header coordinates with the part the list has scrolled to. At origin 100 and
// width 300, whatever touches 100 to 400 counts as visible. Without a list everything does.
BOOL CHeadCtrl::IsSpanVisible(int left, int right) const
{
    if (!m_pList)
        return TRUE;
    CPoint origin;
    m_pList->GetOrigin(&origin);
    CRect client;
    m_pList->GetClientRect(&client);
    return right >= origin.x && left <= origin.x + client.Width();
}

// Adds up widths until they reach x, so a right edge still belongs to its column: with widths 50
// and 80, x = 50 gives 0, x = 51 gives 1 and x = 131 gives -1.
int CHeadCtrl::ColumnAtX(int x) const
{
    int sum = 0;
    for (int col = 0; col < GetItemCount(); ++col) {
        CRect item;
        GetItemRect(col, &item);
        sum += item.Width();
        if (sum >= x)
            return col;
    }
    return -1;
}

LRESULT CHeadCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != HDM_LAYOUT || !lParam)
        return CHeaderCtrl::DefWindowProc(message, wParam, lParam);
    int sum = 0;
    for (int col = 0; col < GetItemCount(); ++col) {
        CRect item;
        GetItemRect(col, &item);
        sum += item.Width();
    }
    // Repaints everything only when the total width changed, not at each layout.
    if (sum != m_nLastWidthSum) {
        m_nLastWidthSum = sum;
        Invalidate(TRUE);
    }
    auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
    // Read before the base call, which moves this top down by a single header's height.
    const int top = layout->prc ? layout->prc->top : 0;
    LRESULT result = CHeaderCtrl::DefWindowProc(message, wParam, lParam);
    // n rows of the single header's height.
    if (result && layout->prc && layout->pwpos) {
        const int single = layout->pwpos->cy;
        // With a single height of 20 and 3 rows the header gets 60, and the list's rows start 60
        // below the saved top. Adding to the top the base left would count one row twice.
        layout->pwpos->cy = single * m_nRowCount;
        layout->prc->top = top + layout->pwpos->cy;
    }
    return result;
}

LRESULT CHeadCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        // The paint DC also validates the window; without it the system would keep sending
        // WM_PAINT, as the base never sees the message.
        CPaintDC dc(this);
        Paint(&dc);
        return 0;
    }
    case WM_LBUTTONUP: {
        // The base goes first, so the header has ended its own click or drag before the list
        // reacts.
        LRESULT result = CHeaderCtrl::WindowProc(message, wParam, lParam);
        OnButtonUp(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return result;
    }
    case WM_LBUTTONDBLCLK:
        OnDoubleClick(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return CHeaderCtrl::WindowProc(message, wParam, lParam);
    default:
        return CHeaderCtrl::WindowProc(message, wParam, lParam);
    }
}

void CHeadCtrl::Paint(CDC* dc)
{
    CBrush back(m_crBack);
    CBrush frame(m_crFrame);
    dc->SetBkMode(TRANSPARENT);
    CFont font;
    font.CreateFont(m_nFontSize, 0, 0, 0, FW_THIN, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS, CLIP_CHARACTER_PRECIS,
        DEFAULT_QUALITY, DEFAULT_PITCH, L"돋움");
    CFont* oldFont = dc->SelectObject(&font);
    TEXTMETRICW metrics {};
    dc->GetTextMetrics(&metrics);
    CRect client;
    GetClientRect(&client);

    // Both are updated before the visibility test, so columns scrolled out of view still count for
    // the rest area and the check box.
    int right = 0;
    int lastTop = 0;
    for (int row = 0; row < m_nRowCount; ++row) {
        for (int col = 0; col < GetItemCount(); ++col) {
            CRect r;
            if (!GetCellRect(row, col, r))
                continue;
            right = std::max(right, static_cast<int>(r.right));
            lastTop = r.top;
            if (!IsSpanVisible(r.left, r.right))
                continue;
            dc->FrameRect(&r, &frame);
            // The fill runs over the cell's right frame line, so neighbours are parted by one
            // line, the next cell's left one.
            CRect inside(r.left + 1, r.top + 1, r.right, r.bottom - 1);
            dc->FillRect(&inside, &back);
            dc->SetBkColor(m_crBack);
            dc->SetTextColor(m_crText);
            CString text = GetCellText(row, col);
            // Replacing the line break by itself changes nothing but returns the number of breaks:
            // one break makes two lines.
            const int lines = text.Replace(L"\n", L"\n") + 1;
            if (lines == 1) {
                dc->DrawText(text, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
            } else {
                CRect block = r;
                // DT_VCENTER works only for a single line, so the block is moved down by hand: two
                // lines of 16 in a height of 60 start 14 lower.
                block.top += (r.Height() - lines * metrics.tmHeight) / 2;
                dc->DrawText(text, &block, DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
            }
        }
    }

    // Without room beside the columns the box hangs from the last drawn row; otherwise from the
    // top of the rest area.
    int checkTop = lastTop + 1;
    if (right - 1 <= client.right - 2) {
        CRect rest(right - 1, client.top, client.right - 2, client.bottom);
        dc->FrameRect(&rest, &frame);
        CRect inside(rest.left + 1, rest.top + 1, rest.right - 1, rest.bottom - 1);
        dc->FillRect(&inside, &back);
        checkTop = rest.top + 1;
    }
    if (m_bCheckBoxShown) {
        // 12 wide and 11 high. The rectangle is kept because OnButtonUp compares clicks with it.
        m_rcCheckBox.SetRect(m_nCheckBoxLeft, checkTop + 2, m_nCheckBoxLeft + kCheckSize, checkTop + 13);
        dc->Rectangle(&m_rcCheckBox);
        PaintCheck(dc);
    }
    // Starts one pixel above the client area, so that its top line stays out of sight.
    CRect edge(right - 1, client.top - 1, client.right - 2, client.bottom);
    dc->FrameRect(&edge, &frame);
    // The font is a local object and must be out of the DC before it is destroyed.
    dc->SelectObject(oldFont);
}

void CHeadCtrl::PaintCheck(CDC* dc)
{
    const int left = m_rcCheckBox.left;
    const int top = m_rcCheckBox.top;
    if (m_bCheckImageSet && m_pCheckImage) {
        BITMAP info {};
        m_pCheckImage->GetBitmap(&info);
        CDC memory;
        memory.CreateCompatibleDC(dc);
        CBitmap* old = memory.SelectObject(m_pCheckImage);
        // The image holds both states side by side, unchecked on the left. In one 24 wide the
        // checked half starts at 12.
        const int half = info.bmWidth / 2;
        dc->BitBlt(left + 1, top + 1, half, info.bmHeight, &memory, m_bChecked ? half : 0, 0, SRCCOPY);
        // A bitmap can be selected into only one DC at a time, so it is given back before the
        // memory DC goes.
        memory.SelectObject(old);
        return;
    }
    dc->FillSolidRect(left + 1, top + 1, 11, 11, RGB(255, 255, 255));
    gf_DrawRectOutline(left + 1, top + 1, left + 11, top + 11, 0x000000, 0x000000, 0xC0C0C0, 0xC0C0C0, dc);
    if (m_bChecked) {
        gf_DrawLine(left + 4, top + 4, left + 9, top + 9, 0x000000, 2, dc);
        gf_DrawLine(left + 4, top + 9, left + 9, top + 4, 0x000000, 2, dc);
    }
}

// The list hears of each release, even one on the check box. The box is tested afterwards, against
// the place where it was last painted, and its new state goes to all rows of the list.
void CHeadCtrl::OnButtonUp(CPoint point)
{
    if (m_pList)
        m_pList->OnHeadClick(point.x);
    if (!m_bCheckBoxShown || !m_rcCheckBox.PtInRect(point) || !GetSafeHwnd())
        return;
    m_bPrevChecked = m_bChecked;
    m_bChecked = !m_bChecked;
    InvalidateRect(&m_rcCheckBox, FALSE);
    if (m_pList)
        m_pList->CheckAllRows(m_bChecked);
}

// Sorts by the column under the pointer, unless sort type 0 turns sorting off. The mouse is
// captured and the wait cursor shown while it runs.
void CHeadCtrl::OnDoubleClick(CPoint point)
{
    if (m_nSortType == 0)
        return;
    SetCapture();
    BeginWaitCursor();
    // A double click beside every column sorts nothing.
    const int col = ColumnAtX(point.x);
    if (col >= 0)
        SortByColumn(col);
    EndWaitCursor();
    // Releases the capture only if this window still holds it, so another window's capture is left
    // alone.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}
