// Templates of the channel video window (a borderless child the renderer draws into) and of the
// full-screen host it is moved into. Neither has controls.
#include "ResourceGroups.h"
#include "ResourceIds.h"

#include "Win32.h"
#include "controls/DialogTemplate.h"

void morvel::resources::RegisterChannelDialogs()
{
    DialogTemplates::Register({ IDD_MOVIE_WND, { 0, 0, 258, 148 }, DS_SETFONT | DS_FIXEDSYS | WS_CHILD, 0, L"",
        { L"MS Shell Dlg", 8 }, {} });
    DialogTemplates::Register({ IDD_FULLSCREEN, { 0, 0, 316, 180 }, DS_SETFONT | DS_FIXEDSYS | WS_POPUP | WS_SYSMENU, 0,
        L"", { L"MS Shell Dlg", 8 }, {} });
}
