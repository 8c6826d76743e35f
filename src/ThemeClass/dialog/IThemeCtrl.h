// What a themed dialog needs of each themed control it owns: the window, the skin name (the
// prefix of its skin keys), the four raw values of its "(Pos)" key, and a reset to defaults.
#pragma once

#include "Afx.h"

// The control kinds, in the order of the dialog's owning lists.
enum THEME_CTRL_TYPE {
    THEME_CTRL_NONE = 0,
    THEME_CTRL_STATIC = 1,
    THEME_CTRL_GROUP = 2,
    THEME_CTRL_BUTTON = 3,
    THEME_CTRL_CHECK = 4,
    THEME_CTRL_RADIO = 5,
    THEME_CTRL_EDIT = 6,
    THEME_CTRL_LISTBOX = 7,
    THEME_CTRL_COMBO = 8,
    THEME_CTRL_PROGRESS = 9,
    THEME_CTRL_LISTCTRL = 10,
    THEME_CTRL_SLIDER = 11,
    THEME_CTRL_SCROLL = 12,
    THEME_CTRL_PICTURE = 13,
    THEME_CTRL_GRID = 14,
    THEME_CTRL_MENU = 15,
};
constexpr int kThemeCtrlKinds = 15;

class IThemeCtrl {
public:
    virtual ~IThemeCtrl() = default;

    virtual CWnd* GetWnd() = 0;
    virtual CString GetName() const = 0;
    virtual void SetName(CString name) = 0;
    virtual CRect GetSkinRect() const = 0;
    virtual void SetSkinRect(int left, int top, int right, int bottom) = 0;
    virtual void ResetSkin() = 0;

    // The text the control shows, for the kinds that show one (false: none).
    virtual bool HasCaption() const { return false; }
    virtual CString GetCaption() const { return {}; }
    virtual void SetCaption(CString) { }
    // The text the skin gave it when its keys were last applied; a different text shown now
    // was written by the program and outlasts a change of skin.
    void RememberSkinCaption() { m_skinCaption = HasCaption() ? GetCaption() : CString(); m_skinCaptionKnown = true; }
    bool CaptionIsProgramText() const { return HasCaption() && (!m_skinCaptionKnown || GetCaption() != m_skinCaption); }

private:
    CString m_skinCaption;
    bool m_skinCaptionKnown { false };
};
