// CListCtrl: a thin wrapper over the list view messages.
#pragma once

#include "afx/CWnd.h"
#include "afx/CHeaderCtrl.h"

#include <memory>

// Wraps list view messages, so that rows, columns and colours stay in the control and the object
// itself holds little more than a wrapper for the header. Most calls pack their arguments into one
// message and return its result; structures are lent for the duration of the call. Selected rows
// are walked with a POSITION, which is a number carried in a pointer type: the empty struct gives
// that pointer something to point at by type and is not meant to be dereferenced.
struct __POSITION { };
using POSITION = __POSITION*;

class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)

public:
    CListCtrl() = default;
    ~CListCtrl() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::Create(WC_LISTVIEW, nullptr, dwStyle, rect, pParentWnd, nID);
    }

    int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
    // Returns the new column's index, or -1 on failure.
    int InsertColumn(int nCol, const LVCOLUMN* pColumn) { return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(pColumn))); }
    int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1, int nSubItem = -1);
    BOOL DeleteColumn(int nCol) { return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(nCol))); }
    BOOL GetColumn(int nCol, LVCOLUMN* pColumn) const { return static_cast<BOOL>(SendMessage(LVM_GETCOLUMNW, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(pColumn))); }
    BOOL SetColumn(int nCol, const LVCOLUMN* pColumn) { return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNW, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(pColumn))); }
    int GetColumnWidth(int nCol) const { return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(nCol))); }
    // The width is cut to the low word: LVSCW_AUTOSIZE (-1) travels as 0x0000FFFF, and it is read
    // there as a signed 16-bit value.
    BOOL SetColumnWidth(int nCol, int cx) { return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(nCol), MAKELPARAM(cx, 0))); }

    // The row comes from iItem in the structure, and iSubItem must be 0. A sorted list may place
    // the item elsewhere, so use the returned index.
    int InsertItem(const LVITEM* pItem) { return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(pItem))); }
    int InsertItem(int nItem, LPCTSTR lpszItem);
    BOOL DeleteItem(int nItem) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(nItem))); }
    BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
    // The caller sets mask, iItem and iSubItem first. For text it also supplies pszText and
    // cchTextMax.
    BOOL GetItem(LVITEM* pItem) const { return static_cast<BOOL>(SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(pItem))); }
    BOOL SetItem(const LVITEM* pItem) { return static_cast<BOOL>(SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(pItem))); }
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    CString GetItemText(int nItem, int nSubItem) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    DWORD_PTR GetItemData(int nItem) const;
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    // Only the bits named in nMask are meaningful in the result.
    UINT GetItemState(int nItem, UINT nMask) const { return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(nItem), nMask)); }
    // The search starts after nItem, which is itself left out; -1 starts with the first row, and a
    // result of -1 means no further match.
    int GetNextItem(int nItem, int nFlags) const { return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(nItem), MAKELPARAM(nFlags, 0))); }
    UINT GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }
    // Selected rows as positions: index + 1, so that null ends the walk.
    POSITION GetFirstSelectedItemPosition() const;
    // Returns the row for pos and moves pos on, so pos must not be null on entry. With rows 0 and
    // 4 selected the positions are 1 and 5; without the added one, row 0 would look like the end.
    int GetNextSelectedItem(POSITION& pos) const;

    DWORD GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
    // The zero mask replaces the whole extended style. To add one bit, combine it with
    // GetExtendedStyle() first. The previous style is returned.
    DWORD SetExtendedStyle(DWORD dwNewStyle) { return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, dwNewStyle)); }
    // The header's own object when a CHeaderCtrl subclasses it, else a wrapper the list keeps.
    CHeaderCtrl* GetHeaderCtrl() const;
    BOOL SetBkColor(COLORREF cr) { return static_cast<BOOL>(SendMessage(LVM_SETBKCOLOR, 0, cr)); }
    COLORREF GetBkColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETBKCOLOR)); }
    BOOL SetTextColor(COLORREF cr) { return static_cast<BOOL>(SendMessage(LVM_SETTEXTCOLOR, 0, cr)); }
    COLORREF GetTextColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETTEXTCOLOR)); }
    BOOL SetTextBkColor(COLORREF cr) { return static_cast<BOOL>(SendMessage(LVM_SETTEXTBKCOLOR, 0, cr)); }
    // A picture behind the rows: a "res://<program>/<type>/#<id>" address or an image file,
    // tiled or placed at a percentage of the free space.
    BOOL SetBkImage(LPTSTR pszUrl, BOOL fTile = FALSE, int xOffsetPercent = 0, int yOffsetPercent = 0)
    {
        // The initializer follows the field order of LVBKIMAGE: flags, bitmap, address, buffer
        // length, then the offsets. The length matters only when reading an image back, hence 0.
        LVBKIMAGE image { LVBKIF_SOURCE_URL | (fTile ? LVBKIF_STYLE_TILE : LVBKIF_STYLE_NORMAL), nullptr, pszUrl, 0, xOffsetPercent, yOffsetPercent };
        return static_cast<BOOL>(SendMessage(LVM_SETBKIMAGEW, 0, reinterpret_cast<LPARAM>(&image)));
    }
    BOOL SetBkImage(HBITMAP hBitmap, BOOL fTile = FALSE, int xOffsetPercent = 0, int yOffsetPercent = 0)
    {
        // Same layout as above, with the bitmap filled in and the address null; the source flag
        // tells the control which of the two to use.
        LVBKIMAGE image { LVBKIF_SOURCE_HBITMAP | (fTile ? LVBKIF_STYLE_TILE : LVBKIF_STYLE_NORMAL), hBitmap, nullptr, 0, xOffsetPercent, yOffsetPercent };
        return static_cast<BOOL>(SendMessage(LVM_SETBKIMAGEW, 0, reinterpret_cast<LPARAM>(&image)));
    }
    BOOL EnsureVisible(int nItem, BOOL) { return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(nItem))); }
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
    BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const
    {
        // The rectangle carries input as well as output: left holds the area code and top the
        // subitem. For LVIR_LABEL (2) and subitem 3 it goes out as left 2, top 3, and comes back
        // as the bounds.
        ref.SetRect(nArea, iSubItem, 0, 0);
        // The static_cast takes the address of the RECT part of CRect before it becomes a plain
        // number.
        return static_cast<BOOL>(SendMessage(LVM_GETSUBITEMRECT, static_cast<WPARAM>(iItem), reinterpret_cast<LPARAM>(static_cast<RECT*>(&ref))));
    }
    BOOL GetOrigin(LPPOINT lpPoint) const { return static_cast<BOOL>(SendMessage(LVM_GETORIGIN, 0, reinterpret_cast<LPARAM>(lpPoint))); }
    // Amounts are in pixels, relative to the present position; in report view the vertical amount
    // is rounded to whole rows.
    BOOL Scroll(CSize size) { return static_cast<BOOL>(SendMessage(LVM_SCROLL, static_cast<WPARAM>(size.cx), size.cy)); }
    // Both ends of the range are inclusive, so the same index twice means one row.
    BOOL Update(int nItem) { return RedrawItems(nItem, nItem); }
    // The caller fills in pt; the control fills in flags and iItem and returns the row, or -1 when
    // none is hit.
    int HitTest(LVHITTESTINFO* pHitTestInfo) const { return static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo))); }
    int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    // Also fills iSubItem, which tells the column that was hit.
    int SubItemHitTest(LVHITTESTINFO* pInfo) { return static_cast<int>(SendMessage(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(pInfo))); }
    int GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }
    int GetCountPerPage() const { return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)); }
    // Only marks the rows for repainting; UpdateWindow is needed to see them drawn at once.
    BOOL RedrawItems(int nFirst, int nLast) { return static_cast<BOOL>(SendMessage(LVM_REDRAWITEMS, static_cast<WPARAM>(nFirst), nLast)); }

    // Empty by default; a list with LVS_OWNERDRAWFIXED overrides it to paint its rows.
    virtual void DrawItem(LPDRAWITEMSTRUCT) { }

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    // Wraps the header's handle without binding to the window, as a temporary object does.
    mutable std::unique_ptr<CHeaderCtrl> m_pHeaderWrapper;
};
