// CHeadCtrl: the header of a CThemeListCtrl, attached to the list view's own header window.
// It keeps its own grid of cells (several rows, one cell per column, cells merged into blocks),
// paints them with skin colours and centred text, shows an optional select-all check box and
// sorts the list's rows by a column on a double click. A header of n rows is n rows of the
// list view's single header high.
#pragma once

#include "Afx.h"

#include <string>
#include <vector>

class CThemeListCtrl;

// How the sort orders the texts of two rows: decimal numbers by value when both texts are the
// exact "%d" form of a 32-bit integer (after trimming), anything else by UTF-16 code units.
struct HeadSortKey {
    std::u16string text; // trimmed
    bool isNumber { false };
    int value { 0 };

    static HeadSortKey Of(const CString& text);
};

class CHeadCtrl : public CHeaderCtrl {
    DECLARE_DYNAMIC(CHeadCtrl)

public:
    // The cell kinds of the merge word's bits 16-23.
    enum { kCellOrdinary = 0, kCellMergeFirst = 1, kCellCovered = 2 };

    struct CHeadCell {
        UINT nMerge { 0 };
        CString strText;
    };

    CHeadCtrl() = default;
    ~CHeadCtrl() override = default;

    // The list whose rows the check box and the sort work on.
    void SetListCtrl(CThemeListCtrl* list) { m_pList = list; }

    // Rows below 1 are refused.
    BOOL SetRowCount(int rows, CFont* font);
    int GetRowCount() const { return m_nRowCount; }
    void ClearColumn(int col);
    // A new empty cell at `col` in every row, the later cells moving right.
    void InsertColumnCells(int col);
    void DeleteColumnCells(int col);
    BOOL SetCellText(int row, int col, LPCTSTR text);
    CString GetCellText(int row, int col) const;
    // The block must lie inside the header's rows and its items; FALSE changes nothing.
    BOOL MergeCells(int firstRow, int firstCol, int lastRow, int lastCol);
    int GetCellMerge(int row, int col, int& extraRows, int& extraCols) const;
    BOOL GetCellRect(int row, int col, CRect& rect) const;

    void SetColors(COLORREF frame, COLORREF back, COLORREF text);
    void SetBackColor(COLORREF color) { m_crBack = color; }
    void SetFontColor(COLORREF color) { m_crText = color; }
    void SetFrameColor(COLORREF color) { m_crFrame = color; }
    void SetFontSize(int size) { m_nFontSize = size; }
    void SetSortType(int type) { m_nSortType = type; }
    int GetSortType() const { return m_nSortType; }
    int GetSortColumn() const { return m_nSortColumn; }
    void SetCheckBoxLeft(int left) { m_nCheckBoxLeft = left; }
    void SetCheckBoxOn(int on) { m_bCheckBoxShown = on; }
    void SetCheckBoxImage(CBitmap* image);
    BOOL IsChecked() const { return m_bChecked; }
    CRect GetCheckBoxRect() const { return m_rcCheckBox; }
    void SwapRows(int a, int b);
    int GetHeaderHeight() const;
    BOOL IsSpanVisible(int left, int right) const;

    // TRUE when a's row goes after b's under the sort type (1, 3 ascending; 2, 4 descending).
    static BOOL CompareItems(CString a, CString b, int sortType);
    static BOOL CompareKeys(const HeadSortKey& a, const HeadSortKey& b, int sortType);
    // The exchange sort over row keys: position s of the result holds the row that goes there.
    static std::vector<int> SortOrder(const std::vector<HeadSortKey>& keys, int sortType);
    // Sorts the list by a column, as a double click on it does.
    void SortByColumn(int col);

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint(CDC* dc);
    void PaintCheck(CDC* dc);
    void OnButtonUp(CPoint point);
    void OnDoubleClick(CPoint point);
    int ColumnAtX(int x) const;
    CHeadCell* Cell(int row, int col);
    const CHeadCell* Cell(int row, int col) const;

    CThemeListCtrl* m_pList { nullptr };
    int m_nSortType { 0 };
    int m_nSortColumn { -1 };
    BOOL m_bChecked { FALSE };
    BOOL m_bPrevChecked { FALSE };
    int m_bCheckBoxShown { 0 };
    CRect m_rcCheckBox;
    int m_nCheckBoxLeft { 1 };
    CBitmap* m_pCheckImage { nullptr };
    int m_bCheckImageSet { 0 };
    COLORREF m_crBack { 0xFFEACF };
    COLORREF m_crFrame { 0x9D623B };
    COLORREF m_crText { 0x000000 };
    int m_nFontSize { 12 };
    int m_nRowCount { 1 };
    std::vector<std::vector<CHeadCell>> m_Cells { 1 };
    int m_nLastWidthSum { -1 };
};
