// The main window headless: its first start, the keyboard and header filter, the toolbar's hold
// while the settings dialog is open, layout, placement with real drags, and every way out.
#include "VeskPlayerDlg2.h"

#include "FullScreenDialog.h"
#include "MovieWndDlg.h"
#include "ProgramResources.h"
#include "ResourceIds.h"
#include "DefaultSkins.h"
#include "ThemeStatic.h"
#include "core/Utf.h"
#include "testing/PlatformTest.h"
#include "testing/Snapshot.h"
#include "testing/TempFile.h"


#include <filesystem>
#include <functional>
#include <map>
#include <optional>

namespace {

const std::string kFirstStart = std::string(MORVEL_SNAPSHOT_DIR) + "/main_window_first_start.png";
const std::string kLarger = std::string(MORVEL_SNAPSHOT_DIR) + "/main_window_1500x950.png";
const std::string kResizedBack = std::string(MORVEL_SNAPSHOT_DIR) + "/main_window_resized_back.png";

// The main window with its protected parts in reach and a hook at the end of its start-up.
class ScriptedMainWindow : public CVeskPlayerDlg2 {
public:
    using CVeskPlayerDlg2::OnBnClickedBtnCh2;
    using CVeskPlayerDlg2::OnBnClickedBtnChLayout;
    using CVeskPlayerDlg2::PreTranslateMessage;
    // Runs as the last step of OnInitDialog, which under DoModal is before the message loop
    // starts. A modal test can therefore prepare the window here although DoModal blocks its
    // caller. Left empty by Open().
    std::function<void(ScriptedMainWindow&)> afterInit;

protected:
    BOOL OnInitDialog() override
    {
        // The base start-up goes first, so the hook finds the controls and the player already
        // made. Its result is passed on unchanged, because the dialog code uses it to decide who
        // sets the first focus.
        const BOOL result = CVeskPlayerDlg2::OnInitDialog();
        if (afterInit)
            afterInit(*this);
        return result;
    }
};

// Fixture with a private settings folder and at most one modeless window, made when the test calls
// Open(). The helpers below dereference m_window, so Open() has to come before them.
class MainWindowTest : public morvel::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // Has to be set before a window is created, so that start-up looks for its settings under
        // the test's own folder. The final 1 replaces a value inherited from the environment.
        setenv("XDG_CONFIG_HOME", m_home.folder().c_str(), 1);
        morvel::RegisterProgramResources();
    }
    void TearDown() override
    {
        // A test may have made no window here, as the modal ones do, or may have lost it already.
        // Otherwise the window is destroyed while its C++ object still exists, and only then is
        // the object released.
        if (m_window && m_window->GetSafeHwnd())
            m_window->DestroyWindow();
        m_window.reset();
        // Delivers what the window's end left in the queue while the platform and the scratch
        // settings path are still in place.
        PumpUntilIdle();
        unsetenv("XDG_CONFIG_HOME");
        PlatformTest::TearDown();
    }

    ScriptedMainWindow& Open()
    {
        // Creates the window modeless, so the test carries on beside it, and pumps until
        // start-up's posted work is done. Meant for one call per test: a second would replace the
        // first object without calling DestroyWindow on it.
        m_window = std::make_unique<ScriptedMainWindow>();
        EXPECT_TRUE(m_window->Create(CVeskPlayerDlg2::IDD));
        PumpUntilIdle();
        return *m_window;
    }
    CWnd* Item(int id) const { return m_window->GetSkinCtrl(id); }
    CRect WindowRect() const
    {
        CRect rect;
        m_window->GetWindowRect(&rect);
        return rect;
    }
    // A label's caption, or a window's text.
    static CString TextOf(CWnd* window)
    {
        if (auto* label = dynamic_cast<CThemeStatic*>(window))
            return label->GetCaption();
        CString text;
        window->GetWindowText(text);
        return text;
    }
    // The message is built by hand and given straight to PreTranslateMessage. It bypasses the
    // queue, so the filter's return value can be checked.
    MSG Key(UINT message, WPARAM key) const { return MSG { m_window->m_hWnd, message, key, 0, 0, {} }; }
    // Presses at a client point, drags by (dx, dy) in steps and releases.
    void Drag(CPoint client, int dx, int dy)
    {
        // Far apart in time from the last press, so that no double click comes of it.
        AdvanceClock(1000);
        // Converted to screen coordinates once, before the button goes down. The window itself may
        // move during the drag, and a client point converted later would then move along with it.
        const POINT from = ClientToScreenPoint(m_window->m_hWnd, client.x, client.y);
        MouseMove(from);
        MouseDown(from);
        PumpUntilIdle();
        for (int step = 1; step <= 4; ++step) {
            // Multiplying before dividing makes the last step land exactly on the full distance.
            // With dx = -81 the four offsets are -20, -40, -60 and -81.
            MouseMove({ from.x + dx * step / 4, from.y + dy * step / 4 });
            PumpUntilIdle();
        }
        // Released where the last move ended, so the release adds no distance of its own.
        MouseUp({ from.x + dx, from.y + dy });
        PumpUntilIdle();
    }

    // Wanted just for its folder, which serves as the settings root. Declared before m_window, so
    // it is destroyed after it.
    morvel::testing::TempFile m_home { "unused" };
    std::unique_ptr<ScriptedMainWindow> m_window;
};

TEST_F(MainWindowTest, FirstStartShowsAnEmptyWindowAtTheDefaultPlace)
{
    ScriptedMainWindow& window = Open();
    EXPECT_EQ(TextOf(&window), L"MORVEL Player");
    EXPECT_EQ(g_main_hwnd.load(), window.m_hWnd);

    CRect client;
    window.GetClientRect(&client);
    // The default place leaves an eighth of the free width on the left and a third of the free
    // height above, within a work area of 1920 x 1040. A client area of 1170 x 800 gives (750 / 8,
    // 240 / 3) = (93, 80). Using the client's size for the whole window also checks that no frame
    // is added around it.
    const CRect expected(CPoint((1920 - client.Width()) / 8, (1040 - client.Height()) / 3), client.Size());
    EXPECT_EQ(WindowRect(), expected);
    EXPECT_NE(traceText().find(L"Default position x="), std::wstring::npos);

    EXPECT_EQ(TextOf(Item(IDC_STATIC_NOW_POSITION)), L"00:00:00  /  00:00:00");
    EXPECT_EQ(TextOf(Item(IDC_STATIC_PROGRAM_VER)), L"Ver 3.5");
    EXPECT_EQ(TextOf(Item(IDC_STATIC_MODEL_VAL)), L"");
    EXPECT_EQ(TextOf(Item(IDC_STATIC_VER_VAL)), L"");
    EXPECT_EQ(window.m_PlayList.GetItemCount(), 0);
    // The channel windows exist from start-up on and stay hidden while no recording is open.
    for (const auto& channel : window.m_pPlayer->m_pMovieWnd)
        EXPECT_FALSE(channel->IsWindowVisible());
    for (int id : { IDC_STATIC_CH_DISPLAY, IDC_PIC_CH_POS, IDC_BTN_CH_LAYOUT, IDC_BTN_CH1, IDC_BTN_CH4 })
        EXPECT_FALSE(Item(id)->IsWindowVisible()) << id;
    EXPECT_FALSE(window.m_MagnifierView.IsWindowVisible());

    EXPECT_TRUE(window.m_bGpsPopup);
    EXPECT_EQ(window.m_nSkinIndex, 0);
    EXPECT_EQ(window.m_nGpsSource, -2);
    EXPECT_EQ(window.m_nPlayState, PlayStateStop);
    EXPECT_EQ(window.m_nVolume, 128);
    EXPECT_EQ(window.m_nRatePos, 30);

    // LR_SHARED returns the same handle for repeated loads of one icon, so comparing handles is
    // enough and the test must not destroy it. The window uses this one 32 x 32 icon as both its
    // large and its small icon.
    const HICON icon = static_cast<HICON>(LoadImageW(nullptr, MAKEINTRESOURCE(IDI_PROGRAM), IMAGE_ICON, 32, 32, LR_SHARED));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(window.GetIcon(TRUE), icon);
    EXPECT_EQ(window.GetIcon(FALSE), icon);

    // Only the buttons whose work exists take clicks.
    EXPECT_TRUE(Item(IDC_BTN_EXIT)->IsWindowEnabled());
    EXPECT_TRUE(Item(IDC_BTN_MIN)->IsWindowEnabled());
    EXPECT_TRUE(Item(IDC_BTN_SETTINGS)->IsWindowEnabled());
    for (int id : { IDC_BTN_MOVIE_PLAY, IDC_BTN_MOVIE_STOP, IDC_BTN_FULL_SCREEN, IDC_BTN_MUTE, IDC_BTN_EXPAND, IDC_BTN_FILE_OPEN })
        EXPECT_TRUE(Item(id)->IsWindowEnabled()) << id;
    // Start-up writes nothing.
    EXPECT_FALSE(std::filesystem::exists(m_home.folder() / "MORVEL" / "info.ini"));
}

// The presented picture against the committed one. MORVEL_UPDATE_SNAPSHOTS=1 rewrites it.
TEST_F(MainWindowTest, FirstStartLooksAsCommitted)
{
    ScriptedMainWindow& window = Open();
    EXPECT_TRUE(morvel::testing::MatchesSnapshot(window.m_hWnd, kFirstStart));
}

// Given a larger size, by its grip or from outside, the window lays itself out for it: the side
// panel at the right edge, the seek bar as wide as the video; and again at its first size.
TEST_F(MainWindowTest, ResizedLooksAsCommitted)
{
    ScriptedMainWindow& window = Open();
    // SWP_NOMOVE makes the two zeros meaningless: the window keeps its place and just its size
    // changes.
    window.SetWindowPos(nullptr, 0, 0, 1500, 950, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpUntilIdle();
    EXPECT_TRUE(morvel::testing::MatchesSnapshot(window.m_hWnd, kLarger));
    // Coming back from a larger size has a picture of its own, which shows controls that kept
    // something of the larger layout.
    window.SetWindowPos(nullptr, 0, 0, 1170, 800, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpUntilIdle();
    EXPECT_TRUE(morvel::testing::MatchesSnapshot(window.m_hWnd, kResizedBack));
}

// The channel marker keeps 135 pixels above the window's bottom edge, over the chosen channel's
// button, through resizes and channel choices.
TEST_F(MainWindowTest, TheChannelMarkerFollowsTheWindowsHeightAndTheChosenChannel)
{
    ScriptedMainWindow& window = Open();
    // Reads the marker's place afresh at each call and in client coordinates, so the window's own
    // position on the screen does not enter the result.
    const auto marker = [&] {
        CRect rect;
        Item(IDC_PIC_CH_POS)->GetWindowRect(&rect);
        window.ScreenToClient(&rect);
        return rect.TopLeft();
    };
    window.MoveWindow(0, 0, 1280, 720);
    PumpUntilIdle();
    EXPECT_EQ(marker(), CPoint(74, 720 - 135)) << "all channels";
    // The handler is called directly because the channel buttons are hidden while nothing is open.
    // There is no pump before the check, so the marker has to move within the call.
    window.OnBnClickedBtnCh2();
    EXPECT_EQ(marker(), CPoint(170, 720 - 135)) << "the second channel alone";
    window.MoveWindow(0, 0, 1100, 760);
    PumpUntilIdle();
    // The chosen channel's x of 170 survives the resize, while y follows the new height from 585
    // to 625.
    EXPECT_EQ(marker(), CPoint(170, 760 - 135)) << "after a resize";
    window.OnBnClickedBtnChLayout();
    EXPECT_EQ(marker(), CPoint(74, 760 - 135)) << "back to all channels";
}

TEST_F(MainWindowTest, EveryDefaultSkinHoldsWhatTheWindowReads)
{
    // The window is built and destroyed inside the callback, so a call starts with a new object
    // that has read no skin yet, and leaves no window behind.
    skins::testing::ExpectSkinComplete([] {
        CVeskPlayerDlg2 window;
        window.Create(CVeskPlayerDlg2::IDD);
        window.DestroyWindow();
    });
}

TEST_F(MainWindowTest, KeyFilterWithAndWithoutTheSettingsDialog)
{
    ScriptedMainWindow& window = Open();
    // Never created as a window: the filter is tested through m_pSettingDlg being set or null.
    CDialog settings(IDD_FULLSCREEN);
    // Keys the filter takes; the others take the dialog's own path.
    const struct {
        const char* name;
        UINT message;
        WPARAM key;
        bool settingsOpen;
        // Whether the key is expected to flip m_bShowFps. Of all the rows, that is Tab with the
        // settings dialog closed.
        bool fpsToggles;
    } cases[] = {
        { "Tab", WM_KEYDOWN, VK_TAB, false, true },
        { "Enter", WM_KEYDOWN, VK_RETURN, false, false },
        { "Esc", WM_KEYDOWN, VK_ESCAPE, false, false },
        { "Space", WM_KEYDOWN, VK_SPACE, false, false },
        { "F", WM_KEYDOWN, 'F', false, false },
        { "Print Screen", WM_KEYUP, VK_SNAPSHOT, false, false },
        { "Tab, settings open", WM_KEYDOWN, VK_TAB, true, false },
        { "Enter, settings open", WM_KEYDOWN, VK_RETURN, true, false },
        { "Esc, settings open", WM_KEYDOWN, VK_ESCAPE, true, false },
        { "Space, settings open", WM_KEYDOWN, VK_SPACE, true, false },
        { "F, settings open", WM_KEYDOWN, 'F', true, false },
    };
    for (const auto& c : cases) {
        window.m_pSettingDlg = c.settingsOpen ? &settings : nullptr;
        // Read again for each row, because a flip stays in force: after the Tab row the later rows
        // start from the changed value and must leave it alone.
        const BOOL fps = window.m_bShowFps;
        MSG msg = Key(c.message, c.key);
        const BOOL consumed = window.PreTranslateMessage(&msg);
        // With the dialog open the return value is left unchecked, since the key then goes the
        // dialog's own way; just its effects on the main window are compared.
        if (!c.settingsOpen) {
            EXPECT_TRUE(consumed) << c.name;
        }
        // Lets anything the key posted take effect before the state is compared.
        PumpUntilIdle();
        EXPECT_EQ(window.m_bShowFps != fps, c.fpsToggles) << c.name;
        EXPECT_EQ(window.m_nPlayState, PlayStateStop) << c.name << ": nothing plays, nothing starts";
        ASSERT_TRUE(window.IsWindowVisible()) << c.name << ": Enter and Esc never close the main window";
    }
    // The pointer refers to a local object that is gone by the time TearDown destroys the window,
    // so it must not be left behind.
    window.m_pSettingDlg = nullptr;
    // This also gives the later search its meaning: a step found in the trace after this point can
    // come only from the key pressed there.
    EXPECT_EQ(traceText().find(L"step"), std::wstring::npos) << "F steps nothing while nothing is open";

    // With a recording paused, F plays one frame further and pauses again.
    window.m_PlayList.InsertItem(0, L"a");
    // Pause is set by hand over a single list row; no file is really opened.
    window.m_nPlayState = PlayStatePause;
    MSG f = Key(WM_KEYDOWN, 'F');
    EXPECT_TRUE(window.PreTranslateMessage(&f));
    // The state is Pause both before and after the key, so it cannot show by itself that F did
    // anything. The trace line checked next does.
    EXPECT_EQ(window.m_nPlayState, PlayStatePause);
    EXPECT_NE(traceText().find(L"step\n"), std::wstring::npos);
    // Space resumes it, and pauses it again.
    MSG space = Key(WM_KEYDOWN, VK_SPACE);
    window.PreTranslateMessage(&space);
    EXPECT_EQ(window.m_nPlayState, PlayStatePlay);
    window.PreTranslateMessage(&space);
    EXPECT_EQ(window.m_nPlayState, PlayStatePause);
}

TEST_F(MainWindowTest, HeaderClicksSortOnlyAListThatHoldsRecords)
{
    ScriptedMainWindow& window = Open();
    // The header zones are in the main window's client coordinates, while the message is addressed
    // to the play list. The place is therefore carried as a screen point in msg.pt, and lParam
    // stays 0. The message goes to the filter alone and is not dispatched to the list.
    const auto clickAt = [&](const CRect& zone) {
        MSG msg { window.m_PlayList.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, 0, 0, {} };
        msg.pt = ClientToScreenPoint(window.m_hWnd, zone.CenterPoint().x, zone.CenterPoint().y);
        return window.PreTranslateMessage(&msg) != FALSE;
    };
    // Takes just the sort request out of the queue, so it is seen once and its handler does not
    // run. It must be called without pumping after the click, since a pump would deliver the
    // request first. An empty optional keeps "nothing posted" apart from a posted wParam of 0.
    const auto sortPosted = [&]() -> std::optional<WPARAM> {
        MSG posted;
        if (!PeekMessageW(&posted, window.m_hWnd, WM_USER_SORT_FILE_LIST, WM_USER_SORT_FILE_LIST, PM_REMOVE))
            return std::nullopt;
        return posted.wParam;
    };

    // Empty list: the DATE and FILE NAME zones sort nothing; ALL gives the play list the focus.
    clickAt(window.m_rcHeaderDate);
    clickAt(window.m_rcHeaderName);
    EXPECT_EQ(sortPosted(), std::nullopt);
    EXPECT_TRUE(clickAt(window.m_rcHeaderAll));
    EXPECT_EQ(::GetFocus(), window.m_PlayList.m_hWnd);

    ST_FILE_DATA record;
    record.strPath = L"/card/Normal/20240102_030405_F.mp4";
    record.strSortKey = L"20240102_030405_f.mp4";
    // One record in m_FileManage is enough to make the headers sort; the test adds no row to
    // m_PlayList itself.
    ASSERT_EQ(window.m_FileManage.AddFileData(record), 1);
    EXPECT_TRUE(clickAt(window.m_rcHeaderDate));
    EXPECT_EQ(sortPosted(), std::optional<WPARAM>(SORT_BY_DATE));
    EXPECT_TRUE(clickAt(window.m_rcHeaderName));
    EXPECT_EQ(sortPosted(), std::optional<WPARAM>(SORT_BY_FILE_NAME));

    // The same clicks while the settings dialog is open do nothing special.
    CDialog settings(IDD_FULLSCREEN);
    window.m_pSettingDlg = &settings;
    clickAt(window.m_rcHeaderDate);
    EXPECT_EQ(sortPosted(), std::nullopt);
    window.m_pSettingDlg = nullptr;
}

TEST_F(MainWindowTest, ToolbarHoldKeepsWhatWasAlreadyDisabled)
{
    ScriptedMainWindow& window = Open();
    // One button is surely enabled and one surely disabled before the hold, so a release that
    // simply enabled or disabled everything would fail on one of them.
    Item(IDC_BTN_MOVIE_PLAY)->EnableWindow(TRUE);
    Item(IDC_BTN_MIN)->EnableWindow(FALSE);
    std::map<int, bool> before;
    // Comparing with FALSE turns a BOOL, which may be any nonzero value, into a bool that can be
    // compared after the hold.
    for (int id : CVeskPlayerDlg2::kToolbarIds)
        before[id] = Item(id)->IsWindowEnabled() != FALSE;

    window.DisableToolbar();
    for (int id : CVeskPlayerDlg2::kToolbarIds)
        EXPECT_FALSE(Item(id)->IsWindowEnabled()) << id;
    // Exit is outside the held set, so the program can still be left while the toolbar is
    // disabled.
    EXPECT_TRUE(Item(IDC_BTN_EXIT)->IsWindowEnabled());

    window.EnableToolbar();
    for (int id : CVeskPlayerDlg2::kToolbarIds)
        EXPECT_EQ(Item(id)->IsWindowEnabled() != FALSE, before[id]) << id;
    EXPECT_TRUE(Item(IDC_BTN_MOVIE_PLAY)->IsWindowEnabled());
    EXPECT_FALSE(Item(IDC_BTN_MIN)->IsWindowEnabled());
    // The record of the hold is emptied on release, so a later hold starts with nothing left over
    // from this one.
    EXPECT_EQ(window.m_arrDisabledCtrls.GetSize(), 0);
}

TEST_F(MainWindowTest, RateBarHidesBelowItsWidth)
{
    ScriptedMainWindow& window = Open();
    // The limits are 732 pixels folded and 1040 spread; their difference of 308 is the side
    // panel's width. Each limit is tried one pixel below and exactly on it.
    const struct {
        BOOL spread;
        int width;
        bool shown;
    } cases[] = { { FALSE, 731, false }, { FALSE, 732, true }, { TRUE, 1039, false }, { TRUE, 1040, true } };
    for (const auto& c : cases) {
        // Setting the flag moves nothing by itself. The new width on the next line brings the
        // layout that reads it, and the width differs in each row, so each one is a real size
        // change.
        window.m_bWindowExpanded = c.spread;
        window.SetWindowPos(nullptr, 0, 0, c.width, 800, SWP_NOMOVE | SWP_NOZORDER);
        PumpUntilIdle();
        EXPECT_EQ(Item(IDC_SLIDER_RATE)->IsWindowVisible() != FALSE, c.shown) << c.width;
        EXPECT_EQ(Item(IDC_BTN_RATE)->IsWindowVisible() != FALSE, c.shown) << c.width;
    }
    EXPECT_NE(traceText().find(L"*ERR* Hide rate bar due to too small screen resolution"), std::wstring::npos);
}

TEST_F(MainWindowTest, LayoutPlacesTheControlsFromTheWindowsEdges)
{
    ScriptedMainWindow& window = Open();
    window.SetWindowPos(nullptr, 0, 0, 1170, 800, SWP_NOMOVE | SWP_NOZORDER);
    PumpUntilIdle();
    // GetWindowRect answers in screen coordinates; converting them makes the expected values
    // independent of where the window stands.
    const auto clientRect = [&](CWnd* control) {
        CRect rect;
        control->GetWindowRect(&rect);
        window.ScreenToClient(&rect);
        return rect;
    };
    // The list begins 306 pixels from the right edge (1170 - 306 = 864), stops one pixel short of
    // that edge, and ends 48 above the bottom (800 - 48 = 752).
    EXPECT_EQ(clientRect(&window.m_PlayList), CRect(864, 375, 1169, 752));
    EXPECT_EQ(clientRect(Item(IDC_STATIC_PROGRAM_VER)).TopLeft(), CPoint(1170 - 482, 800 - 105));
    EXPECT_EQ(clientRect(Item(IDC_SLIDER_SEEK_TIME)).left, 150);
    // The width is 1170 - 617 = 553, so from its left edge at 150 the bar ends at 703.
    EXPECT_EQ(clientRect(Item(IDC_SLIDER_SEEK_TIME)).Width(), 1170 - 617);
    EXPECT_EQ(clientRect(Item(IDC_BTN_DEL_ALL)).TopLeft(), CPoint(1170 - 156, 800 - 40));
    // The header zones follow the new size.
    EXPECT_EQ(window.m_rcHeaderAll, CRect(863, 377, 944, 400));
}

TEST_F(MainWindowTest, ChannelControlsForEachChannelCount)
{
    ScriptedMainWindow& window = Open();
    const struct {
        int channels;
        // The last two columns stand for groups: first for the layout button with channels 1 and
        // 2, last for channels 3 and 4. Three channels show none of these controls, just like
        // zero.
        bool display, marker, first, last;
    } cases[] = {
        { 0, false, false, false, false }, { 1, true, false, false, false }, { 2, true, true, true, false },
        { 3, false, false, false, false }, { 4, true, true, true, true },
    };
    for (const auto& c : cases) {
        // The rows share one window, so a count also has to undo the one before it: 3 hides what 2
        // had shown.
        window.ShowChannelControls(c.channels);
        EXPECT_EQ(Item(IDC_STATIC_CH_DISPLAY)->IsWindowVisible() != FALSE, c.display) << c.channels;
        EXPECT_EQ(Item(IDC_PIC_CH_POS)->IsWindowVisible() != FALSE, c.marker) << c.channels;
        for (int id : { IDC_BTN_CH_LAYOUT, IDC_BTN_CH1, IDC_BTN_CH2 })
            EXPECT_EQ(Item(id)->IsWindowVisible() != FALSE, c.first) << c.channels << " " << id;
        for (int id : { IDC_BTN_CH3, IDC_BTN_CH4 })
            EXPECT_EQ(Item(id)->IsWindowVisible() != FALSE, c.last) << c.channels << " " << id;
    }
}

TEST_F(MainWindowTest, SkinHelpers)
{
    // Missing or unreadable numbers become 0, and fields past the fourth are ignored. Blanks
    // around a number do no harm, and "8x" is read up to the x as 8. Values too large for an int
    // stop at INT_MAX or INT_MIN instead of wrapping round.
    const struct {
        const wchar_t* text;
        CRect rect;
    } texts[] = {
        { L"1,2,3,4", { 1, 2, 3, 4 } },
        { L"-10, 20 ,-30,40", { -10, 20, -30, 40 } },
        { L"5,6", { 5, 6, 0, 0 } },
        { L"", { 0, 0, 0, 0 } },
        { L"1,2,3,4,5,6", { 1, 2, 3, 4 } },
        { L"a,7,,8x", { 0, 7, 0, 8 } },
        { L"99999999999,-99999999999,0,0", { INT_MAX, INT_MIN, 0, 0 } },
    };
    for (const auto& c : texts)
        EXPECT_EQ(CVeskPlayerDlg2::ParseRectText(c.text), c.rect) << CString(c.text).ToUtf8();

    ScriptedMainWindow& window = Open();
    EXPECT_EQ(window.m_strTextFirst, L"");
    window.SetTextPair(L"first", L"second");
    EXPECT_EQ(window.m_strTextFirst, L"first");
    EXPECT_EQ(window.m_strTextSecond, L"second");

    // A control goes back to its skin place, decoded against the client's size; a name the
    // skin does not hold, or no control, moves nothing.
    CWnd* button = Item(IDC_BTN_CH1);
    const auto placed = [&] {
        CRect rect;
        button->GetWindowRect(&rect);
        window.ScreenToClient(&rect);
        return rect;
    };
    // Taken before the button is moved away, as the place it has to return to.
    const CRect skinPlace = placed();
    CRect client;
    window.GetClientRect(&client);
    // The skin gives the vertical place from the bottom edge: in a client 800 pixels high the
    // button spans 674 to 700. It is 36 x 26.
    EXPECT_EQ(skinPlace, CRect(124, client.Height() - 126, 160, client.Height() - 100));
    button->MoveWindow(5, 5, 10, 10);
    window.MoveControlBySkin(button, L"NoSuchControl");
    EXPECT_EQ(placed(), CRect(5, 5, 15, 15));
    // No control at all is accepted and must simply return. The right name follows on the next
    // line, to show that the refused calls left the control movable.
    window.MoveControlBySkin(nullptr, L"BtnCh1");
    window.MoveControlBySkin(button, L"BtnCh1");
    EXPECT_EQ(placed(), skinPlace);

    // The first skin load again, whatever section the dialog was left on.
    window.SetSection(L"Elsewhere");
    // Section and property are both changed on purpose, so the checks below pass only if
    // LoadMainSkin sets them itself.
    window.SetTransparentByColor(FALSE);
    window.LoadMainSkin();
    EXPECT_EQ(window.GetSection(), L"DlgConfig");
    EXPECT_TRUE(window.Property().bTransparentByColor);
}

TEST_F(MainWindowTest, SmallWorkAreaGivesTheWholeAreaAndAMinimumOfIt)
{
    // Smaller than the template's client area, and than 800 x 600.
    SetMonitors({ { { 0, 0, 720, 540 }, { 20, 0, 720, 500 } } });
    // Opened after SetMonitors, because start-up takes the work area from the monitors in force at
    // that time.
    ScriptedMainWindow& window = Open();
    // The work area is 700 x 500 starting at x = 20. The window takes that corner but keeps 800 x
    // 600, so its right edge is 820, beyond the monitor's 720.
    EXPECT_EQ(WindowRect(), CRect(20, 0, 820, 600));
    EXPECT_EQ(window.m_nMinTrackWidth, 800);
    EXPECT_EQ(window.m_nMinTrackHeight, 600);
}

TEST_F(MainWindowTest, DraggingTheClientAreaMovesAndSnaps)
{
    ScriptedMainWindow& window = Open();
    const CRect start = WindowRect();
    // A press on an empty spot of the client area starts the move.
    Drag(CPoint(600, 150), 40, 30);
    // All four edges move by the same amount, so the drag has changed the place and not the size.
    EXPECT_EQ(WindowRect(), CRect(start.left + 40, start.top + 30, start.right + 40, start.bottom + 30));
    EXPECT_EQ(window.m_ptLButtonDown, CPoint(600, 150));

    // Left edge 19 pixels from the work area's: it snaps; 20 pixels: it does not.
    window.SetWindowPos(nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Drag(CPoint(600, 150), -81, 0);
    EXPECT_EQ(WindowRect().left, 0);
    // The first drag left the window at the edge, so the second starts again from 100: 100 - 80 =
    // 20, just outside the snap distance, where 100 - 81 = 19 was inside it.
    window.SetWindowPos(nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Drag(CPoint(600, 150), -80, 0);
    EXPECT_EQ(WindowRect().left, 20);
}

TEST_F(MainWindowTest, SnapsToTheMonitorLeftOfThePrimary)
{
    SetMonitors({ { { 0, 0, 1920, 1080 }, { 0, 0, 1920, 1040 } }, { { -1600, 0, 0, 900 }, { -1600, 0, 0, 900 } } });
    ScriptedMainWindow& window = Open();
    window.SetWindowPos(nullptr, -1500, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // The drag ends at -1590, 10 pixels from this monitor's left edge of -1600. The snap therefore
    // has to use the work area of the monitor the window is on, not the primary's edge at 0.
    Drag(CPoint(600, 150), -90, 0);
    EXPECT_EQ(WindowRect().left, -1600);
}

TEST_F(MainWindowTest, GripResizesButNotBelowTheMinimum)
{
    ScriptedMainWindow& window = Open();
    window.SetWindowPos(nullptr, 0, 0, 1300, 900, SWP_NOMOVE | SWP_NOZORDER);
    PumpUntilIdle();
    CRect client;
    window.GetClientRect(&client);
    // Five pixels in from both edges, well inside the grip.
    const CPoint grip(client.right - 5, client.bottom - 5);
    Drag(grip, 50, 40);
    EXPECT_EQ(WindowRect().Size(), CSize(1350, 940));
    // Full-window dragging is a system-wide setting, so it is read back from the system and
    // compared with the value the window remembered.
    BOOL dragFull = FALSE;
    SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &dragFull, 0);
    EXPECT_EQ(dragFull, window.m_bDragFullWindows) << "the size change puts full-window dragging back";

    window.GetClientRect(&client);
    // The client area is measured again because the grip moved with the corner. The drag asks for
    // 450 x 40, far below the minimum, and both directions stop at their own limit.
    Drag(CPoint(client.right - 5, client.bottom - 5), -900, -900);
    EXPECT_EQ(WindowRect().Size(), CSize(1170, 800));

    // Folded, the panel's width comes off the minimum.
    window.m_bWindowExpanded = FALSE;
    window.GetClientRect(&client);
    Drag(CPoint(client.right - 5, client.bottom - 5), -900, 0);
    // 1170 less the panel's 308 is 862, although the drag asked for 270.
    EXPECT_EQ(WindowRect().Width(), 862);

    // A press one pixel outside the grip moves instead.
    window.GetClientRect(&client);
    const CRect before = WindowRect();
    // The height is well within the grip here, so it is the distance of 14 from the right edge
    // alone that puts the press outside.
    Drag(CPoint(client.right - 14, client.bottom - 1), 10, 0);
    EXPECT_EQ(WindowRect().Size(), before.Size());
    EXPECT_EQ(WindowRect().left, before.left + 10);
}

TEST_F(MainWindowTest, FullScreenModeNeitherMovesNorResizes)
{
    ScriptedMainWindow& window = Open();
    // Just the flag is set and the window keeps its normal size, so the same drag that moves it in
    // the test above shows the flag alone holding it.
    window.m_bDlgFullScreenMode = TRUE;
    const CRect before = WindowRect();
    Drag(CPoint(600, 150), 40, 30);
    EXPECT_EQ(WindowRect(), before);
}

TEST_F(MainWindowTest, MinimiseLaysNothingOutAndRestoreLaysOutAll)
{
    ScriptedMainWindow& window = Open();
    // Clicks the button itself, so the path from button to command handler is tested as well.
    SendMessageW(Item(IDC_BTN_MIN)->m_hWnd, BM_CLICK, 0, 0);
    PumpUntilIdle();
    EXPECT_TRUE(window.IsIconic());
    window.ShowWindow(SW_RESTORE);
    PumpUntilIdle();
    EXPECT_FALSE(window.IsIconic());
    CRect list;
    window.m_PlayList.GetWindowRect(&list);
    window.ScreenToClient(&list);
    CRect client;
    window.GetClientRect(&client);
    // The same 306 pixels from the right as in the ordinary layout. A layout made for the
    // minimised size and never redone would leave the list elsewhere.
    EXPECT_EQ(list.left, client.Width() - 306);
}

// Every way out, run modally as the program runs it. A magnifier worker that reads the facade
// until told to stop, and a map and a graph window, are in place when the way out is taken:
// the worker must be stopped before the facade goes, and each window destroyed before its object.
class MainWindowShutdown : public MainWindowTest {
protected:
    static void PlantOwnedWindows(ScriptedMainWindow& window)
    {
        // The worker gets a plain copy of the pointer and does not see m_pPlayer being cleared
        // later. Its calls stay valid just as long as the facade lives, which makes the order of
        // the shutdown matter.
        KFFMpegPlayer* player = window.m_pPlayer;
        window.m_Converter.Start([player] { player->GetOpenCount(); }, false);
        // Tells the window that a conversion is running, in step with the worker started by hand
        // above.
        window.m_nConvertState = ConvertPlay;
        // Goes through the addresses of the two members, so the new dialogs land in the window
        // itself. From then on the window owns them and has to destroy, delete and clear them on
        // its way out.
        for (CDialog** owned : { &window.m_pMapDlg, &window.m_pGraphDlg }) {
            *owned = new CDialog(IDD_FULLSCREEN);
            (*owned)->Create(IDD_FULLSCREEN, &window);
        }
    }

    INT_PTR RunModal(std::function<void(ScriptedMainWindow&)> wayOut)
    {
        ScriptedMainWindow window;
        // The hook runs before the modal loop does, so a way out has to post its message; the loop
        // then picks it up as its own. wayOut is captured by value, so the hook holds its own
        // copy.
        window.afterInit = [wayOut](ScriptedMainWindow& w) {
            PlantOwnedWindows(w);
            wayOut(w);
        };
        const INT_PTR result = window.DoModal();
        // Checked while the window object is still alive, so these results come from the window's
        // closing and not from its destructor.
        EXPECT_EQ(window.m_hWnd, nullptr);
        EXPECT_EQ(window.m_pPlayer, nullptr);
        EXPECT_EQ(window.m_pMapDlg, nullptr);
        EXPECT_EQ(window.m_pGraphDlg, nullptr);
        EXPECT_EQ(window.m_Converter.GetState(), CMagnifierConverter::ConvertStopped);
        return result;
    }

    void TearDown() override
    {
        // By now RunModal's local window is gone too, so the trace also covers what its destructor
        // did. It is read before the base TearDown takes the platform down.
        EXPECT_EQ(traceText().find(L"still bound to its object"), std::wstring::npos) << "an object was deleted before its window:\n" << morvel::WideToUtf8(traceText());
        MainWindowTest::TearDown();
    }
};

TEST_F(MainWindowShutdown, ExitButton)
{
    EXPECT_EQ(RunModal([](ScriptedMainWindow& w) {
        CWnd* exit = w.GetDlgItem(IDC_BTN_EXIT);
        // Has the shape of a real button click: id and BN_CLICKED in wParam, the button's handle
        // in lParam.
        w.PostMessage(WM_COMMAND, MAKEWPARAM(IDC_BTN_EXIT, BN_CLICKED), reinterpret_cast<LPARAM>(exit->m_hWnd));
    }), IDCANCEL);
}

TEST_F(MainWindowShutdown, SystemClose)
{
    EXPECT_EQ(RunModal([](ScriptedMainWindow& w) { w.PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0); }), IDCANCEL);
}

TEST_F(MainWindowShutdown, AltF4OnTheFullScreenWindow)
{
    // The key goes to the full-screen window, yet it has to end the main window's modal loop;
    // otherwise DoModal would not return. Bit 29 of lParam says that Alt is held.
    RunModal([](ScriptedMainWindow& w) {
        ::PostMessageW(w.m_pPlayer->m_pFullScreenDlg->m_hWnd, WM_SYSKEYDOWN, VK_F4, 1 << 29);
    });
}

TEST_F(MainWindowShutdown, SettingsDialogOpenAtExit)
{
    RunModal([](ScriptedMainWindow& w) {
        // Allocated with new, because here the main window has to dispose of the dialog while
        // closing. RunModal does not check this pointer; the trace check in TearDown would report
        // an object deleted before its window.
        w.m_pSettingDlg = new CDialog(IDD_FULLSCREEN);
        w.m_pSettingDlg->Create(IDD_FULLSCREEN, &w);
        // Puts the toolbar in the state it has while the settings are open, so closing is also
        // tried during a hold.
        w.DisableToolbar();
        w.PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    });
}

} // namespace
