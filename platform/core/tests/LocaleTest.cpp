#include "core/Locale.h"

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
