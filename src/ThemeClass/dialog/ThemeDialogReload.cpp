// ReloadSkin: the whole dialog skinned again from the current theme folder, for example after
// the skin changed. Every control is reset before its keys are read again, so a key removed
// from the skin brings back the control's default; what the program set since the control was
// made (its text, visibility, enabled state) stays, so a control looks as after a start with
// the new skin.
#include "ThemeDialog.h"

namespace {

constexpr UINT kLayoutDelay = 10;

} // namespace

void CThemeDialog::ReloadSkin()
{
    ResetSkin();

    // Kind by kind in code order, each in the order it was added; grids get their keys here only.
    for (int kind = 1; kind <= kThemeCtrlKinds; ++kind) {
        for (const auto& control : OwnedCtrls(kind))
            ReskinOwnedCtrl(kind, *control);
    }

    // Depth first: a child skins itself and its own children before this dialog goes on. A
    // child whose window is gone is passed by, never reached through its pointer.
    for (const ChildDialog& child : m_ChildDialogs) {
        if (!::IsWindow(child.hwnd) || CWnd::FromHandlePermanent(child.hwnd) != child.dialog)
            continue;
        CRect pos;
        if (GetConfigPos(m_Property.strSection, child.dialog->GetName() + L"(Pos)", &pos) != 0)
            child.dialog->SetDlgPos(pos.left, pos.top, pos.right, pos.bottom);
        child.dialog->ReloadSkin();
    }

    // Plain windows get their new positions now and are moved by the layout timer.
    for (ST_NONE_THEME_CTRL& plain : m_NoneThemeCtrls) {
        if (!::IsWindow(plain.hWnd))
            continue;
        CRect pos;
        if (GetConfigPos(m_Property.strSection, plain.strName + L"(Pos)", &pos) == 0)
            continue;
        plain.nLeft = pos.left;
        plain.nTop = pos.top;
        plain.nRight = pos.right;
        plain.nBottom = pos.bottom;
    }

    // The dialog's own keys last: it may move after its controls were placed.
    ApplyDialogSkin();
    if (GetSafeHwnd())
        SetTimer(TIMER_THEMEDLG_LAYOUT, kLayoutDelay, nullptr);
}

IThemeCtrl* CThemeDialog::FindOwnedCtrl(const CWnd* window, int* kind) const
{
    *kind = THEME_CTRL_NONE;
    if (!window)
        return nullptr;
    for (int k = 1; k <= kThemeCtrlKinds; ++k) {
        for (const auto& control : OwnedCtrls(k)) {
            if (control->GetWnd() == window) {
                *kind = k;
                return control.get();
            }
        }
    }
    return nullptr;
}

BOOL CThemeDialog::ReskinCtrl(CWnd* control)
{
    int kind = THEME_CTRL_NONE;
    IThemeCtrl* owned = FindOwnedCtrl(control, &kind);
    if (!owned)
        return FALSE;
    ReskinOwnedCtrl(kind, *owned);
    return TRUE;
}

void CThemeDialog::ReskinOwnedCtrl(int kind, IThemeCtrl& control)
{
    CWnd* window = control.GetWnd();
    const HWND hwnd = window ? window->GetSafeHwnd() : nullptr;
    const bool programText = control.CaptionIsProgramText();
    const CString text = control.GetCaption();
    const BOOL shown = hwnd && (::GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE);
    const BOOL enabled = hwnd && ::IsWindowEnabled(hwnd);

    control.ResetSkin();
    // A grid's keys were never applied at its creation, but a reload applies them.
    ApplyThemeCtrlSkin(kind, window, control.GetName());
    control.RememberSkinCaption();
    if (programText)
        control.SetCaption(text);
    if (hwnd && ::IsWindow(hwnd)) {
        const BOOL shownNow = (::GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
        if (shownNow != shown)
            window->ShowWindow(shown ? SW_SHOWNA : SW_HIDE);
        if ((::IsWindowEnabled(hwnd) != FALSE) != (enabled != FALSE))
            window->EnableWindow(enabled);
    }
}
