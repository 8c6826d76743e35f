// CThemeStatic: the skin's label. It paints like the group box (ThemeGroup.h) with the label's
// defaults, has a tooltip, and also posts left-button presses and releases to its parent with
// the point in the parent's client coordinates, so a click on a label reaches the dialog too.
#pragma once

#include "ThemeGroup.h"

class CThemeStatic : public CWnd {
    DECLARE_DYNAMIC(CThemeStatic)

public:
    CThemeStatic();
    ~CThemeStatic() override;

    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext* context = nullptr);
    void ResetSkin() { m_Property.Reset(false); }

    void SetCaption(CString text);
    void SetText(CString text) { SetCaption(text); }
    CString GetCaption() const { return m_Property.strCaption; }
    void SetTextColor(COLORREF color);
    void SetTextColors(COLORREF text, COLORREF shadow);
    void SetCaptionArea(int left, int top, int right, int bottom) { m_Property.rcCaptionArea.SetRect(left, top, right, bottom); }
    void SetAlignFormat(UINT format) { m_Property.nAlignFormat = format; }
    void SetFontSize(int size) { m_Property.nFontSize = size; }
    void SetFontBold(int bold) { m_Property.nFontBold = bold; }
    void SetFontColor(COLORREF color) { m_Property.crFont = color; }
    void SetShadowColor(COLORREF color) { m_Property.crShadow = color; }
    void SetBackDrawType(int type) { m_Property.nBackDrawType = type; }
    void SetBackColor(COLORREF color);
    BOOL SetBackImage(CString file);
    void SetBackImageFillType(int type) { m_Property.nBackImageFillType = type; }
    void SetBackImageAlignFormat(UINT format) { m_Property.nBackImageAlignFormat = format; }
    void SetOutlineColor(COLORREF color) { m_Property.crOutlineLT = m_Property.crOutlineRB = color; }
    void SetOutlineLTColor(COLORREF color) { m_Property.crOutlineLT = color; }
    void SetOutlineRBColor(COLORREF color) { m_Property.crOutlineRB = color; }
    void SetOutlineThick(int thickness) { m_Property.nOutlineThick = thickness; }
    void SetEdgeRoundValue(int round) { m_Property.nEdgeRoundValue = round; }
    void SetName(CString name) { m_Property.strSkinName = name; }
    CString GetName() const { return m_Property.strSkinName; }
    // The four raw values of the "(Pos)" key, kept for the dialog's relayout.
    void SetSkinRect(int left, int top, int right, int bottom) { m_Property.rcSkinPos.SetRect(left, top, right, bottom); }
    CRect GetSkinRect() const { return m_Property.rcSkinPos; }
    void SetToolTipText(CString text);
    void InvalidateParentArea();
    const ThemeLabelSkin& GetProperty() const { return m_Property; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnPaint();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    ThemeLabelSkin m_Property;
    CThemeToolTip m_ToolTip;
};
