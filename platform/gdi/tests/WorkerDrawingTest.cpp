// A worker thread drawing into a window, as the magnifier does: GetDC, StretchDIBits in both
// stretch modes and SetDIBitsToDevice into the backing store while the UI thread paints the
// same window; ReleaseDC hands the result to the screen.
#include "testing/PaintWindow.h"
#include "testing/PlatformTest.h"

#include <atomic>
#include <thread>
#include <vector>

namespace {

using morvel::gdi::testing::Fill;
using morvel::gdi::testing::PaintWindow;

constexpr int kPictureWidth = 60;
constexpr int kPictureHeight = 30;

// A top-down 24-bit picture: red left half, blue right half.
struct Picture {
    BITMAPINFO info {};
    std::vector<BYTE> bits;
    Picture()
    {
        info.bmiHeader = { sizeof(BITMAPINFOHEADER), kPictureWidth, -kPictureHeight, 1, 24, BI_RGB, 0, 0, 0, 0, 0 };
        const int stride = (kPictureWidth * 3 + 3) & ~3;
        bits.assign(static_cast<size_t>(stride) * kPictureHeight, 0);
        for (int y = 0; y < kPictureHeight; ++y)
            for (int x = 0; x < kPictureWidth; ++x)
                bits[static_cast<size_t>(y) * stride + x * 3 + (x < kPictureWidth / 2 ? 2 : 0)] = 255;
    }
};

// One round of the worker: the picture stretched to the view, or drawn 1:1.
void DrawRound(HWND view, const Picture& picture, int round)
{
    HDC hdc = GetDC(view);
    switch (round % 3) {
    case 0:
        SetStretchBltMode(hdc, HALFTONE);
        StretchDIBits(hdc, 0, 0, 120, 60, 0, 0, kPictureWidth, kPictureHeight, picture.bits.data(), &picture.info, DIB_RGB_COLORS, SRCCOPY);
        break;
    case 1:
        SetDIBitsToDevice(hdc, 0, 0, kPictureWidth, kPictureHeight, 0, 0, 0, kPictureHeight, picture.bits.data(), &picture.info, DIB_RGB_COLORS);
        break;
    default:
        SetStretchBltMode(hdc, COLORONCOLOR);
        StretchDIBits(hdc, 0, 0, 120, 60, 0, 0, kPictureWidth, kPictureHeight, picture.bits.data(), &picture.info, DIB_RGB_COLORS, SRCCOPY);
        break;
    }
    ReleaseDC(view, hdc);
}

class WorkerDrawing : public morvel::PlatformTest {
protected:
    void TearDown() override
    {
        PaintWindow::Reset();
        PlatformTest::TearDown();
    }
};

TEST_F(WorkerDrawing, AWorkerDrawsIntoAChildWhileTheUiThreadPaints)
{
    HWND top = PaintWindow::Create(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 10, 10, 200, 100);
    HWND view = PaintWindow::Create(WS_CHILD | WS_VISIBLE, 20, 10, 120, 60, top);
    PaintWindow::OnPaint(view, [](HDC hdc, const PAINTSTRUCT&) { Fill(hdc, { 0, 0, 120, 60 }, RGB(128, 128, 128)); });
    PumpUntilIdle();

    const Picture picture;
    std::atomic<bool> done { false };
    std::thread worker([&] {
        for (int round = 0; round < 300; ++round)
            DrawRound(view, picture, round);
        done = true;
    });
    while (!done) {
        InvalidateRect(top, nullptr, TRUE);
        InvalidateRect(view, nullptr, TRUE);
        PumpUntilIdle();
    }
    worker.join();
    PumpUntilIdle();

    std::thread last([&] { DrawRound(view, picture, 2); });
    last.join();
    // The store is the top level's: the view's pixels lie at its place in the parent.
    const uint32_t red = 0xFFFF0000u, blue = 0xFF0000FFu, white = 0xFFFFFFFFu;
    EXPECT_EQ(PixelAt(top, 20 + 5, 10 + 5), red);
    EXPECT_EQ(PixelAt(top, 20 + 115, 10 + 55), blue);
    EXPECT_EQ(PixelAt(top, 5, 5), white) << "nothing outside the view";
    EXPECT_EQ(PixelAt(top, 20 + 120, 10 + 30), white) << "nothing right of the view";
}

} // namespace
