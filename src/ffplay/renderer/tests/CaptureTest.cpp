/*
 * Checks the renderer's captures against a picture whose pixels encode their own position. SetUp
 * uploads and displays that picture before each test, so a test only has to capture and compare
 * with Code. The rectangle and RGB24 captures give three bytes a pixel and are read through At24;
 * the video and display frames give four, and their top byte is masked off before comparing.
 */
#include "RendererTest.h"

namespace morvel::testing {
namespace {

// A 1280 x 720 picture on 1920 x 1080 surfaces whose pixel (x, y) is blue x % 256, green y % 256 and
// red x / 256 * 16 + y / 256: every pixel tells where it came from.
class Capture : public RendererTest {
protected:
    static constexpr int kWidth = 1280, kHeight = 720;

    void SetUp() override
    {
        RendererTest::SetUp();
        Open(D3DFMT_A8R8G8B8, 1920, 1080, 320, 180);
        m_renderer->SetVideoRect(0, 0, kWidth, kHeight);
        auto picture = Picture(kWidth, kHeight, [](int x, int y) { return Code(x, y); });
        ASSERT_EQ(UploadPicture(0, picture, kWidth, kHeight), S_OK);
        ASSERT_EQ(m_renderer->DisplaySurface(0), S_OK);
    }

    // Red holds both quotients and green and blue the remainders, so no two pixels of the picture
    // share a value. For (1279, 719) red is 4 * 16 + 2 = 0x42, green 0xCF and blue 0xFF, giving
    // 0x42CFFF.
    static uint32_t Code(int x, int y) { return uint32_t((x / 256 * 16 + y / 256) << 16 | (y % 256) << 8 | x % 256); }
    // The bytes lie in the order blue, green, red; they are put together as 0xRRGGBB to match
    // Code.
    static uint32_t At24(const std::vector<BYTE>& buffer, int stride, int x, int y)
    {
        const BYTE* p = &buffer[size_t(y) * stride + size_t(x) * 3];
        return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
};

// The corner asked for, and the picture pixel expected at the top left of the result.
struct RectCase {
    int x, y;
    int firstColumn, firstRow;
};

TEST_F(Capture, RectanglesAreMovedInsideThePictureNeverShrunk)
{
    // A 300 x 300 rectangle fits up to column 1280 - 300 = 980 and row 720 - 300 = 420; starts
    // beyond these are pulled back to them.
    const RectCase cases[] = {
        { -20, 50, 0, 50 },     // before the left edge: starts at column 0
        { 1200, 50, 980, 50 },  // past the right edge: ends at the last column
        { 100, 600, 100, 420 }, // past the bottom
        { 980, -5, 980, 0 },    // ends exactly at the right edge
        { 500, 200, 500, 200 },
    };
    for (const auto& c : cases) {
        // The guard bytes begin right after the last pixel, so even a four-byte write of that
        // pixel would change the first of them.
        std::vector<BYTE> buffer(300 * 300 * 3 + 16, 0xEE);
        int width = 300, height = 300, stride = 0;
        ASSERT_EQ(m_renderer->CaptureRect(buffer.data(), c.x, c.y, &width, &height, &stride), S_OK);
        EXPECT_EQ(stride, 900);
        EXPECT_EQ(At24(buffer, stride, 0, 0), Code(c.firstColumn, c.firstRow)) << c.x << "," << c.y;
        // The opposite corner shows that the full size was copied at scale one, not just that the
        // start was right.
        EXPECT_EQ(At24(buffer, stride, 299, 299), Code(c.firstColumn + 299, c.firstRow + 299)) << c.x << "," << c.y;
        EXPECT_EQ(buffer[300 * 300 * 3], 0xEE) << "written past the 24-bit image";
    }
}

TEST_F(Capture, ARectangleLargerThanThePictureIsClippedAndThRestIsBlack)
{
    // Only the video rectangle shrinks; the uploaded picture stays, so Code still gives the values
    // of the 200 x 100 pixels left.
    m_renderer->SetVideoRect(0, 0, 200, 100);
    std::vector<BYTE> buffer(300 * 300 * 3 + 16, 0xEE);
    int width = 300, height = 300, stride = 0;
    ASSERT_EQ(m_renderer->CaptureRect(buffer.data(), -150, 40, &width, &height, &stride), S_OK);
    // The picture is smaller than the request both ways, so both starts go to 0 and it lies at the
    // top left of the result.
    EXPECT_EQ(At24(buffer, stride, 0, 0), Code(0, 0));
    EXPECT_EQ(At24(buffer, stride, 199, 99), Code(199, 99));
    EXPECT_EQ(At24(buffer, stride, 200, 0), 0u);
    EXPECT_EQ(At24(buffer, stride, 0, 100), 0u);
    EXPECT_EQ(buffer[300 * 300 * 3], 0xEE);
}

TEST_F(Capture, VideoFramesOfThePictureSizeAreOneToOne)
{
    std::vector<uint32_t> buffer(size_t(kWidth) * kHeight);
    int width = kWidth, height = kHeight, stride = 0;
    ASSERT_EQ(m_renderer->CaptureVideoFrame(reinterpret_cast<BYTE*>(buffer.data()), &width, &height, &stride), S_OK);
    EXPECT_EQ(stride, kWidth * 4);
    for (auto [x, y] : { std::pair { 0, 0 }, { 1279, 719 }, { 640, 300 }, { 17, 711 } })
        EXPECT_EQ(buffer[size_t(y) * kWidth + x] & 0xFFFFFF, Code(x, y)) << x << "," << y;
    // The trace has to name the offset as well: equal sizes leave nothing to centre.
    EXPECT_NE(traceText().find(L"OffsetRect 0, 0"), std::wstring::npos);
}

TEST_F(Capture, AWiderVideoFrameCentresThePicture)
{
    // The 100 extra columns are split evenly, so the picture covers columns 50 to 1329 and the
    // columns on both sides are black.
    const int wide = kWidth + 100;
    std::vector<uint32_t> buffer(size_t(wide) * kHeight);
    int width = wide, height = kHeight, stride = 0;
    ASSERT_EQ(m_renderer->CaptureVideoFrame(reinterpret_cast<BYTE*>(buffer.data()), &width, &height, &stride), S_OK);
    EXPECT_EQ(stride, wide * 4);
    EXPECT_EQ(buffer[10 * wide + 50] & 0xFFFFFF, Code(0, 10));
    EXPECT_EQ(buffer[10 * wide + 49] & 0xFFFFFF, 0u);
    EXPECT_EQ(buffer[10 * wide + 50 + 1279] & 0xFFFFFF, Code(1279, 10));
    EXPECT_EQ(buffer[10 * wide + 50 + 1280] & 0xFFFFFF, 0u);
    EXPECT_NE(traceText().find(L"OffsetRect 50, 0"), std::wstring::npos);
}

TEST_F(Capture, ANarrowerVideoFrameKeepsThePicturesCentre)
{
    std::vector<uint32_t> buffer(size_t(640) * 360);
    int width = 640, height = 360, stride = 0;
    ASSERT_EQ(m_renderer->CaptureVideoFrame(reinterpret_cast<BYTE*>(buffer.data()), &width, &height, &stride), S_OK);
    // The frame is cropped, not scaled: it starts at (1280 - 640) / 2 = 320 and (720 - 360) / 2 =
    // 180 and ends at (959, 539).
    EXPECT_EQ(buffer[0] & 0xFFFFFF, Code(320, 180));
    EXPECT_EQ(buffer[size_t(359) * 640 + 639] & 0xFFFFFF, Code(959, 539));
}

TEST_F(Capture, TheRgb24CaptureHasTheVideoSize)
{
    std::vector<BYTE> buffer(size_t(kWidth) * kHeight * 3);
    // The sizes are outputs here. They must come from the video rectangle, since the surfaces are
    // 1920 x 1080.
    int width = 0, height = 0, stride = 0;
    ASSERT_EQ(m_renderer->CaptureRGB24(buffer.data(), &width, &height, &stride), S_OK);
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    EXPECT_EQ(stride, kWidth * 3);
    EXPECT_EQ(At24(buffer, stride, 1279, 719), Code(1279, 719));
}

TEST_F(Capture, TheDisplayFrameIsTheBackBufferAsLastDrawn)
{
    m_renderer->Redisplay();
    std::vector<uint32_t> buffer(size_t(1920) * 1080);
    int width = 0, height = 0, stride = 0;
    ASSERT_EQ(m_renderer->CaptureDisplayFrame(reinterpret_cast<BYTE*>(buffer.data()), &width, &height, &stride), S_OK);
    // The back buffer has the size of the surfaces, not of the 320 x 180 window, and the picture
    // lies in its top left unscaled. That is why (1000, 700) still holds its own code.
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(height, 1080);
    EXPECT_EQ(buffer[size_t(700) * 1920 + 1000] & 0xFFFFFF, Code(1000, 700));
}

} // namespace
} // namespace morvel::testing
