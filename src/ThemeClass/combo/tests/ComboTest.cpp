// CThemeCombo: fitting a template's height, the drop rectangle on stacked monitors, opening and
// closing, choosing and the button image.
#include "ControlHost.h"
#include "ResourceBitmaps.h"
#include "ThemeCombo.h"
#include "testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using skin::testing::ControlHost;
using skin::testing::HostMessage;

// The host receives this id in the low word of the wParam of the combo's WM_COMMAND, which is how
// SelChange() recognises its notices.
constexpr UINT kComboId = 88;

// Gives each test a fresh host window 400 pixels wide and 300 high, with the combo as its child.
// The host records the messages it receives, so the tests check what the owner was told as well as
// the combo's own state. The clock moves only when a test advances it.
class ThemeComboTest : public morvel::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(m_host.CreateAt({ 100, 100, 500, 400 }));
    }
    void TearDown() override
    {
        // The combo goes first because its window is a child of the host; both are gone before the
        // platform's own teardown.
        m_combo.reset();
        if (m_host.GetSafeHwnd())
            m_host.DestroyWindow();
        PlatformTest::TearDown();
    }

    // Builds a filled combo with rows 20 pixels high, a height the click positions below depend
    // on. Messages caused by the setup are pumped and cleared, so Commands() starts empty. The
    // fixture owns the result, and the pointer is valid only until the next MakeCombo or TearDown.
    CThemeCombo* MakeCombo(CRect rect, DWORD type = CBS_DROPDOWNLIST, int items = 4)
    {
        // Assigning here destroys an earlier combo before the new one's Create, so two windows
        // with the same id never share the host.
        m_combo = std::make_unique<CThemeCombo>();
        EXPECT_TRUE(m_combo->Create(WS_CHILD | WS_VISIBLE | type, rect, &m_host, kComboId));
        const wchar_t* names[] = { L"Black", L"Gray", L"White", L"Blue", L"Red", L"Green" };
        for (int i = 0; i < items; ++i)
            m_combo->AddString(names[i % 6]);
        m_combo->SetItemHeight(20);
        PumpUntilIdle();
        m_host.Clear();
        return m_combo.get();
    }
    CPoint ButtonCentre() const
    {
        CRect button;
        m_combo->GetButton()->GetWindowRect(&button);
        return button.CenterPoint();
    }
    // Clicks the drop button and lets the opening timer run.
    void ClickButton()
    {
        const CPoint centre = ButtonCentre();
        MouseMove({ centre.x - 2, centre.y });
        PumpUntilIdle();
        MouseMove({ centre.x, centre.y });
        PumpUntilIdle();
        AdvanceClock(20); // the button sees the pointer hover
        PumpUntilIdle();
        Click({ centre.x, centre.y });
        PumpUntilIdle();
        // The click only starts the opening timer; the list appears once the clock has moved on by
        // the full delay. Used while the list is open, the same sequence closes it.
        AdvanceClock(CThemeCombo::kDropDelay);
        PumpUntilIdle();
    }
    std::vector<HostMessage> Commands() const { return m_host.Of(WM_COMMAND); }
    // The exact notice expected for a choice: id and CBN_SELCHANGE packed in wParam, the combo's
    // window in lParam.
    HostMessage SelChange() const { return { WM_COMMAND, MAKEWPARAM(kComboId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(m_combo->GetSafeHwnd()) }; }
    CString EditText() const
    {
        CString text;
        m_combo->GetText(text);
        return text;
    }

    ControlHost m_host;
    std::unique_ptr<CThemeCombo> m_combo;
};

TEST_F(ThemeComboTest, TemplateHeightBecomesTheListHeight)
{
    struct Fit {
        int height;
        int listHeight;
    };
    // The edit part takes 20 pixels and the rest goes to the list: 80 leaves 60, while 50 leaves
    // 30 and 20 leaves 0, both raised to kMinListHeight, 49.
    const Fit fits[] = { { 20 + 60, 60 }, { 20 + 30, 49 }, { 20, 49 } };
    for (const Fit& fit : fits) {
        CThemeCombo* combo = MakeCombo(CRect(10, 10, 160, 10 + fit.height));
        CRect window;
        combo->GetWindowRect(&window);
        EXPECT_EQ(window.Height(), 20) << fit.height;
        EXPECT_EQ(combo->GetListBoxHeight(), fit.listHeight) << fit.height;
        // The edit fills the part left of the button, the button sits at the right.
        CRect edit, button;
        combo->GetEdit()->GetWindowRect(&edit);
        combo->GetButton()->GetWindowRect(&button);
        // The outline is 1 pixel thick on every side. In a box 150 wide the edit therefore starts
        // at 1, the button covers 128 to 149, and the button's height loses 2.
        EXPECT_EQ(edit.left - window.left, 1);
        EXPECT_EQ(edit.right, button.left);
        EXPECT_EQ(button.right, window.right - 1);
        EXPECT_EQ(button.Width(), 21);
        EXPECT_EQ(button.Height(), 20 - 2);
    }
}

TEST_F(ThemeComboTest, DropRectangleFollowsTheWorkAreaOfTheBoxsMonitor)
{
    // Two monitors stacked; the lower one's work area ends 40 pixels above its bottom.
    SetMonitors({ { { 0, 0, 800, 600 }, { 0, 0, 800, 600 }, L"\\\\.\\DISPLAY1" },
        { { 0, 600, 800, 1200 }, { 0, 600, 800, 1160 }, L"\\\\.\\DISPLAY2" } });
    struct Place {
        int hostTop;
        bool above;
    };
    // Below the primary screen's height but with room on its own monitor: opens below.
    // Near the end of its monitor's work area: opens above.
    const Place places[] = { { 800, false }, { 1080, true }, { 100, false }, { 520, true } };
    // Leaving out any host frame, the box's top is hostTop + 10, and it needs 20 for itself plus
    // 60 for the list. From 800 that ends at 890, inside 1160; from 1080 it ends at 1170, past
    // 1160. From 100 it ends at 190, inside 600; from 520 it ends at 610, past 600.
    for (const Place& place : places) {
        m_host.SetWindowPos(nullptr, 100, place.hostTop, 400, 100, SWP_NOZORDER | SWP_NOACTIVATE);
        CThemeCombo* combo = MakeCombo(CRect(10, 10, 160, 90));
        CRect window;
        combo->GetWindowRect(&window);
        const CRect drop = combo->GetDropRect();
        EXPECT_EQ(drop.Height(), 60) << place.hostTop;
        EXPECT_EQ(drop.left, window.left);
        EXPECT_EQ(drop.right, window.right);
        if (place.above)
            EXPECT_EQ(drop.bottom, window.top) << place.hostTop;
        else
            EXPECT_EQ(drop.top, window.top + 20) << place.hostTop;
    }
}

TEST_F(ThemeComboTest, ButtonOpensAfterThePauseAndClosesOnTheSecondClick)
{
    CThemeCombo* combo = MakeCombo(CRect(10, 10, 160, 90));
    const CPoint centre = ButtonCentre();
    MouseMove({ centre.x, centre.y });
    // Clicks directly instead of through ClickButton(), which would run the timer and hide the
    // closed state between click and opening.
    Click({ centre.x, centre.y });
    PumpUntilIdle();
    EXPECT_FALSE(combo->IsDropped()) << "the list waits for its timer";
    AdvanceClock(CThemeCombo::kDropDelay);
    PumpUntilIdle();
    ASSERT_TRUE(combo->IsDropped());
    // The open list holds the focus, and losing it is what closes the list when the user clicks
    // elsewhere.
    EXPECT_EQ(::GetFocus(), combo->GetList()->GetSafeHwnd());
    CRect list;
    combo->GetList()->GetWindowRect(&list);
    EXPECT_EQ(list, combo->GetDropRect());

    // This click meets an open list. The helper then runs the clock past the delay, so the check
    // also shows that no timer opens the list again.
    ClickButton();
    EXPECT_TRUE(combo->GetButton()->IsHover());
    EXPECT_FALSE(combo->IsDropped());
    EXPECT_TRUE(Commands().empty()) << "opening and closing choose nothing";
}

TEST_F(ThemeComboTest, ChoosingClosesTheListFirstThenTellsTheOwner)
{
    // The box is 120 high, leaving 100 for the list, so all four rows of 20 are visible and can be
    // clicked.
    CThemeCombo* combo = MakeCombo(CRect(10, 10, 160, 130));
    // Starts as true so that the check below also fails if no notice ever arrives.
    bool listShownAtNotice = true;
    m_host.onCommand = [&](WPARAM) { listShownAtNotice = combo->IsDropped() != FALSE; };
    ClickButton();
    ASSERT_TRUE(combo->IsDropped());
    CThemeListBox* list = combo->GetList();
    // One pixel of outline, two rows of 20 and 8 more give y = 49, inside the third row: index 2,
    // "White".
    Click(ClientToScreenPoint(list->GetSafeHwnd(), 30, 1 + 20 * 2 + 8));
    PumpUntilIdle();
    EXPECT_EQ(combo->GetCurSel(), 2);
    EXPECT_EQ(EditText(), L"White");
    EXPECT_FALSE(combo->IsDropped());
    EXPECT_FALSE(listShownAtNotice);
    // Comparing the whole vector also catches a second notice for the same choice.
    EXPECT_EQ(Commands(), (std::vector<HostMessage> { SelChange() }));
    EXPECT_EQ(::GetFocus(), combo->GetEdit()->GetInnerEdit()->GetSafeHwnd());
}

TEST_F(ThemeComboTest, ListClosesWhenItLosesTheFocusElsewhere)
{
    CThemeCombo* combo = MakeCombo(CRect(10, 10, 160, 130));
    ClickButton();
    ASSERT_TRUE(combo->IsDropped());
    // This point is in the host but clear of the box and its list, which together span x 10 to 160
    // and y 10 to 130.
    MouseMove(ClientToScreenPoint(m_host.GetSafeHwnd(), 300, 250));
    Click(ClientToScreenPoint(m_host.GetSafeHwnd(), 300, 250));
    PumpUntilIdle();
    EXPECT_FALSE(combo->IsDropped());
    EXPECT_TRUE(Commands().empty());
}

TEST_F(ThemeComboTest, SetCurSelChoosesOnlyInsideTheList)
{
    CThemeCombo* combo = MakeCombo(CRect(10, 10, 160, 90));
    // A choice made by code notifies the owner just as a click does.
    EXPECT_EQ(combo->SetCurSel(1), 1);
    EXPECT_EQ(EditText(), L"Gray");
    EXPECT_EQ(Commands(), (std::vector<HostMessage> { SelChange() }));
    m_host.Clear();
    // With four items, 4 is the first index past the end. Refused indexes leave both the choice
    // and the text as they were.
    EXPECT_EQ(combo->SetCurSel(4), CB_ERR);
    EXPECT_EQ(combo->SetCurSel(-2), CB_ERR);
    EXPECT_EQ(combo->GetCurSel(), 1);
    EXPECT_EQ(EditText(), L"Gray");
    // Unlike -2, -1 is accepted: it empties the choice and the text without sending CBN_SELCHANGE,
    // so the command list stays empty.
    EXPECT_EQ(combo->SetCurSel(-1), 1);
    EXPECT_EQ(combo->GetCurSel(), -1);
    EXPECT_EQ(EditText(), L"");
    EXPECT_TRUE(Commands().empty());
}

TEST_F(ThemeComboTest, ButtonImageSizesTheButtonAndTheEditPart)
{
    // Four blocks of 18 by 16 pixels make a strip 72 wide, matching the combo's default block
    // count of 4.
    const UINT strip = skin::testing::RegisterStripBitmap(9311, 18, 16, { RGB(10, 10, 10), RGB(20, 20, 20), RGB(30, 30, 30), RGB(40, 40, 40) });
    CThemeCombo* combo = MakeCombo(CRect(10, 10, 160, 90));
    ASSERT_TRUE(combo->SetButtonImage(strip));
    EXPECT_EQ(combo->GetButtonWidth(), 18);
    // The edit part is the block height plus one outline pixel above and below.
    EXPECT_EQ(combo->GetEditPartHeight(), 16 + 2);
    CRect window;
    combo->GetWindowRect(&window);
    EXPECT_EQ(window.Height(), 18) << "the box shrinks to the new edit part";
    EXPECT_EQ(combo->GetListBoxHeight(), 60) << "the list keeps its height";
    combo->SetButtonBlockCount(0);
    combo->SetButtonBlockCount(-3);
    EXPECT_EQ(combo->GetButtonWidth(), 18);
    // The button's width is the strip's width divided by the count: 72 / 2 = 36. The counts 0 and
    // -3 before it were ignored.
    combo->SetButtonBlockCount(2);
    EXPECT_EQ(combo->GetButtonWidth(), 36);
    EXPECT_FALSE(combo->SetButtonImage(9399u)) << "a missing resource changes nothing";
    EXPECT_EQ(combo->GetButtonWidth(), 36);
}

TEST_F(ThemeComboTest, DropDownListTypeTakesNoTyping)
{
    CThemeCombo* combo = MakeCombo(CRect(10, 10, 160, 90));
    combo->SetCurSel(0);
    EXPECT_TRUE(combo->GetEdit()->GetInnerEdit()->GetStyle() & ES_READONLY);
    // Focus goes straight to the inner edit, so the typed keys do reach it and only the read-only
    // style keeps them out.
    combo->GetEdit()->GetInnerEdit()->SetFocus();
    TypeText(L"xyz");
    PumpUntilIdle();
    EXPECT_EQ(EditText(), L"Black");

    // This call destroys the first combo, so the earlier pointer must not be used from here on.
    CThemeCombo* editable = MakeCombo(CRect(10, 10, 160, 90), CBS_DROPDOWN);
    EXPECT_FALSE(editable->GetEdit()->GetInnerEdit()->GetStyle() & ES_READONLY);
}

} // namespace
