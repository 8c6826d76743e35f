// Template of the main window: a borderless pop-up whose controls the skin replaces by themed
// ones and places. Positions and sizes are the template's own, in dialog units; the skin's
// positions normally override them.
#include "ResourceGroups.h"
#include "ResourceIds.h"

#include "Win32.h"
#include "controls/DialogTemplate.h"

namespace {

// One call registers the layout of the whole main window under IDD_VESKPLAYER_DIALOG. A control is
// a record of text, id, window class, style and a rectangle given as x, y, width and height; the
// style constants here cover the repeated combinations, and controls with special needs spell out
// their own. The ids are what ties a record to the code that later looks the control up, while the
// text is often empty.
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
// TBS_NOTICKS suppresses the tick marks, so TBS_BOTH matters only for the thumb, which then points
// to neither side. Without TBS_VERT the bars are horizontal.
constexpr DWORD kTrackbar = TBS_BOTH | TBS_NOTICKS | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kCentred = SS_CENTER | WS_VISIBLE;
// Static alignments are values, not flags to be combined: SS_CENTER (1) with SS_RIGHT (2) would
// give 3, which is SS_ICON. The right-aligned version label therefore has its own style instead of
// adding to this one.
constexpr DWORD kLeft = SS_LEFT | WS_VISIBLE;

} // namespace

void morvel::resources::RegisterMainDialog()
{
    // Dialog units scale with the font, so changing "MS Shell Dlg" 8 would resize the window and
    // everything in it. With no caption in the style, the close, minimise and full-screen buttons
    // have to be controls of the template. Tab order in a Win32 dialog follows the order of its
    // controls, so moving records changes it. As an example of the rectangles, the play list ends
    // at 392 + 173 = 565 across and 159 + 132 = 291 down, just above the delete buttons at 298.
    DialogTemplates::Register({ IDD_VESKPLAYER_DIALOG, { 0, 0, 574, 331 }, DS_SETFONT | DS_FIXEDSYS | WS_POPUP | WS_VISIBLE, 0, L"",
        { L"MS Shell Dlg", 8 }, {
            { L"\u25A0", IDC_BTN_MOVIE_STOP, L"Button", kButton, { 125, 294, 18, 23 } },
            { L"\u25B6|", IDC_BTN_MOVIE_NEXT, L"Button", kButton, { 151, 294, 16, 22 } },
            { L"|\u25C0", IDC_BTN_MOVIE_PREV, L"Button", kButton, { 63, 294, 20, 22 } },
            { L"\u25B2", IDC_BTN_FILE_OPEN, L"Button", kButton, { 34, 294, 21, 24 } },
            { L"X", IDC_BTN_EXIT, L"Button", kButton, { 548, 7, 13, 14 } },
            { L"--", IDC_BTN_MIN, L"Button", kButton, { 501, 6, 16, 15 } },
            { L"\u25B6", IDC_BTN_MOVIE_PLAY, L"Button", kButton, { 95, 294, 17, 23 } },
            { L"", IDC_BTN_ON_OFF, L"Button", kButton, { 393, 29, 52, 19 } },
            { L"", IDC_BTN_RESIZE, L"Button", kButton, { 451, 28, 52, 19 } },
            { L"", IDC_BTN_LOW_RESIZE, L"Button", kButton, { 510, 28, 56, 19 } },
            { L"", IDC_BTN_CAPTURE, L"Button", kButton, { 177, 294, 18, 22 } },
            { L"", IDC_BTN_DEL, L"Button", kButton, { 395, 298, 78, 17 } },
            { L"", IDC_BTN_DEL_ALL, L"Button", kButton, { 482, 298, 78, 17 } },
            { L"", IDC_BTN_FULL_SCREEN, L"Button", kButton, { 524, 6, 16, 15 } },
            { L"", IDC_BTN_MUTE, L"Button", kButton, { 309, 260, 15, 15 } },
            { L"", IDC_BTN_RATE, L"Button", kButton, { 275, 298, 14, 15 } },
            { L"", IDC_BTN_SETTINGS, L"Button", kButton, { 206, 295, 16, 22 } },
            { L"", IDC_BTN_EXPAND, L"Button", kButton, { 373, 119, 12, 47 } },
            { L"", IDC_BTN_CH_LAYOUT, L"Button", kButton, { 57, 230, 17, 15 } },
            { L"", IDC_BTN_CH1, L"Button", kButton, { 88, 230, 18, 15 } },
            { L"", IDC_BTN_CH2, L"Button", kButton, { 119, 231, 18, 14 } },
            { L"", IDC_BTN_CH3, L"Button", kButton, { 152, 231, 17, 14 } },
            { L"", IDC_BTN_CH4, L"Button", kButton, { 183, 231, 15, 15 } },
            { L"", IDC_SLIDER_SEEK_TIME, L"msctls_trackbar32", kTrackbar, { 63, 261, 236, 17 } },
            { L"", IDC_SLIDER_VOLUME, L"msctls_trackbar32", kTrackbar, { 322, 260, 66, 14 } },
            { L"", IDC_SLIDER_RATE, L"msctls_trackbar32", kTrackbar, { 287, 298, 99, 14 } },
            { L"", IDC_STATIC_NOW_POSITION, L"Static", kCentred, { 4, 263, 49, 15 } },
            { L"", IDC_STATIC_MODEL, L"Static", kCentred, { 8, 0, 64, 16 } },
            { L"", IDC_STATIC_MODEL_VAL, L"Static", kLeft, { 166, 0, 65, 17 } },
            { L"", IDC_STATIC_VER, L"Static", kCentred, { 83, 0, 59, 16 } },
            { L"", IDC_STATIC_VER_VAL, L"Static", kLeft, { 242, 0, 65, 17 } },
            { L"", IDC_STATIC_CH_DISPLAY, L"Static", kLeft, { 11, 232, 38, 13 } },
            { L"", IDC_STATIC_NOTICE, L"Static", kLeft, { 11, 41, 51, 11 } },
            { L"", IDC_STATIC_FPS, L"Static", kLeft, { 316, 39, 51, 11 } },
            { L"", IDC_STATIC_PROGRAM_VER, L"Static", SS_RIGHT | WS_VISIBLE, { 279, 204, 65, 17 } },
            { L"", IDC_PIC_CH_POS, L"Static", SS_BLACKFRAME | SS_CENTERIMAGE | WS_VISIBLE, { 58, 211, 17, 14 } },
            { L"", IDC_MAGNIFIER_VIEW, L"Static", SS_BLACKFRAME | WS_VISIBLE, { 394, 52, 172, 99 } },
            { L"", IDC_PLAY_LIST, L"SysListView32", LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP | WS_VISIBLE,
                { 392, 159, 173, 132 } },
        } });
}
