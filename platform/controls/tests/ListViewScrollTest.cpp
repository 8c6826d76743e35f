// The report list view scrolled both ways: scroll codes, wheel and keys; rectangles, origin
// and hit tests of a scrolled list; the header following the columns, as high as its font,
// or as a subclass lays it out; the row height asked again when the list is placed.
#include "controls/Controls.h"
#include "gdi/Gdi.h"
#include "testing/PlatformTest.h"
#include "user/VirtualKeys.h"

#include <gtest/gtest.h>

#include <string>

namespace morvel {
namespace {

// Shared between the tests and the window procedure, which has no fixture object to ask. A test
// changes g_rowHeight to alter the next answer and reads g_measured to see whether the list asked.
UINT g_rowHeight = 20;
int g_measured = 0;

LRESULT CALLBACK ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MEASUREITEM) {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = g_rowHeight;
        ++g_measured;
        return TRUE;
    }
    // Draw requests are swallowed, so rows stay unpainted here; the tests look at positions and
    // messages, not at row pixels. Zero for WM_NOTIFY lets the control carry on by default.
    if (message == WM_DRAWITEM || message == WM_NOTIFY || message == WM_COMMAND)
        return 0;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

class ListViewScrollTest : public PlatformTest {
protected:
    static constexpr int kColumns = 4;
    static constexpr int kColumnWidth = 120;

    void SetUp() override
    {
        PlatformTest::SetUp();
        RegisterStandardControls();
        WNDCLASSEXW wc {};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &ParentProc;
        wc.lpszClassName = L"ListScrollParent";
        RegisterClassExW(&wc);
        m_parent = CreateWindowExW(0, L"ListScrollParent", L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr, nullptr, nullptr);
        // These globals outlive a test, and one test leaves the height at 25. They are reset
        // before any list exists, because creating an owner-drawn list can already ask for the
        // height.
        g_rowHeight = 20;
        g_measured = 0;
    }

    // An owner-drawn list of `rows` rows in four 120-pixel columns, 300 wide and 220 high inside
    // its horizontal bar: 20-pixel header, 20-pixel rows, 10 rows a page.
    HWND MakeList(int rows, DWORD extra = 0)
    {
        // The columns take 480 pixels in a width of 300, so the horizontal bar shows and takes its
        // height off the client area. Adding that height back leaves 220: a 20-pixel header and 10
        // rows of 20.
        const int height = 220 + GetSystemMetrics(SM_CYHSCROLL);
        m_list = CreateWindowExW(0, WC_LISTVIEW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED | extra, 10, 10, 300, height,
            m_parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(60)), nullptr, nullptr);
        for (int c = 0; c < kColumns; ++c) {
            LVCOLUMNW column { LVCF_TEXT | LVCF_WIDTH, 0, kColumnWidth, const_cast<LPWSTR>(L"COL"), 0, 0, 0, 0 };
            SendMessageW(m_list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
        }
        for (int r = 0; r < rows; ++r) {
            LVITEMW item {};
            item.mask = LVIF_TEXT;
            item.iItem = r;
            item.pszText = const_cast<LPWSTR>(L"row");
            SendMessageW(m_list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        }
        // Settles layout and scroll ranges before a test measures anything.
        PumpUntilIdle();
        return m_list;
    }
    int Top() const { return static_cast<int>(SendMessageW(m_list, LVM_GETTOPINDEX, 0, 0)); }
    POINT Origin() const
    {
        POINT origin {};
        SendMessageW(m_list, LVM_GETORIGIN, 0, reinterpret_cast<LPARAM>(&origin));
        return origin;
    }
    HWND Header() const { return reinterpret_cast<HWND>(SendMessageW(m_list, LVM_GETHEADER, 0, 0)); }
    RECT HeaderInList() const
    {
        RECT r;
        GetWindowRect(Header(), &r);
        // A null source window means screen coordinates, and the 2 converts both corners of the
        // rectangle. In the list's client coordinates, bottom is where the rows begin and left
        // goes negative as the list scrolls sideways.
        MapWindowPoints(nullptr, m_list, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    HWND m_parent { nullptr };
    HWND m_list { nullptr };
};

TEST_F(ListViewScrollTest, ScrollCodesMoveByRowsAndPagesAndStopAtTheEnds)
{
    MakeList(100);
    ASSERT_EQ(SendMessageW(m_list, LVM_GETCOUNTPERPAGE, 0, 0), 10);
    struct Step {
        UINT code;
        int thumb;
        int top;
    };
    // Each step starts from the position the one before it left, so the order matters: 0 goes to
    // 1, a page of 10 makes 11, and a line back makes 10. The last top row is 100 - 10 = 90, which
    // also limits the thumb position of 500.
    const Step steps[] = {
        { SB_LINEDOWN, 0, 1 }, { SB_PAGEDOWN, 0, 11 }, { SB_LINEUP, 0, 10 }, { SB_THUMBTRACK, 55, 55 }, { SB_PAGEUP, 0, 45 },
        { SB_BOTTOM, 0, 90 }, { SB_LINEDOWN, 0, 90 }, { SB_TOP, 0, 0 }, { SB_LINEUP, 0, 0 }, { SB_THUMBPOSITION, 500, 90 },
    };
    for (const Step& step : steps) {
        SendMessageW(m_list, WM_VSCROLL, MAKEWPARAM(step.code, step.thumb), 0);
        EXPECT_EQ(Top(), step.top) << "code " << step.code;
        EXPECT_EQ(GetScrollPos(m_list, SB_VERT), step.top);
    }
    SCROLLINFO info { sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0 };
    GetScrollInfo(m_list, SB_VERT, &info);
    // The range is inclusive, so 100 rows end at 99. The highest position a bar with this page
    // allows is 99 - 10 + 1 = 90, the same limit as in the steps.
    EXPECT_EQ(info.nMax, 99);
    EXPECT_EQ(info.nPage, 10u);
}

TEST_F(ListViewScrollTest, WheelScrollsThreeRowsANotchAndKeysFollowTheFocus)
{
    MakeList(100);
    SetFocus(m_list);
    // Negative notches scroll down: two of them move 2 * 3 = 6 rows, and one notch back leaves row
    // 3 on top.
    Wheel(ClientToScreenPoint(m_list, 50, 100), -2);
    PumpUntilIdle();
    EXPECT_EQ(Top(), 6);
    Wheel(ClientToScreenPoint(m_list, 50, 100), 1);
    PumpUntilIdle();
    EXPECT_EQ(Top(), 3);

    SetFocus(m_list);
    struct Key {
        int key;
        int focused;
        int top;
    };
    // A page key first moves the focus to the edge of the visible page and scrolls only when it is
    // already there. From rows 90 to 99, the first Page Up goes to 90 and the second to 90 - 9 =
    // 81, so one row of the old page stays in view. Down from 18 to 19 scrolls just one row, from
    // 9 to 10.
    for (Key k : { Key { VK_END, 99, 90 }, Key { VK_PRIOR, 90, 90 }, Key { VK_PRIOR, 81, 81 }, Key { VK_HOME, 0, 0 }, Key { VK_NEXT, 9, 0 },
             Key { VK_NEXT, 18, 9 }, Key { VK_DOWN, 19, 10 } }) {
        PressKey(k.key);
        PumpUntilIdle();
        EXPECT_EQ(SendMessageW(m_list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), k.focused) << "key " << k.key;
        EXPECT_EQ(Top(), k.top) << "key " << k.key;
    }
}

TEST_F(ListViewScrollTest, HorizontalScrollMovesRectanglesHitsAndTheHeader)
{
    MakeList(30);
    // 480 pixels of columns in a 300-pixel list.
    SendMessageW(m_list, WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 100), 0);
    EXPECT_EQ(Origin().x, 100);
    EXPECT_EQ(HeaderInList().left, -100);
    SendMessageW(m_list, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 5), 0);
    // The vertical bar counts rows, but the origin is in pixels, so position 5 reads as 100. The
    // horizontal bar counts pixels directly.
    EXPECT_EQ(Origin().y, 5 * 20);

    // On input, left holds the rectangle code and top the column index. Column 2 spans 240 to 360
    // and shows at 140 to 260 after the scroll; row 7 is two rows below top row 5, so its top is
    // 20 + 40 = 60.
    RECT cell { LVIR_BOUNDS, 2, 0, 0 };
    ASSERT_TRUE(SendMessageW(m_list, LVM_GETSUBITEMRECT, 7, reinterpret_cast<LPARAM>(&cell)));
    EXPECT_EQ(cell.left, 2 * kColumnWidth - 100);
    EXPECT_EQ(cell.right, 3 * kColumnWidth - 100);
    EXPECT_EQ(cell.top, 20 + 2 * 20);
    // Column 0 with LVIR_BOUNDS stands for the whole row, so the right edge is that of the last
    // column, 480 - 100 = 380, and not the end of the first.
    RECT row { LVIR_BOUNDS, 0, 0, 0 };
    ASSERT_TRUE(SendMessageW(m_list, LVM_GETSUBITEMRECT, 7, reinterpret_cast<LPARAM>(&row)));
    EXPECT_EQ(row.left, -100);
    EXPECT_EQ(row.right, 4 * kColumnWidth - 100);
    // There are columns 0 to 3 and rows 0 to 29, so column 9 and row 30 must be refused.
    RECT bad { LVIR_BOUNDS, 9, 0, 0 };
    EXPECT_FALSE(SendMessageW(m_list, LVM_GETSUBITEMRECT, 7, reinterpret_cast<LPARAM>(&bad)));
    EXPECT_FALSE(SendMessageW(m_list, LVM_GETSUBITEMRECT, 30, reinterpret_cast<LPARAM>(&cell)));

    // Undoing the scroll gives x = 150 + 100 = 250, inside column 2. For y, (65 - 20) / 20 = 2
    // rows below top row 5, which is row 7.
    LVHITTESTINFO hit { { 150, 20 + 2 * 20 + 5 }, 0, 0, 0, 0 };
    SendMessageW(m_list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    EXPECT_EQ(hit.iItem, 7);
    EXPECT_EQ(hit.iSubItem, 2);

    // The scroll stops where the last column meets the right edge; Left steps back.
    RECT client;
    // Thirty rows need a vertical bar, which narrows the client area below 300, so the limit is
    // worked out from the real width. With a 17-pixel bar it would be 480 - 283 = 197, and Left
    // would step back 16 pixels to 181.
    GetClientRect(m_list, &client);
    SendMessageW(m_list, WM_HSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(Origin().x, 4 * kColumnWidth - client.right);
    SetFocus(m_list);
    PressKey(VK_LEFT);
    PumpUntilIdle();
    EXPECT_EQ(Origin().x, 4 * kColumnWidth - client.right - 16);
}

TEST_F(ListViewScrollTest, OwnerDrawnRowsAreDrawnScrolledAndOnlyWhereNeeded)
{
    MakeList(10000);
    SendMessageW(m_list, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 5000), 0);
    SendMessageW(m_list, WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 40), 0);
    std::vector<std::pair<UINT, RECT>> drawn;
    // A subclass of the parent would see the same; here the parent's procedure records.
    static std::vector<std::pair<UINT, RECT>>* s_drawn = nullptr;
    // Only a lambda without captures converts to a window procedure, so it reaches the local
    // vector through this static pointer.
    s_drawn = &drawn;
    auto previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(m_parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(
        +[](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            if (message == WM_DRAWITEM) {
                auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
                s_drawn->push_back({ item->itemID, item->rcItem });
                return TRUE;
            }
            return ParentProc(hwnd, message, wParam, lParam);
        })));
    InvalidateRect(m_list, nullptr, TRUE);
    // Paints at once instead of waiting for the message loop, so the vector is filled before the
    // checks. Ten draws for 10000 rows show that only visible rows are asked for.
    UpdateWindow(m_list);
    ASSERT_EQ(drawn.size(), 10u);
    EXPECT_EQ(drawn.front().first, 5000u);
    EXPECT_EQ(drawn.front().second.left, -40);
    EXPECT_EQ(drawn.front().second.top, 20);
    drawn.clear();
    // The strip covers y 82 to 84, inside the fourth visible row: (82 - 20) / 20 = 3, so only row
    // 5003 may be drawn.
    RECT one { 0, 20 + 3 * 20 + 2, 300, 20 + 3 * 20 + 4 };
    InvalidateRect(m_list, &one, FALSE);
    UpdateWindow(m_list);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn.front().first, 5003u);
    // The recording procedure must go before this test returns, since s_drawn points at a local
    // vector and a later draw would write into it after its end.
    SetWindowLongPtrW(m_parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
}

TEST_F(ListViewScrollTest, HeaderHeightFollowsItsFontOrASubclassLayout)
{
    MakeList(5);
    EXPECT_EQ(HeaderInList().bottom, 20) << "as a 17-pixel cell and 3";
    LOGFONTW big {};
    // A positive lfHeight asks for a cell height, so the header becomes 30 + 3 = 33 pixels. A
    // negative one would ask for a character height and break that sum.
    big.lfHeight = 30;
    wcscpy(big.lfFaceName, L"Dotum");
    HFONT font = CreateFontIndirectW(&big);
    SendMessageW(m_list, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    EXPECT_EQ(HeaderInList().bottom, 33);

    // A header subclass that lays itself out 45 pixels high moves the rows down.
    static WNDPROC s_headerProc = nullptr;
    s_headerProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(Header(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(
        +[](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            if (message == HDM_LAYOUT) {
                // The answer has two parts: pwpos says where the header goes, and the raised top
                // of prc says where the space for rows begins. Both need the 45, or header and
                // rows would overlap or leave a gap.
                auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
                *layout->pwpos = { hwnd, nullptr, layout->prc->left, layout->prc->top, layout->prc->right - layout->prc->left, 45, 0 };
                layout->prc->top += 45;
                return TRUE;
            }
            return CallWindowProcW(s_headerProc, hwnd, message, wParam, lParam);
        })));
    // Placing the list makes it lay out its header again and so send HDM_LAYOUT to the subclass.
    // The width of 301 makes this a real change of size.
    SetWindowPos(m_list, nullptr, 0, 0, 301, 220 + GetSystemMetrics(SM_CYHSCROLL), SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(HeaderInList().bottom, 45);
    RECT first {};
    SendMessageW(m_list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    EXPECT_EQ(first.top, 45);
    // The list uses the font, so it is destroyed before the font is deleted.
    DestroyWindow(m_list);
    DeleteObject(font);
}

TEST_F(ListViewScrollTest, RowHeightIsAskedAgainWhenTheListIsPlaced)
{
    MakeList(50);
    int asked = g_measured;
    g_rowHeight = 25;
    // The size is the same as before, so this shows that placing alone is enough for the list to
    // ask again. The second row then starts at 20 + 25 = 45, and the 200 pixels under the header
    // hold 8 rows.
    SetWindowPos(m_list, nullptr, 0, 0, 300, 220 + GetSystemMetrics(SM_CYHSCROLL), SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_GT(g_measured, asked);
    RECT second {};
    SendMessageW(m_list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    EXPECT_EQ(second.top, 20 + 25);
    EXPECT_EQ(SendMessageW(m_list, LVM_GETCOUNTPERPAGE, 0, 0), 8);
}

TEST_F(ListViewScrollTest, DraggingTheBarsThumbScrollsTenThousandRows)
{
    // Made without MakeList: a single 100-pixel column fits the width, so no horizontal bar takes
    // space from the 220 pixels of height.
    m_list = CreateWindowExW(0, WC_LISTVIEW, L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LVS_REPORT | LVS_OWNERDRAWFIXED, 10, 10, 300, 220,
        m_parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(60)), nullptr, nullptr);
    LVCOLUMNW column { LVCF_TEXT | LVCF_WIDTH, 0, 100, const_cast<LPWSTR>(L"COL"), 0, 0, 0, 0 };
    SendMessageW(m_list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    for (int r = 0; r < 10000; ++r) {
        LVITEMW item {};
        item.mask = LVIF_TEXT;
        item.iItem = r;
        item.pszText = const_cast<LPWSTR>(L"row");
        SendMessageW(m_list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    PumpUntilIdle();
    RECT window;
    GetWindowRect(m_list, &window);
    RECT client;
    GetClientRect(m_list, &client);
    // The difference between window and client width is the bar's width, and half of it aims at
    // the bar's middle. At the first row the thumb sits right below the up arrow, so 3 pixels past
    // the arrow grabs it.
    const int barX = window.right - 1 - (window.right - window.left - client.right) / 2;
    const int thumbY = window.top + GetSystemMetrics(SM_CYVSCROLL) + 3;
    MouseDown({ barX, thumbY });
    MouseMove({ barX, static_cast<int>(window.bottom) - 2 });
    MouseUp({ barX, static_cast<int>(window.bottom) - 2 });
    PumpUntilIdle();
    // The last possible top row is 9990. The looser bound leaves room for rounding, since one
    // pixel of thumb travel stands for many rows.
    EXPECT_GT(Top(), 9000);
}

} // namespace
} // namespace morvel
