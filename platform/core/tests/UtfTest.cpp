/*
 * Checks conversion between wide text, UTF-8, UTF-16 and a named legacy encoding. Malformed
 * Unicode input is converted with U+FFFD in place of the bad units, while the code-page decoder
 * returns an empty result instead.
 */
#include "core/Utf.h"

#include <gtest/gtest.h>

using namespace morvel;

namespace {

TEST(Utf, RoundTripsHangulAndNonBmp)
{
    const std::wstring texts[] = { L"", L"plain", L"\uD55C\uAE00 \uB3D9\uC601\uC0C1", L"\U0001F600x\U0010FFFF", L"\u00E9\u20AC" };
    for (const std::wstring& text : texts) {
        EXPECT_EQ(Utf8ToWide(WideToUtf8(text)), text);
        EXPECT_EQ(Utf16ToWide(WideToUtf16(text)), text);
        EXPECT_TRUE(IsValidUtf8(WideToUtf8(text)));
    }
    // U+1F600 less 0x10000 is 0xF600. Its top ten bits, 0x3D, give D83D and its low ten, 0x200,
    // give DE00.
    EXPECT_EQ(WideToUtf16(L"\U0001F600"), u"\xD83D\xDE00");
    EXPECT_EQ(WideToUtf8(L"\U0001F600"), "\xF0\x9F\x98\x80");
}

TEST(Utf, InvalidInputBecomesReplacementCharacters)
{
    struct Case {
        std::string bytes;
        std::wstring expected;
    };
    // Each rejected byte yields its own U+FFFD, so three bad bytes become three characters. The
    // first literal is split because "b" is a hex digit and would otherwise join the \xFF escape.
    const Case cases[] = {
        { "a\xFF" "b", L"a\uFFFDb" },
        { "\xC0\xAF", L"\uFFFD\uFFFD" },          // overlong '/'
        { "\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD" }, // encoded surrogate
        { "\xE2\x82", L"\uFFFD\uFFFD" },          // cut short
        { "\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToWide(c.bytes), c.expected);
        EXPECT_FALSE(IsValidUtf8(c.bytes));
    }
    // These bytes are a genuine U+FFFD, so finding that character in decoded text does not prove
    // that the input was malformed.
    EXPECT_TRUE(IsValidUtf8("\xEF\xBF\xBD"));
    EXPECT_EQ(Utf16ToWide(u"a\xD800" "b"), L"a\uFFFDb");
    // A pair stored as two wchar_t still converts to one character.
    EXPECT_EQ(WideToUtf8(std::wstring { wchar_t(0xD83D), wchar_t(0xDE00) }), "\xF0\x9F\x98\x80");
}

TEST(Utf, LegacyCodePage)
{
    const std::string cp949 = "\xC7\xD1\xB1\xDB"; // "한글"
    auto decoded = DecodeText(cp949, "CP949");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, L"\uD55C\uAE00");
    EXPECT_EQ(EncodeText(L"\uD55C\uAE00", "CP949"), cp949);
    EXPECT_FALSE(DecodeText("\xFF\xFF\xFF", "CP949"));
    EXPECT_FALSE(DecodeText("x", "NO-SUCH-ENCODING"));

    CW2A narrow(L"\uD55C");
    EXPECT_STREQ(narrow, "\xED\x95\x9C");
    CA2W wide("\xED\x95\x9C");
    EXPECT_STREQ(wide, L"\uD55C");
}

} // namespace
