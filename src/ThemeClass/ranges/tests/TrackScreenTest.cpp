// The slider, the scroll bar and the animated picture on a real X11 screen: an Xvfb server of
// the test's own, the pointer pressed, dragged and released by xdotool. Skips when Xvfb or
// xdotool is missing.
#include "PositionHost.h"
#include "ThemeButton.h"
#include "ThemePicture.h"
#include "ThemeScroll.h"
#include "ThemeSlider.h"
#include "backends/gtk/GtkBackend.h"
#include "testing/GifBuilder.h"
#include "testing/GtkScreenTest.h"
#include "user/Backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

using morvel::testing::GifBuilder;
using skin::testing::PositionHost;
using skin::testing::PositionNote;

class TrackScreen : public morvel::testing::GtkScreenTest {
protected:
    static void SetUpTestSuite() { StartScreen(800, 600); }
    static std::string At(CWnd& window, int x, int y)
    {
        POINT p { x, y };
        window.ClientToScreen(&p);
        return std::to_string(p.x) + " " + std::to_string(p.y);
    }
    static std::vector<uint32_t> OnScreen(CWnd& window)
    {
        CRect rect;
        window.GetWindowRect(&rect);
        return s_backend->CaptureScreen(rect);
    }
};

TEST_F(TrackScreen, DragsHoldsAndAnimatesUnderThePointer)
{
    PositionHost host;
    ASSERT_TRUE(host.CreateAt({ 200, 150, 600, 450 }, RGB(230, 230, 230), L"TrackScreenHost"));
    CThemeSlider slider;
    ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE, { 50, 20, 350, 44 }, &host, 3101));
    slider.SetPos(50);
    CThemeScroll scroll;
    ASSERT_TRUE(scroll.Create(WS_CHILD | WS_VISIBLE, { 50, 70, 350, 90 }, &host, 3102));
    CThemePicture picture;
    ASSERT_TRUE(picture.Create(WS_CHILD | WS_VISIBLE, { 50, 120, 150, 220 }, &host, 3103));
    const std::vector<morvel::testing::GifColor> palette { { 250, 40, 40 }, { 40, 40, 250 } };
    const std::vector<uint8_t> gif = GifBuilder(16, 16, palette)
                                         .Frame(GifBuilder::Solid(0, 0, 16, 16, 0, 10))
                                         .Frame(GifBuilder::Solid(0, 0, 16, 16, 1, 10))
                                         .Bytes();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, gif.size());
    std::memcpy(GlobalLock(block), gif.data(), gif.size());
    GlobalUnlock(block);
    ASSERT_TRUE(picture.LoadFromMemory(block, static_cast<DWORD>(gif.size())));
    GlobalFree(block);
    picture.SetBackImageFillType(1);
    ASSERT_TRUE(PumpUntil([&] { return s_backend->IsOnScreen(host.GetSafeHwnd()); }));

    // The thumb dragged far past the left end, then past the right end, and released there. The
    // press follows its move in the server's queue, so the thumb is pressed where the move put it.
    CRect thumb;
    slider.GetThumb()->GetWindowRect(&thumb);
    slider.ScreenToClient(&thumb);
    Xdotool("mousemove --sync " + At(slider, thumb.CenterPoint().x, 12) + " mousedown 1");
    ASSERT_TRUE(PumpUntil([&] { return slider.IsDragging(); }));
    Xdotool("mousemove --sync " + At(slider, -120, 60));
    ASSERT_TRUE(PumpUntil([&] { return slider.GetPos() == 0; })) << slider.GetPos();
    Xdotool("mousemove --sync " + At(slider, 420, -30));
    ASSERT_TRUE(PumpUntil([&] { return slider.GetPos() == 100; })) << slider.GetPos();
    Xdotool("mouseup 1");
    ASSERT_TRUE(PumpUntil([&] { return host.Releases() == 1; }));
    // A watch for a second release note, which must never come.
    Pump(100);
    EXPECT_EQ(host.Releases(), 1);
    EXPECT_EQ(host.notes.back(), (PositionNote { NM_RELEASEDCAPTURE, 100 }));
    EXPECT_EQ(host.Moves().back(), 100);

    // The next arrow held: a step at once, more while held, none after the release.
    host.notes.clear();
    Xdotool("mousemove --sync " + At(*scroll.GetNext(), 10, 10) + " mousedown 1");
    ASSERT_TRUE(PumpUntil([&] { return scroll.GetPos() >= 5; })) << scroll.GetPos();
    // The arrow lets the pointer go as it serves the release, and posts the end of the repeat to
    // the scroll bar, which the pump serves before it looks again.
    Xdotool("mouseup 1");
    ASSERT_TRUE(PumpUntil([&] { return ::GetCapture() != scroll.GetNext()->GetSafeHwnd(); }));
    const int released = scroll.GetPos();
    // A watch of eight repeat periods, in which no step may come.
    Pump(400);
    EXPECT_EQ(scroll.GetPos(), released) << "steps went on after the release";
    EXPECT_EQ(host.Releases(), 0);

    // The animation changes what the screen shows, and freezes once stopped.
    picture.Draw();
    const std::vector<uint32_t> first = OnScreen(picture);
    ASSERT_TRUE(PumpUntil([&] { return OnScreen(picture) != first; })) << "the animation never changed the screen";
    picture.Stop();
    // The frame the stopped animation last drew may still wait to be painted, and then to reach
    // the screen.
    ASSERT_TRUE(PumpUntil([&] { return !picture.GetUpdateRect(nullptr) && ShowsWhatItPainted(host.GetSafeHwnd()); }));
    const std::vector<uint32_t> frozen = OnScreen(picture);
    // A watch of four frame delays, in which the picture must not change.
    Pump(400);
    EXPECT_EQ(OnScreen(picture), frozen) << "the picture moved after Stop";

    host.DestroyWindow();
}

} // namespace
