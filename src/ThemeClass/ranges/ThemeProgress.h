// CThemeProgress: the skin's progress bar. A horizontal bar from a range and a position, flat
// in one of two colour sets chosen by how full it is, or a two-colour gradient, inside an
// outline, with the position and a unit text printed over it on request.
#pragma once

#include "ThemeToolTip.h"

#include "Afx.h"

class CThemeProgress : public CWnd {
    DECLARE_DYNAMIC(CThemeProgress)

public:
    CThemeProgress();
    ~CThemeProgress() override;

    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext* context = nullptr);
    void ResetSkin();
    void SetName(CString name) { m_Property.strSkinName = name; }
    CString GetName() const { return m_Property.strSkinName; }
    // The four raw values of the "(Pos)" key, kept for the dialog's relayout.
    void SetSkinRect(int left, int top, int right, int bottom) { m_Property.rcSkinPos.SetRect(left, top, right, bottom); }
    CRect GetSkinRect() const { return m_Property.rcSkinPos; }

    void SetBarColor(COLORREF color);
    void SetBar1Color(COLORREF color);
    void SetBar2Color(COLORREF color);
    void SetBar1UpColor(COLORREF color) { m_Property.crBar[0][0] = color; }
    void SetBar1DownColor(COLORREF color) { m_Property.crBar[0][1] = color; }
    void SetBar1OutlineColor(COLORREF color) { m_Property.crBar[0][2] = color; }
    void SetBar2UpColor(COLORREF color) { m_Property.crBar[1][0] = color; }
    void SetBar2DownColor(COLORREF color) { m_Property.crBar[1][1] = color; }
    void SetBar2OutlineColor(COLORREF color) { m_Property.crBar[1][2] = color; }
    void SetBackColor(COLORREF color) { m_Property.crBack = color; }
    void SetOutlineColor(COLORREF color) { m_Property.crOutlineLT = m_Property.crOutlineRB = color; }
    void SetOutlineLTColor(COLORREF color) { m_Property.crOutlineLT = color; }
    void SetOutlineRBColor(COLORREF color) { m_Property.crOutlineRB = color; }
    void SetFontColor(COLORREF color) { m_Property.crFont = color; }
    void SetShadowColor(COLORREF color) { m_Property.crShadow = color; }
    void SetTextUnit(CString unit) { m_Property.strTextUnit = unit; }
    void SetToolTipText(CString text);
    void SetColorChangePercent(double percent);
    double GetColorChangePercent() const { return m_Property.dColorChangePercent; }
    void SetGradient(int gradient) { m_Property.nGradient = gradient; }
    void SetOutlineThick(int thickness) { m_Property.nOutlineThick = thickness; }
    void SetRangeMin(int minimum) { m_Property.nRangeMin = minimum; }
    void SetRangeMax(int maximum) { m_Property.nRangeMax = maximum; }
    void SetRange(int minimum, int maximum);
    void GetRange(int* minimum, int* maximum) const;
    void SetPos(int position);
    int GetPos() const { return m_Property.nPos; }
    void SetDrawText(int draw) { m_Property.nDrawText = draw; }
    void SetFontSize(int size) { m_Property.nFontSize = size; }
    void SetFontBold(int bold) { m_Property.nFontBold = bold; }
    void SetBarColorSets(COLORREF set1, COLORREF set2, double percent);
    void SetAllBarColors(COLORREF up1, COLORREF down1, COLORREF outline1, COLORREF up2, COLORREF down2, COLORREF outline2, double percent);
    void SetGradientColors(int gradient, COLORREF set1, COLORREF set2);
    void SetOutlineAndBackColor(COLORREF leftTop, COLORREF rightBottom, int thickness, COLORREF back);
    void RemoveToolTip() { m_ToolTip.OnOwnerDestroy(); }

    // The share of the range the position fills, 0 to 1; 0 for an empty or reversed range.
    double GetShare() const;
    // The client area inside the outline, and where the bar's filled part ends in it.
    CRect GetInnerRect() const;
    int GetBarRight() const;
    // 0 for colour set 1, 1 for set 2.
    int GetColorSet() const;
    CString GetValueText() const;
    void Paint(CDC* dc);

    struct ST_SKIN_PROPERTY {
        COLORREF crBar[2][3] {}; // per set: up, down, outline
        double dColorChangePercent { 90.0 };
        int nGradient { 0 };
        int nOutlineThick { 1 };
        COLORREF crOutlineLT { 0 };
        COLORREF crOutlineRB { 0 };
        COLORREF crBack { 0 };
        int nRangeMin { 0 };
        int nRangeMax { 100 };
        int nPos { 70 };
        int nDrawText { 0 };
        CString strTextUnit;
        int nFontSize { 12 };
        int nFontBold { 0 };
        COLORREF crFont { 0 };
        COLORREF crShadow { 0 };
        CString strSkinName;
        CRect rcSkinPos { -1, -1, -1, -1 };
    };
    const ST_SKIN_PROPERTY& GetProperty() const { return m_Property; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DrawFlatBar(CDC* dc);
    void DrawGradientBar(CDC* dc);
    void DrawOutline(CDC* dc);
    void DrawValueText(CDC* dc);
    static void GradientFill(int left, int top, int right, int bottom, COLORREF from, COLORREF to, int vertical, CDC* dc);

    afx_msg void OnPaint();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    ST_SKIN_PROPERTY m_Property;
    CThemeToolTip m_ToolTip;
};
