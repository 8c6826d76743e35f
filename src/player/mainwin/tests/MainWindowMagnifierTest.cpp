// The side panel's fold and spread on the main window, and the magnifier on a real recording:
// the view shows the colour under the pointer, the zoom cycle magnifies, low light shows what
// the enhancement library makes of the square, and the panel's off switch resets it all.
#include "PlayingMainWindow.h"

#include "MorvelDll.h"
#include "MovieWndDlg.h"
#include "ChannelGeometry.h"
#include "ResourceIds.h"
#include "testing/Snapshot.h"

namespace player::testing {
namespace {

class MainWindowPanel : public PlayingMainWindowTest {
protected:
    CRect WindowRect() const
    {
        CRect rect;
        m_window->GetWindowRect(&rect);
        return rect;
    }
    bool Shown(int id) const { return m_window->GetSkinCtrl(id)->IsWindowVisible() != FALSE; }
};

TEST_F(MainWindowPanel, ExpandFoldsAndSpreadsTheWindowBy308Pixels)
{
    const CRect spread = WindowRect();
    m_window->OnBnClickedBtnExpand();
    PumpUntilIdle();
    const CRect folded = WindowRect();
    EXPECT_EQ(folded.Width(), spread.Width() - 308);
    EXPECT_EQ(folded.TopLeft(), spread.TopLeft()) << "a window on the primary monitor keeps its place";
    EXPECT_FALSE(m_window->m_bWindowExpanded);
    for (int id : { IDC_BTN_ON_OFF, IDC_BTN_RESIZE, IDC_BTN_LOW_RESIZE, IDC_BTN_DEL, IDC_BTN_DEL_ALL, IDC_PLAY_LIST })
        EXPECT_FALSE(Shown(id)) << id;

    m_window->OnBnClickedBtnExpand();
    PumpUntilIdle();
    EXPECT_EQ(WindowRect(), spread);
    EXPECT_TRUE(m_window->m_bWindowExpanded);
    for (int id : { IDC_BTN_ON_OFF, IDC_BTN_RESIZE, IDC_BTN_LOW_RESIZE, IDC_BTN_DEL, IDC_BTN_DEL_ALL, IDC_PLAY_LIST })
        EXPECT_TRUE(Shown(id)) << id;

    // With the magnifier panel off, spreading shows its switch but not the zoom and low light.
    m_window->OnBnClickedBtnOnOff();
    m_window->OnBnClickedBtnExpand();
    m_window->OnBnClickedBtnExpand();
    PumpUntilIdle();
    EXPECT_TRUE(Shown(IDC_BTN_ON_OFF));
    EXPECT_FALSE(Shown(IDC_BTN_RESIZE));
    EXPECT_FALSE(Shown(IDC_BTN_LOW_RESIZE));
}

TEST_F(MainWindowPanel, InFullScreenModeOnlyTheBottomControlsMove)
{
    m_window->m_bDlgFullScreenMode = TRUE;
    const CRect before = WindowRect();
    m_window->OnBnClickedBtnExpand();
    PumpUntilIdle();
    EXPECT_EQ(WindowRect(), before);
    EXPECT_FALSE(m_window->m_bWindowExpanded);
    EXPECT_FALSE(Shown(IDC_PLAY_LIST));
    CRect expand;
    m_window->GetSkinCtrl(IDC_BTN_EXPAND)->GetWindowRect(&expand);
    EXPECT_EQ(expand.left, before.right - 6);

    m_window->OnBnClickedBtnExpand();
    PumpUntilIdle();
    EXPECT_EQ(WindowRect(), before);
    m_window->GetSkinCtrl(IDC_BTN_EXPAND)->GetWindowRect(&expand);
    EXPECT_EQ(expand.left, before.right - 314);
    EXPECT_TRUE(Shown(IDC_PLAY_LIST));
}

class MainWindowMagnifier : public PlayingMainWindowTest {
protected:
    void Press(int channel, POINT client) { m_window->SendMessage(WM_MOVIEWND_LBUTTONDOWN, channel, MAKELPARAM(client.x, client.y)); }
    void Move(int channel, POINT client) { m_window->SendMessage(WM_MOVIEWND_MOUSEMOVE, channel, MAKELPARAM(client.x, client.y)); }
    COLORREF View(POINT at) { return ShownAt(m_window->m_MagnifierView, at); }
    bool ViewShows(POINT at, COLORREF colour)
    {
        return WaitFor([&] { return Near(View(at), colour); }, 5);
    }
};

TEST_F(MainWindowMagnifier, TheViewShowsTheSquareUnderThePointer)
{
    Play(false);
    EXPECT_EQ(m_window->m_nConvertState, ConvertStopped);
    // The channel window shows the 640 x 480 picture at half size.
    Press(0, { 40, 30 });
    EXPECT_EQ(m_window->m_nConvertState, ConvertPlay);
    EXPECT_TRUE(m_window->m_MagnifierView.IsWindowVisible());
    EXPECT_TRUE(ViewShows({ 150, 150 }, kRed)) << std::hex << View({ 150, 150 });
    Move(0, { 280, 210 });
    EXPECT_TRUE(ViewShows({ 150, 150 }, kGrey)) << std::hex << View({ 150, 150 });
    Move(0, { 40, 210 });
    EXPECT_TRUE(ViewShows({ 150, 150 }, kBlue)) << std::hex << View({ 150, 150 });

    // Held, the point stays where it was.
    m_window->m_bMagnifierHold = TRUE;
    Move(0, { 280, 30 });
    EXPECT_EQ(m_window->m_ptMagnifier.load(), CPoint(40, 210));
    m_window->m_bMagnifierHold = FALSE;
}

TEST_F(MainWindowMagnifier, ZoomStepsMagnifyTheCentre)
{
    Play(false);
    // 40 video pixels left of the boundary between red and green.
    const POINT nearBoundary { 140, 60 };
    Press(0, nearBoundary);
    const POINT probe { 250, 150 };
    EXPECT_TRUE(ViewShows(probe, kGreen)) << "1:1: the boundary lies 40 pixels right of the centre";

    m_window->OnBnClickedBtnResize();
    // The pointer goes to the front channel's centre, and the move it makes reports that point.
    PumpUntilIdle();
    EXPECT_EQ(m_window->m_ptMagnifier.load(), CPoint(160, 120));
    EXPECT_TRUE(m_window->m_bResizeOn);
    EXPECT_EQ(m_window->m_nZoomStep.load(), 3);
    std::vector<int> steps;
    for (int click = 0; click < 5; ++click) {
        Move(0, nearBoundary);
        Press(0, nearBoundary);
        steps.push_back(m_window->m_nZoomStep);
        if (steps.back() == 1) {
            EXPECT_TRUE(ViewShows(probe, kRed)) << "three times: the boundary lies 120 pixels right of the centre";
        }
    }
    EXPECT_EQ(steps, (std::vector<int> { 2, 1, 0, 3, 2 }));

    // The panel's switch stops the worker and resets zoom, low light and hold.
    m_window->m_bLowLightOn = TRUE;
    m_window->OnBnClickedBtnOnOff();
    EXPECT_EQ(m_window->m_nConvertState, ConvertStopped);
    EXPECT_EQ(m_window->m_Converter.GetState(), CMagnifierConverter::ConvertStopped);
    EXPECT_FALSE(m_window->m_bResizeOn);
    EXPECT_FALSE(m_window->m_bLowLightOn.load());
    EXPECT_EQ(m_window->m_nZoomStep.load(), 3);
    EXPECT_FALSE(m_window->m_MagnifierView.IsWindowVisible());
    EXPECT_FALSE(m_window->GetSkinCtrl(IDC_BTN_RESIZE)->IsWindowVisible());
    Press(0, nearBoundary);
    EXPECT_EQ(m_window->m_nConvertState, ConvertStopped) << "a click does nothing while the panel is off";
}

TEST_F(MainWindowMagnifier, LowLightShowsTheLibrarysEnhancement)
{
    Play(false);
    Press(0, { 40, 30 });
    ASSERT_TRUE(ViewShows({ 150, 150 }, kRed));
    m_window->OnBnClickedBtnLowResize();
    EXPECT_TRUE(m_window->m_bLowLightOn.load());
    // The button took the pointer to the channel's centre; back to the red quadrant.
    PumpUntilIdle();
    Move(0, { 40, 30 });

    // Some rounds with low light, then the worker joined: the square it grabbed is still in its buffer.
    WaitFor([] { return false; }, 0.4);
    const COLORREF shown = View({ 150, 150 });
    m_window->StopConverter();
    std::vector<BYTE> zoomed(300 * 300 * 3), enhanced(300 * 300 * 3);
    ResizeImg(m_window->m_pCaptureBuf.get(), zoomed.data(), 300, 300, 150, 150, 3, MORVEL_RESIZE_BILINEAR);
    GetEnhancement(zoomed.data(), enhanced.data(), 300, 300, 150, 150);
    const auto colourAt = [](const std::vector<BYTE>& picture) {
        const BYTE* centre = &picture[(150 * 300 + 150) * 3];
        return RGB(centre[2], centre[1], centre[0]);
    };
    ASSERT_FALSE(Near(colourAt(enhanced), colourAt(zoomed), 8)) << "the enhancement brightens a dim picture";
    EXPECT_TRUE(Near(shown, colourAt(enhanced), 4)) << std::hex << shown << " for " << colourAt(enhanced);
}

TEST_F(MainWindowMagnifier, SuspendedWhileFoldedOrStoppedAndMovesWhileStoppedKeepTheirPoint)
{
    Play(false);
    m_window->OnBnClickedBtnOnOff(); // off
    m_window->OnBnClickedBtnOnOff(); // on again: the worker starts suspended
    EXPECT_EQ(m_window->m_nConvertState, ConvertSuspended);
    EXPECT_FALSE(m_window->m_MagnifierView.IsWindowVisible());

    m_window->m_bWindowExpanded = FALSE;
    m_window->ResumeConverter();
    EXPECT_EQ(m_window->m_nConvertState, ConvertSuspended) << "no view while the panel is folded";
    m_window->m_bWindowExpanded = TRUE;
    m_window->ResumeConverter();
    EXPECT_EQ(m_window->m_nConvertState, ConvertPlay);
    m_window->SuspendConverter();
    EXPECT_EQ(m_window->m_nConvertState, ConvertSuspended);

    m_window->m_nPlayState = PlayStateStop;
    Move(1, { 10, 10 });
    EXPECT_EQ(m_window->m_nConvertCH.load(), 1);
    EXPECT_EQ(m_window->m_ptMagnifier.load(), CPoint(465, 305));
    m_window->m_nPlayState = PlayStatePause;

    m_window->MovePicChanelPosWnd(2);
    CRect marker, client;
    m_window->GetSkinCtrl(IDC_PIC_CH_POS)->GetWindowRect(&marker);
    m_window->ScreenToClient(&marker);
    m_window->GetClientRect(&client);
    EXPECT_EQ(marker.TopLeft(), CPoint(216, client.Height() - 135));
}

} // namespace
} // namespace player::testing

namespace player::testing {
namespace {

// The presented window, paused, the front channel in the video area and the magnifier on its
// red quadrant. MORVEL_UPDATE_SNAPSHOTS=1 rewrites the committed picture.
TEST_F(MainWindowMagnifier, PausedWithTheMagnifierOnLooksAsCommitted)
{
    Play(false);
    CRect client;
    m_window->GetClientRect(&client);
    const CRect channel = SingleChannelRect(VideoArea(client, true), SIZE { 640, 480 });
    m_window->m_pPlayer->MoveWindow(0, channel.left, channel.top, channel.Width(), channel.Height(), 0);
    PumpUntilIdle();
    const POINT red { channel.Width() / 4, channel.Height() / 4 };
    Press(0, red);
    Move(0, red);
    ASSERT_TRUE(ViewShows({ 150, 150 }, kRed));
    // A few more rounds, so that the view holds one whole picture.
    WaitFor([] { return false; }, 0.3);
    EXPECT_TRUE(morvel::testing::MatchesSnapshot(m_window->m_hWnd, std::string(MORVEL_SNAPSHOT_DIR) + "/main_window_magnifier.png"));
}

} // namespace
} // namespace player::testing
