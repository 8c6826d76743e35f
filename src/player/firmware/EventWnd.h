// A small child window that paints a 17 x 20 icon with a transparent background over a
// two-band backdrop: a dark top strip and a body band, each stretched from a one-pixel-wide
// bitmap. Everything is drawn relative to the icon's size, not the window's.
#pragma once

#include "Afx.h"

class CEventWnd : public CWnd {
public:
    static constexpr UINT kIconBitmap = 161;
    static constexpr UINT kTopBitmap = 170;
    static constexpr UINT kBodyBitmap = 171;

    CEventWnd();
    // Leaves the three bitmaps empty; such a window paints nothing of its own.
    explicit CEventWnd(const CBitmap& unused);
    ~CEventWnd() override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    CBitmap m_bmpIcon;
    CBitmap m_bmpTop;
    CBitmap m_bmpBody;
};
