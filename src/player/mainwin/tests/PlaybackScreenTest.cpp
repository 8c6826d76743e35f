// Playing from the main window on a real X11 screen: an Xvfb server of the test's own, the window
// in this process on the GTK backend, and a person's double click, keys, drags and clicks through
// xdotool. Skips when Xvfb or xdotool is missing.
#include "PlaybackFixtures.h"
#include "VeskPlayerDlg2.h"

#include "FileListLoader.h"
#include "MovieWndDlg.h"
#include "ProgramResources.h"
#include "ResourceIds.h"
#include "ThemeSlider.h"
#include "ThemeStatic.h"
#include "backends/gtk/GtkBackend.h"
#include "core/Utf.h"
#include "shell/ShellHost.h"
#include "testing/TempFile.h"
#include "testing/GtkScreenTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

namespace playback::testing {
namespace {

class ScreenWindow : public CVeskPlayerDlg2 {
protected:
    void ShowMessageBox(const CString& key) override { ADD_FAILURE() << "box " << morvel::WideToUtf8(key.GetString()); }
};

class PlaybackScreen : public morvel::testing::GtkScreenTest {
protected:
    static void SetUpTestSuite()
    {
        StartScreen(1920, 1080);
        morvel::RegisterProgramResources();
        if (s_backend)
            morvel::ShellHost::Install(s_backend->MakeShellHost());
    }
    static void TearDownTestSuite()
    {
        morvel::ShellHost::Install(nullptr);
        StopScreen();
    }
    void SetUp() override
    {
        GtkScreenTest::SetUp();
        if (IsSkipped())
            return;
        setenv("XDG_CONFIG_HOME", m_home.folder().c_str(), 1);
        Fixtures();
    }
    void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }

    static void Wait(std::chrono::milliseconds time)
    {
        const auto until = std::chrono::steady_clock::now() + time;
        PumpAsProgramUntil([&] { return std::chrono::steady_clock::now() > until; });
    }
    static uint32_t ScreenPixel(POINT p)
    {
        const auto pixels = s_backend->CaptureScreen(RECT { p.x, p.y, p.x + 1, p.y + 1 });
        return pixels.empty() ? 0 : pixels[0] & 0xFFFFFF;
    }
    static bool Reddish(uint32_t c) { return (c >> 16) > 200 && (c & 0xFFFF) < 0x4040; }
    static bool Bluish(uint32_t c) { return (c & 0xFF) > 200 && (c >> 8) < 0x4040; }

    CString Text(ScreenWindow& window, int id)
    {
        auto* label = dynamic_cast<CThemeStatic*>(window.GetSkinCtrl(id));
        return label ? label->GetCaption() : CString();
    }
    // One step of a person's hand, then the window's turn to take it in.
    static void Step(const std::string& arguments)
    {
        Xdotool(arguments);
        Wait(std::chrono::milliseconds(150));
    }
    void Click(ScreenWindow& window, int id)
    {
        Step(MoveTo(Centre(*window.GetSkinCtrl(id))));
        Step("click 1");
    }

    morvel::testing::TempFile m_home { "unused" };
};

TEST_F(PlaybackScreen, DoubleClickSpaceSeekFullScreenChannelsAndTheNextMoment)
{
    const Recordings& f = Fixtures();
    ScreenWindow window;
    ASSERT_TRUE(window.Create(CVeskPlayerDlg2::IDD));
    window.SetWindowPos(nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    window.ShowWindow(SW_SHOW);
    ASSERT_TRUE(PumpAsProgramUntil([&] { return ServerShowsWherePlaced(window.GetSafeHwnd()); }));

    // The long moment and the next one, listed as the folder loading lists them.
    CFileListLoader loader(window.m_FileManage);
    for (const std::string& path : { f.longMoment.front, f.longMoment.rear, f.moments[0].front, f.moments[0].rear })
        loader.AddFile(CString(path.c_str()));
    int row = 0;
    for (ST_FILE_DATA* node = window.m_FileManage.m_pTail->pPrev; node != window.m_FileManage.m_pHead; node = node->pPrev) {
        window.m_PlayList.InsertItem(row, node->strDispName);
        window.m_PlayList.SetItemData(row, reinterpret_cast<DWORD_PTR>(node));
        ++row;
    }
    ASSERT_EQ(window.RecordOfRow(0)->strPath, CString(f.longMoment.front.c_str()));
    Wait(std::chrono::milliseconds(500));

    // 1. Double-click the pair: the front's red above the rear's blue.
    CRect first;
    window.m_PlayList.GetItemRect(0, &first, LVIR_BOUNDS);
    window.m_PlayList.ClientToScreen(&first);
    Step(MoveTo(first.CenterPoint()));
    Xdotool("click --repeat 2 --delay 80 1");
    ASSERT_TRUE(PumpAsProgramUntil([&] { return window.m_nPlayState == PlayStatePlay; })) << "the double click plays";
    CRect front, rear;
    window.m_pPlayer->m_pMovieWnd[0]->GetWindowRect(&front);
    window.m_pPlayer->m_pMovieWnd[1]->GetWindowRect(&rear);
    EXPECT_LT(front.bottom, rear.top + 2) << "front above rear";
    EXPECT_TRUE(PumpAsProgramUntil([&] { return Reddish(ScreenPixel(front.CenterPoint())) && Bluish(ScreenPixel(rear.CenterPoint())); }))
        << std::hex << ScreenPixel(front.CenterPoint()) << " " << ScreenPixel(rear.CenterPoint());

    // 2. Space: the time text stops; Space again: it moves on.
    ASSERT_TRUE(PumpAsProgramUntil([&] { return Text(window, IDC_STATIC_NOW_POSITION).Left(8) != L"00:00:00"; }));
    Xdotool("key space");
    ASSERT_TRUE(PumpAsProgramUntil([&] { return window.m_nPlayState == PlayStatePause; }));
    const CString paused = Text(window, IDC_STATIC_NOW_POSITION);
    Wait(std::chrono::milliseconds(2000));
    EXPECT_EQ(Text(window, IDC_STATIC_NOW_POSITION), paused);
    Xdotool("key space");
    ASSERT_TRUE(PumpAsProgramUntil([&] { return window.m_nPlayState == PlayStatePlay; }));
    EXPECT_TRUE(PumpAsProgramUntil([&] { return Text(window, IDC_STATIC_NOW_POSITION) != paused; }));

    // 3. Paused, so that the thumb stays where it is pressed, drag it to the middle and let go.
    // The recording stays paused until the steps that need no playing are done.
    Xdotool("key space");
    ASSERT_TRUE(PumpAsProgramUntil([&] { return window.m_nPlayState == PlayStatePause; }));
    auto* seek = dynamic_cast<CThemeSlider*>(window.GetSkinCtrl(IDC_SLIDER_SEEK_TIME));
    CRect bar;
    seek->GetWindowRect(&bar);
    const POINT grab = Centre(*seek->GetDlgItem(IDC_SLIDER_THUMB));
    const POINT middle { bar.CenterPoint().x, grab.y };
    Step(MoveTo(grab));
    Step("mousedown 1");
    for (int step = 1; step <= 4; ++step)
        Step(MoveTo({ grab.x + (middle.x - grab.x) * step / 4, middle.y }));
    Step("mouseup 1");
    ASSERT_TRUE(PumpAsProgramUntil([&] { return window.m_bSeekReleased != FALSE; }));
    const int released = seek->GetPos();
    EXPECT_GE(released, 4);
    EXPECT_LE(released, 8);

    // 4. Full screen: maximised on its monitor, the channel windows grow; again: the old place.
    // Each click waits until the server shows the window where the program put it.
    CRect normal, maximised, grown;
    window.GetWindowRect(&normal);
    Click(window, IDC_BTN_FULL_SCREEN);
    ASSERT_TRUE(PumpAsProgramUntil([&] {
        window.GetWindowRect(&maximised);
        return window.IsZoomed() && maximised.Width() > normal.Width();
    }));
    ASSERT_TRUE(PumpAsProgramUntil([&] { return ServerShowsWherePlaced(window.GetSafeHwnd()); }));
    EXPECT_TRUE(PumpAsProgramUntil([&] {
        window.m_pPlayer->m_pMovieWnd[0]->GetWindowRect(&grown);
        return grown.Height() > front.Height();
    }));
    // The pointer rests where the button was, now over the picture: no tip comes up.
    Wait(std::chrono::milliseconds(1500));
    EXPECT_EQ(ShownTip(), nullptr) << "a tip over the full-screen picture";
    Click(window, IDC_BTN_FULL_SCREEN);
    CRect back;
    ASSERT_TRUE(PumpAsProgramUntil([&] {
        window.GetWindowRect(&back);
        return back == normal;
    })) << back.left << "," << back.top << " " << back.Width() << "x" << back.Height();
    ASSERT_TRUE(PumpAsProgramUntil([&] { return ServerShowsWherePlaced(window.GetSafeHwnd()); }));

    // 5. BtnCh2: the rear alone; BtnChLayout: both again.
    Click(window, IDC_BTN_CH2);
    EXPECT_TRUE(PumpAsProgramUntil([&] {
        return !window.m_pPlayer->m_pMovieWnd[0]->IsWindowVisible() && window.m_pPlayer->m_pMovieWnd[1]->IsWindowVisible();
    }));
    CRect alone;
    window.m_pPlayer->m_pMovieWnd[1]->GetWindowRect(&alone);
    EXPECT_TRUE(PumpAsProgramUntil([&] { return Bluish(ScreenPixel(alone.CenterPoint())); }));
    Click(window, IDC_BTN_CH_LAYOUT);
    EXPECT_TRUE(PumpAsProgramUntil([&] {
        return window.m_pPlayer->m_pMovieWnd[0]->IsWindowVisible() && window.m_pPlayer->m_pMovieWnd[1]->IsWindowVisible();
    }));

    // 6. Space: it plays on from where the thumb was let go, and at the end of the recording the
    // next moment plays.
    Xdotool("key space");
    ASSERT_TRUE(PumpAsProgramUntil([&] { return window.m_nPlayState == PlayStatePlay; }));
    EXPECT_TRUE(PumpAsProgramUntil([&] { return Text(window, IDC_STATIC_NOW_POSITION).Left(8) >= CString(L"00:00:05"); }))
        << morvel::WideToUtf8(Text(window, IDC_STATIC_NOW_POSITION).GetString());
    EXPECT_TRUE(PumpAsProgramUntil([&] { return window.m_pPlayer->m_strPath[0] == CString(f.moments[0].front.c_str()); }));
    EXPECT_EQ(window.m_nPlayState, PlayStatePlay);
    window.DestroyWindow();
}

} // namespace
} // namespace playback::testing
