/*
 * Compares the rectangle's height with the height the aspect needs at full width, then trims top
 * and bottom or left and right by half the surplus.
 */
#include "LetterboxRect.h"

#include <cmath>

void LetterboxRect(RECT& rect, int w, int h)
{
    // Without a usable aspect the rectangle stays as it is, which also keeps the divisions below
    // from meeting a zero.
    if (w <= 0 || h <= 0)
        return;
    float aspect = float(w) / float(h);
    float width = float(std::abs(rect.right - rect.left)), height = float(std::abs(rect.bottom - rect.top));
    float fitHeight = width / aspect;
    if (height >= fitHeight) {
        // With an aspect of 2 : 1 in 200 x 140, fitHeight is 100 and each bar is 20.
        LONG bar = LONG(std::abs(fitHeight - height) * 0.5f);
        rect.top += bar;
        rect.bottom -= bar;
    } else {
        float fitWidth = aspect * height;
        LONG bar = LONG(std::abs(fitWidth - width) * 0.5f);
        rect.left += bar;
        rect.right -= bar;
    }
}
