// Skin images from files: the formats a skin holds, and every way a file can be bad.
#include "FixtureSkin.h"
#include "SkinCanvas.h"
#include "ThemeDraw.h"
#include "testing/PlatformTest.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using skin::testing::SkinCanvas;
using skin::testing::ScratchFolder;
using skin::testing::WriteBmp;

// The colour key: drawn with transparency, such a pixel leaves the canvas as it was.
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// A 3 x 2 picture: magenta, red, green / blue, white, black.
COLORREF Sample(int x, int y)
{
    // The table is indexed by row first, so (2, 0) is green and (0, 1) is blue. There is no range
    // check: x must be 0 to 2 and y 0 or 1.
    static const COLORREF colours[2][3] = { { kMagenta, RGB(255, 0, 0), RGB(0, 255, 0) }, { RGB(0, 0, 255), RGB(255, 255, 255), RGB(0, 0, 0) } };
    return colours[y][x];
}

bool SaveWithPixbuf(const fs::path& path, const char* type)
{
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 3, 2);
    for (int y = 0; y < 2; ++y) {
        // Rows may be padded, so the next one is found by the row stride and not by 3 x 3 = 9
        // bytes.
        guchar* row = gdk_pixbuf_get_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf);
        for (int x = 0; x < 3; ++x) {
            row[x * 3] = GetRValue(Sample(x, y));
            row[x * 3 + 1] = GetGValue(Sample(x, y));
            row[x * 3 + 2] = GetBValue(Sample(x, y));
        }
    }
    // The type is gdk-pixbuf's own format name, such as "jpeg" and not "jpg"; the null arguments
    // skip the error report and end the option list.
    const bool saved = gdk_pixbuf_save(pixbuf, path.c_str(), type, nullptr, nullptr);
    g_object_unref(pixbuf);
    return saved;
}

void WriteBytes(const fs::path& path, const std::string& bytes)
{
    // Binary mode and an explicit length keep zero and line-end bytes as they are. The temporary
    // stream closes at the end of the statement, so the file is complete before anyone loads it.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A 2 x 2 GIF by hand: red and blue crosswise. The LZW data holds clear, 0, 1, 1, 0 and end,
// the code size growing from 3 to 4 bits after the second entry is added.
std::string TwoByTwoGif()
{
    const unsigned char bytes[] = {
        'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0x80, 0, 0,  // screen 2 x 2, a table of 2 colours
        0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF,                   // red, blue
        0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0,                      // one image, 2 x 2
        2, 3, 0x44, 0x02, 0x05, 0,                            // minimum code size 2, one sub-block
        0x3B,
    };
    // The length is passed because the data contains zero bytes, at which a plain C string would
    // end.
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

BITMAP InfoOf(CBitmap& bitmap)
{
    // Zeroed first, so a bitmap without an image reports a width of 0 and fails the size checks.
    BITMAP info {};
    bitmap.GetBitmap(&info);
    return info;
}

class PictureFile : public morvel::PlatformTest {
protected:
    // GoogleTest builds a new fixture for each test, so no test sees files written by another.
    ScratchFolder m_folder;
};

TEST_F(PictureFile, LoadsEachSkinFormatWithExactPixels)
{
    ASSERT_TRUE(WriteBmp(m_folder.Path() / "sample.bmp", 3, 2, Sample));
    ASSERT_TRUE(SaveWithPixbuf(m_folder.Path() / "sample.png", "png"));
    for (const char* name : { "sample.bmp", "sample.png" }) {
        CBitmap bitmap;
        ASSERT_TRUE(gf_LoadPictureFile(m_folder.File(name), &bitmap)) << name;
        EXPECT_EQ(InfoOf(bitmap).bmWidth, 3);
        EXPECT_EQ(InfoOf(bitmap).bmHeight, 2);
        // This ground colour occurs nowhere in the sample, so the keyed pixel (0, 0) can be told
        // from every painted one. Source and destination have the same size, so no scaling blurs
        // the comparison.
        SkinCanvas canvas(3, 2, RGB(1, 2, 3));
        gf_DrawTransparentStretch(canvas.dc(), &bitmap, CRect(0, 0, 3, 2), CRect(0, 0, 3, 2));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(canvas.At(x, y), Sample(x, y) == kMagenta ? RGB(1, 2, 3) : Sample(x, y)) << name << " " << x << "," << y;
    }

    // JPEG is lossy: its size and the rough colours count.
    ASSERT_TRUE(SaveWithPixbuf(m_folder.Path() / "sample.jpg", "jpeg"));
    CBitmap jpeg;
    ASSERT_TRUE(gf_LoadPictureFile(m_folder.File("sample.jpg"), &jpeg));
    EXPECT_EQ(InfoOf(jpeg).bmWidth, 3);

    WriteBytes(m_folder.Path() / "cross.gif", TwoByTwoGif());
    CBitmap gif;
    ASSERT_TRUE(gf_LoadPictureFile(m_folder.File("cross.gif"), &gif));
    SkinCanvas canvas(2, 2);
    gf_DrawTransparentStretch(canvas.dc(), &gif, CRect(0, 0, 2, 2), CRect(0, 0, 2, 2));
    EXPECT_EQ(canvas.At(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(1, 0), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(0, 1), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(1, 1), RGB(255, 0, 0));
}

TEST_F(PictureFile, BadFilesFailWithATraceAndKeepTheOldImage)
{
    ASSERT_TRUE(WriteBmp(m_folder.Path() / "good.bmp", 3, 2, Sample));
    ASSERT_TRUE(SaveWithPixbuf(m_folder.Path() / "whole.png", "png"));
    std::string png;
    {
        std::ifstream in(m_folder.Path() / "whole.png", std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), {});
    }
    WriteBytes(m_folder.Path() / "empty.bmp", "");
    // Half of a valid PNG still starts with the right signature, so the failure has to be noticed
    // while decoding.
    WriteBytes(m_folder.Path() / "truncated.png", png.substr(0, png.size() / 2));
    WriteBytes(m_folder.Path() / "garbage.bmp", std::string(300, '\x5A'));
    // A BMP header that declares 40000 x 40000 pixels in a file of a few bytes.
    std::string huge = "BM";
    // The explicit lengths keep the zero bytes. The whole file comes to 2 + 16 + 12 + 24 + 64 =
    // 118 bytes, far too few for the size it declares.
    huge += std::string("\x00\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00\x00\x00", 16);
    huge += std::string("\x40\x9C\x00\x00\x40\x9C\x00\x00\x01\x00\x18\x00", 12);
    huge += std::string(24, '\0') + std::string(64, '\x7F');
    WriteBytes(m_folder.Path() / "huge.bmp", huge);
    fs::create_directory(m_folder.Path() / "folder.bmp");

    struct Case {
        const char* name;
        // Text expected directly before the file's path in the trace; when empty, only the path is
        // looked for.
        const wchar_t* trace;
    };
    const Case cases[] = {
        { "missing.bmp", L"file open err: " }, { "folder.bmp", L"" },    { "empty.bmp", L"" },
        { "truncated.png", L"" },              { "garbage.bmp", L"" },   { "huge.bmp", L"" },
    };
    for (const Case& c : cases) {
        CBitmap bitmap;
        // A good picture is loaded for each case, so there is an old image to lose. The same
        // handle and a width of 3 afterwards show that it was neither replaced nor destroyed.
        ASSERT_TRUE(gf_LoadPictureFile(m_folder.File("good.bmp"), &bitmap));
        const HGDIOBJ before = bitmap.GetSafeHandle();
        morvel::TraceCapture trace;
        EXPECT_FALSE(gf_LoadPictureFile(m_folder.File(c.name), &bitmap)) << c.name;
        EXPECT_EQ(bitmap.GetSafeHandle(), before) << c.name;
        EXPECT_EQ(InfoOf(bitmap).bmWidth, 3) << c.name;
        EXPECT_NE(trace.text().find(L"gf_LoadPictureFile"), std::wstring::npos) << c.name;
        EXPECT_NE(trace.text().find(L"*ERR*"), std::wstring::npos) << c.name;
        EXPECT_NE(trace.text().find(std::wstring(c.trace) + m_folder.File(c.name).str()), std::wstring::npos) << c.name;
    }
    // A missing bitmap and a missing path must each be refused with false.
    EXPECT_FALSE(gf_LoadPictureFile(m_folder.File("good.bmp"), nullptr));
    CBitmap unset;
    EXPECT_FALSE(gf_LoadPictureFile(nullptr, &unset));
}

} // namespace
