// Playing from the main window with the real engine on generated recordings: the play state,
// its timers and its button image; the files that must not play; the engine's notices; rate,
// volume and seeking; channel views; the previous and next moment and deleting rows.
// Window timers run on virtual time; the engine runs in real time, so waits are on conditions.
#include "PlaybackFixtures.h"
#include "VeskPlayerDlg2.h"

#include "FileListLoader.h"
#include "MovieWndDlg.h"
#include "ProgramResources.h"
#include "ResourceIds.h"
#include "ThemeButton.h"
#include "ThemeSlider.h"
#include "ThemeStatic.h"
#include "core/Utf.h"
#include "testing/PlatformTest.h"
#include "testing/TempFile.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using playback::testing::Fixtures;

// The main window with its message boxes recorded instead of shown and no pause after a play.
class PlaybackWindow : public CVeskPlayerDlg2 {
public:
    std::vector<CString> boxes;

protected:
    void ShowMessageBox(const CString& key) override { boxes.push_back(key); }
    void WaitAfterPlay() override { }
};

class PlaybackTest : public morvel::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        setenv("XDG_CONFIG_HOME", m_home.folder().c_str(), 1);
        morvel::RegisterProgramResources();
        Fixtures();
        m_window = std::make_unique<PlaybackWindow>();
        ASSERT_TRUE(m_window->Create(CVeskPlayerDlg2::IDD));
        m_window->ShowWindow(SW_SHOW);
        PumpUntilIdle();
    }
    void TearDown() override
    {
        if (m_window && m_window->GetSafeHwnd())
            m_window->DestroyWindow();
        m_window.reset();
        PumpUntilIdle();
        unsetenv("XDG_CONFIG_HOME");
        PlatformTest::TearDown();
    }

    // Lists the files as the folder loading does: the rows show the list from its end.
    void List(std::initializer_list<std::string> paths)
    {
        CFileListLoader loader(m_window->m_FileManage);
        for (const std::string& path : paths)
            loader.AddFile(CString(path.c_str()));
        CListCtrl& list = m_window->m_PlayList;
        list.DeleteAllItems();
        int row = 0;
        for (ST_FILE_DATA* node = m_window->m_FileManage.m_pTail->pPrev; node != m_window->m_FileManage.m_pHead; node = node->pPrev) {
            list.InsertItem(row, node->strDispName);
            list.SetItemData(row, reinterpret_cast<DWORD_PTR>(node));
            ++row;
        }
    }
    CString PathOfRow(int row) const { return m_window->RecordOfRow(row)->strPath; }
    int RowOf(const std::string& path) const
    {
        for (int row = 0; row < m_window->m_PlayList.GetItemCount(); ++row)
            if (PathOfRow(row) == CString(path.c_str()))
                return row;
        return -1;
    }

    void DoubleClick(int row)
    {
        NMITEMACTIVATE activate {};
        activate.iItem = row;
        m_window->SendMessage(CVeskPlayerDlg2::WM_USER_LIST_DBCLICK, reinterpret_cast<WPARAM>(&activate), 0);
        PumpUntilIdle();
    }
    CWnd* Item(int id) const { return m_window->GetSkinCtrl(id); }
    void Click(int id)
    {
        SendMessageW(Item(id)->m_hWnd, BM_CLICK, 0, 0);
        PumpUntilIdle();
    }
    CString Text(int id) const
    {
        auto* label = dynamic_cast<CThemeStatic*>(Item(id));
        return label ? label->GetCaption() : CString();
    }
    CString PlayImage() const
    {
        const CString file = dynamic_cast<CThemeButton*>(Item(IDC_BTN_MOVIE_PLAY))->GetBackImageFile();
        return file.Mid(std::max(file.ReverseFind(L'\\'), file.ReverseFind(L'/')) + 1);
    }
    bool ChannelShown(int channel) const { return m_window->m_pPlayer->m_pMovieWnd[channel]->IsWindowVisible() != FALSE; }
    KFFMpegPlayer& Player() const { return *m_window->m_pPlayer; }

    // Serves the UI thread's queue until `done` holds or the (generous) limit passes.
    bool WaitFor(const std::function<bool()>& done, double seconds = 30)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            PumpUntilIdle();
            if (std::chrono::steady_clock::now() > end)
                return done();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    morvel::testing::TempFile m_home { "unused" };
    std::unique_ptr<PlaybackWindow> m_window;
};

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

    // The position tick moves the time text once the clock has passed a second.
    ASSERT_TRUE(WaitFor([&] { return Player().GetCurrentTime(0) >= 1.0; }));
    AdvanceClock(1000);
    PumpUntilIdle();
    EXPECT_EQ(Text(IDC_STATIC_NOW_POSITION).Left(8), L"00:00:01");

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

} // namespace
