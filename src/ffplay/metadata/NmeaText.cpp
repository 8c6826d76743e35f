/*
 * Cuts sentences into fields and turns their digits into doubles without asking the locale.
 * NmeaFields stores views, so the text it was given must outlive it. ParseDecimal finds the sign
 * and the stretch of digits, DecimalValue converts that stretch, and NmeaDegrees parses one field
 * twice to get degrees and minutes.
 */
#include "NmeaText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

NmeaFields::NmeaFields(std::string_view text)
{
    size_t start = 0;
    // The index runs one past the last character, so the end of the text closes the last field as
    // a comma would. "A,,B" gives two fields, "A" and "B".
    for (size_t i = 0; i <= text.size() && m_count < kMaxFields; ++i) {
        if (i < text.size() && text[i] != ',')
            continue;
        if (i > start)
            m_fields[m_count++] = text.substr(start, i - start);
        start = i + 1;
    }
}

namespace {

bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// digits holds digits and at most one point. Up to 15 significant digits and 22 decimals,
// integer and power of ten are exact doubles and one division rounds correctly; the
// library does the rest.
double DecimalValue(std::string_view digits)
{
    constexpr double kPowers[] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22 };
    uint64_t mantissa = 0;
    int significant = 0;
    int decimals = 0;
    bool point = false;
    bool exact = true;
    for (const char c : digits) {
        if (c == '.') {
            point = true;
            continue;
        }
        // Leading zeros don't count as significant: "0.0045" has two significant digits and four
        // decimals, and becomes 45 / 10000.
        if (mantissa || c != '0')
            ++significant;
        mantissa = mantissa * 10 + uint64_t(c - '0');
        decimals += point;
        // Stopping here keeps mantissa below 10^16, far from overflow, and decimals within
        // kPowers.
        if (significant > 15 || decimals > 22) {
            exact = false;
            break;
        }
    }
    if (exact)
        return double(mantissa) / kPowers[decimals];

    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
    if (error == std::errc::result_out_of_range) {
        // As strtod: a huge integer part overflows, a tiny fraction underflows.
        const size_t firstNonZero = digits.find_first_not_of("0.");
        // Without a point, find gives npos, so a long run of digits alone also counts as huge.
        const bool huge = firstNonZero != std::string_view::npos && firstNonZero < digits.find('.');
        value = huge ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return value;
}

} // namespace

double ParseDecimal(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const size_t begin = i;
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i]))
            digits = true;
        else if (text[i] == '.' && !point)
            point = true;
        else
            break;
    }
    // A lone sign or point is not a number.
    if (!digits)
        return 0;
    const double value = DecimalValue(text.substr(begin, i - begin));
    return negative ? -value : value;
}

double NmeaDegrees(std::string_view field, size_t degreeDigits)
{
    // "01131.000" with 3 degree digits: 1131 / 100 is cut to 11, the text from the fourth
    // character gives 31, and the result is 11 + 31 / 60, about 11.5167.
    const double degrees = std::trunc(ParseDecimal(field) / 100);
    // The minimum keeps substr from throwing on a field shorter than its degree digits; the
    // minutes are then 0.
    const double minutes = ParseDecimal(field.substr(std::min(degreeDigits, field.size())));
    return degrees + minutes / 60;
}
