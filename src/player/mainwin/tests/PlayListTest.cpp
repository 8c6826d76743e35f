// The play list control: its current row kept by node through refills, the messages it sends
// its parent, and what it paints: the current row's bar and colour over the background
// picture, the marked row's colour and the header's strips.
#include "ListCtrlOp.h"

#include "ProgramResources.h"
#include "ResourceIds.h"
#include "testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

namespace {

// Records what the list tells its parent.
class ListParent : public CWnd {
public:
    std::vector<std::pair<UINT, LPARAM>> received;

protected:
    // Each handler passes its own message number and drops the WPARAM, so a test compares the kind
    // of message, its LPARAM and the order of arrival.
    LRESULT Record(UINT message, LPARAM lParam)
    {
        received.emplace_back(message, lParam);
        return 0;
    }
    afx_msg LRESULT OnDbClick(WPARAM, LPARAM lParam) { return Record(WM_USER_LIST_DBCLICK, lParam); }
    afx_msg LRESULT OnClick(WPARAM, LPARAM lParam) { return Record(WM_USER_LIST_CLICK, lParam); }
    afx_msg LRESULT OnColumnClick(WPARAM, LPARAM lParam) { return Record(WM_USER_LIST_COLUMN_CLICK, lParam); }
    DECLARE_MESSAGE_MAP()
};

// Messages outside these three entries go on to CWnd and are not recorded, so an empty list proves
// only that none of these three came.
BEGIN_MESSAGE_MAP(ListParent, CWnd)
    ON_MESSAGE(WM_USER_LIST_DBCLICK, &ListParent::OnDbClick)
    ON_MESSAGE(WM_USER_LIST_CLICK, &ListParent::OnClick)
    ON_MESSAGE(WM_USER_LIST_COLUMN_CLICK, &ListParent::OnColumnClick)
END_MESSAGE_MAP()

using Received = std::vector<std::pair<UINT, LPARAM>>;

struct Rgb {
    int r, g, b;
};
// The alpha byte is dropped: 0xFFFF7800 gives { 255, 120, 0 }.
Rgb ToRgb(uint32_t argb) { return { static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF), static_cast<int>(argb & 0xFF) }; }
// Each channel must lie within the tolerance, ends included; a tolerance of 0 asks for the exact
// colour.
bool Near(uint32_t argb, Rgb want, int tolerance = 6)
{
    const Rgb got = ToRgb(argb);
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance && std::abs(got.b - want.b) <= tolerance;
}

// Hosts the list in a parent that records its messages. SetUp leaves the rows standing as nodes 4
// 3 2 1 0, the order the tests count on until they call Fill themselves.
class PlayListTest : public morvel::PlatformTest {
protected:
    static constexpr int kRows = 5;

    void SetUp() override
    {
        PlatformTest::SetUp();
        morvel::RegisterProgramResources();
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 420, nullptr, nullptr));
        // A template's control, bound afterwards as the main window's data exchange binds it.
        HWND list = CreateWindowExW(0, WC_LISTVIEW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 0, 0, 100, 100,
            m_parent.m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(1011)), nullptr, nullptr);
        // Attaches m_list to the existing control, so it must come before the other m_list calls,
        // which need its window handle. A failed ASSERT here ends SetUp and the test body is
        // skipped, but TearDown still runs.
        ASSERT_TRUE(m_list.SubclassWindow(list));
        // The columns below add up to 81 + 81 + 142 = 304 pixels and so fit the width of 305.
        // Columns 1 and 2 start at x 81 and 162, which the pixel checks rely on.
        m_list.SetWindowPos(nullptr, 0, 0, 305, 377, SWP_NOZORDER | SWP_NOACTIVATE);
        // Set up as the main window does.
        wchar_t url[] = L"res:///opt/player/MorvelPlayer/JPG/#205";
        m_list.SetBkImage(url, TRUE, 0, 0);
        m_list.InsertColumn(0, L"ALL", LVCFMT_CENTER, 81);
        m_list.InsertColumn(1, L"DATE", LVCFMT_CENTER, 81);
        m_list.InsertColumn(2, L"FILE NAME", LVCFMT_LEFT, 142);
        m_list.InsertColumn(3, L"", LVCFMT_CENTER, 0);
        // Zero width hides this column. Fill keeps each row's path here and in no other column.
        m_list.InsertColumn(4, L"", LVCFMT_CENTER, 0);
        m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_ONECLICKACTIVATE | LVS_EX_DOUBLEBUFFER);
        // The first argument switches the reports of column clicks on and the third is the click
        // mode; the column click test varies both.
        m_list.SetSortOptions(1, 0, 0, 0);
        m_list.SetRowColors(RGB(255, 255, 255), RGB(255, 120, 0), RGB(255, 120, 0));
        EXPECT_TRUE(m_list.SetCurrentRowBitmap(IDB_CURRENT_ROW));
        Fill({ 0, 1, 2, 3, 4 });
    }
    void TearDown() override
    {
        // Destroying the parent takes the list's window with it. The pump then serves what is
        // still queued before the platform is taken down.
        m_parent.DestroyWindow();
        PumpUntilIdle();
        PlatformTest::TearDown();
    }

    // Rows in the given order of nodes, each at the top as the folder list inserts them.
    void Fill(const std::vector<int>& order)
    {
        m_list.DeleteAllItems();
        for (int node : order) {
            // Inserting at 0 pushes earlier rows down, so the last node in the order ends on top:
            // { 0, 3 } stands as 3, 0.
            const int row = m_list.InsertItem(0, L"NORMAL");
            m_list.SetItemText(row, 1, L"2019.01.02");
            m_list.SetItemText(row, 2, L"WWWWWWWW");
            m_list.SetItemText(row, 4, Path(node));
            // The node's address is what identifies it, not the int stored there. m_nodes outlives
            // the refills, so a node keeps its address; the order may repeat a node but must stay
            // within 0 to kRows - 1.
            m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(&m_nodes[static_cast<size_t>(node)]));
        }
        PumpUntilIdle();
    }
    static CString Path(int node)
    {
        CString path;
        path.Format(L"/card/Event/2019-01-02-10h-20m-%02ds_F_event.mp4", node);
        return path;
    }
    CRect RowRect(int row)
    {
        CRect rect;
        // The bounds are in the list's client coordinates, header included, so row 0 starts below
        // the header and not at 0.
        m_list.GetItemRect(row, &rect, LVIR_BOUNDS);
        return rect;
    }
    POINT RowPoint(int row) { return ClientToScreenPoint(m_list.m_hWnd, 40, RowRect(row).CenterPoint().y); }
    // How many pixels of the file-name cell of a row are near the colour.
    int TextPixels(int row, Rgb colour)
    {
        // The sampled x range lies inside column 2, which spans 162 to 303. The wide tolerance of
        // 40 also counts blended glyph edges, yet cannot confuse the two text colours: white and
        // orange differ by 255 - 120 = 135 in green.
        const CRect rect = RowRect(row);
        int count = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = 170; x < 290; ++x)
                count += Near(PixelAt(m_list.m_hWnd, x, y), colour, 40) ? 1 : 0;
        return count;
    }

    std::array<int, kRows> m_nodes {};
    ListParent m_parent;
    CListCtrlOp m_list;
};

TEST_F(PlayListTest, CurrentRowFollowsItsNodeThroughRefills)
{
    ASSERT_TRUE(m_list.SetCurrentRow(1)); // rows stand 4 3 2 1 0: row 1 holds node 3
    EXPECT_EQ(m_list.GetCurrentRowPath(), Path(3));
    // Valid rows run from 0 to kRows - 1. A refused call leaves the current row as it was.
    EXPECT_FALSE(m_list.SetCurrentRow(kRows));
    EXPECT_FALSE(m_list.SetCurrentRow(-1));
    EXPECT_EQ(m_list.GetCurrentRow(), 1);

    struct Case {
        const char* name;
        std::vector<int> order;
        int row;
    };
    // For the repeated node, { 3, 0, 3, 1 } stands as 1 3 0 3: node 3 is in rows 1 and 3, and the
    // larger index is expected.
    const Case cases[] = {
        { "reversed", { 4, 3, 2, 1, 0 }, 3 },
        { "two rows of the node: the highest", { 3, 0, 3, 1 }, 3 },
        { "node filtered out", { 0, 1, 2 }, -1 },
        { "node back again", { 0, 3 }, 0 },
    };
    // SetCurrentRow is not called again, so the node chosen at the start must last through all the
    // cases. The order matters: the last case shows that a search that failed did not lose the
    // node.
    for (const Case& c : cases) {
        Fill(c.order);
        // Forgetting drops only the row number; UpdateCurrentRow can still search for the
        // remembered node. ClearCurrentRow, further down, drops the node as well.
        m_list.ForgetCurrentRow();
        EXPECT_EQ(m_list.GetCurrentRow(), -1);
        EXPECT_EQ(m_list.UpdateCurrentRow(), c.row >= 0) << c.name;
        EXPECT_EQ(m_list.GetCurrentRow(), c.row) << c.name;
        EXPECT_EQ(m_list.GetCurrentRowPath(), c.row >= 0 ? Path(3) : CString()) << c.name;
    }
    // Checked before the cleared update below, so the trace can only come from the case whose node
    // was filtered out.
    EXPECT_NE(traceText().find(L"Can't find current row with"), std::wstring::npos);

    m_list.ClearCurrentRow();
    EXPECT_FALSE(m_list.UpdateCurrentRow());
    EXPECT_EQ(m_list.GetCurrentNode(), nullptr);
}

TEST_F(PlayListTest, FindRowByTextIsExact)
{
    EXPECT_EQ(m_list.FindRowByText(Path(4)), 0);
    EXPECT_EQ(m_list.FindRowByText(Path(0)), 4);
    // Only the case of the letters changes, so a miss shows that the comparison is case-sensitive.
    CString upper = Path(0);
    upper.MakeUpper();
    EXPECT_EQ(m_list.FindRowByText(upper), -1);
    EXPECT_EQ(m_list.FindRowByText(L""), -1);
}

TEST_F(PlayListTest, ClicksReachTheParent)
{
    AdvanceClock(1000);
    Click(RowPoint(2));
    PumpUntilIdle();
    EXPECT_EQ(m_parent.received, (Received { { WM_USER_LIST_CLICK, 2 } }));

    m_parent.received.clear();
    // Moving the clock on keeps the next press from pairing with the earlier one as a double
    // click. The two clicks that follow have no such gap, so the second is reported as a double
    // click and not as another click.
    AdvanceClock(1000);
    Click(RowPoint(3));
    Click(RowPoint(3));
    PumpUntilIdle();
    EXPECT_EQ(m_parent.received, (Received { { WM_USER_LIST_CLICK, 3 }, { WM_USER_LIST_DBCLICK, 3 } }));

    // Below the last row: nothing.
    m_parent.received.clear();
    AdvanceClock(1000);
    const POINT below = ClientToScreenPoint(m_list.m_hWnd, 40, RowRect(kRows - 1).bottom + 30);
    Click(below);
    Click(below);
    PumpUntilIdle();
    EXPECT_TRUE(m_parent.received.empty());
}

TEST_F(PlayListTest, ColumnClicksReportTheFirstColumnCodeThenZero)
{
    struct Case {
        const char* name;
        int sortEnabled;
        int clickMode;
        int column;
        Received expected;
    };
    // Only column 0 in click mode 0 sends the code 5 ahead of the closing 0. With sorting off, the
    // parent hears nothing.
    const Case cases[] = {
        { "column 0", 1, 0, 0, { { WM_USER_LIST_COLUMN_CLICK, 5 }, { WM_USER_LIST_COLUMN_CLICK, 0 } } },
        { "column 2", 1, 0, 2, { { WM_USER_LIST_COLUMN_CLICK, 0 } } },
        { "column 0, click mode 1", 1, 1, 0, { { WM_USER_LIST_COLUMN_CLICK, 0 } } },
        { "sorting off", 0, 0, 0, {} },
    };
    CHeaderCtrl* header = m_list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    for (const Case& c : cases) {
        m_list.SetSortOptions(c.sortEnabled, 0, c.clickMode, 0);
        m_parent.received.clear();
        CRect item;
        header->GetItemRect(c.column, &item);
        AdvanceClock(1000);
        Click(ClientToScreenPoint(header->m_hWnd, item.left + 5, 13));
        PumpUntilIdle();
        EXPECT_EQ(m_parent.received, c.expected) << c.name;
    }
}

TEST_F(PlayListTest, CurrentRowBarAndColoursOverTheBackground)
{
    // The bar and the picture differ by 34 - 20 = 14 in red, more than the tolerances of 6 and 8
    // used below, so neither exact colour passes for the other.
    const Rgb tile { 20, 20, 22 };
    const Rgb bar { 34, 26, 20 };
    const Rgb accent { 255, 120, 0 };
    const Rgb white { 255, 255, 255 };
    ASSERT_TRUE(m_list.SetCurrentRow(1));
    m_list.m_bCurrentRowBitmap = 1;
    m_list.m_nMarkedRow = 3;
    // The two members above are written directly, so the repaint is asked for here and served by
    // the pump before any pixel is read.
    m_list.Invalidate();
    PumpUntilIdle();

    // The current row: the bar from its left edge, orange text.
    const CRect current = RowRect(1);
    EXPECT_TRUE(Near(PixelAt(m_list.m_hWnd, 0, current.top + 4), accent)) << std::hex << PixelAt(m_list.m_hWnd, 0, current.top + 4);
    // x 164 is just inside column 2 and left of the text area that TextPixels samples, so it reads
    // the background.
    EXPECT_TRUE(Near(PixelAt(m_list.m_hWnd, 164, current.top + 4), bar));
    EXPECT_GT(TextPixels(1, accent), 10);
    EXPECT_EQ(TextPixels(1, white), 0);
    // The marked row: orange text on the background picture.
    EXPECT_TRUE(Near(PixelAt(m_list.m_hWnd, 164, RowRect(3).top + 4), tile, 8));
    EXPECT_GT(TextPixels(3, accent), 10);
    // Any other row: white text on the picture, which also fills the list below the rows.
    EXPECT_TRUE(Near(PixelAt(m_list.m_hWnd, 0, RowRect(2).top + 4), tile, 8));
    EXPECT_GT(TextPixels(2, white), 10);
    EXPECT_EQ(TextPixels(2, accent), 0);
    EXPECT_TRUE(Near(PixelAt(m_list.m_hWnd, 164, 300), tile, 8));

    // The current row wins over the marked one; without the bitmap flag the bar goes.
    m_list.m_nMarkedRow = 1;
    m_list.m_bCurrentRowBitmap = 0;
    m_list.Invalidate();
    PumpUntilIdle();
    EXPECT_TRUE(Near(PixelAt(m_list.m_hWnd, 164, current.top + 4), tile, 8));
    EXPECT_GT(TextPixels(1, accent), 10);
    EXPECT_EQ(TextPixels(3, accent), 0);
}

TEST_F(PlayListTest, HeaderIs26HighAndPaintedFromItsStrips)
{
    CHeaderCtrl* header = m_list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    CRect rect;
    header->GetWindowRect(&rect);
    EXPECT_EQ(rect.Height(), 26);
    // Row 0 begins exactly where the header ends, with no gap or overlap.
    EXPECT_EQ(RowRect(0).top, 26);

    const Rgb leftEdge { 112, 122, 156 };
    const Rgb body { 70, 78, 108 };
    const Rgb fill { 76, 85, 118 };
    const HWND h = header->m_hWnd;
    EXPECT_TRUE(Near(PixelAt(h, 0, 13), leftEdge, 0));
    EXPECT_TRUE(Near(PixelAt(h, 5, 13), body, 0));
    EXPECT_TRUE(Near(PixelAt(h, 5, 0), leftEdge, 0));   // the body's light top line
    EXPECT_TRUE(Near(PixelAt(h, 79, 13), body, 0));     // column 0's right edge, its inner pixel
    // The separator before columns 1 and 2 is the header's fill colour.
    for (int x : { 80, 81, 161, 162 })
        EXPECT_TRUE(Near(PixelAt(h, x, 13), fill, 0)) << x << ": " << std::hex << PixelAt(h, x, 13);
    // Column 0 covers x 0 to 80 and column 1 starts at 81, so the separator lies across their
    // border, one pixel on each side; at 83 the body of column 1 has begun.
    EXPECT_TRUE(Near(PixelAt(h, 83, 13), body, 0));
}

} // namespace
