// The engine test dialog: the channel windows fill its top (960 x 540 pixels and 540 x 360 beside
// it), the seek bar, the buttons and the read-outs lie below.
#include "ResourceGroups.h"
#include "ResourceIds.h"

#include "Win32.h"
#include "controls/DialogTemplate.h"

namespace {

// Shared by all the edit fields of this dialog. The user can select and copy the text but not
// change it, and Tab skips the fields because WS_TABSTOP is left out. ES_AUTOHSCROLL keeps a long
// file name on one line that can be scrolled.
constexpr DWORD kReadOnly = ES_LEFT | ES_AUTOHSCROLL | ES_READONLY | WS_BORDER | WS_VISIBLE;
// The labels with this style all have the id -1, so code cannot address one of them by id; their
// texts are fixed here.
constexpr DWORD kLabel = SS_LEFT | WS_VISIBLE;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;

} // namespace

// The read-out rows are 16 units apart. A label 8 units high starts 2 units below the top of its
// 12-unit field, which centres it: label 386 beside field 384, then 402 beside 400, down to 466
// beside 464.
void morvel::resources::RegisterTestDialogs()
{
    // With base units of 6 x 13 pixels, 1030 x 494 units are about 1545 x 803 pixels. The
    // 540-pixel channel window then ends near unit 332, just above the seek bar at 338.
    // WS_CLIPCHILDREN keeps the dialog from painting over its child windows.
    DialogTemplates::Register({ IDD_FFMPEG_TEST, { 0, 0, 1030, 494 },
        DS_SETFONT | DS_FIXEDSYS | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN, 0,
        L"FFMPEG TEST",
        { L"MS Shell Dlg", 8 }, {
            { L"Seek bar position:", -1, L"Static", kLabel, { 7, 342, 76, 8 } },
            { L"", IDC_EDIT_SEEK_POS, L"Edit", kReadOnly, { 86, 340, 70, 12 } },
            { L"", IDC_SLIDER_SEEK, L"msctls_trackbar32", TBS_HORZ | TBS_BOTH | TBS_NOTICKS | WS_TABSTOP | WS_VISIBLE,
                { 162, 338, 861, 16 } },
            { L"Load File(s)", IDC_BTN_LOAD_FILES, L"Button", kButton, { 7, 360, 60, 16 } },
            { L"Play", IDC_BTN_PLAY, L"Button", kButton, { 72, 360, 50, 16 } },
            { L"Pause", IDC_BTN_PAUSE, L"Button", kButton, { 127, 360, 50, 16 } },
            { L"Stop", IDC_BTN_STOP, L"Button", kButton, { 182, 360, 50, 16 } },
            { L"ch 0 file length =", -1, L"Static", kLabel, { 7, 386, 76, 8 } },
            { L"", IDC_EDIT_CH0_LENGTH, L"Edit", kReadOnly, { 86, 384, 70, 12 } },
            { L"ch 1 file length =", -1, L"Static", kLabel, { 7, 402, 76, 8 } },
            { L"", IDC_EDIT_CH1_LENGTH, L"Edit", kReadOnly, { 86, 400, 70, 12 } },
            { L"ch 0 play position =", -1, L"Static", kLabel, { 7, 418, 76, 8 } },
            { L"", IDC_EDIT_CH0_POSITION, L"Edit", kReadOnly, { 86, 416, 70, 12 } },
            { L"ch 1 play position =", -1, L"Static", kLabel, { 7, 434, 76, 8 } },
            { L"", IDC_EDIT_CH1_POSITION, L"Edit", kReadOnly, { 86, 432, 70, 12 } },
            { L"\uC7AC\uC0DD \uD30C\uC77C \uD69F\uC218:", -1, L"Static", kLabel, { 7, 450, 76, 8 } },
            { L"", IDC_EDIT_PLAY_COUNT, L"Edit", kReadOnly, { 86, 448, 70, 12 } },
            { L"\uC7AC\uC0DD\uD560 \uD30C\uC77C \uAC2F\uC218:", -1, L"Static", kLabel, { 7, 466, 76, 8 } },
            { L"", IDC_EDIT_FILE_COUNT, L"Edit", kReadOnly, { 86, 464, 70, 12 } },
            { L"", IDC_LIST_FILES, L"ListBox", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE,
                { 170, 384, 560, 86 } },
            { L"", IDC_EDIT_CURRENT_FILE, L"Edit", kReadOnly, { 170, 474, 560, 12 } },
            { L"\uD655\uC778", IDOK, L"Button", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, { 966, 472, 57, 16 } },
        } });
}
