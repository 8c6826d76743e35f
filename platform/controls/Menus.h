// Menus as data: a menu is a list of items (commands, separators and popups that hold menus of
// their own), reached through a handle that stays valid until the menu is destroyed. Menus are
// loaded from templates registered by id (MenuTemplate.h) or built with CreatePopupMenu and
// AppendMenu. Destroying a menu destroys the popups it holds.
#pragma once

#include "core/WinTypes.h"

// Item flags (AppendMenu) and states (GetMenuState).
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT MFT_RADIOCHECK = 0x0200;

HMENU CreateMenu();
HMENU CreatePopupMenu();
// A popup item takes `idOrPopup` as the handle of the menu it opens; the menu then owns it.
BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCWSTR text);
inline BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCWSTR text) { return AppendMenuW(menu, flags, idOrPopup, text); }
HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name);
inline HMENU LoadMenu(HINSTANCE instance, LPCWSTR name) { return LoadMenuW(instance, name); }
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);

// -1 for a handle that names no menu.
int GetMenuItemCount(HMENU menu);
// The popup at a position, or null.
HMENU GetSubMenu(HMENU menu, int position);
// The command id at a position; 0xFFFFFFFF for a popup or a position out of range, 0 for a separator.
UINT GetMenuItemID(HMENU menu, int position);
// The item's text copied into the buffer (cut to size - 1 characters); the text's length.
// A null buffer or a size of 0 asks for the length only.
int GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int size, UINT flags);
inline int GetMenuString(HMENU menu, UINT item, LPWSTR buffer, int size, UINT flags) { return GetMenuStringW(menu, item, buffer, size, flags); }
// The item's MF_ flags (for a popup, its item count in the high byte); 0xFFFFFFFF when missing.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);

// By command these search popups too, and act on the first item with the id.
// The previous MF_CHECKED or MF_GRAYED|MF_DISABLED state, or 0xFFFFFFFF when the item is missing.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);
BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable);
// Checks `check` with a radio mark and unchecks the other items of first..last in the same menu.
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);
