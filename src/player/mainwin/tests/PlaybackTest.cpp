// Playing from the main window with the real engine on generated recordings: the play state,
// its timers and its button image; the files that must not play; the engine's notices; rate,
// volume and seeking; channel views; the previous and next moment and deleting rows.
// Window timers run on virtual time; the engine runs in real time, so waits are on conditions.
#include "PlaybackTestFixture.h"

#include "PlaybackRules.h"
#include "testing/Snapshot.h"

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace playback::testing {
namespace {

TEST_F(PlaybackTest, PlayPauseResumeAndStopFollowTheStateTable)
{
    const auto& a = Fixtures().moments[0];
    List({ a.front, a.rear });
    PlaybackWindow& window = *m_window;

    // Double click: front and rear open side by side, the front with sound.
    DoubleClick(0);
    ASSERT_EQ(window.m_nPlayState, PlayStatePlay) << morvel::WideToUtf8(traceText());
    EXPECT_TRUE(window.boxes.empty());
    EXPECT_EQ(window.m_nChannelCount, 2);
    EXPECT_EQ(Player().m_strPath[0], CString(a.front.c_str()));
    EXPECT_EQ(Player().m_strPath[1], CString(a.rear.c_str()));
    EXPECT_TRUE(Player().m_strPath[2].IsEmpty());
    EXPECT_TRUE(ChannelShown(0));
    EXPECT_TRUE(ChannelShown(1));
    EXPECT_EQ(PlayImage(), L"IDB_BTN_MOVIE_PAUSE.bmp");
    EXPECT_EQ(Text(IDC_STATIC_NOTICE), L"2019-01-02-10h-20m-30s_F_normal.mov");
    EXPECT_FALSE(Item(IDC_STATIC_PROGRAM_VER)->IsWindowVisible());
    EXPECT_NE(window.m_nNoGpsTimer, 0u);
    EXPECT_DOUBLE_EQ(window.m_fPlayTime, 3.0);

    // The position tick moves the time text once the clock has passed a second (or more, as
    // playing goes on while a loaded machine gets round to the tick).
    ASSERT_TRUE(WaitFor([&] { return Player().GetCurrentTime(0) >= 1.0; }));
    AdvanceClock(1000);
    PumpUntilIdle();
    EXPECT_GE(window.m_fNowTime, 1.0);
    EXPECT_EQ(Text(IDC_STATIC_NOW_POSITION), player::FormatPlayTime(window.m_fNowTime, window.m_fPlayTime));

    // Pause: the tick and the no-GPS check stop.
    Click(IDC_BTN_MOVIE_PLAY);
    EXPECT_EQ(window.m_nPlayState, PlayStatePause);
    EXPECT_EQ(PlayImage(), L"IDB_BTN_MOVIE_PLAY.bmp");
    EXPECT_EQ(window.m_nNoGpsTimer, 0u);
    EXPECT_TRUE(window.m_bNoGpsTimerPaused);
    const CString pausedAt = Text(IDC_STATIC_NOW_POSITION);
    AdvanceClock(5000);
    PumpUntilIdle();
    EXPECT_EQ(Text(IDC_STATIC_NOW_POSITION), pausedAt);

    // Resume after more than 4 s: the no-GPS check comes 1200 ms later.
    Click(IDC_BTN_MOVIE_PLAY);
    EXPECT_EQ(window.m_nPlayState, PlayStatePlay);
    EXPECT_EQ(PlayImage(), L"IDB_BTN_MOVIE_PAUSE.bmp");
    EXPECT_NE(window.m_nNoGpsTimer, 0u);
    AdvanceClock(1199);
    EXPECT_NE(window.m_nNoGpsTimer, 0u);
    AdvanceClock(1);
    EXPECT_EQ(window.m_nNoGpsTimer, 0u);

    // Stop: channels closed, engine still started, the time text back at zero.
    Click(IDC_BTN_MOVIE_STOP);
    EXPECT_EQ(window.m_nPlayState, PlayStateStop);
    EXPECT_EQ(PlayImage(), L"IDB_BTN_MOVIE_PLAY.bmp");
    EXPECT_EQ(Text(IDC_STATIC_NOW_POSITION), L"00:00:00  /  00:00:00");
    EXPECT_EQ(Player().GetOpenCount(), 0);
    EXPECT_EQ(Player().m_bInit, 1);
    EXPECT_FALSE(ChannelShown(0));
    EXPECT_FALSE(ChannelShown(1));
    EXPECT_TRUE(Item(IDC_STATIC_PROGRAM_VER)->IsWindowVisible());
    EXPECT_EQ(window.m_nChannelCount, 0);

    // The play button with nothing selected plays the current row again.
    Click(IDC_BTN_MOVIE_PLAY);
    EXPECT_EQ(window.m_nPlayState, PlayStatePlay);
    Click(IDC_BTN_MOVIE_STOP);
}

TEST_F(PlaybackTest, PlayButtonWithAnEmptyListDoesNothing)
{
    Click(IDC_BTN_MOVIE_PLAY);
    EXPECT_EQ(m_window->m_nPlayState, PlayStateStop);
    EXPECT_TRUE(m_window->boxes.empty());
}

// Each file that must not play shows its box, enables the controls again and leaves the state at
// stop; a playing recording before it is stopped.
TEST_F(PlaybackTest, FilesThatMustNotPlayShowTheirBox)
{
    namespace fs = std::filesystem;
    const auto& f = Fixtures();
    const std::string gone = f.folder + "/2019-01-07-10h-00m-00s_F_normal.mov";
    const std::string goneRear = f.folder + "/2019-01-07-10h-00m-00s_R_normal.mov";
    fs::copy_file(f.moments[1].front, gone, fs::copy_options::overwrite_existing);
    fs::copy_file(f.moments[1].rear, goneRear, fs::copy_options::overwrite_existing);
    const std::string locked = f.folder + "/2019-01-08-10h-00m-00s_normal.mov";
    fs::copy_file(f.moments[1].front, locked, fs::copy_options::overwrite_existing);
    ::chmod(locked.c_str(), 0);
    const bool lockHolds = ::access(locked.c_str(), R_OK) != 0;  // not for root

    struct Case {
        const char* what;
        std::string path;
        const wchar_t* box;
    } cases[] = {
        { "corrupt", f.corrupt, L"DlgMsgBox_Corrupted" },
        { "78 x 60", f.tooNarrow, L"DlgMsgBox_Corrupted" },
        { "80 x 58", f.tooLow, L"DlgMsgBox_Corrupted" },
        { "6146 x 64", f.tooWide, L"DlgMsgBox_Corrupted" },
        { "removed after it was listed", gone, L"DlgMsgBox_CheckFile" },
        { "unreadable", locked, L"DlgMsgBox_CheckFile" },
    };
    List({ f.moments[0].front, gone, goneRear });
    fs::remove(gone);
    for (const Case& c : cases) {
        if (c.path == locked && !lockHolds)
            continue;
        SCOPED_TRACE(c.what);
        if (c.path != gone)
            List({ c.path });
        const int row = RowOf(c.path);
        ASSERT_GE(row, 0);
        DoubleClick(row);
        EXPECT_EQ(m_window->m_nPlayState, PlayStateStop);
        ASSERT_EQ(m_window->boxes.size(), 1u);
        EXPECT_EQ(m_window->boxes[0], c.box);
        m_window->boxes.clear();
        EXPECT_TRUE(Item(IDC_BTN_MOVIE_PLAY)->IsWindowEnabled());
        EXPECT_TRUE(Item(IDC_SLIDER_SEEK_TIME)->IsWindowEnabled());
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_FALSE(ChannelShown(channel)) << channel;
        EXPECT_EQ(Text(IDC_STATIC_NOW_POSITION), L"00:00:00  /  00:00:00");
    }
    ::chmod(locked.c_str(), 0644);
    fs::remove(locked);
    fs::remove(goneRear);
}

TEST_F(PlaybackTest, PictureSizeBoundsAtTheEdges)
{
    const auto& f = Fixtures();
    // The largest front plays.
    List({ f.largest });
    DoubleClick(0);
    EXPECT_EQ(m_window->m_nPlayState, PlayStatePlay) << morvel::WideToUtf8(traceText());
    EXPECT_TRUE(m_window->boxes.empty());
    Click(IDC_BTN_MOVIE_STOP);

    // A rear wider than 4096 keeps its window hidden; the front plays.
    List({ f.wideRear.front, f.wideRear.rear });
    DoubleClick(RowOf(f.wideRear.front));
    ASSERT_EQ(m_window->m_nPlayState, PlayStatePlay);
    EXPECT_EQ(m_window->m_nChannelCount, 2);
    EXPECT_TRUE(ChannelShown(0));
    EXPECT_FALSE(ChannelShown(1));
    EXPECT_EQ(m_window->m_bChannelSizeBad[0], 1);
    Click(IDC_BTN_MOVIE_STOP);
}

TEST_F(PlaybackTest, PlaybackKeys)
{
    const auto& a = Fixtures().moments[0];
    List({ a.front, a.rear });
    PlaybackWindow& window = *m_window;
    DoubleClick(0);
    ASSERT_EQ(window.m_nPlayState, PlayStatePlay);
    ASSERT_EQ(::GetFocus(), window.m_PlayList.m_hWnd);

    Key(VK_SPACE);
    EXPECT_EQ(window.m_nPlayState, PlayStatePause);
    Key(VK_SPACE);
    EXPECT_EQ(window.m_nPlayState, PlayStatePlay);

    // F: one picture further, paused.
    Key('F');
    EXPECT_EQ(window.m_nPlayState, PlayStatePause);
    EXPECT_NE(traceText().find(L"step\n"), std::wstring::npos);

    // Print Screen pauses a playing recording and leaves a paused one paused.
    Key(VK_SNAPSHOT);
    EXPECT_EQ(window.m_nPlayState, PlayStatePause);
    Key(VK_SPACE);
    Key(VK_SNAPSHOT);
    EXPECT_EQ(window.m_nPlayState, PlayStatePause);

    const BOOL fps = window.m_bShowFps;
    Key(VK_TAB);
    EXPECT_NE(window.m_bShowFps, fps);

    // Stopped, F neither plays nor pauses anything.
    Click(IDC_BTN_MOVIE_STOP);
    Key('F');
    EXPECT_EQ(window.m_nPlayState, PlayStateStop);
    Click(IDC_BTN_MOVIE_PLAY);
    EXPECT_EQ(window.m_nPlayState, PlayStatePlay) << "the play button still starts the current row";
    Click(IDC_BTN_MOVIE_STOP);
}

// The window paused on the first picture of a front and rear pair, against the committed picture.
// MORVEL_UPDATE_SNAPSHOTS=1 rewrites it.
TEST_F(PlaybackTest, PausedOnTheFirstPictureLooksAsCommitted)
{
    const auto& a = Fixtures().moments[0];
    List({ a.front, a.rear });
    DoubleClick(0);
    ASSERT_EQ(m_window->m_nPlayState, PlayStatePlay);
    // The pictures come at a tenth of their pace (the engine's rate; the window's rate control
    // stays at 1.0), so that a slow machine is still in the first second at the first tick.
    for (int channel : { 0, 1 })
        Player().SetSpeed(channel, 0.1);
    const auto colourAt = [&](int channel) {
        CWnd& movie = *Player().m_pMovieWnd[channel];
        CRect client;
        movie.GetClientRect(&client);
        return PixelAt(movie.m_hWnd, client.CenterPoint().x, client.CenterPoint().y) & 0xFFFFFF;
    };
    const auto near = [](uint32_t colour, uint32_t wanted) {
        for (int shift : { 0, 8, 16 })
            if (std::abs(static_cast<int>((colour >> shift) & 0xFF) - static_cast<int>((wanted >> shift) & 0xFF)) > 24)
                return false;
        return true;
    };
    const auto bothShown = [&] { return near(colourAt(0), 0xFF0000) && near(colourAt(1), 0x0000FF); };
    // Both channels' first pictures on the screen, then the first tick, early in the first second.
    ASSERT_TRUE(WaitFor(bothShown)) << std::hex << colourAt(0) << " " << colourAt(1);
    AdvanceClock(1000);
    Key(VK_SPACE);
    ASSERT_EQ(m_window->m_nPlayState, PlayStatePause);
    ASSERT_TRUE(bothShown());
    EXPECT_TRUE(morvel::testing::MatchesSnapshot(m_window->m_hWnd, std::string(MORVEL_SNAPSHOT_DIR) + "/main_window_paused_two_channels.png"));
    Click(IDC_BTN_MOVIE_STOP);
}

} // namespace
} // namespace playback::testing
