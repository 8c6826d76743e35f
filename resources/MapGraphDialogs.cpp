// The map window and the G-sensor window: pop-ups without caption whose controls the skin
// replaces by themed ones and places; positions and sizes here are the templates' own, in
// dialog units.
#include "ResourceGroups.h"
#include "ResourceIds.h"

#include "Win32.h"
#include "controls/DialogTemplate.h"

namespace {

// Two window layouts are registered in one call, each a frame followed by its control records,
// with the style constants shared between them. Neither frame has WS_VISIBLE, so unlike the main
// window they start hidden and must be shown explicitly.
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kLabel = SS_LEFT | WS_BORDER | WS_VISIBLE;
// The border belongs to the map window's labels; the graph's title and scale figures use
// kScaleLabel, which has none.
constexpr DWORD kCentredLabel = SS_CENTER | WS_BORDER | WS_VISIBLE;
constexpr DWORD kAxisButton = BS_PUSHBUTTON | BS_VCENTER | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kScaleLabel = SS_LEFT | WS_VISIBLE;

} // namespace

void morvel::resources::RegisterMapGraphDialogs()
{
    // WS_EX_APPWINDOW gives the pop-up its own taskbar button while it is visible. No control is
    // set aside for the map itself: the title ends at 7 + 20 = 27 and the bottom row starts at
    // 162, leaving the space between them free.
    DialogTemplates::Register({ IDD_MAP_DIALOG, { 0, 0, 334, 182 }, WS_POPUP | DS_SETFONT, WS_EX_APPWINDOW, L"",
        { L"MS Shell Dlg", 8 }, {
            { L"X", IDC_MAP_BTN_EXIT, L"Button", kButton, { 313, 7, 14, 11 } },
            { L"_", IDC_MAP_BTN_MIN, L"Button", kButton, { 299, 7, 14, 11 } },
            { L"[]", IDC_MAP_BTN_FULL, L"Button", kButton, { 282, 7, 15, 11 } },
            { L"", IDC_MAP_BTN_REPOS, L"Button", kButton, { 232, 163, 47, 15 } },
            { L"", IDC_MAP_BTN_SPEED, L"Button", kButton, { 280, 163, 47, 15 } },
            { L"", IDC_MAP_STATIC_TITLE, L"Static", kLabel, { 7, 7, 112, 20 } },
            { L"", IDC_MAP_STATIC_LAT, L"Static", kCentredLabel, { 33, 162, 28, 16 } },
            { L"", IDC_MAP_STATIC_LONG, L"Static", kCentredLabel, { 64, 162, 28, 16 } },
            { L"", IDC_MAP_STATIC_LAT_VALUE, L"Static", kLabel, { 101, 162, 28, 16 } },
            { L"", IDC_MAP_STATIC_LONG_VALUE, L"Static", kLabel, { 135, 162, 28, 16 } },
        } });

    // The scale figures run from +2 at the top to -2 at the bottom, so YPOS0 is the highest value.
    // They stand left of the plot area, which spans 45 to 45 + 320 = 365 across and 30 to 115
    // down; the axis buttons begin to its right at 373.
    DialogTemplates::Register({ IDD_GRAPH_DIALOG, { 0, 0, 406, 125 }, WS_POPUP | WS_SYSMENU | DS_SETFONT, WS_EX_APPWINDOW, L"",
        { L"MS Shell Dlg", 8 }, {
            { L"+2", IDC_GRAPH_YPOS0, L"Static", kScaleLabel, { 3, 29, 8, 8 } },
            { L"+1", IDC_GRAPH_YPOS1, L"Static", kScaleLabel, { 3, 47, 8, 8 } },
            { L" 0", IDC_GRAPH_YPOS2, L"Static", kScaleLabel, { 4, 70, 8, 8 } },
            { L"-1", IDC_GRAPH_YPOS3, L"Static", kScaleLabel, { 1, 92, 8, 8 } },
            { L"-2", IDC_GRAPH_YPOS4, L"Static", kScaleLabel, { 1, 109, 8, 8 } },
            { L"X", IDC_GRAPH_BTN_EXIT, L"Button", kButton, { 390, 0, 15, 11 } },
            { L"_", IDC_GRAPH_BTN_MIN, L"Button", kButton, { 373, 0, 15, 11 } },
            { L"", IDC_GRAPH_STAT_TITLE, L"Static", kScaleLabel, { 1, 2, 136, 20 } },
            { L"", IDC_GRAPH_BTN_X, L"Button", kAxisButton, { 373, 30, 30, 13 } },
            { L"", IDC_GRAPH_BTN_Y, L"Button", kAxisButton, { 373, 54, 30, 13 } },
            { L"", IDC_GRAPH_BTN_Z, L"Button", kAxisButton, { 373, 78, 30, 13 } },
            { L"", IDC_GRAPH_BTN_COUNT, L"Button", kAxisButton, { 373, 101, 30, 13 } },
            { L"", IDC_GRAPH_AREA, L"Static", SS_BLACKFRAME | WS_VISIBLE, { 45, 30, 320, 85 } },
        } });
}
