// System metrics, system parameters, monitor flags and the system cursor ids.
#pragma once

#include "core/LogFont.h"
#include "core/WinTypes.h"

// Index numbers for GetSystemMetrics, as Win32 defines them, so they must keep their values. The
// gaps are indexes without a name here.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CYVTHUMB = 9;
constexpr int SM_CXHTHUMB = 10;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXCURSOR = 13;
constexpr int SM_CYCURSOR = 14;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CYFULLSCREEN = 17;
constexpr int SM_CYVSCROLL = 20;
constexpr int SM_CXHSCROLL = 21;
constexpr int SM_SWAPBUTTON = 23;
constexpr int SM_CXMIN = 28;
constexpr int SM_CYMIN = 29;
constexpr int SM_CXSIZE = 30;
constexpr int SM_CYSIZE = 31;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_CXMINTRACK = 34;
constexpr int SM_CYMINTRACK = 35;
constexpr int SM_CXDOUBLECLK = 36;
constexpr int SM_CYDOUBLECLK = 37;
// Second names for the same numbers. GetSystemMetrics answers them through the original names;
// adding these as cases to its switch would repeat a label and fail to compile.
constexpr int SM_CXFIXEDFRAME = SM_CXDLGFRAME;
constexpr int SM_CYFIXEDFRAME = SM_CYDLGFRAME;
constexpr int SM_CXSIZEFRAME = SM_CXFRAME;
constexpr int SM_CYSIZEFRAME = SM_CYFRAME;
constexpr int SM_CMOUSEBUTTONS = 43;
constexpr int SM_CXEDGE = 45;
constexpr int SM_CYEDGE = 46;
constexpr int SM_CXSMICON = 49;
constexpr int SM_CYSMICON = 50;
constexpr int SM_CYSMCAPTION = 51;
constexpr int SM_CXMAXTRACK = 59;
constexpr int SM_CYMAXTRACK = 60;
constexpr int SM_CXMAXIMIZED = 61;
constexpr int SM_CYMAXIMIZED = 62;
constexpr int SM_CXMENUCHECK = 71;
constexpr int SM_CYMENUCHECK = 72;
constexpr int SM_MOUSEWHEELPRESENT = 75;
// The origin of the virtual screen can be negative, so it must be added when turning an offset
// within that screen into a screen position.
constexpr int SM_XVIRTUALSCREEN = 76;
constexpr int SM_YVIRTUALSCREEN = 77;
constexpr int SM_CXVIRTUALSCREEN = 78;
constexpr int SM_CYVIRTUALSCREEN = 79;
constexpr int SM_CMONITORS = 80;
constexpr int SM_SAMEDISPLAYFORMAT = 81;
constexpr int SM_CXFOCUSBORDER = 83;
constexpr int SM_CYFOCUSBORDER = 84;

// Action codes for SystemParametersInfoW. The get and set codes of a pair are separate numbers in
// no fixed order: here the set code is the lower one, for the wheel lines it is the higher.
constexpr UINT SPI_GETDRAGFULLWINDOWS = 0x0026;
constexpr UINT SPI_SETDRAGFULLWINDOWS = 0x0025;
constexpr UINT SPI_GETNONCLIENTMETRICS = 0x0029;
// Fills a RECT with the work area of the first monitor only; for another monitor, GetMonitorInfoW
// gives rcWork.
constexpr UINT SPI_GETWORKAREA = 0x0030;
constexpr UINT SPI_GETMOUSEHOVERWIDTH = 0x0062;
constexpr UINT SPI_GETMOUSEHOVERHEIGHT = 0x0064;
constexpr UINT SPI_GETMOUSEHOVERTIME = 0x0066;
constexpr UINT SPI_GETWHEELSCROLLLINES = 0x0068;
constexpr UINT SPI_SETWHEELSCROLLLINES = 0x0069;
// The wheel scroll lines value that means "a page per notch".
constexpr UINT WHEEL_PAGESCROLL = 0xFFFFFFFF;
// Bits for the last parameter of SystemParametersInfoW, which accepts them without acting on them.
constexpr UINT SPIF_UPDATEINIFILE = 0x0001;
constexpr UINT SPIF_SENDCHANGE = 0x0002;

// SPI_GETNONCLIENTMETRICS. cbSize holds the documented sizes, 504, or 500 for the older layout
// without iPaddedBorderWidth; the record itself is larger here, where WCHAR is 4 bytes.
struct NONCLIENTMETRICSW {
    // The caller sets this before the call, as it selects the layout; a value other than the two
    // sizes below makes the call fail.
    UINT cbSize;
    int iBorderWidth;
    int iScrollWidth;
    int iScrollHeight;
    int iCaptionWidth;
    int iCaptionHeight;
    LOGFONTW lfCaptionFont;
    int iSmCaptionWidth;
    int iSmCaptionHeight;
    LOGFONTW lfSmCaptionFont;
    int iMenuWidth;
    int iMenuHeight;
    LOGFONTW lfMenuFont;
    LOGFONTW lfStatusFont;
    LOGFONTW lfMessageFont;
    // Belongs to the newer layout only: a call with the older size leaves the caller's value as it
    // was.
    int iPaddedBorderWidth;
};
// Must not be replaced by sizeof. With 2-byte characters the record is eleven 4-byte numbers and
// five 92-byte fonts, 44 + 460 = 504; leaving out the last number gives 500.
constexpr UINT kNonClientMetricsSize = 504;
constexpr UINT kNonClientMetricsOldSize = 500;
using NONCLIENTMETRICS = NONCLIENTMETRICSW;

// The three defaults are alternatives compared for equality, not bits to combine.
constexpr DWORD MONITOR_DEFAULTTONULL = 0x00000000;
constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 0x00000001;
constexpr DWORD MONITOR_DEFAULTTONEAREST = 0x00000002;
constexpr DWORD MONITORINFOF_PRIMARY = 0x00000001;
// Counts the terminating null, so a device name has at most 31 characters.
constexpr int CCHDEVICENAME = 32;

// System cursors, passed to LoadCursor with no instance. Written as casts of constants, not as
// calls, so that they are set before any other file's tables of cursors are built.
inline const LPCWSTR IDC_ARROW = reinterpret_cast<LPCWSTR>(UINT_PTR { 32512 });
// These pointers are numbers in disguise, not strings: they may be compared and passed on, but
// reading through one would access an invalid address.
inline const LPCWSTR IDC_IBEAM = reinterpret_cast<LPCWSTR>(UINT_PTR { 32513 });
inline const LPCWSTR IDC_WAIT = reinterpret_cast<LPCWSTR>(UINT_PTR { 32514 });
inline const LPCWSTR IDC_CROSS = reinterpret_cast<LPCWSTR>(UINT_PTR { 32515 });
inline const LPCWSTR IDC_UPARROW = reinterpret_cast<LPCWSTR>(UINT_PTR { 32516 });
inline const LPCWSTR IDC_SIZE = reinterpret_cast<LPCWSTR>(UINT_PTR { 32640 });
inline const LPCWSTR IDC_ICON = reinterpret_cast<LPCWSTR>(UINT_PTR { 32641 });
inline const LPCWSTR IDC_SIZENWSE = reinterpret_cast<LPCWSTR>(UINT_PTR { 32642 });
inline const LPCWSTR IDC_SIZENESW = reinterpret_cast<LPCWSTR>(UINT_PTR { 32643 });
inline const LPCWSTR IDC_SIZEWE = reinterpret_cast<LPCWSTR>(UINT_PTR { 32644 });
inline const LPCWSTR IDC_SIZENS = reinterpret_cast<LPCWSTR>(UINT_PTR { 32645 });
inline const LPCWSTR IDC_SIZEALL = reinterpret_cast<LPCWSTR>(UINT_PTR { 32646 });
inline const LPCWSTR IDC_NO = reinterpret_cast<LPCWSTR>(UINT_PTR { 32648 });
inline const LPCWSTR IDC_HAND = reinterpret_cast<LPCWSTR>(UINT_PTR { 32649 });
inline const LPCWSTR IDC_APPSTARTING = reinterpret_cast<LPCWSTR>(UINT_PTR { 32650 });
inline const LPCWSTR IDC_HELP = reinterpret_cast<LPCWSTR>(UINT_PTR { 32651 });
