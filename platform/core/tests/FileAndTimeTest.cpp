/*
 * Puts the file class, the calendar and performance clocks, code page conversion and the reported
 * Windows version through their Windows-style calls. In the file test each open works on what the
 * step before left on disk. The version tests share one setting that outlives a test, so the test
 * that changes it also puts the default back.
 */
#include "core/CFile.h"
#include "core/CodePage.h"
#include "core/LastError.h"
#include "core/Time.h"
#include "core/Version.h"
#include "testing/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(CFile, ReadWriteSeek)
{
    morvel::testing::ScratchFolder dir;
    CString path = dir.WindowsFolder() + L"data.bin";
    CFile file;
    EXPECT_FALSE(file.Open(path, CFile::modeRead | CFile::shareDenyNone));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

    ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
    EXPECT_TRUE(file.Write("hello world", 11));
    EXPECT_EQ(file.GetLength(), 11u);
    EXPECT_EQ(file.GetFileName(), L"data.bin");
    file.Close();
    EXPECT_FALSE(file.IsOpen());

    // Create without truncation keeps an existing file.
    ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite));
    EXPECT_EQ(file.GetLength(), 11u);
    // 6 is 11 - 5, the offset of "world". The read asks for 16 bytes and gets the 5 that remain;
    // the zero-filled buffer ends the string.
    EXPECT_EQ(file.Seek(-5, CFile::end), 6u);
    char buffer[16] = {};
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 5u);
    EXPECT_STREQ(buffer, "world");
    file.SeekToBegin();
    // Overwrites the 'h' in place, giving "Jello world"; the cut to 5 bytes then leaves "Jello".
    EXPECT_TRUE(file.Write("J", 1));
    EXPECT_EQ(file.GetPosition(), 1u);
    EXPECT_TRUE(file.SetLength(5));
    file.Close();
    EXPECT_EQ(dir.Read("data.bin"), "Jello");

    EXPECT_FALSE(file.Open(dir.WindowsFolder(), CFile::modeRead));
    EXPECT_EQ(file.Read(buffer, 4), 0u);
}

TEST(Time, CalendarFields)
{
    // 2024-02-29 13:45:30.250 UTC.
    const uint64_t ticks = (1709214330ULL + 11644473600ULL) * 10000000ULL + 2500000ULL;
    // The count is in 100 ns ticks since 1601: Unix seconds plus the 11644473600 seconds between
    // 1601 and 1970, and 2500000 ticks for the 250 ms.
    FILETIME ft { static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32) };
    SYSTEMTIME st {};
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &st));
    EXPECT_EQ(st.wYear, 2024);
    EXPECT_EQ(st.wMonth, 2);
    EXPECT_EQ(st.wDay, 29);
    // Sunday is 0, so 4 is Thursday.
    EXPECT_EQ(st.wDayOfWeek, 4);
    EXPECT_EQ(st.wHour, 13);
    EXPECT_EQ(st.wMinute, 45);
    EXPECT_EQ(st.wSecond, 30);
    EXPECT_EQ(st.wMilliseconds, 250);

    SYSTEMTIME now {};
    GetLocalTime(&now);
    EXPECT_GE(now.wYear, 2024);
    LARGE_INTEGER a, b, f;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&a);
    QueryPerformanceCounter(&b);
    EXPECT_EQ(f.QuadPart, 1000000000);
    EXPECT_GE(b.QuadPart, a.QuadPart);
}

TEST(CodePage, Conversions)
{
    const char* utf8 = "\xED\x95\x9C\xEA\xB8\x80";
    wchar_t wide[8];
    // A length of -1 counts the terminator, so two syllables give 3. Size 0 only asks for the room
    // needed.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0), 3);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, utf8, -1, wide, 8), 3);
    EXPECT_STREQ(wide, L"\uD55C\uAE00");
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, utf8, 3, wide, 8), 1);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide, 2), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(MultiByteToWideChar(949, 0, "\xC7\xD1", 2, wide, 8), 1);
    EXPECT_EQ(wide[0], L'\uD55C');

    char narrow[16];
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"\uD55C\uAE00", -1, narrow, 16, nullptr, nullptr), 7);
    EXPECT_STREQ(narrow, utf8);
    BOOL usedDefault = FALSE;
    // The syllable takes 2 bytes in code page 949 and 'x' takes 1; the emoji has no place there
    // and becomes '?', which sets the flag.
    EXPECT_EQ(WideCharToMultiByte(949, 0, L"\uD55Cx\U0001F600", 3, narrow, 16, nullptr, &usedDefault), 4);
    EXPECT_EQ(std::string(narrow, 4), "\xC7\xD1x?");
    EXPECT_TRUE(usedDefault);
}

} // namespace

namespace {

TEST(Version, AnswersAsCurrentWindows)
{
    OSVERSIONINFO info {};
    EXPECT_FALSE(GetVersionEx(&info)) << "the size field must be filled in";
    info.dwOSVersionInfoSize = sizeof info;
    ASSERT_TRUE(GetVersionEx(&info));
    EXPECT_EQ(info.dwMajorVersion, 10u);
    EXPECT_EQ(info.dwMinorVersion, 0u);
}

TEST(Version, TestsCanReportAnOlderWindows)
{
    morvel::SetReportedWindowsVersion({ 5, 1, 2600 });
    OSVERSIONINFO info {};
    info.dwOSVersionInfoSize = sizeof info;
    ASSERT_TRUE(GetVersionEx(&info));
    // The empty value brings the default back. info was filled before that, so the next checks
    // still see 5.1.
    morvel::SetReportedWindowsVersion({});
    EXPECT_EQ(info.dwMajorVersion, 5u);
    EXPECT_EQ(info.dwMinorVersion, 1u);
    EXPECT_EQ(info.dwBuildNumber, 2600u);
    ASSERT_TRUE(GetVersionEx(&info));
    EXPECT_EQ(info.dwMajorVersion, 10u) << "back to the default";
}

} // namespace
