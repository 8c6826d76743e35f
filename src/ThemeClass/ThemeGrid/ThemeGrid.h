// CThemeGrid: the skinned grid window. A table of cells with header ("fixed") rows and columns
// that do not scroll, check-box columns, choice lists and captioned column groups; it scrolls
// in pixels, paints through an off-screen buffer, selects cells, rows, columns or everything
// by mouse and keyboard, and reports to its owner with list-view style notifications.
//
// The grid owns its cells: every cell of the shape exists. Its units by role:
//   ThemeGridCells     construction, cell accessors, modified flags, the target cell
//   ThemeGridShape     counts, inserts and deletes, check columns, choices, groups, searches
//   ThemeGridSort      stable row sorts
//   ThemeGridGeometry  origins, rectangles, hit tests, visible blocks, measuring, fitting, fonts
//   ThemeGridScroll    scroll bars, scrolling, EnsureVisible, sizing
//   ThemeGridPaint     painting, redrawing and invalidating
//   ThemeGridSelection focus and selection
//   ThemeGridMouse     mouse, cursor, auto-scroll; ThemeGridKeys keyboard and wheel
//   ThemeGridSkin      skin setters, tooltip, notifications
//   ThemeGridInPlaceEdit  editing a cell in place: the editors, their end, the next editor
//   ThemeGridTextFile  saving to and loading from comma-separated text files (GridTextFile)
//   ThemeGridPrint     printing on pages with a header and a footer
//   ThemeGridClipboard cut, copy, paste and clearing, with their command updates
//   ThemeGridDragDrop  dragging the selection out and text in (GridDropTarget)
#pragma once

#include "GridDropTarget.h"
#include "GridSizes.h"
#include "GridTypes.h"
#include "ThemeToolTip.h"

#include <memory>
#include <unordered_map>
#include <vector>

class CThemeGrid : public CWnd {
    DECLARE_DYNCREATE(CThemeGrid)

public:
    explicit CThemeGrid(int nRows = 0, int nCols = 0, int nFixedRows = 0, int nFixedCols = 0);
    ~CThemeGrid() override;

    // Window.
    static BOOL RegisterWindowClass();
    // A window of the class "MFCGridCtrl", then InitGridWindow; FALSE when the window was not made.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    BOOL SubclassGrid(HWND hwnd);
    BOOL InitGridWindow();
    // Marks the grid as going before its window goes, so that an editor's last report (the
    // editor loses the focus as the window hides) changes nothing.
    BOOL DestroyWindow() override;

    // Skin framework.
    void SetName(CString name) { m_strSkinName = name; }
    CString GetName() const { return m_strSkinName; }
    void SetSkinRect(int left, int top, int right, int bottom) { m_rcSkinPos.SetRect(left, top, right, bottom); }
    CRect GetSkinRect() const { return m_rcSkinPos; }
    void ResetSkin();
    void SetListViewNotify(BOOL on) { m_bListViewNotify = on; }
    BOOL GetListViewNotify() const { return m_bListViewNotify; }

    // Skin setters: colours and flags are stored only.
    void SetFontSize(int size);
    void SetFontHeight(int height);
    int GetFontSize() const { return m_nSkinFontSize; }
    void SetAlignFormat(UINT format) { m_nDefCellFormat = format; }
    UINT GetAlignFormat() const { return m_nDefCellFormat; }
    BOOL SetCheckImage(CString path);
    BOOL MakeCheckImageList(CString path, int imageWidth);
    BOOL SetCheckBitmap(UINT resourceId);
    BOOL CreateCheckImageList(UINT resourceId, int imageWidth, int grow, COLORREF mask);
    CImageList* GetCheckImageList() const { return m_pCheckImageList.get(); }
    void SetToolTipText(CString text);
    void AddToolTipText(CString text);
    void UpdateToolTipText(CString text);
    CThemeToolTip& GetToolTip() { return m_ToolTip; }
    void SetFixedFontColor(COLORREF color) { m_crFixedText = color; }
    void SetFixedBackColor(COLORREF color) { m_crFixedBack = color; }
    void SetFixedFrameColor(COLORREF color) { m_crFixedFrameRB = color; }
    void SetFixedFrameLTColor(COLORREF color) { m_crFixedFrameLT = color; }
    void SetFixedFrameRBColor(COLORREF color) { m_crFixedFrameRB = color; }
    void SetFontColor(COLORREF color) { m_crNormalText = color; }
    void SetNormalFontColor(COLORREF color) { m_crNormalText = color; }
    void SetNormalBackColor(COLORREF color) { m_crNormalBack = color; }
    void SetFrameColor(COLORREF color) { m_crGridLine = color; }
    void SetBackColor(COLORREF color) { m_crBack = color; }
    void SetEditable(BOOL on) { m_bEditable = on; }
    void SetEditDblClk(BOOL on) { m_bEditDblClk = on; }
    void SetSingleRowSelect(BOOL on) { m_bSingleRowSelect = on; }
    void SetHeadSort(BOOL on) { m_bHeadSort = on; }
    void SetListMode(BOOL on) { m_bListMode = on; }
    void SetGridLines(int mode) { m_nGridLines = mode; }
    void SetHandleTab(BOOL on) { m_bHandleTab = on; }
    void SetDoubleBuffering(BOOL on) { m_bDoubleBuffer = on; }
    void EnableSelection(BOOL on) { m_bEnableSelection = on; }
    void SetRowResize(BOOL on) { m_bAllowRowResize = on; }
    void SetColumnResize(BOOL on) { m_bAllowColumnResize = on; }

    // Notifications to the owner (WM_NOTIFY with an ST_GRID_NOTIFY).
    LRESULT NotifyParent(int row, int col, UINT code);

    // Shape.
    int GetRowCount() const { return m_nRows; }
    int GetColCount() const { return m_nCols; }
    int GetFixedRowCount() const { return m_nFixedRows; }
    int GetFixedColCount() const { return m_nFixedCols; }
    BOOL SetRowCount(int rows);
    BOOL SetColCount(int cols);
    BOOL SetFixedRowCount(int count);
    BOOL SetFixedColCount(int count);
    BOOL SetRows(int rows) { return SetRowCount(rows); }
    BOOL SetCols(int cols) { return SetColCount(cols); }
    BOOL SetFixedRows(int count) { return SetFixedRowCount(count); }
    BOOL SetFixedCols(int count) { return SetFixedColCount(count); }
    void SetCellHeight(int height);
    void SetCellWidth(int width);
    int GetDefCellHeight() const { return m_nDefCellHeight; }
    int GetDefCellWidth() const { return m_nDefCellWidth; }
    int InsertColumn(CString heading, UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE, int col = -1);
    int InsertRow(CString heading, int row = -1);
    BOOL DeleteCol(int col);
    BOOL DeleteRow(int row);
    BOOL DeleteNonFixedRows();
    BOOL DeleteAllCells();
    CSize MeasureHeading(CString text, BOOL semibold);

    void SetCheckColumn(int col);
    BOOL IsCheckColumn(int col) const;
    void SetColChoices(int col, const wchar_t** items, int count);
    void SetColChoicesFromText(int col, CString text);
    BOOL GetColChoices(int col, CStringArray& out) const;
    void AddColGroup(const int* cols, int count, const wchar_t* name);
    BOOL FindColGroup(int col, int* position, int* firstCol, int* lastCol, CString* name) const;

    BOOL SortByColumn(int col, BOOL ascending);
    BOOL SortTextItems(int col, BOOL ascending, int low, int high = -1);
    BOOL SortByColumnWith(GRID_COMPARE_FUNC compare, int col, BOOL ascending, LPARAM sortData);
    BOOL SortItemsByData(GRID_COMPARE_FUNC compare, int col, BOOL ascending, LPARAM sortData, int low, int high = -1);
    int GetSortColumn() const { return m_nSortColumn; }
    BOOL GetSortAscending() const { return m_bSortAscending; }
    CCellID GetNextCell(CCellID start, UINT flags) const;

    // Cells. Outside the grid or on a missing cell, getters give the neutral value and
    // setters FALSE.
    BOOL IsValidCell(int row, int col) const { return row >= 0 && row < m_nRows && col >= 0 && col < m_nCols; }
    BOOL IsValidCell(const CCellID& cell) const { return IsValidCell(cell.row, cell.col); }
    BOOL IsValidBlock(const CCellBlock& block) const;
    BOOL IsCellFixed(int row, int col) const { return row < m_nFixedRows || col < m_nFixedCols; }
    CGridCell* GetCell(int row, int col) const;
    BOOL SetCell(int row, int col, CGridCell* cell);
    virtual CString GetCellText(int row, int col) const;
    BOOL SetCellText(int row, int col, CString text);
    UINT GetCellState(int row, int col) const;
    BOOL SetCellState(int row, int col, UINT state);
    UINT GetCellFormat(int row, int col) const;
    BOOL SetCellFormat(int row, int col, UINT format);
    int GetCellImage(int row, int col) const;
    BOOL SetCellImage(int row, int col, int image);
    COLORREF GetCellBackColor(int row, int col) const;
    BOOL SetCellBackColor(int row, int col, COLORREF color);
    COLORREF GetCellTextColor(int row, int col) const;
    BOOL SetCellTextColor(int row, int col, COLORREF color);
    const LOGFONTW* GetCellFont(int row, int col) const;
    BOOL SetCellFont(int row, int col, const LOGFONTW* font);
    LPARAM GetCellData(int row, int col) const;
    BOOL SetCellData(int row, int col, LPARAM data);
    BOOL GetCellItem(ST_GRID_ITEM* item) const;
    BOOL SetCellItem(const ST_GRID_ITEM* item);

    void SetModified(BOOL on = TRUE, int row = -1, int col = -1);
    BOOL IsModified(int row = -1, int col = -1) const;
    void SetTargetRow(int row) { m_nTargetRow = row; }
    void SetTargetCol(int col) { m_nTargetCol = col; }
    void SetTargetCellText(CString text);
    void SetTargetCellData(LPARAM data);

    // Grid-wide sizes and colours.
    int GetRowHeight(int row) const;
    int GetColumnWidth(int col) const;
    BOOL SetRowHeight(int row, int height);
    BOOL SetColumnWidth(int col, int width);
    int GetFixedRowHeight() const { return ClampToInt(m_RowHeights.Sum(m_nFixedRows)); }
    int GetFixedColumnWidth() const { return ClampToInt(m_ColWidths.Sum(m_nFixedCols)); }
    int GetVirtualHeight() const { return ClampToInt(m_RowHeights.Total()); }
    int GetVirtualWidth() const { return ClampToInt(m_ColWidths.Total()); }
    COLORREF GetNormalTextColor() const { return m_crNormalText; }
    COLORREF GetNormalBackColor() const { return m_crNormalBack; }
    COLORREF GetBackColor() const { return m_crBack; }
    COLORREF GetFixedTextColor() const { return m_crFixedText; }
    COLORREF GetFixedBackColor() const { return m_crFixedBack; }
    COLORREF GetFixedFrameLTColor() const { return m_crFixedFrameLT; }
    COLORREF GetFixedFrameRBColor() const { return m_crFixedFrameRB; }
    COLORREF GetFrameColor() const { return m_crGridLine; }
    BOOL IsEditable() const { return m_bEditable; }
    BOOL IsEditDblClk() const { return m_bEditDblClk; }
    BOOL IsListMode() const { return m_bListMode; }
    BOOL IsSingleRowSelect() const { return m_bSingleRowSelect; }
    BOOL IsHeadSort() const { return m_bHeadSort; }
    CCellBlock GetCellBlock() const { return CCellBlock(0, 0, m_nRows - 1, m_nCols - 1); }
    void SetCellBackCallback(GRID_BACK_CALLBACK callback) { m_pfnBackCallback = callback; }
    const LOGFONTW& GetGridLogFont() const { return m_LogFont; }
    int GetCellMargin() const { return m_nMargin; }

    // Geometry.
    CCellID GetTopLeftNonFixedCell() const;
    BOOL GetCellOrigin(int row, int col, CPoint* origin) const;
    BOOL GetCellOrigin(const CCellID& cell, CPoint* origin) const { return GetCellOrigin(cell.row, cell.col, origin); }
    BOOL GetCellRect(int row, int col, CRect* rect) const;
    BOOL GetCellRect(const CCellID& cell, CRect* rect) const { return GetCellRect(cell.row, cell.col, rect); }
    BOOL GetBlockRect(const CCellBlock& block, CRect* rect) const;
    BOOL GetTextRect(int row, int col, CRect* rect) const;
    BOOL GetTextRect(const CCellID& cell, CRect* rect) const { return GetTextRect(cell.row, cell.col, rect); }
    CCellID HitTestCell(CPoint point, BOOL allowFixed = FALSE) const;
    CCellBlock GetVisibleCellBlock(CRect* area = nullptr) const;
    CCellBlock GetWhollyVisibleCellBlock() const;
    BOOL IsCellVisible(int row, int col) const;
    BOOL IsCellVisible(const CCellID& cell) const { return IsCellVisible(cell.row, cell.col); }
    void EnsureVisible(int row, int col);
    void EnsureVisible(const CCellID& cell) { EnsureVisible(cell.row, cell.col); }
    void UpdateScrollBars();
    int GetScrollPos32(int bar, BOOL trackPos = FALSE) const;
    BOOL SetScrollPos32(int bar, int pos, BOOL redraw = TRUE);
    int GetVScrollMax() const { return m_nVScrollMax; }
    int GetHScrollMax() const { return m_nHScrollMax; }
    virtual CSize MeasureCell(int row, int col, CDC* dc);
    BOOL AutoSizeCol(int col);
    BOOL AutoSizeRow(int row);
    void AutoSizeCols();
    void AutoSizeRows();
    void AutoSizeCells();
    void ExpandColumnsToFit();
    void ExpandRowsToFit();
    void ExpandToFit();
    void ExpandColumnToFit(int col);

    // Painting.
    virtual void PaintGrid(CDC* dc);
    void EraseGridBackground(CDC* dc);
    virtual BOOL PaintFixedCell(CDC* dc, int row, int col, CRect rect);
    virtual BOOL PaintNormalCell(CDC* dc, int row, int col, CRect rect);
    void DrawCheckBox(CDC* dc, CRect rect, BOOL checked);
    BOOL RedrawCell(int row, int col, CDC* dc = nullptr);
    BOOL RedrawCell(const CCellID& cell, CDC* dc = nullptr) { return RedrawCell(cell.row, cell.col, dc); }
    BOOL RedrawRow(int row);
    BOOL RedrawColumn(int col);
    BOOL InvalidateCell(const CCellID& cell);
    BOOL InvalidateBlock(const CCellBlock& block);
    void SetRedraw(BOOL allow, BOOL resetScrollBars = FALSE);
    BOOL IsRedrawAllowed() const { return m_bAllowDraw; }

    // Focus and selection.
    CCellID SetCurrentCell(int row, int col);
    CCellID SetCurrentCell(const CCellID& cell) { return SetCurrentCell(cell.row, cell.col); }
    CCellID GetFocusCell() const { return m_idCurrentCell; }
    BOOL GetFocusCell(int* row, int* col) const;
    void SelectRange(int minRow, int minCol, int maxRow, int maxCol, BOOL forceRedraw = FALSE);
    void SelectRange(const CCellBlock& block, BOOL forceRedraw = FALSE) { SelectRange(block.minRow, block.minCol, block.maxRow, block.maxCol, forceRedraw); }
    void SelectColumns(CCellID cell);
    void SelectRows(CCellID cell);
    void SelectCells(CCellID cell);
    void ExtendSelection(CCellID cell);
    void ClearSelection();
    CCellBlock GetSelectedCellBlock() const;
    int GetSelectedCount() const { return static_cast<int>(m_SelectedCells.size()); }
    BOOL IsOverRowDivider(CPoint point) const;
    BOOL IsOverColDivider(CPoint point) const;
    int GetMouseMode() const { return m_nMouseMode; }
    int GetWheelScrollLines() const;

    // Operations of editing, clipboard, drag and drop and printing; the keys and clicks call them.
    virtual void ClearSelectedText();
    virtual void CutSelection();
    virtual void CopySelection();
    virtual void PasteAtCurrentCell();
    virtual void SelectAllCells();
    virtual void OnRowHeaderClick(CCellID cell);
    virtual void OnColHeaderClick(CCellID cell);
    virtual void EndCellEdit(int row, int col, CString text);
    virtual void BeginCellEdit(int row, int col, UINT key);
    virtual void NewCellEditor(CRect rect, DWORD style, UINT id, int row, int col, CString text, UINT key);
    void NewComboEditor(CRect rect, DWORD style, UINT id, int row, int col, const CStringArray& choices, CString text, UINT key);
    // The control id of the in-place editors.
    static constexpr UINT kEditorId = 8;
    virtual void StartDrag();
    virtual CGridCell* NewCell(int row, int col);

    // Clipboard text (CF_TEXT) and drag and drop. Drag and drop is off until enabled; the grid's
    // window is its drop target.
    virtual COleDataSource* MakeClipboardData();
    virtual BOOL PasteClipboardData(int row, int col, COleDataObject* data);
    virtual CImageList* MakeDragImage(CPoint* hotSpot);
    void EnableDragAndDrop(BOOL on = TRUE);
    BOOL IsDragAndDropEnabled() const { return m_bAllowDragAndDrop; }
    virtual DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point);
    virtual DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point);
    virtual void OnDragLeave();
    virtual BOOL OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point);
    CCellID GetDropTargetCell() const { return m_LastDragOverCell; }
    virtual void DeleteCell(CGridCell* cell, int row, int col);

    // Text files (ThemeGridTextFile): every row as one comma-separated line. A save goes to a
    // file beside the target that replaces it only once complete; a load replaces the grid only
    // once the whole file was read. Open failures are shown to the user; both answer FALSE on
    // any failure, leaving file and grid as they were.
    BOOL SaveAsText(LPCTSTR fileName);
    BOOL LoadFromText(LPCTSTR fileName);
    // Loads from a file the caller opened for reading. A file that would make more cells than
    // the grid takes from a file is refused with a message, like one that can't be opened.
    BOOL LoadFromText(CStdioFile& file);

    // Printing (ThemeGridPrint): PrintGrid asks for a printer and prints every row on pages
    // with a header and a footer; PrintTo prints on a printer context the caller made and
    // answers FALSE when nothing could be printed. The steps below may be overridden.
    void PrintGrid();
    BOOL PrintTo(CDC* dc);
    virtual void PrintBegin(CDC* dc, CPrintInfo* info);
    virtual void PrintPage(CDC* dc, CPrintInfo* info);
    virtual void PrintFixedRows(CDC* dc, CPrintInfo* info);
    virtual void PrintPageHeader(CDC* dc, CPrintInfo* info);
    virtual void PrintPageFooter(CDC* dc, CPrintInfo* info);
    virtual void PrintEnd(CDC* dc, CPrintInfo* info);
    // The first row of each page, as the last PrintBegin split them.
    const std::vector<int>& GetPrintPageRows() const { return m_PrintPageRows; }
    int GetPageBodyHeight() const { return m_nPageBodyHeight; }

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg void OnRButtonDblClk(UINT flags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg void OnCaptureChanged(CWnd* wnd);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnChar(UINT key, UINT repeat, UINT flags);
    afx_msg UINT OnGetDlgCode();
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg void OnSysColorChange();
    afx_msg void OnSettingChange(UINT flags, LPCTSTR section);
    afx_msg void OnDestroy();
    // In-place editing.
    afx_msg void OnEndLabelEdit(NMHDR* hdr, LRESULT* result);
    afx_msg void OnEditSelectAll() { SelectAllCells(); }
    afx_msg void OnUpdateEditSelectAll(CCmdUI* cmdUI);
    afx_msg void OnEditCopy() { CopySelection(); }
    afx_msg void OnEditCut() { CutSelection(); }
    afx_msg void OnEditPaste() { PasteAtCurrentCell(); }
    afx_msg void OnUpdateEditCopy(CCmdUI* cmdUI);
    afx_msg void OnUpdateEditCut(CCmdUI* cmdUI);
    afx_msg void OnUpdateEditPaste(CCmdUI* cmdUI);

    DECLARE_MESSAGE_MAP()

private:
    static int ClampToInt(long long value);
    // The window told of everything: the owner when one is set, else the parent.
    CWnd* OwnerWnd() const;
    CGridCell* CellAt(int row, int col) const;
    void TraceBadCell(const char* what, int row, int col) const;
    // The selection map's key of a cell: the whole row and column, never folded.
    static unsigned long long CellKey(int row, int col) { return (static_cast<unsigned long long>(static_cast<unsigned>(row)) << 32) | static_cast<unsigned>(col); }
    void DeleteRowCells(int row);
    // A shape whose cell count or pixel sums leave the int range is refused.
    bool ShapeFits(long long rows, long long cols) const;
    void ClearSelectionAndFocus();
    void UpdateAndInvalidate();
    BOOL SortRows(int low, int high, const std::vector<int>& order);
    void MakeGridFont();
    void ApplySkinFont(int height);
    void InvalidateChanged(const CCellBlock& visible, int row, int col, CRect& dirty);
    CCellID KeyTarget(UINT key, bool shift, bool& wrapped, bool& handled);
    void InvertBar(bool vertical, int at);
    int SizedCol(CPoint point) const;
    int SizedRow(CPoint point) const;
    void SizeColToCells(int col, CDC* dc);
    void SizeRowToCells(int row, CDC* dc);
    // The loaded records' texts move into the cells; the grid's shape becomes theirs.
    void ReplaceWithRecords(std::vector<std::vector<CString>>& records);

    // Cells: rows[r][c]; a null pointer is a missing cell.
    std::vector<std::vector<std::unique_ptr<CGridCell>>> m_Rows;
    std::vector<std::unique_ptr<CColInfoObject>> m_ColInfo;
    std::vector<std::unique_ptr<CColGroupObject>> m_ColGroups;
    CUIntArray m_CheckColumns;

    int m_nSkinFontSize { 12 };
    CFont m_SkinFont;
    CThemeToolTip m_ToolTip;

    COLORREF m_crNormalText { 0 };
    COLORREF m_crNormalBack { 0x00E0FFFF };
    COLORREF m_crBack { 0 };
    COLORREF m_crFixedText { 0 };
    COLORREF m_crFixedBack { 0 };
    COLORREF m_crGridLine { 0x00C0C0C0 };
    COLORREF m_crSysWindowText { 0 };
    COLORREF m_crSysWindow { 0 };
    COLORREF m_crSysBtnFace { 0 };
    COLORREF m_crSysBtnShadow { 0 };
    bool m_bSysColorsKnown { false };
    COLORREF m_crFixedFrameLT { 0 };
    COLORREF m_crFixedFrameRB { 0 };

    int m_nGridLines { 3 };
    BOOL m_bEditable { TRUE };
    BOOL m_bEditDblClk { TRUE };
    BOOL m_bModified { FALSE };
    BOOL m_bAllowDragAndDrop { FALSE };
    BOOL m_bListMode { FALSE };
    BOOL m_bSingleRowSelect { FALSE };
    BOOL m_bAllowDraw { TRUE };
    BOOL m_bEnableSelection { TRUE };
    BOOL m_bHeadSort { FALSE };
    BOOL m_bHandleTab { TRUE };
    BOOL m_bDoubleBuffer { TRUE };

    int m_nRows { 0 };
    int m_nFixedRows { 0 };
    int m_nCols { 0 };
    int m_nFixedCols { 0 };
    GridSizes m_RowHeights;
    GridSizes m_ColWidths;
    int m_nMargin { 0 };
    int m_nDefCellWidth { 30 };
    int m_nDefCellHeight { 10 };
    int m_nVScrollMax { 0 };
    int m_nHScrollMax { 0 };
    LOGFONTW m_LogFont {};
    CFont m_Font;
    CFont m_MeasureFont;
    LOGFONTW m_MeasureLogFont {};

    std::unique_ptr<CImageList> m_pCheckImageList;

    int m_nMouseMode { GRID_MOUSE_IDLE };
    CPoint m_LeftClickDownPoint { 0, 0 };
    CPoint m_LastMousePoint { 0, 0 };
    CCellID m_LeftClickDownCell;
    CCellID m_SelectionStartCell;
    CCellID m_idCurrentCell;
    int m_nResizeIndex { -1 };
    UINT_PTR m_nTimerID { 0 };
    int m_nTimerInterval { 25 };
    int m_nResizeCaptureRange { 3 };
    BOOL m_bAllowRowResize { TRUE };
    BOOL m_bAllowColumnResize { TRUE };
    int m_nRowsPerWheelNotch { 3 };
    UINT m_nDefCellFormat { DT_CENTER | DT_VCENTER | DT_SINGLELINE };

    std::unordered_map<unsigned long long, CCellID> m_SelectedCells;
    std::vector<CCellID> m_PrevSelectedCells;

    BOOL m_bMustUninitOLE { FALSE };
    // The drop target cell of a drag over the grid, (-1, -1) when none.
    CCellID m_LastDragOverCell;
    std::unique_ptr<CGridDropTarget> m_pDropTarget;
    void RegisterDropTarget();
    void RevokeDropTarget();
    BOOL m_bSortAscending { TRUE };
    int m_nSortColumn { -1 };
    CString m_strSkinName;
    CRect m_rcSkinPos { -1, -1, -1, -1 };
    int m_nTargetCol { -1 };
    int m_nTargetRow { -1 };
    BOOL m_bListViewNotify { FALSE };
    // Set once the window is going: an editor's last report then changes nothing.
    bool m_bDestroying { false };
    GRID_BACK_CALLBACK m_pfnBackCallback { nullptr };

    // Printing, fixed at the start of a job.
    void PrintCellLines(CDC* dc, int col, const CRect& rect, bool topEdge, bool extendUp);
    CFont m_PrintFont;
    int m_nPrintCharWidth { 0 };
    int m_nPrintCharHeight { 0 };
    int m_nPageBodyHeight { 0 };
    int m_nLogicalPageWidth { 0 };
    int m_nLogicalPageHeight { 0 };
    CSize m_PrinterPageSize { 0, 0 };
    std::vector<int> m_PrintPageRows;
};

// Takes over the dialog's control `nIDC` with the grid the first time, in either direction of
// the exchange; a grid that already has its window is left alone. A control that cannot be
// taken over fails the exchange.
void DDX_ThemeGrid(CDataExchange* pDX, int nIDC, CThemeGrid& grid);
