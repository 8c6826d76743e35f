// The controls around a playing recording: the engine's notices, rate, volume and seeking, the
// channel views and full screen, the previous and next moment, and deleting rows.
#include "PlaybackTestFixture.h"

#include "EngineFixtures.h"
#include "EngineGlobals.h"
#include "EngineInternal.h"
#include "PlaybackRules.h"

#include "ChannelGeometry.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <vector>

namespace playback::testing {
namespace {

const std::string& LongClip()
{
    return morvel::testing::Fixtures().h264Long;
}

TEST_F(PlaybackTest, FrameRateLabelAtNormalRateOnly)
{
    PlaybackWindow& window = *m_window;
    struct Case {
        int ratePos;
        BOOL showFps;
        WPARAM front;
        LPARAM rear;
        const wchar_t* text;
    } const cases[] = {
        { 30, TRUE, 25, 0, L"[FPS : 25fps]" },
        { 30, TRUE, 30, 5, L"[FRONT : 30fps] [REAR :  5fps]" },
        { 50, TRUE, 30, 30, L"" },
        { 30, TRUE, 9, 0, L"[FPS :  9fps]" },
        { 30, FALSE, 30, 30, L"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(morvel::WideToUtf8(c.text));
        window.m_nRatePos = c.ratePos;
        window.m_bShowFps = c.showFps;
        window.SendMessage(WM_USER_FPS, c.front, c.rear);
        EXPECT_EQ(Text(IDC_STATIC_FPS), c.text);
        // The label is shown again a second later.
        dynamic_cast<CThemeStatic*>(Item(IDC_STATIC_FPS))->SetCaption(L"painted over");
        AdvanceClock(1000);
        EXPECT_EQ(Text(IDC_STATIC_FPS), c.text);
    }
    // Cleared once: while the text stays empty the label is left alone.
    window.m_nRatePos = 50;
    dynamic_cast<CThemeStatic*>(Item(IDC_STATIC_FPS))->SetCaption(L"left alone");
    window.SendMessage(WM_USER_FPS, 30, 0);
    AdvanceClock(1000);
    EXPECT_EQ(Text(IDC_STATIC_FPS), L"left alone");
}

TEST_F(PlaybackTest, VolumeSliderAndMute)
{
    struct Case {
        int position;
        int level;
        const wchar_t* notice;
    } const cases[] = {
        { 64, 64, L"Volume : 50" },
        { 1, 1, L"Volume : 0" },
        { 128, 128, L"Volume : 100" },
        { 500, 128, L"Volume : 100" },  // only the slider's range reaches the engine
        { -3, 0, L"Volume : 0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        MoveSlider(IDC_SLIDER_VOLUME, c.position);
        EXPECT_EQ(g_volume.load(), c.level);
        EXPECT_EQ(Text(IDC_STATIC_NOTICE), c.notice);
    }

    MoveSlider(IDC_SLIDER_VOLUME, 96);
    Click(IDC_BTN_MUTE);
    EXPECT_EQ(m_window->m_nVolumeState, VolumeMute);
    EXPECT_EQ(g_volume.load(), 0);
    EXPECT_EQ(Slider(IDC_SLIDER_VOLUME)->GetPos(), 0);
    EXPECT_EQ(Text(IDC_STATIC_NOTICE), L"Volume : 0");
    EXPECT_EQ(ImageOf(IDC_BTN_MUTE), L"IDB_BTN_VOLUME_MUTE.bmp");
    Click(IDC_BTN_MUTE);
    EXPECT_EQ(g_volume.load(), 96);
    EXPECT_EQ(Slider(IDC_SLIDER_VOLUME)->GetPos(), 96);
    EXPECT_EQ(Text(IDC_STATIC_NOTICE), L"Volume : 75");

    // Muted, then dragged: the sound comes back at the dragged level.
    Click(IDC_BTN_MUTE);
    MoveSlider(IDC_SLIDER_VOLUME, 40);
    EXPECT_EQ(m_window->m_nVolumeState, VolumeOn);
    EXPECT_EQ(g_volume.load(), 40);
    EXPECT_EQ(ImageOf(IDC_BTN_MUTE), L"IDB_BTN_VOLUME.bmp");
    // The notice goes back to the file name after a moment.
    AdvanceClock(1500);
    EXPECT_EQ(Text(IDC_STATIC_NOTICE), L"");
}

TEST_F(PlaybackTest, RateSnapsToItsBandAndWaitsForPlay)
{
    List({ LongClip() });
    DoubleClick(0);
    ASSERT_EQ(m_window->m_nPlayState, PlayStatePlay);
    VideoState* is = Player().GetState(0);
    struct Case {
        int position;
        int snapped;
        double rate;
        const wchar_t* notice;
    } const cases[] = {
        { 36, 40, 1.5, L"X1.5 Speed" },
        { 32, 30, 1.0, L"X1.0 Speed" },
        { 3, 0, 0.1, L"X0.1 Speed" },
        { 75, 60, 3.0, L"X3.0 Speed" },  // past the range: the last band
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        MoveSlider(IDC_SLIDER_RATE, c.position);
        EXPECT_EQ(Slider(IDC_SLIDER_RATE)->GetPos(), c.snapped);
        EXPECT_EQ(is->rate.load(), c.rate);
        EXPECT_EQ(Text(IDC_STATIC_NOTICE), c.notice);
    }
    Click(IDC_BTN_RATE);
    EXPECT_EQ(is->rate.load(), 1.0);
    EXPECT_EQ(m_window->m_nRatePos, 30);

    // Paused: the position waits; the resume applies it.
    Click(IDC_BTN_MOVIE_PLAY);
    ASSERT_EQ(m_window->m_nPlayState, PlayStatePause);
    AdvanceClock(1500);
    const CString notice = Text(IDC_STATIC_NOTICE);
    MoveSlider(IDC_SLIDER_RATE, 46);
    EXPECT_EQ(Slider(IDC_SLIDER_RATE)->GetPos(), 46);
    EXPECT_EQ(is->rate.load(), 1.0);
    EXPECT_EQ(Text(IDC_STATIC_NOTICE), notice);
    Click(IDC_BTN_MOVIE_PLAY);
    EXPECT_EQ(is->rate.load(), 2.0);
    EXPECT_EQ(Slider(IDC_SLIDER_RATE)->GetPos(), 50);
    EXPECT_EQ(Text(IDC_STATIC_NOTICE), L"X2.0 Speed");

    // A new recording starts at the chosen rate.
    DoubleClick(0);
    EXPECT_EQ(Player().GetState(0)->rate.load(), 2.0);
    Click(IDC_BTN_MOVIE_STOP);
}

TEST_F(PlaybackTest, DraggingTheSeekThumbSeeksOneSecondOnWhenReleased)
{
    List({ LongClip() });
    DoubleClick(0);
    ASSERT_EQ(m_window->m_nPlayState, PlayStatePlay);
    VideoState* is = Player().GetState(0);
    ASSERT_TRUE(WaitFor([&] { return Player().GetCurrentTime(0) >= 1.0 && !is->seek_req; }));

    // Press the thumb: the position tick lets go of the thumb while it is held.
    CThemeSlider* seek = Slider(IDC_SLIDER_SEEK_TIME);
    CWnd* thumb = seek->GetDlgItem(IDC_SLIDER_THUMB);
    ASSERT_NE(thumb, nullptr);
    CRect thumbRect;
    thumb->GetWindowRect(&thumbRect);
    CRect track;
    seek->GetWindowRect(&track);
    MouseMove(thumbRect.CenterPoint());
    MouseDown(thumbRect.CenterPoint());
    PumpUntilIdle();
    EXPECT_FALSE(m_window->m_bSeekReleased);
    const CString held = Text(IDC_STATIC_NOW_POSITION);
    ASSERT_TRUE(WaitFor([&] { return Player().GetCurrentTime(0) >= 2.0; }));
    AdvanceClock(1000);
    EXPECT_EQ(Text(IDC_STATIC_NOW_POSITION), held);

    // Drag to the middle and release.
    const POINT middle { track.CenterPoint().x, thumbRect.CenterPoint().y };
    for (int step = 1; step <= 4; ++step) {
        MouseMove({ thumbRect.CenterPoint().x + (middle.x - thumbRect.CenterPoint().x) * step / 4, middle.y });
        PumpUntilIdle();
    }
    MouseUp(middle);
    PumpUntilIdle();
    const int released = seek->GetPos();
    EXPECT_GT(released, 5);
    EXPECT_LT(released, 15);
    EXPECT_EQ(is->seek_pos.load(), static_cast<int64_t>(released + 1) * 1'000'000);
    EXPECT_DOUBLE_EQ(m_window->m_fNowTime, released + 1.0);
    // The position tick runs again and moves the time text there (or on, as playing goes on).
    ASSERT_TRUE(WaitFor([&] { return !is->seek_req && Player().GetCurrentTime(0) > released + 1.2; }));
    AdvanceClock(1000);
    EXPECT_GT(m_window->m_fNowTime, released + 1.2);
    EXPECT_EQ(Text(IDC_STATIC_NOW_POSITION), player::FormatPlayTime(m_window->m_fNowTime, m_window->m_fPlayTime));
    Click(IDC_BTN_MOVIE_STOP);
}

TEST_F(PlaybackTest, AnEndedRecordingIsNotSought)
{
    const auto& a = Fixtures().moments[0];
    List({ a.front, a.rear });
    DoubleClick(0);
    ASSERT_EQ(m_window->m_nPlayState, PlayStatePlay);
    VideoState* front = Player().GetState(0);
    // Channels count as ended until they play.
    ASSERT_TRUE(WaitFor([&] { return Player().GetCurrentTime(0) > 0.5 && !Player().IsChannelEnded(0); }));
    // Not pumped: the end's notice waits in the queue. A channel is marked ended a moment before
    // its read thread posts the notice.
    const auto endNoticed = [&] {
        MSG notice;
        return Player().IsChannelEnded(0) && Player().IsChannelEnded(1)
            && PeekMessageW(&notice, nullptr, WM_USER_PLAY_NEXT, WM_USER_PLAY_NEXT, PM_NOREMOVE);
    };
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!endNoticed() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(endNoticed());
    Slider(IDC_SLIDER_SEEK_TIME)->SetPos(1);
    ThemeNotifyPosition(Slider(IDC_SLIDER_SEEK_TIME), 1, NM_RELEASEDCAPTURE);
    EXPECT_FALSE(front->seek_req);
    EXPECT_DOUBLE_EQ(m_window->m_fNowTime, 1.0);
    // The end of the only moment stops playback.
    PumpUntilIdle();
    EXPECT_EQ(m_window->m_nPlayState, PlayStateStop);
    EXPECT_EQ(Text(IDC_STATIC_NOW_POSITION), L"00:00:00  /  00:00:00");
}

TEST_F(PlaybackTest, TheEndOfARecordingPlaysTheNextMoment)
{
    const auto& m = Fixtures().moments;
    List({ m[0].front, m[0].rear, m[1].front, m[1].rear });
    DoubleClick(RowOf(m[0].rear));
    ASSERT_EQ(m_window->m_nPlayState, PlayStatePlay);
    ASSERT_TRUE(WaitFor([&] { return Player().m_strPath[0] == CString(m[1].front.c_str()); }));
    EXPECT_EQ(m_window->m_nPlayState, PlayStatePlay);
    EXPECT_EQ(m_window->PlayListCurrentRow(), RowOf(m[1].front));
    EXPECT_EQ(Player().m_strPath[1], CString(m[1].rear.c_str()));
    Click(IDC_BTN_MOVIE_STOP);

    // A notice of the end that arrives after a stop still goes on to the next moment.
    DoubleClick(RowOf(m[0].front));
    Click(IDC_BTN_MOVIE_STOP);
    m_window->SendMessage(WM_USER_PLAY_NEXT);
    PumpUntilIdle();
    EXPECT_EQ(m_window->m_nPlayState, PlayStatePlay);
    EXPECT_EQ(Player().m_strPath[0], CString(m[1].front.c_str()));
    Click(IDC_BTN_MOVIE_STOP);
}

// A recording whose codec the engine refuses shows the box of a damaged file, and the play list
// goes on with the next moment as at the end of a recording; at the end of the list it stops.
TEST_F(PlaybackTest, AnUnsupportedCodecTellsTheUserAndPlaysTheNextMoment)
{
    const auto& a = Fixtures().moments[0];
    List({ a.front, a.rear });
    DoubleClick(0);
    ASSERT_EQ(m_window->m_nPlayState, PlayStatePlay);
    m_window->SendMessage(WM_USER_FILE_CLOSE);
    EXPECT_EQ(m_window->m_nPlayState, PlayStateStop) << "no moment after the last";
    EXPECT_EQ(Player().GetOpenCount(), 0);
    EXPECT_EQ(m_window->boxes, (std::vector<CString> { L"DlgMsgBox_Corrupted" }));
    m_window->boxes.clear();
    m_window->SendMessage(WM_USER_FILE_CLOSE);
    EXPECT_TRUE(m_window->boxes.empty()) << "a notice after the stop tells nothing";

    // Each refusing channel sends its notice: the second, queued before the first is served,
    // belongs to the closed recording and does not stop the next one.
    const auto& b = Fixtures().moments[1];
    List({ a.front, a.rear, b.front, b.rear });
    DoubleClick(RowOf(a.front));
    ASSERT_EQ(m_window->m_nPlayState, PlayStatePlay);
    m_window->PostMessage(WM_USER_FILE_CLOSE);
    m_window->PostMessage(WM_USER_FILE_CLOSE);
    PumpUntilIdle();
    EXPECT_EQ(m_window->boxes, (std::vector<CString> { L"DlgMsgBox_Corrupted" }));
    EXPECT_EQ(m_window->m_nPlayState, PlayStatePlay);
    EXPECT_EQ(Player().m_strPath[0], CString(b.front.c_str()));
    Click(IDC_BTN_MOVIE_STOP);
    m_window->boxes.clear();

    // The engine's own notice for a recording with AAC sound, the moment before `a`.
    const std::string& aac = Fixtures().aacSound;
    List({ aac, a.front, a.rear });
    DoubleClick(RowOf(aac));
    ASSERT_TRUE(WaitFor([&] { return !m_window->boxes.empty(); })) << morvel::WideToUtf8(traceText());
    EXPECT_EQ(m_window->boxes, (std::vector<CString> { L"DlgMsgBox_Corrupted" }));
    EXPECT_NE(traceText().find(L"On OnUserFileClose"), std::wstring::npos);
    EXPECT_EQ(m_window->m_nPlayState, PlayStatePlay);
    EXPECT_EQ(Player().m_strPath[0], CString(a.front.c_str()));
    EXPECT_EQ(m_window->PlayListCurrentRow(), RowOf(a.front));
    ASSERT_TRUE(WaitFor([&] { return Player().GetCurrentTime(0) > 0.5; })) << "the next moment plays";
    EXPECT_EQ(m_window->boxes.size(), 1u);
    Click(IDC_BTN_MOVIE_STOP);
}

TEST_F(PlaybackTest, ChannelButtonsShowOneChannelAloneAndLayoutShowsBoth)
{
    const auto& a = Fixtures().moments[0];
    List({ a.front, a.rear });
    DoubleClick(0);
    ASSERT_EQ(m_window->m_nPlayState, PlayStatePlay);
    CRect client;
    m_window->GetClientRect(&client);
    const CRect area = player::VideoArea(client, true);
    const auto placed = [&](int channel) { return CRect(Player().m_rcWnd[channel]); };

    const std::array<CRect, 2> both = player::TwoChannelRects(area, { 160, 120 });
    EXPECT_EQ(placed(0), both[0]);
    EXPECT_EQ(placed(1), both[1]);

    Click(IDC_BTN_CH2);
    EXPECT_EQ(m_window->m_nSoloChannel, 1);
    EXPECT_FALSE(ChannelShown(0));
    EXPECT_TRUE(ChannelShown(1));
    EXPECT_EQ(placed(1), player::SingleChannelRect(area, { 160, 120 }));

    Click(IDC_BTN_CH_LAYOUT);
    EXPECT_EQ(m_window->m_nSoloChannel, -1);
    EXPECT_TRUE(ChannelShown(0));
    EXPECT_TRUE(ChannelShown(1));
    EXPECT_EQ(placed(1), both[1]);

    // A rear that is too wide stays hidden even when its button is pressed.
    const auto& wide = Fixtures().wideRear;
    List({ wide.front, wide.rear });
    DoubleClick(RowOf(wide.front));
    ASSERT_EQ(m_window->m_nPlayState, PlayStatePlay);
    Click(IDC_BTN_CH2);
    EXPECT_FALSE(ChannelShown(1));
    Click(IDC_BTN_CH1);
    EXPECT_TRUE(ChannelShown(0));
    Click(IDC_BTN_MOVIE_STOP);
}

// The marker over the channel buttons: x by the channel shown alone (74 for all channels), 135
// pixels above the client's bottom, after every button, layout, resize and full-screen change.
TEST_F(PlaybackTest, ChannelMarkerFollowsTheChannelShownAndTheWindowSize)
{
    const auto marker = [&] {
        CRect rect;
        Item(IDC_PIC_CH_POS)->GetWindowRect(&rect);
        m_window->ScreenToClient(&rect);
        return rect.TopLeft();
    };
    const auto bottom = [&] {
        CRect client;
        m_window->GetClientRect(&client);
        return client.Height() - 135;
    };
    const auto Command = [&](int id) {
        m_window->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id)->m_hWnd));
        PumpUntilIdle();
    };
    const auto& a = Fixtures().moments[0];
    // A solo channel left from an earlier recording goes with a new channel count.
    m_window->m_nSoloChannel = 2;
    List({ a.front, a.rear });
    DoubleClick(0);
    ASSERT_EQ(m_window->m_nPlayState, PlayStatePlay);
    EXPECT_EQ(marker(), CPoint(74, bottom()));
    EXPECT_TRUE(Item(IDC_PIC_CH_POS)->IsWindowVisible());

    const struct {
        const char* step;
        std::function<void()> act;
        int x;
    } steps[] = {
        { "BtnCh2", [&] { Click(IDC_BTN_CH2); }, 170 },
        { "BtnCh1", [&] { Click(IDC_BTN_CH1); }, 124 },
        // The buttons of channels 3 and 4 are hidden for two channels: their commands.
        { "BtnCh3", [&] { Command(IDC_BTN_CH3); }, 216 },
        { "BtnCh4", [&] { Command(IDC_BTN_CH4); }, 262 },
        { "BtnChLayout", [&] { Click(IDC_BTN_CH_LAYOUT); }, 74 },
        { "BtnCh2 again", [&] { Click(IDC_BTN_CH2); }, 170 },
        { "resize", [&] { m_window->SetWindowPos(nullptr, 0, 0, 1300, 900, SWP_NOMOVE | SWP_NOZORDER); PumpUntilIdle(); }, 170 },
        { "full screen", [&] { Click(IDC_BTN_FULL_SCREEN); }, 170 },
        { "BtnCh1 in full screen", [&] { Click(IDC_BTN_CH1); }, 124 },
        { "back from full screen", [&] { Click(IDC_BTN_FULL_SCREEN); }, 124 },
    };
    for (const auto& step : steps) {
        step.act();
        EXPECT_EQ(marker(), CPoint(step.x, bottom())) << step.step;
    }
    EXPECT_EQ(m_window->m_bDlgFullScreenMode, 0);

    // Full screen: the marker sits over the buttons of the maximised window, not where the
    // windowed layout had it.
    const CPoint windowed = marker();
    Click(IDC_BTN_FULL_SCREEN);
    ASSERT_TRUE(m_window->IsZoomed());
    EXPECT_NE(marker(), windowed);
    EXPECT_EQ(marker(), CPoint(124, bottom()));
    CRect button;
    Item(IDC_BTN_CH1)->GetWindowRect(&button);
    m_window->ScreenToClient(&button);
    EXPECT_EQ(button.top - marker().y, 9) << "right above BtnCh1";
    Click(IDC_BTN_FULL_SCREEN);
    EXPECT_EQ(marker(), windowed);
    Click(IDC_BTN_MOVIE_STOP);
}

TEST_F(PlaybackTest, ThreeVideoStreamsPlayChannelZeroAlone)
{
    List({ Fixtures().threeStreams });
    DoubleClick(0);
    ASSERT_EQ(m_window->m_nPlayState, PlayStatePlay);
    EXPECT_EQ(m_window->m_nChannelCount, 3);
    EXPECT_FALSE(Player().m_strPath[0].IsEmpty());
    EXPECT_TRUE(Player().m_strPath[1].IsEmpty());
    EXPECT_TRUE(Player().m_strPath[2].IsEmpty());
    Click(IDC_BTN_MOVIE_STOP);

    // Two streams in one file: both channels play that file.
    List({ morvel::testing::Fixtures().twoVideos });
    DoubleClick(RowOf(morvel::testing::Fixtures().twoVideos));
    ASSERT_EQ(m_window->m_nPlayState, PlayStatePlay);
    EXPECT_EQ(m_window->m_nChannelCount, 2);
    EXPECT_EQ(Player().m_strPath[1], Player().m_strPath[0]);
    Click(IDC_BTN_MOVIE_STOP);
}

TEST_F(PlaybackTest, FullScreenButtonMaximisesAndRestores)
{
    CRect before;
    m_window->GetWindowRect(&before);
    Click(IDC_BTN_FULL_SCREEN);
    EXPECT_TRUE(m_window->IsZoomed());
    EXPECT_TRUE(m_window->m_bDlgFullScreenMode);
    EXPECT_EQ(ImageOf(IDC_BTN_FULL_SCREEN), L"IDB_BTN_RETURNSCREEN.bmp");
    Click(IDC_BTN_FULL_SCREEN);
    EXPECT_FALSE(m_window->IsZoomed());
    EXPECT_FALSE(m_window->m_bDlgFullScreenMode);
    CRect after;
    m_window->GetWindowRect(&after);
    EXPECT_EQ(after, before);
}

// Rows, top to bottom: A-front, A-rear, B-front, B-rear.
TEST_F(PlaybackTest, PreviousAndNextMoment)
{
    const auto& m = Fixtures().moments;
    List({ m[0].front, m[0].rear, m[1].front, m[1].rear });
    ASSERT_EQ(RowOf(m[0].front), 0);
    ASSERT_EQ(RowOf(m[1].rear), 3);
    struct Case {
        const char* what;
        int current;  // -1: nothing played, no current row
        int button;
        int playing;  // the row played after it, -1 stopped
    } const cases[] = {
        { "Next on A-front", 0, IDC_BTN_MOVIE_NEXT, 2 },
        { "Next on A-rear", 1, IDC_BTN_MOVIE_NEXT, 2 },
        { "Prev on B-rear", 3, IDC_BTN_MOVIE_PREV, 0 },
        { "Prev on B-front", 2, IDC_BTN_MOVIE_PREV, 0 },
        { "Prev on A-front changes nothing", 0, IDC_BTN_MOVIE_PREV, 0 },
        { "Prev on A-rear stops", 1, IDC_BTN_MOVIE_PREV, -1 },
        { "Next on the last moment stops", 2, IDC_BTN_MOVIE_NEXT, -1 },
        { "Next without a current row", -1, IDC_BTN_MOVIE_NEXT, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.current >= 0) {
            DoubleClick(c.current);
            ASSERT_EQ(m_window->m_nPlayState, PlayStatePlay);
        } else {
            Click(IDC_BTN_MOVIE_STOP);
            m_window->ClearPlayListCurrentRow();
        }
        Click(c.button);
        if (c.playing < 0) {
            EXPECT_EQ(m_window->m_nPlayState, PlayStateStop);
        } else {
            EXPECT_EQ(m_window->m_nPlayState, PlayStatePlay);
            EXPECT_EQ(m_window->PlayListCurrentRow(), c.playing);
            EXPECT_EQ(Player().m_strPath[0], PathOfRow(c.playing));
        }
    }
    Click(IDC_BTN_MOVIE_STOP);
}

// Date sorts of one day's moments, each way twice: a moment's rows stand together in time order
// (the newest moment and its rear file on top, then exactly the reverse), and the previous and
// next buttons step through the moments in the order shown. The buttons are pressed without
// serving the queue between them, so that no recording can reach its end during the walk.
TEST_F(PlaybackTest, PreviousAndNextMomentAfterDateSorts)
{
    const Recordings& f = Fixtures();
    const std::vector<Moment> inTimeOrder { f.longMoment, f.moments[0], f.moments[1], f.moments[2] };
    List({ f.moments[1].rear, f.moments[2].front, f.longMoment.front, f.moments[0].rear, f.moments[1].front,
        f.longMoment.rear, f.moments[2].rear, f.moments[0].front });
    const auto press = [&](int id) { SendMessageW(Item(id)->m_hWnd, BM_CLICK, 0, 0); };
    const auto expectPlaying = [&](const Moment& moment, int row) {
        EXPECT_EQ(m_window->m_nPlayState, PlayStatePlay);
        EXPECT_EQ(m_window->PlayListCurrentRow(), row);
        EXPECT_EQ(Player().m_strPath[0], CString(moment.front.c_str()));
        EXPECT_EQ(Player().m_strPath[1], CString(moment.rear.c_str()));
    };

    for (int click = 1; click <= 4; ++click) {
        const bool newestFirst = click % 2 == 1;
        SCOPED_TRACE(::testing::Message() << "date sort " << click << (newestFirst ? ", newest on top" : ", oldest on top"));
        m_window->SendMessage(WM_USER_SORT_FILE_LIST, SORT_BY_DATE, 0);
        PumpUntilIdle();
        std::vector<Moment> shown = inTimeOrder;
        if (newestFirst)
            std::ranges::reverse(shown);
        std::vector<CString> expected, rows;
        for (const Moment& moment : shown) {
            for (const std::string& path : newestFirst ? std::array { moment.rear, moment.front } : std::array { moment.front, moment.rear })
                expected.emplace_back(path.c_str());
        }
        for (int row = 0; row < m_window->m_PlayList.GetItemCount(); ++row)
            rows.push_back(PathOfRow(row));
        ASSERT_EQ(rows, expected);

        // Down from no current row, one moment a press, to the end.
        Click(IDC_BTN_MOVIE_STOP);
        m_window->ClearPlayListCurrentRow();
        for (size_t moment = 1; moment < shown.size(); ++moment) {
            press(IDC_BTN_MOVIE_NEXT);
            expectPlaying(shown[moment], static_cast<int>(moment) * 2);
        }
        press(IDC_BTN_MOVIE_NEXT);
        EXPECT_EQ(m_window->m_nPlayState, PlayStateStop);

        // Up from the last row: each press plays the first row of the moment above.
        m_window->SetPlayListCurrentRow(static_cast<int>(expected.size()) - 1);
        for (size_t moment = shown.size() - 1; moment-- > 0;) {
            press(IDC_BTN_MOVIE_PREV);
            expectPlaying(shown[moment], static_cast<int>(moment) * 2);
        }
        press(IDC_BTN_MOVIE_PREV);
        expectPlaying(shown[0], 0);
        Click(IDC_BTN_MOVIE_STOP);
    }
}

TEST_F(PlaybackTest, DeletingRows)
{
    const auto& m = Fixtures().moments;
    List({ m[0].front, m[0].rear, m[1].front });
    CListCtrl& list = m_window->m_PlayList;
    const auto select = [&](int row) { list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED); };

    // The playing row: playback stops and the row that took its place is current.
    DoubleClick(0);
    ASSERT_EQ(m_window->m_nPlayState, PlayStatePlay);
    select(0);
    Click(IDC_BTN_DEL);
    EXPECT_EQ(m_window->m_nPlayState, PlayStateStop);
    EXPECT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(m_window->m_FileManage.GetCount(), 2);
    EXPECT_EQ(RowOf(m[0].front), -1);
    EXPECT_EQ(m_window->PlayListCurrentRow(), 0);
    EXPECT_EQ(PathOfRow(0), CString(m[0].rear.c_str()));
    EXPECT_TRUE(std::filesystem::exists(m[0].front)) << "deleting a row never removes a file";

    // The last row while current: the row above becomes current.
    DoubleClick(1);
    select(1);
    Click(IDC_BTN_DEL);
    EXPECT_EQ(m_window->PlayListCurrentRow(), 0);

    // A row above the current one: the current recording keeps its mark.
    List({ m[2].front });
    DoubleClick(RowOf(m[2].front));
    select(0);
    Click(IDC_BTN_DEL);
    EXPECT_EQ(m_window->m_nPlayState, PlayStatePlay);
    EXPECT_EQ(PathOfRow(m_window->PlayListCurrentRow()), CString(m[2].front.c_str()));

    // The only row: no current row is left.
    select(0);
    Click(IDC_BTN_DEL);
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(m_window->PlayListCurrentRow(), -1);
    EXPECT_EQ(m_window->m_nPlayState, PlayStateStop);

    // Nothing selected: nothing happens.
    List({ m[0].front });
    Click(IDC_BTN_DEL);
    EXPECT_EQ(list.GetItemCount(), 1);

    // Clear: stops, empties the list, the model and version texts and the remembered folder.
    m_window->m_strLastPlayFolder = L"/card/";
    DoubleClick(0);
    Click(IDC_BTN_DEL_ALL);
    EXPECT_EQ(m_window->m_nPlayState, PlayStateStop);
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(m_window->m_FileManage.GetCount(), 0);
    EXPECT_TRUE(m_window->m_strLastPlayFolder.IsEmpty());
    EXPECT_EQ(Text(IDC_STATIC_MODEL_VAL), L"");
}

} // namespace
} // namespace playback::testing
