// Run-time classes and the few out-of-line members of the control classes.
#include "afx/AfxControls.h"

// Each class gets its run-time class record here, once, with CWnd as its base.
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Drawing is the only message the button takes for itself. TRUE tells the caller the message
    // is handled, and *pResult is the answer the parent's window procedure gives.
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (pResult)
        *pResult = TRUE;
    return TRUE;
}

void CListBox::GetText(int nIndex, CString& rString) const
{
    // The length comes first because the buffer overload writes the whole text without knowing how
    // much room it has. A negative length means there is no such item, and the caller gets an
    // empty string rather than stale text.
    int length = GetTextLen(nIndex);
    if (length < 0) {
        rString.Empty();
        return;
    }
    GetText(nIndex, rString.GetBuffer(length));
    rString.ReleaseBuffer(length);
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const
{
    // The answer packs two words: 0x00010004 means item 4 is nearest but the point lies outside
    // the client area. Indexes above 65535 don't fit in the low word.
    auto result = static_cast<DWORD>(SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y)));
    bOutside = HIWORD(result);
    return LOWORD(result);
}

namespace {

// Owner-drawn lists hand the parent's item messages to the list's own virtuals.
template <typename List>
BOOL NotifyOwnerDrawnList(List& list, UINT message, LPARAM lParam, LRESULT* pResult)
{
    // A FALSE return means nothing was done and pResult is untouched, so the caller can go on to
    // its other cases.
    switch (message) {
    case WM_DRAWITEM:
        list.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        break;
    case WM_MEASUREITEM:
        list.MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        break;
    default:
        return FALSE;
    }
    if (pResult)
        *pResult = TRUE;
    return TRUE;
}

} // namespace

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (NotifyOwnerDrawnList(*this, message, lParam, pResult))
        return TRUE;
    // The comparison's own value is the answer here, so it can't go through the helper, which
    // answers TRUE. Without pResult there is nowhere to put the order and CompareItem isn't
    // called.
    if (message == WM_COMPAREITEM) {
        if (pResult)
            *pResult = CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        return TRUE;
    }
    if (message == WM_DELETEITEM) {
        DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        if (pResult)
            *pResult = TRUE;
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    // Follows the same steps as CListBox::GetText: measure, empty the string on a bad index, else
    // fill the buffer in place.
    int length = GetLBTextLen(nIndex);
    if (length < 0) {
        rString.Empty();
        return;
    }
    GetLBText(nIndex, rString.GetBuffer(length));
    rString.ReleaseBuffer(length);
}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Only drawing and measuring are taken here; WM_COMPAREITEM and WM_DELETEITEM go on to CWnd.
    if (NotifyOwnerDrawnList(*this, message, lParam, pResult))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

CListCtrl::~CListCtrl()
{
    // The wrapper only borrows the header's handle. Clearing it first means the CHeaderCtrl
    // destructor, run when the member goes, finds no window to act on.
    if (m_pHeaderWrapper)
        m_pHeaderWrapper->m_hWnd = nullptr;
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    HWND header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    if (!header)
        return nullptr;
    // A header the program has already bound to its own CHeaderCtrl wins, so callers reach that
    // object and its overrides.
    if (auto* own = dynamic_cast<CHeaderCtrl*>(CWnd::FromHandlePermanent(header)))
        return own;
    // The wrapper is made once and belongs to the list, so the returned pointer must not be
    // deleted or kept past the list. The handle is set again on each call in case the header has
    // changed.
    if (!m_pHeaderWrapper)
        m_pHeaderWrapper = std::make_unique<CHeaderCtrl>();
    m_pHeaderWrapper->m_hWnd = header;
    return m_pHeaderWrapper.get();
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMN column {};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.fmt = nFormat;
    column.pszText = const_cast<LPTSTR>(lpszColumnHeading);
    // -1 means "not given": the mask bit stays off and the control uses its default, whereas 0 is
    // passed on as a real width.
    if (nWidth != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &column);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    LVITEM item {};
    item.mask = LVIF_TEXT;
    item.iItem = nItem;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    return InsertItem(&item);
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    // The row travels in wParam, so iItem stays 0, and this message needs no mask.
    LVITEM item {};
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPTSTR>(lpszText);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    // Text beyond 1023 characters is cut off. The zeroed buffer makes a failed call return an
    // empty string.
    wchar_t buffer[1024] {};
    LVITEM item {};
    item.iSubItem = nSubItem;
    item.pszText = buffer;
    item.cchTextMax = static_cast<int>(std::size(buffer));
    SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item));
    return CString(buffer);
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    LVITEM item {};
    // With only LVIF_PARAM in the mask, the item's text, image and state stay as they are.
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    item.lParam = static_cast<LPARAM>(dwData);
    return SetItem(&item);
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    LVITEM item {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    // A failed lookup also gives 0, so callers can't tell it from an item whose stored data is 0.
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEM item {};
    // Only the bits in nMask change: LVIS_SELECTED as mask with state 0 deselects the item and
    // leaves its focus alone.
    item.state = nState;
    item.stateMask = nMask;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    int first = GetNextItem(-1, LVNI_SELECTED);
    // A POSITION holds the index plus one, because null has to mean "no more" and item 0 would
    // otherwise look like null.
    return first < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<UINT_PTR>(first + 1));
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    // Returns the item pos stands for and moves pos on. With items 2 and 5 selected, pos starts as
    // 3; the first call returns 2 and sets pos to 6, the second returns 5 and sets it to null.
    // Test pos for null before each call.
    int current = static_cast<int>(reinterpret_cast<UINT_PTR>(pos)) - 1;
    int next = GetNextItem(current, LVNI_SELECTED);
    pos = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<UINT_PTR>(next + 1));
    return current;
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    // LVM_GETITEMRECT reads which part of the item is wanted from the left field, then overwrites
    // the whole rectangle.
    lpRect->left = static_cast<LONG>(nCode);
    return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(lpRect)));
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    LVHITTESTINFO info {};
    info.pt = pt;
    // Returns -1 when no item is hit; the flags then still tell where the point fell.
    int item = HitTest(&info);
    if (pFlags)
        *pFlags = info.flags;
    return item;
}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (pResult)
        *pResult = TRUE;
    return TRUE;
}
