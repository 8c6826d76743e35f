/*
 * Pins down how NMEA sentences are split into fields and how their numbers and angles are read.
 * Malformed or missing numbers are expected to give a value, mostly 0, and not an error. The last
 * test repeats two readings under a locale whose decimal sign is a comma.
 */
#include "NmeaText.h"

#include "CommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

TEST(NmeaText, RunsOfCommasSeparateOnce)
{
    using Fields = std::vector<std::string_view>;
    EXPECT_EQ(SplitNmeaFields("$GPRMC,1,A"), (Fields { "$GPRMC", "1", "A" }));
    // Leading, trailing and doubled commas yield no empty fields, so a field's index shifts when
    // an earlier one is blank.
    EXPECT_EQ(SplitNmeaFields(",,a,,,b,"), (Fields { "a", "b" }));
    EXPECT_EQ(SplitNmeaFields(""), Fields {});
    EXPECT_EQ(SplitNmeaFields(",,,"), Fields {});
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

// Reading stops at the first character that does not fit: "1,5" gives 1 and "12.5*7A" drops the
// checksum. Exponents and hex are not read, so "1e5" gives 1 and "0x1A" gives 0.
INSTANTIATE_TEST_SUITE_P(Texts, ParseDecimalCases,
    testing::Values(DecimalCase { "4807.038", 4807.038 }, DecimalCase { "022.4", 22.4 }, DecimalCase { "  -0.98", -0.98 },
        DecimalCase { "+5", 5 }, DecimalCase { "12.5*7A", 12.5 }, DecimalCase { "1.2.3", 1.2 }, DecimalCase { ".5", 0.5 },
        DecimalCase { "7.", 7 }, DecimalCase { "", 0 }, DecimalCase { ".", 0 }, DecimalCase { "-", 0 },
        DecimalCase { "N", 0 }, DecimalCase { "1,5", 1 }, DecimalCase { "nan", 0 }, DecimalCase { "inf", 0 },
        DecimalCase { "1e5", 1 }, DecimalCase { "0x1A", 0 }));

TEST(NmeaText, OverlongNumbersOverflowOrUnderflowLikeStrtod)
{
    // 400 nines exceed the largest double, about 1.8e308; 1e-401 below is smaller than the least
    // denormal.
    EXPECT_TRUE(std::isinf(ParseDecimal(std::string(400, '9'))));
    EXPECT_EQ(ParseDecimal("0." + std::string(400, '0') + "1"), 0.0);
}

TEST(NmeaText, DegreesAreDegreeDigitsThenMinutes)
{
    // 48 degrees plus 7.038 / 60 gives 48.1173.
    EXPECT_NEAR(NmeaDegrees("4807.038", 2), 48.1173, 1e-6);
    EXPECT_NEAR(NmeaDegrees("01131.000", 3), 11.516667, 1e-6);
    // One character cannot fill two degree digits, so the result is 0.
    EXPECT_EQ(NmeaDegrees("5", 2), 0.0);
    EXPECT_EQ(NmeaDegrees("", 3), 0.0);
}

TEST(NmeaText, NumbersIgnoreACommaDecimalLocale)
{
    const morvel::testing::CommaDecimalLocale locale;
    if (!locale.active())
        GTEST_SKIP() << "no comma-decimal locale available or buildable";
    // A parser that followed the locale would stop at the point and return 4807.
    EXPECT_DOUBLE_EQ(ParseDecimal("4807.038"), 4807.038);
    EXPECT_NEAR(NmeaDegrees("3351.500", 2), 33.858333, 1e-6);
}
