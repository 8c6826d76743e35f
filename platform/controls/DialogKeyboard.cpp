// The dialog keyboard interface: Tab and Shift+Tab walk the WS_TABSTOP controls, the arrows
// walk a group, Enter presses the default (or focused) push button and Esc is IDCANCEL.
// Controls opt out per key through WM_GETDLGCODE.
#include "controls/Dialogs.h"

#include "controls/ControlDefs.h"
#include "user/VirtualKeys.h"

namespace {

void PressCommand(HWND dialog, int id)
{
    // A disabled button blocks the command but an absent one does not: Esc still sends IDCANCEL,
    // with a null handle, to a dialog that has no such button.
    HWND button = GetDlgItem(dialog, id);
    if (button && !IsWindowEnabled(button))
        return;
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

int DefaultCommand(HWND dialog, HWND focus, LRESULT focusCode)
{
    // A focused push button is the one Enter presses.
    if (focus && focus != dialog && (focusCode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
        return GetDlgCtrlID(focus);
    // The high word says whether the low word holds an id. A plain 0 means no default is known,
    // and Enter then sends IDOK.
    LRESULT defaultId = SendMessageW(dialog, DM_GETDEFID, 0, 0);
    return HIWORD(defaultId) == DC_HASDEFID ? LOWORD(defaultId) : IDOK;
}

void MoveFocus(HWND dialog, HWND next)
{
    if (!next)
        return;
    // The move goes through the dialog as a message, so its procedure can see or replace it. TRUE
    // marks wParam as a window handle.
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
    if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessageW(next, EM_SETSEL, 0, -1);
}

bool HandleKey(HWND dialog, const MSG& msg)
{
    HWND focus = msg.hwnd;
    // The control gets the key along with the question, so its answer can differ from key to key.
    LRESULT code = SendMessageW(focus, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
    if (code & DLGC_WANTMESSAGE)
        return false;
    switch (msg.wParam) {
    case VK_TAB:
        if (code & DLGC_WANTTAB)
            return false;
        // With the focus on the dialog itself, a null start makes Tab go to the first tab stop and
        // Shift+Tab to the last.
        MoveFocus(dialog, GetNextDlgTabItem(dialog, focus == dialog ? nullptr : focus, GetKeyState(VK_SHIFT) < 0));
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        if ((code & DLGC_WANTARROWS) || focus == dialog)
            return false;
        bool previous = msg.wParam == VK_LEFT || msg.wParam == VK_UP;
        HWND next = GetNextDlgGroupItem(dialog, focus, previous);
        if (next && next != focus) {
            MoveFocus(dialog, next);
            // The click comes after the focus move, so the choice in a radio group follows the
            // arrows.
            if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
                SendMessageW(next, BM_CLICK, 0, 0);
        }
        // The key is used up even when the focus had nowhere to go.
        return true;
    }
    case VK_RETURN:
        PressCommand(dialog, DefaultCommand(dialog, focus, code));
        return true;
    case VK_ESCAPE:
        PressCommand(dialog, IDCANCEL);
        return true;
    default:
        return false;
    }
}

} // namespace

BOOL IsDialogMessageW(HWND dialog, LPMSG msg)
{
    // FALSE leaves the message to the caller. After TRUE it has been handled or dispatched here,
    // and the caller must not dispatch it again.
    if (!dialog || !msg || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)))
        return FALSE;
    if (msg->message == WM_KEYDOWN && HandleKey(dialog, *msg))
        return TRUE;
    TranslateMessage(msg);
    DispatchMessageW(msg);
    return TRUE;
}
