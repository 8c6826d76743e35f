// CBaseEdit: the edit inside a CThemeEdit, and on its own the in-place editor laid over one
// cell of a grid. Both want every key: Esc puts back the starting text, and Esc, Tab and
// Enter hand the focus to the parent. In place, the editor widens while typed into, may end on
// arrow and page keys, and on losing the focus reports its text to its owner once
// (LVN_ENDLABELEDIT with an ST_GRID_DISPINFO), closes and deletes itself.
#pragma once

#include "GridTypes.h"
#include "ThemeToolTip.h"

#include "Afx.h"

#include <memory>

class CBaseEdit : public CEdit {
    DECLARE_DYNAMIC(CBaseEdit)

public:
    CBaseEdit() = default;
    // Creates and starts an in-place editor; when the window cannot be made, the object stays
    // uncreated and the caller still owns it.
    CBaseEdit(CWnd* parent, const RECT& rect, DWORD style, UINT id, int row, int column, CString text, UINT firstKey);
    ~CBaseEdit() override;

    void AddToolTipText(CString text);
    void UpdateToolTipText(CString text);
    void SetToolTipText(CString text);
    void RemoveToolTip();
    // Reports the text to the owner and closes; in place only, and only once.
    void EndEdit();

    BOOL IsInPlace() const { return m_bInPlace; }
    int GetLastKey() const { return m_nLastKey; }

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

private:
    // Hands the focus to the parent, remembering the key that ended the editing.
    void Leave(int key);
    void OnChar(UINT ch, LPARAM lParam);
    // Widens an in-place editor to its text and two blanks, up to the parent's right edge.
    void Widen();

    int m_bInPlace { 0 };
    CThemeToolTip m_ToolTip;
    int m_nRow { 0 };
    int m_nColumn { 0 };
    CString m_strInitText;
    int m_nLastKey { 0 };
    int m_bEndOnArrow { 0 };
    CRect m_rcCell;
    bool m_bEnded { false };
    // Cleared by the destructor: EndEdit sees whether its owner destroyed it while notified.
    std::shared_ptr<bool> m_alive { std::make_shared<bool>(true) };
};
