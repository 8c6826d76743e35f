// The map window with the headless page engine: records to script calls and displays, follow
// mode and refresh after file changes and jumps, the offline page and the connection timer, a
// page still loading, the drag that snaps, keys, exit and the captured picture.
#include "MapDlg.h"

#include "AuxWindowSupport.h"
#include "DefaultSkins.h"
#include "FixtureSkin.h"
#include "MapServiceSettings.h"
#include "MapTestSettings.h"
#include "ProgramResources.h"
#include "ResourceIds.h"
#include "ThemeButton.h"
#include "ThemePath.h"
#include "ThemeStatic.h"
#include "net/ConnectedState.h"
#include "testing/CommaDecimalLocale.h"
#include "testing/PlatformTest.h"
#include "testing/Snapshot.h"
#include "web/FakeWebView.h"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace morvel::testing {
namespace {

// Makes PreTranslateMessage callable, so the key test can pass in its own messages.
class TestMap : public CMapDlg {
public:
    using CMapDlg::PreTranslateMessage;
};

// The main window's part: it is told when the map closes and deletes it.
class OwnerWindow : public CWnd, public IMapWindowOwner {
public:
    // Stores the last state reported by the map. It starts as TRUE, so a FALSE later shows that
    // the map did call.
    void SetMapEnabled(BOOL enabled) override { mapEnabled = enabled; }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The low word of wParam is the command's id. Each one is recorded in order, so a test can
        // see that a command came exactly once.
        commands.push_back(LOWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
    BOOL mapEnabled { TRUE };
    std::vector<UINT> commands;
};

// A record with a fix and the given position. Fields not named here are zero, and a test that
// leaves out the speed sends 0 km/h.
ST_GPS_DATA Record(double latitude, double longitude, double speed = 0, BYTE unit = GPS_SPEED_KMH)
{
    ST_GPS_DATA record {};
    record.byFix = 1;
    record.bySpeedUnit = unit;
    record.dLatitude = latitude;
    record.dLongitude = longitude;
    record.dSpeed = speed;
    return record;
}

// The window puts each page call in a try block of its own, and tests compare the whole text, so
// refreshMap() is expected as "try {refreshMap();} catch (e) {}".
std::wstring Wrapped(const std::wstring& script) { return L"try {" + script + L";} catch (e) {}"; }

// Opens the map window on a fake browser that records navigations and scripts instead of running
// them. Tests feed GPS records and compare the recorded scripts, the labels and the speed button.
// Feed and Click empty the message queue before returning, so results can be read straight away.
class MapDlgTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        RegisterProgramResources();
        // Optional so that the settings begin after the base class is set up and end before it is
        // torn down, which a plain member could not do.
        m_settings.emplace();
    }
    void TearDown() override
    {
        if (m_map && m_map->GetSafeHwnd())
            m_map->DestroyWindow();
        m_map.reset();
        PumpUntilIdle();
        // The window is gone by now, so it cannot read the settings after they end.
        m_settings.reset();
        PlatformTest::TearDown();
    }

    // As the main window opens it: create, size the browser, show, initialise, start the timer.
    TestMap& Open(bool pageComplete = true)
    {
        // The window of an earlier call is deleted here, so references to it must not be used
        // after another Open.
        m_map = std::make_unique<TestMap>();
        m_map->SetMapType(0);
        EXPECT_TRUE(m_map->Create(CMapDlg::IDD));
        CRect client;
        m_map->GetClientRect(&client);
        m_map->SetViewerPos(0, 0, client.Width(), client.Height());
        m_map->ShowWindow(SW_SHOW);
        // The page's state is set before the scripts are initialised, because a script for a page
        // still loading is dropped. The offline page is never marked as complete.
        if (View())
            View()->SetComplete(pageComplete && m_map->m_bMapOnline);
        m_map->InitializeMapScript();
        // Offline, the connection timer stays off, and a test that needs it starts it itself.
        if (m_map->m_bMapOnline)
            m_map->EnableCheckTimer(TRUE);
        PumpUntilIdle();
        // Drops the scripts that opening the window ran, so a test sees just those it causes.
        if (View())
            View()->ClearScripts();
        return *m_map;
    }
    // Null while the window has no browser. The view is looked up on each call, so no stale
    // pointer is kept between windows.
    web::FakeWebView* View() const { return m_map->m_pGoogleMap ? web::FakeViewOf(m_map->m_pGoogleMap->GetSafeHwnd()) : nullptr; }
    // The scripts run, but for the one that sizes the page's map element (tested on its own).
    std::vector<std::wstring> Scripts() const
    {
        // Without a view the list is simply empty. A test that expects no scripts should therefore
        // also check that View() exists, or it would pass for the wrong reason.
        std::vector<std::wstring> scripts;
        for (const std::wstring& script : View() ? View()->Scripts() : std::vector<std::wstring> {})
            if (script.find(L"change_screen") == std::wstring::npos)
                scripts.push_back(script);
        return scripts;
    }
    void Feed(const ST_GPS_DATA& record)
    {
        // The record is passed by address and stays alive until the queue is empty.
        m_map->SetGpsData(&record);
        PumpUntilIdle();
    }
    CString LabelText(int id) const
    {
        auto* label = dynamic_cast<CThemeStatic*>(m_map->GetDlgItem(id));
        return label ? label->GetCaption() : CString(L"<none>");
    }
    CString SpeedText() const
    {
        auto* button = dynamic_cast<CThemeButton*>(m_map->GetDlgItem(IDC_MAP_BTN_SPEED));
        return button ? button->GetCaption() : CString(L"<none>");
    }
    void Click(int id)
    {
        // Sends the button's notification directly, without going through the mouse.
        m_map->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(m_map->GetSafeHwnd(), id)));
        PumpUntilIdle();
    }

    // Positions of both hemispheres and the edges become the page's calls and the shown texts,
    // always with a '.' as the decimal point.
    void ExpectRecordsBecomeScriptCallsAndDisplays()
    {
        // Degrees are split into minutes and seconds: 33.8675 leaves 0.8675, which is 52.05
        // minutes, so 52' and 3.00". Latitude has two digits of degrees, longitude three, and zero
        // counts as N and E. Speeds are converted and cut, not rounded: 50 miles are about 80.5 km
        // and show as 80, and 0.9 shows as 0. An unknown unit, NaN or a huge speed gives an empty
        // text, but the position is still used.
        struct Case {
            double latitude, longitude, speed;
            BYTE unit;
            const wchar_t* script;
            const wchar_t* latitudeText;
            const wchar_t* longitudeText;
            const wchar_t* speedText;
        } const cases[] = {
            { 37.5, 127.25, 100, GPS_SPEED_KMH, L"updateMap1('37.500000', '127.250000')", L"37 \u00B0 30'0.00\" N", L"127 \u00B0 15'0.00\" E",
                L"                   100 km/h" },
            { -33.8675, -70.5, 50, GPS_SPEED_MILE, L"updateMap1('-33.867500', '-70.500000')", L"33 \u00B0 52'3.00\" S",
                L"070 \u00B0 30'0.00\" W", L"                   80 km/h" },
            { 1.5, 7.25, 0.9, GPS_SPEED_KMH, L"updateMap1('1.500000', '7.250000')", L"01 \u00B0 30'0.00\" N", L"007 \u00B0 15'0.00\" E",
                L"                   0 km/h" },
            { 10, 20, 100, 2, L"updateMap1('10.000000', '20.000000')", L"10 \u00B0 00'0.00\" N", L"020 \u00B0 00'0.00\" E", L"" },
            { 10, 20, std::nan(""), GPS_SPEED_KMH, L"updateMap1('10.000000', '20.000000')", L"10 \u00B0 00'0.00\" N", L"020 \u00B0 00'0.00\" E", L"" },
            { 10, 20, 1e20, GPS_SPEED_MILE, L"updateMap1('10.000000', '20.000000')", L"10 \u00B0 00'0.00\" N", L"020 \u00B0 00'0.00\" E", L"" },
            { 0, 0, 0, GPS_SPEED_KMH, L"updateMap1('0.000000', '0.000000')", L"00 \u00B0 00'0.00\" N", L"000 \u00B0 00'0.00\" E",
                L"                   0 km/h" },
            { -90, 180, 1, GPS_SPEED_KMH, L"updateMap1('-90.000000', '180.000000')", L"90 \u00B0 00'0.00\" S", L"180 \u00B0 00'0.00\" E",
                L"                   1 km/h" },
        };
        Open();
        // One window takes the cases in turn, so each has to replace the texts of the one before.
        // The unknown unit, for instance, must clear the "0 km/h" left by the previous case.
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.latitude << "," << c.longitude << " speed " << c.speed);
            View()->ClearScripts();
            Feed(Record(c.latitude, c.longitude, c.speed, c.unit));
            // Comparing the whole list also proves that a position runs one script and no more.
            EXPECT_EQ(Scripts(), std::vector<std::wstring> { Wrapped(c.script) });
            EXPECT_EQ(LabelText(IDC_MAP_STATIC_LAT_VALUE), CString(c.latitudeText));
            EXPECT_EQ(LabelText(IDC_MAP_STATIC_LONG_VALUE), CString(c.longitudeText));
            EXPECT_EQ(SpeedText(), CString(c.speedText));
        }
    }

    std::unique_ptr<TestMap> m_map;
    std::optional<MapTestSettings> m_settings;
    skin::testing::ScopedUserData m_userData;
};

TEST_F(MapDlgTest, RecordsBecomeScriptCallsAndDisplays)
{
    // The body lives in the fixture because the locale test runs it again under a decimal comma.
    ExpectRecordsBecomeScriptCallsAndDisplays();
}

TEST_F(MapDlgTest, BtnSpeedSwitchesTheUnitFromTheNextPosition)
{
    Open();
    Feed(Record(37.5, 127, 100, GPS_SPEED_KMH));
    EXPECT_EQ(SpeedText(), CString(L"                   100 km/h"));
    Click(IDC_MAP_BTN_SPEED);
    EXPECT_EQ(SpeedText(), CString(L"                   100 km/h")) << "the text changes with the next position";
    Feed(Record(37.5, 127, 100, GPS_SPEED_KMH));
    // 100 km/h is about 62.1 miles per hour, cut to 62. The record below is already in miles and
    // keeps its 100.
    EXPECT_EQ(SpeedText(), CString(L"                   62 Mile"));
    Feed(Record(37.5, 127, 100, GPS_SPEED_MILE));
    EXPECT_EQ(SpeedText(), CString(L"                   100 Mile"));
}

TEST_F(MapDlgTest, PositionsOffTheGlobeAreDropped)
{
    Open();
    // Gives the window a good position first, so the test can tell whether a bad one overwrites
    // it.
    Feed(Record(37.5, 127.25, 30));
    View()->ClearScripts();
    // NaN compares false with every limit, so a check that merely looks for values beyond -90, 90,
    // -180 and 180 would let it through.
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    // The limits themselves are valid, as the case -90, 180 above shows. 180.01 lies just outside,
    // and each pair has one bad value, so both coordinates are checked.
    for (const ST_GPS_DATA& record : { Record(90.5, 10), Record(-91, 10), Record(10, 180.01), Record(10, -200), Record(nan, 10),
             Record(10, nan), Record(inf, 10), Record(10, -inf) }) {
        Feed(record);
    }
    EXPECT_TRUE(Scripts().empty());
    EXPECT_EQ(LabelText(IDC_MAP_STATIC_LAT_VALUE), CString(L"37 \u00B0 30'0.00\" N")) << "the last good position stays";
    EXPECT_NE(traceText().find(L"dropped a position"), std::wstring::npos);
}

TEST_F(MapDlgTest, ACommaDecimalLocaleStillGivesPointsAndTheSameDegrees)
{
    // Checked before the locale changes: trailing zeros in the text make no difference to the
    // degrees.
    EXPECT_EQ(CMapDlg::FormatLatitude(L"37.500000", FALSE), CMapDlg::FormatLatitude(L"37.5", FALSE));
    // The whole locale, numbers included, as a desktop session or a library may set it.
    const CommaDecimalLocale locale;
    MORVEL_REQUIRE_COMMA_LOCALE(locale);
    // Printed with the locale's own decimal sign this would be "37,500000", which is not a number
    // to the page's script.
    EXPECT_EQ(CMapDlg::CoordinateText(37.5), CString(L"37.500000"));
    // 0.120866 degrees are 7.25196 minutes, and 0.25196 minutes are 15.12 seconds. Reading the
    // text with a decimal comma would stop at the point and lose both.
    EXPECT_EQ(CMapDlg::FormatLatitude(L"48.120866", FALSE), CString(L"48 \u00B0 07'15.12\" N"));
    // The window is opened while the comma locale is in force, so its whole path from record to
    // script and label is covered.
    ExpectRecordsBecomeScriptCallsAndDisplays();
}

TEST_F(MapDlgTest, FollowModeAndRefreshAfterFileChangesAndJumps)
{
    Open();
    ASSERT_TRUE(m_map->IsFollowing());
    const std::wstring first = Wrapped(L"updateMap1('37.500000', '127.000000')");

    // Follow mode: a new recording re-initialises the track before its first position.
    m_map->NotifyMovieFileChange();
    Feed(Record(37.5, 127));
    // One record gives both calls: the refresh, then the move to its position.
    EXPECT_EQ(Scripts(), (std::vector<std::wstring> { Wrapped(L"refreshMap()"), first }));

    // A jump clears the track at once; the next position only refreshes, the one after moves.
    View()->ClearScripts();
    // Unlike a file change, the jump runs a script before a record arrives. The refresh then uses
    // up the first record, which is why two are fed here.
    m_map->NotifyPositionJump();
    PumpUntilIdle();
    Feed(Record(37.5, 127));
    Feed(Record(37.5, 127));
    EXPECT_EQ(Scripts(), (std::vector<std::wstring> { Wrapped(L"clearOverlays()"), Wrapped(L"refreshMap()"), first }));

    // Outside follow mode a change or a jump only refreshes, and positions do not centre.
    Click(IDC_MAP_BTN_REPOS);
    // The button toggles, so a test that clicks it depends on the mode it starts from.
    ASSERT_FALSE(m_map->IsFollowing());
    View()->ClearScripts();
    m_map->NotifyMovieFileChange();
    // Three records give three scripts. The first and third are used up by a refresh, and the jump
    // runs no clearOverlays here. The second has a negative latitude, so its updateMap2 call
    // cannot be mistaken for one from the others.
    Feed(Record(37.5, 127));
    Feed(Record(-37.5, 127));
    m_map->NotifyPositionJump();
    Feed(Record(37.5, 127));
    EXPECT_EQ(Scripts(), (std::vector<std::wstring> { Wrapped(L"refreshMap()"), Wrapped(L"updateMap2('-37.500000', '127.000000')"),
                             Wrapped(L"refreshMap()") }));
    Click(IDC_MAP_BTN_REPOS);
    EXPECT_TRUE(m_map->IsFollowing());
}

TEST_F(MapDlgTest, WithoutAConnectionTheOfflinePageShowsAndTheTimerFollowsTheConnection)
{
    // Set before Open, because the window chooses its page while it is being opened.
    net::SetConnectedStateOverride(false);
    TestMap& map = Open();
    // Scripts() is also empty without a view, so this makes the check for no scripts below mean
    // something.
    ASSERT_NE(View(), nullptr);
    EXPECT_FALSE(map.m_bMapOnline);
    ASSERT_EQ(View()->Navigations().size(), 1u);
    EXPECT_TRUE(View()->Navigations()[0].ends_with(L"GuiConfig/notconnect.htm")) << std::string(View()->Navigations()[0].begin(), View()->Navigations()[0].end());
    Feed(Record(37.5, 127, 88));
    // Offline the whole record is dropped, labels and speed included. A page still loading is
    // different: there the displays go on.
    EXPECT_TRUE(Scripts().empty());
    EXPECT_EQ(LabelText(IDC_MAP_STATIC_LAT_VALUE), CString(L""));
    EXPECT_EQ(SpeedText(), CString(L""));

    // Connected again while the offline page shows: the window hides for the main window to
    // replace it.
    map.EnableCheckTimer(TRUE);
    // The timer had to be started by hand, since Open leaves it off when offline.
    net::SetConnectedStateOverride(true);
    // Moves the test's clock by 1000 ms, enough for the timer's next check, without real waiting.
    AdvanceClock(1000);
    PumpUntilIdle();
    EXPECT_FALSE(map.IsWindowVisible());
}

TEST_F(MapDlgTest, LosingTheConnectionSwitchesToTheOfflinePage)
{
    TestMap& map = Open();
    ASSERT_TRUE(map.m_bMapOnline);
    ASSERT_EQ(View()->Navigations().size(), 1u);
    // A copy, so it does not depend on the list of navigations, which grows later in the test.
    const std::wstring page = View()->Navigations()[0];
    EXPECT_TRUE(page.starts_with(L"res://")) << std::string(page.begin(), page.end());
    EXPECT_NE(page.find(L"/180?center="), std::wstring::npos);
    // The empty value directly before the next "&" is how an empty tile address reaches the page,
    // which then shows the plain map.
    EXPECT_NE(page.find(L"&tiles=&"), std::wstring::npos) << "no tiles in tests";
    // Gives the speed a text first, so the empty one after the loss of the connection shows that
    // it was cleared.
    Feed(Record(37.5, 127, 30));
    EXPECT_NE(SpeedText(), CString(L""));

    net::SetConnectedStateOverride(false);
    AdvanceClock(1000);
    PumpUntilIdle();
    EXPECT_FALSE(map.m_bMapOnline);
    // The same browser goes on to the offline page, so this is its second navigation and not a new
    // view.
    ASSERT_EQ(View()->Navigations().size(), 2u);
    EXPECT_TRUE(View()->Navigations()[1].ends_with(L"GuiConfig/notconnect.htm"));
    EXPECT_EQ(LabelText(IDC_MAP_STATIC_LAT_VALUE), CString(L""));
    EXPECT_EQ(SpeedText(), CString(L""));
    // Losing the connection keeps the window open. It is hidden in the opposite case, when the
    // connection comes back.
    EXPECT_TRUE(map.IsWindowVisible());
}

TEST_F(MapDlgTest, ScriptsForAPageStillLoadingAreDroppedAndTraced)
{
    Open(false);
    Feed(Record(37.5, 127));
    EXPECT_TRUE(Scripts().empty());
    // 1 is the browser's "loading" state; scripts wait for 4, "complete".
    EXPECT_NE(traceText().find(L"get_ReadyState=1"), std::wstring::npos);
    EXPECT_NE(LabelText(IDC_MAP_STATIC_LAT_VALUE), CString(L"")) << "the displays go on";
    View()->SetComplete(true);
    Feed(Record(37.5, 127));
    // Exactly one script: the one dropped during loading is not run later.
    EXPECT_EQ(Scripts().size(), 1u);
}

TEST_F(MapDlgTest, TheFirstUpdateOnTheLoadedPageSizesTheMapElementToTheBrowser)
{
    TestMap& map = Open(false);
    // This record comes while the page is loading and must not use up the one sizing call.
    Feed(Record(37.5, 127));
    View()->SetComplete(true);
    Feed(Record(37.5, 127));
    Feed(Record(37.5, 127));
    CRect client;
    map.GetClientRect(&client);
    std::vector<std::wstring> sizes;
    // Reads the view's own list, because Scripts() filters out the very call this test is about.
    for (const std::wstring& script : View()->Scripts())
        if (script.find(L"change_screen") != std::wstring::npos)
            sizes.push_back(script);
    CString expected;
    // For a client area of 400 by 300 the page is told 395 by 211. The browser control itself
    // measures 394 by 214, so the two sizes must not be mixed up.
    expected.Format(L"change_screen('%d', '%d')", client.Width() - 5, client.Height() - 89);
    EXPECT_EQ(sizes, std::vector<std::wstring> { Wrapped(expected.GetString()) }) << "once, when the page has loaded";
}

TEST_F(MapDlgTest, TheBrowserSitsBelowTheTitleAndNeverGetsANegativeSize)
{
    TestMap& map = Open();
    CRect client;
    map.GetClientRect(&client);
    CRect browser;
    map.m_pGoogleMap->GetWindowRect(&browser);
    // GetWindowRect gives screen coordinates, and the expected rectangle is relative to the map
    // window.
    map.ScreenToClient(&browser);
    // The margins are 2 on the left, 36 above, 4 on the right and 50 below, which makes the
    // browser 6 narrower and 86 lower than the client area.
    EXPECT_EQ(browser, CRect(2, 36, client.Width() - 4, client.Height() - 50));
    // With those margins 3 by 40 would give -3 by -46, so both sides have to be held at 0.
    map.SetViewerPos(0, 0, 3, 40);
    map.m_pGoogleMap->GetWindowRect(&browser);
    EXPECT_EQ(browser.Width(), 0);
    EXPECT_EQ(browser.Height(), 0);
}

TEST_F(MapDlgTest, ADragNearAWorkAreaEdgeSnapsToIt)
{
    // The first rectangle is the whole monitor, the second its work area, which leaves 40 rows
    // free at the bottom.
    SetMonitors({ MonitorDesc { { 0, 0, 1600, 900 }, { 0, 0, 1600, 860 } } });
    TestMap& map = Open();
    // The two zeros for the size are ignored because of SWP_NOSIZE.
    map.SetWindowPos(nullptr, 400, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    CRect window;
    map.GetWindowRect(&window);
    const CPoint grip(100, 10);
    // The press starts the system's move loop; the test plays the loop's part itself.
    map.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grip.x, grip.y));
    MSG posted {};
    // Taking the message out of the queue matters: if it were dispatched, the system's move loop
    // would start and wait for mouse input.
    EXPECT_TRUE(PeekMessageW(&posted, map.GetSafeHwnd(), WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE));
    EXPECT_EQ(posted.wParam, static_cast<WPARAM>(HTCAPTION));

    // The cursor near the left edge: the window follows it and sticks to the edge.
    MouseMove({ 12 + grip.x, 300 + grip.y });
    PumpUntilIdle();
    // The cursor is at 112, 310, which is the grip 100, 10 inside a window at 12, 300. That leaves
    // the window 12 pixels from the left edge.
    CRect proposed(12, 300, 12 + window.Width(), 300 + window.Height());
    // WM_MOVING passes the proposed rectangle by address, and the handler snaps the window by
    // changing it in place.
    map.SendMessage(WM_MOVING, WMSZ_LEFT, reinterpret_cast<LPARAM>(&proposed));
    EXPECT_EQ(proposed.left, 0);
    // The window must be shifted, not stretched: moving just the left side would make it 12 pixels
    // wider.
    EXPECT_EQ(proposed.Width(), window.Width());

    // Far from every edge the rectangle stays as proposed.
    MouseMove({ 500 + grip.x, 200 + grip.y });
    PumpUntilIdle();
    CRect free(500, 200, 500 + window.Width(), 200 + window.Height());
    map.SendMessage(WM_MOVING, WMSZ_LEFT, reinterpret_cast<LPARAM>(&free));
    EXPECT_EQ(free, CRect(500, 200, 500 + window.Width(), 200 + window.Height()));
}

TEST_F(MapDlgTest, BtnFullMaximisesAndRestoresWithTheBrowserAndThePageFollowing)
{
    SetMonitors({ MonitorDesc { { 0, 0, 1600, 900 }, { 0, 0, 1600, 860 } } });
    TestMap& map = Open();
    CRect normal;
    map.GetWindowRect(&normal);
    auto browserSize = [&map] {
        CRect browser;
        map.m_pGoogleMap->GetWindowRect(&browser);
        return browser.Size();
    };
    // Looks at the last script alone, because one change of size may run the call more than once
    // and the final size is what counts.
    auto sizedTo = [this](const CRect& client) {
        CString call;
        call.Format(L"change_screen('%d', '%d')", client.Width() - 5, client.Height() - 89);
        const auto& scripts = View()->Scripts();
        return !scripts.empty() && scripts.back() == Wrapped(call.GetString());
    };

    Click(IDC_MAP_BTN_FULL);
    ASSERT_TRUE(map.IsZoomed());
    CRect client;
    map.GetClientRect(&client);
    EXPECT_GT(client.Width(), normal.Width());
    // The control and the page's element both follow the new client area, each with the margins it
    // has in the normal window.
    EXPECT_EQ(browserSize(), CSize(client.Width() - 6, client.Height() - 86));
    EXPECT_TRUE(sizedTo(client));

    Click(IDC_MAP_BTN_FULL);
    EXPECT_FALSE(map.IsZoomed());
    map.GetClientRect(&client);
    // A client width can equal the old window width because the window has no side borders.
    EXPECT_EQ(client.Width(), normal.Width());
    EXPECT_EQ(browserSize(), CSize(client.Width() - 6, client.Height() - 86));
    EXPECT_TRUE(sizedTo(client));
}

TEST_F(MapDlgTest, ReloadingTheSkinKeepsTheFollowImage)
{
    TestMap& map = Open();
    // Turns follow mode off, so the reload is tested with a state that differs from the one a new
    // window starts with.
    Click(IDC_MAP_BTN_REPOS);
    map.ReloadSkin();
    PumpUntilIdle();
    EXPECT_FALSE(map.IsFollowing());
    EXPECT_TRUE(map.IsWindowVisible());
    Feed(Record(37.5, 127, 10));
    // updateMap2 is the call that does not centre the map, so the mode itself has survived and not
    // just the button's image.
    EXPECT_EQ(Scripts().back(), Wrapped(L"updateMap2('37.500000', '127.000000')"));
}

TEST_F(MapDlgTest, KeysAreDroppedAndAltF4Minimises)
{
    TestMap& map = Open();
    for (int key : { VK_ESCAPE, VK_RETURN }) {
        MSG press { map.GetSafeHwnd(), WM_KEYDOWN, static_cast<WPARAM>(key), 0, 0, {} };
        EXPECT_TRUE(map.PreTranslateMessage(&press));
    }
    // A close request might be posted rather than sent, so the queue is emptied before the window
    // is checked.
    PumpUntilIdle();
    EXPECT_TRUE(map.IsWindowVisible()) << "Escape and Enter do nothing";
    MSG altF4 { map.GetSafeHwnd(), WM_SYSKEYDOWN, VK_F4, 0, 0, {} };
    EXPECT_TRUE(map.PreTranslateMessage(&altF4));
    EXPECT_TRUE(map.IsIconic());
}

TEST_F(MapDlgTest, ExitHidesTheWindowAndAsksTheMainWindowToDeleteIt)
{
    // The exit button and the settings dialog's exit take the same way out.
    for (bool fromSettings : { false, true }) {
        SCOPED_TRACE(fromSettings ? "settings dialog" : "exit button");
        CWinApp app;
        OwnerWindow owner;
        ASSERT_TRUE(owner.CreateEx(0, L"Static", L"main", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        // The map is created without a parent and reaches its owner through the application's main
        // window.
        app.m_pMainWnd = &owner;
        TestMap& map = Open();
        if (fromSettings) {
            // Goes through the interface, as the settings dialog does, which knows nothing of the
            // map's class.
            static_cast<ISettingMapWindow&>(map).ExitMapWindow();
            PumpUntilIdle();
        } else
            Click(IDC_MAP_BTN_EXIT);
        // The window is hidden, not destroyed. The owner here just records the request, so the
        // deleting is left to the next Open or to TearDown.
        EXPECT_FALSE(map.IsWindowVisible());
        EXPECT_FALSE(owner.mapEnabled);
        EXPECT_EQ(owner.commands, std::vector<UINT> { ID_DELETE_MAP_DLG });
        // Cleared before the owner goes away. The owner was declared last and is destroyed first,
        // and the application would be left with a dangling pointer.
        app.m_pMainWnd = nullptr;
        owner.DestroyWindow();
    }
}

TEST_F(MapDlgTest, TheSettingsDialogHidesShowsAndReskinsTheWindow)
{
    TestMap& map = Open();
    // The calls below go through this interface, while the results are read from the window
    // itself.
    ISettingMapWindow& seen = map;
    map.ShowWindow(SW_HIDE);
    seen.ShowMapWindow();
    EXPECT_TRUE(map.IsWindowVisible());
    Click(IDC_MAP_BTN_REPOS);
    seen.ReloadMapSkin();
    PumpUntilIdle();
    EXPECT_FALSE(map.IsFollowing()) << "a skin reload keeps the follow mode";
    EXPECT_TRUE(map.IsWindowVisible());
}

TEST_F(MapDlgTest, TheCapturedPictureIsAPackedDibOfTheSizeAsked)
{
    TestMap& map = Open();
    // Zero and negative sizes are refused, and so are sizes too large in one direction, whatever
    // the other one is.
    for (auto [cx, cy] : { std::pair { 0, 100 }, { 100, 0 }, { -5, 10 }, { 100000, 10 }, { 10, 40000 } })
        EXPECT_EQ(map.CaptureMapImage(cx, cy), nullptr) << cx << " x " << cy;
    BYTE* dib = map.CaptureMapImage(64, 48);
    ASSERT_NE(dib, nullptr);
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(dib);
    // 40 bytes is the size of a BITMAPINFOHEADER. In a packed DIB the pixels follow the header in
    // the same block; 64 by 48 at 32 bits are 12288 bytes.
    EXPECT_EQ(header->biSize, 40u);
    EXPECT_EQ(header->biWidth, 64);
    EXPECT_EQ(header->biHeight, 48);
    EXPECT_EQ(header->biBitCount, 32);
    // The caller owns the picture. It comes as a pointer into a locked global block, so the handle
    // is looked up again, unlocked and then freed.
    HGLOBAL block = GlobalHandle(dib);
    GlobalUnlock(block);
    GlobalFree(block);

    // This window is never created, so it has no browser to take a picture from.
    CMapDlg never;
    EXPECT_EQ(never.CaptureMapImage(64, 48), nullptr) << "no browser, no picture";
}

TEST_F(MapDlgTest, TheWindowIsCompleteInEveryDefaultSkin)
{
    const auto reads = skins::testing::ExpectSkinComplete([] {
        CMapDlg map;
        ASSERT_TRUE(map.Create(CMapDlg::IDD));
        map.DestroyWindow();
    });
    // Guards against a check that passes because the window read nothing from the skin.
    EXPECT_FALSE(reads.empty());
}

TEST_F(MapDlgTest, TheWindowAsTheScreenShowsItInEverySkin)
{
    for (const std::wstring& skin : skins::testing::DefaultSkinNames()) {
        const std::string name(skin.begin(), skin.end());
        SCOPED_TRACE(name);
        gf_SetThemePath(skins::testing::DefaultSkinFolder(skin));
        TestMap& map = Open();
        // No record has been fed, so the picture shows the window as it stands after opening. Each
        // skin has its own expected file.
        EXPECT_TRUE(MatchesSnapshot(map.GetSafeHwnd(), std::string(PLAYER_EXPECTED_DIR) + "/map_window_" + name + ".png"));
        // Closed before the next pass changes the skin path, so a window never lives through a
        // change of skin here.
        map.DestroyWindow();
        PumpUntilIdle();
    }
}

} // namespace
} // namespace morvel::testing
