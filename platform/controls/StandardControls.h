// The standard control window classes: "Button", "Static", "Edit", "ListBox", "ComboBox",
// "ScrollBar", "ComboLBox", "msctls_trackbar32", "msctls_progress32", "SysListView32", "SysHeader32" and
// "tooltips_class32".
#pragma once

#include "core/WinTypes.h"
#include "user/WinUser.h"

struct INITCOMMONCONTROLSEX {
    DWORD dwSize;
    DWORD dwICC;
};
using LPINITCOMMONCONTROLSEX = INITCOMMONCONTROLSEX*;

constexpr DWORD ICC_LISTVIEW_CLASSES = 0x1;
constexpr DWORD ICC_TREEVIEW_CLASSES = 0x2;
constexpr DWORD ICC_BAR_CLASSES = 0x4;
constexpr DWORD ICC_TAB_CLASSES = 0x8;
constexpr DWORD ICC_UPDOWN_CLASS = 0x10;
constexpr DWORD ICC_PROGRESS_CLASS = 0x20;
constexpr DWORD ICC_HOTKEY_CLASS = 0x40;
constexpr DWORD ICC_ANIMATE_CLASS = 0x80;
constexpr DWORD ICC_WIN95_CLASSES = 0xFF;
constexpr DWORD ICC_STANDARD_CLASSES = 0x4000;

// Register every standard class that is not registered yet; callable any number of times.
void InitCommonControls();
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);

namespace morvel {

// Row height of list boxes and combo box lists until told otherwise (LB_SETITEMHEIGHT or an
// owner-drawn list's WM_MEASUREITEM).
inline constexpr int kDefaultListItemHeight = 16;

// Registers the standard classes that are missing; the dialog manager and the MFC layer call
// it before they create controls.
void RegisterStandardControls();

// True when the window belongs to the named class (case-insensitive).
bool IsStandardControl(HWND hwnd, LPCWSTR className);

WNDPROC ButtonWindowProc();
WNDPROC StaticWindowProc();
WNDPROC EditWindowProc();
WNDPROC ListBoxWindowProc();
WNDPROC ComboBoxWindowProc();
WNDPROC ScrollBarWindowProc();
WNDPROC TrackbarWindowProc();
WNDPROC ProgressWindowProc();
WNDPROC ListViewWindowProc();
WNDPROC HeaderWindowProc();

} // namespace morvel
