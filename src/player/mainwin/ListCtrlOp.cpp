/*
 * Keeps track of the current recording in two forms, the node in the item data and a cached row
 * index, and paints and reports rows from them. The node survives reordering, whereas the index
 * goes stale, so UpdateCurrentRow has to follow a sort or refill before the index is used again.
 * Mouse notifications are forwarded to the parent synchronously; a column click does not sort
 * here, the parent is merely told. Custom draw picks the colours by node and places the bitmap by
 * index.
 */
#include "ListCtrlOp.h"

#include <utility>

IMPLEMENT_DYNAMIC(CListCtrlOp, CListCtrl)

BEGIN_MESSAGE_MAP(CListCtrlOp, CListCtrl)
    ON_NOTIFY_REFLECT(NM_DBLCLK, &CListCtrlOp::OnNMDblclk)
    ON_NOTIFY_REFLECT(NM_CLICK, &CListCtrlOp::OnNMClick)
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &CListCtrlOp::OnLvnColumnclick)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CListCtrlOp::OnNMCustomdraw)
END_MESSAGE_MAP()

namespace {

constexpr int kPathColumn = 4;

} // namespace

CListCtrlOp::CListCtrlOp() = default;
CListCtrlOp::~CListCtrlOp() = default;

// The header can be absent at this point and is then left alone. The handle test keeps
// m_HeaderCtrl from being attached a second time.
void CListCtrlOp::PreSubclassWindow()
{
    if (CHeaderCtrl* header = GetHeaderCtrl(); header && !m_HeaderCtrl.GetSafeHwnd())
        m_HeaderCtrl.SubclassWindow(header->GetSafeHwnd());
    CListCtrl::PreSubclassWindow();
}

void CListCtrlOp::SetSortOptions(int enabled, int value2, int clickMode, int value4)
{
    m_bSortEnabled = enabled;
    m_bSortAscending = value2;
    m_nSortClickMode = clickMode;
    m_bSecondClick = value4;
}

// Nothing is invalidated here, so the new colours show when the rows are next painted.
void CListCtrlOp::SetRowColors(COLORREF normal, COLORREF marked, COLORREF current)
{
    m_RowStyle.m_clrNormalText = normal;
    m_RowStyle.m_clrMarkedText = marked;
    m_RowStyle.m_clrCurrentText = current;
}

BOOL CListCtrlOp::SetCurrentRowBitmap(UINT bitmapId)
{
    m_bCurrentRowBitmap = 1;
    // A CBitmap must let go of its old handle before it loads another. If loading fails, the
    // handle stays null and PaintCurrentRowBitmap draws nothing.
    m_RowStyle.m_bmpCurrentRow.DeleteObject();
    return m_RowStyle.m_bmpCurrentRow.LoadBitmap(bitmapId);
}

// An index out of range returns false and leaves the previous current row and node as they were.
bool CListCtrlOp::SetCurrentRow(int row)
{
    if (row < 0 || row >= GetItemCount())
        return false;
    m_pCurrentNode = reinterpret_cast<const void*>(GetItemData(row));
    m_nCurrentRow = row;
    TRACE(L"Set current row=%d '%s'", row, GetItemText(row, kPathColumn).GetString());
    return true;
}

bool CListCtrlOp::UpdateCurrentRow()
{
    // Reset first, so that a failed search leaves no stale index. The node is kept, and a later
    // call can still find it.
    m_nCurrentRow = -1;
    for (int row = GetItemCount() - 1; row >= 0; --row) {
        if (reinterpret_cast<const void*>(GetItemData(row)) == m_pCurrentNode) {
            m_nCurrentRow = row;
            TRACE(L"Find current row=%d '%s'", row, GetItemText(row, kPathColumn).GetString());
            return true;
        }
    }
    TRACE(L"Can't find current row with %p", m_pCurrentNode);
    return false;
}

// Text colour goes by the node, so a row holding it keeps the current colour even after this.
void CListCtrlOp::ForgetCurrentRow()
{
    m_nCurrentRow = -1;
}

// Needed when the nodes are about to go or the list is refilled from scratch. The node is compared
// here but never dereferenced.
void CListCtrlOp::ClearCurrentRow()
{
    m_pCurrentNode = nullptr;
    m_nCurrentRow = -1;
}

CString CListCtrlOp::GetCurrentRowPath() const
{
    // Rows may have been removed since the index was stored, so it is checked against the present
    // count.
    if (m_nCurrentRow < 0 || m_nCurrentRow >= GetItemCount())
        return CString();
    return GetItemText(m_nCurrentRow, kPathColumn);
}

int CListCtrlOp::FindRowByText(const CString& path) const
{
    const int count = GetItemCount();
    for (int row = 0; row < count; ++row) {
        if (GetItemText(row, kPathColumn) == path)
            return row;
    }
    return -1;
}

void CListCtrlOp::ClearSelection()
{
    // Each search resumes after the row just cleared, so changing the state during the walk skips
    // nothing.
    for (int row = GetNextItem(-1, LVNI_SELECTED); row >= 0; row = GetNextItem(row, LVNI_SELECTED))
        SetItemState(row, 0, LVIS_SELECTED);
}

// Exchanges texts, image, state bits and item data, so a node travels with its texts.
// m_nCurrentRow is not adjusted.
void CListCtrlOp::SwapRows(int a, int b)
{
    const int columns = GetHeaderCtrl() ? GetHeaderCtrl()->GetItemCount() : 0;
    for (int column = 0; column < columns; ++column) {
        CString textA = GetItemText(a, column);
        CString textB = GetItemText(b, column);
        SetItemText(a, column, textB);
        SetItemText(b, column, textA);
    }
    LVITEM items[2] {};
    for (int i = 0; i < 2; ++i) {
        items[i].mask = LVIF_IMAGE | LVIF_STATE | LVIF_PARAM;
        items[i].iItem = i == 0 ? a : b;
        items[i].stateMask = 0xF00F;
        GetItem(&items[i]);
    }
    // Swapping just the target indices makes each saved record land on the other row.
    std::swap(items[0].iItem, items[1].iItem);
    SetItem(&items[0]);
    SetItem(&items[1]);
}

// Recursive quicksort in place over rows low to high, where high -1 means the last row. It
// compares text, so "10" sorts before "9", and rows with equal text may change their relative
// order. A bad column or a range of fewer than two rows returns FALSE.
BOOL CListCtrlOp::SortRowsByColumnText(int column, BOOL ascending, int low, int high)
{
    CHeaderCtrl* header = GetHeaderCtrl();
    if (!header || column >= header->GetItemCount() || column < 0)
        return FALSE;
    if (high == -1)
        high = GetItemCount() - 1;
    if (low >= high)
        return FALSE;

    // Held as a copy of the text, since the middle row itself may be swapped away. For C, A, B
    // ascending the pivot is A: rows 0 and 1 swap to A, C, B, then rows 1 to 2 are sorted.
    const CString mid = GetItemText((low + high) / 2, column);
    int l = low;
    int h = high;
    const auto before = [&](const CString& a, const CString& b) { return ascending ? a.Compare(b) < 0 : a.Compare(b) > 0; };
    while (l <= h) {
        while (l < high && before(GetItemText(l, column), mid))
            ++l;
        while (h > low && before(mid, GetItemText(h, column)))
            --h;
        if (l <= h) {
            // Equal texts need no swap, but both indices must still move or the loop would not
            // end.
            if (GetItemText(l, column) != GetItemText(h, column))
                SwapRows(l, h);
            ++l;
            --h;
        }
    }
    if (low < h)
        SortRowsByColumnText(column, ascending, low, h);
    if (l < high)
        SortRowsByColumnText(column, ascending, l, high);
    return TRUE;
}

void CListCtrlOp::OnNMDblclk(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* activate = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR);
    // The structure lives only as long as this notification; SendMessage returns after the parent
    // has handled it, so the pointer stays valid for that long.
    if (activate->iItem != -1)
        GetParent()->SendMessage(WM_USER_LIST_DBCLICK, reinterpret_cast<WPARAM>(activate), activate->iItem);
    *pResult = 0;
}

void CListCtrlOp::OnNMClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* activate = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR);
    if (activate->iItem != -1)
        GetParent()->SendMessage(WM_USER_LIST_CLICK, reinterpret_cast<WPARAM>(m_hWnd), activate->iItem);
    *pResult = 0;
}

void CListCtrlOp::OnLvnColumnclick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    if (!m_bSortEnabled)
        return;
    const auto* listView = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    if (m_nSortClickMode == 0 && listView->iSubItem == 0)
        GetParent()->SendMessage(WM_USER_LIST_COLUMN_CLICK, reinterpret_cast<WPARAM>(m_hWnd), kFirstColumnClickCode);
    // Sent for every column while sorting is enabled, so column 0 in click mode 0 yields code 5
    // and then 0, and other columns yield 0 alone.
    GetParent()->SendMessage(WM_USER_LIST_COLUMN_CLICK, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

bool CListCtrlOp::IsCurrentNode(LPARAM node) const
{
    // Without the null test, rows whose item data is 0 would all count as current while no node is
    // set.
    return m_pCurrentNode && reinterpret_cast<const void*>(node) == m_pCurrentNode;
}

// The current row's colour wins over the marked row's when both apply.
COLORREF CListCtrlOp::TextColorOf(int row, LPARAM node) const
{
    if (IsCurrentNode(node))
        return m_RowStyle.m_clrCurrentText;
    if (row == m_nMarkedRow)
        return m_RowStyle.m_clrMarkedText;
    return m_RowStyle.m_clrNormalText;
}

void CListCtrlOp::PaintCurrentRowBitmap(HDC dc)
{
    CRect bounds;
    // An index that names no row makes GetItemRect fail, and nothing is drawn.
    if (!m_RowStyle.m_bmpCurrentRow.GetSafeHandle() || !GetItemRect(m_nCurrentRow, &bounds, LVIR_BOUNDS))
        return;
    CDC* target = CDC::FromHandle(dc);
    CDC memory;
    memory.CreateCompatibleDC(target);
    CBitmap* old = memory.SelectObject(&m_RowStyle.m_bmpCurrentRow);
    target->BitBlt(bounds.left, bounds.top, bounds.Width(), bounds.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap must leave the memory DC before that DC is destroyed and before
    // SetCurrentRowBitmap can delete it.
    memory.SelectObject(old);
}

// Each stage asks for the next finer one through *pResult: list, then row, then cell. Without
// those replies the colours below would not be applied.
void CListCtrlOp::OnNMCustomdraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = 0;
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        *pResult = CDRF_NOTIFYITEMDRAW;
        break;
    case CDDS_ITEMPREPAINT: {
        // No text background, so the bitmap painted at this stage stays visible behind the text
        // drawn afterwards.
        draw->clrTextBk = CLR_NONE;
        const int row = static_cast<int>(draw->nmcd.dwItemSpec);
        if (IsCurrentNode(draw->nmcd.lItemlParam) && m_bCurrentRowBitmap)
            PaintCurrentRowBitmap(draw->nmcd.hdc);
        draw->clrText = TextColorOf(row, draw->nmcd.lItemlParam);
        *pResult = CDRF_NOTIFYSUBITEMDRAW;
        break;
    }
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
        SetTextBkColor(CLR_NONE);
        SetTextColor(GetSysColor(COLOR_3DDKSHADOW));
        draw->clrText = TextColorOf(static_cast<int>(draw->nmcd.dwItemSpec), draw->nmcd.lItemlParam);
        break;
    default:
        break;
    }
}
