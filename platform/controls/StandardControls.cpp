/*
 * Registers the control window classes from one table that gives each class name its window
 * procedure and style. RegisterStandardControls skips names that are already registered, which
 * lets both InitCommonControls functions call it repeatedly. IsStandardControl works from the
 * window's own class name and does not consult the table.
 */
#include "controls/StandardControls.h"

#include "controls/ComboList.h"
#include "controls/ControlDefs.h"
#include "controls/ControlWindow.h"
#include "controls/ListViewDefs.h"
#include "controls/ToolTipDefs.h"
#include "core/TextCase.h"


namespace morvel {

namespace {

struct ControlClass {
    const wchar_t* name;
    // A function that returns the window procedure, called only when the class is registered.
    WNDPROC (*proc)();
    UINT style;
};

// Lists and buttons see double clicks as such; the rest take them as two presses.
constexpr ControlClass kControlClasses[] = {
    { WC_BUTTON, &ButtonWindowProc, CS_DBLCLKS | CS_PARENTDC },
    { WC_STATIC, &StaticWindowProc, CS_DBLCLKS | CS_PARENTDC },
    { WC_EDIT, &EditWindowProc, CS_DBLCLKS | CS_PARENTDC },
    { WC_LISTBOX, &ListBoxWindowProc, CS_DBLCLKS | CS_PARENTDC },
    { WC_COMBOBOX, &ComboBoxWindowProc, CS_DBLCLKS | CS_PARENTDC },
    { kComboListClass, &ComboListWindowProc, CS_DBLCLKS },
    { WC_SCROLLBAR, &ScrollBarWindowProc, CS_DBLCLKS | CS_PARENTDC },
    { TRACKBAR_CLASS, &TrackbarWindowProc, CS_DBLCLKS },
    { PROGRESS_CLASS, &ProgressWindowProc, 0 },
    { WC_LISTVIEW, &ListViewWindowProc, CS_DBLCLKS },
    { WC_HEADER, &HeaderWindowProc, CS_DBLCLKS },
    { TOOLTIPS_CLASS, &ToolTipWindowProc, 0 },
};

} // namespace

void RegisterStandardControls()
{
    for (const ControlClass& control : kControlClasses) {
        WNDCLASSEXW wc {};
        if (GetClassInfoExW(nullptr, control.name, &wc))
            continue;
        // The lookup above used wc as its output, so it is cleared before being filled in.
        wc = {};
        wc.cbSize = sizeof(wc);
        // CS_GLOBALCLASS makes the class available to every module of the process, not just the
        // registering one.
        wc.style = control.style | CS_GLOBALCLASS;
        wc.lpfnWndProc = control.proc();
        wc.cbWndExtra = kControlWindowExtra;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = control.name;
        RegisterClassExW(&wc);
    }
}

bool IsStandardControl(HWND hwnd, LPCWSTR className)
{
    wchar_t name[64] {};
    int length = GetClassNameW(hwnd, name, static_cast<int>(std::size(name)));
    // A failed name lookup gives length 0 and answers false, even for an empty className.
    return length > 0 && EqualsNoCase(name, className);
}

} // namespace morvel

void InitCommonControls()
{
    morvel::RegisterStandardControls();
}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init)
{
    if (!init || init->dwSize != sizeof(INITCOMMONCONTROLSEX))
        return FALSE;
    // dwICC is not consulted: any valid call registers the whole table.
    morvel::RegisterStandardControls();
    return TRUE;
}
