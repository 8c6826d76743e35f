/*
 * Maps positions to pixels and back along one axis by 64-bit integer proportion. The two thumb
 * conversions share the same origin, lead plus half the thumb, so they undo each other up to
 * rounding.
 */
#include "ThemeTrackGeometry.h"

#include <algorithm>
#include <cstdint>

int ThemeTrackPixelFromPos(const ThemeTrackAxis& axis, int minimum, int maximum, int position)
{
    // Widened before subtracting, since INT_MAX - INT_MIN does not fit an int.
    const int64_t range = int64_t { maximum } - minimum;
    if (axis.length < axis.thumb || range <= 0 || position < minimum || position > maximum)
        return 0;
    // Exact integer arithmetic: the quotient is cut toward zero as the real value would be.
    const int64_t offset = (int64_t { position } - minimum) * axis.Travel() / range;
    return static_cast<int>(axis.lead + offset + axis.thumb / 2);
}

int ThemeTrackPosFromPixel(const ThemeTrackAxis& axis, int minimum, int maximum, int pixel)
{
    const int64_t range = int64_t { maximum } - minimum;
    if (axis.length < axis.thumb || range <= 0)
        return 0;
    const int64_t travel = axis.Travel();
    // Arrows and thumb can use up the whole track, as 60 - 20 - 20 - 20 = 0, and the division
    // below needs a travel above 0.
    if (travel <= 0)
        return minimum;
    // With length 200, the other sizes 20 and range 0 to 100, pixel 65 gives (65 - 30) * 100 / 140
    // = 25.
    const int64_t offset = (int64_t { pixel } - (axis.thumb / 2 + axis.lead)) * range / travel;
    return static_cast<int>(std::clamp<int64_t>(minimum + offset, minimum, maximum));
}

int ThemeTrackThumbStartAt(const ThemeTrackAxis& axis, int pixel)
{
    const int first = axis.lead;
    const int last = axis.length - axis.tail - axis.thumb;
    // A track too short for the thumb keeps it at the first place.
    return std::max(first, std::min(last, pixel - axis.thumb / 2));
}

int ThemeTrackProgressEnd(int length, int minimum, int maximum, int position)
{
    const int64_t range = int64_t { maximum } - minimum;
    if (range <= 0 || length <= 0)
        return 0;
    const int64_t end = (int64_t { position } - minimum) * length / range;
    // Unlike the thumb centre, a position outside the range is accepted and limited here.
    return static_cast<int>(std::clamp<int64_t>(end, 0, length));
}
