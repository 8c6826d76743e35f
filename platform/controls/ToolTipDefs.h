// The tooltip control ("tooltips_class32"): styles, messages, notifications and the tool
// record, with the values the Windows documentation gives them.
#pragma once

#include "core/WinTypes.h"
#include "user/WinUser.h"

inline constexpr const wchar_t* TOOLTIPS_CLASSW = L"tooltips_class32";
inline constexpr const wchar_t* TOOLTIPS_CLASS = TOOLTIPS_CLASSW;

// Style bits, each a separate bit so that they can be combined in the window's style; TextFormat
// reads TTS_NOPREFIX from there.
constexpr DWORD TTS_ALWAYSTIP = 0x01;
constexpr DWORD TTS_NOPREFIX = 0x02;
constexpr DWORD TTS_NOANIMATE = 0x10;
constexpr DWORD TTS_NOFADE = 0x20;
constexpr DWORD TTS_BALLOON = 0x40;

// With this flag a tool's uId holds a window handle and the whole of that window is the tool;
// without it uId is a plain number and rect bounds the tool.
constexpr UINT TTF_IDISHWND = 0x0001;
constexpr UINT TTF_CENTERTIP = 0x0002;
constexpr UINT TTF_RTLREADING = 0x0004;
constexpr UINT TTF_SUBCLASS = 0x0010;
constexpr UINT TTF_TRACK = 0x0020;
constexpr UINT TTF_ABSOLUTE = 0x0080;
constexpr UINT TTF_TRANSPARENT = 0x0100;

// Selectors passed in wParam of TTM_SETDELAYTIME and TTM_GETDELAYTIME. Setting TTDT_AUTOMATIC
// derives all three delays from one value; getting it answers the initial delay.
constexpr DWORD TTDT_AUTOMATIC = 0;
constexpr DWORD TTDT_RESHOW = 1;
constexpr DWORD TTDT_AUTOPOP = 2;
constexpr DWORD TTDT_INITIAL = 3;

// Messages from WM_USER up have a meaning private to the window class, so the same number sent to
// another class asks for something else.
constexpr UINT TTM_ACTIVATE = WM_USER + 1;
constexpr UINT TTM_SETDELAYTIME = WM_USER + 3;
constexpr UINT TTM_RELAYEVENT = WM_USER + 7;
constexpr UINT TTM_GETTOOLCOUNT = WM_USER + 13;
constexpr UINT TTM_SETTIPBKCOLOR = WM_USER + 19;
constexpr UINT TTM_SETTIPTEXTCOLOR = WM_USER + 20;
constexpr UINT TTM_GETDELAYTIME = WM_USER + 21;
constexpr UINT TTM_GETTIPBKCOLOR = WM_USER + 22;
constexpr UINT TTM_GETTIPTEXTCOLOR = WM_USER + 23;
constexpr UINT TTM_SETMAXTIPWIDTH = WM_USER + 24;
constexpr UINT TTM_GETMAXTIPWIDTH = WM_USER + 25;
constexpr UINT TTM_SETMARGIN = WM_USER + 26;
constexpr UINT TTM_GETMARGIN = WM_USER + 27;
constexpr UINT TTM_POP = WM_USER + 28;
constexpr UINT TTM_UPDATE = WM_USER + 29;
constexpr UINT TTM_ADDTOOLW = WM_USER + 50;
constexpr UINT TTM_DELTOOLW = WM_USER + 51;
constexpr UINT TTM_NEWTOOLRECTW = WM_USER + 52;
constexpr UINT TTM_GETTOOLINFOW = WM_USER + 53;
constexpr UINT TTM_GETTEXTW = WM_USER + 56;
constexpr UINT TTM_UPDATETIPTEXTW = WM_USER + 57;
constexpr UINT TTM_ADDTOOL = TTM_ADDTOOLW;
constexpr UINT TTM_DELTOOL = TTM_DELTOOLW;
constexpr UINT TTM_NEWTOOLRECT = TTM_NEWTOOLRECTW;
constexpr UINT TTM_GETTOOLINFO = TTM_GETTOOLINFOW;
constexpr UINT TTM_GETTEXT = TTM_GETTEXTW;
constexpr UINT TTM_UPDATETIPTEXT = TTM_UPDATETIPTEXTW;

// WM_NOTIFY codes sent to the tool's window.
constexpr UINT TTN_FIRST = static_cast<UINT>(-520);
// Counts down from the first code in unsigned arithmetic: -520 is 0xFFFFFDF8, so TTN_SHOW is
// 0xFFFFFDF7 and TTN_POP 0xFFFFFDF6.
constexpr UINT TTN_SHOW = TTN_FIRST - 1;
constexpr UINT TTN_POP = TTN_FIRST - 2;

// A tool text the owner answers on request; this control shows no tip for it.
inline LPWSTR const LPSTR_TEXTCALLBACKW = reinterpret_cast<LPWSTR>(static_cast<intptr_t>(-1));

// Passed by pointer in lParam, so field order and types must match what callers of the Windows
// control lay out. hwnd and uId together are the key that finds a tool again.
struct TTTOOLINFOW {
    UINT cbSize { sizeof(TTTOOLINFOW) };
    UINT uFlags { 0 };
    HWND hwnd { nullptr };
    UINT_PTR uId { 0 };
    RECT rect {};
    HINSTANCE hinst { nullptr };
    // Input when a tool is added or its text updated; for TTM_GETTEXTW and TTM_GETTOOLINFOW it is
    // the caller's buffer that receives the text.
    LPWSTR lpszText { nullptr };
    LPARAM lParam { 0 };
    void* lpReserved { nullptr };
};
using TOOLINFOW = TTTOOLINFOW;
using TOOLINFO = TTTOOLINFOW;
using LPTOOLINFOW = TTTOOLINFOW*;
using LPTOOLINFO = TTTOOLINFOW*;

namespace morvel {

WNDPROC ToolTipWindowProc();

} // namespace morvel
