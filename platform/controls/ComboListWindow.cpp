// The "ComboLBox" window class: the list box window procedure, plus the end of a choice told
// to the combo box that owns the list.
#include "controls/ComboList.h"
#include "controls/ControlWindow.h"
#include "controls/DialogDefs.h"
#include "controls/StandardControls.h"
#include "user/VirtualKeys.h"

namespace morvel {

namespace {

void TellCombo(HWND list, UINT code)
{
    if (auto combo = static_cast<HWND>(GetPropW(list, kComboListOwnerProperty)); combo && IsWindow(combo))
        SendMessageW(combo, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), code), reinterpret_cast<LPARAM>(list));
}

LRESULT CALLBACK ComboListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The list of a combo with an edit part selects on a press without taking the focus.
    if (message == WM_LBUTTONDOWN && GetPropW(hwnd, kComboListKeepsFocusProperty)) {
        SetCapture(hwnd);
        const LRESULT hit = SendMessageW(hwnd, LB_ITEMFROMPOINT, 0, lParam);
        if (HIWORD(hit) == 0)
            SendMessageW(hwnd, LB_SETCURSEL, LOWORD(hit), 0);
        return 0;
    }
    const LRESULT result = ListBoxWindowProc()(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_LBUTTONUP: {
        RECT client {};
        GetClientRect(hwnd, &client);
        const POINT at { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) };
        const LRESULT hit = SendMessageW(hwnd, LB_ITEMFROMPOINT, 0, lParam);
        if (PtInRect(&client, at) && HIWORD(hit) == 0)
            TellCombo(hwnd, kComboListChosen);
        break;
    }
    case WM_KEYDOWN:
        if (wParam == VK_RETURN)
            TellCombo(hwnd, kComboListChosen);
        else if (wParam == VK_ESCAPE || wParam == VK_F4)
            TellCombo(hwnd, kComboListCancelled);
        break;
    case WM_KILLFOCUS:
        TellCombo(hwnd, LBN_KILLFOCUS);
        break;
    case WM_NCDESTROY:
        RemovePropW(hwnd, kComboListOwnerProperty);
        RemovePropW(hwnd, kComboListKeepsFocusProperty);
        break;
    case WM_GETDLGCODE:
        return result | DLGC_WANTALLKEYS;
    default:
        break;
    }
    return result;
}

} // namespace

WNDPROC ComboListWindowProc() { return &ComboListProc; }

} // namespace morvel
