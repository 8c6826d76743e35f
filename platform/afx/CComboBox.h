// CComboBox: a thin wrapper over the "ComboBox" messages; owner-drawn combos draw and measure
// their items in the virtuals their parent reaches by reflection.
#pragma once

#include "afx/CWnd.h"

class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)

public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::Create(WC_COMBOBOX, nullptr, dwStyle, rect, pParentWnd, nID);
    }

    int GetCount() const { return Int(SendMessage(CB_GETCOUNT)); }
    // CB_ERR, -1, when nothing is selected.
    int GetCurSel() const { return Int(SendMessage(CB_GETCURSEL)); }
    // Passing -1 clears the selection, and the answer is then -1 although nothing failed.
    int SetCurSel(int nSelect) { return Int(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nSelect))); }
    // Answers the index where the string landed, which in a sorted combo need not be the end.
    int AddString(LPCTSTR lpszString) { return Int(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString))); }
    // Index -1 appends. Unlike AddString, this does not sort.
    int InsertString(int nIndex, LPCTSTR lpszString) { return Int(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszString))); }
    // Answers how many items remain, not the index removed.
    int DeleteString(UINT nIndex) { return Int(SendMessage(CB_DELETESTRING, nIndex)); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    // Leaves out the terminating null: for a length of 5, GetLBText needs a buffer of 6
    // characters.
    int GetLBTextLen(int nIndex) const { return Int(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex))); }
    // No buffer size is passed, so lpszText must already have room for the text and its null.
    int GetLBText(int nIndex, LPTSTR lpszText) const { return Int(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszText))); }
    void GetLBText(int nIndex, CString& rString) const;
    // An error comes back as CB_ERR, all bits set, and cannot be told from an item that stores
    // that value.
    DWORD_PTR GetItemData(int nIndex) const { return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(nIndex))); }
    int SetItemData(int nIndex, DWORD_PTR dwItemData) { return Int(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData))); }
    // Matches the beginning of an item without regard to case. The search starts after nStartAfter
    // and wraps round; -1 searches from the top.
    int FindString(int nStartAfter, LPCTSTR lpszString) const { return Int(SendMessage(CB_FINDSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszString))); }
    // Wants the whole string to match, still ignoring case.
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const { return Int(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart), reinterpret_cast<LPARAM>(lpszFind))); }
    // Finds like FindString, then selects the match; the selection stays as it was when nothing
    // matches.
    int SelectString(int nStartAfter, LPCTSTR lpszString) { return Int(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszString))); }
    void ShowDropDown(BOOL bShowIt = TRUE) { SendMessage(CB_SHOWDROPDOWN, bShowIt); }
    BOOL GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
    // Index -1 asks for the height of the selection field rather than of a list item.
    int GetItemHeight(int nIndex) const { return Int(SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex))); }
    int SetItemHeight(int nIndex, UINT cyItemHeight) { return Int(SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), cyItemHeight)); }
    int GetDroppedWidth() const { return Int(SendMessage(CB_GETDROPPEDWIDTH)); }
    int SetDroppedWidth(UINT nWidth) { return Int(SendMessage(CB_SETDROPPEDWIDTH, nWidth)); }
    UINT GetHorizontalExtent() const { return static_cast<UINT>(SendMessage(CB_GETHORIZONTALEXTENT)); }
    void SetHorizontalExtent(UINT nExtent) { SendMessage(CB_SETHORIZONTALEXTENT, nExtent); }
    // Start in the low word, end in the high word: 0x00050002 is a selection from 2 to 5.
    DWORD GetEditSel() const { return static_cast<DWORD>(SendMessage(CB_GETEDITSEL)); }
    // Each position is cut to 16 bits. (0, -1) packs to 0xFFFF0000, which selects all the text.
    BOOL SetEditSel(int nStartChar, int nEndChar) { return static_cast<BOOL>(SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(nStartChar, nEndChar))); }

    virtual void DrawItem(LPDRAWITEMSTRUCT) { }
    virtual void MeasureItem(LPMEASUREITEMSTRUCT) { }

protected:
    // Narrows the message result; CB_ERR stays -1.
    static int Int(LRESULT value) { return static_cast<int>(value); }
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
