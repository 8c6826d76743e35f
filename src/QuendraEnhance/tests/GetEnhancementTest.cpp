#include "MorvelDll.h"
#include "Picture.h"

#include <gtest/gtest.h>

namespace {

Picture enhanced(const Picture& src, int centreX = 150, int centreY = 150)
{
    Picture out = resultBuffer();
    GetEnhancement(src.data(), out.data(), src.width, src.height, centreX, centreY);
    return out;
}

// A window whose byte 1 holds `level1` except for the first `count` pixels, which hold
// `other`. Byte 0 does not enter the histogram, so it probes the level table: pixel n
// carries n % 256.
Picture probeWindow(int level1, int count = 0, int other = 0)
{
    Picture p(300, 300);
    for (int n = 0; n < 300 * 300; ++n) {
        p.bytes[n * 3 + 0] = static_cast<unsigned char>(n % 256);
        p.bytes[n * 3 + 1] = static_cast<unsigned char>(n < count ? other : level1);
        p.bytes[n * 3 + 2] = 77;
    }
    return p;
}

// The level table as it shows in the output's byte 0.
int levelOf(const Picture& out, int level)
{
    return out.bytes[level * 3];
}

struct LevelCase {
    const char* what;
    Picture window;
    int level;
    int expected; // worked by hand from the dark point D and bright point B
};

TEST(GetEnhancement, WorkedLevels)
{
    const LevelCase cases[] = {
        // All black: D = 14, B = 217.
        { "black stays black", probeWindow(0), 0, 0 },
        { "black: below D", probeWindow(0), 13, 14 },
        { "black: at D", probeWindow(0), 14, 16 },
        { "black: last below B", probeWindow(0), 216, 238 },
        { "black: top segment", probeWindow(0), 217, 239 },
        { "black: 255 in the top segment", probeWindow(0), 255, 239 },
        // Grey 128: D = 26, B = 229.
        { "grey 128 stays 128", probeWindow(128), 128, 128 },
        { "grey: below D", probeWindow(128), 25, 15 },
        { "grey: at D", probeWindow(128), 26, 16 },
        { "grey: last below B", probeWindow(128), 228, 238 },
        { "grey: top segment", probeWindow(128), 229, 239 },
        // Dark point: a fifth of the window (18000) at 0 is not yet past it; one more is.
        { "18000 black: D from level 60 is 20", probeWindow(60, 18000, 0), 16, 12 },
        { "18001 black: D is 14", probeWindow(60, 18001, 0), 16, 18 },
        // Bright point: 1800 pixels (2%) at 250 are not enough; 1801 are.
        { "1800 bright: B from level 100 is 226", probeWindow(100, 1800, 250), 230, 239 },
        { "1801 bright: B is 241", probeWindow(100, 1801, 250), 230, 228 },
        // Nearly all at 255: no dark point (D = 13), B = 241 and the top is 240.
        { "white: below D", probeWindow(255), 12, 14 },
        { "white: at D", probeWindow(255), 13, 16 },
        { "white: top segment", probeWindow(255), 255, 240 },
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(levelOf(enhanced(c.window), c.level), c.expected);
    }
}

TEST(GetEnhancement, ByteTwoIsTheMappedByteOne)
{
    const Picture src = Picture::noise(300, 300, 4);
    const Picture out = enhanced(src);
    int mismatches = 0;
    for (int n = 0; n < 300 * 300; ++n) {
        mismatches += out.bytes[n * 3 + 2] != out.bytes[n * 3 + 1];
        // Equal source bytes map to equal output bytes, whichever channel they are in.
        if (src.bytes[n * 3] == src.bytes[n * 3 + 1])
            mismatches += out.bytes[n * 3] != out.bytes[n * 3 + 1];
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(GetEnhancement, TheWindowStaysInsideALargerSource)
{
    const Picture frame = Picture::noise(640, 480, 8);
    struct Case {
        int centreX, centreY, x0, y0;
    } const cases[] = {
        { 150, 150, 0, 0 }, { 0, 0, 0, 0 }, { 151, 152, 1, 2 }, { 489, 329, 339, 179 },
        { 490, 330, 340, 180 }, { 639, 479, 340, 180 }, { -5000, 5000, 0, 180 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "centre " << c.centreX << "," << c.centreY);
        EXPECT_PRED_FORMAT2(samePicture, enhanced(frame, c.centreX, c.centreY),
                            enhanced(frame.crop(c.x0, c.y0)));
    }
}

TEST(GetEnhancement, LeavesTheDestinationAloneWithoutAWholeWindow)
{
    const Picture source = Picture::noise(300, 300, 2);
    const Picture narrow = Picture::noise(299, 400, 2);
    Picture out = resultBuffer();
    GetEnhancement(nullptr, out.data(), 300, 300, 150, 150);
    GetEnhancement(narrow.data(), out.data(), 299, 400, 150, 150);
    GetEnhancement(source.data(), out.data(), 300, 299, 150, 150);
    GetEnhancement(source.data(), out.data(), -300, -300, 150, 150);
    EXPECT_PRED_FORMAT2(samePicture, out, resultBuffer());
    GetEnhancement(source.data(), nullptr, 300, 300, 150, 150);
}

}
