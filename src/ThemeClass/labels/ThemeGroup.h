// CThemeGroup: the skin's group box, and the property record, setters and painting it shares
// with the label CThemeStatic (ThemeStatic.h): an optional background (a colour with a bevel or
// rounded corners, or an image by one of four fill types) and a caption of lines with an
// optional one-pixel shadow inside a caption area.
#pragma once

#include "ThemeToolTip.h"

#include "Afx.h"

// The record both classes hold, with the setter bodies and the painting they share.
struct ThemeLabelSkin {
    CString strCaption;
    CRect rcCaptionArea;
    UINT nAlignFormat { DT_VCENTER };
    int nFontSize { 12 };
    int nFontBold { 0 };
    COLORREF crFont { 0 };
    COLORREF crShadow { 0 };
    int nBackDrawType { 0 };
    CBitmap bmpBack;
    int nBackImageFillType { 0 };
    UINT nBackImageAlignFormat { DT_VCENTER };
    COLORREF crBack { 0 };
    COLORREF crOutlineLT { 0 };
    COLORREF crOutlineRB { 0 };
    int nOutlineThick { 1 };
    int nEdgeRoundValue { 0 };
    CString strSkinName;
    CRect rcSkinPos { -1, -1, -1, -1 };

    // Every field but caption and skin name to the defaults of a label or of a group box.
    void Reset(bool group);
    // Loaded: image background; not loaded: no background. The image held before goes.
    BOOL TakeImage(CBitmap&& image, BOOL loaded);
    // Background, then caption, directly on the device context.
    void Paint(CDC* dc, CWnd* window);
    void DrawBackColor(CDC* dc, const CRect& rect) const;
    void DrawBackImage(CDC* dc, const CRect& rect);
    void DrawCaption(CDC* dc, CWnd* window) const;
    // The caption rectangle in the control: the area in the offset form, or the whole client
    // area when its right or bottom comes out at 0 or less.
    CRect CaptionRect(CWnd* window) const;
};

class CThemeGroup : public CStatic {
    DECLARE_DYNAMIC(CThemeGroup)

public:
    CThemeGroup();
    ~CThemeGroup() override;

    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext* context = nullptr);
    void ResetSkin() { m_Property.Reset(true); }

    void SetCaption(CString text);
    void SetText(CString text) { SetCaption(text); }
    CString GetCaption() const { return m_Property.strCaption; }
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
    BOOL SetBackBitmap(UINT bitmapId);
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
    void RemoveToolTip() { m_ToolTip.OnOwnerDestroy(); }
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
