/*
 * Drives real control windows with messages, mouse and keyboard input, and checks what they store,
 * paint and report. The fixture creates a parent window whose procedure turns notifications into
 * short strings in a log, and the tests compare that log with the expected text. Injected input is
 * followed by PumpUntilIdle before the results are read, while painting is forced with
 * UpdateWindow before pixels are sampled. Tests that act in several stages clear the log in
 * between, so that a comparison covers one action.
 */
#include "controls/Controls.h"
#include "gdi/Gdi.h"
#include "testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvel {
namespace {

using Events = std::vector<std::string>;
// The window procedure is a free function, so it reaches the running test's log through this
// pointer. It has to be set as long as the parent can receive one of the messages logged below.
Events* g_events = nullptr;

// The parent of the controls under test writes down what its children tell it.
LRESULT CALLBACK ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        // The low word is the control id and the high word the notification code, so "command 10
        // 0" is BN_CLICKED from control 10.
        g_events->push_back("command " + std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)));
        return 0;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        // The code has to be checked before the cast: only a custom draw notification carries the
        // larger structure behind its NMHDR.
        if (header->code == NM_CUSTOMDRAW) {
            // Asks for every row and records them: "paint <stage> <row> <item data>".
            auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
            g_events->push_back("paint " + std::to_string(draw->nmcd.dwDrawStage) + " " + std::to_string(draw->nmcd.dwItemSpec) + " "
                + std::to_string(draw->nmcd.lItemlParam));
            draw->clrText = RGB(255, 120, 0);
            // The answer to the prepaint stage decides whether the list asks again for its rows.
            // With CDRF_DODEFAULT here, the log would hold the single prepaint entry.
            return draw->nmcd.dwDrawStage == CDDS_PREPAINT ? CDRF_NOTIFYITEMDRAW : CDRF_DODEFAULT;
        }
        // Common control codes are negative numbers kept in an unsigned field. The cast logs them
        // as negative, and the expected strings use the same cast.
        g_events->push_back("notify " + std::to_string(header->idFrom) + " " + std::to_string(static_cast<int>(header->code)));
        return 0;
    }
    case WM_HSCROLL:
        g_events->push_back("hscroll " + std::to_string(LOWORD(wParam)));
        return 0;
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        // A missing device context adds a suffix, which makes the exact comparison in the test
        // fail.
        g_events->push_back("draw " + std::to_string(item->CtlType) + " " + std::to_string(item->CtlID) + " " + std::to_string(item->itemID)
            + (item->hDC ? "" : " without dc"));
        return TRUE;
    }
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

class ControlWindowsTest : public PlatformTest {
protected:
    // The log pointer is set before the parent is created, because creation already sends messages
    // to ParentProc. The control classes must be registered before a test calls Child.
    void SetUp() override
    {
        PlatformTest::SetUp();
        g_events = &m_events;
        RegisterStandardControls();
        WNDCLASSEXW wc {};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &ParentProc;
        wc.lpszClassName = L"ControlTestParent";
        RegisterClassExW(&wc);
        m_parent = CreateWindowExW(0, L"ControlTestParent", L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_parent, nullptr);
    }
    // The base class tears down first, while the pointer is still set, so a notification that
    // reaches the parent during that step still has a log to go to.
    void TearDown() override
    {
        PlatformTest::TearDown();
        g_events = nullptr;
    }

    // Takes the rectangle as edges in the parent's client area and passes width and height on. For
    // a child window the menu argument carries the control id, which comes back in WM_COMMAND and
    // WM_NOTIFY.
    HWND Child(const wchar_t* className, DWORD style, int id, RECT r, const wchar_t* text = L"")
    {
        return CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left, r.bottom - r.top,
            m_parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    }
    void ClickAndPump(HWND hwnd)
    {
        Click(Centre(hwnd));
        PumpUntilIdle();
    }
    // Gives screen coordinates, the same space the mouse helpers are fed with elsewhere through
    // ClientToScreenPoint.
    POINT Centre(HWND hwnd)
    {
        RECT r;
        GetWindowRect(hwnd, &r);
        return { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
    }

    Events m_events;
    HWND m_parent { nullptr };
};

TEST_F(ControlWindowsTest, ButtonClicksOnlyWhenReleasedOverItself)
{
    HWND button = Child(L"Button", BS_PUSHBUTTON, 10, { 10, 10, 90, 40 }, L"Go");
    Click(Centre(button));
    PumpUntilIdle();
    EXPECT_EQ(m_events, (Events { "command 10 0" }));

    m_events.clear();
    MouseDown(Centre(button));
    PumpUntilIdle();
    EXPECT_EQ(GetCapture(), button);
    EXPECT_TRUE(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    // The point is outside the button but inside the parent. Capture keeps the mouse messages
    // going to the button, which is how it learns that it must pop up again.
    MouseMove({ 300, 300 });
    PumpUntilIdle();
    EXPECT_FALSE(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    MouseUp({ 300, 300 });
    PumpUntilIdle();
    // Releasing away from the button sends no command, yet still gives up the capture.
    EXPECT_TRUE(m_events.empty());
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ControlWindowsTest, AutomaticCheckBoxesAndRadioGroups)
{
    // WS_GROUP starts a new group in creation order: the check box stands alone, radioA and radioB
    // belong together, and the last radio button forms its own group.
    HWND check = Child(L"Button", BS_AUTOCHECKBOX | WS_GROUP, 20, { 10, 10, 100, 30 });
    HWND radioA = Child(L"Button", BS_AUTORADIOBUTTON | WS_GROUP, 21, { 10, 40, 100, 60 });
    HWND radioB = Child(L"Button", BS_AUTORADIOBUTTON, 22, { 10, 70, 100, 90 });
    HWND other = Child(L"Button", BS_AUTORADIOBUTTON | WS_GROUP, 23, { 10, 100, 100, 120 });

    ClickAndPump(check);
    EXPECT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), BST_CHECKED);
    ClickAndPump(check);
    EXPECT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), BST_UNCHECKED);

    SendMessageW(other, BM_SETCHECK, BST_CHECKED, 0);
    ClickAndPump(radioA);
    ClickAndPump(radioB);
    EXPECT_EQ(SendMessageW(radioA, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageW(radioB, BM_GETCHECK, 0, 0), BST_CHECKED);
    // Another group keeps its check.
    EXPECT_EQ(SendMessageW(other, BM_GETCHECK, 0, 0), BST_CHECKED);
    // Two clicks on the check box and one on either radio button give four commands. Neither
    // BM_SETCHECK nor the automatic clearing of radioA adds one.
    EXPECT_EQ(m_events.size(), 4u);
}

TEST_F(ControlWindowsTest, OwnerDrawnButtonAsksItsParentToDraw)
{
    HWND button = Child(L"Button", BS_OWNERDRAW, 30, { 10, 10, 90, 40 });
    InvalidateRect(button, nullptr, TRUE);
    UpdateWindow(button);
    // 4 is ODT_BUTTON, 30 the control id and 0 the item, which has no meaning for a button.
    // UpdateWindow paints synchronously, so no pump is needed before the check.
    EXPECT_EQ(m_events, (Events { "draw 4 30 0" }));
}

TEST_F(ControlWindowsTest, StaticTextIsDrawnOverTheButtonFace)
{
    HWND label = Child(L"Static", SS_LEFT, 35, { 10, 10, 210, 40 }, L"MMMM WWWW");
    UpdateWindow(label);
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    // A COLORREF keeps red in the low byte, while the sampled pixels have it in the high one, so
    // the channels are swapped before comparing.
    uint32_t faceArgb = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
    int ink = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 200; ++x)
            ink += (PixelAt(label, x, y) & 0xFFFFFF) != faceArgb;
    // The far corner must still be background: the text may not fill the whole label, whose 200 x
    // 30 pixels the loop has covered.
    EXPECT_EQ(PixelAt(label, 199, 29) & 0xFFFFFF, faceArgb);
    EXPECT_GT(ink, 20);
}

TEST_F(ControlWindowsTest, StaticTextRepaintsWhenSetAndShowsItsBitmap)
{
    HWND label = Child(L"Static", SS_LEFT, 35, { 10, 10, 210, 40 }, L"");
    UpdateWindow(label);
    const uint32_t blank = PixelAt(label, 2, 8);
    // Full block characters fill their cells, so the sampled pixel changes once they are drawn.
    // UpdateWindow paints only an invalid window, so the change also shows that setting the text
    // invalidated the label.
    SetWindowTextW(label, L"\u2588\u2588\u2588\u2588");
    UpdateWindow(label);
    EXPECT_NE(PixelAt(label, 2, 8), blank) << "new text is painted without an explicit invalidation";

    HWND picture = Child(L"Static", SS_BITMAP, 36, { 10, 50, 60, 90 });
    BITMAPINFO info {};
    // The negative height makes the bitmap top-down; 4 x 4 pixels of 32 bits are the 16 values
    // filled in below.
    info.bmiHeader = { sizeof(BITMAPINFOHEADER), 4, -4, 1, 32, BI_RGB, 0, 0, 0, 0, 0 };
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::fill_n(static_cast<uint32_t*>(bits), 16, 0x00123456u);
    SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
    UpdateWindow(picture);
    // (3, 3) is the last pixel of the bitmap and (4, 4) the first one outside it. Together they
    // show that the image is drawn at the top left in its own size, not stretched.
    EXPECT_EQ(PixelAt(picture, 3, 3) & 0xFFFFFF, 0x123456u);
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(PixelAt(picture, 4, 4) & 0xFFFFFF, static_cast<uint32_t>((GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face)));
    // The control goes first, so it does not outlive the bitmap it was given. The test created the
    // bitmap and deletes it itself.
    DestroyWindow(picture);
    DeleteObject(bitmap);
}

TEST_F(ControlWindowsTest, CheckBoxShowsItsCheckInTheMark)
{
    HWND check = Child(L"Button", BS_AUTOCHECKBOX, 36, { 10, 10, 150, 30 }, L"Low light");
    // Counts dark pixels in 6 rows of 5 inside the mark. An unchecked box gives 0 and a checked
    // one the full 30. Updating first makes a pending repaint visible to the count.
    auto markInk = [&] {
        UpdateWindow(check);
        int dark = 0;
        for (int y = 7; y < 13; ++y)
            for (int x = 4; x < 9; ++x)
                dark += (PixelAt(check, x, y) & 0xFFFFFF) < 0x404040;
        return dark;
    };
    EXPECT_EQ(markInk(), 0);
    SendMessageW(check, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(markInk(), 30);
}

TEST_F(ControlWindowsTest, ListBoxSelectionByMouseAndKeysNotifies)
{
    HWND list = Child(L"ListBox", LBS_NOTIFY, 40, { 10, 10, 200, 200 });
    for (const wchar_t* text : { L"zero", L"one", L"two" })
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(SendMessageW(list, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>(L"half")), 1);
    SendMessageW(list, LB_SETITEMDATA, 2, 99);
    EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, 2, 0), 99);
    wchar_t text[16] {};
    EXPECT_EQ(SendMessageW(list, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(text)), 4);
    EXPECT_STREQ(text, L"half");
    // Setting the selection by message tells nobody.
    EXPECT_EQ(SendMessageW(list, LB_SETCURSEL, 0, 0), 0);
    EXPECT_TRUE(m_events.empty());

    // The rows are now zero, half, one, two. Two row heights plus 3 pixels falls inside the third
    // row, index 2.
    POINT row = ClientToScreenPoint(list, 5, kDefaultListItemHeight * 2 + 3);
    Click(row);
    PumpUntilIdle();
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 2);
    // The test sets no focus itself; the key reaches the list because the click focused it.
    PressKey(VK_DOWN);
    PumpUntilIdle();
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 3);
    const std::string selchange = "command 40 " + std::to_string(LBN_SELCHANGE);
    Events notifications;
    // The log may hold other commands from the list, so only selection changes are counted: one
    // for the click and one for the key.
    for (const std::string& e : m_events)
        if (e == selchange)
            notifications.push_back(e);
    EXPECT_EQ(notifications.size(), 2u);
}

TEST_F(ControlWindowsTest, EditTypingChangesTheWindowTextAndNotifies)
{
    HWND edit = Child(L"Edit", ES_AUTOHSCROLL, 50, { 10, 10, 200, 30 }, L"x");
    SetFocus(edit);
    // Selecting everything makes the first typed character replace the initial x.
    SendMessageW(edit, EM_SETSEL, 0, -1);
    TypeText(L"ab\b c");
    PumpUntilIdle();
    wchar_t text[32] {};
    GetWindowTextW(edit, text, 32);
    EXPECT_STREQ(text, L"a c");
    EXPECT_TRUE(SendMessageW(edit, EM_GETMODIFY, 0, 0));
    const std::string change = "command 50 " + std::to_string(EN_CHANGE);
    // The five characters, backspace included, change the text one by one: a, ab, a, "a ", "a c".
    // That gives five EN_CHANGE notifications.
    EXPECT_EQ(std::count(m_events.begin(), m_events.end(), change), 5);

    // A password edit shows only its mask character.
    SendMessageW(edit, EM_SETPASSWORDCHAR, L'*', 0);
    UpdateWindow(edit);
    int ink = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 190; ++x)
            ink += (PixelAt(edit, x, y) & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_GT(ink, 0);
}

TEST_F(ControlWindowsTest, ComboBoxShowsTheChosenItem)
{
    HWND combo = Child(L"ComboBox", CBS_DROPDOWNLIST, 60, { 10, 10, 200, 110 });
    RECT closed;
    GetWindowRect(combo, &closed);
    // The height of 100 passed at creation is not that of the closed box, which is one item row
    // plus 6 pixels.
    EXPECT_EQ(closed.bottom - closed.top, kDefaultListItemHeight + 6);
    for (const wchar_t* text : { L"black", L"gray", L"white" })
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    wchar_t text[16] {};
    GetWindowTextW(combo, text, 16);
    EXPECT_STREQ(text, L"gray");
    // An index out of range answers CB_ERR and also clears the selection, so the Down key below
    // starts from nothing and lands on item 0.
    EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 7, 0), CB_ERR);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), -1);
    SetFocus(combo);
    PressKey(VK_DOWN);
    PumpUntilIdle();
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
    EXPECT_NE(std::find(m_events.begin(), m_events.end(), "command 60 " + std::to_string(CBN_SELCHANGE)), m_events.end());
}

TEST_F(ControlWindowsTest, TrackbarKeysReportScrollCodesToTheParent)
{
    HWND slider = Child(TRACKBAR_CLASS, TBS_HORZ, 70, { 10, 10, 200, 40 });
    SendMessageW(slider, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
    SendMessageW(slider, TBM_SETPOS, TRUE, 25);
    EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 10);
    SetFocus(slider);
    PressKey(VK_HOME);
    PumpUntilIdle();
    EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 0);
    // The log was not cleared after the range and position messages, so the exact match also shows
    // that setting them by message reports nothing.
    EXPECT_EQ(m_events, (Events { "hscroll " + std::to_string(TB_TOP), "hscroll " + std::to_string(TB_ENDTRACK) }));
}

TEST_F(ControlWindowsTest, TrackbarThumbDragReportsTrackingAndTheRelease)
{
    HWND slider = Child(TRACKBAR_CLASS, TBS_HORZ, 71, { 10, 10, 121, 40 });
    SendMessageW(slider, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
    // 111 pixels wide: the thumb is 11 long and travels 100 pixels, one per step.
    MouseDown(ClientToScreenPoint(slider, 5, 15));
    PumpUntilIdle();
    // The thumb covers 0 to 10 at position 0, so the press at 5 grabs its middle. Moving to 45
    // shifts it by 40 pixels, which is 40 steps.
    MouseMove(ClientToScreenPoint(slider, 45, 15));
    PumpUntilIdle();
    MouseUp(ClientToScreenPoint(slider, 45, 15));
    PumpUntilIdle();
    EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 40);
    EXPECT_EQ(m_events, (Events { "hscroll " + std::to_string(TB_THUMBTRACK), "hscroll " + std::to_string(TB_THUMBPOSITION),
                            "hscroll " + std::to_string(TB_ENDTRACK), "notify 71 " + std::to_string(static_cast<int>(NM_RELEASEDCAPTURE)) }));

    m_events.clear();
    // With the thumb now near 45, a click at 105 hits the channel to its right and moves one page
    // of 20, from 40 to 60, instead of jumping to the pointer.
    Click(ClientToScreenPoint(slider, 105, 15));
    PumpUntilIdle();
    EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 60);
    EXPECT_EQ(m_events.front(), "hscroll " + std::to_string(TB_PAGEDOWN));
}

TEST_F(ControlWindowsTest, ProgressBarFillsTheDonePart)
{
    HWND bar = Child(PROGRESS_CLASS, 0, 75, { 10, 10, 210, 30 });
    SendMessageW(bar, PBM_SETRANGE32, 0, 200);
    SendMessageW(bar, PBM_SETPOS, 100, 0);
    SendMessageW(bar, PBM_SETBARCOLOR, 0, RGB(255, 0, 0));
    UpdateWindow(bar);
    // 100 of 200 fills half of the 200 pixel wide bar, so x = 50 is in the done part and x = 150
    // beyond it.
    EXPECT_EQ(PixelAt(bar, 50, 10) & 0xFFFFFF, 0xFF0000u);
    EXPECT_NE(PixelAt(bar, 150, 10) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(ControlWindowsTest, ListViewRowsColumnsAndNotifications)
{
    HWND list = Child(WC_LISTVIEW, LVS_REPORT | LVS_SINGLESEL, 80, { 10, 10, 310, 210 });
    auto header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    ASSERT_NE(header, nullptr);
    // The third field is the width: two columns of 100 pixels cover x from 0 to 200, which the
    // pixel count and the clicks at 150 below rely on.
    LVCOLUMNW column { LVCF_TEXT | LVCF_WIDTH, 0, 100, const_cast<LPWSTR>(L"DATE"), 0, 0, 0, 0 };
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    column.pszText = const_cast<LPWSTR>(L"FILE NAME");
    SendMessageW(list, LVM_INSERTCOLUMNW, 1, reinterpret_cast<LPARAM>(&column));
    EXPECT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 2);
    for (int row = 0; row < 3; ++row) {
        LVITEMW item {};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = row;
        item.pszText = const_cast<LPWSTR>(L"row");
        item.lParam = 100 + row;
        EXPECT_EQ(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)), row);
    }
    m_events.clear();

    UpdateWindow(list);
    // Stage 1 is CDDS_PREPAINT for the whole list and 65537 (0x10001) is CDDS_ITEMPREPAINT for a
    // row. The last number is the item's lParam, 100 + row.
    EXPECT_EQ(m_events, (Events { "paint 1 0 0", "paint 65537 0 100", "paint 65537 1 101", "paint 65537 2 102" }));
    m_events.clear();
    // Text went into the first row's cells; the list below the rows is plain background.
    RECT firstRow {};
    ASSERT_TRUE(SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&firstRow)));
    auto inked = [&](int top, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 200; ++x)
                count += (PixelAt(list, x, y) & 0xFFFFFF) != 0xFFFFFF;
        return count;
    };
    EXPECT_GT(inked(firstRow.top, firstRow.bottom), 0);
    // The three rows end at firstRow.top + 3 row heights; the strip tested is where a fourth would
    // be.
    EXPECT_EQ(inked(firstRow.top + 3 * kDefaultListItemHeight, firstRow.top + 4 * kDefaultListItemHeight), 0);

    RECT rowRect {};
    ASSERT_TRUE(SendMessageW(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rowRect)));
    // x = 150 lies in the second column, so this also shows that a click outside the first column
    // selects the row.
    Click(ClientToScreenPoint(list, 150, (rowRect.top + rowRect.bottom) / 2));
    PumpUntilIdle();
    // Selecting a row may repaint it, and how often is not the subject here, so paint entries are
    // removed before the exact comparison.
    std::erase_if(m_events, [](const std::string& e) { return e.starts_with("paint"); });
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 1);
    EXPECT_EQ(m_events, (Events { "notify 80 " + std::to_string(static_cast<int>(LVN_ITEMCHANGED)), "notify 80 " + std::to_string(static_cast<int>(NM_CLICK)) }));

    m_events.clear();
    Click(ClientToScreenPoint(header, 150, 5));
    PumpUntilIdle();
    std::erase_if(m_events, [](const std::string& e) { return e.starts_with("paint"); });
    // The click went to the header window, but the notification arrives under the list's id 80.
    EXPECT_EQ(m_events, (Events { "notify 80 " + std::to_string(static_cast<int>(LVN_COLUMNCLICK)) }));
}

} // namespace
} // namespace morvel
