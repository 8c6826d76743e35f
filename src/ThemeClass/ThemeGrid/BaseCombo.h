// CBaseCombo: the in-place combo editor laid over one cell of a grid's choice column, and
// CComboEdit, its edit part. The combo holds the column's choices; Tab, Enter and Esc (and the
// arrow and page keys with Ctrl, or always when told to) hand the focus back to the grid, and
// the first loss of the focus reports the text to the owner once (LVN_ENDLABELEDIT with an
// ST_GRID_DISPINFO), then the combo closes and deletes itself.
#pragma once

#include "GridTypes.h"

#include "Afx.h"

#include <memory>

class CBaseCombo;

class CComboEdit : public CEdit {
    DECLARE_DYNAMIC(CComboEdit)

public:
    // Keys are dispatched here at once, so that a dialog around the grid never sees them.
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);

    DECLARE_MESSAGE_MAP()

private:
    CBaseCombo* Combo() const;
};

class CBaseCombo : public CComboBox {
    DECLARE_DYNAMIC(CBaseCombo)

public:
    // An empty editor without a window; the grid does not use it.
    CBaseCombo();
    // Creates, fills and shows the editor over `rect` (the cell) and takes the focus. It opens
    // on the choice equal to `text` whatever its case, else on `text`; Esc gives back `text` as
    // it was. When the window cannot be made the object stays uncreated and the caller still
    // owns it.
    CBaseCombo(CWnd* owner, const RECT& rect, DWORD style, UINT id, int row, int col, const CStringArray& choices, CString text,
        UINT firstKey);
    ~CBaseCombo() override;

    // Reports the text to the owner and closes; only once, however many focus losses call it.
    void EndEdit();
    // Hands the focus back to the parent, remembering the key that ended the editing.
    void Leave(UINT key);

    void SetExitOnArrows(BOOL on) { m_bExitOnArrows = on; }
    BOOL GetIgnoreFirstEnter() const { return m_bIgnoreFirstEnter; }
    UINT GetLastKey() const { return m_nLastKey; }
    int GetRow() const { return m_nRow; }
    int GetCol() const { return m_nCol; }
    CComboEdit& GetEditPart() { return m_edit; }

    // The choice equal to `text` ignoring case, or -1; never a longer choice that starts with it.
    static int FindExactChoice(const CStringArray& choices, const CString& text);

protected:
    void PostNcDestroy() override;

    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
    // CBN_KILLFOCUS as the parent hands it back: the focus left the box and its open list.
    afx_msg BOOL OnFocusLeft();

    DECLARE_MESSAGE_MAP()

private:
    BOOL IsDropDownList() const { return (GetStyle() & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST; }
    void FitWidth(CRect& rect, const CStringArray& choices, int cellHeight);
    void StartWithKey(UINT firstKey);

    CComboEdit m_edit;
    int m_nNumLines { 4 };
    CString m_sInitText;
    int m_nRow { 0 };
    int m_nCol { 0 };
    UINT m_nLastKey { 0 };
    BOOL m_bExitOnArrows { FALSE };
    BOOL m_bIgnoreFirstEnter { TRUE };
    HWND m_hOwner { nullptr };
    bool m_bHeapEditor { false };
    bool m_bEnded { false };
    // Cleared by the destructor: EndEdit sees whether its owner destroyed it while notified.
    std::shared_ptr<bool> m_alive { std::make_shared<bool>(true) };
};
