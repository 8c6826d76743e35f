// CThemeMenu: the skinned popup menu. A hidden child window of its dialog that holds a loaded
// menu and shows one popup of it as a cascade of up to ten level windows (CBaseMenu), painted
// from its skin values. A chosen item is checked or unchecked when it is registered as a check
// item or in a radio range, the cascade closes, and WM_COMMAND (id, 0) goes to the dialog.
#pragma once

#include "Afx.h"

#include <array>
#include <vector>

class CBaseMenu;

inline constexpr UINT_PTR TIMER_MENU_CLOSE = 1136;
inline constexpr UINT_PTR TIMER_SUBMENU_OPEN = 1137;
inline constexpr UINT IDC_MENU_LEVEL_BASE = 5760;
inline constexpr int kMenuLevels = 10;
inline constexpr UINT kPopupItemId = 0xFFFFFFFF;

class CThemeMenu : public CWnd {
    DECLARE_DYNAMIC(CThemeMenu)

public:
    // The values every level window gets a copy of when it opens.
    struct ST_LEVEL_SKIN {
        COLORREF crNormalBack { 0xDCDCDC };
        COLORREF crHoverBack { 0xEDD4B2 };
        COLORREF crPressedBack { 0x0080FF };
        COLORREF crFont { 0x000000 };
        COLORREF crFontDisable { 0x808080 };
        COLORREF crBack { 0xDCDCDC };
        COLORREF crOutlineLT { 0x808080 };
        COLORREF crOutlineRB { 0x404040 };
        COLORREF crSeperateUp { 0x808080 };
        COLORREF crSeperateDown { 0x000000 };
        int nItemHeight { 23 };
        int nLeftGap { 17 };
        int nRightGap { 13 };
        int nSeperateHeight { 8 };
        int nBackThick { 2 };
        int nOutlineThick { 2 };
        int nFontSize { 12 };
    };

    struct ST_SKIN_PROPERTY {
        ST_LEVEL_SKIN level;
        CBitmap bmpItem;
        BOOL bItemLoaded { FALSE };
        int nItemImageCount { 3 };
        CBitmap bmpSeperate;
        BOOL bSeperateLoaded { FALSE };
        int nAlpha { 255 };
        CString strSkinName;
        CRect rcSkinPos { -1, -1, -1, -1 };
    };

    struct ST_MENU_ITEM_PROPERTY {
        UINT nFirst { 0 };
        UINT nLast { 0 };
        int nType { 0 }; // 1 check item, 2 radio range
    };

    CThemeMenu();
    ~CThemeMenu() override;

    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext* context = nullptr);
    void ResetSkin();

    BOOL LoadMenu(UINT resourceId);
    void SetSubMenuPos(short position) { m_nSubMenuPos = position; }
    CMenu* GetMenu() { return &m_Menu; }

    void TrackPopup(int x, int y);
    void TrackSubMenuPopup(short position, int x, int y);
    void OpenLevel(int level, CMenu* popup, int x, int y);
    void OpenSubLevel(int level, UINT itemId, int itemPosition, int left, int top, int right, int bottom);
    CMenu* GetLevelMenu(int level);
    void CloseAllLevels();
    void StartCloseTimer(int level);
    void SetActiveLevel(int level) { m_nActiveLevel = level; }
    int GetActiveLevel() const { return m_nActiveLevel; }
    void OnItemCommand(int level, UINT id, int position);
    void ToggleItemCheck(CMenu* levelMenu, UINT id);
    int FindItemProperty(UINT id) const;
    void AddCheckItem(UINT id);
    void AddRadioRange(UINT first, UINT last);
    BOOL CheckItem(UINT id, BOOL check);
    BOOL IsItemChecked(UINT id);
    // TRUE when the id lies in a registered radio range (its check mark is a dot).
    BOOL IsRadioItem(UINT id) const;

    BOOL SetItemImage(CString file);
    BOOL SetSeperateImage(CString file);
    BOOL LoadItemImage(UINT bitmapId);
    BOOL LoadSeparatorImage(UINT bitmapId);

    void SetNormalBackColor(COLORREF color) { m_Property.level.crNormalBack = color; }
    void SetHoverBackColor(COLORREF color) { m_Property.level.crHoverBack = color; }
    void SetPressedBackColor(COLORREF color) { m_Property.level.crPressedBack = color; }
    void SetFontColor(COLORREF color) { m_Property.level.crFont = color; }
    void SetFontDisableColor(COLORREF color) { m_Property.level.crFontDisable = color; }
    void SetBackColor(COLORREF color) { m_Property.level.crBack = color; }
    void SetOutlineColor(COLORREF color) { m_Property.level.crOutlineLT = m_Property.level.crOutlineRB = color; }
    void SetOutlineLTColor(COLORREF color) { m_Property.level.crOutlineLT = color; }
    void SetOutlineRBColor(COLORREF color) { m_Property.level.crOutlineRB = color; }
    void SetItemHeight(int height) { m_Property.level.nItemHeight = height; }
    void SetLeftGap(int gap) { m_Property.level.nLeftGap = gap; }
    void SetRightGap(int gap) { m_Property.level.nRightGap = gap; }
    void SetSeperateHeight(int height) { m_Property.level.nSeperateHeight = height; }
    void SetBackThick(int thickness) { m_Property.level.nBackThick = thickness; }
    void SetOutlineThick(int thickness) { m_Property.level.nOutlineThick = thickness; }
    void SetFontSize(int size) { m_Property.level.nFontSize = size; }
    void SetItemImageCount(int count) { m_Property.nItemImageCount = count; }
    void SetTransparent(int alpha) { m_Property.nAlpha = alpha & 0xFF; }
    void SetName(CString name) { m_Property.strSkinName = name; }
    CString GetName() const { return m_Property.strSkinName; }
    // The four raw values of the "(Pos)" key, kept for the dialog's relayout.
    void SetSkinRect(int left, int top, int right, int bottom) { m_Property.rcSkinPos.SetRect(left, top, right, bottom); }
    CRect GetSkinRect() const { return m_Property.rcSkinPos; }

    // The open level window in a slot, or null.
    CBaseMenu* GetLevel(int level) const;
    const ST_SKIN_PROPERTY& GetProperty() const { return m_Property; }

protected:
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    void CloseLevels(int from);

    ST_SKIN_PROPERTY m_Property;
    CMenu m_Menu;
    short m_nSubMenuPos { 0 };
    int m_nActiveLevel { -1 };
    std::array<CBaseMenu*, kMenuLevels> m_pLevels {};
    std::vector<ST_MENU_ITEM_PROPERTY> m_ItemProperties;
};
