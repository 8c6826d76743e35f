// CThemeDialog: the base of every skinned window. It reads its skin, owns the themed controls
// it creates (one list per kind), lays them out again on every resize together with the plain
// windows and child dialogs registered with it, paints its background (a colour, one back
// image or the 17-piece frame) and caption, resizes by its borders when asked to, becomes a
// colour-keyed layered window, relays its mouse messages to its tooltip and tells its parent
// when it ends.
//
// The five skin files lie in the theme folder g_strThemePath: "ConfigText.ini" (texts, "\n"
// written as backslash and n), "ConfigColor.ini" ("r,g,b"), "ConfigImage.ini" (image names),
// "ConfigPos.ini" ("l,t,r,b" in the position encoding) and "ConfigValue.ini" (integers). A
// key is a skin name and a property in parentheses, such as "Dlg(Pos)"; each window reads its
// own section. The readers return the count of characters read (0: missing or empty, keep the
// default) and always write their out value. They use nothing of the dialog object.
#pragma once

#include "Afx.h"
#include "DlgResizeWnd.h"
#include "IThemeCtrl.h"
#include "ThemeToolTip.h"

#include <array>
#include <memory>
#include <vector>

constexpr UINT WM_USER_THEMEDLG_OK = WM_USER + 101;
constexpr UINT WM_USER_THEMEDLG_CANCEL = WM_USER + 102;
constexpr UINT_PTR TIMER_THEMEDLG_LAYOUT = 1127;

class CThemeButton;
class CThemeCheck;
class CThemeCombo;
class CThemeEdit;
class CThemeGrid;
class CThemeGroup;
class CThemeListBox;
class CThemeListCtrl;
class CThemeMenu;
class CThemePicture;
class CThemeProgress;
class CThemeRadio;
class CThemeScroll;
class CThemeSlider;
class CThemeStatic;

// The pieces of the frame, in the order SetFrameImages takes their names.
enum FRAME_PIECE {
    FRAME_TOP_LEFT,
    FRAME_TOP_MIDDLE,
    FRAME_TOP_RIGHT,
    FRAME_TOP_LOGO,
    FRAME_MIDDLE_LEFT,
    FRAME_MIDDLE_VIDEO,
    FRAME_MIDDLE_CENTER,
    FRAME_MIDDLE_RIGHT,
    FRAME_MIDDLE_LOGO,
    FRAME_MIDDLE_FILE_LIST,
    FRAME_SEEK_LEFT,
    FRAME_SEEK_MIDDLE,
    FRAME_SEEK_RIGHT,
    FRAME_BOTTOM_LEFT,
    FRAME_BOTTOM_MIDDLE,
    FRAME_BOTTOM_RIGHT,
    FRAME_MINI_VIDEO,
};
constexpr int kFramePieces = 17;

class CThemeDialog : public CDialog {
    DECLARE_DYNAMIC(CThemeDialog)

public:
    explicit CThemeDialog(UINT nIDTemplate, CWnd* pParent = nullptr);
    // Deletes the themed controls still owned (none after WM_DESTROY).
    ~CThemeDialog() override;

    // Skin values.
    static int GetConfigText(CString section, CString key, CString* text);
    static int GetConfigColor(CString section, CString key, COLORREF* color);
    static int GetConfigImage(CString section, CString key, CString* name);
    static int GetConfigPos(CString section, CString key, CRect* rect);
    static int GetConfigValue(CString section, CString key, int* value);

    static BOOL SetConfigText(CString section, CString key, CString text);
    static BOOL SetConfigColor(CString section, CString key, COLORREF color);
    static BOOL SetConfigImage(CString section, CString key, CString name);
    static BOOL SetConfigPos(CString section, CString key, int left, int top, int right, int bottom);
    static BOOL SetConfigValue(CString section, CString key, int value);
    // "Dlg(Pos)" of the dialog's section: its window rectangle in screen coordinates.
    BOOL SaveDialogPos();

    // One entry of an ini file: an absolute path as it is, any other in the user data folder.
    static int ReadProfileString(CString file, CString section, CString key, CString* value);
    static int ReadProfileInt(CString file, CString section, CString key, int* value);
    static int ReadProfileRect(CString file, CString section, CString key, CRect* rect);
    static int ReadProfileColor(CString file, CString section, CString key, COLORREF* color);

    // Up to four comma-separated signed integers (more fields are ignored; a field without
    // digits is 0; beyond the int range saturates). A colour keeps the low byte of each part.
    static CRect ParseRect(CString text);
    static COLORREF ParseColor(CString text);
    // TRUE when the rectangle never moves on resize: all four within -9999..9999 and either
    // all zero or positive, or all -1.
    static BOOL IsFixedPos(int left, int top, int right, int bottom);

    // The absolute path of a skin image: an absolute name as it is, else against the image
    // folder, which lies in the program folder unless it is absolute itself.
    CString GetImageFilePath(CString name) const;
    CString GetImagePath() const { return m_Property.strImagePath; }
    void SetImagePath(CString folder);
    void SetConfigPath(CString folder);

    // Names of the skin folders in the program folder (those holding "ConfigPos.ini" and with
    // no dot in their names), one a line.
    static CString EnumSkinFolders();
    // gf_SetThemePath, then this dialog's and its child dialogs' folders follow.
    void SetThemePathAll(CString path);

    // Every skin property back to its default; folders, section, names and position stay.
    void ResetSkin();

    // The current skin folder becomes the image and config folder, the section the one every
    // later key of this dialog is read from; then the dialog's own keys (ThemeDialogSkinKeys.h).
    void LoadDialogSkin(CString section);
    void ApplyDialogSkin();

    // Ownership and layout. Controls are owned per kind (1 to 15) and deleted with the
    // dialog's window; plain windows and child dialogs are only moved, and skipped once gone.
    void AddOwnedCtrl(int kind, std::unique_ptr<IThemeCtrl> control);
    const std::vector<std::unique_ptr<IThemeCtrl>>& OwnedCtrls(int kind) const;
    void DeleteAllThemeCtrls();
    void AddNoneThemeCtrl(CWnd* pWnd, CString name);
    void AddChildDialog(CThemeDialog* pDlg, CString name);
    void RelayoutControls();
    void RelayoutChildDialogs();
    void RelayoutNoneThemeCtrls();

    // Themed controls in place of the template's controls. AddThemeCtrl replaces the control
    // with that id by the themed control of its kind (same id, rectangle and, where the kind
    // shows one, text) and applies the kind's keys under `name`; NULL when the id names no
    // control of a themed class. The dialog owns what these return.
    CWnd* AddThemeCtrl(UINT nID, CString name);
    // As AddThemeCtrl; a push button is built toggling when `toggle` is set, and only push
    // buttons get their keys.
    CWnd* AddThemeButton(UINT nID, CString name, BOOL toggle);
    // The replacement alone: *pType gets the kind (0 when nothing was created).
    CWnd* AddThemeCtrlByClass(UINT nID, int* pType, CString name);
    CWnd* AddThemeCtrlByClass(UINT nID);
    CWnd* AddThemeCtrlByClassEx(UINT nID, int* pType, CString name, BOOL toggle);
    // The replacement without keys; a slider is placed at the four position values and gets
    // the three-piece images named by the three names.
    CWnd* AddThemeCtrlEx(UINT nID, CString leftName, CString name, CString rightName, int left, int top, int right, int bottom);
    void LoadSliderImageSets(CThemeSlider* slider, CString leftName, CString name, CString rightName, CRect position);

    // One creator per kind; an empty name becomes the kind's default ("Btn%d"), numbered by
    // the controls of that kind the dialog already holds.
    CThemeStatic* AddStatic(UINT nID, CString name);
    CThemeGroup* AddGroup(UINT nID, CString name);
    CThemeButton* AddButton(UINT nID, CString name);
    CThemeButton* AddButtonEx(UINT nID, CString name, BOOL toggle);
    CThemeCheck* AddCheck(UINT nID, CString name);
    CThemeRadio* AddRadio(UINT nID, CString name);
    // An edit keeps the template's style bits beside its own; its text is not taken.
    CThemeEdit* AddEdit(UINT nID, CString name);
    CThemeListBox* AddListBox(UINT nID, CString name);
    // A combo box takes the template's text and items in order and keeps the template as a
    // hidden child with the same id.
    CThemeCombo* AddCombo(UINT nID, CString name);
    CThemeProgress* AddProgress(UINT nID, CString name);
    CThemeListCtrl* AddListCtrl(UINT nID, CString name);
    // Sliders and scroll bars keep their template as a hidden child with the same id.
    CThemeSlider* AddSlider(UINT nID, CString name);
    CThemeScroll* AddScroll(UINT nID, CString name);
    CThemePicture* AddPicture(UINT nID, CString name);
    // An empty grid; it reports with list-view codes when its template was a list view.
    CThemeGrid* AddGrid(UINT nID, CString name);
    // A hidden 10 x 10 window holding the menu; no template control is used.
    CThemeMenu* AddMenu(UINT nID, CString name);
    CThemeMenu* AddMenu(UINT nID, UINT nMenuID, int nSubMenu, CString name);
    CThemeMenu* AddMenu(UINT nMenuID, int nSubMenu, CString name);

    // The appliers: the keys `name` + property of the dialog's section, in each kind's order,
    // handed to the control's setters. A NULL control reads nothing.
    void ApplyStaticSkin(CThemeStatic* pStatic, CString name);
    void ApplyGroupSkin(CThemeGroup* pGroup, CString name);
    void ApplyButtonSkin(CThemeButton* pButton, CString name);
    void ApplyCheckSkin(CThemeCheck* pCheck, CString name);
    void ApplyRadioSkin(CThemeRadio* pRadio, CString name);
    void ApplyEditSkin(CThemeEdit* pEdit, CString name);
    void ApplyListBoxSkin(CThemeListBox* pList, CString name);
    void ApplyComboSkin(CThemeCombo* pCombo, CString name);
    void ApplyProgressSkin(CThemeProgress* pProgress, CString name);
    void ApplyListCtrlSkin(CThemeListCtrl* pList, CString name);
    void ApplySliderSkin(CThemeSlider* pSlider, CString name);
    void ApplyScrollSkin(CThemeScroll* pScroll, CString name);
    void ApplyPictureSkin(CThemePicture* pPicture, CString name);
    void ApplyMenuSkin(CThemeMenu* pMenu, CString name);
    // Reached only by ReloadSkin: a grid keeps its defaults when it is created.
    void ApplyGridSkin(CThemeGrid* pGrid, CString name);

    // Images of one control again, by its skin name ("(Back)" of ConfigImage.ini).
    void LoadButtonBackImage(CThemeButton* button, CString name);
    void LoadStaticBackImage(CThemeStatic* label, CString name);
    // "(Back)", "(BackProg)" and "(Bar)".
    void LoadSliderImages(CThemeSlider* slider, CString name);

    // Writes the current rectangles of the dialog, its controls (menus aside), child dialogs
    // and plain windows into ConfigPos.ini, in pixels.
    void SaveLayout();
    // Resets and applies again the dialog's own keys, every control it owns (grids included),
    // its child dialogs depth first and the positions of its plain windows.
    void ReloadSkin();
    // One owned control skinned again as a start with the current skin skins it: its defaults,
    // then every key of its kind. What the program set since stays: the text it wrote, whether
    // the control is shown and whether it takes input. FALSE when the dialog does not own it.
    BOOL ReskinCtrl(CWnd* control);

    // The layered window: a colour key (from Vista on) and a constant alpha (never 0).
    BOOL SetTransparentByColor(BOOL on);
    BOOL SetTransparentColor(COLORREF key);
    BOOL SetLayeredColorKey(COLORREF key);
    BOOL SetLayeredAlpha(int alpha);

    // The dialog's own tip, under its template id.
    void SetToolTip(CString text);
    void AddToolTip(CString text);
    void UpdateToolTip(CString text);
    void RemoveToolTip();

    void CloseDialog();
    void MinimizeDialog();
    void ToggleMaximize();

    // Background and caption (draw type 1 colour, 2 back image, 3 frame; fill type 0 nine-grid,
    // 1 stretch, 2 tile, 3 aligned). The loaders resolve names against the image folder; a
    // failed load falls back to the back colour.
    BOOL SetBackImageOnFocus(CString name);
    BOOL SetBackImageOnKillFocus(CString name);
    BOOL SetBackBitmap(UINT nIDResource);
    BOOL SetBackKillFocusBitmap(UINT nIDResource);
    BOOL SetFrameImages(CString topLeft, CString topMiddle, CString topRight, CString topLogo, CString middleLeft,
        CString middleVideo, CString middleCenter, CString middleRight, CString middleLogo, CString middleFileList,
        CString seekLeft, CString seekMiddle, CString seekRight, CString bottomLeft, CString bottomMiddle,
        CString bottomRight, CString miniVideo);
    BOOL SetFrameImages(const std::array<CString, kFramePieces>& names);
    // "\n" in the text breaks the caption's lines; the title shows the lines joined.
    void SetCaption(CString text);
    void SetCaptionArea(int left, int top, int right, int bottom);
    void SetCaptionFont(int size, BOOL bold, COLORREF fontColor, COLORREF shadowColor, UINT alignFormat);
    void SetBackColor(COLORREF color) { m_Property.clrBack = color; }
    void SetFontColor(COLORREF color) { m_Property.clrFont = color; }
    // 0xFF00FF: no shadow.
    void SetShadowColor(COLORREF color) { m_Property.clrShadow = color; }
    void SetCaptionAlignFormat(UINT format) { m_Property.nCaptionAlign = format; }
    void SetFontSize(int size) { m_Property.nFontSize = size; }
    void SetFontBold(BOOL bold) { m_Property.bFontBold = bold; }
    void SetBackDrawType(int type) { m_Property.nBackDrawType = type; }
    void SetBackImageFillType(int type) { m_Property.nBackFillType = type; }
    void SetBackImageAlignFormat(UINT format) { m_Property.nBackAlign = format; }
    // The frame with the side panel spread (non-zero) or folded; repaints at once.
    void SetToolboxSpread(BOOL spread);
    int GetToolboxSpread() const { return m_nToolboxSpread; }

    void DrawBackground(CDC* dc);
    void DrawBackImage(CDC* dc, CBitmap* image, int left, int top, int right, int bottom);
    void DrawFrameImages(CDC* dc, int left, int top, int right, int bottom);
    void DrawCaption(CDC* dc);
    static void FillSolid(CDC* dc, COLORREF color, CRect rect);

    // Border resizing (off unless SetBorderResize or EnableBorderResize turns it on; the skin
    // turns it off). Border codes: 0 none, 1 left, 2 top, 3 right, 4 bottom, 5 top-left,
    // 6 top-right, 7 bottom-left, 8 bottom-right.
    int HitTestBorder(int x, int y) const;
    static void SetResizeCursor(int borderCode);
    void EnableBorderResize();
    void ResizeByDelta(int borderCode, int x0, int y0, int x1, int y1);
    void GrowBorder(int borderCode);
    void SetBorderResize(BOOL on) { m_Property.bBorderResize = on; }
    void SetMouseDragMove(BOOL on) { m_Property.bDragMove = on; }
    void SetMinWidth(int width) { m_Property.nMinWidth = width; }
    void SetMinHeight(int height) { m_Property.nMinHeight = height; }
    void SetMaxWidth(int width) { m_Property.nMaxWidth = width; }
    void SetMaxHeight(int height) { m_Property.nMaxHeight = height; }
    CDlgResizeWnd* GetResizeWnd() const { return m_pResizeWnd.get(); }

    // Operations on the dialog's windows.
    BOOL IsDescendant(CWnd* window) const;
    CPoint GetScreenPoint(int x, int y) const;
    BOOL HasSection() const { return m_Property.strSection.GetLength() > 1; }

    CString GetName() const { return m_Property.strSkinName; }
    void SetName(CString name) { m_Property.strSkinName = name; }
    CRect GetDlgPos() const { return m_Property.rcOwnPos; }
    void SetDlgPos(int left, int top, int right, int bottom) { m_Property.rcOwnPos = CRect(left, top, right, bottom); }
    BOOL IsChildDialog() const { return m_Property.bChild; }
    void SetChildDialog(BOOL child) { m_Property.bChild = child; }
    BOOL IsActive() const { return m_Property.bActive; }
    CString GetSection() const { return m_Property.strSection; }
    CString GetCaption() const { return m_Property.strCaption; }
    void SetSection(CString section) { m_Property.strSection = section; }

    // The dialog's skin properties, with the defaults ResetSkin restores.
    struct ST_DLG_PROPERTY {
        CString strImagePath;
        CString strConfigPath;
        CString strCaption;
        CRect rcCaptionArea { 27, 8, 170, 24 };
        UINT nCaptionAlign { DT_VCENTER };
        int nFontSize { 12 };
        BOOL bFontBold { TRUE };
        COLORREF clrFont { 0xFFFFFF };
        COLORREF clrShadow { 0x000000 };
        int nBackDrawType { 1 };
        int nBackFillType { 0 };
        UINT nBackAlign { DT_SINGLELINE | DT_VCENTER };
        COLORREF clrBack { 0xF0E0CF };
        BOOL bKillFocusLoaded { FALSE };
        int nBorderCode { 0 };
        int nGripWidth { 7 };
        BOOL bActive { TRUE };
        CPoint ptDragStart { 0, 0 };
        BOOL bBorderResize { FALSE };
        BOOL bDragMove { FALSE };
        CString strSection;
        int nMinWidth { 50 };
        int nMinHeight { 50 };
        int nMaxWidth { 4000 };
        int nMaxHeight { 4000 };
        CRect rcOwnPos { -1, -1, -1, -1 };
        BOOL bTransparentByColor { FALSE };
        COLORREF clrKey { 0xFF00FF };
        BYTE nAlpha { 255 };
        BOOL bChild { FALSE };
        CString strSkinName;
    };

    // A plain window laid out by the dialog; its handle tells whether it still exists.
    struct ST_NONE_THEME_CTRL {
        CWnd* pWnd { nullptr };
        HWND hWnd { nullptr };
        CString strName;
        int nLeft { 0 };
        int nTop { 0 };
        int nRight { 0 };
        int nBottom { 0 };
        int nStyle { 0 };
    };

    const ST_DLG_PROPERTY& Property() const { return m_Property; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnMove(int x, int y);
    DECLARE_MESSAGE_MAP()

    // True where a client point lies on no shown child window.
    bool IsOwnBackground(CPoint client) const;

    // The caption strip repainted on activation changes.
    static constexpr int kCaptionStripHeight = 30;
    void InvalidateCaption();

    ST_DLG_PROPERTY m_Property;
    CThemeToolTip m_ToolTip;
    UINT m_nTemplateId { 0 };
    std::unique_ptr<CDlgResizeWnd> m_pResizeWnd;
    int m_nToolboxSpread { 1 };

    // The skin's images: the back image (also the frame's MiddleLogo), the image shown while
    // inactive, and the frame pieces by FRAME_PIECE (the MiddleLogo slot stays empty).
    CBitmap m_BackImage;
    CBitmap m_KillFocusImage;
    std::array<CBitmap, kFramePieces> m_FramePieces;

private:
    // The applier of the kind; radio buttons read the check box's keys, grids theirs.
    void ApplyThemeCtrlSkin(int kind, CWnd* control, CString name);
    // The owned control of this window and its kind; null and THEME_CTRL_NONE when none.
    IThemeCtrl* FindOwnedCtrl(const CWnd* window, int* kind) const;
    void ReskinOwnedCtrl(int kind, IThemeCtrl& control);
    CBitmap& FramePieceImage(int piece) { return piece == FRAME_MIDDLE_LOGO ? m_BackImage : m_FramePieces[static_cast<size_t>(piece)]; }

    struct ChildDialog {
        CThemeDialog* dialog { nullptr };
        HWND hwnd { nullptr };
        // As registered, for when the child's window is gone.
        CString name;
        BOOL child { FALSE };
    };

    std::array<std::vector<std::unique_ptr<IThemeCtrl>>, kThemeCtrlKinds> m_Ctrls;
    std::vector<ChildDialog> m_ChildDialogs;
    std::vector<ST_NONE_THEME_CTRL> m_NoneThemeCtrls;
};
