// The choice of a themed control kind for a dialog template's control, from its window class
// and style, and the default skin name of each kind.
#pragma once

#include "IThemeCtrl.h"

// The kind that replaces a template control of this window class and style; THEME_CTRL_NONE
// for classes that are not themed. Class names are compared exactly ("Button", "Static",
// "Edit", "ListBox", "ComboBox"), then searched for "_progress", "_trackbar" and
// "SysListView32". Scroll bars, grids and menus are never chosen.
int ThemeCtrlKindOf(const CString& className, DWORD style);

// The kind's default skin name filled with a number ("Btn0"); empty for kind 0.
CString ThemeCtrlDefaultName(int kind, int number);
