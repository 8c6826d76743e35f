// Reading the text the camera writes: comma-separated NMEA fields and decimal numbers.
// Numbers never depend on the process locale (a comma-decimal locale must not turn
// "4807.038" into 4807).
#pragma once

#include <string_view>
#include <vector>

// Splits at commas; a run of commas counts as one separator, so empty fields vanish and
// the fields after them move up.
std::vector<std::string_view> SplitNmeaFields(std::string_view text);

// The number at the start of text as the C library's atof reads it in the C locale:
// leading blanks, a sign, digits with one decimal point; 0 when there are none. No
// exponent, no "inf" or "nan": the result is finite unless the digits overflow a double.
double ParseDecimal(std::string_view text);

// An NMEA angle: degreeDigits digits of degrees, then minutes ("4807.038" with 2 gives
// 48 + 7.038 / 60); unsigned, the hemisphere field gives the sign.
double NmeaDegrees(std::string_view field, size_t degreeDigits);
