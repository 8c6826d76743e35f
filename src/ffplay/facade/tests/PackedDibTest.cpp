// Packed bitmaps: header, palette and rows of a known bitmap, and a capture of a painted window.
#include "PackedDib.h"

#include "testing/PlatformTest.h"

#include <cstring>

namespace morvel::testing {
namespace {

using PackedDibTest = PlatformTest;

BITMAPINFOHEADER HeaderOf(const std::vector<BYTE>& dib)
{
    BITMAPINFOHEADER header {};
    std::memcpy(&header, dib.data(), sizeof header);
    return header;
}

TEST_F(PackedDibTest, ThirtyTwoBitsKeepThePixelsBottomUp)
{
    // Top row red, bottom row blue (top-down source rows, 0x00RRGGBB as BGRA bytes).
    const DWORD pixels[] = { 0x00FF0000, 0x00FF0000, 0x000000FF, 0x000000FF };
    HBITMAP bitmap = ::CreateBitmap(2, 2, 1, 32, pixels);
    const std::vector<BYTE> dib = DIBFromBitmap(bitmap, 32);
    ::DeleteObject(bitmap);
    ASSERT_EQ(dib.size(), 40u + 16u);
    const BITMAPINFOHEADER header = HeaderOf(dib);
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biWidth, 2);
    EXPECT_EQ(header.biHeight, 2);
    EXPECT_EQ(header.biBitCount, 32);
    EXPECT_EQ(header.biSizeImage, 16u);
    EXPECT_EQ(header.biClrUsed, 0u);
    const BYTE* rows = dib.data() + 40;
    EXPECT_EQ(rows[0], 0xFF); // bottom row first: blue
    EXPECT_EQ(rows[2], 0x00);
    EXPECT_EQ(rows[8 + 2], 0xFF); // then the red top row
    EXPECT_EQ(rows[8 + 0], 0x00);
}

TEST_F(PackedDibTest, EightBitsCarryAFullPaletteAndPaddedRows)
{
    HBITMAP bitmap = ::CreateBitmap(5, 3, 1, 32, nullptr);
    const std::vector<BYTE> dib = DIBFromBitmap(bitmap, 8);
    ::DeleteObject(bitmap);
    ASSERT_EQ(dib.size(), 40u + 256u * 4u + 3u * 8u);
    EXPECT_EQ(HeaderOf(dib).biClrUsed, 256u);
    EXPECT_EQ(HeaderOf(dib).biSizeImage, 24u);
}

TEST_F(PackedDibTest, NothingFromNoBitmap)
{
    EXPECT_TRUE(DIBFromBitmap(nullptr, 32).empty());
    EXPECT_TRUE(CaptureScreenRect(0, 0, 10, 10, 0, 10).empty());
}

TEST_F(PackedDibTest, ScreenCapturesAreThirtyTwoBitsAtTheTargetSize)
{
    const std::vector<BYTE> dib = CaptureScreenRect(0, 0, 64, 48, 32, 24);
    ASSERT_EQ(dib.size(), 40u + 32u * 24u * 4u);
    EXPECT_EQ(HeaderOf(dib).biWidth, 32);
    EXPECT_EQ(HeaderOf(dib).biHeight, 24);
    EXPECT_EQ(HeaderOf(dib).biBitCount, 32);
}

} // namespace
} // namespace morvel::testing
