// The operating-system version as Windows code asks for it. This platform answers as a
// current Windows (10.0), so every "Vista or later" branch takes the modern path. Tests switch
// the reported version to reach the branches written for older systems.
#pragma once

#include "core/WinTypes.h"

constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

struct OSVERSIONINFOW {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    WCHAR szCSDVersion[128];
};
using OSVERSIONINFO = OSVERSIONINFOW;
using LPOSVERSIONINFOW = OSVERSIONINFOW*;
using LPOSVERSIONINFO = OSVERSIONINFOW*;

namespace morvel {

struct WindowsVersion {
    DWORD major { 10 };
    DWORD minor { 0 };
    DWORD build { 19045 };
};

// The version GetVersionEx reports; 10.0 until a test sets another.
WindowsVersion ReportedWindowsVersion();
// Test switch. Code that caches the version (gf_IsVistaOrLater) must be told to read it again.
void SetReportedWindowsVersion(WindowsVersion version);

} // namespace morvel

BOOL GetVersionExW(LPOSVERSIONINFOW info);
inline BOOL GetVersionEx(LPOSVERSIONINFOW info) { return GetVersionExW(info); }
