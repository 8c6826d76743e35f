// Where the skin and the user's settings live: the current theme folder, the program folder,
// the user data folder with its "info.ini", and the list of installed skins.
//
// Paths are kept as the skin files write them: "\" separators are accepted everywhere. User
// interface thread only.
#pragma once

#include "Win32.h"

#include <span>

// The current theme folder: absolute, ending in "\"; empty until gf_SetThemePath stores one.
extern CString g_strThemePath;
// The operating system's major version, 0 until first read.
extern int g_nOSMajorVersion;

BOOL gf_IsVistaOrLater();

// The running program's folder with a trailing separator (the build's bin/, beside the skins).
CString gf_GetModulePath();
// The application-data folder + "MORVEL/". Empty when the system names no application-data
// folder: user data is then unavailable (reads find nothing, writes fail).
CString gf_GetUserDataPath();

// "Path" and "SubPath" of section "Theme" of "info.ini" select the theme folder. Without a
// SubPath the folder stays as it is, or, while none is set yet, becomes Path + "\black".
void gf_LoadThemePath();
// A skin folder relative to the program folder ("Skins", ".\Skins" with its "." dropped, or
// "\Skins" as settings written on another system hold it), or one of this system starting with
// "/". A drive or network path ("C:\Skins", "\\server\Skins") is refused: the folder stays.
// gf_LoadThemePath takes the SubPath from the program folder when Path is such a path.
void gf_SetThemePath(CString path);

// One entry of a file in the user data folder; the count of characters read (values cut to
// 259), 0 when missing.
int gf_ReadUserIni(CString file, CString section, CString key, CString* value);
// Both keys, joined as "<key1>\<key2>"; returns the count of the second.
int gf_ReadUserIniPath(CString file, CString section, CString key1, CString key2, CString* value);
// Writes one entry; an absolute file is used as it is, any other lies in the user data
// folder, which is created (owner only) when missing.
BOOL gf_WriteIni(CString file, CString section, CString key, CString value);
// Writes the entries of a file in the user data folder (created, owner only, when missing) in
// one atomic replace that leaves the file readable by its owner only; on failure the file is
// as it was and the last error says why.
BOOL gf_WritePrivateUserIni(CString file, std::span<const morvel::ProfileEntry> entries);

// TRUE when the folder holds an entry of exactly that name (case counts).
BOOL gf_IsFileInFolder(CString name, CString folder);
// The last folder name of the theme folder: the current skin's name.
CString gf_GetThemeName();
