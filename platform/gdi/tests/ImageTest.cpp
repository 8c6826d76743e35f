// CImage: a 32-bit bitmap saved by extension and read back; what fails leaves files alone.
#include "gdi/Bitmap.h"
#include "gdi/GdiFunctions.h"
#include "gdi/Image.h"
#include "gdi/ImageFile.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Gives each test a fresh temporary folder and removes it with its contents afterwards, so a test
// may assert on the complete list of files in it.
class ImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "morvel-image-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, hence the mutable string. The path
        // member takes its own copy of the result before `pattern` goes away.
        m_folder = mkdtemp(pattern.data());
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // 64 x 48 in four quadrants (red, green / blue, white), its fourth bytes all 0, as a
    // capture's composed picture has them.
    static HBITMAP Quadrants()
    {
        std::vector<BYTE> bits(64 * 48 * 4, 0);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                BYTE* p = &bits[(static_cast<size_t>(y) * 64 + x) * 4];
                // The quadrants meet at x = 32 and y = 24: pixel (40, 8) is right but not bottom,
                // so it is green.
                const bool right = x >= 32, bottom = y >= 24;
                const COLORREF colour = bottom ? (right ? RGB(255, 255, 255) : RGB(0, 0, 255)) : (right ? RGB(0, 255, 0) : RGB(255, 0, 0));
                p[0] = GetBValue(colour);
                p[1] = GetGValue(colour);
                p[2] = GetRValue(colour);
            }
        // CreateBitmap copies the bits, so the local vector may die on return.
        return CreateBitmap(64, 48, 1, 32, bits.data());
    }
    std::wstring PathOf(const std::string& name) const { return (m_folder / name).wstring(); }

    fs::path m_folder;
};

TEST_F(ImageTest, SavesTheFormatTheExtensionNames)
{
    struct Case {
        const char* name;
        const char* format; // gdk-pixbuf's name of what the file holds
        // The largest difference allowed per colour channel. JPEG is lossy and gets 40; PNG and
        // BMP must give the exact values back.
        int tolerance;
    } const cases[] = {
        { "capture.jpg", "jpeg", 40 },
        { "capture.JPEG", "jpeg", 40 },
        { "capture.png", "png", 0 },
        { "capture.bmp", "bmp", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImage image;
        // The image owns the bitmap from here and deletes it at the end of each round, so the
        // handle isn't kept.
        image.Attach(Quadrants());
        EXPECT_EQ(image.GetWidth(), 64);
        EXPECT_EQ(image.GetHeight(), 48);
        EXPECT_EQ(image.GetBPP(), 32);
        ASSERT_EQ(image.Save(PathOf(c.name).c_str()), S_OK);

        const std::string file = (m_folder / c.name).string();
        // gdk-pixbuf recognises the format from the file's contents, so a file with the right
        // extension but the wrong encoding is caught.
        GdkPixbufFormat* format = gdk_pixbuf_get_file_info(file.c_str(), nullptr, nullptr);
        ASSERT_NE(format, nullptr);
        // The name is a newly allocated string that the caller must free.
        gchar* formatName = gdk_pixbuf_format_get_name(format);
        EXPECT_STREQ(formatName, c.format);
        g_free(formatName);

        HBITMAP read = morvel::gdi::LoadBitmapFile(PathOf(c.name).c_str());
        ASSERT_NE(read, nullptr);
        auto bitmap = morvel::gdi::Lookup<morvel::gdi::Bitmap>(read);
        ASSERT_EQ(bitmap->width(), 64);
        ASSERT_EQ(bitmap->height(), 48);
        // The probes lie at least 16 pixels from the quadrant borders, where JPEG compression
        // would blend neighbouring colours.
        struct Probe {
            int x, y;
            COLORREF colour;
        } const probes[] = { { 8, 8, RGB(255, 0, 0) }, { 56, 8, RGB(0, 255, 0) }, { 8, 40, RGB(0, 0, 255) }, { 56, 40, RGB(255, 255, 255) } };
        for (const Probe& p : probes) {
            const COLORREF got = morvel::gdi::ColorFromPixel(bitmap->row(p.y)[p.x]);
            EXPECT_NEAR(GetRValue(got), GetRValue(p.colour), c.tolerance) << p.x << "," << p.y;
            EXPECT_NEAR(GetGValue(got), GetGValue(p.colour), c.tolerance) << p.x << "," << p.y;
            EXPECT_NEAR(GetBValue(got), GetBValue(p.colour), c.tolerance) << p.x << "," << p.y;
        }
        DeleteObject(read);
    }
}

TEST_F(ImageTest, FailuresWriteNothingAndKeepAnEarlierFile)
{
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the first save.
    std::ofstream(m_folder / "earlier.png") << "earlier";
    CImage image;
    EXPECT_EQ(image.Save(PathOf("nothing.png").c_str()), E_FAIL) << "no bitmap";
    image.Attach(Quadrants());
    // In "dir.jpg/capture" the only dot after the test folder belongs to a directory, so it must
    // not count as the file's extension.
    struct Case {
        const char* what;
        std::wstring path;
    } const cases[] = {
        { "unknown extension", PathOf("capture.gif") },
        { "no extension", PathOf("capture") },
        { "a dot in a folder only", PathOf("dir.jpg/capture") },
        { "missing folder", PathOf("missing/capture.jpg") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(FAILED(image.Save(c.path.c_str())));
    }
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(m_folder))
        files.push_back(entry.path().filename().string());
    // The earlier file must be the only entry, so a failed save may not leave even an empty file.
    // With a single name the unspecified order of directory iteration doesn't matter.
    EXPECT_EQ(files, std::vector<std::string> { "earlier.png" });
}

TEST_F(ImageTest, AttachTakesTheBitmapOverAndDetachHandsItBack)
{
    HBITMAP kept = Quadrants();
    HBITMAP deleted = Quadrants();
    {
        CImage image;
        image.Attach(kept);
        EXPECT_EQ(image.Detach(), kept);
        EXPECT_TRUE(image.IsNull());
        image.Attach(deleted);
    }
    // GetObjectType returns 0 for a handle that is no longer valid, which makes it a test of
    // whether the bitmap still exists.
    EXPECT_NE(GetObjectType(kept), 0u);
    EXPECT_EQ(GetObjectType(deleted), 0u) << "the image deletes what it holds";
    // Detach gave ownership back, so this bitmap is the test's to delete.
    DeleteObject(kept);
}

} // namespace
