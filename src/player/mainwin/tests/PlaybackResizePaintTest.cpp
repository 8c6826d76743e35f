// After the main window changes size, every pixel shows what a fresh paint at that size shows:
// nothing is left of what smaller or larger sizes drew, not even inside a channel window that has
// no picture to present.
#include "PlaybackTestFixture.h"

#include "VideoState.h"

#include "gdi/LayeredWindow.h"
#include "user/BackingStore.h"

#include <string>

namespace playback::testing {
namespace {

constexpr uint32_t kPoison = 0xFFFF00FF;

class PlaybackResizePaint : public PlaybackTest {
protected:
    // Pixels of the window that differ from a repaint of all of it over a poisoned store (a
    // pixel no paint reaches keeps the poison); saves both pictures when any do.
    int DifferenceFromFreshPaint(const std::string& name)
    {
        const HWND hwnd = m_window->m_hWnd;
        const morvel::gdi::PresentedImage shown = morvel::gdi::PresentedPixels(hwnd);
        const std::string shownPng = ::testing::TempDir() + name + "_shown.png";
        morvel::gdi::SavePresentedPng(hwnd, shownPng);
        morvel::BackingStore* store = morvel::BackingStoreOf(hwnd);
        {
            std::lock_guard lock(store->mutex());
            std::fill(store->pixels(), store->pixels() + size_t(store->width()) * store->height(), kPoison);
        }
        m_window->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        PumpUntilIdle();
        const morvel::gdi::PresentedImage fresh = morvel::gdi::PresentedPixels(hwnd);
        if (fresh.width != shown.width || fresh.height != shown.height)
            return -1;
        int different = 0;
        for (size_t i = 0; i < shown.pixels.size(); ++i)
            different += shown.pixels[i] != fresh.pixels[i] || fresh.pixels[i] == kPoison;
        if (different) {
            const std::string freshPng = ::testing::TempDir() + name + "_fresh.png";
            morvel::gdi::SavePresentedPng(hwnd, freshPng);
            ADD_FAILURE() << different << " pixels differ; " << shownPng << " against " << freshPng;
        } else {
            std::remove(shownPng.c_str());
        }
        return different;
    }
};

// Paused on two channels whose pictures were then dropped (the renderers cleared), so the channel
// windows stay shown with nothing to present, through full screen and back.
TEST_F(PlaybackResizePaint, FullScreenAndBackRepaintEveryPixel)
{
    const auto& a = Fixtures().moments[0];
    List({ a.front, a.rear });
    DoubleClick(0);
    ASSERT_EQ(m_window->m_nPlayState, PlayStatePlay);
    ASSERT_TRUE(WaitFor([&] { return Player().HasPicture(0) && Player().HasPicture(1); }));
    Key(VK_SPACE);
    ASSERT_EQ(m_window->m_nPlayState, PlayStatePause);
    // A refresh asked for before the pause may still show a picture: the pictures are dropped
    // once none is pending.
    ASSERT_TRUE(WaitFor([&] { return !Player().GetState(0)->refresh_pending && !Player().GetState(1)->refresh_pending; }));
    Player().RedrawAll();
    ASSERT_FALSE(Player().HasPicture(0));
    ASSERT_TRUE(ChannelShown(0) && ChannelShown(1));

    Click(IDC_BTN_FULL_SCREEN);
    ASSERT_TRUE(m_window->IsZoomed());
    EXPECT_EQ(DifferenceFromFreshPaint("full_screen"), 0);
    // The channel windows are black, not what the smaller window drew there.
    for (int channel : { 0, 1 }) {
        CRect client;
        Player().m_pMovieWnd[channel]->GetClientRect(&client);
        EXPECT_EQ(PixelAt(Player().m_pMovieWnd[channel]->m_hWnd, client.CenterPoint().x, client.CenterPoint().y), 0xFF000000u);
    }

    Click(IDC_BTN_FULL_SCREEN);
    ASSERT_FALSE(m_window->IsZoomed());
    EXPECT_EQ(DifferenceFromFreshPaint("restored"), 0);
    Click(IDC_BTN_MOVIE_STOP);
}

} // namespace
} // namespace playback::testing
