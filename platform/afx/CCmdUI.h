// CCmdUI: asks a command's handlers whether the command is available now. DoUpdate routes the
// question to a target's ON_UPDATE_COMMAND_UI entry, whose handler calls Enable, SetCheck or
// SetText; the base class applies them to the control in m_pOther, when there is one.
#pragma once

#include "core/WinTypes.h"

class CCmdTarget;
class CMenu;
class CWnd;

// The notification code under which update handlers sit in a message map.
constexpr int CN_UPDATE_COMMAND_UI = -1;

class CCmdUI {
public:
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL on = TRUE);
    virtual void SetCheck(int check = 1);
    virtual void SetRadio(BOOL on = TRUE) { SetCheck(on ? 1 : 0); }
    virtual void SetText(LPCWSTR text);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // TRUE when the target has a handler for m_nID; without one the command is disabled when asked.
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);

    UINT m_nID { 0 };
    UINT m_nIndex { 0 };
    CMenu* m_pMenu { nullptr };
    CMenu* m_pSubMenu { nullptr };
    CWnd* m_pOther { nullptr };
    BOOL m_bEnableChanged { FALSE };
    BOOL m_bContinueRouting { FALSE };
};

#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                             \
    { WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), static_cast<UINT>(id), static_cast<UINT>(id), \
      AFX_MSG_CALL((self->*(memberFxn))(reinterpret_cast<CCmdUI*>(lParam)); return true;) },
