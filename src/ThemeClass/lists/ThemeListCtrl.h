// CThemeListCtrl: an owner-drawn report list painted from skin colours: alternating rows,
// row and cell colours, a frame around every cell, a check box in front of each row and
// push-button cells. Each column has a type that decides how a click edits it: plain, an
// in-place edit box, an in-place drop-down list of fixed choices, or a button. Its header is a
// CHeadCtrl of several rows. Clicks, header clicks and finished edits reach the parent as
// WM_NOTIFY with an NM_LIST_RECORD.
#pragma once

#include "HeadCtrl.h"
#include "ThemeToolTip.h"

#include "Afx.h"

#include <memory>
#include <set>
#include <vector>

inline constexpr UINT IDC_LIST_EDIT = 1009;
inline constexpr UINT IDC_LIST_COMBO = 1010;

inline constexpr UINT NM_LIST_BUTTON_CLICK = 1137;
inline constexpr UINT NM_LIST_CLICK = 1138;
inline constexpr UINT NM_LIST_HEAD_CLICK = 1139;

// What the list control's notifications carry.
struct NM_LIST_RECORD {
    NMHDR hdr;
    int row;
    int column;
};

class CThemeListCtrl : public CListCtrl {
    DECLARE_DYNAMIC(CThemeListCtrl)

public:
    enum ColumnType { kColumnPlain = 0, kColumnEdit = 1, kColumnCombo = 2, kColumnButton = 3 };

    struct ST_COLUMN_INFO {
        int nType { kColumnPlain };
        CString strText;
    };
    struct ST_CELL_COLOR {
        int nRow;
        int nColumn;
        COLORREF crText;
        COLORREF crBack;
    };
    struct ST_ROW_COLOR {
        int nRow;
        COLORREF crColor;
    };

    CThemeListCtrl();
    ~CThemeListCtrl() override;

    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext* context = nullptr);
    virtual BOOL CreateList(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void ResetSkin();

    int InsertColumn(int col, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    BOOL DeleteColumn(int col);
    void SetColumnInfo(int col, int type, CString text);
    void SetColumnEdit(int col) { SetColumnInfo(col, kColumnEdit, CString()); }
    void SetColumnButton(int col) { SetColumnInfo(col, kColumnButton, CString()); }
    void SetColumnCombo(int col, CString choices) { SetColumnInfo(col, kColumnCombo, choices); }
    int GetColumnType(int col) const;
    CString GetColumnText(int col) const;
    int GetColumnCount() const;
    int GetColumnWidth(int col) const;
    int GetSelectedItem() const;

    // A back colour of 0 means no cell fill. Rows outside the list change nothing.
    void SetCellColor(int row, int col, COLORREF text, COLORREF back);
    void SetRowColor(int row, COLORREF color);
    BOOL IsRowChecked(int row) const;
    BOOL SetRowCheck(int row, BOOL checked);
    // Checks every row, or none (the header's select-all box); rows are selected to match.
    void CheckAllRows(BOOL checked);

    void SetHeadRowCount(int rows);
    void SetHeadCellText(int row, int col, CString text);
    void MergeHeadCells(int firstRow, int firstCol, int lastRow, int lastCol);
    void SetHeadColors(COLORREF frame, COLORREF back, COLORREF text);
    BOOL SetCheckImage(CString file);
    BOOL SetCheckImage(UINT bitmapId);

    void NotifyParent(UINT code, int row, int col);
    void OnHeadClick(int x);
    void SetToolTipText(CString text);
    void RemoveToolTip();
    void MakeEditorFont(int height);
    void MakeListFont(int height);
    void ReleaseButtonCell();
    void EndAnyEdit();
    // Puts the rows in a new order, each whole: texts of every column, item data, state and
    // image, its check, row colour and cell colours. Position s receives the row order[s].
    void MoveRows(const std::vector<int>& order);

    // Hit tests in client coordinates, scrolled, below the real header; -1 for none.
    int RowFromY(int y) const;
    int ColumnFromX(int x) const;
    // Starts editing a cell as a click on it does.
    void StartEdit(int row, int col);
    int GetEditRow() const { return m_nEditRow; }
    int GetEditColumn() const { return m_nEditColumn; }
    CEdit* GetEditBox() const { return m_pEdit.get(); }
    CComboBox* GetComboBox() const { return m_pCombo.get(); }
    CHeadCtrl& GetHeader() { return m_Header; }
    CPoint GetPressedButtonCell() const { return m_ptPressedButton; }

    void SetBackColor(COLORREF color) { m_crBack = color; }
    void SetFrameColor(COLORREF color) { m_crFrame = color; }
    void SetFontColor(COLORREF color) { m_crNormal1Font = m_crNormal2Font = color; }
    void SetNormal1FontColor(COLORREF color) { m_crNormal1Font = color; }
    void SetNormal2FontColor(COLORREF color) { m_crNormal2Font = color; }
    void SetNormalBackColor(COLORREF color);
    void SetNormal1BackColor(COLORREF color);
    void SetNormal2BackColor(COLORREF color) { m_crNormal2Back = color; }
    void SetSelectBackColor(COLORREF color) { m_crSelectBack = color; }
    void SetSelectFontColor(COLORREF color) { m_crSelectFont = color; }
    void SetCheckBoxOn(int on) { m_bCheckBoxOn = on; }
    void SetEditDblClk(int on) { m_bEditDblClk = on; }
    void SetFontSize(int size);
    void SetItemHeight(int height);
    void SetHeadBackColor(COLORREF color) { m_Header.SetBackColor(color); }
    void SetHeadFontColor(COLORREF color) { m_Header.SetFontColor(color); }
    void SetHeadFrameColor(COLORREF color) { m_Header.SetFrameColor(color); }
    void SetSortType(int type) { m_Header.SetSortType(type); }
    void SetHeadCheckBoxOn(int on);
    void SetName(CString name) { m_strSkinName = name; }
    CString GetName() const { return m_strSkinName; }
    void SetSkinRect(int left, int top, int right, int bottom) { m_rcSkinPos.SetRect(left, top, right, bottom); }
    CRect GetSkinRect() const { return m_rcSkinPos; }
    int GetItemHeight() const { return m_nItemHeight; }
    int GetFontSize() const { return m_nFontSize; }
    COLORREF GetFrameColor() const { return m_crFrame; }
    COLORREF GetNormal1FontColor() const { return m_crNormal1Font; }
    COLORREF GetNormal2FontColor() const { return m_crNormal2Font; }
    BOOL HasCheckImage() const { return m_bCheckLoaded; }

    BOOL PreTranslateMessage(MSG* msg) override;
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    bool InReportView() const;
    // Attaches the header member to the list's header window when it is not yet.
    bool AttachHeader();
    void SetupHeadCheckBox();
    void RedrawRow(int row);
    const ST_CELL_COLOR* FindCellColor(int row, int col) const;
    const ST_ROW_COLOR* FindRowColor(int row) const;
    void OnCreateList();
    void OnDestroyList();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnClick(NMITEMACTIVATE* click);
    void StartEditAt(CPoint point);
    void FillChoices(const CString& choices);
    void EndEditBox();
    void EndCombo();
    void PaintRowCheck(CDC* dc, int row, const CRect& bounds);
    void PaintButtonCell(CDC* dc, const CRect& cell, bool pressed);

    int m_nEditRow { -1 };
    int m_nEditColumn { -1 };
    // Which editor holds a cell now; an edit ends once.
    enum class Editing { None, EditBox, Combo } m_editing { Editing::None };
    HBRUSH m_hEditorBrush { nullptr };
    int m_bEditDblClk { 0 };
    int m_bCheckBoxOn { 0 };
    CBitmap m_bmpCheck;
    BOOL m_bCheckLoaded { FALSE };
    int m_bHeadCheckBoxOn { 0 };
    int m_nItemHeight { 17 };
    CFont m_EditorFont;
    CFont m_ListFont;
    CFont m_CellFont;
    int m_nFontSize { 12 };
    COLORREF m_crSelectBack { 0xCC9933 };
    COLORREF m_crSelectFont { 0x000000 };
    COLORREF m_crNormal1Back { 0xFFFFFF };
    COLORREF m_crNormal2Back { 0xFFE6D2 };
    COLORREF m_crNormal1Font { 0x000000 };
    COLORREF m_crNormal2Font { 0x000000 };
    COLORREF m_crBack { 0xDBD5CA };
    COLORREF m_crFrame { 0x000000 };
    CString m_strSkinName;
    CRect m_rcSkinPos { -1, -1, -1, -1 };
    std::unique_ptr<CEdit> m_pEdit;
    std::unique_ptr<CComboBox> m_pCombo;
    CPoint m_ptPressedButton { -1, -1 };
    std::vector<ST_COLUMN_INFO> m_ColumnInfos;
    std::set<int> m_CheckedRows;
    std::vector<ST_CELL_COLOR> m_CellColors;
    std::vector<ST_ROW_COLOR> m_RowColors;
    CHeadCtrl m_Header;
    CThemeToolTip m_ToolTip;
};
