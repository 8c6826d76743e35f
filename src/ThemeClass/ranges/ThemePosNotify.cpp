/*
 * Finds the control's parent window and sends it the record synchronously, so the stack record
 * stays alive until the parent's handler has returned.
 */
#include "ThemePosNotify.h"

LRESULT ThemeNotifyPosition(CWnd* control, int position, UINT code)
{
    HWND self = control->GetSafeHwnd();
    HWND parent = self ? ::GetParent(self) : nullptr;
    if (!parent || !::IsWindow(parent))
        return 0;
    const UINT_PTR id = static_cast<UINT_PTR>(::GetDlgCtrlID(self));
    ST_POS_NOTIFY notify { { self, id, code }, position, position };
    return ::SendMessageW(parent, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&notify));
}
