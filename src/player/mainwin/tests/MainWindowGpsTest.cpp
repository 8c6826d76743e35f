// Positions and G-sensor samples of the user-data records of a playing recording: records made
// as the camera writes them go through the engine's scanner, the main window reads them on its
// own thread, opens the map on the first fix and hands the samples to the graph window.
#include "PlayingMainWindow.h"

#include "GpsData.h"
#include "GraphDlg.h"
#include "MapDlg.h"
#include "ResourceIds.h"
#include "SeiScan.h"
#include "ThemePath.h"
#include "net/ConnectedState.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace player::testing {
namespace {

// One H.264 SEI unit with a user-data message of `size` payload bytes: a 16-byte identifier and
// a position record with the fix flag, a position and the three G-sensor values.
std::vector<uint8_t> SeiUnit(int size, bool fix, double gx, double gy, double gz)
{
    std::vector<uint8_t> payload(size_t(size), 0x11);
    if (size >= 98) {
        ST_GPS_DATA record {};
        record.byFix = fix ? 1 : 0;
        record.dLatitude = 37.5;
        record.dLongitude = 127.0;
        record.dSpeed = 42;
        record.dGSensorX = gx;
        record.dGSensorY = gy;
        record.dGSensorZ = gz;
        std::memcpy(payload.data() + 16, &record, sizeof record);
    }
    // Payload type 5, its size, the payload and the stop bit.
    std::vector<uint8_t> rbsp(payload.size() + 3);
    rbsp[0] = 5;
    rbsp[1] = uint8_t(size);
    std::copy(payload.begin(), payload.end(), rbsp.begin() + 2);
    rbsp.back() = 0x80;
    std::vector<uint8_t> unit { 0, 0, 0, 1, 0x06 };
    int zeros = 0;
    for (uint8_t byte : rbsp) {
        if (zeros >= 2 && byte <= 3) {
            unit.push_back(3);
            zeros = 0;
        }
        unit.push_back(byte);
        zeros = byte == 0 ? zeros + 1 : 0;
    }
    return unit;
}

class MainWindowGps : public PlayingMainWindowTest {
protected:
    void SetUp() override
    {
        PlayingMainWindowTest::SetUp();
        morvel::net::SetConnectedStateOverride(false);
    }
    void TearDown() override
    {
        morvel::net::SetConnectedStateOverride(std::nullopt);
        PlayingMainWindowTest::TearDown();
    }
    void Deliver(int size, bool fix, double gx, double gy = 0.5, double gz = -0.5)
    {
        const std::vector<uint8_t> unit = SeiUnit(size, fix, gx, gy, gz);
        scan_sei_user_data(unit.data(), unit.size());
        PumpUntilIdle();
    }
    CGraphDlg* Graph() const { return dynamic_cast<CGraphDlg*>(m_window->m_pGraphDlg); }
    CMapDlg* Map() const { return dynamic_cast<CMapDlg*>(m_window->m_pMapDlg); }
};

TEST_F(MainWindowGps, GraphPopupAndDurationDecideTheGraphWindow)
{
    struct Case {
        const char* what;
        const wchar_t* popup; // null: an empty value, read as missing
        bool playing;
        bool graph;
    } const cases[] = {
        { "GraphPopup 1 with a recording", L"1", true, true },
        { "GraphPopup missing: on, as the settings dialog shows it", nullptr, true, true },
        { "GraphPopup 0 deletes the graph of the last recording", L"0", true, false },
        { "GraphPopup 1 without a duration", L"1", false, false },
    };
    Play(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gf_WriteIni(L"info.ini", L"Environment", L"GraphPopup", c.popup ? CString(c.popup) : CString());
        if (!c.playing)
            m_window->m_pPlayer->CloseAll();
        EXPECT_EQ(m_window->InitGraphData(-1), 0);
        EXPECT_EQ(Graph() != nullptr, c.graph);
        if (c.graph) {
            EXPECT_EQ(Graph()->m_nTotalSeconds, 12);
            EXPECT_EQ(Graph()->m_nMode, 0) << "samples from user-data records";
            EXPECT_EQ(m_window->m_SeiSamples.Capacity(), 12);
            CRect graph, client;
            Graph()->GetWindowRect(&graph);
            m_window->GetClientRect(&client);
            m_window->ClientToScreen(&client);
            EXPECT_EQ(graph.left, client.right);
            EXPECT_EQ(graph.bottom, client.bottom);
        }
    }
    EXPECT_EQ(m_window->InitGraphData(7), 0) << "no graph window: nothing to refuse";
}

TEST_F(MainWindowGps, TheSettingsCloseTheGraphAndTheNextPlayOpensANewOne)
{
    // A fresh account: no info.ini at all.
    Play(false);
    ASSERT_EQ(m_window->InitGraphData(-1), 0);
    ASSERT_TRUE(Graph());
    EXPECT_TRUE(Graph()->IsWindowVisible());

    m_window->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BTN_SETTINGS, BN_CLICKED), 0);
    ASSERT_NE(m_window->m_pSettingDlg, nullptr);
    EXPECT_EQ(Graph(), nullptr) << "the settings button ends the graph window";
    m_window->SendMessage(WM_USER_SETTING_DLG_CLOSED);
    ASSERT_EQ(m_window->m_pSettingDlg, nullptr);

    Play(false);
    ASSERT_EQ(m_window->InitGraphData(-1), 0);
    ASSERT_TRUE(Graph());
    EXPECT_TRUE(Graph()->IsWindowVisible()) << "the next play shows a new graph";
}

TEST_F(MainWindowGps, UserDataSamplesReachTheGraphAndBadOnesAreDropped)
{
    gf_WriteIni(L"info.ini", L"Environment", L"GraphPopup", L"1");
    Play(false);
    ASSERT_EQ(m_window->InitGraphData(-1), 0);
    ASSERT_TRUE(Graph());
    struct Case {
        const char* what;
        int size;
        double gx;
        int count; // samples stored afterwards
    } const cases[] = {
        { "1.9 g is stored", 98, 1.9, 1 },
        { "2.0 g is not", 98, 2.0, 1 },
        { "-2.5 g is not", 98, -2.5, 1 },
        { "not a number is not", 98, std::nan(""), 1 },
        { "a record shorter than 98 bytes is ignored", 60, 0.5, 1 },
        { "a longer record is read", 200, -0.25, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Deliver(c.size, false, c.gx);
        EXPECT_EQ(m_window->m_SeiSamples.Count(), c.count);
    }
    EXPECT_FLOAT_EQ(m_window->m_SeiSamples.X()[0], 1.9f);
    EXPECT_FLOAT_EQ(m_window->m_SeiSamples.X()[1], -0.25f);
    EXPECT_EQ(m_window->m_pMapDlg, nullptr) << "no fix, no map";

    // A seek to second 1 collects anew from there; one past the end stays inside the arrays.
    m_window->MarkSeiSamplesAfterSeek(1);
    EXPECT_EQ(m_window->m_SeiSamples.Count(), 1);
    EXPECT_FLOAT_EQ(m_window->m_SeiSamples.X()[1], SeiSamples::kMissing);
    m_window->MarkSeiSamplesAfterSeek(500);
    EXPECT_EQ(m_window->m_SeiSamples.Count(), 12);
    Deliver(98, false, 0.5);
    EXPECT_EQ(m_window->m_SeiSamples.Count(), 12) << "a full array stores nothing";
}

TEST_F(MainWindowGps, TheFirstFixOpensTheMapUntilTheUserClosesIt)
{
    // The map window tells the application's main window when it closes.
    CWinApp app;
    app.m_pMainWnd = m_window.get();
    Play(false);
    m_window->m_bGpsPopup = TRUE;
    m_window->m_bMapEnabled = TRUE;
    m_window->m_bMovieFileChanged = TRUE;
    Deliver(98, false, 0.1);
    EXPECT_EQ(m_window->m_pMapDlg, nullptr);
    Deliver(98, true, 0.1);
    ASSERT_TRUE(Map());
    EXPECT_TRUE(Map()->IsWindowVisible());
    EXPECT_FALSE(m_window->m_bMovieFileChanged) << "the map was told of the new recording";
    CRect map, client;
    Map()->GetWindowRect(&map);
    m_window->GetClientRect(&client);
    m_window->ClientToScreen(&client);
    EXPECT_EQ(map.TopLeft(), CPoint(client.right, client.top));

    // Closed by the user: later fixes of the same recording do not open it again.
    Map()->OnBnClickedBtnExit();
    PumpUntilIdle();
    EXPECT_EQ(m_window->m_pMapDlg, nullptr);
    EXPECT_FALSE(m_window->m_bMapEnabled);
    Deliver(98, true, 0.1);
    EXPECT_EQ(m_window->m_pMapDlg, nullptr);

    // A recording with a metadata track would win; without one, GpsPopup off keeps the map shut.
    m_window->m_bMapEnabled = TRUE;
    m_window->m_bGpsPopup = FALSE;
    Deliver(98, true, 0.1);
    EXPECT_EQ(m_window->m_pMapDlg, nullptr);
    app.m_pMainWnd = nullptr;
}

} // namespace
} // namespace player::testing
