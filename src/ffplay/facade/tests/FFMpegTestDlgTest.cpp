// The engine test dialog on the headless screen, over a folder of generated AVI files: a folder
// chosen through the scripted chooser, Play, Pause, Stop, the read-outs on virtual time, the order
// in which files follow each other and the seek bar's refusals.
#include "FFMpegTestDlg.h"
#include "TestDialogFolder.h"
#include "MovieWndDlg.h"
#include "MainWindowServices.h"
#include "VideoState.h"

#include "ProgramResources.h"
#include "shell/ShellHost.h"
#include "testing/PlatformTest.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace morvel::testing {
namespace {

// Drives the real dialog on the headless screen and reads the outcome back from its getters, its
// controls' text and the player. SetUp installs a scripted chooser and shows the dialog; Load
// answers that chooser with a folder, and Press clicks a button, after which a test checks what
// changed. Two clocks are at work: the engine's threads run on the wall clock, so their effects
// are awaited with WaitFor, while the status timer moves on virtual time and needs AdvanceClock.
class FFMpegTestDlgTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        RegisterProgramResources();
        Folder();
        auto shell = std::make_unique<ScriptedShellHost>();
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty. The
        // tests queue answers through it until TearDown installs a null host.
        m_shell = shell.get();
        ShellHost::Install(std::move(shell));
        m_dialog = std::make_unique<CFFMpegTestDlg>();
        // A fatal failure here skips the test body but not TearDown, which therefore has to cope
        // with a dialog that has no window.
        ASSERT_TRUE(m_dialog->Create(CFFMpegTestDlg::IDD, nullptr));
        m_dialog->ShowWindow(SW_SHOW);
        PumpUntilIdle();
    }
    void TearDown() override
    {
        // The window is destroyed while its C++ object still exists, and both go before the shell
        // host that the dialog's Load button relies on.
        if (m_dialog && ::IsWindow(m_dialog->m_hWnd))
            m_dialog->DestroyWindow();
        m_dialog.reset();
        ShellHost::Install(nullptr);
        PlatformTest::TearDown();
    }

    void Load(const std::filesystem::path& folder)
    {
        // SendMessage returns after the handler has run, so the answer must already be queued when
        // the command goes out.
        m_shell->QueueAnswer(folder.wstring());
        m_dialog->SendMessage(WM_COMMAND, MAKEWPARAM(CFFMpegTestDlg::kLoadId, BN_CLICKED), 0);
        PumpUntilIdle();
    }
    void Press(int id)
    {
        CRect button;
        m_dialog->GetDlgItem(id)->GetWindowRect(&button);
        // A mouse click at the button's centre, unlike the direct WM_COMMAND in Load, so the
        // button must be on the screen and enabled to react.
        Click(button.CenterPoint());
        PumpUntilIdle();
    }
    CString Text(int id) const
    {
        CString text;
        m_dialog->GetDlgItem(id)->GetWindowText(text);
        return text;
    }
    KFFMpegPlayer& Player() const { return *m_dialog->GetPlayer(); }

    // Serves the queue in real time (the engine's threads run on the wall clock) until `done`.
    bool WaitFor(const std::function<bool()>& done, double seconds = 30)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            PumpUntilIdle();
            // One last look at the condition, because the pump just above may have fulfilled it as
            // the time ran out.
            if (std::chrono::steady_clock::now() > end)
                return done();
            // Virtual time does not help the engine's threads; the pause leaves them processor
            // time between two rounds of the queue.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    ScriptedShellHost* m_shell { nullptr };
    std::unique_ptr<CFFMpegTestDlg> m_dialog;
};

TEST_F(FFMpegTestDlgTest, LoadListsTheFolder_sAviFilesInNameOrder)
{
    // Read before loading, since Load replaces the folder that the chooser is expected to start
    // in.
    const CString before = m_dialog->GetFolder();
    TraceCapture trace;
    Load(Folder().files);
    ASSERT_TRUE(m_shell->lastFolderRequest());
    EXPECT_EQ(m_shell->lastFolderRequest()->initialFolder, std::wstring(before.GetString())) << "starts in the current folder";
    EXPECT_EQ(m_dialog->GetFolder(), CString(Folder().files.wstring().c_str()));
    EXPECT_NE(trace.text().find(L"selected path = " + Folder().files.wstring()), std::wstring::npos);
    CListBox* list = &m_dialog->GetFileList();
    ASSERT_EQ(list->GetCount(), 2) << "no text file, no folder";
    CString first;
    list->GetText(0, first);
    EXPECT_EQ(first, CString((Folder().files / "a.avi").wstring().c_str()));
    EXPECT_EQ(Text(CFFMpegTestDlg::kFileCountId), L"2");

    // Cancelling keeps what was loaded.
    m_shell->QueueAnswer(std::nullopt);
    // An empty optional plays the part of Cancel. Press is used because Load would queue a path of
    // its own.
    Press(CFFMpegTestDlg::kLoadId);
    EXPECT_EQ(list->GetCount(), 2);
}

// Play is tried in two states, before anything was loaded and after loading an empty folder. Both
// must leave the play state at -1 and the count at 0.
TEST_F(FFMpegTestDlgTest, PlayWithoutFilesDoesNothing)
{
    Press(CFFMpegTestDlg::kPlayId);
    Load(Folder().empty);
    EXPECT_EQ(Text(CFFMpegTestDlg::kFileCountId), L"0");
    Press(CFFMpegTestDlg::kPlayId);
    EXPECT_EQ(m_dialog->GetPlayState(), -1);
    EXPECT_EQ(m_dialog->GetPlayCount(), 0);
    EXPECT_EQ(Player().GetOpenCount(), 0);
    // Sent by hand, as nothing is open that could post it; with an empty list there is no next
    // index to move to.
    m_dialog->SendMessage(WM_USER_PLAY_NEXT, 0, 0);
    EXPECT_EQ(m_dialog->GetPlayCount(), 0) << "no files: nothing to go on with";
}

TEST_F(FFMpegTestDlgTest, PlayPauseReadOutsAndStop)
{
    Load(Folder().files);
    Press(CFFMpegTestDlg::kPlayId);
    ASSERT_EQ(m_dialog->GetPlayState(), 1);
    EXPECT_EQ(g_main_hwnd.load(), m_dialog->GetSafeHwnd()) << "the engine's messages come to the dialog";
    EXPECT_EQ(m_dialog->GetChannels(), 1);
    EXPECT_EQ(Player().GetOpenCount(), 1);
    EXPECT_TRUE(Player().IsWindowVisible(0));
    EXPECT_FALSE(Player().IsWindowVisible(1));
    EXPECT_EQ(Text(CFFMpegTestDlg::kLengthId), L"1.000000");
    EXPECT_EQ(Text(CFFMpegTestDlg::kPlayCountId), L"1");
    EXPECT_EQ(Text(CFFMpegTestDlg::kCurrentFileId), CString((Folder().files / "a.avi").wstring().c_str()));
    CSliderCtrl* slider = &m_dialog->GetSeekBar();
    EXPECT_EQ(slider->GetRangeMax(), 10) << "tenths of the one-second file";
    EXPECT_EQ(Text(CFFMpegTestDlg::kSeekPosId), L"0.0");

    // The first "Pause" pauses, the second resumes: on the thirty-second file, which a slow
    // machine does not play to its end meanwhile (the end would close the channel).
    Press(CFFMpegTestDlg::kStopId);
    Load(Folder().longer);
    Press(CFFMpegTestDlg::kPlayId);
    ASSERT_EQ(m_dialog->GetPlayState(), 1);
    VideoState* is = Player().GetState(0);
    ASSERT_NE(is, nullptr);
    Press(CFFMpegTestDlg::kPauseId);
    ASSERT_TRUE(WaitFor([&] { return is->paused == 1; })) << "paused through the engine's event loop";
    // Read-outs come with the status timer, on virtual time.
    EXPECT_EQ(Text(CFFMpegTestDlg::kPositionId), L"");
    // Lets the status timer fire. The channel is paused by now, so its time stands still between
    // the timer's read-out and the GetCurrentTime call below, and the two can be compared as text.
    AdvanceClock(100);
    PumpUntilIdle();
    CString shown = Text(CFFMpegTestDlg::kPositionId);
    CString expected;
    expected.Format(L"%f", Player().GetCurrentTime(0));
    EXPECT_EQ(shown, expected);
    Press(CFFMpegTestDlg::kPauseId);
    EXPECT_TRUE(WaitFor([&] { return is->paused == 0; })) << "resumed through the engine's event loop";

    Press(CFFMpegTestDlg::kStopId);
    EXPECT_EQ(m_dialog->GetPlayState(), -1);
    EXPECT_EQ(Player().GetOpenCount(), 0);
    EXPECT_FALSE(Player().IsWindowVisible(0));
    EXPECT_EQ(slider->GetPos(), 0);
    // Virtual time has not been advanced since the read-out was taken, so the text can differ from
    // it just when a timer is still running after Stop.
    AdvanceClock(500);
    PumpUntilIdle();
    EXPECT_EQ(Text(CFFMpegTestDlg::kPositionId), shown) << "the timer stopped";
    // The engine posts its next-file message from its own side and may do so around a Stop.
    // Serving one then must not start a file, so the count is compared with its value before the
    // message.
    const int played = m_dialog->GetPlayCount();
    m_dialog->SendMessage(WM_USER_PLAY_NEXT, 0, 0);
    EXPECT_EQ(m_dialog->GetPlayCount(), played) << "stopped: the engine's late message is ignored";
}

TEST_F(FFMpegTestDlgTest, FilesPlayInTurnAndTheFirstFollowsTheLast)
{
    Load(Folder().files);
    Press(CFFMpegTestDlg::kPlayId);
    // The count goes up with each file started: a.avi makes it 1 with index 0, b.avi 2 with index
    // 1, and a.avi again 3 with index 0. The channel count follows the file, from 1 to 2 and back
    // to 1.
    ASSERT_TRUE(WaitFor([&] { return m_dialog->GetPlayCount() == 2; })) << "b.avi after a.avi";
    EXPECT_EQ(m_dialog->GetFileIndex(), 1);
    EXPECT_EQ(m_dialog->GetChannels(), 2) << "one channel per video stream";
    EXPECT_EQ(Player().GetOpenCount(), 2);
    EXPECT_TRUE(Player().IsWindowVisible(1));
    EXPECT_EQ(Text(CFFMpegTestDlg::kLengthId + 2), L"1.000000");
    ASSERT_TRUE(WaitFor([&] { return m_dialog->GetPlayCount() == 3; })) << "a.avi again after the last";
    EXPECT_EQ(m_dialog->GetFileIndex(), 0);
    EXPECT_EQ(m_dialog->GetChannels(), 1);
    EXPECT_FALSE(Player().IsWindowVisible(1));
}

TEST_F(FFMpegTestDlgTest, AtMostFourChannelsAndThoseNotOpenedCountAsEnded)
{
    Load(Folder().five);
    Press(CFFMpegTestDlg::kPlayId);
    EXPECT_EQ(m_dialog->GetChannels(), 4);
    // Four channels have windows but two are open, so channels 2 and 3 will never report an end.
    // The play count reaches 2 below because they do not hold up the next file.
    EXPECT_EQ(Player().GetOpenCount(), 2) << "the facade opens channels 0 and 1";
    EXPECT_TRUE(Player().IsWindowVisible(3));
    ASSERT_TRUE(WaitFor([&] { return m_dialog->GetPlayCount() == 2; })) << "the only file again once 0 and 1 ended";
}

TEST_F(FFMpegTestDlgTest, TheSeekBarSeeksUntilAChannelHasEnded)
{
    Load(Folder().files);
    Press(CFFMpegTestDlg::kPlayId);
    VideoState* is = Player().GetState(0);
    ASSERT_NE(is, nullptr);
    CSliderCtrl* slider = &m_dialog->GetSeekBar();
    // Imitates the end of a drag: SetPos moves the thumb, and the notification a slider sends on
    // release is what makes the dialog seek. A position of 5 tenths must arrive as 500,000
    // microseconds.
    const auto release = [&](int tenths) {
        slider->SetPos(tenths);
        NMHDR header { slider->GetSafeHwnd(), UINT_PTR(CFFMpegTestDlg::kSliderId), NM_RELEASEDCAPTURE };
        m_dialog->SendMessage(WM_NOTIFY, CFFMpegTestDlg::kSliderId, reinterpret_cast<LPARAM>(&header));
    };
    // A marker that none of the seeks here would write, so finding it again proves that no seek
    // was made.
    constexpr int64_t kUntouched = -777;
    is->seek_pos = kUntouched;
    release(5);
    EXPECT_EQ(is->seek_pos.load(), 500'000) << "half a second, in microseconds";

    // Dragging shows the position.
    CRect bar;
    slider->GetWindowRect(&bar);
    MouseDown({ bar.left + 5, bar.CenterPoint().y }); // the thumb, at the left end
    MouseMove({ bar.CenterPoint().x, bar.CenterPoint().y });
    PumpUntilIdle();
    CString expected;
    // Taken from the slider's own position, as the tenth that the middle of the bar maps to
    // depends on the layout.
    expected.Format(L"%f", slider->GetPos() / 10.0);
    EXPECT_EQ(Text(CFFMpegTestDlg::kSeekPosId), expected);
    MouseUp({ bar.CenterPoint().x, bar.CenterPoint().y });
    PumpUntilIdle();

    // Once the channel has ended (its next-file message not served yet) the bar seeks no more.
    ASSERT_TRUE(WaitFor([&] { return Player().IsChannelEnded(0) == 1; }, 30) || m_dialog->GetPlayCount() > 1);
    // The pump inside WaitFor may already have served the next-file message. Then another file is
    // playing, the bar may seek again and the state pointer belongs to the earlier play, so the
    // refusal is checked just while the first play is current.
    if (m_dialog->GetPlayCount() == 1) {
        is->seek_pos = kUntouched;
        release(3);
        EXPECT_EQ(is->seek_pos.load(), kUntouched);
    }
}

TEST(FFMpegTestDlgRange, SliderRangeInTenthsOrNoneToSeek)
{
    struct Case {
        double seconds;
        int range;
    };
    // Seconds are rounded up to whole ones before the change to tenths: 2.3 becomes 3 and then 30.
    // 2e8 seconds make 2,000,000,000 tenths, which an int still holds; 3e8 would make
    // 3,000,000,000, past its limit of 2,147,483,647, and so yields 0, as do zero, negative,
    // infinite and NaN lengths.
    const Case cases[] = { { 1.0, 10 }, { 2.3, 30 }, { 0.0, 0 }, { -1.0, 0 }, { std::nan(""), 0 },
        { INFINITY, 0 }, { 3e8, 0 }, { 2e8, 2'000'000'000 } };
    for (const Case& c : cases)
        EXPECT_EQ(CFFMpegTestDlg::SeekRangeTenths(c.seconds), c.range) << c.seconds;
}

// The dialog playing b.avi: the red front stream at the left, the blue rear stream beside it.
TEST_F(FFMpegTestDlgTest, Snapshot)
{
    Load(Folder().files);
    Press(CFFMpegTestDlg::kPlayId);
    ASSERT_TRUE(WaitFor([&] { return m_dialog->GetPlayCount() == 2; }));
    const HWND front = Player().m_pMovieWnd[0]->GetSafeHwnd();
    const HWND rear = Player().m_pMovieWnd[1]->GetSafeHwnd();
    // Pixels are 0xRRGGBB, so red sits in bits 16 to 23 and blue in the lowest eight. Thresholds
    // allow for shades that are not quite pure.
    const auto red = [](uint32_t pixel) { return (pixel >> 16 & 0xFF) > 200 && (pixel & 0xFF) < 60; };
    const auto blue = [](uint32_t pixel) { return (pixel & 0xFF) > 200 && (pixel >> 16 & 0xFF) < 60; };
    ASSERT_TRUE(WaitFor([&] { return red(PixelAt(front, 480, 270)) && blue(PixelAt(rear, 270, 180)); }, 10))
        << std::hex << PixelAt(front, 480, 270) << " " << PixelAt(rear, 270, 180);
    // Makes the status timer fill in the read-outs before the picture is saved.
    AdvanceClock(100);
    PumpUntilIdle();
    EXPECT_TRUE(SavePng(m_dialog->GetSafeHwnd(), ::testing::TempDir() + "ffmpeg-test-dialog.png"));
}

} // namespace
} // namespace morvel::testing
