// Still capture, backup and the right-click list of the main window, with recordings open in
// its facade: the saved picture is decoded and measured, the copies are looked for in ~/Backup.
#include "PlayingMainWindow.h"

#include "GpsData.h"
#include "MapDlg.h"
#include "MovieWndDlg.h"
#include "net/ConnectedState.h"

#include "ResourceIds.h"
#include "ThemeListBox.h"
#include "ThemeStatic.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <fstream>

namespace player::testing {
namespace {

namespace fs = std::filesystem;

// Holds one reference to the pixbuf and drops it at the end. A copy would drop the same reference
// twice, so Decode hands the object out by unique_ptr.
struct Decoded {
    int width { 0 }, height { 0 };
    GdkPixbuf* pixbuf { nullptr };
    ~Decoded()
    {
        if (pixbuf)
            g_object_unref(pixbuf);
    }
    // Steps by the row stride, since rows can be padded beyond width times channels. The point
    // must lie inside the picture; nothing is checked here.
    COLORREF At(int x, int y) const
    {
        const guchar* p = gdk_pixbuf_get_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf) + x * gdk_pixbuf_get_n_channels(pixbuf);
        return RGB(p[0], p[1], p[2]);
    }
};

// Returns null for a missing file or one that cannot be decoded, so callers assert the result
// before they read its size or pixels.
std::unique_ptr<Decoded> Decode(const fs::path& file)
{
    auto decoded = std::make_unique<Decoded>();
    decoded->pixbuf = gdk_pixbuf_new_from_file(file.c_str(), nullptr);
    if (!decoded->pixbuf)
        return nullptr;
    decoded->width = gdk_pixbuf_get_width(decoded->pixbuf);
    decoded->height = gdk_pixbuf_get_height(decoded->pixbuf);
    return decoded;
}

class MainWindowCapture : public PlayingMainWindowTest {
protected:
    // A missing label reads as empty text, the same as a label with no notice.
    CString Notice() const
    {
        auto* label = dynamic_cast<CThemeStatic*>(m_window->GetSkinCtrl(IDC_STATIC_NOTICE));
        return label ? label->GetCaption() : CString();
    }
    // Binary, so the bytes compare exactly. A file that cannot be opened reads as an empty string.
    std::string Read(const fs::path& file) const
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// Each case checks the picture's size and then one pixel per quadrant of interest. The rear
// picture is smaller and centred in a 640 by 480 cell: its red point (280, 210) lies 40 left of
// and 30 above the cell's centre (320, 240), so it is just inside the rear's top-left quadrant.
// Stacking adds 480 to y, placing side by side adds 640 to x.
TEST_F(MainWindowCapture, SavesTheOpenChannelsJoinedAsTheLayoutSays)
{
    struct Case {
        const char* what;
        bool rear;
        int layout;
        int width, height;
        POINT red; // where the rear channel's red quadrant, or the front's, lies
    } const cases[] = {
        { "one channel", false, 10, 640, 480, { 80, 60 } },
        { "two channels one above the other, the rear one centred at the front's size", true, 10, 640, 960, { 280, 480 + 210 } },
        { "two channels side by side", true, 20, 1280, 480, { 640 + 280, 210 } },
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The channels of the case before are closed first, so that each case starts with just the
        // recordings it opens.
        if (!first)
            m_window->m_pPlayer->CloseAll();
        Play(c.rear);
        first = false;
        m_window->m_nTwoChannelLayout = c.layout;
        // Twelve characters of the description make the name, so both two-channel cases write "two
        // channels.jpg". Each is decoded before the next capture, and their sizes differ: 640 by
        // 960 against 1280 by 480.
        const fs::path file = m_home / (std::string(c.what).substr(0, 12) + ".jpg");
        // The scripted chooser takes its answer from this queue, so the answer must be there
        // before the capture asks.
        m_shell->QueueAnswer(file.wstring());
        m_window->CaptureToJpeg();

        const auto request = m_shell->lastSaveRequest();
        ASSERT_TRUE(request);
        EXPECT_EQ(request->title, L"Save JPEG File");
        EXPECT_EQ(request->initialName, L"20200101_120000_F_N");
        ASSERT_FALSE(request->filters.empty());
        EXPECT_EQ(request->filters[0].second, L"*.jpg;");
        const auto picture = Decode(file);
        ASSERT_TRUE(picture) << "no JPEG at " << file;
        EXPECT_EQ(picture->width, c.width);
        EXPECT_EQ(picture->height, c.height);
        // Compared with a tolerance, because JPEG compression shifts colours slightly.
        EXPECT_TRUE(Near(picture->At(80, 60), kRed)) << "front's top-left quadrant";
        EXPECT_TRUE(Near(picture->At(560, 420), kGrey)) << "front's bottom-right quadrant";
        EXPECT_TRUE(Near(picture->At(c.red.x, c.red.y), kRed));
    }
}

// The map adds a third cell of 640 by 480 to the two channels: stacked, 3 * 480 = 1440 high; side
// by side, 3 * 640 = 1920 wide.
TEST_F(MainWindowCapture, WithTheMapOnlineThePictureTakesTheMapToo)
{
    // Set before the position arrives, so the map window comes up online whatever the machine's
    // network state is.
    morvel::net::SetConnectedStateOverride(true);
    Play(true);
    m_window->m_bMapEnabled = TRUE;
    ST_GPS_DATA fix {};
    fix.byFix = 1;
    fix.dLatitude = 37.5;
    fix.dLongitude = 127.0;
    // The map is enabled and a valid fix is filled in before this call; the map window is looked
    // up only after it.
    m_window->ProcessGPSData(&fix);
    auto* map = dynamic_cast<CMapDlg*>(m_window->m_pMapDlg);
    ASSERT_TRUE(map);
    ASSERT_TRUE(map->m_bMapOnline);
    struct Case {
        const char* what;
        int layout;
        int width, height;
    } const cases[] = {
        { "two channels stacked, the map below them", 10, 640, 1440 },
        { "two channels side by side, the map on their right", 20, 1920, 480 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_window->m_nTwoChannelLayout = c.layout;
        const fs::path file = m_home / ("map" + std::to_string(c.layout) + ".jpg");
        m_shell->QueueAnswer(file.wstring());
        m_window->CaptureToJpeg();
        const auto picture = Decode(file);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width, c.width);
        EXPECT_EQ(picture->height, c.height);
    }
    // Hidden while the chooser is open, shown again after a cancel.
    m_shell->QueueAnswer(std::nullopt);
    m_window->CaptureToJpeg();
    EXPECT_TRUE(map->IsWindowVisible());
    // The override outlasts the window, so it is lifted here for the tests that follow.
    morvel::net::SetConnectedStateOverride(std::nullopt);
}

// The three answers separate a choice from a failure: a cancel leaves the notice empty, while an
// unknown extension or a missing folder reports one.
TEST_F(MainWindowCapture, CancelOrAFailedSaveWritesNothingAndAFailureIsReported)
{
    Play(false);
    struct Case {
        const char* what;
        std::optional<std::wstring> answer;
        const wchar_t* notice;
    } const cases[] = {
        { "cancelled", std::nullopt, L"" },
        { "extension naming no format", (m_home / "capture.xyz").wstring(), L"Capture Save Failed" },
        { "folder that does not exist", (m_home / "missing" / "capture.jpg").wstring(), L"Capture Save Failed" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the notice of the case before, which would otherwise pass for this one's.
        m_window->ShowNotice(L"", FALSE);
        m_shell->QueueAnswer(c.answer);
        m_window->CaptureToJpeg();
        EXPECT_EQ(Notice(), c.notice);
    }
    // Looks at the top level only, where "capture.xyz" would land; the folders there belong to the
    // fixture.
    for (const auto& entry : fs::directory_iterator(m_home.Path()))
        EXPECT_TRUE(entry.is_directory()) << "a file was written: " << entry.path();
}

TEST_F(MainWindowCapture, PrintScreenPausesAndCapturesOnlyWhatIsOpen)
{
    MSG key { m_window->m_hWnd, WM_KEYUP, VK_SNAPSHOT, 0, 0, {} };
    EXPECT_TRUE(m_window->PreTranslateMessage(&key));
    EXPECT_FALSE(m_shell->lastSaveRequest()) << "stopped: swallowed without a capture";
    // Sets the paused state by hand with no recording open, so the missing channel is the one
    // thing that can hold the capture back.
    m_window->m_nPlayState = PlayStatePause;
    m_window->CaptureToJpeg();
    EXPECT_FALSE(m_shell->lastSaveRequest()) << "no channel open: no picture, no chooser";

    Play(false, PlayStatePlay);
    const fs::path file = m_home / "key.jpg";
    m_shell->QueueAnswer(file.wstring());
    // The key handler pauses playback at once. The picture is looked for after the queue has been
    // pumped.
    EXPECT_TRUE(m_window->PreTranslateMessage(&key));
    EXPECT_EQ(m_window->m_nPlayState, PlayStatePause);
    PumpUntilIdle();
    EXPECT_TRUE(Decode(file));
}

TEST_F(MainWindowCapture, BackupCopiesBothChannelFilesAndPlaysOn)
{
    Play(true, PlayStatePlay);
    // The play button resumes only with rows in the play list.
    m_window->m_PlayList.InsertItem(0, L"20200101_120000");
    // Both files are copied although one call is made, and the play state is playing again once it
    // returns.
    m_window->BackupPlayedFile();
    const fs::path backup = m_home / "home" / "Backup";
    EXPECT_EQ(Read(backup / Recordings().front.filename()), Read(Recordings().front));
    EXPECT_EQ(Read(backup / Recordings().rear.filename()), Read(Recordings().rear));
    EXPECT_EQ(m_window->m_nPlayState, PlayStatePlay);
}

TEST_F(MainWindowCapture, AFailedBackupKeepsTheEarlierCopyAndSaysSo)
{
    Play(false, PlayStatePause);
    // A folder where the played file should be: found, but it cannot be copied.
    const fs::path played = m_home / "20200101_130000_F_N.mp4";
    fs::create_directories(played);
    const fs::path backup = m_home / "home" / "Backup";
    fs::create_directories(backup);
    // Has the same name as the played file, so a backup that wrote straight to its target would
    // destroy this text.
    std::ofstream(backup / played.filename()) << "earlier copy";
    m_window->m_strPlayFile = CString(played.c_str());
    m_window->BackupPlayedFile();
    EXPECT_EQ(Read(backup / played.filename()), "earlier copy");
    EXPECT_EQ(Notice(), L"Backup Failed");
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(backup))
        left.push_back(entry.path().filename());
    // Compares the whole folder listing, so any extra file fails it, whatever its name.
    EXPECT_EQ(left, std::vector<fs::path> { played.filename() }) << "no temporary file left behind";
}

TEST_F(MainWindowCapture, RightClickListOffersPlayOrPauseAndRunsTheChoice)
{
    Play(true, PlayStatePlay);
    CRect front;
    m_window->m_pPlayer->m_pMovieWnd[0]->GetWindowRect(&front);
    // The message carries screen coordinates, x in wParam and y in lParam; the list's top-left
    // corner is expected exactly there.
    m_window->PostMessage(WM_USER_POPUP_LISTBOX, static_cast<WPARAM>(front.left + 50), static_cast<LPARAM>(front.top + 40));
    PumpUntilIdle();
    auto* list = dynamic_cast<CThemeListBox*>(m_window->m_pPopupList);
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->IsWindowVisible());
    CRect placed;
    list->GetWindowRect(&placed);
    // The list is 81 wide and 94 high; its four rows of 23 take 92 of that height.
    EXPECT_EQ(placed, CRect(front.left + 50, front.top + 40, front.left + 50 + 81, front.top + 40 + 94));
    std::vector<CString> items;
    for (int i = 0; i < list->GetCount(); ++i) {
        CString text;
        list->GetText(i, text);
        items.push_back(text);
    }
    EXPECT_EQ(items, (std::vector<CString> { L"Pause", L"Stop", L"Capture", L"Backup" }));

    m_window->m_nPlayState = PlayStatePause;
    m_window->PostMessage(WM_USER_POPUP_LISTBOX, static_cast<WPARAM>(front.left + 50), static_cast<LPARAM>(front.top + 40));
    PumpUntilIdle();
    CString firstItem;
    // Reads through the pointer from the first opening: the window refills the same list object,
    // and its first item follows the play state.
    list->GetText(0, firstItem);
    EXPECT_EQ(firstItem, L"Play");

    // A press on "Backup", as the user makes it.
    AdvanceClock(1000);
    // The fourth row spans 69 to 92 below the list's top, so 3 * 23 + 11 = 80 is near its middle.
    Click({ placed.left + 40, placed.top + 3 * 23 + 11 });
    PumpUntilIdle();
    EXPECT_FALSE(list->IsWindowVisible());
    EXPECT_TRUE(fs::exists(m_home / "home" / "Backup" / Recordings().front.filename()));

    // A click in a channel window hides the list.
    m_window->PostMessage(WM_USER_POPUP_LISTBOX, static_cast<WPARAM>(front.left + 50), static_cast<LPARAM>(front.top + 40));
    PumpUntilIdle();
    ASSERT_TRUE(list->IsWindowVisible());
    // Posted as the channel window would report a press; the main window does the hiding.
    m_window->PostMessage(WM_MOVIEWND_LBUTTONDOWN, 0, MAKELPARAM(10, 10));
    PumpUntilIdle();
    EXPECT_FALSE(list->IsWindowVisible());
}

} // namespace
} // namespace player::testing
