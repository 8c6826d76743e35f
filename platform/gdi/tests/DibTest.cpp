/*
 * Moves pixels between bitmaps and raw memory in several layouts, then loads image files, and
 * checks colours and sizes on the way. Info describes a layout to the DIB calls; the round trip
 * fetches rows with GetDIBits and draws the same buffer in two ways. The file tests write small
 * images to the temporary directory or use bytes in memory, load them, and read pixels back
 * through a memory DC.
 */
#include "MemoryCanvas.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

using morvel::gdi::testing::MakeImage;
using morvel::gdi::testing::MemoryCanvas;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A positive height means rows run from the bottom up, a negative one from the top down. The image
// size may stay 0 for uncompressed BI_RGB data.
BITMAPINFO Info(int width, int height, int bits)
{
    BITMAPINFO bi {};
    bi.bmiHeader = { sizeof(BITMAPINFOHEADER), width, height, 1, static_cast<WORD>(bits), BI_RGB, 0, 0, 0, 0, 0 };
    return bi;
}

struct DibCase {
    int bits;
    bool bottomUp;
};

class DibRoundTrip : public ::testing::TestWithParam<DibCase> { };

// A 3 x 2 image: top row red green blue, bottom row white.
TEST_P(DibRoundTrip, GetDIBitsLaysRowsOutAsAskedAndStretchDIBitsReadsThemBack)
{
    const auto& c = GetParam();
    HBITMAP image = MakeImage({ "RGB", "WWW" }, { { 'R', kRed }, { 'G', kGreen }, { 'B', kBlue }, { 'W', kWhite } });
    MemoryCanvas canvas(3, 2);
    BITMAPINFO bi = Info(3, c.bottomUp ? 2 : -2, c.bits);
    // Rows are padded to four bytes: at 24 bits, (72 + 31) / 32 = 3 words, so 9 bytes of pixels
    // take 12. At 32 bits the row is exactly 12.
    size_t stride = ((3 * c.bits + 31) / 32) * 4;
    std::vector<BYTE> bits(stride * 2);
    ASSERT_EQ(GetDIBits(canvas.dc(), image, 0, 2, bits.data(), &bi, DIB_RGB_COLORS), 2);
    int step = c.bits / 8;
    // In a bottom-up buffer the white bottom row comes first and the top row starts one stride in.
    const BYTE* topRow = bits.data() + (c.bottomUp ? stride : 0);
    // Pixels are stored blue, green, red, so red is at offset 2 and blue at offset 0.
    EXPECT_EQ(topRow[2], 255);            // red of the first pixel
    EXPECT_EQ(topRow[step + 1], 255);     // green of the second
    EXPECT_EQ(topRow[2 * step + 0], 255); // blue of the third

    ASSERT_EQ(StretchDIBits(canvas.dc(), 0, 0, 3, 2, 0, 0, 3, 2, bits.data(), &bi, DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(canvas.At(0, 0), kRed);
    EXPECT_EQ(canvas.At(2, 0), kBlue);
    EXPECT_EQ(canvas.At(1, 1), kWhite);

    // Black removes the first drawing, so the checks below can only pass on what SetDIBitsToDevice
    // draws.
    canvas.Fill(RGB(0, 0, 0));
    ASSERT_EQ(SetDIBitsToDevice(canvas.dc(), 0, 0, 3, 2, 0, 0, 0, 2, bits.data(), &bi, DIB_RGB_COLORS), 2);
    EXPECT_EQ(canvas.At(1, 0), kGreen);
    EXPECT_EQ(canvas.At(0, 1), kWhite);
    DeleteObject(image);
}

INSTANTIATE_TEST_SUITE_P(Layouts, DibRoundTrip,
    ::testing::Values(DibCase { 24, true }, DibCase { 24, false }, DibCase { 32, true }, DibCase { 32, false }));

TEST(GetDIBits, DescribesTheBitmapWhenAskedWithoutBits)
{
    HBITMAP image = CreateBitmap(7, 5, 1, 32, nullptr);
    MemoryCanvas canvas(1, 1);
    BITMAPINFO bi {};
    // With no buffer and no bit count set, the call only fills in the header; biSize must be set
    // so that it knows which header it has.
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    ASSERT_TRUE(GetDIBits(canvas.dc(), image, 0, 0, nullptr, &bi, DIB_RGB_COLORS));
    EXPECT_EQ(bi.bmiHeader.biWidth, 7);
    EXPECT_EQ(bi.bmiHeader.biHeight, 5);
    EXPECT_EQ(bi.bmiHeader.biBitCount, 32);
    DeleteObject(image);
}

TEST(StretchDIBits, RejectsFormatsItDoesNotKnow)
{
    MemoryCanvas canvas(2, 2);
    // Two 16-bit pixels fill a four-byte row, so the buffer below has the right size for two rows,
    // and the depth is what gets refused.
    BITMAPINFO bi = Info(2, 2, 16);
    BYTE bits[8] {};
    EXPECT_EQ(StretchDIBits(canvas.dc(), 0, 0, 2, 2, 0, 0, 2, 2, bits, &bi, DIB_RGB_COLORS, SRCCOPY), 0);
}

// 8-bit rows go through their colour table: all of it, or the biClrUsed entries it names, an
// index past it drawing black. A grey image is drawn this way.
TEST(StretchDIBits, EightBitRowsDrawThroughTheirColourTable)
{
    // BITMAPINFO declares room for one colour only; this has the same layout with the full table
    // behind the header, so its address can be passed as one.
    struct PalettedInfo {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } info {};
    info.header = { sizeof(BITMAPINFOHEADER), 3, -2, 1, 8, BI_RGB, 0, 0, 0, 0, 0 };
    for (int i = 0; i < 256; ++i)
        info.colours[i] = { static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0 };
    // The one entry that is not grey shows that colours come from the table and not from the index
    // itself. The order is blue, green, red.
    info.colours[1] = { 0, 0, 255, 0 }; // red
    // Three one-byte pixels are padded to a four-byte row.
    const BYTE bits[8] = { 1, 128, 255, 0, /* second row */ 2, 5, 0, 0 };
    auto* bi = reinterpret_cast<BITMAPINFO*>(&info);

    MemoryCanvas canvas(3, 2);
    ASSERT_EQ(SetDIBitsToDevice(canvas.dc(), 0, 0, 3, 2, 0, 0, 0, 2, bits, bi, DIB_RGB_COLORS), 2);
    EXPECT_EQ(canvas.At(0, 0), kRed);
    EXPECT_EQ(canvas.At(1, 0), RGB(128, 128, 128));
    EXPECT_EQ(canvas.At(2, 0), kWhite);
    EXPECT_EQ(canvas.At(1, 1), RGB(5, 5, 5));

    // Only entries 0 to 2 count now; the 0 used so far meant all 256.
    info.header.biClrUsed = 3;
    // White first, so the black expected at index 128 must have been drawn.
    canvas.Fill(kWhite);
    ASSERT_EQ(StretchDIBits(canvas.dc(), 0, 0, 3, 2, 0, 0, 3, 2, bits, bi, DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(canvas.At(0, 0), kRed);
    EXPECT_EQ(canvas.At(1, 0), RGB(0, 0, 0)) << "index 128 lies past the three colours";
    EXPECT_EQ(canvas.At(0, 1), RGB(2, 2, 2));

    HBITMAP image = CreateBitmap(3, 2, 1, 32, nullptr);
    EXPECT_EQ(SetDIBits(canvas.dc(), image, 0, 2, bits, bi, DIB_RGB_COLORS), 0) << "bitmaps take no colour tables";
    DeleteObject(image);
}

// A 2 x 1 24-bit BMP file written byte by byte.
std::vector<BYTE> TinyBmp()
{
    // 54 bytes of headers, then one row: two pixels take 6 bytes, padded to 8.
    std::vector<BYTE> file(54 + 8, 0);
    // Writes the value low byte first, as the format stores numbers, whatever the machine's own
    // order.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<BYTE>(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<uint32_t>(file.size()));
    // Pixels start at byte 54, straight after the headers; then come the second header's size, the
    // width 2 and the height 1.
    put32(10, 54);
    put32(14, 40);
    put32(18, 2);
    put32(22, 1);
    file[26] = 1;
    file[28] = 24;
    // Pixels: blue-green-red order, red then magenta.
    BYTE pixels[8] = { 0, 0, 255, 255, 0, 255, 0, 0 };
    std::copy(pixels, pixels + 8, file.begin() + 54);
    return file;
}

TEST(ImageFile, LoadsABmpFileAndReportsMissingOrBrokenOnes)
{
    auto path = std::filesystem::temp_directory_path() / "morvel_gdi_tiny.bmp";
    auto bytes = TinyBmp();
    // The unnamed stream closes at the end of this statement, so the file is complete before it is
    // loaded.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    HBITMAP bitmap = morvel::gdi::LoadBitmapFile(path.wstring().c_str());
    ASSERT_NE(bitmap, nullptr);
    BITMAP info {};
    GetObject(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 2);
    EXPECT_EQ(info.bmHeight, 1);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    EXPECT_EQ(GetPixel(dc, 0, 0), kRed);
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(255, 0, 255));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);

    HANDLE image = LoadImage(nullptr, path.wstring().c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
    ASSERT_NE(image, nullptr);
    GetObject(image, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 2);
    DeleteObject(image);
    // Both loaders above read the file, so it goes only now.
    std::filesystem::remove(path);

    EXPECT_EQ(morvel::gdi::LoadBitmapFile(L"/nonexistent/skin/back.bmp"), nullptr);
    EXPECT_EQ(LoadImage(nullptr, L"/nonexistent/skin/back.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
    // 20 bytes end inside the second header, so nothing can be loaded; the full buffer then works
    // without a file.
    EXPECT_EQ(morvel::gdi::LoadBitmapMemory(bytes.data(), 20), nullptr);
    HBITMAP fromMemory = morvel::gdi::LoadBitmapMemory(bytes.data(), bytes.size());
    EXPECT_NE(fromMemory, nullptr);
    DeleteObject(fromMemory);
}

} // namespace

namespace {

// PNG and JPEG files written by gdk-pixbuf itself; a GIF of one red pixel written by hand.
TEST(ImageFile, LoadsPngJpegAndGif)
{
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 8, 8);
    // The value is red, green, blue, alpha from the top byte down.
    gdk_pixbuf_fill(pixbuf, 0x2080E0FF);
    auto dir = std::filesystem::temp_directory_path();
    for (const char* type : { "png", "jpeg" }) {
        auto path = dir / (std::string("morvel_gdi_image.") + type);
        ASSERT_TRUE(gdk_pixbuf_save(pixbuf, path.c_str(), type, nullptr, nullptr)) << type;
        HBITMAP bitmap = morvel::gdi::LoadBitmapFile(path.wstring().c_str());
        ASSERT_NE(bitmap, nullptr) << type;
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        COLORREF c = GetPixel(dc, 4, 4);
        // JPEG is lossy, so each channel may be off by up to 3; the pixel is taken from inside the
        // even area.
        EXPECT_NEAR(GetRValue(c), 0x20, 3) << type;
        EXPECT_NEAR(GetGValue(c), 0x80, 3) << type;
        EXPECT_NEAR(GetBValue(c), 0xE0, 3) << type;
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
        std::filesystem::remove(path);
    }
    // Released after the loop, since both formats are saved from the same pixbuf.
    g_object_unref(pixbuf);

    const unsigned char gif[] = { 'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0x2C, 0, 0, 0, 0,
        1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, 0x3B };
    // Goes through memory alone, with the format recognised from the bytes as there is no file
    // name.
    HBITMAP bitmap = morvel::gdi::LoadBitmapMemory(gif, sizeof gif);
    ASSERT_NE(bitmap, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    EXPECT_EQ(GetPixel(dc, 0, 0), kRed);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

} // namespace
