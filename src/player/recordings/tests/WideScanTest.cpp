#include "WideScan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ScanCase {
    const wchar_t* input;
    const wchar_t* format;
    int converted;
    int first;
    int second;
    std::wstring text;
};

class WideScanTest : public testing::TestWithParam<ScanCase> { };

// Two numbers and one text field, so that partial matches show what was stored.
TEST_P(WideScanTest, ConvertsAndStoresWhatMatched)
{
    const ScanCase& c = GetParam();
    int first = -99;
    int second = -99;
    wchar_t text[8] = L"~";
    const ScanTarget targets[] = { &first, &second, std::span<wchar_t>(text) };

    EXPECT_EQ(WideScan(c.input, c.format, targets), c.converted);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(second, c.second);
    EXPECT_EQ(std::wstring(text), c.text);
}

INSTANTIATE_TEST_SUITE_P(Rules, WideScanTest, testing::Values(
    // Widths cut numbers; literals must match.
    ScanCase { L"20190102", L"%04d%02d%s", 3, 2019, 1, L"02" },
    ScanCase { L"2019-01", L"%04d-%02d", 2, 2019, 1, L"~" },
    // A sign belongs to the number and counts towards its width.
    ScanCase { L"10h-20m", L"%02dh%02dm", 2, 10, -2, L"~" },
    ScanCase { L"+7x", L"%02dx", 1, 7, -99, L"~" },
    ScanCase { L"-x", L"%d", 0, -99, -99, L"~" },
    // The first mismatch ends the scan; earlier fields stay converted.
    ScanCase { L"12_34", L"%d-%d", 1, 12, -99, L"~" },
    ScanCase { L"12", L"%d_%d", 1, 12, -99, L"~" },
    ScanCase { L"", L"%d", 0, -99, -99, L"~" },
    // White space before numbers and words is skipped, and ends a word.
    ScanCase { L"  5  6 ab cd", L"%d%d%s", 3, 5, 6, L"ab" },
    ScanCase { L"5 x", L"5 x%d", 0, -99, -99, L"~" },
    // A word longer than its buffer is cut, never overrun.
    ScanCase { L"1 2 abcdefghijkl", L"%d%d%s", 3, 1, 2, L"abcdefg" },
    ScanCase { L"1 2 abcdef", L"%d%d%3s", 3, 1, 2, L"abc" },
    // Overlong numbers saturate.
    ScanCase { L"99999999999 -99999999999", L"%d%d", 2, 2147483647, -2147483647 - 1, L"~" },
    ScanCase { L"100%", L"%d%%", 1, 100, -99, L"~" }));

TEST(WideScan, CharactersAreTakenAsTheyAreWithoutTerminator)
{
    wchar_t code[4] = { L'x', L'y', L'z', L'\0' };
    int number = 0;
    const ScanTarget targets[] = { std::span<wchar_t>(code), &number };

    EXPECT_EQ(WideScan(L" F_12", L"%2c_%d", targets), 2);
    EXPECT_EQ(std::wstring(code), L" Fz");
    EXPECT_EQ(number, 12);

    EXPECT_EQ(WideScan(L"Q_3", L"%c_%d", targets), 2);
    EXPECT_EQ(std::wstring(code), L"QFz");
    EXPECT_EQ(number, 3);
}

TEST(WideScan, CharactersPastTheEndOrTheBufferDoNotConvert)
{
    wchar_t code[2] = { L'-', L'-' };
    const ScanTarget targets[] = { std::span<wchar_t>(code) };

    EXPECT_EQ(WideScan(L"A", L"%2c", targets), 0);
    EXPECT_EQ(WideScan(L"ABC", L"%3c", targets), 0);
    EXPECT_EQ(code[0], L'-');
}

TEST(WideScan, TargetsOfTheWrongKindOrMissingStopTheScan)
{
    int number = 0;
    wchar_t text[4] {};
    const ScanTarget numberFirst[] = { &number };
    const ScanTarget textFirst[] = { std::span<wchar_t>(text) };

    EXPECT_EQ(WideScan(L"ab", L"%s", numberFirst), 0);
    EXPECT_EQ(WideScan(L"12", L"%d", textFirst), 0);
    EXPECT_EQ(WideScan(L"1 2", L"%d %d", numberFirst), 1);
    EXPECT_EQ(WideScan(L"1", L"%q", numberFirst), 0);
}

} // namespace
