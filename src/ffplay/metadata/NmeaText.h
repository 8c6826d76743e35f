// Reading the text the camera writes: comma-separated NMEA fields and decimal numbers.
// Numbers never depend on the process locale (a comma-decimal locale must not turn
// "4807.038" into 4807).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The first fields of a sentence, split at commas. A run of commas counts as one
// separator, so empty fields vanish and the fields after them move up.
class NmeaFields {
public:
    static constexpr size_t kMaxFields = 12;

    explicit NmeaFields(std::string_view text);

    size_t size() const { return m_count; }
    std::string_view operator[](size_t i) const { return m_fields[i]; }

private:
    std::array<std::string_view, kMaxFields> m_fields {};
    size_t m_count { 0 };
};

// The number at the start of text as the C library's atof reads it in the C locale:
// leading blanks, a sign, digits with one decimal point; 0 when there are none. No
// exponent, no "inf" or "nan": the result is finite unless the digits overflow a double.
double ParseDecimal(std::string_view text);

// An NMEA angle: degreeDigits digits of degrees, then minutes ("4807.038" with 2 gives
// 48 + 7.038 / 60); unsigned, the hemisphere field gives the sign.
double NmeaDegrees(std::string_view field, size_t degreeDigits);
