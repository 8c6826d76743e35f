/*
 * Checks the conversion of dialog template units to pixels: a table of rectangles goes through
 * BaseUnitsForStyle and then MapDialogUnits, and GetDialogBaseUnits must report the base units of
 * the system font.
 */
#include "controls/DialogUnits.h"

#include <gtest/gtest.h>

namespace morvel {
namespace {

TEST(DialogUnits, TemplateRectanglesConvertWithTheFixedBaseUnits)
{
    struct Case {
        DialogRect units;
        DWORD style;
        RECT pixels;
    };
    // Template font: 6 x 13 (a horizontal unit is 1.5 px, a vertical one 1.625 px).
    const Case cases[] = {
        { { 0, 0, 244, 134 }, DS_SETFONT, { 0, 0, 366, 218 } },
        { { 223, 7, 14, 11 }, DS_SETFONT, { 335, 11, 356, 29 } },
        { { 97, 116, 50, 14 }, DS_SETFONT, { 146, 189, 221, 212 } },
        { { 0, 0, 574, 331 }, DS_SETFONT, { 0, 0, 861, 538 } },
        { { 1, 1, 1, 1 }, DS_SETFONT, { 2, 2, 4, 4 } },
        // System font: 8 x 16, exactly 2 px per unit both ways.
        { { 10, 10, 100, 50 }, 0, { 20, 20, 220, 120 } },
        { { -4, -8, 4, 8 }, DS_SETFONT, { -6, -13, 0, 0 } },
    };
    for (const Case& c : cases) {
        // Origin and size are rounded separately and then added, positive halves going up: { 1, 1,
        // 1, 1 } has its left at 1.5 -> 2 and its right at 2 + 2 = 4, where rounding the far edge
        // itself (2 x 1.5) would give 3.
        RECT r = MapDialogUnits(c.units, BaseUnitsForStyle(c.style));
        EXPECT_EQ(r.left, c.pixels.left) << c.units.x;
        EXPECT_EQ(r.top, c.pixels.top) << c.units.y;
        EXPECT_EQ(r.right, c.pixels.right) << c.units.cx;
        EXPECT_EQ(r.bottom, c.pixels.bottom) << c.units.cy;
    }
}

TEST(DialogUnits, SystemBaseUnitsAreReportedInOneLong)
{
    LONG base = GetDialogBaseUnits();
    EXPECT_EQ(LOWORD(base), 8);
    EXPECT_EQ(HIWORD(base), 16);
}

} // namespace
} // namespace morvel
