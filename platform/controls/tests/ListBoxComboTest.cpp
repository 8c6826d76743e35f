// List boxes scrolled by their bar, the wheel and the keys; combo boxes with their drop-down
// list, edit part and string search.
#include "controls/Controls.h"
#include "controls/ScrollBarTracking.h"
#include "gdi/Gdi.h"
#include "testing/PlatformTest.h"
#include "user/VirtualKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace morvel {
namespace {

// Points at the running fixture's m_notes, which a window procedure cannot reach otherwise; null
// when no test is running.
std::vector<std::string>* g_notes = nullptr;

// Writes down the notifications of its children as "<id> <code>".
LRESULT CALLBACK NotedParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // For example "9 3" is code 3 from the child with id 9. Keeping the id separates the lists (id
    // 5) from the combos (id 9).
    if (message == WM_COMMAND && g_notes)
        g_notes->push_back(std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)));
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

class ListBoxComboTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        g_notes = &m_notes;
        RegisterStandardControls();
        WNDCLASSEXW wc {};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &NotedParentProc;
        wc.hbrBackground = CreateSolidBrush(RGB(240, 240, 240));
        wc.lpszClassName = L"ListBoxComboParent";
        RegisterClassExW(&wc);
        m_parent = CreateWindowExW(0, L"ListBoxComboParent", L"parent", WS_POPUP | WS_VISIBLE, 100, 100, 500, 400, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_parent, nullptr);
    }
    void TearDown() override
    {
        // g_notes is cleared after the base teardown, so a notification sent during it still finds
        // a live vector.
        PlatformTest::TearDown();
        g_notes = nullptr;
    }

    // Creates a child from a rectangle in the parent's client coordinates; the id travels in the
    // menu argument. Draining the queue here means the child is painted and settled when a test
    // first measures it.
    HWND Child(const wchar_t* className, DWORD style, int id, RECT r)
    {
        HWND child = CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left, r.bottom - r.top,
            m_parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
        PumpUntilIdle();
        return child;
    }
    // Fills a list with "row 0", "row 1" and so on. The default rectangle is 200 x 160 pixels,
    // which shows ten rows of 16, and most of the expected positions below follow from that.
    HWND List(int count, DWORD style = WS_VSCROLL | LBS_NOTIFY, RECT r = { 10, 10, 210, 170 })
    {
        HWND list = Child(WC_LISTBOX, style, 5, r);
        for (int i = 0; i < count; ++i)
            SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>((L"row " + std::to_wstring(i)).c_str()));
        PumpUntilIdle();
        return list;
    }
    static int Top(HWND list) { return static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0)); }
    // The offset counts from the outer corner of the window, not from its client area, so a point
    // can land on the scroll bar, which lies outside the client area.
    static POINT WindowPoint(HWND hwnd, int x, int y)
    {
        RECT r;
        GetWindowRect(hwnd, &r);
        return { r.left + x, r.top + y };
    }
    void ClickAt(POINT screen)
    {
        Click(screen);
        PumpUntilIdle();
    }

    HWND m_parent { nullptr };
    std::vector<std::string> m_notes;
};

TEST_F(ListBoxComboTest, ListBoxBarFollowsTheRows)
{
    HWND list = List(100);
    SCROLLINFO info { sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0 };
    GetScrollInfo(list, SB_VERT, &info);
    EXPECT_EQ(info.nMin, 0);
    // The range ends at the last row's index, not at the number of rows. With a page of 10, the
    // highest top row is 99 - 10 + 1 = 90.
    EXPECT_EQ(info.nMax, 99);
    EXPECT_EQ(info.nPage, 10u); // 160 pixels of 16-pixel rows
    RECT client;
    GetClientRect(list, &client);
    // The bar takes 17 pixels from the client width.
    EXPECT_EQ(client.right, 200 - 17);

    // Rows that fit hide the bar; LBS_DISABLENOSCROLL keeps it.
    HWND few = List(3, WS_VSCROLL, { 220, 10, 420, 170 });
    // Three rows need 48 of the 160 pixels, so there is nothing to scroll and the client area gets
    // the full width.
    GetClientRect(few, &client);
    EXPECT_EQ(client.right, 200);
    HWND kept = List(3, WS_VSCROLL | LBS_DISABLENOSCROLL, { 220, 180, 420, 340 });
    GetClientRect(kept, &client);
    EXPECT_EQ(client.right, 200 - 17);
}

TEST_F(ListBoxComboTest, WheelScrollsThreeRowsANotchWithinTheRows)
{
    HWND list = List(100);
    SetFocus(list);
    struct Step {
        int delta;
        int top;
    };
    // A notch is 120 and moves three rows: -120 gives 3, -240 six more, 120 back to 6. The first
    // -60 is kept without moving and the second completes a notch, giving 9. Ten notches up stop
    // at 0, and forty down (120 rows) stop at 90.
    const Step steps[] = {
        { -120, 3 }, { -240, 9 }, { 120, 6 },
        { -60, 6 }, { -60, 9 }, // half notches add up
        { 1200, 0 },           // not above the first row
        { -120 * 40, 90 },     // nor past the last full page
    };
    for (const Step& step : steps) {
        // Whole notches go in as wheel input over the list. A delta that is not a multiple of 120
        // cannot be given as a number of notches, so it is sent to the list as a message below.
        Wheel(WindowPoint(list, 50, 50), step.delta / 120 == 0 ? 0 : step.delta / 120);
        if (step.delta % 120)
            SendMessageW(list, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<SHORT>(step.delta))), 0);
        PumpUntilIdle();
        EXPECT_EQ(Top(list), step.top) << "after " << step.delta;
        // The bar's position must agree with the top row after every step, also where the movement
        // was cut short.
        EXPECT_EQ(GetScrollPos(list, SB_VERT), step.top);
    }
}

TEST_F(ListBoxComboTest, BarArrowsPagesAndThumbScrollTheList)
{
    HWND list = List(100);
    // x = 191 is eight pixels into the bar, which begins at 200 - 17 = 183.
    ClickAt(WindowPoint(list, 191, 160 - 8)); // the down arrow
    EXPECT_EQ(Top(list), 1);
    ClickAt(WindowPoint(list, 191, 120));     // below the thumb: a page
    // A page is ten rows, so the top goes from 1 to 11.
    EXPECT_EQ(Top(list), 11);
    // The layout is taken after the clicks above, because they moved the thumb; an earlier one
    // would make the press below miss it.
    auto layout = LayOutScrollBarOf({ list, SB_VERT });
    ASSERT_TRUE(layout && layout->HasThumb());
    const int grab = (layout->thumb.top + layout->thumb.bottom) / 2;
    MouseDown(WindowPoint(list, 191, grab));
    // 300 pixels is more than the length of the bar, so the thumb is held at its end and the list
    // at its last top row, 90.
    MouseMove(WindowPoint(list, 191, grab + 300));
    PumpUntilIdle();
    EXPECT_EQ(Top(list), 90); // the list follows the thumb while it moves
    MouseUp(WindowPoint(list, 191, grab + 300));
    PumpUntilIdle();
    EXPECT_EQ(Top(list), 90);
    // The list has LBS_NOTIFY, so a selection made by one of these clicks would have been written
    // down.
    EXPECT_TRUE(m_notes.empty()) << "scrolling selects nothing";
}

TEST_F(ListBoxComboTest, KeysKeepTheSelectionInView)
{
    HWND list = List(100);
    SetFocus(list);
    struct Key {
        int key;
        int selection, top;
    };
    // A page key moves to the edge of the view first, then by nine rows so that one stays in
    // sight: from 0 to 9 with the top unchanged, then to 18 with the old row 9 on top. Down to 19
    // scrolls by one, and Page Up from there lands on row 10, already the top.
    const Key keys[] = {
        { VK_END, 99, 90 }, { VK_HOME, 0, 0 }, { VK_NEXT, 9, 0 }, { VK_NEXT, 18, 9 }, { VK_DOWN, 19, 10 }, { VK_PRIOR, 10, 10 },
    };
    for (const Key& k : keys) {
        PressKey(k.key);
        PumpUntilIdle();
        EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), k.selection) << "key " << k.key;
        EXPECT_EQ(Top(list), k.top) << "key " << k.key;
    }
}

TEST_F(ListBoxComboTest, ListBoxWithoutClientWidthShowsOnlyItsBar)
{
    // The window is 17 pixels wide, exactly the bar's width, which leaves a client width of 0. The
    // bar must still be drawn and take clicks.
    HWND strip = List(30, WS_VSCROLL, { 300, 10, 317, 110 });
    RECT client;
    GetClientRect(strip, &client);
    EXPECT_EQ(client.right, 0);
    ClickAt(WindowPoint(strip, 8, 100 - 8));
    EXPECT_EQ(Top(strip), 1);
    // The bar is drawn, not left black: the down arrow's face.
    const uint32_t face = GetSysColor(COLOR_BTNFACE);
    // Read through the parent at the strip's position, near the lower left corner of the arrow
    // button. The mask drops the top byte, and the comparison swaps red and blue because
    // GetSysColor returns a COLORREF.
    const uint32_t pixel = PixelAt(m_parent, 300 + 2, 10 + 100 - 3) & 0xFFFFFF;
    EXPECT_EQ(pixel, (static_cast<uint32_t>(GetRValue(face)) << 16) | (GetGValue(face) << 8) | GetBValue(face));
}

// Adds combo helpers to the list fixture. The combos use id 9, so their notifications all begin
// with "9 ".
class ComboTest : public ListBoxComboTest {
protected:
    HWND Combo(DWORD type, RECT r = { 10, 10, 160, 130 }, int count = 5)
    {
        HWND combo = Child(WC_COMBOBOX, type | WS_VSCROLL, 9, r);
        // The items are not sorted, so the indices used below follow this order: 0 Apple, 1
        // banana, 2 Cherry, 3 apricot, 4 Date. Nothing is selected to begin with.
        const wchar_t* items[] = { L"Apple", L"banana", L"Cherry", L"apricot", L"Date", L"Elder", L"Fig", L"Grape" };
        for (int i = 0; i < count; ++i)
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(items[i % 8]));
        PumpUntilIdle();
        // Notifications from creating and filling the box are dropped, so that tests see those of
        // their own input.
        m_notes.clear();
        return combo;
    }
    static HWND DroppedList(HWND combo)
    {
        HWND list = nullptr;
        // The drop-down list is a top-level window rather than a child of the combo, so it has to
        // be searched for among all of them. Returning TRUE keeps the enumeration going, and a
        // hidden list does not count.
        EnumWindows([](HWND hwnd, LPARAM lParam) -> BOOL {
            wchar_t name[32] {};
            GetClassNameW(hwnd, name, 32);
            if (std::wstring(name) == L"ComboLBox" && IsWindowVisible(hwnd))
                *reinterpret_cast<HWND*>(lParam) = hwnd;
            return TRUE;
        }, reinterpret_cast<LPARAM>(&list));
        // The property ties a list to its box, so an open list of another combo gives null, as
        // does a closed one. The tests use that null as proof that the list is closed.
        return list && GetPropW(list, L"MorvelComboBox") == combo ? list : nullptr;
    }
    static std::wstring Text(HWND hwnd)
    {
        wchar_t text[64] {};
        GetWindowTextW(hwnd, text, 64);
        return text;
    }
};

TEST_F(ComboTest, ClickDropsAnActivatedListAndAClickOnARowChooses)
{
    HWND combo = Combo(CBS_DROPDOWNLIST);
    RECT box;
    GetWindowRect(combo, &box);
    // The box is one row of 16 plus 6 pixels of frame. Of the 120 given at creation, 120 - 22 = 98
    // remain for the list.
    EXPECT_EQ(box.bottom - box.top, 16 + 6); // the template's height went to the list
    ClickAt({ box.left + 20, box.top + 8 });
    HWND list = DroppedList(combo);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    // This style has no edit part, so the open list itself takes the focus and the activation.
    // Compare OpenListLeavesTheFocusInTheEditPart.
    EXPECT_EQ(GetFocus(), list);
    EXPECT_EQ(GetActiveWindow(), list);
    RECT drop;
    GetWindowRect(list, &drop);
    EXPECT_EQ(drop.top, box.bottom);
    EXPECT_EQ(drop.left, box.left);
    EXPECT_EQ(drop.right, box.right);
    EXPECT_EQ(drop.bottom - drop.top, 5 * 16 + 2); // five rows fit in the template's 98 pixels

    // One pixel of border, two rows skipped and half a row more is the middle of the third row,
    // index 2.
    ClickAt({ drop.left + 20, drop.top + 1 + 2 * 16 + 8 });
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(Text(combo), L"Cherry");
    EXPECT_FALSE(IsWindowVisible(list));
    EXPECT_EQ(GetFocus(), combo);
    // In order: CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP and CBN_SELCHANGE. There is
    // no CBN_KILLFOCUS, although the focus went to the list and back: for the parent, both are one
    // control.
    EXPECT_EQ(m_notes, (std::vector<std::string> { "9 3", "9 7", "9 9", "9 8", "9 1" }));
}

TEST_F(ComboTest, KeysMoveInTheOpenListEnterChoosesEscCancels)
{
    HWND combo = Combo(CBS_DROPDOWNLIST);
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    SetFocus(combo);
    PressKey(VK_F4);
    PumpUntilIdle();
    ASSERT_NE(DroppedList(combo), nullptr);
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    // The highlight has gone from 1 to 3 by now. Escape must throw that away and leave the
    // selection at 1.
    PressKey(VK_ESCAPE);
    PumpUntilIdle();
    EXPECT_EQ(DroppedList(combo), nullptr);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);

    m_notes.clear();
    PressKey(VK_F4);
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    PumpUntilIdle();
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(Text(combo), L"apricot");
    // As for the click, but without CBN_SETFOCUS, because the box had the focus before F4. The
    // arrow keys in the open list send no CBN_SELCHANGE; it comes once, after the list has closed.
    EXPECT_EQ(m_notes, (std::vector<std::string> { "9 7", "9 9", "9 8", "9 1" }));
    // Closed, the arrows and typed letters move the selection at once.
    m_notes.clear();
    // Up goes from 3 to 2, "Cherry", and the letter then finds "Date". Each is a change of its
    // own, so CBN_SELCHANGE comes twice.
    PressKey(VK_UP);
    TypeText(L"d");
    PumpUntilIdle();
    EXPECT_EQ(Text(combo), L"Date");
    EXPECT_EQ(m_notes, (std::vector<std::string> { "9 1", "9 1" }));
}

TEST_F(ComboTest, ListClosesWhenItLosesTheFocusAndAPressOnTheBoxDoesNotReopenIt)
{
    HWND combo = Combo(CBS_DROPDOWNLIST);
    RECT box;
    GetWindowRect(combo, &box);
    ClickAt({ box.left + 20, box.top + 8 });
    ASSERT_NE(DroppedList(combo), nullptr);
    // The press takes the focus from the list, which closes it. The same press must not then count
    // as a click on a closed box, or the list would reopen at once.
    ClickAt({ box.left + 20, box.top + 8 });
    EXPECT_EQ(DroppedList(combo), nullptr);
    EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));

    ClickAt({ box.left + 20, box.top + 8 });
    ASSERT_NE(DroppedList(combo), nullptr);
    m_notes.clear();
    ClickAt(WindowPoint(m_parent, 400, 300));
    EXPECT_EQ(DroppedList(combo), nullptr);
    // CBN_CLOSEUP comes before CBN_KILLFOCUS: the list is closed before the parent hears that the
    // control lost the focus.
    EXPECT_EQ(m_notes, (std::vector<std::string> { "9 8", "9 4" }));
}

TEST_F(ComboTest, ListOpensAboveWhenTheMonitorsWorkAreaEndsBelow)
{
    // Two monitors stacked: the lower one's work area ends 40 pixels above its bottom.
    SetMonitors({ { { 0, 0, 800, 600 }, { 0, 0, 800, 600 }, L"\\\\.\\DISPLAY1" },
        { { 0, 600, 800, 1200 }, { 0, 600, 800, 1160 }, L"\\\\.\\DISPLAY2" } });
    SetWindowPos(m_parent, nullptr, 100, 1000, 500, 150, SWP_NOZORDER | SWP_NOACTIVATE);
    // The box spans 1100 to 1122 on the screen. Its list needs 5 x 16 + 2 = 82 pixels and would
    // end at 1204, past the work area's end at 1160, so it opens upwards from the top of the box.
    HWND low = Combo(CBS_DROPDOWNLIST, { 10, 100, 160, 220 });
    SendMessageW(low, CB_SHOWDROPDOWN, TRUE, 0);
    PumpUntilIdle();
    RECT box, drop;
    GetWindowRect(low, &box);
    GetWindowRect(DroppedList(low), &drop);
    EXPECT_EQ(drop.bottom, box.top);
    SendMessageW(low, CB_SHOWDROPDOWN, FALSE, 0);

    // Near the bottom of the upper monitor it still opens below, onto the lower one's space
    // only as far as its own monitor's work area reaches.
    SetWindowPos(m_parent, nullptr, 100, 200, 500, 150, SWP_NOZORDER | SWP_NOACTIVATE);
    // The box now spans 300 to 322, so a list of 82 pixels ends at 404, inside the upper work
    // area. Its rectangle is read again below because the parent has moved.
    SendMessageW(low, CB_SHOWDROPDOWN, TRUE, 0);
    PumpUntilIdle();
    GetWindowRect(low, &box);
    GetWindowRect(DroppedList(low), &drop);
    EXPECT_EQ(drop.top, box.bottom);
}

TEST_F(ComboTest, FindStringMatchesPrefixesWithoutCaseAndWraps)
{
    HWND combo = Combo(CBS_DROPDOWNLIST);
    struct Find {
        UINT message;
        int after;
        const wchar_t* text;
        int found;
    };
    // The search begins with the item behind `after`, so -1 begins with the first. The text must
    // be a prefix of the item, or all of it for CB_FINDSTRINGEXACT; "bananas" is longer than
    // "banana" and so fails.
    const Find finds[] = {
        { CB_FINDSTRING, -1, L"ap", 0 },        // "Apple" before "apricot"
        { CB_FINDSTRING, 0, L"AP", 3 },         // after item 0
        { CB_FINDSTRING, 3, L"ap", 0 },         // wraps round to the start
        { CB_FINDSTRING, -1, L"BANANA", 1 },
        { CB_FINDSTRING, -1, L"bananas", CB_ERR },
        { CB_FINDSTRING, 99, L"d", 4 },         // a start past the end searches everything
        { CB_FINDSTRINGEXACT, -1, L"apple", 0 },
        { CB_FINDSTRINGEXACT, -1, L"app", CB_ERR },
    };
    for (const Find& f : finds)
        EXPECT_EQ(SendMessageW(combo, f.message, static_cast<WPARAM>(f.after), reinterpret_cast<LPARAM>(f.text)), f.found)
            << "after " << f.after;
}

TEST_F(ComboTest, DropDownHasAnEditPart)
{
    HWND combo = Combo(CBS_DROPDOWN | CBS_AUTOHSCROLL);
    // 1001 is the id the combo gives its edit part.
    HWND edit = GetDlgItem(combo, 1001);
    ASSERT_NE(edit, nullptr);
    SetWindowTextW(combo, L"typed");
    EXPECT_EQ(Text(edit), L"typed");
    // The combo passes the focus on to its edit, so a caller can treat the two as one control.
    SetFocus(combo);
    EXPECT_EQ(GetFocus(), edit);
    m_notes.clear();
    TypeText(L"x");
    PumpUntilIdle();
    EXPECT_NE(std::find(m_notes.begin(), m_notes.end(), "9 5"), m_notes.end()); // CBN_EDITCHANGE
    // Choosing from the list puts the item into the edit.
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    PumpUntilIdle();
    HWND list = DroppedList(combo);
    ASSERT_NE(list, nullptr);
    // With no row highlighted, Down goes to the first one, and Enter replaces the typed text with
    // "Apple".
    PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    PumpUntilIdle();
    EXPECT_EQ(Text(edit), L"Apple");
    EXPECT_EQ(Text(combo), L"Apple");
    EXPECT_EQ(GetFocus(), edit);
}

// The edit part of a drop-down combo keeps the focus while its list is open: the list never
// activates, takes the arrows and Enter from the edit and a click on a row.
TEST_F(ComboTest, OpenListLeavesTheFocusInTheEditPart)
{
    HWND combo = Combo(CBS_DROPDOWN, { 10, 10, 160, 130 });
    HWND edit = GetDlgItem(combo, 1001);
    ASSERT_NE(edit, nullptr);
    SetFocus(edit);
    // The key goes to the edit, which has the focus, yet it opens the list of the combo around it.
    PressKey(VK_F4);
    PumpUntilIdle();
    HWND list = DroppedList(combo);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_NE(GetActiveWindow(), list);
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    PumpUntilIdle();
    // The first Down reaches "Apple", the second "banana". The text follows the highlight while
    // the list is still open, before Enter confirms it.
    EXPECT_EQ(Text(edit), L"banana") << "the highlighted row shows in the edit";
    EXPECT_EQ(DroppedList(combo), list);
    PressKey(VK_RETURN);
    PumpUntilIdle();
    EXPECT_EQ(DroppedList(combo), nullptr);
    EXPECT_EQ(Text(combo), L"banana");
    EXPECT_EQ(GetFocus(), edit);

    // A click on a row chooses it; the focus never leaves the edit.
    m_notes.clear();
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    PumpUntilIdle();
    RECT drop;
    // The handle from the first opening is used again: closing hides the list window and the next
    // opening shows the same one.
    GetWindowRect(list, &drop);
    // Border, three rows and half a row: the middle of index 3, "apricot".
    ClickAt({ drop.left + 20, drop.top + 1 + 3 * 16 + 8 });
    EXPECT_EQ(Text(edit), L"apricot");
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(std::count(m_notes.begin(), m_notes.end(), "9 4"), 0) << "no CBN_KILLFOCUS";

    // The focus leaving the box closes an open list.
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    PumpUntilIdle();
    SetFocus(m_parent);
    PumpUntilIdle();
    EXPECT_EQ(DroppedList(combo), nullptr);
}

TEST_F(ComboTest, SelectionFieldHeightDroppedWidthAndExtent)
{
    HWND combo = Combo(CBS_DROPDOWN, { 400, 10, 480, 130 });
    HWND edit = GetDlgItem(combo, 1001);
    // Index -1 addresses the selection field; indices from 0 on address rows of the list. The two
    // heights are independent, which the next two checks show.
    EXPECT_EQ(SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 30), 0);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 30);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0), 16) << "the list's rows keep their height";
    RECT box, field;
    GetWindowRect(combo, &box);
    GetWindowRect(edit, &field);
    EXPECT_EQ(box.bottom - box.top, 30 + 6);
    EXPECT_EQ(field.bottom - field.top, 30) << "the edit fills the selection field";
    // A height of 0 is refused.
    EXPECT_EQ(SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 0), CB_ERR);

    // The list is at least the dropped width and passes the parent's right edge.
    EXPECT_EQ(SendMessageW(combo, CB_SETDROPPEDWIDTH, 40, 0), 80) << "never narrower than the box";
    EXPECT_EQ(SendMessageW(combo, CB_SETDROPPEDWIDTH, 200, 0), 200);
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDWIDTH, 0, 0), 200);
    SendMessageW(combo, CB_SETHORIZONTALEXTENT, 0, 0);
    EXPECT_EQ(SendMessageW(combo, CB_GETHORIZONTALEXTENT, 0, 0), 0);
    SendMessageW(combo, CB_SETHORIZONTALEXTENT, 300, 0);
    EXPECT_EQ(SendMessageW(combo, CB_GETHORIZONTALEXTENT, 0, 0), 300);
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    PumpUntilIdle();
    HWND list = DroppedList(combo);
    ASSERT_NE(list, nullptr);
    RECT drop, parent;
    GetWindowRect(list, &drop);
    GetWindowRect(m_parent, &parent);
    EXPECT_EQ(drop.left, box.left);
    EXPECT_EQ(drop.right - drop.left, 200);
    // The box starts at 400 in a parent 500 pixels wide, so a list of 200 ends at 600. Being a
    // top-level window, it is not clipped by the parent.
    EXPECT_GT(drop.right, parent.right);
    // The extent was set on the combo before the list opened and has to reach the list window
    // itself.
    EXPECT_EQ(SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0), 300);
}

// A procedure laid over the edit part still sees the keys, and the list still gets its keys
// through it.
WNDPROC g_editBefore = nullptr;
// A window procedure carries no state of its own, so the counter and the previous procedure are
// globals. The test resets the counter before it installs the procedure.
int g_editKeys = 0;
LRESULT CALLBACK CountingEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN)
        ++g_editKeys;
    // The previous procedure has to be called through CallWindowProcW, because the value
    // SetWindowLongPtrW returns may be a handle rather than a plain function address.
    return CallWindowProcW(g_editBefore, hwnd, message, wParam, lParam);
}

TEST_F(ComboTest, SubclassedEditPartStillDrivesTheList)
{
    HWND combo = Combo(CBS_DROPDOWN);
    HWND edit = GetDlgItem(combo, 1001);
    g_editKeys = 0;
    g_editBefore = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingEditProc)));
    SetFocus(edit);
    PressKey(VK_F4);
    PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    PumpUntilIdle();
    // F4, Down and Enter each pass through the added procedure once, including the two that act on
    // the list.
    EXPECT_EQ(g_editKeys, 3);
    EXPECT_EQ(Text(combo), L"Apple");
    EXPECT_EQ(DroppedList(combo), nullptr);
    // End drops any selection and puts the caret behind "Apple", so "z" is appended instead of
    // replacing the text.
    PressKey(VK_END);
    TypeText(L"z");
    PumpUntilIdle();
    EXPECT_EQ(Text(combo), L"Applez") << "the Enter the list took typed nothing";
    // The edit gets its own procedure back before the fixture is torn down, so later messages no
    // longer pass through the counter.
    SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_editBefore));
}

} // namespace
} // namespace morvel
