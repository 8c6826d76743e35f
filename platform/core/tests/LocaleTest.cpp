#include "core/Locale.h"

#include "core/CString.h"
#include "core/TChar.h"
#include "testing/CommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(Locale, SetsTheUserLocaleAndAnswersItsName)
{
    setenv("LC_ALL", "C.UTF-8", 1);
    const wchar_t* name = _wsetlocale(LC_ALL, L"");
    ASSERT_NE(name, nullptr);
    EXPECT_NE(std::wstring(_wsetlocale(LC_CTYPE, nullptr)).find(L"UTF"), std::wstring::npos);
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    // An unknown locale changes nothing.
    EXPECT_EQ(_wsetlocale(LC_ALL, L"no_such_locale.xyz"), nullptr);
    EXPECT_NE(std::wstring(_wsetlocale(LC_CTYPE, nullptr)).find(L"UTF"), std::wstring::npos);
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    CoUninitialize();
    std::setlocale(LC_ALL, "C");
    unsetenv("LC_ALL");
}

// A library or the session may give the process a comma-decimal locale: the formatter and the
// parsers still write and read '.', and the thread's locale is the same afterwards.
TEST(Locale, NumbersKeepThePointUnderACommaDecimalLocale)
{
    const morvel::testing::CommaDecimalLocale locale;
    MORVEL_REQUIRE_COMMA_LOCALE(locale);
    ASSERT_EQ(std::strtod("7,5", nullptr), 7.5) << "the C library itself reads commas now";
    CString text;
    text.Format(L"%.2f|%lf|%g|%8.3e|%d", 1.5, 48.120866, 0.25, 1234.5, 3);
    EXPECT_EQ(text, CString(L"1.50|48.120866|0.25|1.234e+03|3"));
    EXPECT_DOUBLE_EQ(_wtof(L"48.125"), 48.125);
    wchar_t* end = nullptr;
    const wchar_t pair[] = L"37.5,127.25";
    EXPECT_DOUBLE_EQ(_tcstod(pair, &end), 37.5);
    EXPECT_EQ(*end, L',');
    EXPECT_STREQ(std::localeconv()->decimal_point, ",") << "the thread's locale is back";
}
