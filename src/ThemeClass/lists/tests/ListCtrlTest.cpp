// The themed list control and its multi-row header: hit tests (scrolled, two header rows),
// in-place editors per column type, button cells, checks, colours, the header's cells, merges
// and check box, and the sort.
#include "ControlHost.h"
#include "HeadCtrl.h"
#include "ThemeListCtrl.h"
#include "testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using skin::testing::ControlHost;

// Builds a real list window for each ListCtrlTest test, feeds it input and scroll messages, pumps
// the message queue and then compares cells, state and notifications with exact values. ListHost,
// the list's parent, stores what the list sends it in notes, and Of picks out one code. MakeList
// has to run first, because the cell helpers use m_list without a check. Clicks meant to be
// separate need the clock advanced between them, or they join into a double click. The
// HeadSortTest cases need no window: they call the header's static compare and sort functions and
// hold the keyed sort against ReferenceOrder.
constexpr UINT kListId = 4100;

// One message seen by the parent. For a scroll message row holds the whole wParam and column the
// lParam; for WM_NOTIFY they are the record's own row and column. The defaulted comparison lets a
// test compare whole vectors of notes, so an extra or repeated notification fails it.
struct ListNote {
    UINT code;
    int row;
    int column;
    bool operator==(const ListNote&) const = default;
};

// Writes down the list control's own notifications.
class ListHost : public ControlHost {
public:
    std::vector<ListNote> notes;

    std::vector<ListNote> Of(UINT code) const
    {
        std::vector<ListNote> found;
        std::copy_if(notes.begin(), notes.end(), std::back_inserter(found), [code](const ListNote& n) { return n.code == code; });
        return found;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The note is taken before the base class handles the message, so it shows what arrived
        // whatever the base then does with it.
        if (message == WM_VSCROLL || message == WM_HSCROLL)
            notes.push_back({ message, static_cast<int>(wParam), static_cast<int>(lParam) });
        if (message == WM_NOTIFY) {
            // Every notification is viewed as an NM_LIST_RECORD, so row and column come from the
            // same offsets whatever the code. Only those carrying the list's own id are stored,
            // and clicks and custom draw are left out.
            auto* record = reinterpret_cast<NM_LIST_RECORD*>(lParam);
            if (record->hdr.idFrom == kListId && record->hdr.code != NM_CLICK && record->hdr.code != NM_CUSTOMDRAW)
                notes.push_back({ record->hdr.code, record->row, record->column });
        }
        return ControlHost::WindowProc(message, wParam, lParam);
    }
};

class ListCtrlTest : public morvel::PlatformTest {
protected:
    // Columns: 0 plain (60), 1 edit (80), 2 choices (80), 3 button (60): 280 pixels.
    static constexpr int kWidths[4] = { 60, 80, 80, 60 };

    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(m_host.CreateAt({ 50, 50, 450, 350 }));
    }
    // The list goes first, while its parent window still exists. The handle is tested because
    // TearDown also runs when CreateAt failed in SetUp, and then there may be no window to
    // destroy.
    void TearDown() override
    {
        m_list.reset();
        if (m_host.GetSafeHwnd())
            m_host.DestroyWindow();
        PlatformTest::TearDown();
    }

    // Replaces any earlier list, so a test may call it again in a loop. Each row can be told apart
    // after a sort by its item data, 1000 plus the row it started in. The notes are cleared only
    // after pumping, so those caused by filling the list do not reach the test.
    CThemeListCtrl& MakeList(int rows, CRect rect = { 10, 10, 310, 210 })
    {
        m_list = std::make_unique<CThemeListCtrl>();
        EXPECT_TRUE(m_list->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LVS_SINGLESEL, rect, &m_host, kListId));
        const wchar_t* headings[] = { L"NO", L"NAME", L"COLOUR", L"GO" };
        for (int c = 0; c < 4; ++c)
            m_list->InsertColumn(c, headings[c], LVCFMT_LEFT, kWidths[c]);
        m_list->SetColumnEdit(1);
        // Line feeds part the choices. The blanks around Green are there for the trimming check,
        // and the cell text "gr" set below is a lower-case beginning of that choice.
        m_list->SetColumnCombo(2, L"Red\n Green \nBlue");
        m_list->SetColumnButton(3);
        for (int r = 0; r < rows; ++r) {
            m_list->InsertItem(r, std::to_wstring(r).c_str());
            m_list->SetItemText(r, 1, (L"name " + std::to_wstring(r)).c_str());
            m_list->SetItemText(r, 2, L"gr");
            m_list->SetItemData(r, static_cast<DWORD_PTR>(1000 + r));
        }
        Pump();
        m_host.notes.clear();
        return *m_list;
    }
    // Pumps as the program's message loop does, PreTranslateMessage included.
    void Pump()
    {
        MSG msg;
        int guard = 0;
        // The guard ends the loop after 100000 messages, so a window that keeps posting to itself
        // makes a test fail instead of hanging.
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE) && ++guard < 100000) {
            // A message consumed by the window or one of its parents here is not dispatched.
            // Calling DispatchMessage alone would skip the key handling that lives in
            // PreTranslateMessage.
            if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        }
    }
    POINT At(int x, int y) const { return ClientToScreenPoint(m_list->GetSafeHwnd(), x, y); }
    // Client point in the middle of a cell, from the list's own rectangles.
    POINT CellCentre(int row, int col) const
    {
        // For column 0 a list view gives the bounds of the whole row, so the right edge is cut to
        // that column's width. With 280 pixels of columns the centre would otherwise be x 140, the
        // first pixel of column 2, instead of x 30. The widths are the initial ones, so this holds
        // for column 0 only while it is still 60 wide.
        CRect cell;
        EXPECT_TRUE(m_list->GetSubItemRect(row, col, LVIR_BOUNDS, cell));
        if (col == 0)
            cell.right = cell.left + kWidths[0];
        return { cell.CenterPoint().x, cell.CenterPoint().y };
    }
    void ClickCell(int row, int col)
    {
        POINT p = CellCentre(row, col);
        Click(At(p.x, p.y));
        Pump();
        AdvanceClock(1000); // the next click is not a double click
        Pump();
    }
    std::vector<std::wstring> Column(int col) const
    {
        std::vector<std::wstring> texts;
        for (int r = 0; r < m_list->GetItemCount(); ++r)
            texts.push_back(m_list->GetItemText(r, col).GetString());
        return texts;
    }

    // Declared before m_list, so that even without TearDown the list would be destroyed before its
    // parent.
    ListHost m_host;
    std::unique_ptr<CThemeListCtrl> m_list;
};

TEST_F(ListCtrlTest, HitsFollowTheRealHeaderAndTheScroll)
{
    // 280 pixels of columns in a 200-pixel list.
    MakeList(50, { 10, 10, 210, 210 });
    struct Hit {
        const char* name;
        int headRows;
        int scrollRows;
        int scrollX;
        POINT point;
        int row;
        int column;
    };
    // A header row is 20 pixels high and a list row 17. The last case starts at y 57: less 40 for
    // two header rows that is 17, the second visible row, and with 5 rows scrolled away it is row
    // 6. Its x 0 plus 60 scrolled pixels is 60, the first pixel of column 1. A point in the header
    // gives row -1 but still has a column, and a point right of the columns gives column -1 but
    // still has a row.
    const Hit hits[] = {
        { "just above the first row", 1, 0, 0, { 5, 19 }, -1, 0 },
        { "first row, first pixel", 1, 0, 0, { 5, 20 }, 0, 0 },
        { "third row, last column", 1, 0, 0, { 279, 20 + 2 * 17 + 3 }, 2, 3 },
        { "right of the columns", 1, 0, 0, { 285, 30 }, 0, -1 },
        { "scrolled down 10 rows", 1, 10, 0, { 5, 20 + 17 }, 11, 0 },
        { "scrolled right 60 pixels", 1, 0, 60, { 5, 30 }, 0, 1 },
        { "scrolled right, last column", 1, 0, 60, { 179, 30 }, 0, 3 },
        { "two header rows: the header", 2, 0, 0, { 5, 39 }, -1, 0 },
        { "two header rows: first row", 2, 0, 0, { 5, 40 }, 0, 0 },
        { "two header rows, scrolled", 2, 5, 60, { 0, 40 + 17 }, 6, 1 },
    };
    for (const Hit& hit : hits) {
        SCOPED_TRACE(hit.name);
        // All cases share one list, so the header rows are set anew and both bars go back to the
        // start before each case scrolls. SB_TOP has the same value as SB_LEFT, which is why it
        // serves for the horizontal bar too.
        m_list->SetHeadRowCount(hit.headRows);
        m_list->SendMessage(WM_VSCROLL, SB_TOP);
        m_list->SendMessage(WM_HSCROLL, SB_TOP);
        // The vertical position counts rows, while the horizontal one below counts pixels.
        if (hit.scrollRows)
            m_list->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, hit.scrollRows));
        if (hit.scrollX)
            m_list->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, hit.scrollX));
        EXPECT_EQ(m_list->RowFromY(hit.point.y), hit.row);
        EXPECT_EQ(m_list->ColumnFromX(hit.point.x), hit.column);
        // The list view's own hit test agrees.
        LVHITTESTINFO info {};
        info.pt = hit.point;
        m_list->SubItemHitTest(&info);
        EXPECT_EQ(info.iItem, hit.row);
    }
}

TEST_F(ListCtrlTest, ScrollingIsPassedToTheParentFirst)
{
    MakeList(50);
    m_list->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 7), 0);
    EXPECT_EQ(m_list->GetTopIndex(), 7);
    // The note keeps the full wParam, so this expects the parent to get the bare scroll code: the
    // position 7 sent in the high word is not part of it.
    EXPECT_EQ(m_host.Of(WM_VSCROLL), (std::vector<ListNote> { { WM_VSCROLL, SB_THUMBPOSITION, 0 } }));
}

TEST_F(ListCtrlTest, DraggingTheBarsThumbScrolls)
{
    MakeList(3000);
    CRect window;
    m_list->GetWindowRect(&window);
    CRect client;
    m_list->GetClientRect(&client);
    // The bar lies outside the client area, so its middle is found from the difference between the
    // two widths. With a 17-pixel bar that is 8 pixels in from the window's last column.
    const int barX = window.right - 1 - (window.Width() - client.Width()) / 2;
    // At the top position the thumb starts right under the arrow button, so a point 3 pixels below
    // the button is on it.
    const int thumbY = window.top + ::GetSystemMetrics(SM_CYVSCROLL) + 3;
    MouseDown({ barX, thumbY });
    MouseMove({ barX, static_cast<int>(window.bottom) - 20 });
    MouseUp({ barX, static_cast<int>(window.bottom) - 20 });
    Pump();
    EXPECT_GT(m_list->GetTopIndex(), 2500);
}

TEST_F(ListCtrlTest, EditBoxWritesTheCellOnceByEnterOrByLeaving)
{
    // Both ways of ending the edit run on a fresh list, since the first pass changes the cell.
    for (bool byEnter : { true, false }) {
        SCOPED_TRACE(byEnter ? "Enter" : "focus away");
        MakeList(5);
        ClickCell(2, 1);
        CEdit* edit = m_list->GetEditBox();
        ASSERT_TRUE(edit->IsWindowVisible());
        EXPECT_EQ(::GetFocus(), edit->GetSafeHwnd());
        CRect cell;
        m_list->GetSubItemRect(2, 1, LVIR_BOUNDS, cell);
        CRect placed;
        edit->GetWindowRect(&placed);
        // GetWindowRect answers in screen coordinates, while the cell's rectangle is in the list's
        // client coordinates.
        m_list->ScreenToClient(&placed);
        EXPECT_EQ(placed, cell);
        int start = 0;
        int end = 0;
        edit->GetSel(start, end);
        EXPECT_EQ(end - start, 6) << "all of \"name 2\" is selected";
        // The whole old text is selected, so typing replaces it; otherwise the cell would end as a
        // mix of "name 2" and the new text.
        TypeText(L"rear cam");
        Pump();
        // Opening the editor by a click also selects the row, which can report LVN_ITEMCHANGED.
        // Clearing here leaves only what the write itself sends.
        m_host.notes.clear();
        if (byEnter)
            PressKey(VK_RETURN);
        else
            m_list->SetFocus();
        Pump();
        // Moves the focus once more after the edit has ended. A second write on this later change
        // would show as a second note below.
        m_host.SetFocus();
        Pump();
        EXPECT_EQ(m_list->GetItemText(2, 1), L"rear cam");
        EXPECT_EQ(m_host.Of(LVN_ITEMCHANGED), (std::vector<ListNote> { { LVN_ITEMCHANGED, 2, 1 } }));
        EXPECT_FALSE(edit->IsWindowVisible());
    }
}

TEST_F(ListCtrlTest, ChoiceColumnOffersTrimmedChoicesAndEndsOnASelection)
{
    MakeList(3);
    ClickCell(1, 2);
    CComboBox* combo = m_list->GetComboBox();
    ASSERT_TRUE(combo->IsWindowVisible());
    ASSERT_EQ(combo->GetCount(), 3);
    std::vector<std::wstring> choices;
    for (int i = 0; i < 3; ++i) {
        CString choice;
        combo->GetLBText(i, choice);
        choices.push_back(choice.GetString());
    }
    EXPECT_EQ(choices, (std::vector<std::wstring> { L"Red", L"Green", L"Blue" }));
    EXPECT_EQ(combo->GetCurSel(), 1) << "\"gr\" finds Green";
    m_host.notes.clear();
    combo->SetCurSel(2);
    // SetCurSel does not send CBN_SELCHANGE, so the test sends the command that a user's choice
    // would cause.
    m_list->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LIST_COMBO, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
    Pump();
    // Its focus loss after hiding does not write again.
    m_list->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LIST_COMBO, CBN_KILLFOCUS), reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
    EXPECT_EQ(m_list->GetItemText(1, 2), L"Blue");
    EXPECT_EQ(m_host.Of(LVN_ITEMCHANGED), (std::vector<ListNote> { { LVN_ITEMCHANGED, 1, 2 } }));
    // -1 means that no cell is being edited.
    EXPECT_EQ(m_list->GetEditRow(), -1);
    EXPECT_FALSE(combo->IsWindowVisible());
}

// A button click counts only if press and release fall on the same cell. The first part clicks in
// place; the second presses row 0 and releases 17 pixels lower, on the button of row 1, which
// gives a plain NM_LIST_CLICK and no button click.
TEST_F(ListCtrlTest, ButtonCellsClickInPlaceOnly)
{
    MakeList(3);
    ClickCell(1, 3);
    EXPECT_EQ(m_host.Of(NM_LIST_BUTTON_CLICK), (std::vector<ListNote> { { NM_LIST_BUTTON_CLICK, 1, 3 } }));
    EXPECT_EQ(m_list->GetPressedButtonCell(), CPoint(-1, -1));

    m_host.notes.clear();
    POINT cell = CellCentre(0, 3);
    MouseDown(At(cell.x, cell.y));
    Pump();
    // The point holds the column in x and the row in y, the reverse of the row and column order
    // used elsewhere, so row 0 of column 3 is (3, 0). (-1, -1) stands for no pressed button.
    EXPECT_EQ(m_list->GetPressedButtonCell(), CPoint(3, 0));
    MouseMove(At(cell.x, cell.y + 17));
    MouseUp(At(cell.x, cell.y + 17));
    Pump();
    EXPECT_TRUE(m_host.Of(NM_LIST_BUTTON_CLICK).empty());
    EXPECT_EQ(m_host.Of(NM_LIST_CLICK).size(), 1u);
}

// The clicks land in the middle of column 0, not on a particular box, and still toggle the row.
// Three rows end at y 20 + 3 * 17 = 71, so the click at y 150 hits none. Setting the check of row
// 7, which does not exist, is refused with a false result.
TEST_F(ListCtrlTest, ClicksToggleTheCheckOfTheRowHitOnly)
{
    MakeList(3);
    m_list->SetCheckBoxOn(1);
    ClickCell(1, 0);
    EXPECT_TRUE(m_list->IsRowChecked(1));
    ClickCell(2, 0);
    EXPECT_TRUE(m_list->IsRowChecked(2));
    // Below the rows: the selection stays, no check changes.
    Click(At(30, 150));
    Pump();
    EXPECT_TRUE(m_list->IsRowChecked(1));
    EXPECT_TRUE(m_list->IsRowChecked(2));
    ClickCell(1, 0);
    EXPECT_FALSE(m_list->IsRowChecked(1));
    EXPECT_FALSE(m_list->SetRowCheck(7, TRUE));
}

TEST_F(ListCtrlTest, ColumnsAndCellRecordsStayInTheirPlaces)
{
    MakeList(3);
    // Inserting in front moves the types and header texts along with their columns: the edit
    // column goes from 1 to 2 and the button column from 3 to 4. Deleting the new column must move
    // them back. With five columns the last index is 4, so the width of column 5 is -1.
    m_list->InsertColumn(0, L"NEW", LVCFMT_LEFT, 40);
    EXPECT_EQ(m_list->GetColumnType(0), CThemeListCtrl::kColumnPlain);
    EXPECT_EQ(m_list->GetColumnType(2), CThemeListCtrl::kColumnEdit);
    EXPECT_EQ(m_list->GetColumnType(4), CThemeListCtrl::kColumnButton);
    EXPECT_EQ(m_list->GetHeader().GetCellText(0, 0), L"NEW");
    EXPECT_EQ(m_list->GetHeader().GetCellText(0, 1), L"NO");
    EXPECT_EQ(m_list->GetColumnWidth(5), -1);
    m_list->DeleteColumn(0);
    EXPECT_EQ(m_list->GetColumnType(1), CThemeListCtrl::kColumnEdit);
    EXPECT_EQ(m_list->GetHeader().GetCellText(0, 0), L"NO");

    // A cell colour with back 0 colours only the text; outside cells change nothing.
    m_list->SetCellColor(0, 1, RGB(255, 0, 0), 0);
    m_list->SetCellColor(9, 1, RGB(255, 0, 0), RGB(0, 255, 0));
    m_list->SetCellColor(0, 9, RGB(255, 0, 0), RGB(0, 255, 0));
    m_list->UpdateWindow();
    POINT cell = CellCentre(0, 1);
    // Column 1 is 80 wide, so 35 right of its centre is pixel 75, near the cell's right edge and
    // past its short text. The mask drops the top byte, which is no part of the colour.
    EXPECT_EQ(PixelAt(m_list->GetSafeHwnd(), cell.x + 35, cell.y) & 0xFFFFFF, 0xFFFFFFu) << "normal 1 back";
}

TEST_F(ListCtrlTest, HeaderCellsMergeInsideTheHeaderOnly)
{
    MakeList(2);
    CHeadCtrl& head = m_list->GetHeader();
    m_list->SetHeadRowCount(2);
    // A row count of 0 is refused and leaves the two rows as they were, 20 pixels each.
    EXPECT_FALSE(head.SetRowCount(0, nullptr));
    EXPECT_EQ(head.GetRowCount(), 2);
    EXPECT_EQ(head.GetHeaderHeight(), 40);
    // Row 1 has no cells yet: merging into it is refused until they exist.
    EXPECT_FALSE(head.MergeCells(0, 0, 1, 1));
    for (int c = 0; c < 4; ++c)
        head.ClearColumn(c);
    EXPECT_TRUE(head.MergeCells(0, 0, 1, 1));
    CRect block;
    ASSERT_TRUE(head.GetCellRect(0, 0, block));
    // The arguments are first row, first column, last row and last column. The block spans columns
    // 0 and 1, 60 + 80 = 140 pixels, and both header rows, 40 pixels. A cell covered by it, such
    // as (1, 1), has no rectangle of its own.
    EXPECT_EQ(block, CRect(0, 0, 140, 40));
    CRect covered;
    EXPECT_FALSE(head.GetCellRect(1, 1, covered));
    int rows = 0;
    int cols = 0;
    EXPECT_EQ(head.GetCellMerge(0, 0, rows, cols), CHeadCtrl::kCellMergeFirst);
    // For this two-by-two block the answer is 1 and 1, the last row and column it reaches, not a
    // count of 2.
    EXPECT_EQ(std::make_pair(rows, cols), std::make_pair(1, 1));
    EXPECT_FALSE(head.MergeCells(0, 2, 0, 4)) << "past the header's items";
    EXPECT_FALSE(head.MergeCells(0, 2, 2, 3)) << "past its rows";
}

TEST_F(ListCtrlTest, HeaderCheckBoxChecksAndSelectsEveryRow)
{
    MakeList(3);
    m_list->SetCheckBoxOn(1);
    m_list->SetHeadCheckBoxOn(1);
    CHeadCtrl& head = m_list->GetHeader();
    head.UpdateWindow();
    const CRect box = head.GetCheckBoxRect();
    ASSERT_FALSE(box.IsRectEmpty());
    // The box rectangle is in the header's client coordinates, so the point is converted from the
    // header window, not from the list.
    Click(ClientToScreenPoint(head.GetSafeHwnd(), box.left + 4, box.top + 4));
    Pump();
    for (int r = 0; r < 3; ++r) {
        EXPECT_TRUE(m_list->IsRowChecked(r));
        EXPECT_TRUE(m_list->GetItemState(r, LVIS_SELECTED));
    }
    EXPECT_EQ(m_host.Of(NM_LIST_HEAD_CLICK), (std::vector<ListNote> { { NM_LIST_HEAD_CLICK, -1, 0 } }));
    // Without this the second click would count as a double click on the header instead of undoing
    // the first.
    AdvanceClock(1000);
    Click(ClientToScreenPoint(head.GetSafeHwnd(), box.left + 4, box.top + 4));
    Pump();
    for (int r = 0; r < 3; ++r) {
        EXPECT_FALSE(m_list->IsRowChecked(r));
        EXPECT_FALSE(m_list->GetItemState(r, LVIS_SELECTED));
    }
}

// ---- Sorting -----------------------------------------------------------------------------------

// The exchange procedure as written, on the texts themselves: the reference the keyed sort
// must match, ties and mixed columns included.
std::vector<int> ReferenceOrder(const std::vector<CString>& texts, int type)
{
    // order[k] is the original row that ends up in place k; the texts themselves are not moved.
    std::vector<int> order(texts.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    // Each place is compared with every later one and swapped at once, so the outcome depends on
    // the sequence of swaps. For types where equal texts compare true, such as 1, ties are swapped
    // as well, which a stable sort would not reproduce. Writing i + 1 < size keeps an empty column
    // from wrapping below zero.
    for (size_t i = 0; i + 1 < order.size(); ++i)
        for (size_t j = i + 1; j < order.size(); ++j)
            if (CHeadCtrl::CompareItems(texts[static_cast<size_t>(order[i])], texts[static_cast<size_t>(order[j])], type))
                std::swap(order[i], order[j]);
    return order;
}

TEST(HeadSortTest, ComparesNumbersByValueAndEverythingElseByCodeUnits)
{
    struct Case {
        const wchar_t* a;
        const wchar_t* b;
        bool less;
    };
    // Blanks around a number are ignored: " 100 " is not less than "10", though as text the blank
    // would sort first. "007" is less than "7" because it is compared as text, where '0' comes
    // before '7'; by value they would be equal. The emoji starts with the unit 0xD83D, which is
    // below 0xFFFD although its code point is higher.
    const Case cases[] = {
        { L"9", L"10", true }, { L" 100 ", L"10", false }, { L"007", L"7", true }, { L"-5", L"3", true },
        { L"2147483647", L"-2147483648", false }, { L"2147483648", L"3", true }, // past 32 bits: text
        { L"+5", L"4", true },   // not the "%d" form: text
        { L"9a", L"10", false }, { L"Z", L"a", true }, { L"\U0001F600", L"\uFFFD", true }, // UTF-16 order
        { L"same", L"same", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(CHeadCtrl::CompareItems(c.a, c.b, 2), c.less);
        // Type 1 is the plain negation of type 2, so equal texts give true here. Type 0 never asks
        // for a swap.
        EXPECT_EQ(CHeadCtrl::CompareItems(c.a, c.b, 1), !c.less);
        EXPECT_FALSE(CHeadCtrl::CompareItems(c.a, c.b, 0));
    }
}

TEST(HeadSortTest, KeyedSortFollowsTheExchangeProcedureExactly)
{
    const std::vector<std::vector<CString>> columns = {
        { L"10", L"9", L" 100 " },
        { L"7", L"007", L"7", L"b", L"a", L"b" },         // ties
        { L"10", L"9a", L"9", L"x", L"10", L"-1", L"" }, // not transitive
        { L"" },
        {},
    };
    for (const auto& texts : columns)
        for (int type : { 1, 2, 3, 4 }) {
            std::vector<HeadSortKey> keys;
            for (const CString& text : texts)
                keys.push_back(HeadSortKey::Of(text));
            EXPECT_EQ(CHeadCtrl::SortOrder(keys, type), ReferenceOrder(texts, type)) << "type " << type << ", " << texts.size() << " rows";
        }
    std::vector<HeadSortKey> keys;
    for (const wchar_t* text : { L"10", L"9", L" 100 " })
        keys.push_back(HeadSortKey::Of(text));
    // An order worked by hand, independent of the reference. 10 and 9 change places, 9 stays
    // before 100, then 10 stays before 100, which leaves the original rows 1, 0, 2.
    EXPECT_EQ(CHeadCtrl::SortOrder(keys, 1), (std::vector<int> { 1, 0, 2 }));
}

TEST_F(ListCtrlTest, DoubleClickSortsWholeRowsAndTogglesTheDirection)
{
    MakeList(4);
    const wchar_t* numbers[] = { L"10", L"9", L" 100 ", L"007" };
    for (int r = 0; r < 4; ++r)
        m_list->SetItemText(r, 0, numbers[r]);
    m_list->SetCheckBoxOn(1);
    m_list->SetRowCheck(1, TRUE);
    m_list->SetRowColor(2, RGB(1, 2, 3));
    m_list->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    m_list->SetSortType(3);
    CHeadCtrl& head = m_list->GetHeader();
    // Two clicks with no clock step between them make the double click; the second afterwards
    // keeps the next pair apart. x 30 is in column 0, x 100 in column 1, and x 290 is past the 280
    // pixels of columns.
    auto doubleClick = [&](int x) {
        Click(ClientToScreenPoint(head.GetSafeHwnd(), x, 5));
        Click(ClientToScreenPoint(head.GetSafeHwnd(), x, 5));
        Pump();
        AdvanceClock(1000);
        Pump();
    };

    doubleClick(30);
    EXPECT_EQ(Column(0), (std::vector<std::wstring> { L"007", L"9", L"10", L" 100 " }));
    // Each row kept its item data, name, selection, check and colour.
    EXPECT_EQ(m_list->GetItemData(1), 1001u);
    EXPECT_EQ(m_list->GetItemText(1, 1), L"name 1");
    EXPECT_TRUE(m_list->IsRowChecked(1));
    // The selected row held "10" and moved from place 0 to place 2, so its selection must be found
    // there, while the check stays with "9" at place 1.
    EXPECT_EQ(m_list->GetItemData(2), 1000u);
    EXPECT_TRUE(m_list->GetItemState(2, LVIS_SELECTED));
    EXPECT_EQ(m_list->GetItemData(3), 1002u);
    EXPECT_FALSE(m_list->IsRowChecked(2));

    doubleClick(30);
    EXPECT_EQ(Column(0), (std::vector<std::wstring> { L" 100 ", L"10", L"9", L"007" }));
    EXPECT_EQ(head.GetSortType(), 4);
    doubleClick(100);
    // Type 3 sorts upwards and 4 downwards. A double click on another column starts upwards again
    // instead of keeping the direction of the last one.
    EXPECT_EQ(head.GetSortType(), 3);
    EXPECT_EQ(head.GetSortColumn(), 1);
    EXPECT_EQ(Column(1), (std::vector<std::wstring> { L"name 0", L"name 1", L"name 2", L"name 3" }));

    // Beside every column nothing moves; with sort type 0 double clicks do nothing.
    const auto before = Column(0);
    doubleClick(290);
    EXPECT_EQ(Column(0), before);
    m_list->SetSortType(0);
    doubleClick(30);
    EXPECT_EQ(Column(0), before);
}

TEST_F(ListCtrlTest, SortEndsAnOpenEditFirst)
{
    MakeList(3);
    m_list->SetSortType(1);
    ClickCell(0, 1);
    TypeText(L"zz");
    Pump();
    // Sorts while the editor is still open on row 0. The typed text has to be in its cell before
    // the rows move, so that "zz" is sorted as that row's name and ends last.
    m_list->GetHeader().SortByColumn(1);
    EXPECT_EQ(Column(1), (std::vector<std::wstring> { L"name 1", L"name 2", L"zz" }));
    // One edit written; the list view itself reports the selection that moved (column 0).
    const auto changes = m_host.Of(LVN_ITEMCHANGED);
    EXPECT_EQ(std::count_if(changes.begin(), changes.end(), [](const ListNote& n) { return n.column == 1; }), 1);
}

TEST_F(ListCtrlTest, DestroyedWithAnOpenEditor)
{
    MakeList(3);
    ClickCell(1, 1);
    TypeText(L"x");
    Pump();
    // Destroys the list while its edit box is open with unsaved text. The pump after it delivers
    // whatever is still queued, and TearDown then deletes an object that has no window left.
    m_list->DestroyWindow();
    Pump();
    EXPECT_EQ(m_list->GetSafeHwnd(), nullptr);
}

} // namespace
