// The facade driving the engine on generated recordings, with a stand-in main window on the
// headless screen. Waits are on conditions with generous limits; nothing asserts on elapsed time.
#include "EngineFixtures.h"
#include "FakeMainWindow.h"
#include "FFMPControl.h"
#include "FullScreenDialog.h"
#include "MovieWndDlg.h"

#include "EngineInternal.h"
#include "ProgramResources.h"
#include "testing/PlatformTest.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include <unistd.h>

namespace morvel::testing {
namespace {

// Two seconds of plain red: every capture of it is red whatever the scaling.
const std::string& RedClip()
{
    // Initialised once per process, so the tests share one encoding run. If the lambda throws, the
    // static stays uninitialised and the next call tries again.
    static const std::string path = [] {
        const std::string file = Fixtures().folder + "/red.mov";
        const std::string command = "ffmpeg -nostdin -v error -y -f lavfi -i color=c=red:size=160x120:rate=10:duration=2"
                                    " -c:v libx264 -preset ultrafast -pix_fmt yuv420p '" + file + "'";
        // A nonzero status covers a missing ffmpeg as well as a failed encoding; either way the
        // path is not handed out.
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("fixture failed: " + command);
        return file;
    }();
    return path;
}

// Gives each test a player of its own under a fake main window, which is both the parent of the
// channel windows and the receiver of the engine's messages. Play opens the files, and tests that
// need running pictures call Resume afterwards. As in the dialog's tests, WaitFor keeps serving
// the queue while the engine's threads work in real time.
class FacadeTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        morvel::RegisterProgramResources();
        Fixtures();
        RedClip();
        // The main window comes first: its handle goes into g_main_hwnd, and CreateWindows needs
        // it as the parent.
        ASSERT_TRUE(m_main.Create({ 0, 0, 1280, 720 }));
        g_main_hwnd = m_main.GetSafeHwnd();
        m_player = std::make_unique<KFFMpegPlayer>();
        // Without this pointer the fake's StopFullScreen turns down each request, and Escape could
        // not end full screen.
        m_main.player = m_player.get();
        m_player->CreateWindows(&m_main);
        // Small surfaces keep four renderers cheap.
        g_screen_cx = g_fullscreen_cx = 320;
        g_screen_cy = g_fullscreen_cy = 240;
        PumpUntilIdle();
    }
    void TearDown() override
    {
        // The player goes while the parent of its windows and the target of its messages still
        // exist. The global handle is cleared last.
        m_player.reset();
        if (m_main.GetSafeHwnd())
            m_main.DestroyWindow();
        g_main_hwnd = nullptr;
        PlatformTest::TearDown();
    }

    // Starts the engine, fills the two path slots and returns what Open returns: 1 when the front
    // file opened, 0 when it did not. Leaving out the second argument means an empty rear path.
    int Play(const std::string& front, const std::string& rear = {})
    {
        EXPECT_EQ(m_player->Init(), 1);
        m_player->m_strPath[0] = CString(front.c_str());
        m_player->m_strPath[1] = CString(rear.c_str());
        return m_player->Open(1920, 1080);
    }

    // Serves the UI thread's queue until `done` holds or the (generous) limit passes.
    bool WaitFor(const std::function<bool()>& done, double seconds = 30)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            PumpUntilIdle();
            // The condition is asked once more at the deadline, because the pump above may just
            // have fulfilled it.
            if (std::chrono::steady_clock::now() > end)
                return done();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    // Declared before the player, so that it is destroyed after it.
    FakeMainWindow m_main;
    std::unique_ptr<KFFMpegPlayer> m_player;
};

TEST_F(FacadeTest, InitTwiceStartsTheEngineOnce)
{
    EXPECT_EQ(m_player->Init(), 1);
    EXPECT_EQ(m_player->m_bInit, 1);
    EXPECT_EQ(m_player->Init(), 1);
    // One Uninit is enough after two Inits: the calls are not counted. The engine can then be
    // started again.
    EXPECT_EQ(m_player->Uninit(), 0);
    EXPECT_EQ(m_player->m_bInit, 0);
    EXPECT_EQ(m_player->Init(), 1);
}

TEST_F(FacadeTest, AFrontFileThatDoesNotOpenStopsTheEngine)
{
    // An empty path and a missing file must both fail although the rear file is playable. The
    // failed Open also stops the engine, so the Init inside Play starts it afresh on the second
    // round.
    for (const std::string& front : { std::string {}, Fixtures().folder + "/missing.mov" }) {
        SCOPED_TRACE(front);
        EXPECT_EQ(Play(front, Fixtures().h264Pcm), 0);
        EXPECT_EQ(m_player->m_bInit, 0);
        EXPECT_EQ(m_player->GetOpenCount(), 0);
    }
}

TEST_F(FacadeTest, OpensFrontAndRearAndReportsTheirSizes)
{
    ASSERT_EQ(Play(Fixtures().h264Long, Fixtures().twoVideos), 1);
    EXPECT_EQ(m_player->GetOpenCount(), 2);
    EXPECT_EQ(m_player->IsActive(0), 1);
    EXPECT_EQ(m_player->IsActive(1), 1);
    EXPECT_EQ(m_player->GetDuration(0), 20);
    // Starting from -1 shows that the call really writes both values.
    int width = -1;
    int height = -1;
    m_player->GetVideoSize(0, &width, &height);
    EXPECT_EQ(width, 160);
    EXPECT_EQ(height, 120);
    // The rear channel of a file with two pictures shows its second one.
    m_player->GetVideoSize(1, &width, &height);
    EXPECT_EQ(width, 96);
    EXPECT_EQ(height, 64);
    // The numbers are left, top, width and height, so the size read back is 300 by 200 wherever
    // the window lies.
    m_player->MoveWindow(1, 10, 20, 300, 200, 0);
    m_player->GetWindowSize(1, &width, &height);
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 200);

    m_player->CloseAll();
    EXPECT_EQ(m_player->GetOpenCount(), 0);
    EXPECT_EQ(m_player->GetState(0), nullptr);
    m_player->GetVideoSize(0, &width, &height);
    // Closed channels write zeros instead of leaving the caller's old values, here the 300 and 200
    // from above.
    m_player->GetWindowSize(1, &width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    EXPECT_EQ(m_player->GetPosition(0), -1);
    // CloseAll closes the channels but leaves the engine started, unlike a front file that fails
    // to open.
    EXPECT_EQ(m_player->m_bInit, 1);
}

TEST_F(FacadeTest, AMissingRearFileStillPlaysTheFront)
{
    ASSERT_EQ(Play(Fixtures().h264Pcm, Fixtures().folder + "/missing.mov"), 1);
    EXPECT_EQ(m_player->GetOpenCount(), 1);
    // The rear file is optional: Open still returns 1, and the rear channel simply has no state.
    EXPECT_EQ(m_player->GetState(1), nullptr);
}

TEST_F(FacadeTest, CountsVideoStreams)
{
    // Works without Init or Open. Sound without pictures, a missing file and a path of 1000
    // characters all count as 0 and raise no error.
    EXPECT_EQ(m_player->CountVideoStreams(CString(Fixtures().twoVideos.c_str())), 2);
    EXPECT_EQ(m_player->CountVideoStreams(CString(Fixtures().h264Pcm.c_str())), 1);
    EXPECT_EQ(m_player->CountVideoStreams(CString(Fixtures().pcmWave.c_str())), 0);
    EXPECT_EQ(m_player->CountVideoStreams(CString((Fixtures().folder + "/missing.mov").c_str())), 0);
    EXPECT_EQ(m_player->CountVideoStreams(CString(std::string(1000, 'x').c_str())), 0);
}

TEST_F(FacadeTest, PauseStepSeekAndRate)
{
    ASSERT_EQ(Play(Fixtures().h264Long), 1);
    VideoState* is = m_player->GetState(0);
    m_player->Resume(0);
    ASSERT_TRUE(WaitFor([&] { return m_player->GetCurrentTime(0) > 0.5; }));
    EXPECT_GT(m_player->GetPosition(0), 0);
    EXPECT_LT(m_player->GetPosition(0), 1);

    m_player->Pause(0);
    EXPECT_EQ(is->paused.load(), 1);
    const double paused = m_player->GetCurrentTime(0);
    // Step clears the pause until one more picture has been shown, so the wait below needs both
    // the pause to be back and the time to have moved on.
    m_player->Step(0);
    EXPECT_EQ(is->step.load(), 1);
    // One more picture, then paused again.
    ASSERT_TRUE(WaitFor([&] { return is->paused && m_player->GetCurrentTime(0) > paused; }));

    // Far past the end: one step down to the last whole second.
    ASSERT_TRUE(WaitFor([&] { return !is->seek_req; }));
    m_player->Seek(0, 1e9);
    // The file lasts 20 seconds, so a target past its end lands at 20 - 1 = 19 seconds plus the
    // target's fraction, here none: 19,000,000 microseconds.
    EXPECT_EQ(is->seek_pos.load(), 19'000'000);
    ASSERT_TRUE(WaitFor([&] { return !is->seek_req; }));

    constexpr int64_t kUntouched = -12345;
    m_player->Resume(0);
    // A marker for telling whether SetSpeed seeks. Changing to double rate must leave it alone,
    // while going back to normal rate must overwrite it. The wait above makes sure the earlier
    // seek is no longer pending.
    is->seek_pos = kUntouched;
    m_player->SetSpeed(0, 2.0);
    EXPECT_EQ(is->rate.load(), 2.0);
    EXPECT_EQ(is->seek_pos.load(), kUntouched);
    m_player->SetSpeed(0, 1.0);
    EXPECT_EQ(is->rate.load(), 1.0);
    EXPECT_NE(is->seek_pos.load(), kUntouched);
}

TEST_F(FacadeTest, TheCurrentTimeOfAnEndedChannelIsTheSameOnEveryCall)
{
    ASSERT_EQ(Play(Fixtures().h264Pcm), 1);
    m_player->Resume(0);
    // The play-next notice is the last the engine posts about an ended front channel.
    ASSERT_TRUE(WaitFor([&] { return m_player->IsChannelEnded(0) == 1 && !m_main.Posted(WM_USER_PLAY_NEXT).empty(); }));
    // The end time is compared exactly, since a clock still running would differ from call to
    // call. The position, by contrast, is -1 once the channel has ended, as it is for a closed
    // one.
    const double first = m_player->GetCurrentTime(0);
    EXPECT_EQ(first, 3.1);
    EXPECT_EQ(m_player->GetCurrentTime(0), first);
    EXPECT_EQ(m_player->GetCurrentTime(0), first);
    EXPECT_EQ(m_player->GetPosition(0), -1);
}

TEST_F(FacadeTest, CapturesOfAPlainRedPicture)
{
    // The fill byte reveals whether a refused capture wrote to the buffer. At 16,384 bytes it is
    // ample for the largest capture below, 32 x 24 x 4 = 3,072.
    std::vector<BYTE> pixels(64 * 64 * 4, 0x5A);
    int width = 8;
    int height = 8;
    int stride = 0;
    // No file is open yet, so both kinds of capture must return -1.
    EXPECT_EQ(m_player->CaptureRect(0, pixels.data(), 0, 0, &width, &height, &stride), -1);
    EXPECT_EQ(m_player->CaptureFrame(4, pixels.data(), 8, 8, &stride), -1);
    EXPECT_EQ(pixels[0], 0x5A);

    ASSERT_EQ(Play(RedClip()), 1);
    m_player->Resume(0);
    ASSERT_TRUE(WaitFor([&] { return m_player->GetCurrentTime(0) > 0.3; }));
    m_player->Pause(0);

    const auto isRed = [](const BYTE* bgr) { return bgr[0] < 40 && bgr[1] < 40 && bgr[2] > 200; };
    // Three bytes a pixel in the order blue, green, red. A row of 8 pixels takes 24 bytes, already
    // a multiple of four, so pixels can be indexed straight through with no padding between rows.
    ASSERT_EQ(m_player->CaptureRect(0, pixels.data(), 4, 4, &width, &height, &stride), 0);
    for (int i = 0; i < width * height; ++i)
        ASSERT_TRUE(isRed(&pixels[size_t(i) * 3])) << "pixel " << i;

    ASSERT_EQ(m_player->CaptureFrame(0, pixels.data(), 32, 24, &stride), 0);
    // Whole frames come with four bytes a pixel, which makes a row 128 bytes.
    EXPECT_EQ(stride, 32 * 4);
    for (int i = 0; i < 32 * 24; ++i)
        ASSERT_TRUE(isRed(&pixels[size_t(i) * 4])) << "pixel " << i;
}

TEST_F(FacadeTest, FullScreenRoundTripOnAMonitorBelowThePrimary)
{
    const RECT lower { 0, 1080, 1280, 2104 };
    // Each monitor has its full area first and then a work area 40 pixels shorter. Full screen is
    // expected to cover the full area, 1280 by 1024 on the lower one.
    SetMonitors({ { { 0, 0, 1920, 1080 }, { 0, 0, 1920, 1040 }, L"\\\\.\\DISPLAY1" },
        { lower, { 0, 1080, 1280, 2064 }, L"\\\\.\\DISPLAY2" } });
    // Puts the main window wholly on the lower monitor, which makes that the one to fill.
    m_main.SetWindowPos(nullptr, 100, 1200, 800, 600, SWP_NOZORDER);
    ASSERT_EQ(Play(Fixtures().h264Long, Fixtures().h264Long), 1);
    for (int n = 0; n < 2; ++n) {
        m_player->MoveWindow(n, 10 + 400 * n, 20, 320, 180, 0);
        m_player->ShowWindow(n, SW_SHOW);
    }
    m_player->Resume(0);
    m_player->Resume(1);
    HWND front = m_player->m_pMovieWnd[0]->GetSafeHwnd();
    HWND rear = m_player->m_pMovieWnd[1]->GetSafeHwnd();
    HWND host = m_player->m_pFullScreenDlg->GetSafeHwnd();

    ASSERT_EQ(m_player->SetFullScreen(0, 1, 0), 1);
    // The fake does not learn of full screen by itself. Unless the channel number matches, its
    // StopFullScreen returns 0 and changes nothing.
    m_main.fullScreenChannel = 0;
    m_main.channelFullScreen = 1;
    PumpUntilIdle();
    RECT placed {};
    ::GetWindowRect(host, &placed);
    EXPECT_TRUE(::EqualRect(&placed, &lower));
    EXPECT_TRUE(::IsWindowVisible(host));
    // The channel window itself is moved into the full-screen host, while the other channel is
    // hidden and made inactive.
    EXPECT_EQ(::GetParent(front), host);
    ::GetWindowRect(front, &placed);
    EXPECT_TRUE(::EqualRect(&placed, &lower));
    EXPECT_FALSE(::IsWindowVisible(rear));
    EXPECT_EQ(m_player->IsActive(1), 0);
    EXPECT_EQ(m_player->GetFullScreenChannel(), 0);
    EXPECT_EQ(g_fullscreen_cx, 1280);
    EXPECT_EQ(g_fullscreen_cy, 1024);

    MSG escape { host, WM_KEYDOWN, VK_ESCAPE, 0, 0, {} };
    // Escape travels from the host to the main window's StopFullScreen, which calls the player's
    // SetFullScreen to switch off and then clears channelFullScreen.
    EXPECT_TRUE(m_player->m_pFullScreenDlg->PreTranslateMessage(&escape));
    PumpUntilIdle();
    EXPECT_EQ(m_main.channelFullScreen, 0);
    EXPECT_FALSE(::IsWindowVisible(host));
    EXPECT_EQ(::GetParent(front), m_main.GetSafeHwnd());
    ::GetWindowRect(front, &placed);
    // The front window's old place in screen coordinates: the main window's corner 100,1200 plus
    // 10,20 gives 110,1220, and adding 320 by 180 gives 430,1400. The main window is a popup
    // without a frame, so no border comes in between.
    const RECT saved { 110, 1220, 430, 1400 };
    EXPECT_TRUE(::EqualRect(&placed, &saved));
    EXPECT_TRUE(::IsWindowVisible(front));
    EXPECT_TRUE(::IsWindowVisible(rear));
    EXPECT_EQ(m_player->IsActive(1), 1);
    // 0xFFFF stands for no channel in full screen, since 0 is a valid channel.
    EXPECT_EQ(m_player->GetFullScreenChannel(), 0xFFFF);
}

struct ClampCase {
    double target;
    long long duration;
    double expected;
};

TEST(SeekClamp, LandsBelowTheLastWholeSecondInOneStep)
{
    // A target below the duration stays as it is. One at or past it becomes the duration less one
    // plus the target's own fraction: 125.7 in 125 gives 124 + 0.7 = 124.7. Infinity has no
    // fraction and gives 124.0.
    const ClampCase cases[] = {
        { 125.7, 125, 124.7 },
        { 124.9, 125, 124.9 },
        { 125.0, 125, 124.0 },
        { 1e12 + 0.5, 125, 124.5 },
        { 10.0, 0, 10.0 },   // unknown duration: as asked
        { 10.0, -1, 10.0 },
        { -3.0, 125, -3.0 },
        { INFINITY, 125, 124.0 },
    };
    for (const ClampCase& c : cases)
        EXPECT_DOUBLE_EQ(ClampSeekTarget(c.target, c.duration), c.expected) << c.target << " in " << c.duration;
    // NaN equals nothing, itself included, so it cannot stand in the table.
    EXPECT_TRUE(std::isnan(ClampSeekTarget(NAN, 125)));
}

struct ZoomCase {
    RECT drawn;
    SIZE client;
    SIZE surface;
    RECT expected;
};

TEST(ZoomRect, ScalesToTheSurfaceWithEvenCornersWhicheverWayItWasDrawn)
{
    // Coordinates are scaled from client to surface and odd results move up to the next even
    // number: 101 x 1920 / 640 = 303 becomes 304. The second case swaps the corners and must give
    // the same rectangle. A client area of zero size, which cannot be divided by, gives an empty
    // one.
    const ZoomCase cases[] = {
        { { 101, 51, 201, 151 }, { 640, 360 }, { 1920, 1080 }, { 304, 154, 604, 454 } },
        { { 201, 151, 101, 51 }, { 640, 360 }, { 1920, 1080 }, { 304, 154, 604, 454 } },
        { { 0, 0, 640, 360 }, { 640, 360 }, { 1920, 1080 }, { 0, 0, 1920, 1080 } },
        { { 3, 3, 5, 5 }, { 100, 100 }, { 100, 100 }, { 4, 4, 6, 6 } },
        { { 10, 10, 20, 20 }, { 0, 0 }, { 1920, 1080 }, { 0, 0, 0, 0 } },
    };
    for (const ZoomCase& c : cases) {
        const RECT r = MapZoomRect(c.drawn.left, c.drawn.top, c.drawn.right, c.drawn.bottom, c.client, c.surface);
        EXPECT_TRUE(::EqualRect(&r, &c.expected))
            << r.left << "," << r.top << "," << r.right << "," << r.bottom << " from " << c.drawn.left;
    }
}

} // namespace
} // namespace morvel::testing
