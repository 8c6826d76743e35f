// CThemeButton: the skin's owner-drawn push button. It paints nothing, one colour per display
// state or one block of an image strip, an outline and a caption of lines with an optional
// shadow; follows the mouse with four display states; can latch selected or toggle; drops an
// attached CThemeMenu at its bottom-left corner; and posts its parent the four button
// messages (wParam the control id, lParam the point in the button's client coordinates).
#pragma once

#include "ThemeToolTip.h"

#include "Afx.h"

class CThemeMenu;

inline constexpr UINT WM_USER_BUTTON_MOUSEMOVE = WM_USER + 108;
inline constexpr UINT WM_USER_BUTTON_LBUTTONDOWN = WM_USER + 109;
inline constexpr UINT WM_USER_BUTTON_LBUTTONUP = WM_USER + 110;
inline constexpr UINT WM_USER_BUTTON_LBUTTONDBLCLK = WM_USER + 111;

// Display states of the owner-drawn buttons; every per-state table has four entries.
enum ThemeButtonState { kStateNormal = 0, kStateHover = 1, kStatePressed = 2, kStateSelected = 3 };

// The block of an image strip drawn in each display state, for 1 to 4 blocks.
struct ThemeBlockTable {
    int block[4] { 0, 1, 2, 3 };
    static bool ForCount(int count, ThemeBlockTable* table);
};

// Stores `normal`, and each other colour or `normal` where it is magenta.
void ThemeSetStateColors(COLORREF (&colors)[4], COLORREF normal, COLORREF hover, COLORREF pressed, COLORREF last);

// A block of the strip covering the rectangle by fill type; out-of-range blocks, an empty
// strip or an unknown fill type draw nothing.
void ThemeDrawStripBlock(CDC* dc, CBitmap* strip, int blockCount, int block, int fillType, UINT align, const CRect& rect);

class CThemeButton : public CButton {
    DECLARE_DYNAMIC(CThemeButton)

public:
    CThemeButton();
    CThemeButton(int toggleMode, int toggled);
    ~CThemeButton() override;

    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext* context = nullptr);
    void ResetSkin();

    void SetCaption(CString caption);
    CString GetCaption() const { return m_Property.strCaption; }
    void SetCaptionArea(int left, int top, int right, int bottom) { m_Property.rcCaptionArea.SetRect(left, top, right, bottom); }
    void SetAlignFormat(UINT format) { m_Property.nAlignFormat = format; }
    void SetFontSize(int size) { m_Property.nFontSize = size; }
    void SetFontBold(int bold) { m_Property.nFontBold = bold; }
    void SetFontColor(COLORREF normal, COLORREF hover, COLORREF pressed, COLORREF selected);
    void SetFontHoverColor(COLORREF color) { m_Property.crFont[kStateHover] = color; }
    void SetFontPressedColor(COLORREF color) { m_Property.crFont[kStatePressed] = color; }
    void SetFontDisabledColor(COLORREF color) { m_Property.crFont[kStateSelected] = color; }
    void SetShadowColor(COLORREF normal, COLORREF hover, COLORREF pressed, COLORREF selected);
    void SetShadowHoverColor(COLORREF color) { m_Property.crShadow[kStateHover] = color; }
    void SetShadowPressedColor(COLORREF color) { m_Property.crShadow[kStatePressed] = color; }
    void SetShadowDisabledColor(COLORREF color) { m_Property.crShadow[kStateSelected] = color; }
    void SetFontStyle(int size, int bold, COLORREF color, COLORREF shadow, UINT format);
    void SetBackColor(COLORREF normal, COLORREF hover, COLORREF pressed, COLORREF selected);
    void SetBackDrawType(int type) { m_Property.nBackDrawType = type; }
    BOOL SetBackImage(CString file);
    // The file the image strip was last asked from (empty after a resource image).
    CString GetBackImageFile() const { return m_strBackImageFile; }
    BOOL SetBackImage(UINT bitmapId);
    void SetBackImageFillType(int type) { m_Property.nBackImageFillType = type; }
    void SetBackImageAlignFormat(UINT format) { m_Property.nBackImageAlignFormat = format; }
    void SetBackImageBlockCount(int count);
    void SetOutlineColor(COLORREF color) { m_Property.crOutlineLT = m_Property.crOutlineRB = color; }
    void SetOutlineLTColor(COLORREF color) { m_Property.crOutlineLT = color; }
    void SetOutlineRBColor(COLORREF color) { m_Property.crOutlineRB = color; }
    void SetOutlineThick(int thickness) { m_Property.nOutlineThick = thickness; }
    void SetEdgeRoundValue(int round) { m_Property.nEdgeRoundValue = round; }
    void SetToolTipText(CString text);
    void SetMenu(CThemeMenu* menu) { m_pMenu = menu; }
    void SetName(CString name) { m_Property.strSkinName = name; }
    CString GetName() const { return m_Property.strSkinName; }
    // The four raw values of the "(Pos)" key, kept for the dialog's relayout.
    void SetSkinRect(int left, int top, int right, int bottom) { m_Property.rcSkinPos.SetRect(left, top, right, bottom); }
    CRect GetSkinRect() const { return m_Property.rcSkinPos; }

    void SetSelected(BOOL selected);
    void SetCheck(BOOL toggled);
    int IsHover() const { return m_Property.nHover; }
    int GetDisplayState() const { return m_Property.nDisplayState; }
    int IsToggled() const { return m_nToggled; }
    void PopupMenu();
    CRect* GetRectInParent(CRect* out) const;
    void RemoveToolTip();
    void Redraw();

    // The caption rectangle and the strip's source block for a display state.
    CRect GetCaptionRect(int state) const;
    CRect GetBlockRect(int state) const;

    struct ST_SKIN_PROPERTY {
        CString strCaption;
        CRect rcCaptionArea;
        UINT nAlignFormat { DT_CENTER | DT_VCENTER };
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
        int nOutlineThick { 2 };
        int nEdgeRoundValue { 0 };
        int nDisplayState { 0 };
        int nMouseDown { 0 };
        int nHover { 0 };
        CString strSkinName;
        CRect rcSkinPos { -1, -1, -1, -1 };
    };
    const ST_SKIN_PROPERTY& GetProperty() const { return m_Property; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT) override { }

    // The loaded image becomes the strip (background mode 2); else no background (mode 0).
    BOOL TakeBackImage(CBitmap& image, BOOL loaded);
    void Paint(CDC* dc);
    void DrawBackColor(CDC* dc, const CRect& rect);
    void DrawCaption(CDC* dc);
    void TrackMouse();
    void PostToParent(UINT message, CPoint point);

    afx_msg void OnPaint();
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnMouseHover(UINT flags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnEnable(BOOL enable);
    DECLARE_MESSAGE_MAP()

    ST_SKIN_PROPERTY m_Property;
    CThemeMenu* m_pMenu { nullptr };
    CThemeToolTip m_ToolTip;
    int m_nToggleMode { 0 };
    int m_nToggled { 0 };
    int m_nSelected { 0 };
    CString m_strBackImageFile;
};
