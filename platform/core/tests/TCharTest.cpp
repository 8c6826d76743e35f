/*
 * Pins the behaviour of the wide-character C runtime calls: number parsing that stops at the first
 * bad character and clamps on overflow, and bounded copies that report an error instead of writing
 * past the array. The bounded-copy test reuses one array, so each step depends on what the step
 * before left there.
 */
#include "core/TChar.h"

#include <gtest/gtest.h>

namespace {

TEST(TChar, NumberParsing)
{
    struct Case {
        const wchar_t* text;
        int value;
    };
    const Case cases[] = { { L"42", 42 }, { L"  -17px", -17 }, { L"+3", 3 }, { L"abc", 0 }, { L"", 0 }, { nullptr, 0 },
        { L"99999999999", INT_MAX }, { L"-99999999999", INT_MIN } };
    for (const Case& c : cases)
        EXPECT_EQ(_ttoi(c.text), c.value);
    EXPECT_EQ(_wtoi64(L"9000000000"), 9000000000LL);
    EXPECT_DOUBLE_EQ(_wtof(L"2.5x"), 2.5);
    EXPECT_EQ(_tcsicmp(L"Theme", L"THEME"), 0);
    // Holds only when case is folded: by raw code, 'B' (66) sorts before 'a' (97).
    EXPECT_LT(_tcsicmp(L"a", L"B"), 0);
    EXPECT_EQ(_tcsnicmp(L"MOVabc", L"movXYZ", 3), 0);
}

TEST(TChar, BoundedCopiesNeverOverflow)
{
    wchar_t small[4] = { L'x', L'x', L'x', L'x' };
    EXPECT_EQ(wcscpy_s(small, L"abc"), 0);
    EXPECT_STREQ(small, L"abc");
    // Four elements hold three characters and a terminator. The oversized copy empties the array
    // rather than leaving a cut-off string.
    EXPECT_EQ(wcscpy_s(small, L"abcd"), ERANGE);
    EXPECT_STREQ(small, L"");
    EXPECT_EQ(wcscpy_s(small, L"a"), 0);
    EXPECT_EQ(wcscat_s(small, L"bc"), 0);
    EXPECT_STREQ(small, L"abc");
    EXPECT_EQ(wcscat_s(small, L"d"), ERANGE);
    EXPECT_EQ(wcsncpy_s(small, 4, L"abcdef", 2), 0);
    EXPECT_STREQ(small, L"ab");
    // _TRUNCATE asks for whatever fits, so "abc" stays and STRUNCATE reports the loss.
    EXPECT_EQ(wcsncpy_s(small, 4, L"abcdef", _TRUNCATE), STRUNCATE);
    EXPECT_STREQ(small, L"abc");

    wchar_t buffer[16];
    EXPECT_EQ(swprintf_s(buffer, L"%s=%d", L"x", 5), 3);
    EXPECT_STREQ(buffer, L"x=5");
    EXPECT_EQ(swprintf_s(buffer, L"%s", L"this is far too long"), -1);
    EXPECT_STREQ(buffer, L"");
    char narrow[8];
    EXPECT_EQ(sprintf_s(narrow, "%02d:%02d", 5, 7), 5);
    EXPECT_STREQ(narrow, "05:07");
}

} // namespace
