// The Win32 code-page conversions. The ANSI and OEM code pages are UTF-8 on this platform;
// 949 (Korean) goes through iconv. Counts are in wchar_t, one per code point.
#pragma once

#include "core/WinTypes.h"

constexpr UINT CP_ACP = 0;
constexpr UINT CP_OEMCP = 1;
constexpr UINT CP_THREAD_ACP = 3;
constexpr UINT CP_UTF8 = 65001;

// MultiByteToWideChar fails (ERROR_NO_UNICODE_TRANSLATION) on bytes that are not text in the
// code page instead of turning them into U+FFFD.
constexpr DWORD MB_ERR_INVALID_CHARS = 0x08;
constexpr DWORD ERROR_NO_UNICODE_TRANSLATION = 1113;

// srcLength -1: up to and including the terminator. dstSize 0: only measure.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int srcLength, LPWSTR dst, int dstSize);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src, int srcLength, LPSTR dst, int dstSize,
    LPCSTR defaultChar, LPBOOL usedDefault);
