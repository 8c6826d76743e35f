// The themed tip on a real X11 screen: an Xvfb server of the test's own, the pointer moved by
// xdotool. Skips when Xvfb or xdotool is missing.
#include "TipOwner.h"
#include "backends/gtk/GtkBackend.h"
#include "gdi/LayeredWindow.h"
#include "testing/GtkScreenTest.h"
#include "user/Backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

using skin::testing::TipOwner;

class ToolTipScreen : public morvel::testing::GtkScreenTest {
protected:
    static void SetUpTestSuite() { StartScreen(800, 600); }

    static std::string KeyboardFocus() { return Output("xdotool getwindowfocus 2>/dev/null"); }
};

TEST_F(ToolTipScreen, RestingOnTheOwnerShowsATwoLineTipAndTheFocusStays)
{
    TipOwner owner;
    ASSERT_TRUE(owner.CreateAt({ 100, 100, 300, 160 }));
    owner.tip.SetTipText(&owner, 7, L"Play\\nStop");
    ASSERT_TRUE(PumpUntil([&] { return s_backend->IsOnScreen(owner.GetSafeHwnd()); }));
    SetFocus(owner.GetSafeHwnd());
    const std::string before = KeyboardFocus();

    // The pointer comes to rest on the owner.
    ASSERT_EQ(std::system("xdotool mousemove --sync 150 120 mousemove --sync 152 121"), 0);
    HWND tip = owner.tip.GetSafeHwnd();
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(tip) && s_backend->IsOnScreen(tip); })) << "no tip appeared";
    EXPECT_EQ(GetActiveWindow(), owner.GetSafeHwnd());
    EXPECT_EQ(KeyboardFocus(), before);

    CRect rect;
    GetWindowRect(tip, &rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(152, 141)) << "below the pointer";
    TEXTMETRICW metrics {};
    HDC dc = GetDC(tip);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(tip, WM_GETFONT, 0, 0)));
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(tip, dc);
    EXPECT_EQ(rect.Height(), 2 * metrics.tmHeight + 6) << "two lines, margins and frame";

    // The screen shows what the headless picture of the tip shows, pixel for pixel.
    const morvel::gdi::PresentedImage expected = morvel::gdi::PresentedPixels(tip);
    std::vector<uint32_t> screen;
    int different = -1;
    PumpUntil([&] {
        screen = s_backend->CaptureScreen(rect);
        if (screen.size() != expected.pixels.size())
            return false;
        different = 0;
        for (size_t i = 0; i < screen.size(); ++i)
            different += screen[i] != expected.pixels[i];
        return different == 0;
    });
    EXPECT_EQ(different, 0) << "the screen differs from the headless picture";
    if (different != 0)
        morvel::gdi::SavePresentedPng(tip, ::testing::TempDir() + "tooltip_headless.png");
    owner.DestroyWindow();
}

} // namespace
