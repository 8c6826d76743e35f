// CThemeEdit: a framed box of the skin's colours holding one real edit, a CBaseEdit, inset by
// the outline. It colours the inner edit, passes the inner edit's notifications on to its own
// parent as its own, and may hold the text to a range when the edit loses the focus.
#pragma once

#include "BaseEdit.h"

#include "Afx.h"

#include <memory>
#include <optional>

inline constexpr UINT IDC_INNER_EDIT = 1002;

// The leading decimal number of a text as the range check reads it, whatever the process
// locale: blanks skipped, the longest leading decimal part; no number ("inf", "nan", letters)
// gives 0.
double ThemeEditParseNumber(const CString& text);
// A range bound as the range check writes it: "%d" of the truncated value, else "%.6f".
CString ThemeEditFormatNumber(double value, BOOL integer);

class CThemeEdit : public CWnd {
    DECLARE_DYNAMIC(CThemeEdit)

public:
    CThemeEdit();
    ~CThemeEdit() override;

    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext* context = nullptr);
    void ResetSkin();

    // Before the inner edit exists the text and the tooltip are kept for it; the other
    // operations on the inner edit do nothing.
    void SetText(CString text);
    void GetText(CString& out) const;
    void SetSel(int start, int end);
    void SetEditFocus(BOOL focus);
    BOOL ModifyStyle(DWORD remove, DWORD add);
    void SetFont(CFont* font);
    // A minimum above the maximum is refused (the check would keep the focus for ever).
    void SetRange(double minimum, double maximum, BOOL integer);
    void SetBackColor(COLORREF color);
    void ChangeBackColor(COLORREF color);
    void SetOutlineColor(COLORREF color) { m_crOutlineLT = m_crOutlineRB = color; }
    void SetOutlineLTColor(COLORREF color) { m_crOutlineLT = color; }
    void SetOutlineRBColor(COLORREF color) { m_crOutlineRB = color; }
    void SetFontColor(COLORREF color) { m_crFont = color; }
    void SetFontSize(int size);
    void SetFontBold(int bold);
    void SetOutlineThick(int thickness) { m_nOutlineThick = thickness; }
    void SetToolTipText(CString text);
    void AddToolTipText(CString text);
    void UpdateToolTipText(CString text);
    void SetName(CString name) { m_strSkinName = name; }
    CString GetName() const { return m_strSkinName; }
    void SetSkinRect(int left, int top, int right, int bottom) { m_rcSkinPos.SetRect(left, top, right, bottom); }
    CRect GetSkinRect() const { return m_rcSkinPos; }

    CBaseEdit* GetInnerEdit() const { return m_pEdit.get(); }
    COLORREF GetBackColor() const { return m_crBack; }
    COLORREF GetFontColor() const { return m_crFont; }
    int GetFontSize() const { return m_nFontSize; }
    int GetOutlineThick() const { return m_nOutlineThick; }

    BOOL PreTranslateMessage(MSG* msg) override { return CWnd::PreTranslateMessage(msg); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override { return CWnd::WindowProc(message, wParam, lParam); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    DECLARE_MESSAGE_MAP()

private:
    void MakeFont();
    void MakeBackBrush();
    void CheckRange();

    int m_nFontSize { 12 };
    int m_nFontBold { 0 };
    COLORREF m_crFont { 0x000000 };
    COLORREF m_crBack { 0xFFFFFF };
    COLORREF m_crOutlineLT { 0xA47B4E };
    COLORREF m_crOutlineRB { 0xC8C3C0 };
    int m_nOutlineThick { 1 };
    double m_dMin { 0.0 };
    double m_dMax { 0.0 };
    int m_bInteger { 0 };
    CString m_strSkinName;
    CRect m_rcSkinPos { -1, -1, -1, -1 };
    CFont m_Font;
    std::unique_ptr<CBaseEdit> m_pEdit;
    HBRUSH m_hBackBrush { nullptr };
    // Kept until the inner edit exists.
    std::optional<CString> m_pendingText;
    std::optional<CString> m_pendingTip;
};
