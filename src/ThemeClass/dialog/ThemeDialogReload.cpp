// ReloadSkin: the whole dialog skinned again from the current theme folder, for example after
// the skin changed. Every control is reset before its keys are read again, so a key removed
// from the skin brings back the control's default.
#include "ThemeDialog.h"

namespace {

constexpr UINT kLayoutDelay = 10;

} // namespace

void CThemeDialog::ReloadSkin()
{
    ResetSkin();

    // Kind by kind in code order, each in the order it was added; grids get their keys here only.
    for (int kind = 1; kind <= kThemeCtrlKinds; ++kind) {
        for (const auto& control : OwnedCtrls(kind)) {
            control->ResetSkin();
            ApplyThemeCtrlSkin(kind, control->GetWnd(), control->GetName());
        }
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
