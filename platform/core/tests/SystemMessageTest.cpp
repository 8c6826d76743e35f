// System error texts and the test overrides of the wall clock and the performance counter.
#include "core/Core.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Covers the two ways FormatMessageW returns text: into a caller's buffer, and into memory it
// allocates itself. Both return a length that leaves out the terminator but includes the trailing
// "\r\n".
TEST(FormatMessage, SystemTextsIntoABufferAndAllocated)
{
    wchar_t buffer[256] = {};
    const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    DWORD length = FormatMessageW(flags, nullptr, ERROR_FILE_NOT_FOUND, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), buffer, 256, nullptr);
    EXPECT_EQ(std::wstring(buffer), L"The system cannot find the file specified.\r\n");
    EXPECT_EQ(length, std::wstring(buffer).size());

    LPWSTR allocated = nullptr;
    // With ALLOCATE_BUFFER the buffer argument is really the address of a pointer, hence the cast.
    // The caller owns the block and must release it with LocalFree, which returns null on success.
    length = FormatMessageW(flags | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr, ERROR_ACCESS_DENIED, 0,
        reinterpret_cast<LPWSTR>(&allocated), 0, nullptr);
    ASSERT_NE(allocated, nullptr);
    EXPECT_EQ(std::wstring(allocated, length), L"Access is denied.\r\n");
    EXPECT_EQ(LocalFree(allocated), nullptr);
}

TEST(FormatMessage, FailuresLeaveTheBufferAlone)
{
    // "Access is denied.\r\n" is 19 characters, so the 19-element case fails for want of one more
    // element for the terminator.
    struct Case {
        const char* what;
        DWORD flags;
        DWORD id;
        DWORD size;
        DWORD error;
    } const cases[] = {
        { "unknown code", FORMAT_MESSAGE_FROM_SYSTEM, 99999, 64, ERROR_MR_MID_NOT_FOUND },
        { "short buffer", FORMAT_MESSAGE_FROM_SYSTEM, ERROR_FILE_NOT_FOUND, 10, ERROR_INSUFFICIENT_BUFFER },
        { "exact fit leaves no room for the terminator", FORMAT_MESSAGE_FROM_SYSTEM, ERROR_ACCESS_DENIED, 19, ERROR_INSUFFICIENT_BUFFER },
        { "from a string", FORMAT_MESSAGE_FROM_STRING, ERROR_FILE_NOT_FOUND, 64, ERROR_INVALID_PARAMETER },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wchar_t buffer[64] = L"untouched";
        // Cleared first so that an error code left by the previous case cannot satisfy the check
        // below.
        SetLastError(0);
        EXPECT_EQ(FormatMessageW(c.flags, nullptr, c.id, 0, buffer, c.size, nullptr), 0u);
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_EQ(std::wstring(buffer), L"untouched");
    }
}

TEST(TimeOverrides, FixTheWallClockAndTheCounterUntilReset)
{
    // SYSTEMTIME puts the day of the week before the day: month 2, weekday 4 (Thursday), day 29.
    const SYSTEMTIME fixed { 2024, 2, 4, 29, 23, 59, 58, 7 };
    morvel::SetLocalTimeOverride(fixed);
    morvel::SetPerformanceCounterOverride(1234567890123LL);
    SYSTEMTIME local {};
    SYSTEMTIME utc {};
    GetLocalTime(&local);
    GetSystemTime(&utc);
    LARGE_INTEGER counter {};
    QueryPerformanceCounter(&counter);
    EXPECT_EQ(local.wYear, 2024);
    EXPECT_EQ(local.wDay, 29);
    EXPECT_EQ(local.wMilliseconds, 7);
    // Only the seconds are compared, because a zone offset of whole minutes can shift the hour and
    // the date but not the seconds.
    EXPECT_EQ(utc.wSecond, 58);
    EXPECT_EQ(counter.QuadPart, 1234567890123LL);

    morvel::SetLocalTimeOverride(std::nullopt);
    morvel::SetPerformanceCounterOverride(std::nullopt);
    GetLocalTime(&local);
    QueryPerformanceCounter(&counter);
    // The real clock may match one of these fields by chance, so the test fails only if all four
    // still match.
    EXPECT_FALSE(local.wYear == 2024 && local.wMonth == 2 && local.wDay == 29 && local.wMilliseconds == 7);
    EXPECT_NE(counter.QuadPart, 1234567890123LL);
}

} // namespace
