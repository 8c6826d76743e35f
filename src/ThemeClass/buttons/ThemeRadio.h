// CThemeRadio: the skin's radio button, sharing CThemeCheck's members and setters. Its mark is
// a ring with a dot; a release over it checks it, and checking posts WM_USER_RADIO_UNCHECK to
// the other windows of its dialog group, which uncheck themselves.
#pragma once

#include "ThemeCheck.h"

inline constexpr UINT WM_USER_RADIO_UNCHECK = WM_USER + 256;

class CThemeRadio : public CThemeCheck {
    DECLARE_DYNAMIC(CThemeRadio)

public:
    CThemeRadio();
    void ResetSkin() override;

    void CheckRadio(int checked);
    void SetFontAndShadowColor(COLORREF color, COLORREF shadow);
    // Loaders that fall back to the drawn mark when the image does not load.
    BOOL LoadMarkImage(CString file);
    BOOL LoadMarkImage(UINT bitmapId);

protected:
    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void DrawMark(CDC* dc, const CRect& box) override;

    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg LRESULT OnSetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUncheck(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
