/*
 * Draws tiny images and compares the resulting pixels exactly wherever the outcome is exact.
 * Sources are mostly written as strings of colour letters and held in an ImageDC, destinations are
 * MemoryCanvas objects, and Row turns canvas pixels back into letters so that a whole row can be
 * compared as text. Tables of cases drive the stretching, colour key and raster operation tests;
 * the others build their own mask, brush or bitmap. Throughout, an object is selected out of its
 * DC before it is deleted.
 */
#include "MemoryCanvas.h"

#include <gtest/gtest.h>

using morvel::gdi::testing::MakeImage;
using morvel::gdi::testing::MemoryCanvas;

namespace {

// Row uses these as case labels, so they must stay compile-time constants with different values.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A memory DC holding an image given as letters.
class ImageDC {
public:
    // Members are initialised in the order they are declared, and m_old needs both the DC and the
    // bitmap, so it has to stay last.
    ImageDC(const std::vector<std::string>& rows)
        : m_dc(CreateCompatibleDC(nullptr))
        , m_bitmap(MakeImage(rows, { { 'M', kMagenta }, { 'R', kRed }, { 'G', kGreen }, { 'B', kBlue }, { 'W', kWhite }, { 'K', kBlack } }))
        , m_old(SelectObject(m_dc, m_bitmap))
    {
    }
    ~ImageDC()
    {
        // The bitmap must leave the DC before it can be deleted.
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    HDC dc() const { return m_dc; }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};

// Reads a row of the canvas back as letters of the same palette ('.' for white).
std::string Row(const MemoryCanvas& canvas, int y, int from = 0, int to = -1)
{
    // A negative end means the full width of the canvas.
    if (to < 0)
        to = canvas.width();
    std::string out;
    for (int x = from; x < to; ++x) {
        switch (canvas.At(x, y)) {
        case kMagenta: out += 'M'; break;
        case kRed: out += 'R'; break;
        case kGreen: out += 'G'; break;
        case kBlue: out += 'B'; break;
        case kBlack: out += 'K'; break;
        case kWhite: out += '.'; break;
        // A blended or otherwise unexpected colour becomes '?', which matches no expected string.
        // White reads back as '.', although ImageDC takes it as 'W'.
        default: out += '?';
        }
    }
    return out;
}

// One row of source letters, stretched to the given width; expected holds as many letters as the
// width without its sign.
struct StretchCase {
    const char* source;
    int width; // signed: negative mirrors
    const char* expected;
};

class NearestStretch : public ::testing::TestWithParam<StretchCase> { };

TEST_P(NearestStretch, SamplesTheSourcePixelUnderEachDestinationCentre)
{
    const auto& c = GetParam();
    ImageDC source({ c.source });
    MemoryCanvas canvas(12, 1);
    int w = std::abs(c.width);
    // A negative width runs leftwards from x, so starting at w makes the mirrored image cover
    // columns 0 to w - 1, the same ones as an unmirrored image.
    int x = c.width < 0 ? w : 0;
    StretchBlt(canvas.dc(), x, 0, c.width, 1, source.dc(), 0, 0, static_cast<int>(std::string(c.source).size()), 1, SRCCOPY);
    EXPECT_EQ(Row(canvas, 0, 0, w), c.expected);
}

// The source column is the whole part of (d + 0.5) * source / destination. For "RGB" to 7, d = 1
// gives 0.64, red, and d = 2 gives 1.07, green. For "RGBK" to 2 the centres fall on 1 and 3, hence
// "GK".
INSTANTIATE_TEST_SUITE_P(UpAndDown, NearestStretch,
    ::testing::Values(StretchCase { "RGBK", 8, "RRGGBBKK" }, StretchCase { "RGB", 7, "RRGGGBB" },
        StretchCase { "RGBK", 2, "GK" }, StretchCase { "RGBKRG", 3, "GKG" }, StretchCase { "RGBK", 4, "RGBK" },
        StretchCase { "RGBK", -4, "KBGR" }, StretchCase { "RG", -4, "GGRR" }));

// The same centre rule applied down the image: destination row 1 lies at 1.5 * 2 / 4 = 0.75, still
// source row 0, and row 2 at 1.25, source row 1.
TEST(StretchBlt, ScalesRowsAsWellAsColumns)
{
    ImageDC source({ "RG", "BK" });
    MemoryCanvas canvas(4, 4);
    StretchBlt(canvas.dc(), 0, 0, 4, 4, source.dc(), 0, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(Row(canvas, 0), "RRGG");
    EXPECT_EQ(Row(canvas, 1), "RRGG");
    EXPECT_EQ(Row(canvas, 2), "BBKK");
    EXPECT_EQ(Row(canvas, 3), "BBKK");
}

TEST(StretchBlt, HalftoneFiltersInsteadOfPickingPixels)
{
    ImageDC source({ "KW" });
    MemoryCanvas canvas(1, 1);
    SetStretchBltMode(canvas.dc(), HALFTONE);
    StretchBlt(canvas.dc(), 0, 0, 1, 1, source.dc(), 0, 0, 2, 1, SRCCOPY);
    COLORREF mixed = canvas.At(0, 0);
    // Picking a pixel would give plain black or white, 0 or 255. The wide range accepts a mix of
    // the two without fixing the filter's exact weights.
    EXPECT_GT(GetRValue(mixed), 64);
    EXPECT_LT(GetRValue(mixed), 192);
}

struct KeyCase {
    const char* source;
    int width;
    const char* expected; // over a blue destination
};

// Each canvas starts out blue, so a 'B' in the result is a pixel the copy left alone.
class ColourKey : public ::testing::TestWithParam<KeyCase> { };

TEST_P(ColourKey, MagentaPixelsOfTheStretchedImageLeaveTheDestination)
{
    const auto& c = GetParam();
    ImageDC source({ c.source });
    MemoryCanvas canvas(c.width, 1, kBlue);
    TransparentBlt(canvas.dc(), 0, 0, c.width, 1, source.dc(), 0, 0, static_cast<int>(std::string(c.source).size()), 1, kMagenta);
    EXPECT_EQ(Row(canvas, 0), c.expected);
}

// Shrinking samples first and tests the key afterwards: "MRMK" to 2 picks columns 1 and 3, "RK",
// and the magenta between them has no effect. Enlarging "RMG" to 6 doubles the gap as well.
INSTANTIATE_TEST_SUITE_P(OneToOneAndStretched, ColourKey,
    ::testing::Values(KeyCase { "RMGM", 4, "RBGB" }, KeyCase { "MMMM", 4, "BBBB" }, KeyCase { "RMG", 6, "RRBBGG" },
        KeyCase { "MRMK", 2, "RK" }));

// The skin's masked copy: a monochrome mask built from the magenta pixels, then MaskBlt with
// 0xCCAA0020; the hand-composed fallback (SRCAND, DSna, SRCPAINT) must give the same picture.
TEST(MaskBlt, MagentaMaskKeepsTheDestinationBothWays)
{
    ImageDC work({ "RMGMB" });
    HDC maskDC = CreateCompatibleDC(work.dc());
    HBITMAP mask = CreateBitmap(5, 1, 1, 1, nullptr);
    HGDIOBJ oldMask = SelectObject(maskDC, mask);
    COLORREF oldBk = SetBkColor(work.dc(), kMagenta);
    // The background colour set on the source decides which pixels turn white in the one-bit copy:
    // columns 1 and 3 of "RMGMB".
    BitBlt(maskDC, 0, 0, 5, 1, work.dc(), 0, 0, SRCCOPY);
    SetBkColor(work.dc(), oldBk);
    EXPECT_EQ(GetPixel(maskDC, 1, 0), kWhite);
    EXPECT_EQ(GetPixel(maskDC, 0, 0), kBlack);

    MemoryCanvas masked(5, 1, kBlue);
    // White mask bits keep the blue destination in columns 1 and 3, black ones take the source.
    // The last 'B' is the source's own blue.
    ASSERT_TRUE(MaskBlt(masked.dc(), 0, 0, 5, 1, work.dc(), 0, 0, mask, 0, 0, 0xCCAA0020));
    EXPECT_EQ(Row(masked, 0), "RBGBB");

    MemoryCanvas composed(5, 1, kBlue);
    MemoryCanvas background(5, 1);
    BitBlt(background.dc(), 0, 0, 5, 1, composed.dc(), 0, 0, SRCCOPY);
    // Leaves the destination only under white mask bits: blue in columns 1 and 3, black elsewhere.
    BitBlt(background.dc(), 0, 0, 5, 1, maskDC, 0, 0, SRCAND);
    // Destination AND NOT source blackens the magenta in work itself, so this has to come after
    // MaskBlt has read work. Each column is now black in either background or work, and SRCPAINT
    // can join them: column 0 is black OR red, column 1 blue OR black.
    BitBlt(work.dc(), 0, 0, 5, 1, maskDC, 0, 0, 0x220326);
    BitBlt(background.dc(), 0, 0, 5, 1, work.dc(), 0, 0, SRCPAINT);
    BitBlt(composed.dc(), 0, 0, 5, 1, background.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(Row(composed, 0), Row(masked, 0));

    SelectObject(maskDC, oldMask);
    DeleteObject(mask);
    DeleteDC(maskDC);
}

// Each case runs on a single pixel; name only labels a failure.
struct RopCase {
    const char* name;
    DWORD rop;
    COLORREF expected; // source 0x00F0CC, destination 0x0F33AA, brush 0x123456
};

class RasterOperation : public ::testing::TestWithParam<RopCase> { };

TEST_P(RasterOperation, CombinesSourceDestinationAndPattern)
{
    const auto& c = GetParam();
    // Three different operands, so an operation that mixes up source, destination and brush gives
    // a wrong value.
    MemoryCanvas source(1, 1, 0x00F0CC);
    MemoryCanvas canvas(1, 1, 0x0F33AA);
    HBRUSH brush = CreateSolidBrush(0x123456);
    HGDIOBJ old = SelectObject(canvas.dc(), brush);
    BitBlt(canvas.dc(), 0, 0, 1, 1, source.dc(), 0, 0, c.rop);
    SelectObject(canvas.dc(), old);
    DeleteObject(brush);
    EXPECT_EQ(canvas.At(0, 0), c.expected) << c.name;
}

// Worked per byte: SRCAND gives 0x003088, SRCINVERT 0x0FC366 and PATINVERT 0x1D07FC. The
// complements are cut to 24 bits because a colour's top byte is zero, while ~ would set it.
INSTANTIATE_TEST_SUITE_P(Common, RasterOperation,
    ::testing::Values(RopCase { "SRCCOPY", SRCCOPY, 0x00F0CC }, RopCase { "SRCAND", SRCAND, 0x00F0CCu & 0x0F33AAu },
        RopCase { "SRCPAINT", SRCPAINT, 0x00F0CCu | 0x0F33AAu }, RopCase { "SRCINVERT", SRCINVERT, 0x00F0CCu ^ 0x0F33AAu },
        RopCase { "DSTINVERT", DSTINVERT, ~0x0F33AAu & 0xFFFFFF }, RopCase { "PATCOPY", PATCOPY, 0x123456 },
        RopCase { "NOTSRCCOPY", NOTSRCCOPY, ~0x00F0CCu & 0xFFFFFF }, RopCase { "BLACKNESS", BLACKNESS, 0 },
        RopCase { "WHITENESS", WHITENESS, 0xFFFFFF }, RopCase { "PATINVERT", PATINVERT, 0x123456u ^ 0x0F33AAu }));

TEST(BitBlt, OverlappingCopyWithinOneBitmapReadsTheOldPixels)
{
    ImageDC image({ "RGBK" });
    // Columns 0 to 2 move to 1 to 3. Copying left to right in place would read pixels it had just
    // written and smear red across the row; the result must be "RRGB".
    BitBlt(image.dc(), 1, 0, 3, 1, image.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(image.dc(), 1, 0), kRed);
    EXPECT_EQ(GetPixel(image.dc(), 2, 0), kGreen);
    EXPECT_EQ(GetPixel(image.dc(), 3, 0), kBlue);
}

TEST(CreateCompatibleBitmap, FollowsTheFormatOfTheBitmapSelectedInAMemoryDC)
{
    // A new memory DC has a monochrome bitmap selected, so a bitmap made to match it gets one bit
    // a pixel. MemoryCanvas has a 32-bit one selected.
    HDC fresh = CreateCompatibleDC(nullptr);
    HBITMAP mono = CreateCompatibleBitmap(fresh, 4, 4);
    BITMAP info {};
    GetObject(mono, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 1);

    MemoryCanvas colour(2, 2);
    HBITMAP full = CreateCompatibleBitmap(colour.dc(), 4, 4);
    GetObject(full, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 32);
    EXPECT_EQ(info.bmWidth, 4);
    DeleteObject(mono);
    DeleteObject(full);
    DeleteDC(fresh);
}

TEST(AlphaBlend, ConstantAndPerPixelAlpha)
{
    MemoryCanvas source(1, 1, kWhite);
    MemoryCanvas canvas(2, 1, kBlack);
    BLENDFUNCTION half { AC_SRC_OVER, 0, 128, 0 };
    // White at 128 of 255 over black gives 255 * 128 / 255 = 128 in each channel.
    AlphaBlend(canvas.dc(), 0, 0, 1, 1, source.dc(), 0, 0, 1, 1, half);
    EXPECT_EQ(canvas.At(0, 0), RGB(128, 128, 128));

    // A premultiplied half-transparent red over blue.
    BITMAPINFO bi {};
    bi.bmiHeader = { sizeof(BITMAPINFOHEADER), 1, -1, 1, 32, BI_RGB, 0, 0, 0, 0, 0 };
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(canvas.dc(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The next line writes through bits, so the test must stop here if there is no bitmap.
    ASSERT_NE(dib, nullptr);
    *static_cast<uint32_t*>(bits) = 0x80800000; // alpha 128, red 128 premultiplied
    HDC dibDC = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dibDC, dib);
    MemoryCanvas blue(1, 1, kBlue);
    // A constant alpha of 255 leaves the pixel's own alpha as it is.
    BLENDFUNCTION perPixel { AC_SRC_OVER, 0, 255, AC_SRC_ALPHA };
    AlphaBlend(blue.dc(), 0, 0, 1, 1, dibDC, 0, 0, 1, 1, perPixel);
    // Red is already multiplied and is added as 128; the blue beneath keeps 255 * (255 - 128) /
    // 255 = 127.
    EXPECT_EQ(blue.At(0, 0), RGB(128, 0, 127));
    SelectObject(dibDC, old);
    DeleteObject(dib);
    DeleteDC(dibDC);
}

TEST(PatternBrush, TilesFromTheBrushOrigin)
{
    HBITMAP tile = MakeImage({ "RG" }, { { 'R', kRed }, { 'G', kGreen } });
    HBRUSH brush = CreatePatternBrush(tile);
    DeleteObject(tile); // the brush keeps its own copy
    MemoryCanvas canvas(5, 1);
    RECT all { 0, 0, 5, 1 };
    FillRect(canvas.dc(), &all, brush);
    EXPECT_EQ(Row(canvas, 0), "RGRGR");
    // With the origin at 1, column x takes tile column (x - 1) modulo 2, so column 0 now starts on
    // green.
    SetBrushOrgEx(canvas.dc(), 1, 0, nullptr);
    FillRect(canvas.dc(), &all, brush);
    EXPECT_EQ(Row(canvas, 0), "GRGRG");
    DeleteObject(brush);
}

} // namespace

namespace {

TEST(Bitmaps, AbsurdSizesAreRefusedInsteadOfExhaustingMemory)
{
    MemoryCanvas canvas(1, 1);
    // 2^20 by 2^20 pixels at four bytes each is 2^42 bytes, and even the pixel count overflows 32
    // bits. The 100000 x 100000 bitmap below would need 40 GB.
    EXPECT_EQ(CreateBitmap(1 << 20, 1 << 20, 1, 32, nullptr), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(canvas.dc(), -1, 10), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(canvas.dc(), 100000, 100000), nullptr);
    BITMAPINFO bi {};
    bi.bmiHeader = { sizeof(BITMAPINFOHEADER), 1 << 20, -(1 << 20), 1, 32, BI_RGB, 0, 0, 0, 0, 0 };
    void* bits = nullptr;
    EXPECT_EQ(CreateDIBSection(canvas.dc(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
}

// Work bitmaps reuse the memory of earlier ones: what those held must never show through.
TEST(Bitmaps, ANewBitmapIsBlackWhateverItsMemoryHeldBefore)
{
    constexpr int W = 300, H = 200; // large enough to be kept for reuse
    for (int bits : { 32, 1 }) {
        for (int round = 0; round < 3; ++round) {
            HBITMAP used = CreateBitmap(W, H, 1, bits, nullptr);
            HDC dc = CreateCompatibleDC(nullptr);
            HGDIOBJ old = SelectObject(dc, used);
            RECT all { 0, 0, W, H };
            // Fills the memory with white, so anything left over would show in the next bitmap.
            FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            SelectObject(dc, old);
            DeleteObject(used);

            // Made after used is deleted, so its memory can be taken over. The width shrinks by
            // one each round, 300, 299, 298, so the sizes also differ.
            HBITMAP fresh = CreateBitmap(W - round, H, 1, bits, nullptr);
            old = SelectObject(dc, fresh);
            // Counts sampled pixels that are not black, every third column of every seventh row.
            int white = 0;
            for (int y = 0; y < H; y += 7)
                for (int x = 0; x < W - round; x += 3)
                    white += GetPixel(dc, x, y) != RGB(0, 0, 0);
            EXPECT_EQ(white, 0) << bits << " bits a pixel, round " << round;
            SelectObject(dc, old);
            DeleteObject(fresh);
            DeleteDC(dc);
        }
    }
}

TEST(GradientFill, AHugeRectangleOnlyCostsItsVisiblePart)
{
    MemoryCanvas canvas(4, 1);
    TRIVERTEX v[2] = { { -1000000000, 0, 0, 0, 0, 0 }, { 1000000000, 1, 0xFF00, 0xFF00, 0xFF00, 0 } };
    GRADIENT_RECT r { 0, 1 };
    ASSERT_TRUE(GradientFill(canvas.dc(), v, 2, &r, 1, GRADIENT_FILL_RECT_H));
    // Column 0 lies halfway between the two ends, so red is half of 0xFF00, 0x7F80, whose high
    // byte is 127. Colour times distance needs more than 32 bits on the way.
    EXPECT_EQ(GetRValue(canvas.At(0, 0)), 127);
}

} // namespace
