// CListCtrlOp: the main window's play list. One row per recording, the row's item data being
// the recording's node; it keeps the current (playing) row by that node so that it finds the row
// again after a refill, paints rows in owner-chosen colours with a bitmap behind the current row,
// and tells its parent about double clicks, clicks and column clicks.
#pragma once

#include "SkinHeaderCtrl.h"

#include "Afx.h"

// Messages to the parent window.
inline constexpr UINT WM_USER_LIST_DBCLICK = WM_USER + 105;      // wParam NMITEMACTIVATE*, lParam row
inline constexpr UINT WM_USER_LIST_CLICK = WM_USER + 106;        // wParam the list's HWND, lParam row
inline constexpr UINT WM_USER_LIST_COLUMN_CLICK = WM_USER + 107; // wParam the list's HWND, lParam code
// lParam of WM_USER_LIST_COLUMN_CLICK sent first for a click on column 0 in click mode 0.
inline constexpr LPARAM kFirstColumnClickCode = 5;

class CListCtrlOp : public CListCtrl {
    DECLARE_DYNAMIC(CListCtrlOp)

public:
    CListCtrlOp();
    ~CListCtrlOp() override;

    void SetSortOptions(int enabled, int value2, int clickMode, int value4);
    void SetRowColors(COLORREF normal, COLORREF marked, COLORREF current);
    BOOL SetCurrentRowBitmap(UINT bitmapId);

    bool SetCurrentRow(int row);
    // Finds the row of the current node again, from the last row up; -1 when it is gone.
    bool UpdateCurrentRow();
    // Forgets the row index but keeps the node.
    void ForgetCurrentRow();
    // Forgets row and node.
    void ClearCurrentRow();
    int GetCurrentRow() const { return m_nCurrentRow; }
    const void* GetCurrentNode() const { return m_pCurrentNode; }
    // The column-4 text (the recording's path) of the current row, or empty.
    CString GetCurrentRowPath() const;
    // The first row whose column-4 text equals the path exactly, or -1.
    int FindRowByText(const CString& path) const;
    void ClearSelection();
    BOOL SortRowsByColumnText(int column, BOOL ascending, int low = 0, int high = -1);

    // The row's text colours and the bitmap behind the current row.
    struct RowStyle {
        COLORREF m_clrNormalText { RGB(255, 255, 255) };
        COLORREF m_clrMarkedText { RGB(255, 120, 0) };
        COLORREF m_clrCurrentText { RGB(255, 120, 0) };
        CBitmap m_bmpCurrentRow;
    };
    RowStyle m_RowStyle;

    CSkinHeaderCtrl m_HeaderCtrl;
    int m_bCurrentRowBitmap { 0 };
    int m_bSortEnabled { 1 };
    int m_nSortClickMode { 0 };
    int m_nMarkedRow { -1 };
    // The owner's category filter; the list does not use it.
    CString m_strFilter { L"ALL" };
    int m_bFilterAll { 1 };
    // Sort-direction and second-click flags: set by the owner, read by nothing here.
    int m_bSortAscending { 1 };
    int m_bSecondClick { 1 };

protected:
    void PreSubclassWindow() override;

    afx_msg void OnNMDblclk(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnNMClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnLvnColumnclick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnNMCustomdraw(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    // A row holding the current node; no row is current while there is no node.
    bool IsCurrentNode(LPARAM node) const;
    COLORREF TextColorOf(int row, LPARAM node) const;
    void PaintCurrentRowBitmap(HDC dc);
    void SwapRows(int a, int b);

    int m_nCurrentRow { 0 };
    const void* m_pCurrentNode { nullptr };
};
