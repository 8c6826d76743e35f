/*
 * Checks the comma splitter and the number readers of NmeaText, partly against fixed texts and
 * partly against strtod as the reference. Split copies the fields of one text into a vector, so a
 * whole result can be compared in one expectation. The closing test repeats two of the readings
 * while a comma-decimal locale object is alive.
 */
#include "NmeaText.h"

#include "testing/CommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

namespace {

std::vector<std::string_view> Split(std::string_view text)
{
    const NmeaFields fields(text);
    std::vector<std::string_view> out;
    for (size_t i = 0; i < fields.size(); ++i)
        out.push_back(fields[i]);
    return out;
}

} // namespace

TEST(NmeaText, RunsOfCommasSeparateOnce)
{
    using Fields = std::vector<std::string_view>;
    EXPECT_EQ(Split("$GPRMC,1,A"), (Fields { "$GPRMC", "1", "A" }));
    EXPECT_EQ(Split(",,a,,,b,"), (Fields { "a", "b" }));
    EXPECT_EQ(Split(""), Fields {});
    EXPECT_EQ(Split(",,,"), Fields {});
    // A field of 1000 characters still counts as one, so the length of a field has no small limit.
    EXPECT_EQ(Split(std::string(1000, 'x') + ",y").size(), 2u);
    EXPECT_EQ(Split("1,2,3,4,5,6,7,8,9,10,11,12,13,14").size(), NmeaFields::kMaxFields);
}

struct DecimalCase {
    const char* text;
    double value;
};

class ParseDecimalCases : public testing::TestWithParam<DecimalCase> { };

TEST_P(ParseDecimalCases, ReadsTheLeadingNumberAsAtofDoesInTheCLocale)
{
    EXPECT_DOUBLE_EQ(ParseDecimal(GetParam().text), GetParam().value) << GetParam().text;
}

// Reading stops at the first character that can't continue a plain decimal. So "1e5" gives 1 and
// "0x1A" gives 0, where strtod would take the exponent and the hex digits.
INSTANTIATE_TEST_SUITE_P(Texts, ParseDecimalCases,
    testing::Values(DecimalCase { "4807.038", 4807.038 }, DecimalCase { "022.4", 22.4 }, DecimalCase { "  -0.98", -0.98 },
        DecimalCase { "+5", 5 }, DecimalCase { "12.5*7A", 12.5 }, DecimalCase { "1.2.3", 1.2 }, DecimalCase { ".5", 0.5 },
        DecimalCase { "7.", 7 }, DecimalCase { "", 0 }, DecimalCase { ".", 0 }, DecimalCase { "-", 0 },
        DecimalCase { "N", 0 }, DecimalCase { "1,5", 1 }, DecimalCase { "nan", 0 }, DecimalCase { "inf", 0 },
        DecimalCase { "1e5", 1 }, DecimalCase { "0x1A", 0 }));

TEST(NmeaText, OverlongNumbersOverflowOrUnderflowLikeStrtod)
{
    EXPECT_TRUE(std::isinf(ParseDecimal(std::string(400, '9'))));
    EXPECT_EQ(ParseDecimal("0." + std::string(400, '0') + "1"), 0.0);
}

TEST(NmeaText, AgreesWithStrtodToTheLastBit)
{
    // Short numbers take a fast exact path, long ones the library's: both round correctly.
    std::mt19937_64 random(42);
    // Each text has 1 to 25 digits and one point, which may come first or last: with 3 digits,
    // point 0 gives ".ddd" and point 3 gives "ddd.". The fixed seed repeats the same texts on
    // every run.
    for (int i = 0; i < 20000; ++i) {
        const int digits = 1 + int(random() % 25);
        const int point = int(random() % uint64_t(digits + 1));
        std::string text;
        for (int d = 0; d <= digits; ++d)
            text.push_back(d == point ? '.' : char('0' + random() % 10));
        ASSERT_EQ(ParseDecimal(text), std::strtod(text.c_str(), nullptr)) << text;
    }
}

TEST(NmeaText, DegreesAreDegreeDigitsThenMinutes)
{
    // 48 degrees and 7.038 minutes: 48 + 7.038 / 60 = 48.1173.
    EXPECT_NEAR(NmeaDegrees("4807.038", 2), 48.1173, 1e-6);
    EXPECT_NEAR(NmeaDegrees("01131.000", 3), 11.516667, 1e-6);
    EXPECT_EQ(NmeaDegrees("5", 2), 0.0);
    EXPECT_EQ(NmeaDegrees("", 3), 0.0);
}

TEST(NmeaText, NumbersIgnoreACommaDecimalLocale)
{
    const morvel::testing::CommaDecimalLocale locale;
    MORVEL_REQUIRE_COMMA_LOCALE(locale);
    // A reader that followed the locale would stop at the point and return 4807.
    EXPECT_DOUBLE_EQ(ParseDecimal("4807.038"), 4807.038);
    EXPECT_NEAR(NmeaDegrees("3351.500", 2), 33.858333, 1e-6);
}
