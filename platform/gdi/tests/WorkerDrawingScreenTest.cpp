// What a worker thread draws into a window through GetDC and ReleaseDC reaches a real X11
// screen without the UI thread painting. Skips when Xvfb or xdotool is missing.
#include "testing/GtkScreenTest.h"

#include "start/PlatformStart.h"
#include "testing/PaintWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

using morvel::gdi::testing::Fill;
using morvel::gdi::testing::PaintWindow;

class WorkerDrawingScreen : public morvel::testing::GtkScreenTest {
protected:
    static void SetUpTestSuite()
    {
        morvel::StartPlatform();
        StartScreen(640, 480);
    }
    void TearDown() override { PaintWindow::Reset(); }

    static uint32_t ScreenPixel(int x, int y)
    {
        const auto pixels = s_backend->CaptureScreen(RECT { x, y, x + 1, y + 1 });
        return pixels.empty() ? 0 : pixels[0] & 0xFFFFFF;
    }
};

TEST_F(WorkerDrawingScreen, AStretchFromAWorkerIsPresented)
{
    HWND top = PaintWindow::Create(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 100, 200, 100);
    HWND view = PaintWindow::Create(WS_CHILD | WS_VISIBLE, 20, 10, 120, 60, top);
    PaintWindow::OnPaint(view, [](HDC hdc, const PAINTSTRUCT&) { Fill(hdc, { 0, 0, 120, 60 }, RGB(128, 128, 128)); });
    ASSERT_TRUE(PumpUntil([&] { return s_backend->IsOnScreen(top) && ScreenPixel(100 + 20 + 60, 100 + 10 + 30) == 0x808080; }));

    // Two pixels, green and blue, stretched over the view.
    BITMAPINFO info {};
    info.bmiHeader = { sizeof(BITMAPINFOHEADER), 2, -1, 1, 32, BI_RGB, 0, 0, 0, 0, 0 };
    const std::vector<uint32_t> bits { 0x0000FF00u, 0x000000FFu };
    std::thread worker([&] {
        HDC hdc = GetDC(view);
        SetStretchBltMode(hdc, COLORONCOLOR);
        StretchDIBits(hdc, 0, 0, 120, 60, 0, 0, 2, 1, bits.data(), &info, DIB_RGB_COLORS, SRCCOPY);
        ReleaseDC(view, hdc);
    });
    worker.join();
    // The UI thread serves no messages meanwhile: only the backend's own thread presents.
    for (int wait = 0; wait < 600 && ScreenPixel(100 + 20 + 110, 100 + 10 + 30) != 0x0000FFu; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(ScreenPixel(100 + 20 + 10, 100 + 10 + 30), 0x00FF00u);
    EXPECT_EQ(ScreenPixel(100 + 20 + 110, 100 + 10 + 30), 0x0000FFu);
    DestroyWindow(top);
}

} // namespace
