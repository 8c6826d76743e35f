// The map window with WebKit on a real X11 screen (an Xvfb server of the test's own): the map
// page's functions and globals, the captured picture of a track on the plain background, the
// page in place in the window, and a drag that snaps to the work area. No tiles are loaded.
// Skips when Xvfb or xdotool is missing.
#include "MapDlg.h"

#include "DefaultSkins.h"
#include "MapServiceSettings.h"
#include "MapTestSettings.h"
#include "ProgramResources.h"
#include "ResourceIds.h"
#include "ThemePath.h"
#include "net/ConnectedState.h"
#include "start/PlatformStart.h"
#include "user/SystemDrag.h"
#include "testing/GtkScreenTest.h"
#include "web/WebKitView.h"
#include "web/WebView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <locale>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace morvel::testing {
namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;
const std::string kCapture = std::string(PLAYER_EXPECTED_DIR) + "/map_capture.png";

// A track of 20 points along a curve north-east of the default centre.
ST_GPS_DATA TrackPoint(int i)
{
    ST_GPS_DATA record {};
    record.byFix = 1;
    record.dLatitude = 37.5665 + 0.00022 * i + 0.0003 * std::sin(i / 3.0);
    record.dLongitude = 126.978 + 0.0003 * i;
    record.dSpeed = 40 + i;
    return record;
}

class MapScreenTest : public GtkScreenTest {
protected:
    static void SetUpTestSuite()
    {
        StartPlatform();
        RegisterProgramResources();
        StartScreen(kScreenWidth, kScreenHeight);
        if (s_backend)
            web::UseWebKitOnScreen();
    }
    static void TearDownTestSuite()
    {
        web::InstallWebViewFactory({});
        GtkScreenTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        GtkScreenTest::SetUp();
        if (IsSkipped())
            return;
        m_settings.emplace();
    }
    void TearDown() override
    {
        const HWND shown = m_map ? m_map->GetSafeHwnd() : nullptr;
        if (shown)
            m_map->DestroyWindow();
        m_map.reset();
        if (!IsSkipped()) {
            EXPECT_TRUE(PumpUntil([&] { return !s_backend->IsOnScreen(shown); }));
        }
        m_settings.reset();
    }

    // The map window as the main window opens it, with its page loaded and its map made.
    CMapDlg& Open()
    {
        m_map = std::make_unique<CMapDlg>();
        EXPECT_TRUE(m_map->Create(CMapDlg::IDD));
        m_map->SetWindowPos(nullptr, 200, 120, 640, 440, SWP_NOZORDER | SWP_NOACTIVATE);
        CRect client;
        m_map->GetClientRect(&client);
        m_map->SetViewerPos(0, 0, client.Width(), client.Height());
        m_map->ShowWindow(SW_SHOW);
        m_map->InitializeMapScript();
        EXPECT_TRUE(PumpUntil([this] { return View() && View()->IsComplete(); })) << "the page loads";
        EXPECT_TRUE(PumpUntil([this] { return Eval(L"g_isMapLoaded") == "true"; })) << "the map service calls initialize";
        EXPECT_TRUE(PumpUntil([this] { return ServerShowsWherePlaced(m_map->GetSafeHwnd()); }));
        return *m_map;
    }
    web::WebView* View() const { return m_map && m_map->m_pGoogleMap ? m_map->m_pGoogleMap->View() : nullptr; }
    std::string Eval(const std::wstring& script) const
    {
        web::WebView* view = View();
        return view ? view->Evaluate(script, 5000).value_or("<error>") : "<no view>";
    }
    // Hands the window the track's points one by one, each once the page holds the one before:
    // the window shows the position it holds when it serves its posted update, so a point handed
    // on before that would take the place of the one before. The page starts without a previous
    // point.
    void SendTrack(CMapDlg& map, int points)
    {
        for (int i = 0; i < points; ++i) {
            const ST_GPS_DATA record = TrackPoint(i);
            map.SetGpsData(&record);
            std::wostringstream shown;
            shown.imbue(std::locale::classic());
            shown << std::setprecision(9) << L"g_polyline.length === " << i << L" && Math.abs(Number(g_preLat) - " << record.dLatitude
                  << L") < 1e-5";
            ASSERT_TRUE(PumpUntil([&] { return Eval(shown.str()) == "true"; })) << "point " << i << ": " << Eval(L"g_preLat");
        }
    }
    // True once the page has drawn a frame after every script run so far.
    bool PageDrawn()
    {
        Eval(L"window.testDrawn = false; requestAnimationFrame(function () { requestAnimationFrame(function () { window.testDrawn = true; }); })");
        return PumpUntil([this] { return Eval(L"window.testDrawn") == "true"; });
    }

    std::unique_ptr<CMapDlg> m_map;
    std::optional<MapTestSettings> m_settings;
};

TEST_F(MapScreenTest, PageFunctionsDrawTheMarkerAndTheTrack)
{
    Open();
    EXPECT_EQ(Eval(L"getComputedStyle(document.documentElement).overflow"), "\"hidden\"") << "the body's scroll=\"no\" holds";
    // Calls before the map exists do nothing and raise nothing.
    EXPECT_EQ(Eval(L"(function () { var loaded = g_isMapLoaded; g_isMapLoaded = false;"
                   L" updateMap1('37.5', '127'); updateMap2('37.5', '127'); refreshMap(); clearOverlays(); setCenter('1', '1');"
                   L" var nothing = g_marker === null && g_preLat === null && !g_mapCentering && g_polyline.length === 0;"
                   L" g_isMapLoaded = loaded; return nothing; })()"),
        "true");

    // The first valid position puts a marker and no segment; the second adds one.
    Eval(L"updateMap1('37.500000', '127.000000')");
    EXPECT_EQ(Eval(L"g_marker !== null && g_polyline.length"), "0");
    EXPECT_TRUE(PumpUntil([this] { return Eval(L"g_marker._layer._icon.complete && g_marker._layer._icon.naturalWidth") == "32"; }))
        << "the marker picture res:/PNG/#195 loads";
    EXPECT_EQ(Eval(L"g_marker._layer._icon.width"), "24");
    Eval(L"updateMap1('37.501000', '127.001000')");
    EXPECT_EQ(Eval(L"g_polyline.length"), "1");
    EXPECT_EQ(Eval(L"polyline === g_polyline[0] && g_polyline[0].getMap() === g_map"), "true");
    EXPECT_EQ(Eval(L"g_map.getCenter().lat().toFixed(3)"), "\"37.501\"") << "follow mode centres";

    // Zero texts draw nothing and keep the previous point.
    Eval(L"updateMap1('0.000000', '0.000000')");
    EXPECT_EQ(Eval(L"g_polyline.length + ' ' + g_preLat"), "\"1 37.501000\"");

    // After refreshMap the next position is centred even without follow mode, unjoined.
    Eval(L"refreshMap()");
    EXPECT_EQ(Eval(L"g_polyline.length + ' ' + g_preLat + ' ' + g_mapCentering"), "\"0 null true\"");
    Eval(L"updateMap2('35.100000', '129.000000')");
    EXPECT_EQ(Eval(L"g_map.getCenter().lat().toFixed(3) + ',' + g_map.getCenter().lng().toFixed(3)"), "\"35.100,129.000\"");
    EXPECT_EQ(Eval(L"g_polyline.length"), "0");
    Eval(L"updateMap2('35.200000', '129.100000')");
    EXPECT_EQ(Eval(L"g_map.getCenter().lat().toFixed(3)"), "\"35.100\"") << "updateMap2 alone does not centre";
    EXPECT_EQ(Eval(L"g_polyline.length"), "1");

    // A segment's width follows the zoom when it is made.
    EXPECT_EQ(Eval(L"g_map.getZoom() + ' ' + g_polyline[0].strokeWeight"), "\"15 8\"");
    Eval(L"g_map.setZoom(10); updateMap2('35.300000', '129.200000')");
    Eval(L"g_map.setZoom(5); updateMap2('35.400000', '129.300000')");
    EXPECT_EQ(Eval(L"g_polyline.map(function (p) { return p._layer.options.weight; }).join(',')"), "\"8,3,3\"");

    // The map element follows change_screen; a second map replaces the first.
    Eval(L"change_screen('300', '200')");
    EXPECT_EQ(Eval(L"document.getElementById('g_map_canvas').offsetWidth"), "300");
    EXPECT_EQ(Eval(L"initialize(); document.querySelectorAll('.leaflet-map-pane').length"), "1");
    // Calls the page does not have are dropped by the window's wrapper.
    EXPECT_EQ(Eval(L"try {MoveMarkers('1','2');} catch (e) {} 'still running'"), "\"still running\"");
}

// The committed picture's pixels may differ from the new one's by this much per channel, on at
// most this share of the pixels (antialiasing of the track and the marker's edges).
constexpr int kChannelTolerance = 48;
constexpr double kDifferentShare = 0.01;

::testing::AssertionResult MatchesPicture(const std::vector<uint32_t>& pixels, int width, int height, const std::string& path)
{
    auto save = [&](const std::string& to) { SavePixelsPng(pixels, width, height, to); };
    if (std::getenv("MORVEL_UPDATE_SNAPSHOTS")) {
        save(path);
        return ::testing::AssertionSuccess();
    }
    const auto expected = LoadPng(path);
    if (!expected)
        return ::testing::AssertionFailure() << "no picture " << path;
    const int ew = expected->width, eh = expected->height;
    long different = 0;
    if (ew == width && eh == height && expected->pixels.size() == pixels.size()) {
        for (size_t i = 0; i < pixels.size(); ++i) {
            const uint32_t a = expected->pixels[i], b = pixels[i];
            for (int shift = 0; shift < 24; shift += 8)
                if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > kChannelTolerance) {
                    ++different;
                    break;
                }
        }
    }
    if (ew == width && eh == height && different <= kDifferentShare * width * height)
        return ::testing::AssertionSuccess();
    const std::string actual = ::testing::TempDir() + "map_capture_actual.png";
    save(actual);
    return ::testing::AssertionFailure() << different << " pixels differ from " << path << " (" << ew << " x " << eh << " against " << width
                                         << " x " << height << "); the new picture is " << actual;
}

TEST_F(MapScreenTest, TheCapturedMapShowsTheTrackOnThePlainBackground)
{
    CMapDlg& map = Open();
    // The window has shown a position before the recording starts: its page fills the browser.
    const ST_GPS_DATA start = TrackPoint(0);
    map.SetGpsData(&start);
    ASSERT_TRUE(PumpUntil([this] {
        return Eval(L"g_map._leaflet.getSize().x === document.getElementById('g_map_canvas').clientWidth"
                    L" && g_map._leaflet.getSize().x > 545") == "true";
    }));
    map.NotifyMovieFileChange();
    ASSERT_TRUE(PumpUntil([this] { return Eval(L"g_preLat === null && g_mapCentering") == "true"; })) << "the page starts a new track";
    SendTrack(map, 20);
    ASSERT_TRUE(PumpUntil([this] { return Eval(L"g_polyline.length") == "19"; }));
    ASSERT_TRUE(PumpUntil([this] { return Eval(L"g_marker._layer._icon.complete") == "true"; }));
    ASSERT_TRUE(PageDrawn());

    constexpr int width = 320, height = 240;
    BYTE* dib = map.CaptureMapImage(width, height);
    ASSERT_NE(dib, nullptr);
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(dib);
    ASSERT_EQ(header->biWidth, width);
    ASSERT_EQ(header->biHeight, height);
    // Bottom-up rows after the 40-byte header.
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    const auto* rows = reinterpret_cast<const uint32_t*>(dib + header->biSize);
    for (int y = 0; y < height; ++y)
        std::copy_n(rows + static_cast<ptrdiff_t>(height - 1 - y) * width, width, pixels.begin() + static_cast<ptrdiff_t>(y) * width);
    HGLOBAL block = GlobalHandle(dib);
    GlobalUnlock(block);
    GlobalFree(block);

    int track = 0;
    for (uint32_t pixel : pixels)
        track += (pixel & 0xFFFFFF) == 0xF000F0;
    EXPECT_GT(track, 100) << "the track's colour shows";
    EXPECT_TRUE(MatchesPicture(pixels, width, height, kCapture));
}

TEST_F(MapScreenTest, TheWindowShowsThePageInPlaceAndSnapsToTheWorkArea)
{
    CMapDlg& map = Open();
    SendTrack(map, 20);
    ASSERT_TRUE(PumpUntil([this] { return Eval(L"g_polyline.length") == "19"; }));

    // The browser's place on the screen shows the page: the plain background and the track
    // (WebKit draws the page on the screen a little after it has run the scripts).
    CRect browser;
    map.m_pGoogleMap->GetWindowRect(&browser);
    std::vector<uint32_t> screen;
    int track = 0, background = 0;
    PumpUntil([&] {
        screen = s_backend->CaptureScreen(browser);
        track = background = 0;
        for (uint32_t pixel : screen) {
            track += (pixel & 0xFFFFFF) == 0xF000F0;
            background += (pixel & 0xFFFFFF) == 0xDDDDDD;
        }
        return track > 100 && background > static_cast<int>(screen.size() / 2);
    });
    ASSERT_EQ(screen.size(), static_cast<size_t>(browser.Width()) * browser.Height());
    EXPECT_GT(track, 100);
    EXPECT_GT(background, static_cast<int>(screen.size() / 2));
    if (HasFailure())
        SavePixelsPng(screen, browser.Width(), browser.Height(), ::testing::TempDir() + "map_screen_actual.png");

    // A drag by the title strip to within 20 pixels of the work area's left and top edges.
    CRect before;
    map.GetWindowRect(&before);
    const CPoint grab(before.left + 120, before.top + 12);
    Xdotool(MoveTo(grab) + " mousedown 1");
    // The window starts the system's move when it serves the press, from where the pointer is
    // then: moves served before it would not carry the window.
    const bool moving = PumpUntil([] { return SystemDrag::Active(); });
    if (!moving)
        Xdotool("mouseup 1");
    ASSERT_TRUE(moving) << "the press on the title strip starts no move";
    for (int step = 1; step <= 10; ++step)
        Xdotool(MoveTo(CPoint(grab.x - (before.left - 9) * step / 10, grab.y - (before.top - 11) * step / 10)));
    Xdotool("mouseup 1");
    ASSERT_TRUE(PumpUntil([] { return !SystemDrag::Active(); })) << "the release ends the move";
    CRect after;
    ASSERT_TRUE(PumpUntil([&] {
        map.GetWindowRect(&after);
        return after.left == 0 && after.top == 0;
    })) << "the window stands at " << after.left << "," << after.top;
    EXPECT_EQ(after.Size(), before.Size());
}

} // namespace
} // namespace morvel::testing
