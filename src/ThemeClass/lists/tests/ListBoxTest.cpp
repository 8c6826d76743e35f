// CThemeListBox: hits, selection and marks, the wheel, the scroll strip, notifications and both
// paint modes.
#include "ControlHost.h"
#include "ResourceBitmaps.h"
#include "ThemeListBox.h"
#include "testing/PlatformTest.h"
#include "user/VirtualKeys.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using skin::testing::ControlHost;
using skin::testing::HostMessage;

constexpr UINT kListId = 77;

class ThemeListBoxTest : public morvel::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(m_host.CreateAt({ 50, 50, 450, 350 }));
    }
    void TearDown() override
    {
        m_list.reset();
        if (m_host.GetSafeHwnd())
            m_host.DestroyWindow();
        PlatformTest::TearDown();
    }

    CThemeListBox* MakeList(CRect rect, int count, int itemHeight = 24)
    {
        m_list = std::make_unique<CThemeListBox>();
        EXPECT_TRUE(m_list->Create(WS_CHILD | WS_VISIBLE, rect, &m_host, kListId));
        m_list->SetItemHeight(itemHeight);
        for (int i = 0; i < count; ++i)
        {
            CString text;
            text.Format(L"Item %d", i);
            m_list->AddString(text, static_cast<DWORD>(i % 3));
        }
        PumpUntilIdle();
        m_host.Clear();
        return m_list.get();
    }
    // A click at a client point of the list, as a user makes it.
    void ClickList(int x, int y)
    {
        Click(ClientToScreenPoint(m_list->GetSafeHwnd(), x, y));
        PumpUntilIdle();
    }
    std::vector<HostMessage> Commands() const { return m_host.Of(WM_COMMAND); }
    HostMessage Command(UINT code, LPARAM lParam) const { return { WM_COMMAND, MAKEWPARAM(kListId, code), lParam }; }
    LPARAM Self() const { return reinterpret_cast<LPARAM>(m_list->GetSafeHwnd()); }

    ControlHost m_host;
    std::unique_ptr<CThemeListBox> m_list;
};

TEST_F(ThemeListBoxTest, ReleasesSelectTheRowUnderThePointer)
{
    CThemeListBox* list = MakeList({ 10, 10, 210, 82 }, 3);
    struct Release {
        int y;
        int selection; // afterwards
        bool notified;
    };
    const Release releases[] = {
        { 30, 1, true }, { 5, 0, true }, { 71, 2, true },
        { 72, 2, false }, { 500, 2, false }, { -30, 2, false }, // past the rows: nothing
    };
    for (const Release& r : releases) {
        m_host.Clear();
        list->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, static_cast<WORD>(static_cast<SHORT>(r.y))));
        EXPECT_EQ(list->GetCurSel(), r.selection) << "y " << r.y;
        EXPECT_EQ(Commands().size(), r.notified ? 1u : 0u) << "y " << r.y;
        if (r.notified) {
            EXPECT_EQ(Commands()[0], Command(LBN_SELCHANGE, Self()));
        }
    }
    // SetCurSel stores only: no notification.
    m_host.Clear();
    EXPECT_EQ(list->SetCurSel(0), 1);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(ThemeListBoxTest, HitTestsAndItemRectangles)
{
    CThemeListBox* list = MakeList({ 10, 10, 210, 130 }, 3); // outline 1: rows from y 1
    EXPECT_EQ(list->ItemFromPoint(20, 1), 0);
    EXPECT_EQ(list->ItemFromPoint(20, 24), 0);
    EXPECT_EQ(list->ItemFromPoint(20, 25), 1);
    EXPECT_EQ(list->ItemFromPoint(20, 73), -1); // below the last row
    EXPECT_EQ(list->ItemFromPoint(20, 0), -1);  // the outline
    EXPECT_EQ(list->GetItemRect(1), CRect(1, 25, 199, 48));
    EXPECT_EQ(list->GetItemRect(9), list->GetRowsRect());
    EXPECT_TRUE(list->GetItemRect(-1).IsRectEmpty());
}

TEST_F(ThemeListBoxTest, MarksFollowInsertionsAndDeletions)
{
    CThemeListBox* list = MakeList({ 10, 10, 210, 130 }, 3);
    list->EnableMultiSelect();
    list->SetBackImages(0, 0, 0); // multi-select: a click toggles a mark
    ASSERT_EQ(list->GetMarks().size(), 3u);
    ClickList(20, 30);
    EXPECT_TRUE(list->GetMark(1));
    EXPECT_EQ(list->GetCurSel(), -1);
    list->InsertString(0, L"first");
    list->AddString(L"last");
    EXPECT_EQ(list->GetMarks(), (std::vector<BYTE> { 0, 0, 1, 0, 0 }));
    list->DeleteString(1);
    EXPECT_EQ(list->GetMarks(), (std::vector<BYTE> { 0, 1, 0, 0 }));
    ClickList(20, 30);
    EXPECT_EQ(list->GetMarks(), (std::vector<BYTE> { 0, 0, 0, 0 }));
    EXPECT_EQ(static_cast<int>(list->GetMarks().size()), list->GetCount());
    list->ResetContent();
    EXPECT_TRUE(list->GetMarks().empty());
    list->AddString(L"again");
    EXPECT_EQ(list->GetMarks().size(), 1u);
}

TEST_F(ThemeListBoxTest, WheelMovesOneRowPerNotchMessage)
{
    CThemeListBox* list = MakeList({ 10, 10, 210, 106 }, 10);
    struct Turn {
        short delta;
        int top;
    };
    const Turn turns[] = {
        { -120, 1 }, { -120, 2 }, { 120, 1 },
        { -240, 1 }, { -60, 1 }, { 60, 1 }, // only exact notches count
        { 120, 0 }, { 120, 0 },              // not above the first row
    };
    for (const Turn& t : turns) {
        list->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(t.delta)), 0);
        EXPECT_EQ(list->GetTopIndex(), t.top) << "delta " << t.delta;
    }
    for (int i = 0; i < 20; ++i)
        list->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    EXPECT_EQ(list->GetTopIndex(), 7) << "the last page stays full";
    EXPECT_EQ(list->GetCurSel(), -1) << "the wheel selects nothing";
}

TEST_F(ThemeListBoxTest, ScrollStripShowsOnlyWhenRowsOverflowAndScrollIsOn)
{
    CThemeListBox* list = MakeList({ 10, 10, 210, 106 }, 3);
    CListBox* inner = list->GetInnerList();
    ASSERT_NE(inner, nullptr);
    EXPECT_FALSE(inner->IsWindowVisible());
    EXPECT_EQ(list->GetRowsRect(), CRect(1, 1, 199, 95));

    for (int i = 0; i < 7; ++i)
        list->AddString(L"more");
    EXPECT_TRUE(inner->IsWindowVisible());
    EXPECT_EQ(list->GetRowsRect(), CRect(1, 1, 199 - 17, 95));
    CRect strip;
    inner->GetWindowRect(&strip);
    list->ScreenToClient(&strip);
    EXPECT_EQ(strip, CRect(200 - 1 - 17, 1, 199, 95));
    CRect innerClient;
    inner->GetClientRect(&innerClient);
    EXPECT_EQ(innerClient.Width(), 0) << "the inner list is only its bar";

    list->SetVScroll(0);
    EXPECT_FALSE(inner->IsWindowVisible());
    EXPECT_EQ(list->GetRowsRect(), CRect(1, 1, 199, 95));
}

TEST_F(ThemeListBoxTest, DraggingTheStripScrollsTheRows)
{
    CThemeListBox* list = MakeList({ 10, 10, 210, 106 }, 40);
    CListBox* inner = list->GetInnerList();
    CRect strip;
    inner->GetWindowRect(&strip);
    // The strip's down arrow, then its thumb dragged to the end.
    Click({ strip.left + 8, strip.bottom - 5 });
    PumpUntilIdle();
    EXPECT_EQ(list->GetTopIndex(), 1);
    MouseDown({ strip.left + 8, strip.top + 17 + 4 });
    MouseMove({ strip.left + 8, strip.bottom + 200 });
    MouseUp({ strip.left + 8, strip.bottom + 200 });
    PumpUntilIdle();
    EXPECT_EQ(list->GetTopIndex(), 40 - 3);
    EXPECT_EQ(::GetFocus(), list->GetSafeHwnd()) << "scrolling takes the focus";
}

TEST_F(ThemeListBoxTest, FocusDoubleClicksAndAVanishedNotifyWindow)
{
    CThemeListBox* list = MakeList({ 10, 10, 210, 106 }, 3);
    CWnd other;
    other.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(300, 10, 340, 40), &m_host, 5);
    other.SetFocus();
    m_host.Clear();
    list->SetFocus();
    other.SetFocus();
    EXPECT_EQ(Commands(), (std::vector<HostMessage> { Command(LBN_SETFOCUS, reinterpret_cast<LPARAM>(other.GetSafeHwnd())),
                              Command(LBN_KILLFOCUS, reinterpret_cast<LPARAM>(other.GetSafeHwnd())) }));

    m_host.Clear();
    list->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(20, 30));
    list->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(20, 90)); // below the rows
    EXPECT_EQ(Commands(), (std::vector<HostMessage> { Command(LBN_DBLCLK, Self()) }));

    // A notify window that went hears nothing and breaks nothing.
    ControlHost gone;
    gone.CreateAt({ 0, 0, 10, 10 });
    list->SetNotifyWnd(&gone);
    gone.DestroyWindow();
    list->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, 30));
    EXPECT_EQ(list->GetCurSel(), 1);
    other.DestroyWindow();
}

TEST_F(ThemeListBoxTest, RefusesBadHeightsAndBoundsTextCopies)
{
    CThemeListBox* list = MakeList({ 10, 10, 210, 106 }, 2, 20);
    list->SetItemHeight(0);
    list->SetItemHeight(-5);
    EXPECT_EQ(list->GetItemHeight(0), 20);
    EXPECT_EQ(list->ItemFromY(45), 2);

    wchar_t small[4] = { L'x', L'x', L'x', L'x' };
    EXPECT_EQ(list->GetText(1, small, 4), 6); // "Item 1"
    EXPECT_STREQ(small, L"Ite");
    EXPECT_EQ(list->GetText(9, small, 4), LB_ERR);
    EXPECT_STREQ(small, L"");
}

TEST_F(ThemeListBoxTest, PopupListIsTopLevel)
{
    m_list = std::make_unique<CThemeListBox>();
    m_list->m_bPopup = 1;
    ASSERT_TRUE(m_list->Create(WS_CHILD | WS_TABSTOP, CRect(500, 500, 720, 572), &m_host, 106));
    const DWORD style = m_list->GetStyle();
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & WS_CHILD);
    CRect onScreen;
    m_list->GetWindowRect(&onScreen);
    EXPECT_EQ(onScreen.TopLeft(), CPoint(500, 500));
    // Its notifications still reach the window that created it.
    m_list->AddString(L"Black");
    m_list->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, 5));
    EXPECT_EQ(m_host.Of(WM_COMMAND).size(), 1u);
}

TEST_F(ThemeListBoxTest, ColourModePaintsRowsSelectionSeparatorsAndOutline)
{
    CThemeListBox* list = MakeList({ 10, 10, 210, 106 }, 3);
    list->SetCurSel(2);
    list->Invalidate();
    PumpUntilIdle();
    auto at = [&](int x, int y) { return PixelAt(m_list->GetSafeHwnd(), x, y) & 0xFFFFFF; };
    auto rgb = [](COLORREF c) { return static_cast<uint32_t>((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c)); };
    EXPECT_EQ(at(150, 10), rgb(0xFFFFFF));   // row 0, normal 1
    EXPECT_EQ(at(150, 30), rgb(0xFFE6D2));   // row 1, normal 2
    EXPECT_EQ(at(150, 60), rgb(0xA97E2A));   // row 2, selected
    EXPECT_EQ(at(4, 24), rgb(0xC8C8C8));     // the separator under row 0
    EXPECT_EQ(at(1, 10), rgb(0xE1EAE7));     // the left gap
    EXPECT_EQ(at(100, 85), rgb(0xE1EAE7));   // below the last row
    EXPECT_EQ(at(0, 50), rgb(0xA47B4E));     // outline, left
    EXPECT_EQ(at(199, 50), rgb(0xC8C3C0));   // outline, right
}

TEST_F(ThemeListBoxTest, ImageModeDrawsHoverPressedAndSelectedBlocks)
{
    const UINT back = skin::testing::RegisterSolidBitmap(9301, 200, 96, RGB(30, 40, 50));
    const UINT check = skin::testing::RegisterStripBitmap(9302, 20, 22, { RGB(1, 1, 1), RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200) });
    CThemeListBox* list = MakeList({ 10, 10, 210, 106 }, 3);
    list->SetBackImage(back);
    list->SetCheckImage(check);
    list->SetCurSel(2);
    list->m_ptHover = CPoint(50, 10);
    list->Invalidate();
    PumpUntilIdle();
    auto at = [&](int x, int y) { return PixelAt(m_list->GetSafeHwnd(), x, y) & 0xFFFFFF; };
    EXPECT_EQ(at(5, 5), 0xC80000u);   // row 0 hovered: block 1
    EXPECT_EQ(at(5, 29), 0x1E2832u);   // row 1: no block
    EXPECT_EQ(at(5, 53), 0x0000C8u);  // row 2 selected: block 3
    EXPECT_EQ(at(100, 40), 0x1E2832u); // the back image
    list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 10));
    ::ReleaseCapture();
    PumpUntilIdle();
    EXPECT_EQ(at(5, 5), 0x00C800u);   // pressed: block 2
}

} // namespace
