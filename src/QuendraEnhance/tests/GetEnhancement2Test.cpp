/*
 * Fills a 300 x 300 window with known levels in byte 1, runs GetEnhancement2 over the whole source
 * and compares chosen output pixels with hand-worked values. Each table case describes the window
 * as runs of pixels, which check unrolls row by row before it plants the byte 0 values to probe.
 * The runs must fill the window exactly, and each probed level must occur in them. A second test
 * passes unusable arguments and expects the destination to stay as it was.
 */
#include "MorvelDll.h"
#include "Picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct Run {
    int level;
    int count; // 0: the rest of the window
};

// A pixel to look at: byte 1 from one of the runs, byte 0 free (it never enters the
// histogram), and the output expected for it.
struct Probe {
    int byte1, byte0;
    int expected0, expected1;
};

struct StretchCase {
    const char* what;
    int width, height; // the whole source; the window is its centre
    std::vector<Run> runs;
    std::vector<Probe> probes;
};

// `levels` runs of `each` pixels on levels 0, 5, 10, ... and 255 last.
std::vector<Run> evenly(int levels, int each)
{
    std::vector<Run> runs;
    for (int k = 0; k + 1 < levels; ++k)
        runs.push_back({ 5 * k, each });
    // The count 0 lets the last run take what is left: evenly(45, 2000) puts 88000 pixels on
    // levels 0 to 215 and the remaining 2000 on 255, so no level holds more than 2000.
    runs.push_back({ 255, 0 });
    return runs;
}

void check(const StretchCase& c)
{
    SCOPED_TRACE(c.what);
    // The fill 33 shows whether pixels outside the window are counted. In the 1920 x 1080 case
    // they would lift level 33 far above 2700 pixels and move the dark end from 50 to 33.
    Picture src(c.width, c.height, 33);
    const int x0 = c.width / 2 - 150;
    const int y0 = c.height / 2 - 150;
    std::vector<int> levels;
    for (const Run& run : c.runs)
        levels.insert(levels.end(), run.count ? run.count : 90000 - int(levels.size()), run.level);
    ASSERT_EQ(levels.size(), 90000u);
    for (int n = 0; n < 90000; ++n)
        src.at(x0 + n % 300, y0 + n / 300, 1) = static_cast<unsigned char>(levels[n]);

    std::vector<int> probeAt;
    for (const Probe& probe : c.probes) {
        int n = 0;
        // Takes the first pixel of the wanted level that no earlier probe has, so two probes on
        // one level cannot overwrite each other's byte 0.
        while (levels[n] != probe.byte1 || std::find(probeAt.begin(), probeAt.end(), n) != probeAt.end())
            ++n;
        probeAt.push_back(n);
        src.at(x0 + n % 300, y0 + n / 300, 0) = static_cast<unsigned char>(probe.byte0);
    }

    Picture out = resultBuffer();
    GetEnhancement2(src.data(), out.data(), c.width, c.height, c.width / 2, c.height / 2);
    for (std::size_t k = 0; k < c.probes.size(); ++k) {
        const Probe& probe = c.probes[k];
        SCOPED_TRACE(testing::Message() << "byte 1 " << probe.byte1 << ", byte 0 " << probe.byte0);
        const int n = probeAt[k];
        EXPECT_EQ(out.at(n % 300, n / 300, 0), probe.expected0);
        EXPECT_EQ(out.at(n % 300, n / 300, 1), probe.expected1);
        EXPECT_EQ(out.at(n % 300, n / 300, 2), probe.expected1);
    }
}

TEST(GetEnhancement2, WorkedStretches)
{
    // In the first case byte 1 = 100 gives (100 - 50) * 255 / 150 = 85. Byte 0 is held to 50..200
    // and scaled by the same 85 / 100: 250 counts as 200 and gives 170, 30 counts as 50 and gives
    // 42.
    const StretchCase cases[] = {
        { "a 300 x 300 source: levels above 117 pixels span 50 to 200",
          300, 300,
          { { 30, 117 }, { 50, 118 }, { 200, 118 }, { 220, 117 }, { 100, 0 } },
          { { 100, 100, 85, 85 }, { 100, 250, 170, 85 }, { 100, 30, 42, 85 }, { 30, 90, 0, 0 },
            { 220, 200, 255, 255 }, { 200, 100, 127, 255 } } },
        { "a 1920 x 1080 source: levels above 2700 pixels span 50 to 200",
          1920, 1080,
          { { 20, 200 }, { 50, 2701 }, { 60, 2700 }, { 200, 2701 }, { 100, 0 } },
          { { 20, 90, 0, 0 }, { 60, 60, 17, 17 } } },
        { "levels from 0: the dark end goes black without dividing by zero",
          300, 300,
          { { 0, 20000 }, { 30, 200 }, { 100, 0 } },
          { { 0, 200, 0, 0 }, { 0, 0, 0, 0 }, { 30, 250, 253, 76 }, { 30, 10, 25, 76 }, { 100, 30, 76, 255 } } },
        { "one level only: nothing to stretch, the window passes through",
          300, 300,
          { { 90, 0 } },
          { { 90, 0, 0, 90 }, { 90, 255, 255, 90 } } },
        { "no level above 2700 pixels: the window passes through",
          1920, 1080,
          evenly(45, 2000),
          { { 0, 7, 7, 0 }, { 255, 3, 3, 255 }, { 100, 200, 200, 100 }, { 5, 1, 1, 5 } } },
    };
    for (const StretchCase& c : cases)
        check(c);
}

TEST(GetEnhancement2, LeavesTheDestinationAloneWithoutAWholeWindow)
{
    const Picture shallow = Picture::noise(400, 299, 6);
    Picture out = resultBuffer();
    GetEnhancement2(shallow.data(), out.data(), 400, 299, 150, 150);
    GetEnhancement2(nullptr, out.data(), 300, 300, 150, 150);
    EXPECT_PRED_FORMAT2(samePicture, out, resultBuffer());
    // Nothing can be compared without a destination; this call passes by returning.
    GetEnhancement2(shallow.data(), nullptr, 400, 299, 150, 150);
}

}
