// CBaseMenu: one level window of a CThemeMenu cascade. A topmost pop-up that sizes itself to
// its items on its first paint, paints them from the skin values its owner copied into it,
// opens the sub-level of a popup item 200 ms after the mouse settles on it, and hands a
// clicked command to its owner. It takes the focus when shown; losing it starts the owner's
// close timer.
#pragma once

#include "ThemeMenu.h"

class CBaseMenu : public CWnd {
    DECLARE_DYNAMIC(CBaseMenu)

public:
    explicit CBaseMenu(CThemeMenu* owner);
    ~CBaseMenu() override;

    void SetLevel(int level, CMenu* menu = nullptr);
    int GetLevel() const { return m_nLevel; }
    void SetSkin(const CThemeMenu::ST_LEVEL_SKIN& skin) { m_Skin = skin; }
    const CThemeMenu::ST_LEVEL_SKIN& GetSkin() const { return m_Skin; }
    void SetItemImage(CBitmap* image);
    void SetSeparatorImage(CBitmap* image);
    void SetItemImageCount(int count) { m_nItemImageCount = count; }
    BOOL SetTransparent(int alpha);
    void UpdateCaption();
    void FillBack(CDC* dc);

    // The menu this level shows; null when its popup is gone.
    CMenu* GetLevelMenu();
    // Item rectangles in client coordinates, as laid out from the inner top.
    CRect GetItemRect(int position);
    // The item whose rectangle holds the point (edges included), or -1.
    int HitTest(CPoint point);
    // The window size the items need.
    CSize MeasureSize();
    int GetHoverIndex() const { return m_nHoverIndex; }
    int GetPressedIndex() const { return m_nPressedIndex; }
    void Paint(CDC* dc);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnSetFocus(CWnd* previous);
    afx_msg void OnKillFocus(CWnd* next);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    int ItemHeight(UINT id) const;
    int ItemBlock(int state) const;
    void DrawItemText(CDC* dc, int position, UINT id, UINT state, const CRect& item);

    CThemeMenu* m_pOwner;
    int m_nLevel { 0 };
    CThemeMenu::ST_LEVEL_SKIN m_Skin;
    int m_nHoverIndex { -1 };
    int m_nPressedIndex { -1 };
    int m_nSubMenuIndex { -1 };
    CBitmap* m_pItemImage { nullptr };
    BOOL m_bItemImage { FALSE };
    CBitmap* m_pSeparatorImage { nullptr };
    BOOL m_bSeparatorImage { FALSE };
    int m_nItemImageCount { 3 };
    // The popup shown here, kept by handle: it is valid while the cascade is open.
    HMENU m_hMenu { nullptr };
    CString m_strText;
};
