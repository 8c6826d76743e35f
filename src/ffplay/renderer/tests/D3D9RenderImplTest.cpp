/*
 * Drives a renderer through uploads, displays and captures and compares the pixels that reach the
 * window or a caller's buffer. RendererTest supplies the window, the renderer and the helpers; one
 * fixture here works on packed 32-bit surfaces, the other on YV12 and NV12. A test uploads into a
 * numbered surface, makes it current with DisplaySurface and calls Redisplay where a later change
 * of overlays or transform has to show. Shown takes window coordinates while overlays and captures
 * use picture coordinates, which differ by a factor of two in the first fixture.
 */
#include <cstring>
#include <memory>
#include <utility>

#include "RendererTest.h"
#include "d3d9/DeviceLoss.h"

namespace morvel::testing {
namespace {

// Written without alpha, the form in which Shown returns a pixel.
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

// Surfaces of 96 x 48 (the "screen"), a picture of 64 x 32 in their top left, a window of 128 x 64.
class Display : public RendererTest {
protected:
    // Window pixel (x, y) shows picture pixel (x / 2, y / 2). Surface, picture and window all
    // differ in size, so mixing up two of them changes what the tests see.
    void SetUp() override
    {
        RendererTest::SetUp();
        Open(D3DFMT_A8R8G8B8, 96, 48, 128, 64);
        m_renderer->SetVideoRect(0, 0, 64, 32);
    }
    // Does not call Redisplay, so a test that reads the window right after it checks
    // DisplaySurface alone.
    HRESULT Show(int index, uint32_t color)
    {
        auto picture = Picture(64, 32, [&](int, int) { return color; });
        UploadPicture(index, picture, 64, 32);
        return m_renderer->DisplaySurface(index);
    }
    // Left half red, right half blue.
    void ShowHalves(int index)
    {
        // The halves meet at picture column 32, which is window column 64.
        auto picture = Picture(64, 32, [](int x, int) { return x < 32 ? kRed : kBlue; });
        UploadPicture(index, picture, 64, 32);
        m_renderer->DisplaySurface(index);
        m_renderer->Redisplay();
    }
};

TEST_F(Display, AFreshRendererHasNothingToShowOrCapture)
{
    std::vector<BYTE> buffer(64 * 32 * 4, 0xAB);
    // The stride of -1 and the 0xAB bytes are marks: a capture with no picture must leave both
    // alone. It returns 1, which FAILED does not treat as an error, so the result is compared
    // exactly.
    int width = 64, height = 32, stride = -1;
    EXPECT_EQ(m_renderer->CaptureVideoFrame(buffer.data(), &width, &height, &stride), 1);
    EXPECT_EQ(m_renderer->CaptureRect(buffer.data(), 0, 0, &width, &height, &stride), 1);
    EXPECT_EQ(m_renderer->CaptureRGB24(buffer.data(), &width, &height, &stride), 1);
    EXPECT_EQ(m_renderer->Redisplay(), S_OK);
    EXPECT_EQ(stride, -1);
    EXPECT_EQ(buffer[0], 0xAB);
}

TEST_F(Display, ADisplayShowsItsOwnPictureAndARepaintChangesNothing)
{
    for (const auto& [index, color] : { std::pair { 0, kRed }, { 1, kGreen }, { 2, kBlue } }) {
        ASSERT_EQ(Show(index, color), S_OK);
        EXPECT_EQ(Shown(64, 32), color);
        EXPECT_EQ(m_renderer->CurrentSurface(), index);
    }
    ASSERT_EQ(m_renderer->Redisplay(), S_OK);
    EXPECT_EQ(Shown(64, 32), kBlue);
}

TEST_F(Display, ThePictureFillsTheClientArea)
{
    ShowHalves(0);
    EXPECT_EQ(Shown(0, 0), kRed);
    // Columns 60 and 68 keep clear of the seam at 64, where scaling could mix the two colours.
    EXPECT_EQ(Shown(60, 63), kRed);
    EXPECT_EQ(Shown(68, 0), kBlue);
    EXPECT_EQ(Shown(127, 63), kBlue);
}

TEST_F(Display, TheMirrorSwapsLeftAndRightInPlace)
{
    // Set before the picture is drawn, so it takes effect with the draws in ShowHalves; the later
    // reset needs a Redisplay of its own to show.
    m_renderer->SetMirror(64, 32);
    ShowHalves(0);
    EXPECT_EQ(Shown(0, 10), kBlue);
    EXPECT_EQ(Shown(60, 10), kBlue);
    EXPECT_EQ(Shown(68, 10), kRed);
    EXPECT_EQ(Shown(127, 10), kRed);
    m_renderer->ResetTransform(64, 32);
    m_renderer->Redisplay();
    EXPECT_EQ(Shown(0, 10), kRed);
    EXPECT_EQ(Shown(127, 10), kBlue);
}

TEST_F(Display, TheMirrorShiftSuitsEveryPictureWidth)
{
    // Whatever part of the screen-wide back buffer the picture takes, its mirror image lies exactly
    // where the picture was: column x shows column width - 1 - x.
    for (int width : { 96, 64, 40, 2 }) {
        m_renderer->SetVideoRect(0, 0, width, 32);
        m_renderer->SetMirror(width, 32);
        // Each pixel's value is its column. With a width of 40, column 0 of the mirrored scene
        // must read 39 and column 39 must read 0.
        auto picture = Picture(96, 32, [](int x, int) { return uint32_t(x); });
        UploadPicture(0, picture, 96, 32);
        m_renderer->DisplaySurface(0);
        m_renderer->Redisplay();
        // Read from the back buffer, where one pixel is one picture pixel, so the window's scaling
        // cannot hide a shift of one column.
        std::vector<uint32_t> scene(96 * 48);
        int w = 0, h = 0, stride = 0;
        ASSERT_EQ(m_renderer->CaptureDisplayFrame(reinterpret_cast<BYTE*>(scene.data()), &w, &h, &stride), S_OK);
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(scene[size_t(5) * 96 + x] & 0xFFFFFF, uint32_t(width - 1 - x)) << "width " << width << " x " << x;
    }
}

TEST_F(Display, OverlaysLieOverThePictureUntilRemoved)
{
    ShowHalves(0);
    // Overlay pixels are picture pixels; the window shows the picture twice as large.
    ASSERT_EQ(m_renderer->AddRectangle(1, RECT { 8, 8, 24, 24 }, 2.0f, kWhite, 0xFF), S_OK);
    m_renderer->Redisplay();
    // Window (16, 20) is picture (8, 10), on the left edge of the outline; (30, 30) is picture
    // (15, 15), inside it, where nothing is filled.
    EXPECT_EQ(Shown(16, 20), kWhite);
    EXPECT_EQ(Shown(30, 30), kRed);
    m_renderer->RemoveOverlay(1);
    m_renderer->Redisplay();
    EXPECT_EQ(Shown(16, 20), kRed);
}

TEST_F(Display, OverlaysBlendWithTheirAlpha)
{
    ShowHalves(0);
    ASSERT_EQ(m_renderer->AddLine(2, 0, 10, 30, 10, 4.0f, kGreen, 0x80), S_OK);
    m_renderer->Redisplay();
    uint32_t pixel = Shown(20, 20);
    // Alpha 0x80 is 128 / 255, so red keeps 255 - 128 = 0x7F and green gains 0x80; the tolerance
    // allows for rounding.
    EXPECT_NEAR(int(pixel >> 16), 0x7F, 2);
    EXPECT_NEAR(int((pixel >> 8) & 0xFF), 0x80, 2);
}

TEST_F(Display, LinesStayInPlaceUnderTheMirrorWhileBitmapsFollowIt)
{
    m_renderer->SetMirror(64, 32);
    std::vector<uint32_t> square(4 * 4, 0xFF00FF00);
    ASSERT_EQ(m_renderer->AddBitmap(3, 4, 4, 4, 4, reinterpret_cast<const BYTE*>(square.data()), 0xFF), S_OK);
    ASSERT_EQ(m_renderer->AddLine(4, 0, 28, 8, 28, 2.0f, kWhite, 0xFF), S_OK);
    ShowHalves(0);
    // The bitmap at picture x 4-7 shows at 56-59 mirrored; the line keeps picture x 0-7.
    EXPECT_EQ(Shown(2 * 57, 2 * 5), kGreen);
    // The bitmap's unmirrored place shows only the picture, whose left half is now blue.
    EXPECT_EQ(Shown(2 * 5, 2 * 5), kBlue);
    // A line of width 2 about y = 28 covers rows 27 and 28; window row 55 lies in row 27.
    EXPECT_EQ(Shown(2 * 4, 2 * 28 - 1), kWhite);
    // Column 60 is where the line would lie had it been mirrored.
    EXPECT_EQ(Shown(2 * 60, 2 * 28 - 1), kRed);
}

TEST_F(Display, BitmapAlphaIsItsOwnTimesTheOverlays)
{
    ShowHalves(0);
    // White at alpha 0x80, placed from picture x 40 on and so over blue: red rises from 0 to about
    // 0x80 while blue stays full.
    std::vector<uint32_t> square(4 * 4, 0x80FFFFFF);
    ASSERT_EQ(m_renderer->AddBitmap(3, 40, 4, 4, 4, reinterpret_cast<const BYTE*>(square.data()), 0xFF), S_OK);
    m_renderer->Redisplay();
    uint32_t pixel = Shown(2 * 41, 2 * 5);
    EXPECT_NEAR(int(pixel >> 16), 0x80, 2);
    EXPECT_NEAR(int(pixel & 0xFF), 0xFF, 1);
}

TEST_F(Display, LineWidthsAreWholePixels)
{
    ShowHalves(0);
    // 2.9 tells truncating from rounding: a width of 3 would reach a third row.
    ASSERT_EQ(m_renderer->AddLine(5, 0, 10, 30, 10, 2.9f, kWhite, 0xFF), S_OK);
    m_renderer->Redisplay();
    // The back buffer holds the scene at picture scale: a line of width 2 about y = 10 covers rows 9 and 10.
    std::vector<uint32_t> scene(96 * 48);
    int width = 0, height = 0, stride = 0;
    ASSERT_EQ(m_renderer->CaptureDisplayFrame(reinterpret_cast<BYTE*>(scene.data()), &width, &height, &stride), S_OK);
    auto at = [&](int x, int y) { return scene[size_t(y) * 96 + x] & 0xFFFFFF; };
    EXPECT_EQ(at(5, 8), kRed);
    EXPECT_EQ(at(5, 9), kWhite);
    EXPECT_EQ(at(5, 10), kWhite);
    EXPECT_EQ(at(5, 11), kRed);
}

TEST_F(Display, EmptyPolygonsAndBitmapsAreRefused)
{
    // Each call spoils one argument only. The count of 0 matters to PolygonOverlay, which repeats
    // its first point and so needs one.
    const POINT none[1] = { { 0, 0 } };
    BYTE pixel[4] {};
    EXPECT_EQ(m_renderer->AddPolygon(1, none, 0, 1.0f, kWhite, 0xFF), E_INVALIDARG);
    EXPECT_EQ(m_renderer->AddPolygon(1, nullptr, 3, 1.0f, kWhite, 0xFF), E_INVALIDARG);
    EXPECT_EQ(m_renderer->AddBitmap(1, 0, 0, 0, 4, pixel, 0xFF), E_INVALIDARG);
    EXPECT_EQ(m_renderer->AddBitmap(1, 0, 0, 1, 1, nullptr, 0xFF), E_INVALIDARG);
}

TEST_F(Display, TextOverlaysKeepACopyOfTheirText)
{
    ShowHalves(0);
    {
        std::wstring text = L"WWW";
        ASSERT_EQ(m_renderer->AddText(6, text.c_str(), 2, 2, 60, 30, 20, kWhite, L"DejaVu Sans", 0xFF), S_OK);
        // Three spaces fit the buffer that held the letters, so an overlay that had kept the
        // pointer would draw blanks.
        text.assign(L"   ");
    }
    m_renderer->Redisplay();
    int lit = 0;
    // The scan covers the text rectangle at window scale, 4 to 120 by 4 to 60. It asks only for
    // some fully white pixels, so it does not depend on the shapes of the letters.
    for (int y = 4; y < 60; ++y)
        for (int x = 4; x < 120; ++x)
            lit += Shown(x, y) == kWhite;
    EXPECT_GT(lit, 20);
}

TEST_F(Display, AMinimisedWindowKeepsTheCurrentPicture)
{
    Show(0, kRed);
    ShowWindow(m_window, SW_MINIMIZE);
    auto blue = Picture(64, 32, [](int, int) { return kBlue; });
    UploadPicture(1, blue, 64, 32);
    // The call succeeds without making surface 1 current.
    EXPECT_EQ(m_renderer->DisplaySurface(1), S_OK);
    // The capture reads the current surface, so it tells which picture that is without looking at
    // the minimised window. Its bytes run blue, green, red, alpha.
    std::vector<BYTE> buffer(64 * 32 * 4);
    int width = 64, height = 32, stride = 0;
    ASSERT_EQ(m_renderer->CaptureVideoFrame(buffer.data(), &width, &height, &stride), S_OK);
    EXPECT_EQ(buffer[2], 0xFF); // red: the picture of surface 0 is still the current one
    EXPECT_EQ(buffer[0], 0x00);
}

TEST_F(Display, ALostDeviceIsReportedByTheNextUpload)
{
    Show(0, kRed);
    EXPECT_EQ(m_renderer->m_deviceLost.load(), 0);
    d3d9::LoseAllDevices();
    auto picture = Picture(64, 32, [](int, int) { return kBlue; });
    // The upload both returns the loss and raises m_deviceLost, so the owner can learn of it from
    // the flag as well.
    EXPECT_EQ(UploadPicture(1, picture, 64, 32), D3DERR_DEVICELOST);
    EXPECT_EQ(m_renderer->m_deviceLost.load(), 1);
    EXPECT_EQ(m_renderer->CheckDevice(), D3DERR_DEVICELOST);
    // The engine replaces the renderer; a new one starts with a working device.
    Open(D3DFMT_A8R8G8B8, 96, 48, 128, 64);
    // Open has put a new renderer in m_renderer, so this reads the new object's flag, not a reset
    // of the old one.
    EXPECT_EQ(m_renderer->m_deviceLost.load(), 0);
    EXPECT_EQ(m_renderer->CheckDevice(), D3D_OK);
}

TEST_F(Display, ASecondCreateVideoSurfaceReplacesTheFirst)
{
    Show(0, kRed);
    ASSERT_EQ(m_renderer->CreateVideoSurface(48, 24, D3DFMT_A8R8G8B8), S_OK);
    std::vector<BYTE> buffer(64 * 32 * 4);
    int width = 64, height = 32, stride = 0;
    // The new surfaces have no current picture until one is displayed, so the capture gives 1 as
    // on a fresh renderer.
    EXPECT_EQ(m_renderer->CaptureVideoFrame(buffer.data(), &width, &height, &stride), 1);
    EXPECT_EQ(Show(0, kGreen), S_OK);
}

TEST_F(Display, UploadsCheckTheirPlanesAndStayInsideTheSurface)
{
    BYTE plane[16] {};
    const int lineSizes[3] = { 4, 2, 2 };
    EXPECT_EQ(m_renderer->UploadYUV(0, nullptr, plane, plane, 4, 4, lineSizes), E_POINTER);
    EXPECT_EQ(m_renderer->UploadRGB(0, nullptr, plane, plane, 2, 2), E_POINTER);
    // A packed surface needs only the first plane.
    EXPECT_EQ(m_renderer->UploadRGB(0, plane, nullptr, nullptr, 2, 2), S_OK);
    // kVideoSurfaces is the number of surfaces, so it is the first index past the end.
    EXPECT_EQ(m_renderer->UploadRGB(D3D9RenderImpl::kVideoSurfaces, plane, nullptr, nullptr, 2, 2), E_INVALIDARG);
    EXPECT_EQ(m_renderer->DisplaySurface(D3D9RenderImpl::kVideoSurfaces), E_INVALIDARG);
    EXPECT_EQ(m_renderer->DisplaySurface(-1), E_INVALIDARG);
    // A picture larger than the surface is cut to it.
    auto large = Picture(200, 100, [](int, int) { return kGreen; });
    EXPECT_EQ(UploadPicture(0, large, 200, 100), S_OK);
    // The video rectangle is larger than the surface too, yet the window's last pixel must still
    // come from the picture.
    m_renderer->SetVideoRect(0, 0, 200, 100);
    m_renderer->DisplaySurface(0);
    m_renderer->Redisplay();
    EXPECT_EQ(Shown(127, 63), kGreen);
}

class YuvDisplay : public RendererTest { };

TEST_F(YuvDisplay, YV12PlanesLandWhereTheSurfaceKeepsThem)
{
    // Rows carry their number, so every plane and row can be told apart: Y = row, U = 50 + row,
    // V = 150 + row. Source rows are longer than the picture, as a decoder's are.
    Open(D3DFMT_YV12, 96, 48, 96, 48);
    // Rows are 16 luma and 8 chroma bytes longer than the picture, so a copy that took the width
    // for the row length would drift into wrong rows.
    constexpr int W = 64, H = 32, kLuma = 80, kChroma = 40;
    std::vector<BYTE> y(kLuma * H), u(kChroma * H / 2), v(kChroma * H / 2);
    for (int row = 0; row < H; ++row)
        std::memset(&y[row * kLuma], row, kLuma);
    for (int row = 0; row < H / 2; ++row) {
        std::memset(&u[row * kChroma], 50 + row, kChroma);
        std::memset(&v[row * kChroma], 150 + row, kChroma);
    }
    const int lineSizes[3] = { kLuma, kChroma, kChroma };
    // Each chroma plane is left out in turn, as a planar surface needs both.
    EXPECT_EQ(m_renderer->UploadYUV(0, y.data(), nullptr, v.data(), W, H, lineSizes), E_POINTER);
    EXPECT_EQ(m_renderer->UploadYUV(0, y.data(), u.data(), nullptr, W, H, lineSizes), E_POINTER);
    ASSERT_EQ(m_renderer->UploadYUV(0, y.data(), u.data(), v.data(), W, H, lineSizes), S_OK);
    ASSERT_EQ(m_renderer->DisplaySurface(0), S_OK);

    // The planes are read back at surface size, 96 x 48 with chroma of 48 x 24, so the area around
    // the picture can be checked too.
    std::vector<BYTE> outY(96 * 48), outU(48 * 24), outV(48 * 24);
    ASSERT_EQ(m_renderer->ReadCurrentSurface(outY.data(), outU.data(), outV.data()), S_OK);
    EXPECT_EQ(outY[5 * 96 + 63], 5);
    EXPECT_EQ(outY[31 * 96], 31);
    EXPECT_EQ(outY[5 * 96 + 64], 16); // beyond the picture: the surface's black
    EXPECT_EQ(outY[32 * 96], 16);
    // Column 31 is the last chroma column of the picture. YV12 stores V ahead of U, and swapped
    // planes would read 153 here instead of 53.
    EXPECT_EQ(outU[3 * 48 + 31], 53);
    EXPECT_EQ(outV[3 * 48 + 31], 153);
    EXPECT_EQ(outV[15 * 48], 165);
    // Outside the picture both chroma planes hold 128, which is no colour.
    EXPECT_EQ(outU[3 * 48 + 32], 128);
    EXPECT_EQ(outV[16 * 48], 128);
}

TEST_F(YuvDisplay, ASharedUploadShowsAndReadsAsACopiedOne)
{
    // A decoder's picture, smaller than the surface, in rows longer than the picture.
    Open(D3DFMT_YV12, 96, 48, 96, 48);
    m_renderer->SetVideoRect(0, 0, 64, 32);
    constexpr int W = 64, H = 32, kLuma = 80, kChroma = 40;
    std::vector<BYTE> y(kLuma * H), u(kChroma * H / 2), v(kChroma * H / 2);
    for (size_t i = 0; i < y.size(); ++i)
        y[i] = BYTE(16 + (i * 7) % 220);
    for (size_t i = 0; i < u.size(); ++i)
        u[i] = BYTE(16 + (i * 13) % 224), v[i] = BYTE(240 - (i * 5) % 224);
    const int lineSizes[3] = { kLuma, kChroma, kChroma };

    struct Seen {
        std::vector<uint32_t> shown;
        std::vector<BYTE> y, u, v;
    };
    // Collects every window pixel and the three surface planes, so the two upload paths are
    // compared in full, not at samples.
    auto look = [&] {
        Seen seen { {}, std::vector<BYTE>(96 * 48), std::vector<BYTE>(48 * 24), std::vector<BYTE>(48 * 24) };
        for (int row = 0; row < 48; ++row)
            for (int x = 0; x < 96; ++x)
                seen.shown.push_back(Shown(x, row));
        EXPECT_EQ(m_renderer->ReadCurrentSurface(seen.y.data(), seen.u.data(), seen.v.data()), S_OK);
        return seen;
    };
    ASSERT_EQ(m_renderer->UploadYUV(0, y.data(), u.data(), v.data(), W, H, lineSizes), S_OK);
    ASSERT_EQ(m_renderer->DisplaySurface(0), S_OK);
    const Seen copied = look();

    auto owner = std::make_shared<int>();
    const std::weak_ptr<int> watch = owner;
    // Moving the owner leaves no reference in the test, so watch expires exactly when the last one
    // held elsewhere goes.
    ASSERT_EQ(m_renderer->UploadYUVShared(1, y.data(), u.data(), v.data(), W, H, lineSizes, std::move(owner)), S_OK);
    ASSERT_EQ(m_renderer->DisplaySurface(1), S_OK);
    EXPECT_FALSE(watch.expired()) << "the picture on screen still refers to the planes";
    const Seen shared = look();
    EXPECT_EQ(shared.shown, copied.shown);
    EXPECT_EQ(shared.y, copied.y);
    EXPECT_EQ(shared.u, copied.u);
    EXPECT_EQ(shared.v, copied.v);

    // Once nothing can show them again, the planes are let go.
    m_renderer->ClearSurfaces();
    // Another picture is uploaded and shown before the check, so neither a surface nor the screen
    // still needs the shared planes.
    ASSERT_EQ(UploadYuv(0, W, H, 16, 128, 128), S_OK);
    ASSERT_EQ(m_renderer->DisplaySurface(0), S_OK);
    EXPECT_TRUE(watch.expired());
}

TEST_F(YuvDisplay, StudioRangeColoursReachTheWindow)
{
    Open(D3DFMT_YV12, 96, 48, 96, 48);
    m_renderer->SetVideoRect(0, 0, 64, 32);
    // With the BT.601 weights red is 1.164 * (81 - 16) + 1.596 * (240 - 128), about 254, and green
    // and blue come out near 0.
    ASSERT_EQ(UploadYuv(0, 64, 32, 81, 90, 240), S_OK);
    m_renderer->DisplaySurface(0);
    m_renderer->Redisplay();
    uint32_t red = Shown(40, 20);
    EXPECT_NEAR(int(red >> 16), 255, 1);
    EXPECT_NEAR(int((red >> 8) & 0xFF), 0, 1);
    EXPECT_NEAR(int(red & 0xFF), 0, 1);
    m_renderer->ClearSurfaces();
    // Redisplay succeeds with no picture left to draw.
    EXPECT_EQ(m_renderer->Redisplay(), S_OK);
    EXPECT_EQ(UploadYuv(1, 64, 32, 16, 128, 128), S_OK);
    m_renderer->DisplaySurface(1);
    EXPECT_EQ(Shown(40, 20), 0u); // the cleared render target, not the red of before
}

TEST_F(YuvDisplay, NV12PicturesAreCapturedInTheirColours)
{
    // Green in studio range, its chroma pairs interleaved as the second plane.
    Open(D3DFMT_NV12, 96, 48, 96, 48);
    constexpr int W = 64, H = 32;
    // One chroma pair serves 2 x 2 pixels, so the plane has W bytes a row and H / 2 rows.
    std::vector<BYTE> y(size_t(W) * H, 145), uv(size_t(W) * H / 2);
    for (size_t i = 0; i < uv.size(); i += 2)
        uv[i] = 54, uv[i + 1] = 34;
    const int lineSizes[3] = { W, W, 0 };
    EXPECT_EQ(m_renderer->UploadYUV(0, y.data(), nullptr, nullptr, W, H, lineSizes), E_POINTER);
    // The interleaved plane is passed as the last pointer, with the middle one null; the call
    // above shows that leaving it out is refused.
    ASSERT_EQ(m_renderer->UploadYUV(0, y.data(), nullptr, uv.data(), W, H, lineSizes), S_OK);
    m_renderer->SetVideoRect(0, 0, W, H);
    ASSERT_EQ(m_renderer->DisplaySurface(0), S_OK);
    std::vector<BYTE> frame(size_t(W) * H * 4);
    int width = W, height = H, stride = 0;
    ASSERT_EQ(m_renderer->CaptureVideoFrame(frame.data(), &width, &height, &stride), S_OK);
    const BYTE* pixel = &frame[size_t(20) * stride + 40 * 4];
    EXPECT_NEAR(pixel[2], 0, 1);   // red
    EXPECT_NEAR(pixel[1], 255, 1); // green
    EXPECT_NEAR(pixel[0], 0, 1);   // blue
}

} // namespace
} // namespace morvel::testing
