// CListBox: a thin wrapper over the "ListBox" messages. Owner-drawn lists draw and measure
// their items in the virtuals their parent reaches by reflection.
#pragma once

#include "afx/CWnd.h"

// Sends list box messages and narrows their results to int, with the strings, indexes and item
// data living in the control. Owner-drawn lists take another path: the parent's notifications come
// back through OnChildNotify to the virtuals, which a derived class overrides. The window must
// exist before the message wrappers are used.
class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)

public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::Create(WC_LISTBOX, nullptr, dwStyle, rect, pParentWnd, nID);
    }

    int GetCount() const { return Int(SendMessage(LB_GETCOUNT)); }
    int GetCurSel() const { return Int(SendMessage(LB_GETCURSEL)); }
    // -1 clears the selection, and the message then returns LB_ERR although nothing failed.
    int SetCurSel(int nSelect) { return Int(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(nSelect))); }
    int GetSel(int nIndex) const { return Int(SendMessage(LB_GETSEL, static_cast<WPARAM>(nIndex))); }
    // This message takes the state first and the index second, the reverse of the parameters here.
    // It serves multiple-selection lists, where index -1 means every item.
    int SetSel(int nIndex, BOOL bSelect = TRUE) { return Int(SendMessage(LB_SETSEL, bSelect, nIndex)); }
    int GetSelCount() const { return Int(SendMessage(LB_GETSELCOUNT)); }
    // Goes to its sorted place in a list with LBS_SORT, else to the end; the returned index tells
    // where it landed.
    int AddString(LPCTSTR lpszItem) { return Int(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem))); }
    // -1 appends. The position given is kept even in a sorted list.
    int InsertString(int nIndex, LPCTSTR lpszItem) { return Int(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszItem))); }
    // Returns the number of items left, and later items move down by one index.
    int DeleteString(UINT nIndex) { return Int(SendMessage(LB_DELETESTRING, nIndex)); }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    int GetTextLen(int nIndex) const { return Int(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(nIndex))); }
    // The message carries no buffer size, so the buffer must hold GetTextLen(nIndex) + 1
    // characters.
    int GetText(int nIndex, LPTSTR lpszBuffer) const { return Int(SendMessage(LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer))); }
    void GetText(int nIndex, CString& rString) const;
    // A bad index returns LB_ERR, which looks the same as item data of -1.
    DWORD_PTR GetItemData(int nIndex) const { return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(nIndex))); }
    int SetItemData(int nIndex, DWORD_PTR dwItemData) { return Int(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData))); }
    void* GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
    int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }
    // Matches by prefix without regard to case, starting after the given index and wrapping round
    // to the top; -1 searches from the first item.
    int FindString(int nStartAfter, LPCTSTR lpszItem) const { return Int(SendMessage(LB_FINDSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszItem))); }
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const { return Int(SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart), reinterpret_cast<LPARAM>(lpszFind))); }
    int SelectString(int nStartAfter, LPCTSTR lpszItem) { return Int(SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszItem))); }
    int GetTopIndex() const { return Int(SendMessage(LB_GETTOPINDEX)); }
    int SetTopIndex(int nIndex) { return Int(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(nIndex))); }
    int GetItemHeight(int nIndex) const { return Int(SendMessage(LB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex))); }
    // The height travels in the low word. Unless the list has items of variable height, the index
    // must be 0 and the height applies to all items.
    int SetItemHeight(int nIndex, UINT cyItemHeight) { return Int(SendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), MAKELPARAM(cyItemHeight, 0))); }
    int GetItemRect(int nIndex, LPRECT lpRect) const { return Int(SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect))); }
    UINT ItemFromPoint(CPoint pt, BOOL& bOutside) const;

    virtual void DrawItem(LPDRAWITEMSTRUCT) { }
    virtual void MeasureItem(LPMEASUREITEMSTRUCT) { }
    // Zero ranks two items as equal, so a sorted owner-drawn list without strings needs an
    // override to get an order.
    virtual int CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
    virtual void DeleteItem(LPDELETEITEMSTRUCT) { }

protected:
    // LB_ERR (-1) and LB_ERRSPACE (-2) keep their values through the cast.
    static int Int(LRESULT value) { return static_cast<int>(value); }
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
