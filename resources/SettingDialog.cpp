// Template of the settings dialog: a captionless pop-up whose controls the skin replaces by
// themed ones and places; the dialog sizes itself to the main window. Positions and sizes are
// the template's own, in dialog units.
#include "ResourceGroups.h"
#include "ResourceIds.h"

#include "Win32.h"
#include "controls/DialogTemplate.h"

namespace {

// An ordinary button. OK alone gets BS_DEFPUSHBUTTON below, so Enter sends IDOK unless another
// button has the focus.
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
// SS_LEFT wraps a text wider than its label. A line is 8 units high, so a label 13 units high has
// no room for a second one.
constexpr DWORD kLabel = SS_LEFT | WS_VISIBLE;

} // namespace

// One template holds the controls of all the pages, so their rectangles overlap: the call player
// button and the merge progress label both start at y 80. The start and stop merge buttons even
// share one rectangle, and both are WS_VISIBLE, so the template does not settle which of them is
// seen.
void morvel::resources::RegisterSettingDialog()
{
    // Dialog units follow the font named here, so another font or size rescales each rectangle.
    // Without WS_VISIBLE, a modeless dialog made from this template stays hidden until it is
    // shown.
    DialogTemplates::Register({ IDD_SETTING_DIALOG, { 0, 0, 386, 246 }, DS_SETFONT | DS_FIXEDSYS | WS_POPUP, 0, L"",
        { L"MS Shell Dlg", 8 }, {
            { L"Player", IDC_BTN_PLAYER_SET, L"Button", kButton, { 12, 38, 78, 18 } },
            { L"Camera", IDC_BTN_BB_SET, L"Button", kButton, { 12, 60, 78, 18 } },
            { L"Merge", IDC_BTN_MERGE_FILES_PAGE, L"Button", kButton, { 12, 82, 78, 18 } },
            { L"OK", IDOK, L"Button", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, { 262, 222, 50, 16 } },
            { L"Cancel", IDCANCEL, L"Button", kButton, { 318, 222, 50, 16 } },
            { L"", IDC_BTN_LANGUAGE_SET, L"Button", kButton, { 242, 151, 14, 13 } },
            { L"", IDC_BTN_SKIN_SET, L"Button", kButton, { 242, 196, 14, 13 } },
            { L"", IDC_BTN_CALL_PLAYER_SET, L"Button", kButton, { 134, 80, 102, 17 } },
            { L"", IDC_BTN_UPDATE_FIRMWARE, L"Button", kButton, { 134, 143, 102, 17 } },
            { L"", IDC_BTN_FORMATER, L"Button", kButton, { 242, 143, 80, 17 } },
            { L"", IDC_BTN_SELECT_FILES, L"Button", kButton, { 134, 48, 86, 17 } },
            { L"", IDC_BTN_START_MERGE_FILES, L"Button", kButton, { 225, 48, 86, 17 } },
            { L"", IDC_BTN_STOP_MERGE_FILES, L"Button", kButton, { 225, 48, 86, 17 } },
            { L"", IDC_STATIC_LANGUAGE, L"Static", kLabel, { 135, 151, 105, 13 } },
            { L"", IDC_STATIC_SKIN, L"Static", kLabel, { 135, 196, 105, 13 } },
            { L"", IDC_STATIC_MODEL_VERSION, L"Static", kLabel, { 136, 61, 178, 13 } },
            { L"", IDC_STATIC_MERGE_FILE_COMPLETED, L"Static", kLabel, { 194, 80, 240, 14 } },
            { L"0 %", IDC_STATIC_MERGE_FILE_PROGRESS, L"Static", kLabel, { 135, 80, 54, 14 } },
            { L"", IDC_SLIDER_MERGE_FILE, L"msctls_trackbar32", TBS_BOTH | TBS_NOTICKS | WS_TABSTOP | WS_VISIBLE, { 133, 99, 304, 5 } },
            { L"", IDC_STATIC_SETTING_NOTE1, L"Static", kLabel, { 135, 110, 120, 10 } },
            { L"", IDC_STATIC_SETTING_NOTE2, L"Static", kLabel, { 135, 122, 120, 10 } },
        } });
}
