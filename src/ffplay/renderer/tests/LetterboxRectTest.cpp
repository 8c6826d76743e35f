/*
 * Runs LetterboxRect over a table of client rectangles and picture sizes and compares all four
 * edges, working on a copy because the call rewrites its argument.
 */
#include <gtest/gtest.h>

#include "LetterboxRect.h"

namespace {

struct LetterboxCase {
    RECT client;
    int w, h;
    RECT expected;
};

TEST(LetterboxRect, BarsGoWhereThePictureIsNarrowerThanTheClient)
{
    // In the first row a 1000 wide picture is 1000 * 1080 / 1920 = 562.5 high, which puts its
    // exact edges at 218.75 and 781.25. The expected 218 and 782 lie just outside them, so the
    // picture covers the fractions and the bars lose them.
    const LetterboxCase cases[] = {
        { { 0, 0, 1000, 1000 }, 1920, 1080, { 0, 218, 1000, 782 } },  // bars above and below
        { { 0, 0, 1000, 500 }, 1920, 1080, { 55, 0, 945, 500 } },     // bars left and right
        { { 0, 0, 640, 480 }, 1280, 720, { 0, 60, 640, 420 } },
        { { 0, 0, 1920, 1080 }, 1920, 1080, { 0, 0, 1920, 1080 } },   // same aspect: no bars
        { { 10, 20, 110, 220 }, 1, 1, { 10, 70, 110, 170 } },         // an offset rectangle keeps its place
        { { 0, 0, 300, 200 }, 0, 1080, { 0, 0, 300, 200 } },          // no picture size: unchanged
    };
    for (const auto& c : cases) {
        RECT rect = c.client;
        LetterboxRect(rect, c.w, c.h);
        EXPECT_EQ(rect.left, c.expected.left) << c.w << "x" << c.h << " in " << c.client.right << "x" << c.client.bottom;
        EXPECT_EQ(rect.top, c.expected.top) << c.w << "x" << c.h << " in " << c.client.right << "x" << c.client.bottom;
        EXPECT_EQ(rect.right, c.expected.right) << c.w << "x" << c.h;
        EXPECT_EQ(rect.bottom, c.expected.bottom) << c.w << "x" << c.h;
    }
}

} // namespace
