// The firmware download status dialog: a picture, one status line and an OK button that the
// download shows when it has ended.
#include "ResourceGroups.h"
#include "ResourceIds.h"

#include "Win32.h"
#include "controls/DialogTemplate.h"

void morvel::resources::RegisterDownloadDialogs()
{
    DialogTemplates::Register({ IDD_DOWNLOAD_DIALOG, { 0, 0, 238, 49 },
        WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, L"Downloading...", { L"Verdana", 9 }, {
            { L"\uD655\uC778", IDC_DOWNLOAD_OK, L"Button", BS_DEFPUSHBUTTON | WS_TABSTOP, { 96, 30, 42, 14 } },
            { L"Firmware Downloading ...", IDC_DOWNLOAD_STATUS, L"Static", SS_LEFT | WS_VISIBLE, { 36, 12, 199, 10 } },
            { L"#178", -1, L"Static", SS_BITMAP | WS_VISIBLE, { 13, 7, 22, 20 } },
        } });
}
