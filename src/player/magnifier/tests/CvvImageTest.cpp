// CvvImage: which images it makes and keeps, the channel rules of a copy, files in and out, and
// what it draws into a memory DC 1:1, shrunk and grown, in either row direction.
#include "CvvImage.h"

#include "testing/PlatformTest.h"

#include <opencv2/core.hpp>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A 32-bit memory DC to draw into.
class Canvas {
public:
    // The bitmap is 32 bits deep whatever the screen has, so the colours read back are exact.
    Canvas(int width, int height) : m_dc(CreateCompatibleDC(nullptr)), m_bitmap(CreateBitmap(width, height, 1, 32, nullptr))
    {
        m_old = SelectObject(m_dc, m_bitmap);
    }
    ~Canvas()
    {
        // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back
        // first.
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    HDC dc() const { return m_dc; }
    COLORREF At(int x, int y) const { return GetPixel(m_dc, x, y); }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};

// Blue-green-red rows: the top half red, the bottom half blue.
cv::Mat RedOverBlue(int width, int height)
{
    // The scalars are in blue, green, red order: the first fills everything with blue, the second
    // paints the upper half red.
    cv::Mat picture(height, width, CV_8UC3, cv::Scalar(255, 0, 0));
    picture.rowRange(0, height / 2).setTo(cv::Scalar(0, 0, 255));
    return picture;
}

using CvvImageTest = morvel::PlatformTest;

TEST_F(CvvImageTest, CreateImageKeepsAnEqualImageAndRefusesWhatItCannotHold)
{
    CvvImage image;
    ASSERT_TRUE(image.CreateImage(300, 300, 24, 0));
    // The address of the pixels tells a kept image from a new one of the same size.
    const uchar* first = image.GetIplImage()->data;
    ASSERT_TRUE(image.CreateImage(300, 300, 24, 1));
    EXPECT_EQ(image.GetIplImage()->data, first) << "the same size and bits keep the image";
    EXPECT_EQ(image.GetOrigin(), 1);
    ASSERT_TRUE(image.CreateImage(200, 200, 24, 0));
    EXPECT_EQ(image.GetIplImage()->cols, 200);

    struct Case {
        // Each row breaks one rule: the depth, the width limit, the height limit, a negative side
        // and the origin.
        int width, height, bits, origin;
    } const refused[] = { { 300, 300, 16, 0 }, { 10000, 10, 24, 0 }, { 10, 10000, 8, 0 }, { -1, 10, 24, 0 }, { 10, 10, 24, 2 } };
    for (const Case& c : refused) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " " << c.bits << " bits, origin " << c.origin);
        EXPECT_FALSE(image.CreateImage(c.width, c.height, c.bits, c.origin));
    }
    // 9999 is the largest side allowed.
    EXPECT_TRUE(image.CreateImage(9999, 1, 8, 0));
    EXPECT_EQ(image.GetBitsPerPixel(), 8);
    image.ReleaseImage();
    EXPECT_EQ(image.GetIplImage(), nullptr);
    EXPECT_EQ(image.GetBitsPerPixel(), 0);
}

TEST_F(CvvImageTest, CopiesFollowTheColourModesChannelRule)
{
    const cv::Mat grey(4, 6, CV_8UC1, cv::Scalar(90));
    const cv::Mat colour(4, 6, CV_8UC3, cv::Scalar(10, 20, 30));
    const cv::Mat alpha(4, 6, CV_8UC4, cv::Scalar(10, 20, 30, 40));
    struct Case {
        const char* what;
        // A reference, so the three pictures above have to outlive the table.
        const cv::Mat& source;
        int mode;
        int bits;
    } const cases[] = {
        { "grey, mode 1", grey, 1, 24 },
        { "grey, mode -1", grey, -1, 8 },
        { "grey, mode 0", grey, 0, 8 },
        { "colour, mode 0", colour, 0, 8 },
        { "colour, mode -1", colour, -1, 24 },
        { "four channels, mode 1", alpha, 1, 32 },
        { "four channels, mode -1", alpha, -1, 32 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CvvImage image;
        ASSERT_TRUE(image.CopyFromIplImage(c.source, c.mode));
        EXPECT_EQ(image.GetBitsPerPixel(), c.bits);
        EXPECT_EQ(image.GetIplImage()->size(), c.source.size());
    }
    CvvImage image;
    image.CopyFromIplImage(grey, 1);
    // Row 2, column 3: widening grey repeats the value in all three channels.
    EXPECT_EQ(image.GetIplImage()->at<cv::Vec3b>(2, 3), cv::Vec3b(90, 90, 90));
    CvvImage copy;
    ASSERT_TRUE(copy.CopyFromImage(image, 0));
    // Three equal channels turn back into the same grey, as the weights of the conversion add up
    // to one.
    EXPECT_EQ(copy.GetIplImage()->at<uchar>(0, 0), 90);

    EXPECT_FALSE(image.CopyFromIplImage(cv::Mat(), 1)) << "no picture";
    EXPECT_FALSE(image.CopyFromIplImage(cv::Mat(4, 4, CV_16UC1), 1)) << "not 8 bits";
    // A CvvImage without a picture has no image to give, so the copy is refused before any pixels
    // are looked at.
    EXPECT_FALSE(copy.CopyFromImage(CvvImage(), 1));
}

TEST_F(CvvImageTest, FillTakesTheColoursBytesInChannelOrder)
{
    CvvImage image;
    image.CreateImage(2, 2, 32, 0);
    // Four different bytes, so two swapped channels would show.
    image.FillWithColor(0x44332211);
    EXPECT_EQ(image.GetIplImage()->at<cv::Vec4b>(1, 1), cv::Vec4b(0x11, 0x22, 0x33, 0x44));
}

TEST_F(CvvImageTest, DrawsUprightOneToOneShrunkAndGrown)
{
    CvvImage image;
    // Thirty pixels of three channels are 90 bytes a row, which a DIB wants as 92, so these draws
    // go through the padded copy.
    ASSERT_TRUE(image.CopyFromIplImage(RedOverBlue(30, 20), -1));
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);

    Canvas same(40, 30);
    // The rectangle spans 30 x 20, the picture's own size, so this takes the 1:1 path. Right and
    // bottom are exclusive, which makes (34, 24) the last pixel painted.
    image.DrawScaledToDC(same.dc(), { 5, 5, 35, 25 });
    EXPECT_EQ(same.At(5, 5), red);
    EXPECT_EQ(same.At(34, 24), blue);
    EXPECT_EQ(same.At(4, 4), RGB(0, 0, 0)) << "nothing outside";
    EXPECT_EQ(same.At(35, 25), RGB(0, 0, 0));

    Canvas shrunk(40, 30);
    // Set to a mode the drawing never chooses, so the HALFTONE found afterwards must come from the
    // call.
    SetStretchBltMode(shrunk.dc(), BLACKONWHITE);
    image.DrawScaledToDC(shrunk.dc(), { 15, 10, 0, 0 }); // corners in any order
    EXPECT_EQ(GetStretchBltMode(shrunk.dc()), HALFTONE);
    // At half size the red covers rows 0 to 4 and the blue rows 5 to 9. Both points keep away from
    // the border, where smoothing may mix the colours.
    EXPECT_EQ(shrunk.At(7, 1), red);
    EXPECT_EQ(shrunk.At(7, 8), blue);

    Canvas grown(90, 60);
    image.DrawScaledToDC(grown.dc(), { 0, 0, 90, 60 });
    EXPECT_EQ(GetStretchBltMode(grown.dc()), COLORONCOLOR);
    // Three times as large, source row 9 ends at row 29 and row 10 begins at row 30, so both
    // points lie right at the unblended border.
    EXPECT_EQ(grown.At(89, 29), red);
    EXPECT_EQ(grown.At(0, 30), blue);

    // Origin 1: the first row in memory is the picture's bottom.
    CvvImage bottomUp;
    bottomUp.CopyFromIplImage(RedOverBlue(30, 20), -1, 1);
    Canvas flipped(30, 20);
    bottomUp.DrawScaledToDC(flipped.dc(), { 0, 0, 30, 20 });
    // The blue rows come last in memory and so end up on top.
    EXPECT_EQ(flipped.At(0, 0), blue);
    EXPECT_EQ(flipped.At(0, 19), red);

    Canvas empty(10, 10);
    // Left equals right, so the width is 0 although the height is 6.
    image.DrawScaledToDC(empty.dc(), { 3, 3, 3, 9 });
    EXPECT_EQ(empty.At(3, 5), RGB(0, 0, 0)) << "a rectangle without width draws nothing";
}

TEST_F(CvvImageTest, GreyPicturesAndBlocksCutToThePicture)
{
    CvvImage grey;
    cv::Mat ramp(3, 5, CV_8UC1); // 5 columns: rows are not 4-byte aligned
    // Column x holds 60 times x, so the grey read back tells which source column was drawn.
    for (int x = 0; x < 5; ++x)
        ramp.col(x).setTo(x * 60);
    ASSERT_TRUE(grey.CopyFromIplImage(ramp, -1));
    Canvas canvas(10, 10);
    grey.DrawToDC(canvas.dc(), 0, 0, 100, 100, 3, -4); // from (3, 0), cut to 2 x 3
    // Canvas column 0 shows source column 3 (180) and column 1 shows column 4 (240). Wrong padding
    // would shift the later rows, which the check in row 2 would catch.
    EXPECT_EQ(canvas.At(0, 0), RGB(180, 180, 180));
    EXPECT_EQ(canvas.At(1, 2), RGB(240, 240, 240));
    EXPECT_EQ(canvas.At(2, 0), RGB(0, 0, 0)) << "the block ends at the picture's edge";
    EXPECT_EQ(canvas.At(0, 3), RGB(0, 0, 0));
}

TEST_F(CvvImageTest, FilesAndRegionsOfThem)
{
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("cvvimage-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string file = (folder / "picture.png").string();
    CvvImage source;
    EXPECT_FALSE(source.SaveToFile(file.c_str())) << "no image";
    source.CopyFromIplImage(RedOverBlue(40, 30), -1);
    ASSERT_TRUE(source.SaveToFile(file.c_str()));
    // No image format belongs to this extension, and SaveToFile turns the exception from OpenCV
    // into false.
    EXPECT_FALSE(source.SaveToFile((folder / "picture.unknown").string().c_str()));

    // The file is 40 x 30. A start at (30, 20) leaves 10 columns and 10 rows of the 20 asked for,
    // and a start at -5 loses 5 of its 10 on each side.
    struct Case {
        const char* what;
        cv::Rect rect;
        bool loaded;
        cv::Size size;
    } const cases[] = {
        { "inside", { 10, 5, 8, 6 }, true, { 8, 6 } },
        { "zero size takes all", { 3, 3, 0, 5 }, true, { 40, 30 } },
        { "cut at the edges", { 30, 20, 20, 20 }, true, { 10, 10 } },
        { "negative start moved to 0", { -5, -5, 10, 10 }, true, { 5, 5 } },
        { "starting outside", { 41, 0, 5, 5 }, false, {} },
        { "ending before 0", { -20, 0, 10, 5 }, false, {} },
        { "negative width", { 0, 0, -1, 5 }, false, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CvvImage image;
        EXPECT_EQ(image.LoadFromFileRect(file.c_str(), 1, c.rect), c.loaded);
        // A failed load leaves this new object without an image, so there is no size to compare.
        if (c.loaded) {
            EXPECT_EQ(image.GetIplImage()->size(), c.size);
        }
    }
    CvvImage corners;
    // Corners this time: 18 - 10 by 11 - 5 gives 8 x 6, and mode 0 makes it grey.
    ASSERT_TRUE(corners.LoadFromFileRect(file.c_str(), 0, 10, 5, 18, 11));
    EXPECT_EQ(corners.GetIplImage()->size(), cv::Size(8, 6));
    EXPECT_EQ(corners.GetBitsPerPixel(), 8);
    EXPECT_FALSE(corners.LoadFromFile((folder / "missing.png").string().c_str(), 1));
    // The same two corners in reverse order span the same rectangle.
    EXPECT_EQ(RectToXYWH({ 18, 11, 10, 5 }), cv::Rect(10, 5, 8, 6));
    fs::remove_all(folder);
}

} // namespace
