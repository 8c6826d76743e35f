// The user's known folders by CSIDL. Only the application-data folder exists here: the XDG
// configuration folder, where per-user settings belong on this system.
#pragma once

#include "core/WinTypes.h"

constexpr int CSIDL_APPDATA = 0x001A;
constexpr int CSIDL_FLAG_CREATE = 0x8000;
constexpr DWORD SHGFP_TYPE_CURRENT = 0;
constexpr DWORD SHGFP_TYPE_DEFAULT = 1;

// CSIDL_APPDATA: $XDG_CONFIG_HOME, else $HOME/.config; a relative or empty variable counts
// as unset (as the XDG rules say). With neither, or for any other folder, E_FAIL and an empty
// `path`. `path` holds MAX_PATH characters; a longer folder fails too. With
// CSIDL_FLAG_CREATE the folder is created when missing.
HRESULT SHGetFolderPathW(HWND owner, int folder, HANDLE token, DWORD flags, LPWSTR path);
inline HRESULT SHGetFolderPath(HWND owner, int folder, HANDLE token, DWORD flags, LPWSTR path)
{
    return SHGetFolderPathW(owner, folder, token, flags, path);
}
