/*
 * Works on magnitudes and puts the sign back at the end, so one rounding rule serves both signs.
 */
#include "core/MulDiv.h"

#include <climits>
#include <cstdint>
#include <cstdlib>

int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    const int64_t product = int64_t { number } * numerator;
    // |product| < 2^62 and |denominator| <= 2^31: the sum below cannot overflow.
    const uint64_t magnitude = static_cast<uint64_t>(product < 0 ? -product : product);
    const uint64_t divisor = static_cast<uint64_t>(std::llabs(denominator));
    // Adding half the divisor first rounds halves up: 7 * 1 / 2 gives (7 + 1) / 2 = 4, and -7
    // gives -4.
    const uint64_t quotient = (magnitude + divisor / 2) / divisor;
    const bool negative = (product < 0) != (denominator < 0);
    if (quotient > static_cast<uint64_t>(INT_MAX) + (negative ? 1 : 0))
        return -1;
    return negative ? static_cast<int>(-static_cast<int64_t>(quotient)) : static_cast<int>(quotient);
}
