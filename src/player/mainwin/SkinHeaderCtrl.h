// CSkinHeaderCtrl: the play list's column header, 26 pixels high, painted from three bitmap
// strips with bold light captions. CMyMemDC: a memory DC that collects a painting and copies it
// to its target when it goes out of scope.
#pragma once

#include "Afx.h"

#include <memory>

class CMyMemDC : public CDC {
public:
    // The rectangle is a client rectangle at (0, 0): drawing coordinates are the target's, and
    // the rectangle is what gets copied back.
    CMyMemDC(CDC* pTargetDC, const CRect& rcArea);
    ~CMyMemDC() override;
    CMyMemDC(const CMyMemDC&) = delete;
    CMyMemDC& operator=(const CMyMemDC&) = delete;

private:
    std::unique_ptr<CBitmap> m_pBitmap;
    CBitmap* m_pOldBitmap { nullptr };
    CDC* m_pTargetDC;
    CRect m_rcArea;
};

class CSkinHeaderCtrl : public CHeaderCtrl {
    DECLARE_DYNAMIC(CSkinHeaderCtrl)

public:
    static constexpr int kHeight = 26;
    static constexpr COLORREF kFillColor = RGB(76, 85, 118);

    CSkinHeaderCtrl() = default;

    virtual void DrawItem(LPDRAWITEMSTRUCT) { }

    int m_nHeight { 0 };
    COLORREF m_clrText { RGB(255, 250, 250) };

protected:
    afx_msg void OnPaint();
    afx_msg LRESULT OnLayout(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void LoadStrips();

    CBitmap m_bmpRight;  // 138: an item's right edge, 2 x 26
    CBitmap m_bmpMiddle; // 139: the body, 1 x 26, stretched
    CBitmap m_bmpLeft;   // 142: the first item's left edge, 2 x 26
    bool m_bStripsLoaded { false };
};
