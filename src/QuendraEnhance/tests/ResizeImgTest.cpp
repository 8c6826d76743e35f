/*
 * Checks ResizeImg, which enlarges a square of the source to 300 x 300, in several independent
 * ways. Noise pictures are compared byte for byte with referenceZoom, a slow long double model of
 * both interpolations. The other tests do without the model and use plain crops, source pixels
 * that must reappear, and values worked by hand along an edge, so a mistake in the model cannot
 * hide one in the library. The last two tests cover refused arguments and the smallest sources
 * that still serve.
 */
#include "MorvelDll.h"
#include "Picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Side of the source square that fills the 300 output pixels: 100 gives x3, 200 gives x1.5, and
// any other zoom value means 1:1.
int squareSide(int zoom)
{
    return zoom == 1 ? 100 : zoom == 2 ? 200 : 300;
}

// Shifts the square back inside the source instead of cutting it: centre 639 with side 100 in 640
// columns asks for 589 and gets 540. The extent must be at least the side, since std::clamp needs
// ordered bounds, and the centre must stay clear of INT_MIN, where the subtraction would overflow.
int origin(int centre, int side, int extent)
{
    return std::clamp(centre - side / 2, 0, extent - side);
}

// The zoom worked out pixel by pixel in long double, straight from its definition.
// Sums that are whole numbers may come out a hair below; the nudge lets truncation
// see the exact value (true fractions are multiples of 1/729, far above the nudge).
Picture referenceZoom(const Picture& src, int centreX, int centreY, int zoom, int method)
{
    const int side = squareSide(zoom);
    const int x0 = origin(centreX, side, src.width);
    const int y0 = origin(centreY, side, src.height);
    // The last column and row of the square, not of the picture. Neighbours to the right and below
    // stop here even when the source goes on.
    const int lastX = x0 + side - 1;
    const int lastY = y0 + side - 1;
    // Runs through p1 at t = 0 and p2 at t = 1, with p0 and p3 shaping the slopes. For 90, 90, 90,
    // 180 at t = 1/3 the terms are 90/27 - 90/9 + 90 = 83.3, which is how a cubic dips below both
    // middle values before an edge.
    const auto cubic = [](long double p0, long double p1, long double p2, long double p3, long double t) {
        const long double k3 = p3 - p2 - p0 + p1;
        const long double k2 = 2 * (p0 - p1) + p2 - p3;
        const long double k1 = p2 - p0;
        return ((k3 * t + k2) * t + k1) * t + p1;
    };
    Picture out(300, 300);
    for (int i = 0; i < 300; ++i) {
        for (int j = 0; j < 300; ++j) {
            // Multiplying before dividing keeps a sample that lands on a source pixel whole, so
            // its fraction is exactly 0. The other fractions are thirds.
            const long double fy = (long double)(i * side) / 300 + y0;
            const long double fx = (long double)(j * side) / 300 + x0;
            const int yi = int(fy);
            const int xi = int(fx);
            const long double dy = fy - yi;
            const long double dx = fx - xi;
            for (int c = 0; c < 3; ++c) {
                long double v;
                if (method == MORVEL_RESIZE_BILINEAR) {
                    // At the last column the neighbour is the pixel itself, so the final samples
                    // repeat it: at x3, output column 299 lies two thirds past the square's last
                    // column and takes both values from there.
                    const int xn = std::min(xi + 1, lastX);
                    const int yn = std::min(yi + 1, lastY);
                    v = src.at(xi, yi, c) * (1 - dx) * (1 - dy) + src.at(xn, yi, c) * dx * (1 - dy)
                        + src.at(xi, yn, c) * (1 - dx) * dy + src.at(xn, yn, c) * dx * dy;
                } else {
                    // The two sides differ: the left and upper neighbours stop at the picture's
                    // edge and may lie outside a shifted square, while the right and lower ones
                    // stop at the square's. Evening this out would change the expected border
                    // pixels.
                    const int cols[4] = { std::max(xi - 1, 0), xi, std::min(xi + 1, lastX), std::min(xi + 2, lastX) };
                    const int rows[4] = { std::max(yi - 1, 0), yi, std::min(yi + 1, lastY), std::min(yi + 2, lastY) };
                    long double r[4];
                    // Four rows are interpolated across first, then their results down the column;
                    // rounding happens once, at the end.
                    for (int n = 0; n < 4; ++n)
                        r[n] = cubic(src.at(cols[0], rows[n], c), src.at(cols[1], rows[n], c),
                                     src.at(cols[2], rows[n], c), src.at(cols[3], rows[n], c), dx);
                    v = cubic(r[0], r[1], r[2], r[3], dy);
                }
                // The clamp has to come before the cast, because a cubic can leave 0..255 and
                // converting such a value to unsigned char is undefined.
                out.at(j, i, c) = (unsigned char)std::clamp(v + 1e-9L, 0.0L, 255.0L);
            }
        }
    }
    return out;
}

// The status check does not stop the test, so a refused call also shows as a picture difference
// against the prefilled buffer.
Picture zoomed(const Picture& src, int centreX, int centreY, int zoom, int method)
{
    Picture out = resultBuffer();
    EXPECT_EQ(ResizeImg(src.data(), out.data(), src.width, src.height, centreX, centreY, zoom, method),
              MORVEL_RESIZE_OK);
    return out;
}

struct Centre {
    int x;
    int y;
};

// The magnifier's own call first, then squares pushed against every edge of a wider source.
const Centre kCentres[] = { { 150, 150 }, { 0, 0 }, { 320, 240 }, { 639, 479 }, { 49, 400 }, { 600, 10 } };

// Compares every output byte with the model for both methods and both enlarging zooms.
TEST(ResizeImg, MatchesTheInterpolationPixelForPixel)
{
    const Picture magnifierSource = Picture::noise(300, 300, 7);
    const Picture frame = Picture::noise(640, 480, 11);
    for (int method : { MORVEL_RESIZE_BILINEAR, MORVEL_RESIZE_CUBIC }) {
        for (int zoom : { 1, 2 }) {
            SCOPED_TRACE(testing::Message() << "method " << method << " zoom " << zoom);
            EXPECT_PRED_FORMAT2(samePicture, zoomed(magnifierSource, 150, 150, zoom, method),
                                referenceZoom(magnifierSource, 150, 150, zoom, method));
            // Some centres only just need shifting: at zoom 1, { 49, 400 } asks for column -1 and
            // is moved to 0, while its row 350 fits as it is.
            for (const Centre& c : kCentres) {
                SCOPED_TRACE(testing::Message() << "centre " << c.x << "," << c.y);
                EXPECT_PRED_FORMAT2(samePicture, zoomed(frame, c.x, c.y, zoom, method),
                                    referenceZoom(frame, c.x, c.y, zoom, method));
            }
        }
    }
}

TEST(ResizeImg, WholeStepsReproduceTheSquareUnchanged)
{
    const Picture frame = Picture::noise(640, 480, 3);
    // The corners are written out by hand because origin() would overflow for INT_MIN. Such
    // centres must still end in the nearest corner of the source.
    struct Case {
        int centreX, centreY, x0, y0;
    } const cases[] = {
        { 320, 240, 170, 90 }, { 0, 0, 0, 0 }, { 639, 479, 340, 180 }, { 100, 400, 0, 180 },
        { INT_MIN, INT_MAX, 0, 180 }, { INT_MAX, INT_MIN, 340, 0 },
    };
    // Zoom values other than 1 and 2 all stand for 1:1, negative ones included, and there both
    // methods must return the plain crop.
    for (int zoom : { 3, 0, 4, -7 }) {
        for (int method : { MORVEL_RESIZE_BILINEAR, MORVEL_RESIZE_CUBIC }) {
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message() << "zoom " << zoom << " method " << method << " centre "
                                                << c.centreX << "," << c.centreY);
                EXPECT_PRED_FORMAT2(samePicture, zoomed(frame, c.centreX, c.centreY, zoom, method),
                                    frame.crop(c.x0, c.y0));
            }
        }
    }
}

TEST(ResizeImg, EveryThirdSampleIsASourcePixelOfTheShiftedSquare)
{
    const Picture frame = Picture::noise(640, 480, 5);
    struct Case {
        int zoom, centreX, centreY, x0, y0;
    } const cases[] = {
        { 1, 320, 240, 270, 190 }, { 1, 0, 0, 0, 0 }, { 1, 639, 479, 540, 380 }, { 1, 20, 470, 0, 380 },
        { 2, 320, 240, 220, 140 }, { 2, 0, 0, 0, 0 }, { 2, 639, 479, 440, 280 }, { 2, 630, 99, 440, 0 },
    };
    for (const Case& c : cases) {
        for (int method : { MORVEL_RESIZE_BILINEAR, MORVEL_RESIZE_CUBIC }) {
            SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " method " << method << " centre "
                                            << c.centreX << "," << c.centreY);
            const Picture out = zoomed(frame, c.centreX, c.centreY, c.zoom, method);
            // At zoom 1 three output pixels cover one source pixel, at zoom 2 they cover two.
            // Output column 3u therefore lands exactly on source column x0 + step * u, where
            // either interpolation returns the pixel itself.
            const int step = c.zoom; // source pixels per three output pixels
            int mismatches = 0;
            for (int v = 0; v < 100; ++v)
                for (int u = 0; u < 100; ++u)
                    for (int ch = 0; ch < 3; ++ch)
                        mismatches += out.at(3 * u, 3 * v, ch) != frame.at(c.x0 + step * u, c.y0 + step * v, ch);
            EXPECT_EQ(mismatches, 0);
        }
    }
}

// An edge across a 300 x 300 picture at coordinate 150, values `low` before it and `high`
// from it on; zoomed about the centre, the edge falls between output samples.
struct EdgeCase {
    const char* what;
    int low, high, zoom, method;
    int index;    // output column (and, for the transposed edge, row)
    int expected; // worked by hand from the weights in thirds
};

// At x3 the square starts at 100, so column 149 reads 100 + 49 2/3 = 149 2/3, giving 90/3 + 2 *
// 180/3 = 150. At x1.5 it starts at 50, so the same column reads 149 1/3 and gives 120.
const EdgeCase kEdgeCases[] = {
    { "bilinear x3 on the edge", 90, 180, 1, MORVEL_RESIZE_BILINEAR, 150, 180 },
    { "bilinear x3 a third past 149", 90, 180, 1, MORVEL_RESIZE_BILINEAR, 148, 120 },
    { "bilinear x3 two thirds past 149", 90, 180, 1, MORVEL_RESIZE_BILINEAR, 149, 150 },
    { "bilinear x1.5 a third past 149", 90, 180, 2, MORVEL_RESIZE_BILINEAR, 149, 120 },
    { "bilinear x1.5 two thirds past 148", 90, 180, 2, MORVEL_RESIZE_BILINEAR, 148, 90 },
    { "bilinear truncates 764/3 to 254", 254, 255, 1, MORVEL_RESIZE_BILINEAR, 149, 254 },
    { "bilinear truncates 763/3 to 254", 254, 255, 1, MORVEL_RESIZE_BILINEAR, 148, 254 },
    { "cubic x3 a third past 149", 90, 180, 1, MORVEL_RESIZE_CUBIC, 148, 120 },
    { "cubic x3 two thirds past 149", 90, 180, 1, MORVEL_RESIZE_CUBIC, 149, 150 },
    { "cubic x3 dips before the edge", 90, 180, 1, MORVEL_RESIZE_CUBIC, 145, 83 },
    { "cubic x3 dips further", 90, 180, 1, MORVEL_RESIZE_CUBIC, 146, 76 },
    { "cubic x3 overshoots after the edge", 90, 180, 1, MORVEL_RESIZE_CUBIC, 151, 193 },
    { "cubic x3 overshoot falls back", 90, 180, 1, MORVEL_RESIZE_CUBIC, 152, 186 },
    { "cubic x1.5 dips before the edge", 90, 180, 2, MORVEL_RESIZE_CUBIC, 148, 76 },
    { "cubic exactly 85 stays 85", 0, 255, 1, MORVEL_RESIZE_CUBIC, 148, 85 },
    { "cubic exactly 170 stays 170", 0, 255, 1, MORVEL_RESIZE_CUBIC, 149, 170 },
    { "cubic undershoot below 0 clamps", 0, 255, 1, MORVEL_RESIZE_CUBIC, 145, 0 },
    { "cubic undershoot below 0 clamps again", 0, 255, 1, MORVEL_RESIZE_CUBIC, 146, 0 },
    { "cubic overshoot above 255 clamps", 0, 255, 1, MORVEL_RESIZE_CUBIC, 151, 255 },
    { "cubic overshoot above 255 clamps again", 0, 255, 1, MORVEL_RESIZE_CUBIC, 152, 255 },
};

TEST(ResizeImg, WorkedValuesAcrossAnEdge)
{
    for (const EdgeCase& e : kEdgeCases) {
        SCOPED_TRACE(e.what);
        // The same edge is drawn once across and once down, so that a mix-up of the axes or a
        // difference between the two passes shows.
        const auto level = [&e](int coordinate) { return coordinate < 150 ? e.low : e.high; };
        const Picture across = Picture::generated(300, 300, [&](int x, int, int) { return level(x); });
        const Picture down = Picture::generated(300, 300, [&](int, int y, int) { return level(y); });
        const Picture acrossOut = zoomed(across, 150, 150, e.zoom, e.method);
        const Picture downOut = zoomed(down, 150, 150, e.zoom, e.method);
        for (int c = 0; c < 3; ++c) {
            // All rows of this picture are alike, so row 77 stands for any other; the same goes
            // for column 211 of the transposed one.
            EXPECT_EQ(acrossOut.at(e.index, 77, c), e.expected);
            EXPECT_EQ(downOut.at(211, e.index, c), e.expected);
        }
    }
}

TEST(ResizeImg, RefusesWhatItCannotReadOrWrite)
{
    const Picture source = Picture::noise(300, 300, 1);
    const Picture small = Picture::noise(150, 150, 1);
    struct Case {
        const char* what;
        const unsigned char* src;
        // A flag rather than a pointer, as each case gets its own buffer inside the loop.
        bool nullDestination;
        int width, height, zoom, method;
    } const cases[] = {
        { "no source", nullptr, false, 300, 300, 1, MORVEL_RESIZE_BILINEAR },
        { "no destination", source.data(), true, 300, 300, 1, MORVEL_RESIZE_BILINEAR },
        { "method 1", source.data(), false, 300, 300, 1, 1 },
        { "method 4", source.data(), false, 300, 300, 2, 4 },
        { "method 0", source.data(), false, 300, 300, 3, 0 },
        { "narrower than the 1:1 square", small.data(), false, 150, 150, 3, MORVEL_RESIZE_BILINEAR },
        { "narrower than the x1.5 square", small.data(), false, 150, 150, 2, MORVEL_RESIZE_CUBIC },
        { "one column short", source.data(), false, 299, 300, 3, MORVEL_RESIZE_BILINEAR },
        { "one row short", source.data(), false, 300, 299, 0, MORVEL_RESIZE_CUBIC },
        { "negative width", source.data(), false, -300, 300, 1, MORVEL_RESIZE_BILINEAR },
        { "zero height", source.data(), false, 300, 0, 1, MORVEL_RESIZE_BILINEAR },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Picture out = resultBuffer();
        EXPECT_EQ(ResizeImg(c.src, c.nullDestination ? nullptr : out.data(), c.width, c.height, 150, 150,
                            c.zoom, c.method),
                  MORVEL_RESIZE_BAD_ARGUMENT);
        // A refusal must come before the first write: the buffer still has to hold its prefill.
        EXPECT_PRED_FORMAT2(samePicture, out, resultBuffer());
    }
}

// Only the square has to fit, not 300 x 300: zoom 1 needs 100 x 100, which this 150 x 120 source
// holds with its corner at (25, 10).
TEST(ResizeImg, ASmallSourceStillServesTheSquareThatFits)
{
    const Picture small = Picture::noise(150, 120, 9);
    EXPECT_PRED_FORMAT2(samePicture, zoomed(small, 75, 60, 1, MORVEL_RESIZE_CUBIC),
                        referenceZoom(small, 75, 60, 1, MORVEL_RESIZE_CUBIC));
}

}
