// SaveLayout: the rectangles the dialog and what it holds have now, written back into
// ConfigPos.ini in pixels under the keys the appliers read.
#include "ThemeDialog.h"

#include <array>

namespace {

// Group boxes before labels; menus have no place to save.
constexpr std::array<int, 14> kSavedKinds {
    THEME_CTRL_GROUP, THEME_CTRL_STATIC, THEME_CTRL_BUTTON, THEME_CTRL_CHECK, THEME_CTRL_RADIO, THEME_CTRL_EDIT, THEME_CTRL_LISTBOX,
    THEME_CTRL_COMBO, THEME_CTRL_PROGRESS, THEME_CTRL_LISTCTRL, THEME_CTRL_SLIDER, THEME_CTRL_SCROLL, THEME_CTRL_PICTURE, THEME_CTRL_GRID,
};

// Where a child dialog without a window is saved.
const CRect kNoWindowRect { 10, 10, 100, 100 };

} // namespace

void CThemeDialog::SaveLayout()
{
    const CString& section = m_Property.strSection;
    auto save = [&section](const CString& name, const CRect& rect) {
        SetConfigPos(section, name + L"(Pos)", rect.left, rect.top, rect.right, rect.bottom);
    };

    SaveDialogPos();
    for (int kind : kSavedKinds) {
        for (const auto& control : OwnedCtrls(kind)) {
            CWnd* window = control->GetWnd();
            CRect rect;
            if (window && window->GetSafeHwnd()) {
                window->GetWindowRect(&rect);
                ScreenToClient(&rect);
            }
            save(control->GetName(), rect);
        }
    }
    for (const ChildDialog& child : m_ChildDialogs) {
        // A child whose window is gone is not reached through its pointer: its name and child
        // flag as they were at registration stand in.
        const bool alive = ::IsWindow(child.hwnd) && CWnd::FromHandlePermanent(child.hwnd) == child.dialog;
        CRect rect = kNoWindowRect;
        if (alive)
            ::GetWindowRect(child.hwnd, &rect);
        if (alive ? child.dialog->IsChildDialog() : child.child)
            ScreenToClient(&rect);
        save(alive ? child.dialog->GetName() : child.name, rect);
    }
    for (const ST_NONE_THEME_CTRL& plain : m_NoneThemeCtrls) {
        CRect rect(plain.nLeft, plain.nTop, plain.nRight, plain.nBottom);
        if (::IsWindow(plain.hWnd))
            ::GetWindowRect(plain.hWnd, &rect);
        if (plain.nStyle & WS_CHILD)
            ScreenToClient(&rect);
        save(plain.strName, rect);
    }
}
