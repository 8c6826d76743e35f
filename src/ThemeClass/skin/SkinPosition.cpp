/*
 * Turns the skin's encoded numbers into client coordinates. gf_DecodeWndPosRect measures the
 * window and passes its client area to gf_DecodePosRect, which decodes each side through
 * gf_DecodePosValue; gf_GetOffsetRect follows a simpler rule of its own. A null window, or one
 * without a handle, counts as a client area of 0 by 0.
 */
#include "SkinPosition.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int64_t kLargestAbsolute = 9999;
constexpr int64_t kWholeSize = 10000000;
constexpr int64_t kPerMilleUnit = 10000;

int Saturate(double value)
{
    // The clamp must come before the cast: converting a double outside the int range is undefined.
    return static_cast<int>(std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

} // namespace

int gf_DecodePosValue(int value, int size)
{
    // 64-bit throughout: |INT_MIN| and size + value must not overflow.
    const int64_t v = value;
    const int64_t magnitude = std::llabs(v);
    if (magnitude <= kLargestAbsolute)
        return v >= 0 ? value : Saturate(static_cast<double>(size + v));
    int64_t perMille = 1000;
    int64_t offset = 0;
    if (magnitude != kWholeSize) {
        // For -5000020 and size 500 this gives 500 per mille and offset 20, negated below: 250 -
        // 20 = 230.
        perMille = magnitude / kPerMilleUnit;
        offset = magnitude % kPerMilleUnit;
    }
    if (v < 0)
        offset = -offset;
    return Saturate(std::trunc(size / 1000.0 * static_cast<double>(perMille)) + static_cast<double>(offset));
}

CRect gf_DecodePosRect(int left, int top, int right, int bottom, CRect reference)
{
    const int width = reference.Width();
    const int height = reference.Height();
    return CRect(gf_DecodePosValue(left, width), gf_DecodePosValue(top, height), gf_DecodePosValue(right, width),
        gf_DecodePosValue(bottom, height));
}

CRect gf_DecodeWndPosRect(int left, int top, int right, int bottom, CWnd* window)
{
    CRect client(0, 0, 0, 0);
    if (window && window->GetSafeHwnd())
        window->GetClientRect(&client);
    return gf_DecodePosRect(left, top, right, bottom, client);
}

CRect gf_GetOffsetRect(int left, int top, int right, int bottom, CWnd* window)
{
    CRect client(0, 0, 0, 0);
    if (window && window->GetSafeHwnd())
        window->GetClientRect(&client);
    // In a client 200 wide, right 150 stays 150, 0 gives 200 and -10 gives 190.
    return CRect(client.left + left, client.top + top, right > 0 ? right : client.right + right, bottom > 0 ? bottom : client.bottom + bottom);
}
