// CThemeCheck: the skin's owner-drawn check box; CThemeRadio (ThemeRadio.h) shares its members,
// setters and mouse handling. Both paint a background like the themed button, a mark (a box
// with a cross, a ring with a dot, or one half of a two-half image) left of the caption, or no
// mark in the push-like look, where a checked control is drawn pressed. Display state 3 is the
// disabled look. Clicks reach the parent as the button's own BN_CLICKED.
#pragma once

#include "ThemeButton.h"
#include "ThemeToolTip.h"

#include "Afx.h"

class CThemeCheck : public CButton {
    DECLARE_DYNAMIC(CThemeCheck)

public:
    CThemeCheck();
    ~CThemeCheck() override;

    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext* context = nullptr);
    virtual void ResetSkin();

    void SetCheck(int checked);
    int GetCheck() const { return m_Property.nChecked; }
    void ToggleCheck();
    void SetPushLike(int pushLike) { m_Property.nPushLike = pushLike; }
    void SetMarkDrawType(int type);
    void SetMarkColor(COLORREF color) { m_Property.crMark = color; }
    BOOL SetMarkImage(CString file);
    BOOL SetMarkImage(UINT bitmapId);
    BOOL SetBackImage(CString file);
    BOOL SetBackImage(UINT bitmapId);
    void SetCaption(CString caption) { m_Property.strCaption = caption; }
    CString GetCaption() const { return m_Property.strCaption; }
    void SetToolTipText(CString text);
    void RemoveToolTip() { m_ToolTip.OnOwnerDestroy(); }

    void SetCaptionArea(int left, int top, int right, int bottom) { m_Property.rcCaptionArea.SetRect(left, top, right, bottom); }
    void SetAlignFormat(UINT format) { m_Property.nAlignFormat = format; }
    void SetFontSize(int size) { m_Property.nFontSize = size; }
    void SetFontBold(int bold) { m_Property.nFontBold = bold; }
    void SetFontColor(COLORREF normal, COLORREF hover, COLORREF pressed, COLORREF disabled);
    void SetFontHoverColor(COLORREF color) { m_Property.crFont[kStateHover] = color; }
    void SetFontPressedColor(COLORREF color) { m_Property.crFont[kStatePressed] = color; }
    void SetFontDisabledColor(COLORREF color) { m_Property.crFont[3] = color; }
    void SetShadowColor(COLORREF normal, COLORREF hover, COLORREF pressed, COLORREF disabled);
    void SetShadowHoverColor(COLORREF color) { m_Property.crShadow[kStateHover] = color; }
    void SetShadowPressedColor(COLORREF color) { m_Property.crShadow[kStatePressed] = color; }
    void SetShadowDisabledColor(COLORREF color) { m_Property.crShadow[3] = color; }
    void SetBackColor(COLORREF normal, COLORREF hover, COLORREF pressed, COLORREF disabled);
    void SetBackDrawType(int type) { m_Property.nBackDrawType = type; }
    void SetBackImageFillType(int type) { m_Property.nBackImageFillType = type; }
    void SetBackImageAlignFormat(UINT format) { m_Property.nBackImageAlignFormat = format; }
    void SetBackImageBlockCount(int count);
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

    int GetDisplayState() const { return m_Property.nDisplayState; }
    int IsPushLike() const { return m_Property.nPushLike; }
    // The mark's square and the caption's rectangle for the current look.
    CRect GetMarkRect() const;
    CRect GetTextRect() const;
    void Redraw();

    struct ST_SKIN_PROPERTY {
        CString strCaption;
        CRect rcCaptionArea;
        UINT nAlignFormat { DT_VCENTER };
        int nFontSize { 12 };
        int nFontBold { 0 };
        COLORREF crFont[4] {};
        COLORREF crShadow[4] {};
        int nBackDrawType { 1 };
        CBitmap bmpBack;
        int nBackImageFillType { 0 };
        UINT nBackImageAlignFormat { DT_CENTER | DT_VCENTER };
        int nBackImageBlockCount { 4 };
        ThemeBlockTable blocks;
        COLORREF crBack[4] {};
        COLORREF crOutlineLT { 0 };
        COLORREF crOutlineRB { 0 };
        int nOutlineThick { 0 };
        int nEdgeRoundValue { 0 };
        int nDisplayState { 0 };
        int nMouseDown { 0 };
        int nHover { 0 };
        int nChecked { 0 };
        int nPushLike { 0 };
        int nMarkDrawType { 1 };
        COLORREF crMark { 0 };
        CBitmap bmpMark;
        int nMarkSize { 12 };
        CString strSkinName;
        CRect rcSkinPos { -1, -1, -1, -1 };
    };
    const ST_SKIN_PROPERTY& GetProperty() const { return m_Property; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DrawItem(LPDRAWITEMSTRUCT) override { }

    void ResetCommon(COLORREF mark, int markSize);
    void Paint(CDC* dc);
    // The state the caption and a push-like background are drawn in.
    int DrawingState() const;
    virtual void DrawMark(CDC* dc, const CRect& box);
    void DrawMarkImage(CDC* dc, const CRect& box);
    void TrackMouse();
    BOOL LoadMark(CBitmap&& image, BOOL loaded);

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnMouseHover(UINT flags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

    ST_SKIN_PROPERTY m_Property;
    CThemeToolTip m_ToolTip;
};
