// Editing the grid on a real X11 screen, with the keys and the pointer driven by xdotool: typing
// and Tab along a row, a double click and Esc, a choice picked from the combo's list with the
// mouse. Skips when Xvfb or xdotool is missing.
#include "BaseCombo.h"
#include "GridHost.h"
#include "backends/gtk/GtkBackend.h"
#include "testing/GtkScreenTest.h"
#include "user/Backend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using grid::testing::GridHost;

class GridEditScreen : public morvel::testing::GtkScreenTest {
protected:
    static void SetUpTestSuite() { StartScreen(800, 600); }

    void SetUp() override
    {
        GtkScreenTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(m_host.CreateAt({ 60, 60, 560, 360 }));
        ASSERT_TRUE(m_grid.Create(0x50810000, CRect(10, 10, 480, 200), &m_host, 90));
        m_grid.SetRowCount(8);
        m_grid.SetColCount(5);
        m_grid.SetFixedRowCount(1);
        m_grid.SetFixedColCount(1);
        m_grid.SetCellWidth(90);
        m_grid.SetColumnWidth(0, 30);
        const wchar_t* colours[] = { L"Red", L"Green", L"Blue", L"Yellow" };
        m_grid.SetColChoices(4, colours, 4);
        for (int row = 1; row < 8; ++row)
            for (int col = 1; col < 5; ++col)
                m_grid.SetCellText(row, col, col == 4 ? CString(L"Red") : CString(L"x") + CString(std::to_wstring(row * 10 + col)));
        m_grid.UpdateScrollBars();
        ASSERT_TRUE(PumpUntil([&] { return s_backend->IsOnScreen(m_host.GetSafeHwnd()); }));
    }
    void TearDown() override
    {
        if (m_grid.GetSafeHwnd())
            m_grid.DestroyWindow();
        if (m_host.GetSafeHwnd())
            m_host.DestroyWindow();
    }

    static std::string Screen(POINT p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
    std::string AtCell(int row, int col)
    {
        CRect rect;
        EXPECT_TRUE(m_grid.GetCellRect(row, col, &rect)) << row << "," << col;
        POINT p { rect.CenterPoint().x, rect.CenterPoint().y };
        m_grid.ClientToScreen(&p);
        return Screen(p);
    }
    HWND Editor() const { return ::GetDlgItem(m_grid.GetSafeHwnd(), CThemeGrid::kEditorId); }
    static std::wstring TextOf(HWND hwnd)
    {
        wchar_t text[128] {};
        ::GetWindowTextW(hwnd, text, 128);
        return text;
    }
    // Moves there, then clicks (twice for a double click). The window reads the move before the
    // press, as the server queued them; presses at different places never pair into a double click.
    static void ClickAt(const std::string& where, int clicks = 1)
    {
        Xdotool("mousemove --sync " + where + (clicks == 1 ? " click 1" : " click --repeat 2 --delay 80 1"));
    }

    GridHost m_host;
    CThemeGrid m_grid;
};

TEST_F(GridEditScreen, TypeAndTabAlongARow)
{
    ClickAt(AtCell(2, 1));
    ASSERT_TRUE(PumpUntil([&] { return m_grid.GetFocusCell() == CCellID(2, 1); }));
    Xdotool("type --delay 40 ab");
    ASSERT_TRUE(PumpUntil([&] { return Editor() && TextOf(Editor()) == L"ab"; }));
    Xdotool("key Tab");
    ASSERT_TRUE(PumpUntil([&] { return m_grid.GetFocusCell() == CCellID(2, 2) && Editor(); }));
    Xdotool("type --delay 40 cd");
    Xdotool("key Tab");
    ASSERT_TRUE(PumpUntil([&] { return m_grid.GetFocusCell() == CCellID(2, 3) && Editor(); }));
    Xdotool("key BackSpace Return");
    ASSERT_TRUE(PumpUntil([&] { return !Editor(); }));
    EXPECT_EQ(m_grid.GetCellText(2, 1), L"ab");
    EXPECT_EQ(m_grid.GetCellText(2, 2), L"cd");
    EXPECT_EQ(m_grid.GetCellText(2, 3), L"") << "Tab's editor selects all; Backspace clears it";
    EXPECT_TRUE(m_grid.IsModified(2, 1) && m_grid.IsModified(2, 2));
    EXPECT_EQ(m_grid.GetFocusCell(), CCellID(2, 3));
}

TEST_F(GridEditScreen, DoubleClickThenEscapeKeepsTheText)
{
    ClickAt(AtCell(5, 2), 2);
    ASSERT_TRUE(PumpUntil([&] { return Editor() != nullptr; }));
    EXPECT_EQ(TextOf(Editor()), L"x52");
    Xdotool("type --delay 40 zz");
    ASSERT_TRUE(PumpUntil([&] { return TextOf(Editor()) == L"x52zz"; })) << "the caret stood after the text";
    Xdotool("key Escape");
    ASSERT_TRUE(PumpUntil([&] { return !Editor(); }));
    EXPECT_EQ(m_grid.GetCellText(5, 2), L"x52");
    EXPECT_FALSE(m_grid.IsModified());
    EXPECT_EQ(::GetFocus(), m_grid.GetSafeHwnd());
}

TEST_F(GridEditScreen, PickAChoiceWithTheMouse)
{
    ClickAt(AtCell(3, 4), 2);
    ASSERT_TRUE(PumpUntil([&] { return Editor() != nullptr; }));
    auto* combo = dynamic_cast<CBaseCombo*>(CWnd::FromHandle(Editor()));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetCurSel(), 0);
    // The drop button at the combo's right end opens the list; the edit part keeps the focus.
    CRect box;
    combo->GetWindowRect(&box);
    ClickAt(Screen({ box.right - 10, box.top + box.Height() / 2 }));
    ASSERT_TRUE(PumpUntil([&] { return combo->GetDroppedState() != FALSE; }));
    HWND edit = ::GetDlgItem(combo->GetSafeHwnd(), 1001);
    EXPECT_EQ(::GetFocus(), edit);
    // The third row of the list: "Blue".
    const int row = combo->GetItemHeight(0);
    ClickAt(Screen({ box.left + 20, box.bottom + 1 + 2 * row + row / 2 }));
    ASSERT_TRUE(PumpUntil([&] { return combo->GetDroppedState() == FALSE; }));
    EXPECT_EQ(TextOf(edit), L"Blue");
    EXPECT_EQ(::GetFocus(), edit) << "choosing keeps the editor open";
    Xdotool("key Return");
    ASSERT_TRUE(PumpUntil([&] { return !Editor(); }));
    EXPECT_EQ(m_grid.GetCellText(3, 4), L"Blue");
    EXPECT_TRUE(m_grid.IsModified(3, 4));
}

} // namespace
