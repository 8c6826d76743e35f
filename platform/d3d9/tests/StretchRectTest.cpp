/*
 * Drives StretchRect through a test device and reads the results back pixel by pixel. Sources are
 * filled either by ColorFill or, for exact YUV values, by FillYuv writing through a lock.
 * ExpectRgbOf then compares a converted pixel with a floating-point formula. The other tests cover
 * the two filters, copying between rectangles and the calls that must be refused.
 */
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

#include "TestDevice.h"

namespace morvel::d3d9::testing {
namespace {

struct YuvColor {
    int y, u, v;
};

// Studio-range BT.601 to full-range RGB, the reference the conversion is held to.
void ExpectRgbOf(YuvColor c, uint32_t pixel)
{
    // Studio range puts black at 16 and white at 235, so 219 steps times 1.164383 span 0 to 255;
    // chroma is centred on 128.
    double y = 1.164383 * (c.y - 16), u = c.u - 128.0, v = c.v - 128.0;
    auto clamp = [](double value) { return std::clamp(value, 0.0, 255.0); };
    // Clamping matters for colours at the edge of the cube: Y 81, U 90, V 240 gives red 254.4, but
    // green -0.5 and blue -1.0, which a pixel can only hold as 0.
    double r = clamp(y + 1.596027 * v), g = clamp(y - 0.391762 * u - 0.812968 * v), b = clamp(y + 2.017232 * u);
    // The expected value is left unrounded, so the 1.5 covers its fraction as well as a rounding
    // step in the conversion. The top byte of the pixel is not looked at.
    EXPECT_NEAR(int((pixel >> 16) & 0xFF), r, 1.5) << "Y " << c.y << " U " << c.u << " V " << c.v;
    EXPECT_NEAR(int((pixel >> 8) & 0xFF), g, 1.5) << "Y " << c.y << " U " << c.u << " V " << c.v;
    EXPECT_NEAR(int(pixel & 0xFF), b, 1.5) << "Y " << c.y << " U " << c.u << " V " << c.v;
}

// Writes one colour over a whole surface, in the surface's own layout.
void FillYuv(IDirect3DSurface9* surface, D3DFORMAT format, int width, int height, YuvColor c)
{
    D3DLOCKED_RECT locked {};
    // A failed assertion returns from this helper only; the calling test carries on.
    ASSERT_EQ(surface->LockRect(&locked, nullptr, 0), D3D_OK);
    auto* bits = static_cast<uint8_t*>(locked.pBits);
    int pitch = locked.Pitch;
    for (int row = 0; row < height; ++row) {
        uint8_t* line = bits + row * pitch;
        // Pixels go in pairs because a packed format stores two of them in four bytes sharing one
        // U and one V, hence the offset x * 2. Width has to be even.
        for (int x = 0; x < width; x += 2) {
            uint8_t yuy2[4] = { uint8_t(c.y), uint8_t(c.u), uint8_t(c.y), uint8_t(c.v) };
            uint8_t uyvy[4] = { uint8_t(c.u), uint8_t(c.y), uint8_t(c.v), uint8_t(c.y) };
            if (format == D3DFMT_YUY2)
                std::memcpy(line + x * 2, yuy2, 4);
            else if (format == D3DFMT_UYVY)
                std::memcpy(line + x * 2, uyvy, 4);
            else
                line[x] = line[x + 1] = uint8_t(c.y);
        }
    }
    // The planar formats keep chroma straight after pitch * height bytes of luma. The packed ones
    // match neither branch below, as their chroma is already written.
    uint8_t* chroma = bits + pitch * height;
    for (int row = 0; row < height / 2; ++row) {
        // V comes before U in YV12. Each plane has height / 2 rows of pitch / 2 bytes, so U starts
        // pitch * height / 4 after V.
        if (format == D3DFMT_YV12) {
            std::memset(chroma + row * (pitch / 2), c.v, width / 2);
            std::memset(chroma + pitch * height / 4 + row * (pitch / 2), c.u, width / 2);
        } else if (format == D3DFMT_NV12) {
            for (int x = 0; x < width; x += 2)
                chroma[row * pitch + x] = uint8_t(c.u), chroma[row * pitch + x + 1] = uint8_t(c.v);
        }
    }
    surface->UnlockRect();
}

class YuvToRgb : public ::testing::TestWithParam<D3DFORMAT> { };

TEST_P(YuvToRgb, KnownColoursConvertWithinOneStep)
{
    const YuvColor colors[] = {
        { 16, 128, 128 }, { 235, 128, 128 }, { 126, 128, 128 }, { 81, 90, 240 }, { 145, 54, 34 }, { 41, 240, 110 },
        { 210, 16, 146 }, { 170, 166, 16 }, { 106, 202, 222 },
    };
    TestDevice d(64, 64, 64, 64);
    auto source = d.surface(16, 8, GetParam());
    auto target = d.surface(16, 8, D3DFMT_X8R8G8B8);
    ASSERT_TRUE(source);
    for (YuvColor color : colors) {
        FillYuv(source.get(), GetParam(), 16, 8, color);
        ASSERT_EQ(d.device->StretchRect(source.get(), nullptr, target.get(), nullptr, D3DTEXF_LINEAR), D3D_OK);
        // One pixel inside the picture and the very last one, where a conversion working in blocks
        // or pairs would show a mistake at its end.
        ExpectRgbOf(color, PixelAt(target.get(), 7, 3));
        ExpectRgbOf(color, PixelAt(target.get(), 15, 7));
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, YuvToRgb, ::testing::Values(D3DFMT_YV12, D3DFMT_NV12, D3DFMT_YUY2, D3DFMT_UYVY));

TEST(StretchRect, YuvBlackFillConvertsToBlack)
{
    TestDevice d(64, 64, 64, 64);
    auto source = d.surface(8, 8, D3DFMT_YV12);
    auto target = d.surface(8, 8, D3DFMT_X8R8G8B8);
    // The grey is there so that a stretch that writes nothing cannot pass as black.
    d.device->ColorFill(target.get(), nullptr, D3DCOLOR_XRGB(9, 9, 9));
    // The colour is given as RGB and has to be stored as YUV black. Zero in all three planes would
    // not do: by the formula in ExpectRgbOf it gives a green of about 136.
    d.device->ColorFill(source.get(), nullptr, 0xFF000000);
    ASSERT_EQ(d.device->StretchRect(source.get(), nullptr, target.get(), nullptr, D3DTEXF_LINEAR), D3D_OK);
    EXPECT_EQ(PixelAt(target.get(), 4, 4) & 0xFFFFFF, 0u);
}

TEST(StretchRect, PointFilteringRepeatsPixelsAndLinearBlendsThem)
{
    // Black on the left, white on the right, stretched four times wider.
    TestDevice d(64, 64, 64, 64);
    auto source = d.surface(8, 2, D3DFMT_X8R8G8B8);
    auto point = d.surface(32, 2, D3DFMT_X8R8G8B8);
    auto linear = d.surface(32, 2, D3DFMT_X8R8G8B8);
    RECT left { 0, 0, 4, 2 }, right { 4, 0, 8, 2 };
    d.device->ColorFill(source.get(), &left, 0xFF000000);
    d.device->ColorFill(source.get(), &right, 0xFFFFFFFF);
    ASSERT_EQ(d.device->StretchRect(source.get(), nullptr, point.get(), nullptr, D3DTEXF_POINT), D3D_OK);
    ASSERT_EQ(d.device->StretchRect(source.get(), nullptr, linear.get(), nullptr, D3DTEXF_LINEAR), D3D_OK);
    int blended = 0;
    for (int x = 0; x < 32; ++x) {
        // Four target columns repeat each source column, so 0 to 15 come from the black half.
        EXPECT_EQ(PixelAt(point.get(), x, 1) & 0xFF, x < 16 ? 0u : 255u) << x;
        uint32_t value = PixelAt(linear.get(), x, 1) & 0xFF;
        // With pixel centres aligned, x = 14 to 17 map to 3.125 up to 3.875, between the last
        // black and the first white column. The check below asks for just two blended columns,
        // leaving room for other weights.
        blended += value != 0 && value != 255;
    }
    EXPECT_EQ(PixelAt(linear.get(), 0, 1) & 0xFF, 0u);
    EXPECT_EQ(PixelAt(linear.get(), 31, 1) & 0xFF, 255u);
    EXPECT_GE(blended, 2);
}

TEST(StretchRect, CopiesBetweenRectanglesOfOneSize)
{
    TestDevice d(64, 64, 64, 64);
    auto source = d.surface(8, 8, D3DFMT_X8R8G8B8);
    auto target = d.surface(8, 8, D3DFMT_X8R8G8B8);
    d.device->ColorFill(target.get(), nullptr, 0xFF000000);
    RECT spot { 0, 0, 2, 2 };
    // Blue around the red spot makes a copy from the wrong source place visible.
    d.device->ColorFill(source.get(), nullptr, 0xFF0000FF);
    d.device->ColorFill(source.get(), &spot, 0xFFFF0000);
    RECT to { 5, 6, 7, 8 };
    ASSERT_EQ(d.device->StretchRect(source.get(), &spot, target.get(), &to, D3DTEXF_NONE), D3D_OK);
    // Opposite corners of the 2 x 2 copy, then the pixel just left of it, which must keep the
    // target's fill.
    EXPECT_EQ(PixelAt(target.get(), 5, 6), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(target.get(), 6, 7), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(target.get(), 4, 6), 0xFF000000u);
}

TEST(StretchRect, RectanglesOutsideEitherSurfaceAreRefused)
{
    TestDevice d(64, 64, 64, 64);
    auto source = d.surface(8, 8, D3DFMT_YV12);
    auto target = d.surface(8, 8, D3DFMT_X8R8G8B8);
    // In turn: a negative left edge, a right edge past the width of 8, no width at all, and left
    // and right swapped. Each is tried as source and as target rectangle, with the other one left
    // null.
    const RECT bad[] = { { -1, 0, 4, 4 }, { 0, 0, 9, 8 }, { 4, 4, 4, 8 }, { 6, 0, 2, 8 } };
    for (const RECT& rect : bad) {
        EXPECT_EQ(d.device->StretchRect(source.get(), &rect, target.get(), nullptr, D3DTEXF_LINEAR), D3DERR_INVALIDCALL);
        EXPECT_EQ(d.device->StretchRect(source.get(), nullptr, target.get(), &rect, D3DTEXF_LINEAR), D3DERR_INVALIDCALL);
    }
    // A surface may not be stretched onto itself, even with matching size and format.
    EXPECT_EQ(d.device->StretchRect(target.get(), nullptr, target.get(), nullptr, D3DTEXF_NONE), D3DERR_INVALIDCALL);
}

} // namespace
} // namespace morvel::d3d9::testing
