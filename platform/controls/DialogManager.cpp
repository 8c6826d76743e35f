// Dialog creation from templates, the dialog class's default procedure and the modal loop.
#include "controls/Dialogs.h"

#include "controls/ControlDefs.h"
#include "controls/DialogState.h"
#include "controls/StandardControls.h"
#include "core/Trace.h"
#include "gdi/Gdi.h"

#include <unordered_map>
#include <utility>

namespace morvel {

namespace {

// References into an unordered_map survive a rehash, so a DialogState pointer stays good while
// other dialogs are added. It dies when WM_NCDESTROY erases the entry, so code that has sent
// messages looks the state up again.
thread_local std::unordered_map<HWND, DialogState> t_dialogs;

// Handed from the creating call to the dialog window's first message.
struct PendingDialog {
    DLGPROC proc { nullptr };
    SIZE baseUnits { 0, 0 };
};
// Filled just before CreateWindowExW and emptied by DefDlgProcW at WM_NCCREATE, since the window's
// state does not exist until then.
thread_local PendingDialog t_pending;

constexpr int kColorButtonFace = 15; // COLOR_BTNFACE

// Can be called before each creation: once the class exists, the lookup ends it early.
void RegisterDialogClass()
{
    WNDCLASSEXW wc {};
    if (GetClassInfoExW(nullptr, WC_DIALOG, &wc))
        return;
    wc = {};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS | CS_SAVEBITS | CS_GLOBALCLASS;
    wc.lpfnWndProc = &DefDlgProcW;
    // The extra bytes hold the DWLP_DLGPROC and DWLP_MSGRESULT slots that DefDlgProcW reads and
    // writes.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A class background may be a system colour index plus one in place of a brush, so 15 is
    // stored as 16.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(kColorButtonFace + 1));
    wc.lpszClassName = WC_DIALOG;
    RegisterClassExW(&wc);
}

// Where a top-level dialog goes: centred on the work area for DS_CENTER, otherwise the
// template position counted from the owner's client origin (from the screen's with no owner).
POINT TopLevelOrigin(const DialogTemplate& dialog, HWND owner, RECT bounds, SIZE base)
{
    RECT units = MapDialogUnits(dialog.rect, base);
    if (dialog.style & DS_CENTER) {
        MONITORINFO monitor { sizeof(MONITORINFO), {}, {}, 0 };
        GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
        const RECT& work = monitor.rcWork;
        int width = bounds.right - bounds.left;
        int height = bounds.bottom - bounds.top;
        // Half of the space left over goes before the dialog: on a work area 1920 wide, a 400 wide
        // window starts 760 from its left edge.
        return { work.left + (work.right - work.left - width) / 2, work.top + (work.bottom - work.top - height) / 2 };
    }
    POINT origin { units.left, units.top };
    if (owner && !(dialog.style & DS_ABSALIGN))
        ClientToScreen(owner, &origin);
    // The template position is that of the client area, and bounds.left and bounds.top are zero or
    // negative by the size of the frame. With a frame of 3 and a client position of 30, the window
    // starts at 27.
    return { origin.x + bounds.left, origin.y + bounds.top };
}

// Run after the controls exist. With no default push button among them, Enter falls back to IDOK.
int FirstDefaultButton(HWND dialog)
{
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsStandardControl(child, WC_BUTTON) && (GetWindowLongPtrW(child, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return GetDlgCtrlID(child);
    }
    return IDOK;
}

// The template font at 96 DPI; null for dialogs that use the system font.
HFONT CreateTemplateFont(const DialogTemplate& dialog)
{
    if (!(dialog.style & DS_SETFONT) || dialog.font.face.empty() || dialog.font.pointSize <= 0)
        return nullptr;
    // Points to pixels, rounded to the nearest: 8 points give -(768 + 36) / 72 = -11. The minus
    // sign asks CreateFontW for a character height instead of a cell height.
    int height = -(dialog.font.pointSize * 96 + 36) / 72;
    return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, dialog.font.face.c_str());
}

// Controls are created in template order, because that order becomes the tab order and the extent
// of the groups. One that fails is traced and skipped, and the dialog goes on without it.
void CreateControls(HWND dialog, HINSTANCE instance, const DialogTemplate& dialogTemplate, SIZE base, HFONT font)
{
    for (const DialogItem& item : dialogTemplate.controls) {
        RECT rect = MapDialogUnits(item.rect, base);
        // For a child window the menu argument carries the control id. The step through DWORD
        // keeps a negative id from being sign-extended: -1 is passed as 0xFFFFFFFF in a 64-bit
        // handle too.
        HWND control = CreateWindowExW(item.exStyle | WS_EX_NOPARENTNOTIFY, item.className.c_str(), item.text.c_str(),
            item.style | WS_CHILD, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, dialog,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(static_cast<DWORD>(item.id))), instance, nullptr);
        if (!control) {
            TRACE_ERR_AT("CreateDialogFromTemplate", L"dialog %d: control %d of class \"%s\" not created\n",
                dialogTemplate.id, item.id, item.className.c_str());
            continue;
        }
        if (font)
            SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // The initial strings are used for list and combo boxes only; for other classes `add`
        // stays 0 and they are ignored.
        UINT add = IsStandardControl(control, WC_LISTBOX) ? LB_ADDSTRING : IsStandardControl(control, WC_COMBOBOX) ? CB_ADDSTRING : 0;
        if (add)
            for (const std::wstring& text : item.items)
                SendMessageW(control, add, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

// The dialog procedure's answer to these messages is the result itself, not DWLP_MSGRESULT.
bool ReturnsDirectly(UINT message)
{
    switch (message) {
    case WM_INITDIALOG:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
        return true;
    default:
        return false;
    }
}

// The old default is demoted before the new one is promoted, so two buttons are not drawn as
// default at once. The WM_GETDLGCODE tests leave controls that are not push buttons alone, while
// the id is stored whether or not such a control exists.
void SetDefaultId(HWND dialog, DialogState& state, int id)
{
    HWND previous = GetDlgItem(dialog, state.defaultId);
    if (previous && (SendMessageW(previous, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
        SendMessageW(previous, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    state.defaultId = id;
    HWND next = GetDlgItem(dialog, id);
    if (next && (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON))
        SendMessageW(next, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

void RestoreFocus(HWND dialog, DialogState& state)
{
    // The saved control may have been destroyed or moved to another parent since it was stored, so
    // it is checked before use. The first tab stop stands in for it.
    HWND focus = state.savedFocus;
    if (!focus || !IsWindow(focus) || !IsChild(dialog, focus))
        focus = GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (focus)
        SetFocus(focus);
}

// The dialog class's own handling of what the dialog procedure left alone.
LRESULT DefaultDialogMessage(HWND dialog, DialogState* state, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        // Closing is turned into the same command as Esc. It is posted, so WM_CLOSE has returned
        // before the dialog procedure acts on it.
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        return 0;
    case DM_GETDEFID:
        // A stored id of 0 counts as no default. Otherwise the marker in the high word tells
        // DefaultCommand that the low word is valid.
        return state && state->defaultId ? MAKELRESULT(state->defaultId, DC_HASDEFID) : 0;
    case DM_SETDEFID:
        if (state)
            SetDefaultId(dialog, *state, static_cast<int>(wParam));
        return TRUE;
    case WM_NEXTDLGCTL: {
        // wParam has two meanings: a window handle when lParam is set, otherwise a direction,
        // where nonzero means the previous tab stop.
        HWND next = lParam ? reinterpret_cast<HWND>(wParam) : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
        if (next)
            SetFocus(next);
        return 0;
    }
    case WM_ACTIVATE:
        if (!state)
            break;
        // The focused control is remembered when the dialog loses activation and gets the focus
        // back when it returns. If the focus is already inside the dialog by then, it is left
        // there.
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(dialog, focus))
                state->savedFocus = focus;
        } else {
            HWND focus = GetFocus();
            if (!focus || !IsChild(dialog, focus))
                RestoreFocus(dialog, *state);
        }
        return 0;
    // The dialog window does not keep the focus for itself but hands it on to a control when there
    // is one.
    case WM_SETFOCUS:
        if (state)
            RestoreFocus(dialog, *state);
        return 0;
    case WM_GETDLGCODE:
        return 0;
    case WM_SETFONT:
        // Only recorded for WM_GETFONT. The controls got the template font one by one in
        // CreateControls and are not told of a later change.
        if (state)
            state->shownFont = reinterpret_cast<HFONT>(wParam);
        return 0;
    case WM_GETFONT:
        return state ? reinterpret_cast<LRESULT>(state->shownFont) : 0;
    case WM_NCDESTROY:
        // Only the template font is deleted, since shownFont may belong to whoever sent
        // WM_SETFONT. The children are gone by now, so no control still uses it. `state` must not
        // be touched after the erase.
        if (state && state->font)
            DeleteObject(state->font);
        t_dialogs.erase(dialog);
        break;
    default:
        break;
    }
    return DefWindowProcW(dialog, message, wParam, lParam);
}

} // namespace

DialogState* FindDialogState(HWND dialog)
{
    auto it = t_dialogs.find(dialog);
    return it == t_dialogs.end() ? nullptr : &it->second;
}

std::vector<HWND> DialogGroupOf(HWND control)
{
    HWND parent = control ? GetParent(control) : nullptr;
    std::vector<HWND> group;
    if (!parent)
        return group;
    // Each WS_GROUP control before the wanted one restarts the list, and the first one after it
    // ends the walk. With A and C starting groups in A B C D E, asking for D drops A and B at C
    // and returns C D E.
    bool found = false;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetWindowLongPtrW(child, GWL_STYLE) & WS_GROUP) {
            if (found)
                break;
            group.clear();
        }
        group.push_back(child);
        found = found || child == control;
    }
    // GetParent returns the owner for an owned top-level window, which is not among the owner's
    // children; such a window gets an empty group.
    return found ? group : std::vector<HWND> {};
}

HWND CreateDialogFromTemplate(HINSTANCE instance, const DialogTemplate& dialog, HWND owner, DLGPROC proc, LPARAM param)
{
    // Both registrations must come before the first CreateWindowExW, which fails for an unknown
    // class.
    RegisterStandardControls();
    RegisterDialogClass();

    SIZE base = BaseUnitsForStyle(dialog.style);
    // Only the size is mapped, with the origin at 0, so after AdjustWindowRectEx the left and top
    // of bounds are exactly the frame's share.
    RECT client = MapDialogUnits(DialogRect { 0, 0, dialog.rect.cx, dialog.rect.cy }, base);
    RECT bounds = client;
    AdjustWindowRectEx(&bounds, dialog.style, FALSE, dialog.exStyle);

    POINT origin;
    // A child dialog's position counts from its parent's client area, so it needs neither centring
    // nor a conversion to screen coordinates.
    if (dialog.style & WS_CHILD) {
        RECT units = MapDialogUnits(dialog.rect, base);
        origin = { units.left + bounds.left, units.top + bounds.top };
    } else {
        origin = TopLevelOrigin(dialog, owner, bounds, base);
    }

    const wchar_t* className = dialog.className.empty() ? WC_DIALOG : dialog.className.c_str();
    t_pending = { proc, base };
    // WS_VISIBLE is held back until the controls exist and WM_INITDIALOG has run, so the user does
    // not see the dialog being built.
    HWND hwnd = CreateWindowExW(dialog.exStyle, className, dialog.title.c_str(), dialog.style & ~WS_VISIBLE, origin.x,
        origin.y, bounds.right - bounds.left, bounds.bottom - bounds.top, owner, nullptr, instance,
        reinterpret_cast<LPVOID>(param));
    // Cleared here too, for a creation that failed early or a window class whose procedure did not
    // take it.
    t_pending = {};
    if (!hwnd) {
        TRACE_ERR_AT("CreateDialogFromTemplate", "dialog %d not created\n", dialog.id);
        return nullptr;
    }

    HFONT font = CreateTemplateFont(dialog);
    // From here on the state owns the font, and WM_NCDESTROY deletes it.
    if (DialogState* state = FindDialogState(hwnd))
        state->font = font;
    if (font)
        SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    CreateControls(hwnd, instance, dialog, base, font);
    if (DialogState* state = FindDialogState(hwnd))
        state->defaultId = FirstDefaultButton(hwnd);

    // WM_INITDIALOG gets the control that would receive the focus. The search is repeated
    // afterwards, because the procedure may have enabled, disabled or hidden controls in the
    // meantime.
    HWND firstTab = GetNextDlgTabItem(hwnd, nullptr, FALSE);
    // A zero answer means the procedure has set the focus itself. It may also have destroyed the
    // dialog, hence the IsWindow tests from here to the end.
    if (SendMessageW(hwnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstTab), param) && IsWindow(hwnd)) {
        HWND focus = GetNextDlgTabItem(hwnd, nullptr, FALSE);
        if (focus)
            SetFocus(focus);
    }
    if (IsWindow(hwnd) && (dialog.style & WS_VISIBLE)) {
        DialogState* state = FindDialogState(hwnd);
        // EndDialog may already have been called during WM_INITDIALOG, and such a dialog must not
        // flash up.
        if (!state || !state->ended)
            ShowWindow(hwnd, SW_SHOW);
    }
    return IsWindow(hwnd) ? hwnd : nullptr;
}

} // namespace morvel

using morvel::DialogState;
using morvel::FindDialogState;

LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        // The state is made once per window, before the dialog procedure sees its first message
        // through here.
        if (!FindDialogState(dialog)) {
            // A window of this class created without a template has no pending units and gets the
            // system font's 8 x 16.
            morvel::t_dialogs[dialog].baseUnits = morvel::t_pending.baseUnits.cx ? morvel::t_pending.baseUnits : morvel::kSystemFontBaseUnits;
            SetWindowLongPtrW(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(morvel::t_pending.proc));
            // Emptied at once, so that another window of the class created while this one is being
            // built does not inherit the procedure.
            morvel::t_pending = {};
        }
    }

    if (auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(dialog, DWLP_DLGPROC))) {
        // Reset for each message, so a procedure that returns TRUE without setting a result gives
        // 0 and not the value left by an earlier message.
        SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 0);
        INT_PTR handled = proc(dialog, message, wParam, lParam);
        // For WM_CTLCOLOREDIT the returned brush goes straight back. For other messages a nonzero
        // return only means handled, and the result is taken from the window's slot.
        if (handled)
            return morvel::ReturnsDirectly(message) ? handled : GetWindowLongPtrW(dialog, DWLP_MSGRESULT);
        if (message == WM_INITDIALOG)
            return FALSE;
    }
    // The state is looked up after the procedure has run, since the procedure may have destroyed
    // the dialog. The default handling copes with null.
    return morvel::DefaultDialogMessage(dialog, FindDialogState(dialog), message, wParam, lParam);
}

namespace {

// A template that was never registered is a fault of the program: say which one.
const morvel::DialogTemplate* FindTemplate(const char* caller, LPCWSTR templateName)
{
    const morvel::DialogTemplate* dialog = morvel::DialogTemplates::Find(templateName);
    if (!dialog) {
        if (IS_INTRESOURCE(templateName))
            TRACE_ERR_AT(caller, "no dialog template %u\n", static_cast<unsigned>(reinterpret_cast<UINT_PTR>(templateName)));
        else
            TRACE_ERR_AT(caller, "dialog templates have integer ids only\n");
    }
    return dialog;
}

} // namespace

HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC proc, LPARAM param)
{
    const morvel::DialogTemplate* dialog = FindTemplate("CreateDialogParamW", templateName);
    return dialog ? morvel::CreateDialogFromTemplate(instance, *dialog, owner, proc, param) : nullptr;
}

INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC proc, LPARAM param)
{
    const morvel::DialogTemplate* dialog = FindTemplate("DialogBoxParamW", templateName);
    return dialog ? morvel::RunModalDialog(instance, *dialog, owner, proc, param) : -1;
}

INT_PTR morvel::RunModalDialog(HINSTANCE instance, const DialogTemplate& dialog, HWND owner, DLGPROC proc, LPARAM param)
{
    // Disabling a child alone would leave the rest of its window open to input, so its top-level
    // window takes the owner's place.
    if (owner && (GetWindowLongPtrW(owner, GWL_STYLE) & WS_CHILD))
        owner = GetAncestor(owner, GA_ROOT);
    // Only an owner that was enabled on entry is disabled and later enabled again. One that an
    // outer modal dialog had already disabled stays so.
    bool disabledOwner = owner && IsWindowEnabled(owner);
    if (disabledOwner)
        EnableWindow(owner, FALSE);

    HWND hwnd = CreateDialogFromTemplate(instance, dialog, owner, proc, param);
    INT_PTR result = -1;
    if (hwnd) {
        // A dialog ended during WM_INITDIALOG still has its state here, so the loop below is
        // skipped and its result is returned.
        DialogState* state = FindDialogState(hwnd);
        if (state && disabledOwner)
            state->disabledOwner = owner;
        if (state && !state->ended)
            ShowWindow(hwnd, SW_SHOW);
        MSG msg {};
        // Looked up on each turn because any message may destroy the window. If it goes without
        // EndDialog, the state is null and the result stays -1.
        while ((state = FindDialogState(hwnd)) && !state->ended) {
            if (!GetMessageW(&msg, nullptr, 0, 0)) {
                // Hand the quit on to the loop outside this one.
                PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            // Messages for other windows of the thread come back with FALSE and are dispatched
            // here, so those windows keep working while the dialog is up.
            if (!IsDialogMessageW(hwnd, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        if (state)
            result = state->result;
    }

    // The owner comes back before the dialog goes, so activation returns to it.
    if (disabledOwner && !IsWindowEnabled(owner))
        EnableWindow(owner, TRUE);
    if (hwnd && IsWindow(hwnd)) {
        // Hidden without activating anything, so that the call below chooses the next active
        // window and not the system.
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (owner && GetActiveWindow() != owner)
            SetActiveWindow(owner);
        DestroyWindow(hwnd);
    }
    return result;
}

BOOL EndDialog(HWND dialog, INT_PTR result)
{
    // The window is not destroyed here, so a dialog procedure may go on using it after this call.
    // A second call replaces the result.
    DialogState* state = FindDialogState(dialog);
    if (!state)
        return FALSE;
    state->ended = true;
    state->result = result;
    // The exchange makes sure the owner is enabled only once, even if EndDialog is called again.
    if (HWND owner = std::exchange(state->disabledOwner, nullptr))
        EnableWindow(owner, TRUE);
    // The modal loop destroys the dialog once it sees the end; a modeless one is only hidden.
    ShowWindow(dialog, SW_HIDE);
    return TRUE;
}

BOOL MapDialogRect(HWND dialog, LPRECT rect)
{
    // The units were fixed when the window was created, so a later WM_SETFONT does not change the
    // mapping.
    DialogState* state = FindDialogState(dialog);
    if (!state || !rect)
        return FALSE;
    *rect = morvel::MapDialogUnits(*rect, state->baseUnits);
    return TRUE;
}

LONG GetDialogBaseUnits()
{
    // Width 8 and height 16 are packed as 0x00100008.
    return MAKELONG(morvel::kSystemFontBaseUnits.cx, morvel::kSystemFontBaseUnits.cy);
}
