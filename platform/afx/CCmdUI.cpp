/*
 * Puts a command's availability to its target and applies the answer to the control in m_pOther.
 * Without a control, Enable still records that it was called.
 */
#include "afx/CCmdUI.h"

#include "afx/CCmdTarget.h"
#include "afx/CWnd.h"

void CCmdUI::Enable(BOOL on)
{
    m_bEnableChanged = TRUE;
    if (m_pOther)
        m_pOther->EnableWindow(on);
}

void CCmdUI::SetCheck(int check)
{
    if (m_pOther)
        m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(check), 0);
}

void CCmdUI::SetText(LPCWSTR text)
{
    if (m_pOther && text)
        m_pOther->SetWindowText(text);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler)
{
    if (!target)
        return FALSE;
    m_bEnableChanged = FALSE;
    BOOL handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (!handled && disableIfNoHandler && !m_bEnableChanged) {
        // Passing info looks for a plain command handler without running it; a command that has
        // one stays enabled.
        AFX_CMDHANDLERINFO info {};
        if (!target->OnCmdMsg(m_nID, 0, nullptr, &info))
            Enable(FALSE);
    }
    return handled;
}
