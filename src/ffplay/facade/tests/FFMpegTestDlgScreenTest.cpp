// The engine test dialog on a real X11 screen: an Xvfb server of the test's own, and a person's
// clicks and drags through xdotool. Skips when Xvfb or xdotool is missing.
#include "FFMpegTestDlg.h"
#include "MovieWndDlg.h"
#include "TestDialogFolder.h"
#include "VideoState.h"

#include "ProgramResources.h"
#include "backends/gtk/GtkBackend.h"
#include "shell/ShellHost.h"
#include "testing/GtkScreenTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <thread>

namespace morvel::testing {
namespace {

class FFMpegTestDlgScreen : public GtkScreenTest {
protected:
    static void SetUpTestSuite()
    {
        StartScreen(1600, 900);
        RegisterProgramResources();
        if (s_backend)
            ShellHost::Install(s_backend->MakeShellHost());
    }
    static void TearDownTestSuite()
    {
        ShellHost::Install(nullptr);
        StopScreen();
    }
    void SetUp() override
    {
        GtkScreenTest::SetUp();
        if (!IsSkipped())
            Folder();
    }


    // An xdotool command line whose failure the person thread passes over.
    static std::string XdotoolLine(const std::string& arguments) { return "xdotool " + arguments + " >/dev/null 2>&1"; }
};

uint32_t ScreenPixel(gtk::GtkBackend& backend, POINT p)
{
    const auto pixels = backend.CaptureScreen(RECT { p.x, p.y, p.x + 1, p.y + 1 });
    return pixels.empty() ? 0 : pixels[0] & 0xFFFFFF;
}

TEST_F(FFMpegTestDlgScreen, LoadAFolderPlayAndDragTheSeekBar)
{
    CFFMpegTestDlg dialog;
    ASSERT_TRUE(dialog.Create(CFFMpegTestDlg::IDD, nullptr));
    dialog.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    dialog.ShowWindow(SW_SHOW);
    const HWND hwnd = dialog.GetSafeHwnd();
    ASSERT_TRUE(PumpUntil([&] { return ServerShowsWherePlaced(hwnd); }));
    // The chooser opens on the dialog's folder; the person accepts it.
    dialog.SetFolder(CString(Folder().longer.wstring().c_str()));

    const POINT load = Centre(*dialog.GetDlgItem(CFFMpegTestDlg::kLoadId));
    std::thread person([&] {
        std::system(XdotoolLine(MoveTo(load) + " click 1").c_str());
        // "_Select" by its mnemonic, on the chooser under the pointer.
        PressUntilGone("^Load File\\(s\\)$", 800, 450, "alt+s");
    });
    CListBox* list = &dialog.GetFileList();
    const bool listed = PumpUntil([&] { return list->GetCount() == 1; });
    person.join();
    ASSERT_TRUE(listed) << "the folder chooser was not answered";

    std::system(XdotoolLine(MoveTo(Centre(*dialog.GetDlgItem(CFFMpegTestDlg::kPlayId))) + " click 1").c_str());
    ASSERT_TRUE(PumpUntil([&] { return dialog.GetPlayState() == 1; }));
    CRect front, rear;
    dialog.GetPlayer()->m_pMovieWnd[0]->GetWindowRect(&front);
    dialog.GetPlayer()->m_pMovieWnd[1]->GetWindowRect(&rear);
    EXPECT_TRUE(PumpUntil([&] {
        const uint32_t left = ScreenPixel(*s_backend, front.CenterPoint()), right = ScreenPixel(*s_backend, rear.CenterPoint());
        return (left >> 16) > 200 && (left & 0xFFFF) < 0x4040 && (right & 0xFF) > 200 && (right >> 8) < 0x4040;
    })) << "red at the left and blue beside it on the screen: " << std::hex << ScreenPixel(*s_backend, front.CenterPoint())
        << " " << ScreenPixel(*s_backend, rear.CenterPoint());

    // Paused, so that the recording's end never comes while the steps run, drag the thumb from
    // the left end to the middle of the bar.
    VideoState* is = dialog.GetPlayer()->GetState(0);
    ASSERT_NE(is, nullptr);
    std::system(XdotoolLine(MoveTo(Centre(*dialog.GetDlgItem(CFFMpegTestDlg::kPauseId))) + " click 1").c_str());
    ASSERT_TRUE(PumpUntil([&] { return is->paused != 0; })) << "the Pause button pauses";
    CSliderCtrl* slider = &dialog.GetSeekBar();
    CRect bar;
    slider->GetWindowRect(&bar);
    const POINT grab { bar.left + 5, bar.CenterPoint().y }; // the middle of the thumb at the left end
    const POINT middle { bar.CenterPoint().x, grab.y };
    is->seek_pos = -1;
    std::system(XdotoolLine(MoveTo(grab) + " mousedown 1 " + MoveTo({ (grab.x + middle.x) / 2, middle.y }) + " " + MoveTo(middle)
        + " mouseup 1").c_str());
    const bool sought = PumpUntil([&] { return is->seek_pos > 0; });
    CRect window;
    dialog.GetWindowRect(&window);
    EXPECT_TRUE(SaveScreenPng(window, ::testing::TempDir() + "ffmpeg-test-dialog-screen.png"));
    ASSERT_TRUE(sought) << "releasing the thumb seeks; slider at " << slider->GetPos();
    const double seconds = slider->GetPos() / 10.0;
    EXPECT_NEAR(is->seek_pos / 1e6, seconds, 0.001);
    EXPECT_GT(seconds, 10.0) << "about the middle of thirty seconds";
    CString shown;
    dialog.GetDlgItem(CFFMpegTestDlg::kSeekPosId)->GetWindowText(shown);
    CString expected;
    expected.Format(L"%f", seconds);
    EXPECT_EQ(shown, expected);

    // Pause again plays on from there.
    std::system(XdotoolLine(MoveTo(Centre(*dialog.GetDlgItem(CFFMpegTestDlg::kPauseId))) + " click 1").c_str());
    EXPECT_TRUE(PumpUntil([&] { return is->paused == 0 && dialog.GetPlayer()->GetCurrentTime(0) > seconds + 0.3; }))
        << "playing on at " << dialog.GetPlayer()->GetCurrentTime(0);
    EXPECT_TRUE(SaveScreenPng(window, ::testing::TempDir() + "ffmpeg-test-dialog-screen.png"));
    dialog.DestroyWindow();
}

} // namespace
} // namespace morvel::testing
