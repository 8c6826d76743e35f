// Styles, messages, notification codes and records of the standard controls, with the
// numeric values the Windows documentation gives them (skin files and templates carry them).
#pragma once

#include "core/WinTypes.h"
// CLR_NONE and CLR_DEFAULT come with the drawing types.
#include "gdi/GdiTypes.h"
#include "user/WinUser.h"

// Class names as templates and CreateWindowExW name them.
inline constexpr const wchar_t* WC_BUTTON = L"Button";
// Window class names are matched without regard to case, so a template that says "STATIC" finds
// this class too.
inline constexpr const wchar_t* WC_STATIC = L"Static";
inline constexpr const wchar_t* WC_EDIT = L"Edit";
inline constexpr const wchar_t* WC_LISTBOX = L"ListBox";
inline constexpr const wchar_t* WC_COMBOBOX = L"ComboBox";
inline constexpr const wchar_t* WC_SCROLLBAR = L"ScrollBar";
inline constexpr const wchar_t* TRACKBAR_CLASS = L"msctls_trackbar32";
inline constexpr const wchar_t* PROGRESS_CLASS = L"msctls_progress32";
inline constexpr const wchar_t* WC_LISTVIEW = L"SysListView32";
inline constexpr const wchar_t* WC_HEADER = L"SysHeader32";

// Button
constexpr DWORD BS_PUSHBUTTON = 0x0;
constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
constexpr DWORD BS_CHECKBOX = 0x2;
// The button kinds are numbers, not flags: 0x3 also contains the bits of BS_DEFPUSHBUTTON and
// BS_CHECKBOX, so testing a single bit picks out the wrong kinds.
constexpr DWORD BS_AUTOCHECKBOX = 0x3;
constexpr DWORD BS_RADIOBUTTON = 0x4;
constexpr DWORD BS_3STATE = 0x5;
constexpr DWORD BS_AUTO3STATE = 0x6;
constexpr DWORD BS_GROUPBOX = 0x7;
constexpr DWORD BS_USERBUTTON = 0x8;
constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
constexpr DWORD BS_PUSHBOX = 0xA;
constexpr DWORD BS_OWNERDRAW = 0xB;
// Apply this mask before comparing with a kind. A style of 0x2003 masks to 0x3, BS_AUTOCHECKBOX,
// with BS_MULTILINE set aside.
constexpr DWORD BS_TYPEMASK = 0xF;
constexpr DWORD BS_LEFTTEXT = 0x20;
// Zero cannot be tested with &; a button shows text when neither BS_ICON nor BS_BITMAP is set.
constexpr DWORD BS_TEXT = 0x0;
constexpr DWORD BS_ICON = 0x40;
constexpr DWORD BS_BITMAP = 0x80;
constexpr DWORD BS_LEFT = 0x100;
constexpr DWORD BS_RIGHT = 0x200;
// Both horizontal bits together, 0x100 | 0x200. Compare the masked value with BS_CENTER before
// testing BS_LEFT or BS_RIGHT alone, or a centred button passes as left aligned.
constexpr DWORD BS_CENTER = 0x300;
constexpr DWORD BS_TOP = 0x400;
constexpr DWORD BS_BOTTOM = 0x800;
// Built like BS_CENTER: 0x400 | 0x800, so the pair has to be compared as a whole.
constexpr DWORD BS_VCENTER = 0xC00;
constexpr DWORD BS_PUSHLIKE = 0x1000;
constexpr DWORD BS_MULTILINE = 0x2000;
constexpr DWORD BS_NOTIFY = 0x4000;
constexpr DWORD BS_FLAT = 0x8000;

constexpr UINT BM_GETCHECK = 0xF0;
constexpr UINT BM_SETCHECK = 0xF1;
constexpr UINT BM_GETSTATE = 0xF2;
constexpr UINT BM_SETSTATE = 0xF3;
constexpr UINT BM_SETSTYLE = 0xF4;
constexpr UINT BM_CLICK = 0xF5;
constexpr UINT BM_GETIMAGE = 0xF6;
constexpr UINT BM_SETIMAGE = 0xF7;

constexpr UINT BST_UNCHECKED = 0x0;
constexpr UINT BST_CHECKED = 0x1;
constexpr UINT BST_INDETERMINATE = 0x2;
// From here on the values are separate bits that join the check state in a BM_GETSTATE answer. A
// checked button held down gives 0x1 | 0x4 = 0x5, so mask with 0x3 to get the check state back.
constexpr UINT BST_PUSHED = 0x4;
constexpr UINT BST_FOCUS = 0x8;

constexpr UINT BN_CLICKED = 0;
constexpr UINT BN_PAINT = 1;
constexpr UINT BN_HILITE = 2;
constexpr UINT BN_UNHILITE = 3;
constexpr UINT BN_DISABLE = 4;
constexpr UINT BN_DOUBLECLICKED = 5;
// The same number under a second name; a switch that lists both names as cases does not compile.
constexpr UINT BN_PUSHED = BN_HILITE;
constexpr UINT BN_UNPUSHED = BN_UNHILITE;
constexpr UINT BN_DBLCLK = BN_DOUBLECLICKED;
constexpr UINT BN_SETFOCUS = 6;
constexpr UINT BN_KILLFOCUS = 7;

// Static
constexpr DWORD SS_LEFT = 0x0;
constexpr DWORD SS_CENTER = 0x1;
constexpr DWORD SS_RIGHT = 0x2;
constexpr DWORD SS_ICON = 0x3;
constexpr DWORD SS_BLACKRECT = 0x4;
constexpr DWORD SS_GRAYRECT = 0x5;
constexpr DWORD SS_WHITERECT = 0x6;
constexpr DWORD SS_BLACKFRAME = 0x7;
constexpr DWORD SS_GRAYFRAME = 0x8;
constexpr DWORD SS_WHITEFRAME = 0x9;
constexpr DWORD SS_SIMPLE = 0xB;
constexpr DWORD SS_LEFTNOWORDWRAP = 0xC;
constexpr DWORD SS_OWNERDRAW = 0xD;
constexpr DWORD SS_BITMAP = 0xE;
constexpr DWORD SS_ETCHEDHORZ = 0x10;
constexpr DWORD SS_ETCHEDVERT = 0x11;
constexpr DWORD SS_ETCHEDFRAME = 0x12;
// Five bits, one more than the button mask, because the etched kinds start at 0x10. With 0xF,
// SS_ETCHEDFRAME (0x12) would come out as 0x2, SS_RIGHT.
constexpr DWORD SS_TYPEMASK = 0x1F;
constexpr DWORD SS_NOPREFIX = 0x80;
constexpr DWORD SS_NOTIFY = 0x100;
constexpr DWORD SS_CENTERIMAGE = 0x200;
constexpr DWORD SS_RIGHTJUST = 0x400;
constexpr DWORD SS_SUNKEN = 0x1000;
constexpr DWORD SS_ENDELLIPSIS = 0x4000;

constexpr UINT STM_SETICON = 0x170;
constexpr UINT STM_GETICON = 0x171;
constexpr UINT STM_SETIMAGE = 0x172;
constexpr UINT STM_GETIMAGE = 0x173;
constexpr UINT STN_CLICKED = 0;
constexpr UINT STN_DBLCLK = 1;

// Edit
constexpr DWORD ES_LEFT = 0x0;
constexpr DWORD ES_CENTER = 0x1;
constexpr DWORD ES_RIGHT = 0x2;
constexpr DWORD ES_MULTILINE = 0x4;
constexpr DWORD ES_UPPERCASE = 0x8;
constexpr DWORD ES_LOWERCASE = 0x10;
constexpr DWORD ES_PASSWORD = 0x20;
constexpr DWORD ES_AUTOVSCROLL = 0x40;
constexpr DWORD ES_AUTOHSCROLL = 0x80;
constexpr DWORD ES_NOHIDESEL = 0x100;
constexpr DWORD ES_READONLY = 0x800;
constexpr DWORD ES_WANTRETURN = 0x1000;
constexpr DWORD ES_NUMBER = 0x2000;

constexpr UINT EM_GETSEL = 0xB0;
constexpr UINT EM_SETSEL = 0xB1;
constexpr UINT EM_GETRECT = 0xB2;
constexpr UINT EM_SCROLLCARET = 0xB7;
constexpr UINT EM_GETMODIFY = 0xB8;
constexpr UINT EM_SETMODIFY = 0xB9;
constexpr UINT EM_GETLINECOUNT = 0xBA;
constexpr UINT EM_LINEINDEX = 0xBB;
constexpr UINT EM_LINELENGTH = 0xC1;
constexpr UINT EM_REPLACESEL = 0xC2;
constexpr UINT EM_GETLINE = 0xC4;
constexpr UINT EM_LIMITTEXT = 0xC5;
// An alias, so one case label serves both names.
constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
constexpr UINT EM_CANUNDO = 0xC6;
constexpr UINT EM_UNDO = 0xC7;
constexpr UINT EM_LINEFROMCHAR = 0xC9;
constexpr UINT EM_SETPASSWORDCHAR = 0xCC;
constexpr UINT EM_EMPTYUNDOBUFFER = 0xCD;
constexpr UINT EM_SETREADONLY = 0xCF;
constexpr UINT EM_GETPASSWORDCHAR = 0xD2;
constexpr UINT EM_SETMARGINS = 0xD3;
constexpr UINT EM_GETMARGINS = 0xD4;
constexpr UINT EM_GETLIMITTEXT = 0xD5;

// Edit codes travel in the high word of WM_COMMAND's wParam. This value equals kComboListChosen,
// so a window that hears from both an edit and a drop-down list must tell the senders apart by the
// handle in lParam before reading the code.
constexpr UINT EN_SETFOCUS = 0x100;
constexpr UINT EN_KILLFOCUS = 0x200;
constexpr UINT EN_CHANGE = 0x300;
constexpr UINT EN_UPDATE = 0x400;
constexpr UINT EN_ERRSPACE = 0x500;
constexpr UINT EN_MAXTEXT = 0x501;
constexpr UINT EN_HSCROLL = 0x601;
constexpr UINT EN_VSCROLL = 0x602;

// List box
constexpr DWORD LBS_NOTIFY = 0x1;
constexpr DWORD LBS_SORT = 0x2;
constexpr DWORD LBS_NOREDRAW = 0x4;
constexpr DWORD LBS_MULTIPLESEL = 0x8;
constexpr DWORD LBS_OWNERDRAWFIXED = 0x10;
constexpr DWORD LBS_OWNERDRAWVARIABLE = 0x20;
// Matters together with the owner-draw styles: without it an owner-drawn list keeps the caller's
// item value in place of a string copy, and LB_ADDSTRING's lParam is not treated as text.
constexpr DWORD LBS_HASSTRINGS = 0x40;
constexpr DWORD LBS_USETABSTOPS = 0x80;
constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x100;
constexpr DWORD LBS_MULTICOLUMN = 0x200;
constexpr DWORD LBS_WANTKEYBOARDINPUT = 0x400;
constexpr DWORD LBS_EXTENDEDSEL = 0x800;
constexpr DWORD LBS_DISABLENOSCROLL = 0x1000;
constexpr DWORD LBS_NODATA = 0x2000;
constexpr DWORD LBS_NOSEL = 0x4000;
constexpr DWORD LBS_COMBOBOX = 0x8000;

constexpr UINT LB_ADDSTRING = 0x180;
constexpr UINT LB_INSERTSTRING = 0x181;
constexpr UINT LB_DELETESTRING = 0x182;
constexpr UINT LB_RESETCONTENT = 0x184;
constexpr UINT LB_SETSEL = 0x185;
constexpr UINT LB_SETCURSEL = 0x186;
constexpr UINT LB_GETSEL = 0x187;
constexpr UINT LB_GETCURSEL = 0x188;
constexpr UINT LB_GETTEXT = 0x189;
constexpr UINT LB_GETTEXTLEN = 0x18A;
constexpr UINT LB_GETCOUNT = 0x18B;
constexpr UINT LB_SELECTSTRING = 0x18C;
constexpr UINT LB_GETTOPINDEX = 0x18E;
constexpr UINT LB_FINDSTRING = 0x18F;
constexpr UINT LB_GETSELCOUNT = 0x190;
constexpr UINT LB_GETSELITEMS = 0x191;
constexpr UINT LB_SETTOPINDEX = 0x197;
constexpr UINT LB_GETITEMRECT = 0x198;
constexpr UINT LB_GETITEMDATA = 0x199;
constexpr UINT LB_SETITEMDATA = 0x19A;
constexpr UINT LB_SETCARETINDEX = 0x19E;
constexpr UINT LB_GETCARETINDEX = 0x19F;
constexpr UINT LB_SETITEMHEIGHT = 0x1A0;
constexpr UINT LB_GETITEMHEIGHT = 0x1A1;
constexpr UINT LB_FINDSTRINGEXACT = 0x1A2;
constexpr UINT LB_GETHORIZONTALEXTENT = 0x193;
constexpr UINT LB_SETHORIZONTALEXTENT = 0x194;
// The answer packs the item index in the low word and a flag in the high word that is non-zero
// when the point lies outside the client area. ComboListProc tests that flag before it uses the
// index; the index is thus limited to 16 bits.
constexpr UINT LB_ITEMFROMPOINT = 0x1A9;

constexpr int LB_OKAY = 0;
// Compare as a signed value. Index 0 is a valid item, so a test for zero or for "not true" does
// not detect a failure.
constexpr int LB_ERR = -1;
constexpr int LB_ERRSPACE = -2;

// As a UINT this is 0xFFFFFFFE, but MAKEWPARAM keeps 16 bits of the code, so a receiver that takes
// HIWORD(wParam) sees 0xFFFE and must narrow the constant before comparing.
constexpr UINT LBN_ERRSPACE = static_cast<UINT>(-2);
constexpr UINT LBN_SELCHANGE = 1;
constexpr UINT LBN_DBLCLK = 2;
constexpr UINT LBN_SELCANCEL = 3;
constexpr UINT LBN_SETFOCUS = 4;
// Also sent by ComboListProc to the combo box when the drop-down list loses the focus, next to its
// own two codes, so those must not take this value.
constexpr UINT LBN_KILLFOCUS = 5;

// Combo box
constexpr DWORD CBS_SIMPLE = 0x1;
constexpr DWORD CBS_DROPDOWN = 0x2;
// The union of CBS_SIMPLE and CBS_DROPDOWN. Mask the style with 0x3 and compare the number;
// testing the CBS_DROPDOWN bit alone is also true for a list without an edit part.
constexpr DWORD CBS_DROPDOWNLIST = 0x3;
constexpr DWORD CBS_OWNERDRAWFIXED = 0x10;
constexpr DWORD CBS_OWNERDRAWVARIABLE = 0x20;
constexpr DWORD CBS_AUTOHSCROLL = 0x40;
constexpr DWORD CBS_SORT = 0x100;
constexpr DWORD CBS_HASSTRINGS = 0x200;
constexpr DWORD CBS_NOINTEGRALHEIGHT = 0x400;
constexpr DWORD CBS_DISABLENOSCROLL = 0x800;

constexpr UINT CB_GETEDITSEL = 0x140;
constexpr UINT CB_LIMITTEXT = 0x141;
constexpr UINT CB_SETEDITSEL = 0x142;
constexpr UINT CB_ADDSTRING = 0x143;
constexpr UINT CB_DELETESTRING = 0x144;
constexpr UINT CB_GETCOUNT = 0x146;
constexpr UINT CB_GETCURSEL = 0x147;
constexpr UINT CB_GETLBTEXT = 0x148;
constexpr UINT CB_GETLBTEXTLEN = 0x149;
constexpr UINT CB_INSERTSTRING = 0x14A;
constexpr UINT CB_RESETCONTENT = 0x14B;
constexpr UINT CB_FINDSTRING = 0x14C;
constexpr UINT CB_SELECTSTRING = 0x14D;
constexpr UINT CB_SETCURSEL = 0x14E;
constexpr UINT CB_SHOWDROPDOWN = 0x14F;
constexpr UINT CB_GETITEMDATA = 0x150;
constexpr UINT CB_SETITEMDATA = 0x151;
constexpr UINT CB_SETITEMHEIGHT = 0x153;
constexpr UINT CB_GETITEMHEIGHT = 0x154;
constexpr UINT CB_GETDROPPEDSTATE = 0x157;
constexpr UINT CB_FINDSTRINGEXACT = 0x158;
constexpr UINT CB_GETHORIZONTALEXTENT = 0x15D;
constexpr UINT CB_SETHORIZONTALEXTENT = 0x15E;
constexpr UINT CB_GETDROPPEDWIDTH = 0x15F;
constexpr UINT CB_SETDROPPEDWIDTH = 0x160;

constexpr int CB_OKAY = 0;
constexpr int CB_ERR = -1;
constexpr int CB_ERRSPACE = -2;

// Cut to 0xFFFF in the high word of wParam, as with LBN_ERRSPACE, though that one starts from -2.
constexpr UINT CBN_ERRSPACE = static_cast<UINT>(-1);
constexpr UINT CBN_SELCHANGE = 1;
constexpr UINT CBN_DBLCLK = 2;
// From here the numbers part from the list box codes: 3 is LBN_SELCANCEL there, 4 is LBN_SETFOCUS
// and 5 is LBN_KILLFOCUS. A combo box that passes on what its list reports has to translate the
// code, not copy it.
constexpr UINT CBN_SETFOCUS = 3;
constexpr UINT CBN_KILLFOCUS = 4;
constexpr UINT CBN_EDITCHANGE = 5;
constexpr UINT CBN_EDITUPDATE = 6;
constexpr UINT CBN_DROPDOWN = 7;
constexpr UINT CBN_CLOSEUP = 8;
constexpr UINT CBN_SELENDOK = 9;
constexpr UINT CBN_SELENDCANCEL = 10;

// Scroll bar
constexpr DWORD SBS_HORZ = 0x0;
constexpr DWORD SBS_VERT = 0x1;

constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
// Names a scroll bar that is a window of its own; SB_HORZ and SB_VERT mean the bars in a window's
// frame.
constexpr int SB_CTL = 2;
constexpr int SB_BOTH = 3;

constexpr UINT SB_LINEUP = 0;
// Horizontal names repeat the vertical numbers, so a handler learns the direction from WM_HSCROLL
// or WM_VSCROLL and not from the code.
constexpr UINT SB_LINELEFT = 0;
constexpr UINT SB_LINEDOWN = 1;
constexpr UINT SB_LINERIGHT = 1;
constexpr UINT SB_PAGEUP = 2;
constexpr UINT SB_PAGELEFT = 2;
constexpr UINT SB_PAGEDOWN = 3;
constexpr UINT SB_PAGERIGHT = 3;
constexpr UINT SB_THUMBPOSITION = 4;
constexpr UINT SB_THUMBTRACK = 5;
constexpr UINT SB_TOP = 6;
constexpr UINT SB_LEFT = 6;
constexpr UINT SB_BOTTOM = 7;
constexpr UINT SB_RIGHT = 7;
constexpr UINT SB_ENDSCROLL = 8;

constexpr UINT SBM_SETPOS = 0xE0;
constexpr UINT SBM_GETPOS = 0xE1;
constexpr UINT SBM_SETRANGE = 0xE2;
constexpr UINT SBM_GETRANGE = 0xE3;
constexpr UINT SBM_SETRANGEREDRAW = 0xE6;
constexpr UINT SBM_SETSCROLLINFO = 0xE9;
constexpr UINT SBM_GETSCROLLINFO = 0xEA;

constexpr UINT SIF_RANGE = 0x1;
constexpr UINT SIF_PAGE = 0x2;
constexpr UINT SIF_POS = 0x4;
constexpr UINT SIF_DISABLENOSCROLL = 0x8;
constexpr UINT SIF_TRACKPOS = 0x10;
// Comes to 0x17. SIF_DISABLENOSCROLL (0x8) is left out because it asks for a behaviour and names
// no field, so add it separately when wanted.
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

// Seven four-byte members, 28 bytes. The caller sets cbSize and fMask first; fMask says which of
// the others are read or filled in.
struct SCROLLINFO {
    UINT cbSize;
    UINT fMask;
    int nMin;
    int nMax;
    // Shortens the reachable range, as nMax is inclusive: with nMin 0, nMax 99 and nPage 10 the
    // last position is 99 - 10 + 1 = 90.
    UINT nPage;
    int nPos;
    int nTrackPos;
};
using LPSCROLLINFO = SCROLLINFO*;
using LPCSCROLLINFO = const SCROLLINFO*;

// Track bar (slider)
constexpr DWORD TBS_AUTOTICKS = 0x1;
constexpr DWORD TBS_VERT = 0x2;
// The zero styles name defaults and cannot be tested with &; a bar is horizontal when TBS_VERT is
// clear.
constexpr DWORD TBS_HORZ = 0x0;
constexpr DWORD TBS_TOP = 0x4;
constexpr DWORD TBS_BOTTOM = 0x0;
// Shares its bit with TBS_TOP. Which side 0x4 means depends on TBS_VERT, so look at the
// orientation first.
constexpr DWORD TBS_LEFT = 0x4;
constexpr DWORD TBS_RIGHT = 0x0;
constexpr DWORD TBS_BOTH = 0x8;
constexpr DWORD TBS_NOTICKS = 0x10;
constexpr DWORD TBS_ENABLESELRANGE = 0x20;
constexpr DWORD TBS_FIXEDLENGTH = 0x40;
constexpr DWORD TBS_NOTHUMB = 0x80;
constexpr DWORD TBS_TOOLTIPS = 0x100;

// Track bar messages start at WM_USER, where numbers are private to a window class: 0x405 sets the
// position here but is PBM_STEPIT for a progress bar. Send them to a window of the right class.
constexpr UINT TBM_GETPOS = 0x400;
constexpr UINT TBM_GETRANGEMIN = 0x401;
constexpr UINT TBM_GETRANGEMAX = 0x402;
constexpr UINT TBM_SETPOS = 0x405;
constexpr UINT TBM_SETRANGE = 0x406;
constexpr UINT TBM_SETRANGEMIN = 0x407;
constexpr UINT TBM_SETRANGEMAX = 0x408;
constexpr UINT TBM_SETTICFREQ = 0x414;
constexpr UINT TBM_SETPAGESIZE = 0x415;
constexpr UINT TBM_GETPAGESIZE = 0x416;
constexpr UINT TBM_SETLINESIZE = 0x417;
constexpr UINT TBM_GETLINESIZE = 0x418;

// These match the SB_ codes 0 to 8 number for number, and a track bar reports them through the
// scroll messages. A handler needs lParam, the control's handle, to know which control is
// speaking.
constexpr UINT TB_LINEUP = 0;
constexpr UINT TB_LINEDOWN = 1;
constexpr UINT TB_PAGEUP = 2;
constexpr UINT TB_PAGEDOWN = 3;
constexpr UINT TB_THUMBPOSITION = 4;
constexpr UINT TB_THUMBTRACK = 5;
constexpr UINT TB_TOP = 6;
constexpr UINT TB_BOTTOM = 7;
constexpr UINT TB_ENDTRACK = 8;

// Progress bar
constexpr DWORD PBS_SMOOTH = 0x1;
constexpr DWORD PBS_VERTICAL = 0x4;

constexpr UINT PBM_SETRANGE = 0x401;
constexpr UINT PBM_SETPOS = 0x402;
constexpr UINT PBM_DELTAPOS = 0x403;
constexpr UINT PBM_SETSTEP = 0x404;
constexpr UINT PBM_STEPIT = 0x405;
// Takes the two limits as full integers in wParam and lParam, whereas PBM_SETRANGE packs both into
// the 16-bit halves of lParam and cannot carry a limit such as 100000.
constexpr UINT PBM_SETRANGE32 = 0x406;
constexpr UINT PBM_GETRANGE = 0x407;
constexpr UINT PBM_GETPOS = 0x408;
constexpr UINT PBM_SETBARCOLOR = 0x409;
constexpr UINT PBM_SETBKCOLOR = 0x2001;

// Signed and full width, so it can return limits set through PBM_SETRANGE32, negative ones
// included.
struct PBRANGE {
    int iLow;
    int iHigh;
};

// Common control notifications (WM_NOTIFY codes)
constexpr UINT NM_OUTOFMEMORY = static_cast<UINT>(-1);
// Negative codes become large unsigned ones, here 0xFFFFFFFE. They travel in NMHDR's code member
// and not in half of wParam, so the full value can be compared.
constexpr UINT NM_CLICK = static_cast<UINT>(-2);
constexpr UINT NM_DBLCLK = static_cast<UINT>(-3);
constexpr UINT NM_RETURN = static_cast<UINT>(-4);
constexpr UINT NM_RCLICK = static_cast<UINT>(-5);
constexpr UINT NM_RDBLCLK = static_cast<UINT>(-6);
constexpr UINT NM_SETFOCUS = static_cast<UINT>(-7);
constexpr UINT NM_KILLFOCUS = static_cast<UINT>(-8);
constexpr UINT NM_CUSTOMDRAW = static_cast<UINT>(-12);
constexpr UINT NM_HOVER = static_cast<UINT>(-13);
constexpr UINT NM_RELEASEDCAPTURE = static_cast<UINT>(-16);

// Owner drawing
constexpr UINT ODT_MENU = 1;
constexpr UINT ODT_LISTBOX = 2;
constexpr UINT ODT_COMBOBOX = 3;
constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODT_STATIC = 5;
constexpr UINT ODT_HEADER = 100;
constexpr UINT ODT_LISTVIEW = 102;

constexpr UINT ODA_DRAWENTIRE = 0x1;
constexpr UINT ODA_SELECT = 0x2;
constexpr UINT ODA_FOCUS = 0x4;

constexpr UINT ODS_SELECTED = 0x1;
constexpr UINT ODS_GRAYED = 0x2;
constexpr UINT ODS_DISABLED = 0x4;
constexpr UINT ODS_CHECKED = 0x8;
constexpr UINT ODS_FOCUS = 0x10;
constexpr UINT ODS_DEFAULT = 0x20;
constexpr UINT ODS_HOTLIGHT = 0x40;

// Handed to the owner by pointer in WM_DRAWITEM and valid during that message. On 64-bit targets
// four bytes of padding follow itemState to align the handle, so keep the member order and types.
struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    // An empty list that has the focus reports -1 here, 0xFFFFFFFF as a UINT; check for it before
    // using the value as an index.
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    ULONG_PTR itemData;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

// Works in the other direction from DRAWITEMSTRUCT: the owner writes itemWidth and itemHeight, and
// the control reads them after the message returns.
struct MEASUREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemWidth;
    UINT itemHeight;
    ULONG_PTR itemData;
};
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;

struct DELETEITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    HWND hwndItem;
    ULONG_PTR itemData;
};
using LPDELETEITEMSTRUCT = DELETEITEMSTRUCT*;

// Carries two items for a sorted owner-drawn list; the owner answers -1, 0 or 1 for the first
// sorting before, equal to or after the second.
struct COMPAREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    HWND hwndItem;
    UINT itemID1;
    ULONG_PTR itemData1;
    UINT itemID2;
    ULONG_PTR itemData2;
    DWORD dwLocaleId;
};
using LPCOMPAREITEMSTRUCT = COMPAREITEMSTRUCT*;

// Custom drawing (NM_CUSTOMDRAW): the stages a control reports and what the parent answers.
constexpr DWORD CDDS_PREPAINT = 0x1;
constexpr DWORD CDDS_POSTPAINT = 0x2;
constexpr DWORD CDDS_PREERASE = 0x3;
constexpr DWORD CDDS_POSTERASE = 0x4;
constexpr DWORD CDDS_ITEM = 0x10000;
// A stage is a base number plus the item bit, 0x10001 here. Compare the whole value: CDDS_PREERASE
// is 0x3, so the low stages are not separate bits.
constexpr DWORD CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT;
constexpr DWORD CDDS_ITEMPOSTPAINT = CDDS_ITEM | CDDS_POSTPAINT;
// Added to an item stage and not used alone: a subitem's prepaint is 0x20000 | 0x10001 = 0x30001.
constexpr DWORD CDDS_SUBITEM = 0x20000;

// Zero is also what a parent returns when it ignores the notification, so the control then draws
// as usual.
constexpr LRESULT CDRF_DODEFAULT = 0x0;
constexpr LRESULT CDRF_NEWFONT = 0x2;
constexpr LRESULT CDRF_SKIPDEFAULT = 0x4;
constexpr LRESULT CDRF_DOERASE = 0x8;
constexpr LRESULT CDRF_NOTIFYPOSTPAINT = 0x10;
constexpr LRESULT CDRF_NOTIFYITEMDRAW = 0x20;
// Equal to CDRF_NOTIFYITEMDRAW. The stage being answered decides the meaning: items at
// CDDS_PREPAINT, subitems at CDDS_ITEMPREPAINT.
constexpr LRESULT CDRF_NOTIFYSUBITEMDRAW = 0x20;
constexpr LRESULT CDRF_NOTIFYPOSTERASE = 0x40;

// These seven bits have the same values as the ODS_ states from ODS_SELECTED to ODS_HOTLIGHT.
constexpr UINT CDIS_SELECTED = 0x1;
constexpr UINT CDIS_GRAYED = 0x2;
constexpr UINT CDIS_DISABLED = 0x4;
constexpr UINT CDIS_CHECKED = 0x8;
constexpr UINT CDIS_FOCUS = 0x10;
constexpr UINT CDIS_DEFAULT = 0x20;
constexpr UINT CDIS_HOT = 0x40;

// The header has to stay first: WM_NOTIFY's lParam is read as NMHDR to find the code, then cast to
// this type once the code is NM_CUSTOMDRAW.
struct NMCUSTOMDRAW {
    NMHDR hdr;
    DWORD dwDrawStage;
    HDC hdc;
    RECT rc;
    DWORD_PTR dwItemSpec;
    UINT uItemState;
    LPARAM lItemlParam;
};
using LPNMCUSTOMDRAW = NMCUSTOMDRAW*;
