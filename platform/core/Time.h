// Wall-clock time and the performance counter. Both are real time unless a test fixes them
// (the tick count of core/Clock.h runs virtual in tests instead).
#pragma once

#include "core/FileFind.h"
#include "core/WinTypes.h"

#include <cstdint>
#include <optional>

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek; // 0 = Sunday
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
using LPSYSTEMTIME = SYSTEMTIME*;

void GetLocalTime(LPSYSTEMTIME time);
void GetSystemTime(LPSYSTEMTIME time);
// FILETIME (100 ns since 1601, UTC) to calendar fields in UTC.
BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime);
// Nanoseconds of a steady clock; the frequency is therefore 1 000 000 000.
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);

namespace morvel {

// Test overrides, any thread. While set, GetLocalTime and GetSystemTime return `time` as it
// stands, and QueryPerformanceCounter returns `count` (nanoseconds); nullopt restores the clock.
void SetLocalTimeOverride(std::optional<SYSTEMTIME> time);
void SetPerformanceCounterOverride(std::optional<int64_t> count);

} // namespace morvel
