/*
 * Pins down the printf-style FormatString for wide and narrow formats: integers, floating point,
 * text and calls whose arguments do not fit. Expectations follow the Windows runtime where it
 * differs from the C library. The formatter goes by the real type of each argument, so a specifier
 * of another kind converts the value instead of misreading memory. The two large tables format
 * their rows while they are built, and a loop then compares them.
 */
#include "core/CString.h"
#include "core/Format.h"

#include <gtest/gtest.h>

#include <climits>

using morvel::FormatString;

namespace {

TEST(Format, IntegersFollowTheirLengthModifier)
{
    struct Case {
        std::wstring got;
        const wchar_t* expected;
    };
    // The specifier sets the width read, as on Windows, where long has 32 bits: 3000000000 under
    // "%ld" becomes 3000000000 - 4294967296 = -1294967296, and 70000 under "%hd" becomes 70000 -
    // 65536 = 4464. A '*' takes its width from the arguments, ahead of the value.
    const Case cases[] = {
        { FormatString(L"%d", 42), L"42" },
        { FormatString(L"%5d|%-5d|%05d", 7, 7, -7), L"    7|7    |-0007" },
        { FormatString(L"%+d % d", 3, 3), L"+3  3" },
        { FormatString(L"%u", -1), L"4294967295" },
        { FormatString(L"%x %X %#x", 255, 255, 255), L"ff FF 0xff" },
        { FormatString(L"%08X", 0xDEADBEEFu), L"DEADBEEF" },
        { FormatString(L"0x%08X", static_cast<long>(0x80004005)), L"0x80004005" },
        { FormatString(L"%I64d", INT64_C(-9000000000)), L"-9000000000" },
        { FormatString(L"%lld", LLONG_MIN), L"-9223372036854775808" },
        { FormatString(L"%I64u", UINT64_MAX), L"18446744073709551615" },
        // A 64-bit value read as a 32-bit int keeps its low half, as on Windows.
        { FormatString(L"%d", INT64_C(0x100000005)), L"5" },
        { FormatString(L"%ld", 3000000000LL), L"-1294967296" },
        { FormatString(L"%hd", 70000), L"4464" },
        { FormatString(L"%o", 8), L"10" },
        { FormatString(L"%*d|%-*d", 4, 1, 3, 2), L"   1|2  " },
        { FormatString(L"%.3d", 5), L"005" },
        { FormatString(L"%d%%", 50), L"50%" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(Format, FloatingPoint)
{
    EXPECT_EQ(FormatString(L"%f", 0.1), L"0.100000");
    // As a float 2.345 is stored slightly above that value, so it rounds up.
    EXPECT_EQ(FormatString(L"%.2f", 2.345f), L"2.35");
    EXPECT_EQ(FormatString(L"%8.3f|", -1.5), L"  -1.500|");
    EXPECT_EQ(FormatString(L"%lf", 1.0), L"1.000000");
    EXPECT_EQ(FormatString(L"%e", 12345.678), L"1.234568e+04");
    EXPECT_EQ(FormatString(L"%g %g", 0.0001, 1e20), L"0.0001 1e+20");
    // An integer argument is converted to floating point first.
    EXPECT_EQ(FormatString(L"%.1f", 3), L"3.0");
}

TEST(Format, WideFormatStringsFollowWindowsConventions)
{
    const wchar_t* wide = L"\uD55C\uAE00";
    const char* narrow = "\xED\x95\x9C\xEA\xB8\x80"; // the same Hangul in UTF-8
    CString object(L"obj");
    struct Case {
        std::wstring got;
        const wchar_t* expected;
    };
    // In a wide format "%s" takes wide text, and "%hs" and "%S" take narrow text, read as UTF-8. A
    // precision cuts the text before the width pads it, and "%p" prints 16 digits without "0x".
    const Case cases[] = {
        { FormatString(L"%s", wide), L"\uD55C\uAE00" },
        { FormatString(L"%ls", wide), L"\uD55C\uAE00" },
        { FormatString(L"%hs", narrow), L"\uD55C\uAE00" },
        { FormatString(L"%S", narrow), L"\uD55C\uAE00" },
        { FormatString(L"%s", object), L"obj" },
        { FormatString(L"[%5s][%-5s][%.2s]", L"ab", L"ab", L"abcd"), L"[   ab][ab   ][ab]" },
        { FormatString(L"%c%c", L'\uD55C', 'x'), L"\uD55Cx" },
        { FormatString(L"%hc", 'y'), L"y" },
        { FormatString(L"%s", static_cast<const wchar_t*>(nullptr)), L"(null)" },
        { FormatString(L"%s", L"\U0001F600"), L"\U0001F600" },
        { FormatString(L"%p", reinterpret_cast<void*>(0x1234)), L"0000000000001234" },
        { FormatString(L"%hs (%d) : <%hs> ", "a.cpp", 12, "C::F"), L"a.cpp (12) : <C::F> " },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(Format, NarrowOutputIsUtf8)
{
    // In a narrow format the roles swap: "%s" is narrow, "%ls" and "%S" are wide.
    EXPECT_EQ(FormatString("%s|%ls|%S", "a", L"\uD55C", L"b"), "a|\xED\x95\x9C|b");
    EXPECT_EQ(FormatString("%c", L'\uAE00'), "\xEA\xB8\x80");
    EXPECT_EQ(FormatString("fseek(%ld) fail\n", 1234L), "fseek(1234) fail\n");
}

TEST(Format, MismatchedOrMissingArgumentsStaySafe)
{
    EXPECT_EQ(FormatString(L"%d %d", 1), L"1 ");
    EXPECT_EQ(FormatString(L"%s", 5), L"5");
    // "%n" prints and stores nothing but uses up its argument, so "%d" gets the 2.
    EXPECT_EQ(FormatString(L"%n|%d", 1, 2), L"|2");
    EXPECT_EQ(FormatString(L"%d", 2.9), L"2");
    // An unknown specifier is copied to the output as it stands, and so is a lone '%' at the end.
    EXPECT_EQ(FormatString(L"%q"), L"%q");
    EXPECT_EQ(FormatString(L"trailing %"), L"trailing %");
    EXPECT_EQ(FormatString(static_cast<const wchar_t*>(nullptr)), L"");
}

} // namespace
