// CThemeToolTip: the tooltip every skinned control and dialog owns. It holds one tool over its
// owner's whole client area; texts break lines at backslash-n pairs and the tip is as wide as
// the widest line. Owners relay their mouse messages (RelayEvent), call ReplaceTipText with
// GetTipText after a resize and remove the tool (DelTool) when they are destroyed. A hidden or
// disabled owner shows no tip, and a tip waits to show only after the pointer really moved.
#pragma once

#include "Afx.h"

class CThemeToolTip : public CToolTipCtrl {
    DECLARE_DYNAMIC(CThemeToolTip)

public:
    CThemeToolTip() = default;
    ~CThemeToolTip() override;

    // The first registration: creates the tip window for the owner and adds the tool. `id` is
    // the owner's tool id: a control's own window handle, a dialog's template id.
    void SetTipText(CWnd* owner, UINT_PTR id, CString text);
    // The tool again, with this text, over the owner's current client rectangle; nothing
    // before SetTipText.
    void ReplaceTipText(CString text);
    CString GetTipText() const { return m_strText; }
    // Stores the text, adds the tool and sizes the tip to the widest line, 2-pixel margins.
    void AddMultiLineTool(CWnd* owner, CRect rect, UINT_PTR id, CString text);

    // The owner's side, called from its window procedure:
    // the mouse messages a tip needs (moves, presses and releases; double clicks are not);
    void RelayOwnerMessage(CWnd* owner, UINT message, WPARAM wParam, LPARAM lParam);
    // after its WM_SIZE, the tool over the new client area once both sides reach `minimum`;
    void OnOwnerSize(int cx, int cy, int minimum = 8);
    // in its WM_DESTROY, the tool goes.
    void OnOwnerDestroy();
    // The tip hidden and nothing of it waiting, until the pointer comes to rest on the owner
    // again; done by RelayOwnerMessage when the owner is hidden or disabled.
    void Withdraw();

    CWnd* GetOwnerWnd() const { return m_pOwner; }
    UINT_PTR GetToolId() const { return m_nToolId; }

    // False for a move to where the pointer already was (a window came or went under it).
    static bool PointerMoved(HWND owner, LPARAM lParam);
    // As at the start: the next move counts as one (for tests that start over).
    static void ForgetPointer();

private:
    // The widest line of the text in the tip's own font; 0 for an empty text.
    int WidestLine(const CString& lines);

    CString m_strText;
    CWnd* m_pOwner { nullptr };
    UINT_PTR m_nToolId { 0 };
};
