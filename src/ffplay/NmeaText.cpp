/*
 * Cuts comma-separated text into fields and turns decimal text into doubles without consulting the
 * locale. The fields are views into the caller's text, which must outlive them. NmeaDegrees runs
 * ParseDecimal twice on one field, once for the degrees and once for the minutes.
 */
#include "NmeaText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

std::vector<std::string_view> SplitNmeaFields(std::string_view text)
{
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (start < text.size()) {
        const size_t comma = text.find(',', start);
        const size_t end = comma == std::string_view::npos ? text.size() : comma;
        // An empty stretch is skipped: "A,,B" gives just "A" and "B".
        if (end > start)
            fields.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

double ParseDecimal(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\n\v\f\r";
    size_t i = text.find_first_not_of(kBlanks);
    if (i == std::string_view::npos)
        return 0;

    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    // The number starts after the sign because from_chars rejects a leading plus; the sign is
    // applied at the end.
    const size_t begin = i;
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            digits = true;
        else if (c == '.' && !point)
            point = true;
        else
            break;
    }
    if (!digits)
        return 0;

    double value = 0;
    const auto [end, error] = std::from_chars(text.data() + begin, text.data() + i, value, std::chars_format::fixed);
    if (error == std::errc::result_out_of_range) {
        // Too many digits: as strtod, a huge integer part overflows and a tiny fraction underflows.
        const std::string_view number = text.substr(begin, i - begin);
        const size_t firstNonZero = number.find_first_not_of("0.");
        // Without a point, find gives npos, which exceeds every index, so a long run of digits
        // counts as huge.
        const bool huge = firstNonZero != std::string_view::npos && firstNonZero < number.find('.');
        value = huge ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

double NmeaDegrees(std::string_view field, size_t degreeDigits)
{
    // "4807.038" / 100 truncates to 48, and the text from index 2, "07.038", gives 7.038 minutes:
    // 48.1173. The min keeps substr from throwing on a short field, which then has 0 minutes.
    const double degrees = std::trunc(ParseDecimal(field) / 100);
    const double minutes = ParseDecimal(field.substr(std::min(degreeDigits, field.size())));
    return degrees + minutes / 60;
}
