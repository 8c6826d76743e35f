// CThemeCombo: the skin's drop-down selector, built from a CThemeEdit showing the chosen text, a
// CThemeButton drop button at its right and a pop-up CThemeListBox that opens below the box (above
// it where the work area of the box's monitor ends first). It paints the edit part's back and
// outline, opens and closes the list, copies a chosen item into the edit and tells its owner
// with WM_COMMAND CBN_SELCHANGE.
#pragma once

#include "ThemeButton.h"
#include "ThemeEdit.h"
#include "ThemeListBox.h"

#include "Afx.h"

#include <memory>

inline constexpr UINT IDC_COMBO_EDIT = 1002;
inline constexpr UINT IDC_COMBO_BUTTON = 1003;
inline constexpr UINT IDC_COMBO_LIST = 1004;
inline constexpr UINT_PTR TIMER_COMBO_DROPDOWN = 1005;

class CThemeCombo : public CWnd {
    DECLARE_DYNAMIC(CThemeCombo)

public:
    // Smallest height of the open list.
    static constexpr int kMinListHeight = 49;
    // Pause between a click on the drop button and the list opening, in milliseconds.
    static constexpr UINT kDropDelay = 50;

    CThemeCombo();
    ~CThemeCombo() override;

    // The style's low two bits are the combo-box type: CBS_DROPDOWNLIST makes the edit read-only.
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext* context = nullptr);
    void ResetSkin();

    // A valid index behaves as a user's choice; -1 clears the choice and the text; any other
    // index changes nothing. Each returns the list's answer, CB_ERR for a refused index.
    int SetCurSel(int index);
    BOOL SetButtonImage(CString file);
    BOOL SetButtonImage(UINT bitmapId);
    // Counts below 1 are ignored.
    void SetButtonBlockCount(int count);
    void SetOutline(COLORREF leftTop, COLORREF rightBottom, int thickness);
    void SetOutlineAndFrame(COLORREF leftTop, COLORREF rightBottom, int thickness, COLORREF frame);
    void SetOutlineThick(int thickness);
    void SetListBoxHeight(int height) { m_nListHeight = height; }
    BOOL SetListAlpha(int alpha);
    void NotifyParent(UINT code);
    void SendDblClk() { NotifyParent(CBN_DBLCLK); }
    void InvalidateUnderList();
    void SetToolTipText(CString text);
    void AddToolTipText(CString text);
    void UpdateToolTipText(CString text);
    void RemoveToolTip();

    void SetText(CString text);
    void GetText(CString& text) const;
    void SetFont(CFont* font);
    void SetEditSel(int start, int end);
    void SetEditFocus(BOOL focus);
    void ModifyEditStyle(DWORD remove, DWORD add);
    int AddString(CString text);
    int InsertString(int index, CString text);
    int DeleteString(int index);
    int GetCount() const;
    void GetLBText(int index, CString& text) const;
    int SelectString(int start, LPCTSTR text);
    int GetCurSel() const;

    void SetBackColor(COLORREF color);
    void SetFontColor(COLORREF color);
    void SetFontSize(int size);
    void SetFontBold(int bold);
    void SetOutlineColor(COLORREF color);
    void SetOutlineColors(COLORREF leftTop, COLORREF rightBottom);
    void SetOutlineLTColor(COLORREF color);
    void SetOutlineRBColor(COLORREF color);
    void SetFrameColor(COLORREF color);
    void SetAlignFormat(UINT format);
    void SetSelectFontColor(COLORREF color);
    void SetSelectBackColor(COLORREF color);
    void SetSelectColors(COLORREF font, COLORREF back);
    void SetNormalBackColor(COLORREF color);
    void SetNormal1BackColor(COLORREF color);
    void SetNormal2BackColor(COLORREF color);
    void SetNormalBackColors(COLORREF normal1, COLORREF normal2);
    void SetItemHeight(int height);
    void SetLeftGap(int gap);
    void SetRightGap(int gap);
    void ApplyEditStyle();
    void SetTextStyle(COLORREF font, COLORREF back, int size, int bold);
    void SetTextStyle(COLORREF font, COLORREF back, int size, int bold, UINT align);
    void SetName(CString name) { m_strSkinName = name; }
    CString GetName() const { return m_strSkinName; }
    // The four raw values of the "(Pos)" key, kept for the dialog's relayout.
    void SetSkinRect(int left, int top, int right, int bottom) { m_rcSkinPos.SetRect(left, top, right, bottom); }
    CRect GetSkinRect() const { return m_rcSkinPos; }

    // The list's place on the screen when it opens.
    CRect GetDropRect() const;
    BOOL IsDropped() const;
    CThemeEdit* GetEdit() const { return m_pEdit.get(); }
    CThemeButton* GetButton() const { return m_pButton.get(); }
    CThemeListBox* GetList() const { return m_pList.get(); }
    int GetEditPartHeight() const { return m_nEditHeight; }
    int GetListBoxHeight() const { return m_nListHeight; }
    int GetButtonWidth() const { return m_nButtonWidth; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnKillFocus(CWnd* newWnd);
    DECLARE_MESSAGE_MAP()

private:
    void LayOut();
    void OpenList();
    void CloseList();
    void ChooseFromList();
    // Reads the button image again: its block width and height set the button and the edit part.
    void MeasureButtonImage();
    void ApplyButtonLook();

    std::unique_ptr<CThemeListBox> m_pList;
    std::unique_ptr<CThemeButton> m_pButton;
    std::unique_ptr<CThemeEdit> m_pEdit;
    int m_nFontSize { 12 };
    int m_nFontBold { 0 };
    COLORREF m_crFont { 0x000000 };
    int m_nOutlineThick { 1 };
    COLORREF m_crOutlineLT { 0xA47B4E };
    COLORREF m_crOutlineRB { 0x827E7C };
    COLORREF m_crBack { 0xFFFFFF };
    COLORREF m_crFrame { 0xC8C8C8 };
    UINT m_nAlignFormat { DT_CENTER | DT_VCENTER };
    int m_nButtonWidth { 21 };
    int m_nEditHeight { 20 };
    int m_nListHeight { 49 };
    CString m_strSkinName;
    CRect m_rcSkinPos { -1, -1, -1, -1 };
    UINT m_nButtonImageId { 0 };
    CString m_strButtonImageFile;
    int m_nButtonBlockCount { 4 };
};
