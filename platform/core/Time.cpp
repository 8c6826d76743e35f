/*
 * Supplies calendar time and a nanosecond counter from the system clocks, unless an override is
 * set. The overrides are shared by all threads and guarded by one mutex, which is held only while
 * a value is read or replaced. Converting a FILETIME is pure calculation and ignores them.
 */
#include "core/Time.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace {

std::mutex g_overrideMutex;
std::optional<SYSTEMTIME> g_timeOverride;
std::optional<int64_t> g_counterOverride;

// Struct tm counts years from 1900 and months from 0, while SYSTEMTIME holds plain values: 124 and
// 0 become 2024 and 1.
void Fill(const std::tm& tm, int milliseconds, SYSTEMTIME& out)
{
    out.wYear = static_cast<WORD>(tm.tm_year + 1900);
    out.wMonth = static_cast<WORD>(tm.tm_mon + 1);
    out.wDayOfWeek = static_cast<WORD>(tm.tm_wday);
    out.wDay = static_cast<WORD>(tm.tm_mday);
    out.wHour = static_cast<WORD>(tm.tm_hour);
    out.wMinute = static_cast<WORD>(tm.tm_min);
    out.wSecond = static_cast<WORD>(tm.tm_sec);
    out.wMilliseconds = static_cast<WORD>(milliseconds);
}

void Now(LPSYSTEMTIME time, bool local)
{
    if (!time)
        return;
    {
        std::lock_guard lock(g_overrideMutex);
        if (g_timeOverride) {
            *time = *g_timeOverride;
            return;
        }
    }
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm tm {};
    if (local)
        localtime_r(&now.tv_sec, &tm);
    else
        gmtime_r(&now.tv_sec, &tm);
    Fill(tm, static_cast<int>(now.tv_nsec / 1000000), *time);
}

} // namespace

void GetLocalTime(LPSYSTEMTIME time)
{
    Now(time, true);
}

void GetSystemTime(LPSYSTEMTIME time)
{
    Now(time, false);
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime)
{
    if (!fileTime || !systemTime)
        return FALSE;
    // Seconds from the start of 1601, where FILETIME begins, to the start of 1970, where time_t
    // begins.
    constexpr int64_t kEpochDifference = 11644473600LL;
    // The high half is widened before the shift; in 32 bits it would be lost.
    uint64_t ticks = (static_cast<uint64_t>(fileTime->dwHighDateTime) << 32) | fileTime->dwLowDateTime;
    // The subtraction is signed, so dates before 1970 become negative seconds. 116444736000000000
    // ticks give 11644473600 seconds and so exactly 0, the start of 1970.
    time_t seconds = static_cast<time_t>(static_cast<int64_t>(ticks / 10000000) - kEpochDifference);
    std::tm tm {};
    if (!gmtime_r(&seconds, &tm))
        return FALSE;
    // The remainder below one second is in 100 ns steps, 10000 to the millisecond: 1234567 gives
    // 123.
    Fill(tm, static_cast<int>((ticks % 10000000) / 10000), *systemTime);
    return TRUE;
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count)
{
    if (!count)
        return FALSE;
    {
        std::lock_guard lock(g_overrideMutex);
        if (g_counterOverride) {
            count->QuadPart = *g_counterOverride;
            return TRUE;
        }
    }
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The unit is tied to the value in QueryPerformanceFrequency; changing one without the other
    // would skew every elapsed time computed from them.
    count->QuadPart = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency)
{
    if (!frequency)
        return FALSE;
    frequency->QuadPart = 1000000000;
    return TRUE;
}

namespace morvel {

void SetLocalTimeOverride(std::optional<SYSTEMTIME> time)
{
    std::lock_guard lock(g_overrideMutex);
    g_timeOverride = time;
}

void SetPerformanceCounterOverride(std::optional<int64_t> count)
{
    std::lock_guard lock(g_overrideMutex);
    g_counterOverride = count;
}

} // namespace morvel
