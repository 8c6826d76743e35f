// The G-sensor window: counters and value texts, the plot's scale, series shown and hidden,
// attached samples with gaps, inputs out of range, a window kept for the next recording, keys,
// and the window as the screen shows it.
#include "GraphDlg.h"

#include "DefaultSkins.h"
#include "FixtureSkin.h"
#include "ProgramResources.h"
#include "ResourceIds.h"
#include "ThemeButton.h"
#include "ThemePath.h"
#include "testing/PlatformTest.h"
#include "testing/Snapshot.h"

#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace morvel::testing {
namespace {

// The plot tests find a curve by exact pixel colour, so these values must equal what the window
// paints for its X, Y and Z series. A pixel blended with the background does not count as part of
// a curve.
constexpr uint32_t kColourX = 0xFFFF5A00;
constexpr uint32_t kColourY = 0xFF7EF00F;
constexpr uint32_t kColourZ = 0xFF1EC7FF;

// Makes PreTranslateMessage callable from the tests, so a key message can be handed over directly
// and its return value checked.
class TestGraph : public CGraphDlg {
public:
    using CGraphDlg::PreTranslateMessage;
};

// Holds one graph window at a time. A test opens it, fills it with samples, moves the position and
// then reads either the texts or the pixels of the plot control. The skin path is global state, so
// it is saved before each test and put back afterwards.
class GraphDlgTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        RegisterProgramResources();
        // Saved before the switch to the black skin. Some tests change the path again, and
        // TearDown restores this value whatever they left.
        m_theme = g_strThemePath;
        gf_SetThemePath(skins::testing::DefaultSkinFolder(L"black"));
    }
    void TearDown() override
    {
        // A test may have destroyed its window already, and then the handle is null. Otherwise the
        // window goes first, while its object still exists to handle the closing messages.
        if (m_graph && m_graph->GetSafeHwnd())
            m_graph->DestroyWindow();
        m_graph.reset();
        // Messages left over from the closed window are handled before the skin path changes under
        // them.
        PumpUntilIdle();
        gf_SetThemePath(m_theme);
        PlatformTest::TearDown();
    }

    // Replaces the window of an earlier call, so a reference returned before is dead after the
    // next Open. The sample mode is left to the caller: FillOwn sets 1, the tests with attached
    // arrays set 0.
    TestGraph& Open(int totalSeconds)
    {
        m_graph = std::make_unique<TestGraph>();
        EXPECT_TRUE(m_graph->Create(CGraphDlg::IDD));
        m_graph->ShowWindow(SW_SHOW);
        m_graph->m_bRestart = TRUE;
        m_graph->m_nTotalSeconds = totalSeconds;
        PumpUntilIdle();
        return *m_graph;
    }
    // The plot is a child control, and columns and rows in these tests count from its own top left
    // corner, not from the dialog's.
    HWND Area() const { return ::GetDlgItem(m_graph->GetSafeHwnd(), IDC_GRAPH_AREA); }
    CSize AreaSize() const
    {
        CRect client;
        ::GetClientRect(Area(), &client);
        return client.Size();
    }
    // The rows of one plot column where `colour` shows.
    std::vector<int> RowsOf(int x, uint32_t colour) const
    {
        // Filled from the top down, so front() is the highest row of the curve and back() the
        // lowest. The scale test relies on that order.
        std::vector<int> rows;
        for (int y = 0; y < AreaSize().cy; ++y)
            if (PixelAt(Area(), x, y) == colour)
                rows.push_back(y);
        return rows;
    }
    bool ColumnShows(int x, uint32_t colour) const { return !RowsOf(x, colour).empty(); }
    // Own samples, one per column pair: x, y and z from the functions of the index.
    void FillOwn(CGraphDlg& graph, int count, float (*x)(int), float (*y)(int), float (*z)(int))
    {
        // Mode 1 draws the window's own samples, which AllocSamples must make room for before
        // SetSample fills them. The three functions are plain pointers, so the lambdas passed in
        // cannot capture anything.
        graph.m_nMode = 1;
        graph.AllocSamples(static_cast<unsigned>(count));
        for (int i = 0; i < count; ++i)
            graph.SetSample(i, x(i), y(i), z(i));
    }

    std::unique_ptr<TestGraph> m_graph;
    CString m_theme;
    // As a member it is set up before SetUp runs and lasts until after TearDown, so it covers the
    // window's whole life.
    skin::testing::ScopedUserData m_userData;
};

TEST_F(GraphDlgTest, CounterAndValueTextsFollowThePosition)
{
    // The second is padded with zeros to the number of digits in the total: 5 of 150 gives
    // "005/150", 5 of 9 stays "5/9", and 3 of 10 becomes "03/10".
    struct Case {
        int total;
        int second;
        const wchar_t* counter;
    } const cases[] = { { 60, 5, L"05/60" }, { 150, 5, L"005/150" }, { 9, 5, L"5/9" }, { 100, 99, L"099/100" }, { 10, 3, L"03/10" } };
    for (const Case& c : cases)
        EXPECT_EQ(CGraphDlg::FormatCounter(c.second, c.total), CString(c.counter)) << c.total;

    CGraphDlg& graph = Open(60);
    FillOwn(graph, 10, [](int) { return 0.5f; }, [](int) { return -0.25f; }, [](int) { return 1.0f; });
    // Half of 10 samples is sample 5. The value texts come from that sample, with a sign and two
    // decimals, while the counter comes from the second passed in and the total of 60.
    graph.SetPosition(0.5f, 10, 5);
    EXPECT_EQ(graph.ValueText(0), CString(L"+0.50"));
    EXPECT_EQ(graph.ValueText(1), CString(L"-0.25"));
    EXPECT_EQ(graph.ValueText(2), CString(L"+1.00"));
    EXPECT_EQ(graph.CountText(), CString(L"05/60"));
    auto* button = dynamic_cast<CThemeButton*>(graph.GetDlgItem(IDC_GRAPH_BTN_X));
    // The cast gives null if the control is missing or is not a themed button, so the test has to
    // stop before using it.
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetCaption(), CString(L"+0.50")) << "the themed button shows its value";

    // Past the last sample, on a gap, or before the start: the texts stay.
    graph.SetSample(7, 99.0f, 0, 0);
    // The fraction times the count picks the sample: 0.75 of 10 is 7.5 and falls on sample 7, the
    // gap just set. 1.0 gives 10, one past the last index 9, and -0.1 lies before the start.
    graph.SetPosition(0.75f, 10, 7);
    graph.SetPosition(1.0f, 10, 9);
    graph.SetPosition(-0.1f, 10, 1);
    EXPECT_EQ(graph.ValueText(0), CString(L"+0.50"));
    EXPECT_EQ(graph.CountText(), CString(L"05/60"));
    // The call with 1.0 still stored its second, 9, although the texts kept the older 05/60. The
    // negative call came later with second 1 and was refused before storing it.
    EXPECT_EQ(graph.Current(), 9) << "a negative fraction changes nothing, not even the second";
}

TEST_F(GraphDlgTest, TwoAndAHalfGFillThePlotFromEdgeToEdge)
{
    CGraphDlg& graph = Open(10);
    // Three constant levels give three horizontal lines, so one column is enough to read the
    // scale.
    FillOwn(graph, 40, [](int) { return 2.5f; }, [](int) { return -2.5f; }, [](int) { return 0.0f; });
    graph.DrawGraph();
    const CSize size = AreaSize();
    const int column = size.cx / 2 + 7;
    const std::vector<int> top = RowsOf(column, kColourX);
    const std::vector<int> bottom = RowsOf(column, kColourY);
    const std::vector<int> middle = RowsOf(column, kColourZ);
    // These stop the test on a missing curve, because front() and back() below must not be called
    // on an empty list.
    ASSERT_FALSE(top.empty());
    ASSERT_FALSE(bottom.empty());
    ASSERT_FALSE(middle.empty());
    // Rows count downwards. In a plot 100 rows high, +2.5 g has to start in row 0 or 1, -2.5 g has
    // to reach row 98 or 99, and 0 g has to start between rows 48 and 52.
    EXPECT_LE(top.front(), 1) << "+2.5 g at the top edge";
    EXPECT_GE(bottom.back(), size.cy - 2) << "-2.5 g at the bottom edge";
    EXPECT_NEAR(middle.front(), size.cy / 2, 2) << "0 g in the middle";
}

TEST_F(GraphDlgTest, TheSeriesButtonsHideAndShowTheirCurves)
{
    CGraphDlg& graph = Open(10);
    // The levels differ, so no curve covers another in the column examined.
    FillOwn(graph, 20, [](int) { return 1.0f; }, [](int) { return -1.0f; }, [](int) { return 0.5f; });
    graph.DrawGraph();
    const int column = AreaSize().cx / 3;
    ASSERT_TRUE(ColumnShows(column, kColourX));

    // Sends the notification a pressed button would send, with the id and BN_CLICKED in wParam and
    // the control's handle in lParam. The queue is emptied before returning, so pixels read
    // afterwards include the repaint.
    auto click = [&](int id) {
        graph.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(graph.GetSafeHwnd(), id)));
        PumpUntilIdle();
    };
    click(IDC_GRAPH_BTN_X);
    EXPECT_FALSE(graph.IsSeriesShown(0));
    // The test does not call DrawGraph after the click, so the button's handler itself has to
    // redraw the plot.
    EXPECT_FALSE(ColumnShows(column, kColourX)) << "redrawn at once without X";
    EXPECT_TRUE(ColumnShows(column, kColourY));
    EXPECT_TRUE(ColumnShows(column, kColourZ));
    click(IDC_GRAPH_BTN_X);
    EXPECT_TRUE(graph.IsSeriesShown(0));
    EXPECT_TRUE(ColumnShows(column, kColourX));
    click(IDC_GRAPH_BTN_Z);
    EXPECT_FALSE(ColumnShows(column, kColourZ));
}

TEST_F(GraphDlgTest, AttachedSamplesStopAtTheLastValidSecond)
{
    CGraphDlg& graph = Open(40);
    graph.m_nMode = 0;
    // 99 marks a gap. Samples 0 to 9 are overwritten with real values below and 10 to 39 stay
    // gaps.
    std::vector<float> x(40, 99.0f), y(40, 99.0f), z(40, 99.0f);
    for (int i = 0; i < 10; ++i) {
        x[i] = 0.1f * static_cast<float>(i);
        y[i] = -0.5f;
        z[i] = 1.0f;
    }
    graph.AttachSamples(x.data(), y.data(), z.data(), 40, 20);
    graph.DrawGraph();
    // The current second, 20, is a gap, so the texts go back to the last valid sample: 0.1 times 9
    // is 0.90. The counter still shows second 20.
    EXPECT_EQ(graph.ValueText(0), CString(L"+0.90")) << "the texts show sample 9";
    EXPECT_EQ(graph.ValueText(1), CString(L"-0.50"));
    EXPECT_EQ(graph.CountText(), CString(L"20/40"));
    const int width = AreaSize().cx;
    // One sample per second over 40 seconds: with a width of 400, sample 5 is at column 50 and
    // sample 15 at column 150. Sample 15 lies before the current second, so it is the gap that
    // leaves its column empty, not the position.
    EXPECT_TRUE(ColumnShows(width * 5 / 40, kColourY));
    EXPECT_FALSE(ColumnShows(width * 15 / 40, kColourY)) << "nothing drawn over the gaps";
    EXPECT_FALSE(ColumnShows(width * 15 / 40, kColourX));
}

TEST_F(GraphDlgTest, OutOfRangeInputsAreRefusedWithoutReadingPastTheArrays)
{
    // The total is 0 seconds as well, so drawing has to cope with a length of zero and with having
    // no samples.
    CGraphDlg& graph = Open(0);
    graph.m_nMode = 1;
    graph.AllocSamples(UINT_MAX);
    EXPECT_EQ(graph.SampleCount(), 0) << "a frame count of 0 gives 2^32 - 1 samples";
    // With nothing allocated even index 0 is out of range. These calls have no expectations of
    // their own; the test passes if they return.
    graph.SetSample(0, 1, 1, 1);
    graph.SetPosition(0.5f, -1, 3);
    graph.DrawGraph();
    EXPECT_NE(traceText().find(L"AllocSamples"), std::wstring::npos);

    graph.AllocSamples(4);
    // Four samples have the indices 0 to 3, so -1 and 4 are the nearest wrong ones on either side.
    graph.SetSample(-1, 1, 1, 1);
    graph.SetSample(4, 1, 1, 1);
    // The count passed in claims 100 samples where 4 exist. 0.9 of 100 would be index 90, far
    // beyond the array.
    graph.SetPosition(0.9f, 100, 3);
    graph.DrawGraph();

    // Attached arrays shorter than the current second: only their length is drawn.
    graph.m_nMode = 0;
    // Each array is a heap block of exactly 5 floats, so a read beyond the fifth leaves the block,
    // where a memory checker can notice it.
    const auto x = std::make_unique<float[]>(5), y = std::make_unique<float[]>(5), z = std::make_unique<float[]>(5);
    for (int i = 0; i < 5; ++i)
        x[i] = y[i] = z[i] = 0.25f;
    // Second 300 lies far beyond the 5 samples, so both the drawing and the texts have to stop at
    // the array's length. The text below is that of a valid sample.
    graph.AttachSamples(x.get(), y.get(), z.get(), 5, 300);
    graph.DrawGraph();
    EXPECT_EQ(graph.ValueText(0), CString(L"+0.25"));
    // One missing array out of three must not be read, even though the other two are there.
    graph.AttachSamples(nullptr, y.get(), z.get(), 5, 3);
    graph.DrawGraph();
    // A mode that is neither 0 (attached) nor 1 (own) has no samples to draw and must still
    // return.
    graph.m_nMode = -1;
    graph.DrawGraph();
}

TEST_F(GraphDlgTest, OwnModeSkipsGapsInsteadOfDrawingSpikes)
{
    CGraphDlg& graph = Open(10);
    // Of 30 samples, X has its gap at 10 to 19, the middle third of the plot. Y and Z are gaps
    // throughout, so X is the one curve with values.
    FillOwn(graph, 30, [](int i) { return i >= 10 && i < 20 ? 99.0f : 0.0f; }, [](int) { return 99.0f; }, [](int) { return 99.0f; });
    graph.DrawGraph();
    const CSize size = AreaSize();
    // The 3 columns left out at each end leave room for the ends of the neighbouring strokes. With
    // a width of 300, columns 103 to 196 must be free of X, which a line joining samples 9 and 20
    // would cross.
    for (int x = size.cx / 3 + 3; x < size.cx * 2 / 3 - 3; ++x)
        ASSERT_FALSE(ColumnShows(x, kColourX)) << "column " << x;
    // One sixth and five sixths of the width fall on samples 5 and 25, the middles of the two
    // valid thirds.
    EXPECT_TRUE(ColumnShows(size.cx / 6, kColourX));
    EXPECT_TRUE(ColumnShows(size.cx * 5 / 6, kColourX));
}

// A window kept from one recording to the next repaints its whole plot: the cursor of the
// first leaves no stub, not even in the bottom rows.
TEST_F(GraphDlgTest, ASecondRecordingShowsNothingOfTheFirst)
{
    // The next recording has no samples: every second is a gap, and its cursor stands at 3 s.
    const std::vector<float> gaps(20, 99.0f);
    // Used on a fresh window and on a used one, so both get exactly the same calls and can differ
    // only by what the first recording left behind.
    auto showSecondRecording = [&](CGraphDlg& graph) {
        graph.m_bRestart = TRUE;
        graph.m_nTotalSeconds = 20;
        graph.m_nMode = 0;
        graph.AttachSamples(gaps.data(), gaps.data(), gaps.data(), 20, 3);
        graph.DrawGraph();
    };
    // Copies the plot row by row, so the picture outlives the window it was read from.
    auto plotRows = [&] {
        std::vector<std::vector<uint32_t>> rows(static_cast<size_t>(AreaSize().cy));
        for (int y = 0; y < AreaSize().cy; ++y)
            for (int x = 0; x < AreaSize().cx; ++x)
                rows[static_cast<size_t>(y)].push_back(PixelAt(Area(), x, y));
        return rows;
    };
    for (const std::wstring& skin : skins::testing::DefaultSkinNames()) {
        SCOPED_TRACE(std::string(skin.begin(), skin.end()));
        gf_SetThemePath(skins::testing::DefaultSkinFolder(skin));
        // The reference: a new window that has shown nothing but the second recording.
        showSecondRecording(Open(20));
        const auto empty = plotRows();
        m_graph->DestroyWindow();
        PumpUntilIdle();

        // The first recording's cursor walks over every second of its 10.
        CGraphDlg& graph = Open(10);
        FillOwn(graph, 100, [](int) { return 0.5f; }, [](int) { return -0.5f; }, [](int) { return 1.0f; });
        // Eleven positions, from fraction 0 to 1. The last, 1.0 of 100 samples, is already past
        // the final sample.
        for (int second = 0; second <= 10; ++second) {
            graph.SetPosition(static_cast<float>(second) / 10.0f, 100, second);
            graph.DrawGraph();
        }
        // The same window goes on without being destroyed, so everything the cursor painted has to
        // be cleared by the restart.
        showSecondRecording(graph);
        const auto shown = plotRows();
        // The loop below uses the row numbers of one picture in the other, so their heights must
        // match first.
        ASSERT_EQ(shown.size(), empty.size());
        for (size_t y = 0; y < shown.size(); ++y) {
            // Differences are counted per row, so a failure names the row where something was left
            // instead of reporting every pixel.
            int different = 0;
            for (size_t x = 0; x < shown[y].size(); ++x)
                different += shown[y][x] != empty[y][x];
            EXPECT_EQ(different, 0) << "plot row " << y << " of " << shown.size();
        }
        m_graph->DestroyWindow();
        PumpUntilIdle();
    }
}

TEST_F(GraphDlgTest, KeysAreDroppedAndAltF4Minimises)
{
    TestGraph& graph = Open(10);
    // TRUE means the message is used up and goes no further. A dialog would otherwise take Escape
    // as Cancel and Enter as OK, and both would close it.
    MSG escape { graph.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {} };
    EXPECT_TRUE(graph.PreTranslateMessage(&escape));
    MSG enter { graph.GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0, 0, {} };
    EXPECT_TRUE(graph.PreTranslateMessage(&enter));
    EXPECT_TRUE(graph.IsWindowVisible());
    MSG altF4 { graph.GetSafeHwnd(), WM_SYSKEYDOWN, VK_F4, 0, 0, {} };
    EXPECT_TRUE(graph.PreTranslateMessage(&altF4));
    // Alt+F4 normally closes a window. Here it must end up minimised with its handle still valid.
    EXPECT_TRUE(graph.IsIconic());
    EXPECT_NE(graph.GetSafeHwnd(), nullptr);
}

TEST_F(GraphDlgTest, TheWindowIsCompleteInEveryDefaultSkin)
{
    const auto reads = skins::testing::ExpectSkinComplete([] {
        CGraphDlg graph;
        ASSERT_TRUE(graph.Create(CGraphDlg::IDD));
        graph.DestroyWindow();
    });
    // An empty result would mean that nothing was read from the skin, and the check would then
    // have proved nothing.
    EXPECT_FALSE(reads.empty());
}

TEST_F(GraphDlgTest, AGraphAsTheScreenShowsItInEverySkin)
{
    for (const std::wstring& skin : skins::testing::DefaultSkinNames()) {
        const std::string name(skin.begin(), skin.end());
        SCOPED_TRACE(name);
        gf_SetThemePath(skins::testing::DefaultSkinFolder(skin));
        CGraphDlg& graph = Open(60);
        // The curves depend on the index alone, so each run draws the same picture. Z steps up to
        // 2.2 for samples 301 to 329, close to the 2.5 g limit, and X and Y swing on both sides of
        // zero.
        FillOwn(graph, 600, [](int i) { return 1.2f * std::sin(static_cast<float>(i) / 40.0f); },
            [](int i) { return 0.6f * std::cos(static_cast<float>(i) / 25.0f) - 0.4f; },
            [](int i) { return i > 300 && i < 330 ? 2.2f : 0.9f + 0.1f * std::sin(static_cast<float>(i)); });
        // Half of 600 samples is sample 300, which matches second 30 of 60.
        graph.SetPosition(0.5f, 600, 30);
        graph.DrawGraph();
        EXPECT_TRUE(MatchesSnapshot(graph.GetSafeHwnd(), std::string(PLAYER_EXPECTED_DIR) + "/graph_window_" + name + ".png"));
        graph.DestroyWindow();
        PumpUntilIdle();
    }
}

} // namespace
} // namespace morvel::testing
