// ShellExecuteW for web addresses: an http or https address opens in the user's browser
// through the shell host (the desktop's default handler on screen, a record in tests). Nothing
// else is opened: files, programs and other schemes are refused.
#pragma once

#include "core/WinTypes.h"

constexpr int SE_ERR_NOASSOC = 31;
constexpr DWORD ERROR_NO_ASSOCIATION = 1155;
constexpr int SE_ERR_ACCESSDENIED = 5;

// `operation` null or "open"; `parameters` null or empty; folder and show are ignored. Returns a
// value above 32 on success, SE_ERR_NOASSOC for anything that is not a plain web address
// (no spaces or control characters), SE_ERR_ACCESSDENIED when the handler cannot be started.
HINSTANCE ShellExecuteW(HWND owner, LPCWSTR operation, LPCWSTR file, LPCWSTR parameters, LPCWSTR folder, INT show);

namespace morvel {

// An absolute http or https address without spaces or control characters.
bool IsWebAddress(const wchar_t* text);

} // namespace morvel
