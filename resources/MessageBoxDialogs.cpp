// The themed message boxes: the skin sizes them and draws their wording; the templates only give
// the buttons.
#include "ResourceGroups.h"
#include "ResourceIds.h"

#include "Win32.h"
#include "controls/DialogTemplate.h"

void morvel::resources::RegisterMessageBoxDialogs()
{
    DialogTemplates::Register({ IDD_MSGBOX, { 0, 0, 244, 134 }, WS_POPUP | DS_SETFONT, WS_EX_APPWINDOW, L"",
        { L"MS Shell Dlg", 8 }, {
            { L"X", IDC_MSGBOX_EXIT, L"Button", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, { 223, 7, 14, 11 } },
            { L"OK", IDC_MSGBOX_OK, L"Button", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, { 97, 116, 50, 14 } },
        } });
    DialogTemplates::Register({ IDD_MSGBOX_YESNO, { 0, 0, 237, 99 }, WS_POPUP | WS_SYSMENU | DS_SETFONT, 0, L"",
        { L"MS Shell Dlg", 8 }, {
            { L"YES", IDYES, L"Button", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, { 48, 78, 50, 14 } },
            { L"NO", IDNO, L"Button", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, { 125, 78, 50, 14 } },
        } });
    // The drive selection box: its drive controls stay hidden until the box has read the drives.
    DialogTemplates::Register({ IDD_MSGBOX_DRIVE, { 0, 0, 221, 162 }, WS_POPUP | WS_SYSMENU | DS_SETFONT, 0, L"",
        { L"MS Shell Dlg", 8 }, {
            { L"OK", IDC_MSGBOX_OK, L"Button", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, { 55, 140, 50, 14 } },
            { L"X", IDC_MSGBOX_EXIT, L"Button", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, { 200, 4, 14, 11 } },
            { L"CANCEL", IDC_MSGBOX_CANCEL, L"Button", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, { 115, 140, 50, 14 } },
            { L"", IDC_STATIC_DRIVE, L"Static", SS_LEFT, { 113, 45, 80, 14 } },
            { L"", IDC_BTN_DRIVE_SET, L"Button", BS_PUSHBUTTON | WS_TABSTOP, { 194, 45, 12, 14 } },
            { L"", IDC_BTN_DRIVE_REFRESH, L"Button", BS_PUSHBUTTON | WS_TABSTOP, { 207, 45, 12, 14 } },
        } });
}
