// The themed button: display states under the mouse, latching, the block and colour rules,
// painting by state and the button messages its parent gets.
#include "BaseMenu.h"
#include "ControlHost.h"
#include "FixtureSkin.h"
#include "SkinCanvas.h"
#include "ThemeButton.h"
#include "ThemeCaption.h"
#include "ThemeMenu.h"
#include "testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using skin::testing::ControlHost;
using skin::testing::HostMessage;

constexpr UINT kButtonId = 1200;

// Gives each test a host window and an uncreated m_button; a test calls Make before it uses At,
// Hover or a pixel, since these need the button's window handle.
class ButtonTest : public morvel::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(m_host.CreateAt({ 100, 100, 500, 300 }));
        PumpUntilIdle();
    }
    void TearDown() override
    {
        // The button is a child of the host, so it goes first; tests that never call Make have no
        // handle to destroy.
        if (m_button.GetSafeHwnd())
            m_button.DestroyWindow();
        m_host.DestroyWindow();
        PlatformTest::TearDown();
    }
    // The default rectangle makes a 100 x 30 button, the size that the pixel and caption
    // expectations below count on.
    void Make(CThemeButton& button, CRect rect = { 20, 30, 120, 60 })
    {
        ASSERT_TRUE(button.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, &m_host, kButtonId));
        PumpUntilIdle();
    }
    POINT At(int x, int y) { return ClientToScreenPoint(m_button.GetSafeHwnd(), x, y); }
    // Moves onto the button and rests there past the 10 ms hover time.
    void Hover(int x = 10, int y = 10)
    {
        // The move must be handled before the clock advances, because handling it is what starts
        // the hover timing.
        MouseMove(At(x, y));
        PumpUntilIdle();
        AdvanceClock(20);
        PumpUntilIdle();
    }
    // Leaves, and waits out the double-click time so that the next press is a press.
    void Leave()
    {
        // A screen point inside the host's rectangle but clear of the button, and of the second
        // button that the toggle test makes.
        MouseMove({ 450, 280 });
        PumpUntilIdle();
        AdvanceClock(1000);
        PumpUntilIdle();
    }

    ControlHost m_host;
    CThemeButton m_button;
};

TEST_F(ButtonTest, DisplayStatesFollowTheMouse)
{
    Make(m_button);
    struct Step {
        const char* what;
        std::function<void()> act;
        int state;
    };
    // The steps form one sequence: each starts from the mouse position and state left by the one
    // before, so they cannot be reordered or run alone.
    const std::vector<Step> steps = {
        { "hover", [&] { Hover(); }, kStateHover },
        { "press", [&] { MouseDown(At(10, 10)); PumpUntilIdle(); }, kStatePressed },
        { "release over it", [&] { MouseUp(At(10, 10)); PumpUntilIdle(); }, kStateHover },
        { "leave", [&] { Leave(); }, kStateNormal },
        // Pressing before the hover time gives normal; resting during the press gives pressed.
        { "press without hover", [&] { MouseMove(At(12, 12)); MouseDown(At(12, 12)); PumpUntilIdle(); }, kStateNormal },
        { "hover during the press", [&] { AdvanceClock(20); PumpUntilIdle(); }, kStatePressed },
        { "release", [&] { MouseUp(At(12, 12)); PumpUntilIdle(); }, kStateHover },
        { "leave again", [&] { Leave(); }, kStateNormal },
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(m_button.GetDisplayState(), step.state) << step.what;
    }
}

TEST_F(ButtonTest, SelectedAndToggledLatchState3)
{
    Make(m_button);
    // A selected button ignores hover but still shows a press; the release and the leave both
    // bring it back to selected, not to hover or normal.
    m_button.SetSelected(TRUE);
    Hover();
    EXPECT_EQ(m_button.GetDisplayState(), kStateSelected);
    MouseDown(At(10, 10));
    PumpUntilIdle();
    EXPECT_EQ(m_button.GetDisplayState(), kStatePressed);
    MouseUp(At(10, 10));
    PumpUntilIdle();
    EXPECT_EQ(m_button.GetDisplayState(), kStateSelected);
    Leave();
    EXPECT_EQ(m_button.GetDisplayState(), kStateSelected);

    CThemeButton toggle(1, 0);
    ASSERT_TRUE(toggle.Create(WS_CHILD | WS_VISIBLE, { 200, 30, 300, 60 }, &m_host, kButtonId + 1));
    PumpUntilIdle();
    const POINT on = ClientToScreenPoint(toggle.GetSafeHwnd(), 5, 5);
    // Each click flips the toggle. The Leave at the start of a round lets the double-click time
    // pass, so that the second and third clicks are not taken as double-clicks.
    for (int expected : { 1, 0, 1 }) {
        Leave();
        MouseMove(on);
        AdvanceClock(20);
        Click(on);
        PumpUntilIdle();
        EXPECT_EQ(toggle.IsToggled(), expected);
        // Switched off, the toggle is expected to show normal although the mouse still rests on
        // it.
        EXPECT_EQ(toggle.GetDisplayState(), expected ? kStateSelected : kStateNormal);
    }
    toggle.DestroyWindow();
}

TEST_F(ButtonTest, DisabledButtonGetsNoHover)
{
    Make(m_button);
    m_button.EnableWindow(FALSE);
    PumpUntilIdle();
    // Windows does not deliver mouse input to a disabled window, so no hover can begin.
    Hover();
    EXPECT_EQ(m_button.GetDisplayState(), kStateNormal);
    EXPECT_EQ(m_button.IsHover(), 0);
}

TEST_F(ButtonTest, ButtonMessagesCarryTheIdAndTheClientPoint)
{
    Make(m_button);
    Hover(7, 9);
    MouseDown(At(7, 9));
    MouseUp(At(7, 9));
    PumpUntilIdle();
    const auto moves = m_host.Of(WM_USER_BUTTON_MOUSEMOVE);
    // Several moves may be reported, so the last one is checked, while the press, the release and
    // the click must each come exactly once.
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().wParam, kButtonId);
    EXPECT_EQ(moves.back().lParam, MAKELPARAM(7, 9));
    ASSERT_EQ(m_host.Of(WM_USER_BUTTON_LBUTTONDOWN).size(), 1u);
    EXPECT_EQ(m_host.Of(WM_USER_BUTTON_LBUTTONDOWN)[0], (HostMessage { WM_USER_BUTTON_LBUTTONDOWN, kButtonId, MAKELPARAM(7, 9) }));
    ASSERT_EQ(m_host.Of(WM_USER_BUTTON_LBUTTONUP).size(), 1u);
    EXPECT_EQ(m_host.Of(WM_USER_BUTTON_LBUTTONUP)[0].lParam, MAKELPARAM(7, 9));
    const auto commands = m_host.Of(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    // BN_CLICKED is 0, so the packed value equals the bare id, 1200.
    EXPECT_EQ(commands[0].wParam, MAKEWPARAM(kButtonId, BN_CLICKED));

    // The button holds the capture while pressed: a move left of it is reported with a
    // negative x in the low word.
    Leave();
    // Forgets the earlier messages, so that the checks below see this press alone, including the
    // absence of a click.
    m_host.Clear();
    MouseMove(At(7, 9));
    MouseDown(At(7, 9));
    MouseMove(At(-5, 9));
    PumpUntilIdle();
    const auto outside = m_host.Of(WM_USER_BUTTON_MOUSEMOVE);
    ASSERT_FALSE(outside.empty());
    // The low word holds -5 as 65531; the cast to short restores the sign, without which the
    // comparison fails.
    EXPECT_EQ(static_cast<short>(LOWORD(outside.back().lParam)), -5);
    MouseUp(At(-5, 9));
    PumpUntilIdle();
    // A release outside the button ends the press without a click.
    EXPECT_TRUE(m_host.Of(WM_COMMAND).empty());

    m_host.Clear();
    m_button.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(3, 4));
    m_button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 4));
    PumpUntilIdle();
    ASSERT_EQ(m_host.Of(WM_USER_BUTTON_LBUTTONDBLCLK).size(), 1u);
    EXPECT_EQ(m_host.Of(WM_USER_BUTTON_LBUTTONDBLCLK)[0].lParam, MAKELPARAM(3, 4));
}

TEST(ButtonRules, BlockForStateTable)
{
    struct Row {
        int count;
        bool accepted;
        int blocks[4];
    };
    // With two blocks hover shares the normal one and pressed takes the second; with three, state
    // 3 falls back to block 0.
    const Row rows[] = {
        { 1, true, { 0, 0, 0, 0 } },
        { 2, true, { 0, 0, 1, 0 } },
        { 3, true, { 0, 1, 2, 0 } },
        { 4, true, { 0, 1, 2, 3 } },
        { 0, false, { 0, 1, 2, 3 } },
        { 5, false, { 0, 1, 2, 3 } },
        { -1, false, { 0, 1, 2, 3 } },
    };
    for (const Row& row : rows) {
        // A new table for each row, so a refused count shows the untouched defaults 0, 1, 2, 3 and
        // not the previous row's result.
        ThemeBlockTable table;
        EXPECT_EQ(ThemeBlockTable::ForCount(row.count, &table), row.accepted) << row.count;
        for (int state = 0; state < 4; ++state)
            EXPECT_EQ(table.block[state], row.blocks[state]) << row.count << " state " << state;
    }
}

TEST(ButtonRules, MagentaMeansTheNormalColour)
{
    COLORREF colors[4] {};
    // 0xFF00FF stands for "same as normal" and reads alike in RGB and BGR order. Here hover and
    // the fourth state become 0x0000FF, while pressed keeps its own colour.
    ThemeSetStateColors(colors, 0x0000FF, 0xFF00FF, 0x00FF00, 0xFF00FF);
    EXPECT_EQ(colors[0], 0x0000FFu);
    EXPECT_EQ(colors[1], 0x0000FFu);
    EXPECT_EQ(colors[2], 0x00FF00u);
    EXPECT_EQ(colors[3], 0x0000FFu);
}

TEST(CaptionRules, LinesAreCutAtFeedsThenBackslashN)
{
    struct Row {
        std::wstring caption;
        std::vector<std::wstring> lines;
    };
    // A separator at the end adds no empty line, one at the start does, and an empty caption still
    // gives one empty line. In the doubled-backslash rows the caption holds two characters, a
    // backslash and an n.
    const std::vector<Row> rows = {
        { L"", { L"" } },
        { L"One", { L"One" } },
        { L"Front\nRear", { L"Front", L"Rear" } },
        { L"Front\\nRear", { L"Front", L"Rear" } },
        { L"Front\n", { L"Front" } },
        { L"Front\\n", { L"Front" } },
        { L"\nRear", { L"", L"Rear" } },
        // A line feed is looked for first: the backslash-n before it stays in the line.
        { L"A\\nB\nC", { L"A\\nB", L"C" } },
    };
    for (const Row& row : rows) {
        const std::vector<CString> lines = ThemeSplitCaption(CString(row.caption.c_str()));
        // Must be fatal: the loop below indexes the expected lines by the actual count.
        ASSERT_EQ(lines.size(), row.lines.size()) << std::string(row.caption.begin(), row.caption.end());
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(std::wstring(static_cast<LPCWSTR>(lines[i])), row.lines[i]);
    }
}

TEST(CaptionRules, FiftyOneLinesKeepTheFirstFifty)
{
    CString caption;
    for (int i = 0; i < 51; ++i) {
        CString line;
        line.Format(L"L%d\n", i);
        caption += line;
    }
    const std::vector<CString> lines = ThemeSplitCaption(caption);
    // The input runs from L0 to L50, each ended by a feed; L50 is dropped and the first fifty stay
    // in order.
    ASSERT_EQ(lines.size(), 50u);
    EXPECT_EQ(lines.front(), CString(L"L0"));
    EXPECT_EQ(lines.back(), CString(L"L49"));
}

TEST(CaptionRules, BandsDivideTheHeight)
{
    const CRect area(0, 0, 40, 31);
    // Band height is rounded down: 31 / 2 gives 15, so the bands end at 15 and 30 and the last row
    // belongs to neither.
    EXPECT_EQ(ThemeCaptionBand(area, 0, 2), CRect(0, 0, 40, 15));
    EXPECT_EQ(ThemeCaptionBand(area, 1, 2), CRect(0, 15, 40, 30));
    // A height of 30 in three bands gives 10 each, so the third starts at 10 + 2 * 10 = 30.
    EXPECT_EQ(ThemeCaptionBand(CRect(5, 10, 45, 40), 2, 3), CRect(5, 30, 45, 40));
    // A count of 0 must give an empty band rather than divide by zero.
    EXPECT_TRUE(ThemeCaptionBand(area, 0, 0).IsRectEmpty());
}

// Pixels of a 100 x 30 button painted into a memory canvas, state by state.
class ButtonPaintTest : public ButtonTest {
protected:
    COLORREF PaintedAt(int x, int y)
    {
        // Pending paints are handled first, so callers can read a pixel straight after a press or
        // a setter.
        PumpUntilIdle();
        const uint32_t argb = PixelAt(m_button.GetSafeHwnd(), x, y);
        // The pixel has red in its high colour byte, a COLORREF in its low one, so the channels
        // are repacked before comparing.
        return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
    }
};

TEST_F(ButtonPaintTest, ColourBackgroundByStateWithSunkenOutlineWhenPressed)
{
    Make(m_button);
    m_button.SetBackColor(RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), RGB(90, 90, 90));
    m_button.SetOutlineLTColor(RGB(255, 255, 255));
    m_button.SetOutlineRBColor(RGB(0, 0, 0));
    m_button.SetOutlineThick(1);
    m_button.Redraw();
    // Row 2 lies just inside the 1-pixel outline, so it shows the background; 0, 0 and 99, 29 are
    // the two extreme corners of the outline.
    EXPECT_EQ(PaintedAt(50, 2), RGB(200, 0, 0));
    EXPECT_EQ(PaintedAt(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(PaintedAt(99, 29), RGB(0, 0, 0));
    Hover();
    EXPECT_EQ(PaintedAt(50, 2), RGB(0, 200, 0));
    MouseDown(At(10, 10));
    EXPECT_EQ(PaintedAt(50, 2), RGB(0, 0, 200));
    // Pressed swaps the two outline colours, which makes the button look sunken.
    EXPECT_EQ(PaintedAt(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(PaintedAt(99, 29), RGB(255, 255, 255));
    MouseUp(At(10, 10));
    m_button.SetSelected(TRUE);
    // Selected is state 3, so it takes the fourth colour given to SetBackColor.
    EXPECT_EQ(PaintedAt(50, 2), RGB(90, 90, 90));
}

TEST_F(ButtonPaintTest, StripBlocksByState)
{
    skin::testing::FixtureSkin skin;
    const CString strip = skin.StripBmp(L"strip.bmp", 30, 30, { RGB(250, 0, 0), RGB(0, 250, 0), RGB(0, 0, 250) });
    Make(m_button);
    ASSERT_TRUE(m_button.SetBackImage(strip));
    m_button.SetBackImageBlockCount(3);
    m_button.SetBackImageFillType(1);
    // The 90-pixel strip is cut into three blocks of 30. State 3 has no block of its own and uses
    // the first again.
    EXPECT_EQ(m_button.GetBlockRect(kStateNormal), CRect(0, 0, 30, 30));
    EXPECT_EQ(m_button.GetBlockRect(kStateHover), CRect(30, 0, 60, 30));
    EXPECT_EQ(m_button.GetBlockRect(kStatePressed), CRect(60, 0, 90, 30));
    EXPECT_EQ(m_button.GetBlockRect(kStateSelected), CRect(0, 0, 30, 30));
    EXPECT_EQ(PaintedAt(50, 15), RGB(250, 0, 0));
    Hover();
    EXPECT_EQ(PaintedAt(50, 15), RGB(0, 250, 0));
    MouseDown(At(10, 10));
    EXPECT_EQ(PaintedAt(50, 15), RGB(0, 0, 250));
    MouseUp(At(10, 10));

    // A missing file turns the background off and keeps nothing.
    EXPECT_FALSE(m_button.SetBackImage(skin.Folder() + L"missing.bmp"));
    // The failed load also resets the draw type, so the next lines must set it back to reach the
    // image path with no image.
    EXPECT_EQ(m_button.GetProperty().nBackDrawType, 0);
    // An unknown fill type or an empty strip draws nothing and reads nothing.
    m_button.SetBackDrawType(2);
    m_button.SetBackImageFillType(7);
    // The colour is not compared; the call is there to pump the messages and read a pixel with
    // these settings.
    PaintedAt(5, 5);
}

TEST_F(ButtonPaintTest, PressedCaptionAndShadowMoveOnePixel)
{
    Make(m_button);
    m_button.SetBackColor(RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255));
    m_button.SetCaption(L"Front");
    EXPECT_EQ(m_button.GetCaptionRect(kStateNormal), CRect(0, 0, 100, 30));
    // The whole rectangle shifts by 1, 1 and keeps its size, so it reaches one pixel past the
    // client area.
    EXPECT_EQ(m_button.GetCaptionRect(kStatePressed), CRect(1, 1, 101, 31));
    // Right and bottom count from the far edges: -5 gives 100 - 5 = 95, and 0 gives the full
    // height of 30.
    m_button.SetCaptionArea(5, 2, -5, 0);
    EXPECT_EQ(m_button.GetCaptionRect(kStateNormal), CRect(5, 2, 95, 30));
    // A left below 0 falls back to the whole client area.
    m_button.SetCaptionArea(-3, 0, 0, 0);
    EXPECT_EQ(m_button.GetCaptionRect(kStateNormal), CRect(0, 0, 100, 30));
}

TEST_F(ButtonTest, MenuDropsAtTheBottomLeftCornerOnScreen)
{
    morvel::MenuTemplates::Register({ 7401, { { L"Top", { { L"One", 1 }, { L"Two", 2 } } } } });
    Make(m_button);
    CThemeMenu menu;
    ASSERT_TRUE(menu.Create(WS_CHILD, { 0, 0, 10, 10 }, &m_host, 1300));
    ASSERT_TRUE(menu.LoadMenu(7401));
    m_button.SetMenu(&menu);
    // The menu opens on the press: its level is looked up before the button is released.
    MouseDown(At(10, 10));
    PumpUntilIdle();
    ASSERT_NE(menu.GetLevel(0), nullptr);
    CRect level;
    menu.GetLevel(0)->GetWindowRect(&level);
    CRect button;
    m_button.GetWindowRect(&button);
    // Both rectangles are in screen coordinates, so they compare directly.
    EXPECT_EQ(level.TopLeft(), CPoint(button.left, button.bottom));
    MouseUp(At(10, 10));
    PumpUntilIdle();
    menu.DestroyWindow();
    // The template is registered outside the fixture, so the test removes it itself, after the
    // menu loaded from it is gone.
    morvel::MenuTemplates::Unregister(7401);
}

} // namespace
