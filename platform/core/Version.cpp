#include "core/Version.h"

#include <atomic>
#include <cstdint>

namespace morvel {

namespace {

// Read from any thread, written by tests only: the three fields packed into one word so that
// they change together (major and minor 8 bits each, build 16 bits).
uint32_t Pack(WindowsVersion v) { return (v.major & 0xFF) << 24 | (v.minor & 0xFF) << 16 | (v.build & 0xFFFF); }

std::atomic<uint32_t> g_reported { Pack(WindowsVersion {}) };

} // namespace

WindowsVersion ReportedWindowsVersion()
{
    const uint32_t packed = g_reported.load();
    return { packed >> 24, (packed >> 16) & 0xFF, packed & 0xFFFF };
}

void SetReportedWindowsVersion(WindowsVersion version) { g_reported.store(Pack(version)); }

} // namespace morvel

BOOL GetVersionExW(LPOSVERSIONINFOW info)
{
    if (!info || info->dwOSVersionInfoSize < sizeof(OSVERSIONINFOW))
        return FALSE;
    const morvel::WindowsVersion version = morvel::ReportedWindowsVersion();
    *info = { sizeof(OSVERSIONINFOW), version.major, version.minor, version.build, VER_PLATFORM_WIN32_NT, {} };
    return TRUE;
}
