// What the main window reads at start from info.ini, and the browser emulation value it writes
// for the map window's browser. A missing, empty, unreadable or binary info.ini gives the
// defaults; nothing here writes info.ini.
#pragma once

#include "Win32.h"

#include <optional>

enum SkinIndex { SkinBlack = 0, SkinGray = 1, SkinWhite = 2 };

struct ST_PLAYER_SETTINGS {
    BOOL bGpsPopup { TRUE };
    int nSkinIndex { SkinBlack };
    // The folder last opened with its trailing separator, or empty.
    CString strLastPlayFolder;
};

// [Environment] GpsPopup: on unless read and not "1". [Theme] SubPath: "black", "gray" or
// "white", anything else black. [Theme] LastPlayFolder, with the separator the path itself
// uses appended when it does not end in one.
ST_PLAYER_SETTINGS ReadPlayerSettings();

// FEATURE_BROWSER_EMULATION's value for a browser version text: the major version times 1000
// when it is above 7 ("11.0.9600.19596" gives 11000); none when it is 7 or less, or when the
// text before the first "." is not a plain decimal number.
std::optional<DWORD> BrowserEmulationValue(const CString& version);

// Reads the machine's browser version (read-only: nothing is created there) and, when it has
// a value, writes it under the program's file name in the user's keys. Failures change nothing.
void SetBrowserEmulation(const CString& moduleFileName);
