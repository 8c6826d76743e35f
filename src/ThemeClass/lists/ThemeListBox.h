// CThemeListBox: the skin's list box. It paints every row itself, from colours (alternating row
// fills, a selected row, item-data text colours, separators and an outline) or over back
// images with a strip of check marks (image mode). Strings, item data, the row height and the
// first row shown live in a hidden inner list box (child 1001) that, placed as a 17-pixel strip
// at the right edge, is also the control's vertical scroll bar. The selection, the per-row
// marks of a multi-select list and the hover point are the control's own. Clicks, double
// clicks and focus changes reach the notify window as WM_COMMAND with list-box codes.
#pragma once

#include "ThemeToolTip.h"

#include "Afx.h"

#include <memory>
#include <vector>

inline constexpr UINT IDC_INNER_LISTBOX = 1001;

class CThemeListBox : public CWnd {
    DECLARE_DYNAMIC(CThemeListBox)

public:
    // Width of the inner list box's scroll bar strip.
    static constexpr int kScrollBarWidth = 17;

    CThemeListBox();
    ~CThemeListBox() override;

    // Keeps the parent as notify window and the id for the notifications.
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext* context = nullptr);
    void ResetSkin();
    void SetNotifyWnd(CWnd* wnd);

    // Items, kept by the inner list box. Marks follow insertions and deletions.
    int AddString(CString text);
    int AddString(CString text, DWORD data);
    int InsertString(int index, CString text);
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    void GetText(int index, CString& text) const;
    // Copies at most size - 1 characters and a terminator; the text's length, or LB_ERR.
    int GetText(int index, LPTSTR buffer, int size) const;
    int SelectString(int start, LPCTSTR text);
    int GetCurSel() const { return m_nCurSel; }
    // Stores the selection without repainting or notifying; returns 1.
    int SetCurSel(int index);
    int GetTopIndex() const;
    int SetTopIndex(int index);
    DWORD GetItemData(int index) const;
    void SetItemData(int index, DWORD data);
    int GetItemHeight(int index) const;
    CRect GetItemRect(int index) const;
    // The row under a client point, -1 for none.
    int ItemFromPoint(int x, int y) const;
    int ItemFromY(int y) const;

    // Multi-select: one mark byte per item (1 = marked), made zeroed for the items present.
    void EnableMultiSelect();
    const std::vector<BYTE>& GetMarks() const { return m_Marks; }
    BOOL IsMultiSelectEnabled() const { return m_bMarks; }
    BOOL GetMark(int index) const;
    void SetMark(int index, BOOL marked);

    // Image mode: one back image with single selection, or top, middle and bottom images with
    // marks; by bitmap resource or from image files.
    void SetBackImage(UINT bitmapId);
    void SetBackImages(UINT top, UINT middle, UINT bottom);
    void LoadBackImage(CString file);
    void LoadBackImages(CString top, CString middle, CString bottom);
    // Four equal blocks: unused, hover, hover pressed, selected or marked.
    void SetCheckImage(UINT bitmapId);
    void SetTextMargin(int margin) { m_nTextMargin = margin; }

    void SetToolTipText(CString text);
    void RemoveToolTip();
    // Shows the inner list box's bar while the rows overflow and vertical scroll is on.
    BOOL UpdateScrollBar();
    void LayoutScrollBar();

    void SetBackColor(COLORREF color) { m_crBack = color; }
    void SetOutlineColor(COLORREF color) { m_crOutlineLT = m_crOutlineRB = color; }
    void SetOutlineLTColor(COLORREF color) { m_crOutlineLT = color; }
    void SetOutlineRBColor(COLORREF color) { m_crOutlineRB = color; }
    void SetOutlineColors(COLORREF leftTop, COLORREF rightBottom);
    void SetOutline(COLORREF leftTop, COLORREF rightBottom, int thickness);
    void SetOutlineAndColors(COLORREF leftTop, COLORREF rightBottom, int thickness, COLORREF frame, COLORREF back);
    void SetFontColor(COLORREF color) { m_crFontState1 = m_crFontState2 = m_crFontState3 = color; }
    void SetFontColors(COLORREF state1, COLORREF state2, COLORREF state3);
    void SetFontState1Color(COLORREF color) { m_crFontState1 = color; }
    void SetFontState2Color(COLORREF color) { m_crFontState2 = color; }
    void SetFontState3Color(COLORREF color) { m_crFontState3 = color; }
    void SetItemColors(COLORREF state1, COLORREF state2, COLORREF state3, COLORREF normal1Back, COLORREF normal2Back);
    void SetSelectFontColor(COLORREF color) { m_crSelectFont = color; }
    void SetSelectBackColor(COLORREF color) { m_crSelectBack = color; }
    void SetSelectColors(COLORREF font, COLORREF back);
    void SetNormalBackColor(COLORREF color) { m_crNormal1Back = m_crNormal2Back = color; }
    void SetNormal1BackColor(COLORREF color) { m_crNormal1Back = color; }
    void SetNormal2BackColor(COLORREF color) { m_crNormal2Back = color; }
    void SetNormalBackColors(COLORREF normal1, COLORREF normal2);
    void SetFrameColor(COLORREF color) { m_crFrame = color; }
    void SetFontSize(int size) { m_nFontSize = size; }
    void SetFontBold(int bold) { m_nFontBold = bold; }
    void SetAlignFormat(UINT format) { m_nAlignFormat = format; }
    // Heights below 1 are refused.
    void SetItemHeight(int height);
    void SetLeftGap(int gap) { m_nLeftGap = gap; }
    void SetRightGap(int gap) { m_nRightGap = gap; }
    void SetGaps(int left, int right);
    void SetOutlineThick(int thickness) { m_nOutlineThick = thickness; }
    void SetVScroll(int on);
    void SetName(CString name) { m_strSkinName = name; }
    CString GetName() const { return m_strSkinName; }
    // The four raw values of the "(Pos)" key, kept for the dialog's relayout.
    void SetSkinRect(int left, int top, int right, int bottom) { m_rcSkinPos.SetRect(left, top, right, bottom); }
    CRect GetSkinRect() const { return m_rcSkinPos; }

    void SendSelChange();
    void SendDblClk();
    void SendNotify(UINT code, int a, int b);

    // The rows' rectangle in colour mode (also used for hit testing).
    CRect GetRowsRect() const;
    CListBox* GetInnerList() const { return m_pInnerList.get(); }
    // Paints the whole control into the context, as WM_PAINT does.
    void Paint(CDC* dc);

    // Set before Create: the list becomes a top-level pop-up placed in screen coordinates.
    int m_bPopup { 0 };
    // The last mouse position in client coordinates; (-1, -1) hovers no row.
    CPoint m_ptHover { -1, -1 };

    // A pop-up list's keys (ThemeListBoxKeys.cpp).
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg void OnKillFocus(CWnd* newWnd);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    int RowHeight() const;
    // Whole rows the client area holds, at least one.
    int VisibleRows() const;
    // True when the key was a pop-up list's.
    bool OnPopupKey(UINT key);
    void SelectByKey(int index);
    bool RowsOverflow() const;
    void Notify(UINT code, LPARAM lParam);
    void NotifyWithHandle(UINT code) { Notify(code, reinterpret_cast<LPARAM>(m_hWnd)); }
    void PaintColorMode(CDC* dc, const CRect& client);
    void PaintImageMode(CDC* dc, const CRect& client);
    void RedrawNow(const CRect* rect);

    std::unique_ptr<CListBox> m_pInnerList;
    int m_nScrollBarShown { 0 };
    int m_nFontSize { 12 };
    UINT m_nAlignFormat { DT_VCENTER };
    int m_nFontBold { 0 };
    COLORREF m_crFontState1 { 0 };
    COLORREF m_crFontState2 { 0x00696C };
    COLORREF m_crFontState3 { 0x0D0DCD };
    int m_nCurSel { -1 };
    COLORREF m_crSelectFont { 0 };
    COLORREF m_crSelectBack { 0xA97E2A };
    COLORREF m_crNormal1Back { 0xFFFFFF };
    COLORREF m_crNormal2Back { 0xFFE6D2 };
    COLORREF m_crFrame { 0xC8C8C8 };
    int m_nItemHeight { 16 };
    int m_nLeftGap { 2 };
    int m_nRightGap { 2 };
    int m_nOutlineThick { 1 };
    COLORREF m_crOutlineLT { 0xA47B4E };
    COLORREF m_crOutlineRB { 0xC8C3C0 };
    COLORREF m_crBack { 0xE1EAE7 };
    int m_nVScroll { 1 };
    CString m_strSkinName;
    CRect m_rcSkinPos { -1, -1, -1, -1 };
    CBitmap m_bmpTop;
    CBitmap m_bmpMiddle;
    CBitmap m_bmpBottom;
    CBitmap m_bmpCheck;
    int m_nImageMode { 0 };
    int m_nSingleSelection { 1 };
    int m_nCheckImage { 0 };
    CThemeToolTip m_ToolTip;
    // The notify window's handle: a window that went is never called.
    HWND m_hNotifyWnd { nullptr };
    UINT m_nControlId { 0 };
    int m_nPressed { 0 };
    CRect m_rcHover;
    bool m_bMarks { false };
    std::vector<BYTE> m_Marks;
    int m_nTextMargin { 10 };
    // The top index last set on the inner list box by this control.
    int m_nLastTop { 0 };
};
