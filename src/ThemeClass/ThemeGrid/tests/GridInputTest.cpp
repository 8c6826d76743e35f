// The mouse and the keyboard as a person uses them: clicks with and without Shift and Ctrl,
// drags over cells, rows, columns and the corner, dividers, header clicks, the right button,
// the wheel and the keys; with the notifications the owner gets in both modes.
#include "FixtureSkin.h"
#include "GridFixture.h"

#include <gtest/gtest.h>

namespace {

using grid::testing::GridFixture;
using grid::testing::Notice;

class GridInputTest : public GridFixture {
protected:
    CThemeGrid& Grid30() { return MakeGrid(30, 8); }
};

TEST_F(GridInputTest, ClicksFocusSelectAndNotify)
{
    CThemeGrid& grid = Grid30();
    ClickCell(3, 2);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(3, 2));
    EXPECT_EQ(grid.GetSelectedCellBlock(), CCellBlock(3, 2, 3, 2));
    EXPECT_EQ(m_host.notices, (std::vector<Notice> { { LVN_ITEMCHANGED, 3, 2 }, { GRID_NOTIFY_LBUTTONUP, 3, 2 } }));
    m_host.notices.clear();
    ClickCell(4, 4);
    EXPECT_EQ(m_host.notices,
        (std::vector<Notice> { { LVN_ITEMCHANGING, 3, 2 }, { LVN_ITEMCHANGED, 4, 4 }, { GRID_NOTIFY_LBUTTONUP, 4, 4 } }));
    EXPECT_FALSE(grid.GetCellState(3, 2) & (GRID_CELL_SELECTED | GRID_CELL_FOCUSED));

    // Shift selects the block from the old focus; Ctrl keeps what was selected before.
    ClickCell(6, 5, VK_SHIFT);
    EXPECT_EQ(grid.GetSelectedCellBlock(), CCellBlock(4, 4, 6, 5));
    EXPECT_EQ(grid.GetSelectedCount(), 6);
    ClickCell(10, 1, VK_CONTROL);
    EXPECT_EQ(grid.GetSelectedCount(), 7);
    EXPECT_TRUE(grid.GetCellState(5, 5) & GRID_CELL_SELECTED);
    EXPECT_TRUE(grid.GetCellState(10, 1) & GRID_CELL_SELECTED);
    ClickCell(2, 2);
    EXPECT_EQ(grid.GetSelectedCount(), 1);

    // A press on the focus cell changes nothing; its release asks for the editor.
    ClickCell(2, 2);
    EXPECT_EQ(grid.GetSelectedCount(), 1);
    EXPECT_EQ(grid.GetMouseMode(), GRID_MOUSE_IDLE);
}

TEST_F(GridInputTest, ListViewModeSendsClicksWithoutFocusChanges)
{
    CThemeGrid& grid = Grid30();
    grid.SetListViewNotify(TRUE);
    ClickCell(3, 2);
    ClickCell(5, 2);
    EXPECT_EQ(m_host.notices, (std::vector<Notice> { { NM_CLICK, 3, 2 }, { NM_CLICK, 5, 2 } }));
    m_host.notices.clear();
    // The right button focuses the cell under it, header cells included, while it is down;
    // its release clears the selection and the focus.
    MouseDown(CellPoint(4, 3), morvel::MouseButton::Right);
    PumpUntilIdle();
    EXPECT_EQ(grid.GetFocusCell(), CCellID(4, 3));
    MouseUp(CellPoint(4, 3), morvel::MouseButton::Right);
    PumpUntilIdle();
    EXPECT_EQ(m_host.Codes(), (std::vector<UINT> { NM_RCLICK }));
    EXPECT_EQ(grid.GetFocusCell(), CCellID());
    m_host.notices.clear();
    grid.SetListViewNotify(FALSE);
    MouseDown(CellPoint(0, 3), morvel::MouseButton::Right);
    PumpUntilIdle();
    EXPECT_EQ(grid.GetFocusCell(), CCellID(0, 3));
    EXPECT_EQ(m_host.notices, (std::vector<Notice> { { LVN_ITEMCHANGED, 0, 3 }, { GRID_NOTIFY_RBUTTONDOWN, 0, 3 } }));
    MouseUp(CellPoint(0, 3), morvel::MouseButton::Right);
    PumpUntilIdle();
    EXPECT_EQ(grid.GetSelectedCount(), 0);
}

TEST_F(GridInputTest, DragsSelectCellsRowsColumnsAndEverything)
{
    CThemeGrid& grid = Grid30();
    struct Case {
        const char* name;
        CCellID from, to;
        CCellBlock selected;
    };
    for (const Case& c : { Case { "cells", { 2, 1 }, { 5, 3 }, { 2, 1, 5, 3 } }, Case { "rows", { 3, 0 }, { 6, 0 }, { 3, 1, 6, 7 } },
             Case { "row header and corner", { 3, 0 }, { 0, 0 }, { 1, 1, 3, 7 } },
             Case { "column header without sorting", { 0, 2 }, { 0, 4 }, { 30, 8, -1, -1 } } }) {
        SCOPED_TRACE(c.name);
        grid.ClearSelection();
        Drag({ CellPoint(c.from.row, c.from.col), CellPoint((c.from.row + c.to.row) / 2, (c.from.col + c.to.col) / 2), CellPoint(c.to.row, c.to.col) });
        EXPECT_EQ(grid.GetSelectedCellBlock(), c.selected);
        EXPECT_EQ(grid.GetSelectedCount(), grid.IsValidBlock(c.selected) ? static_cast<int>(c.selected.Count()) : 0);
    }
    // The header press put the focus on the first normal row of its column.
    grid.ClearSelection();
    ClickCell(0, 4);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(1, 4));
}

TEST_F(GridInputTest, SingleRowListModeKeepsOnlyTheRowUnderThePointer)
{
    CThemeGrid& grid = Grid30();
    grid.SetListMode(TRUE);
    grid.SetSingleRowSelect(TRUE);
    Drag({ CellPoint(2, 3), CellPoint(3, 3), CellPoint(5, 3) });
    EXPECT_EQ(grid.GetSelectedCellBlock(), CCellBlock(5, 1, 5, 7));
}

TEST_F(GridInputTest, HeaderClicksSortWhenAsked)
{
    CThemeGrid& grid = MakeGrid(5, 3);
    const wchar_t* texts[] = { L"c", L"a", L"d", L"b" };
    for (int row = 1; row < 5; ++row)
        grid.SetCellText(row, 2, texts[row - 1]);
    grid.SetHeadSort(TRUE);
    ClickCell(0, 2);
    EXPECT_EQ(m_host.notices,
        (std::vector<Notice> { { LVN_ITEMCHANGED, 1, 2 }, { LVN_COLUMNCLICK, 0, 2 }, { LVN_ITEMCHANGING, 1, 2 }, { GRID_NOTIFY_LBUTTONUP, -1, -1 } }));
    EXPECT_EQ(grid.GetCellText(1, 2) + grid.GetCellText(4, 2), CString(L"ad"));
    EXPECT_EQ(grid.GetSelectedCellBlock(), CCellBlock(1, 2, 4, 2));
    ClickCell(0, 1);
    ClickCell(0, 1);
    EXPECT_EQ(grid.GetSortColumn(), 1);
    EXPECT_FALSE(grid.GetSortAscending());
    ClickCell(0, 2);
    EXPECT_TRUE(grid.GetSortAscending());
    // With sorting on, the corner selects everything.
    ClickCell(0, 0);
    EXPECT_EQ(grid.GetSelectedCellBlock(), CCellBlock(1, 1, 4, 2));
}

TEST_F(GridInputTest, DividersResizeAndAutoSize)
{
    CThemeGrid& grid = Grid30();
    // Column 1's right divider lies at x = 119 in the header row.
    MouseMove(At(119, 10));
    PumpUntilIdle();
    EXPECT_EQ(grid.GetMouseMode(), GRID_MOUSE_OVER_COL_EDGE);
    Drag({ At(119, 10), At(140, 10), At(150, 10) });
    EXPECT_EQ(grid.GetColumnWidth(1), 90);

    // Just right of column 2's left edge, the divider still belongs to column 1.
    MouseMove(At(152, 10));
    PumpUntilIdle();
    Drag({ At(152, 10), At(170, 10) });
    EXPECT_EQ(grid.GetColumnWidth(1), 110);

    // A release left of the column's own edge leaves it empty, never negative.
    MouseMove(At(169, 10));
    MouseDown(At(169, 10));
    PumpUntilIdle();
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, 10));
    MouseUp(At(169, 10));
    PumpUntilIdle();
    EXPECT_EQ(grid.GetColumnWidth(1), 0);
    ::ClipCursor(nullptr);

    // Rows the same in the header column; a double click auto-sizes the row above the divider.
    MouseMove(At(10, 39));
    PumpUntilIdle();
    EXPECT_EQ(grid.GetMouseMode(), GRID_MOUSE_OVER_ROW_EDGE);
    Drag({ At(10, 39), At(10, 60) });
    EXPECT_EQ(grid.GetRowHeight(1), 40);
    grid.SetCellText(2, 3, L"x");
    MouseMove(At(10, 61));
    PumpUntilIdle();
    grid.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, 61));
    EXPECT_NE(grid.GetRowHeight(1), 40);
    EXPECT_GT(grid.GetRowHeight(1), 0);
}

// A double click on any divider auto-sizes the column left of it or the row above it: the first
// click's release hands the pointer back, and the grid sees it over the divider again before
// the second press, queued as it already is.
TEST_F(GridInputTest, DoubleClickOnEachDividerAutoSizes)
{
    CThemeGrid& grid = MakeGrid(8, 6, 590, 300);
    for (int col = 0; col < 6; ++col)
        grid.SetCellText(2, col, CString(std::wstring(static_cast<size_t>(col) + 2, L'W').c_str()));
    for (int row = 0; row < 6; ++row)
        grid.SetCellText(row, 0, CString(std::wstring(static_cast<size_t>(row), L'\n').c_str()) + L"x");
    const auto doubleClick = [&](POINT at, int mode) {
        AdvanceClock(1000);
        MouseMove(at);
        PumpUntilIdle();
        EXPECT_EQ(grid.GetMouseMode(), mode);
        Click(at);
        Click(at);
        PumpUntilIdle();
    };
    for (int col = 0; col < 6; ++col) {
        SCOPED_TRACE(col);
        grid.AutoSizeCol(col);
        const int fitted = grid.GetColumnWidth(col);
        ASSERT_GT(fitted, 0);
        grid.SetColumnWidth(col, fitted + 23);
        CRect header;
        ASSERT_TRUE(grid.GetCellRect(0, col, &header));
        doubleClick(At(header.right, header.bottom - 2), GRID_MOUSE_OVER_COL_EDGE);
        EXPECT_EQ(grid.GetColumnWidth(col), fitted);
        EXPECT_EQ(grid.GetMouseMode(), GRID_MOUSE_IDLE);
    }
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        grid.AutoSizeRow(row);
        const int fitted = grid.GetRowHeight(row);
        ASSERT_GT(fitted, 0);
        grid.SetRowHeight(row, fitted + 17);
        CRect header;
        ASSERT_TRUE(grid.GetCellRect(row, 0, &header));
        doubleClick(At(header.CenterPoint().x, header.bottom), GRID_MOUSE_OVER_ROW_EDGE);
        EXPECT_EQ(grid.GetRowHeight(row), fitted);
    }
}

TEST_F(GridInputTest, WheelScrollsLinesCappedAtAPageOrPages)
{
    struct Case {
        UINT lines;
        int notches;
        int expected;
    };
    // 14 rows of 20 are shown: a page of lines at most.
    for (const Case& c : { Case { 3, -1, 3 * kRow }, Case { 1000000, -1, 14 * kRow }, Case { 3, -2, 6 * kRow },
             Case { WHEEL_PAGESCROLL, -1, 300 } }) {
        SCOPED_TRACE(c.lines);
        // The grid reads the setting when it is made.
        ::SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, c.lines, nullptr, 0);
        MakeGrid(200, 4).SetFocus();
        Wheel(CellPoint(3, 2), c.notches);
        PumpUntilIdle();
        EXPECT_EQ(VPos(), c.expected);
    }
    ::SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, 3, nullptr, 0);
}

TEST_F(GridInputTest, KeysMoveTheFocusAndTheSelection)
{
    CThemeGrid& grid = Grid30();
    ClickCell(1, 1);
    struct Step {
        int key;
        int modifier;
        CCellID focus;
    };
    for (const Step& s : { Step { VK_LEFT, 0, { 1, 1 } }, Step { VK_UP, 0, { 1, 1 } }, Step { VK_RIGHT, 0, { 1, 2 } },
             Step { VK_DOWN, 0, { 2, 2 } }, Step { VK_END, 0, { 29, 2 } }, Step { VK_HOME, 0, { 1, 2 } }, Step { VK_NEXT, 0, { 16, 2 } },
             Step { VK_PRIOR, 0, { 1, 2 } }, Step { VK_TAB, VK_SHIFT, { 1, 1 } }, Step { VK_TAB, VK_SHIFT, { 1, 1 } } }) {
        SCOPED_TRACE(testing::Message() << "key " << s.key);
        Key(s.key, s.modifier);
        EXPECT_EQ(grid.GetFocusCell(), s.focus);
        EXPECT_TRUE(grid.IsCellVisible(s.focus));
    }
    EXPECT_EQ(VPos(), 0);

    // Tab wraps to the next row's first normal column, and stops in the last cell.
    grid.SetCurrentCell(3, 7);
    Key(VK_TAB);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(4, 1));
    grid.SetCurrentCell(29, 7);
    Key(VK_TAB);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(29, 7));
    Key(VK_TAB, VK_SHIFT);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(29, 6));

    // Shift with an arrow extends the block from where the keys started.
    grid.ClearSelection();
    grid.EnsureVisible(5, 3);
    ClickCell(5, 3);
    Key(VK_DOWN, VK_SHIFT);
    Key(VK_RIGHT, VK_SHIFT);
    EXPECT_EQ(grid.GetSelectedCellBlock(), CCellBlock(5, 3, 6, 4));

    Key('A', VK_CONTROL);
    EXPECT_EQ(grid.GetSelectedCount(), 29 * 7);
    EXPECT_EQ(grid.SendMessage(WM_GETDLGCODE), static_cast<LRESULT>(DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS));
}

TEST_F(GridInputTest, DeleteEmptiesTheFocusCellUnlessReadOnly)
{
    CThemeGrid& grid = Grid30();
    grid.SetCellText(2, 2, L"gone");
    grid.SetCellText(3, 2, L"kept");
    grid.SetCellState(3, 2, GRID_CELL_READONLY);
    ClickCell(2, 2);
    m_host.notices.clear();
    Key(VK_DELETE);
    EXPECT_EQ(grid.GetCellText(2, 2), CString());
    EXPECT_TRUE(grid.IsModified(2, 2));
    EXPECT_EQ(m_host.notices, (std::vector<Notice> { { LVN_GRID_BEGINLABELEDIT, 2, 2 }, { LVN_GRID_ENDLABELEDIT, 2, 2 } }));
    ClickCell(3, 2);
    Key(VK_DELETE);
    EXPECT_EQ(grid.GetCellText(3, 2), CString(L"kept"));
    grid.SetEditable(FALSE);
    grid.SetCellText(3, 3, L"locked");
    ClickCell(3, 3);
    Key(VK_DELETE);
    EXPECT_EQ(grid.GetCellText(3, 3), CString(L"locked"));
}

TEST_F(GridInputTest, SkinCheckImagesAndTheToolTip)
{
    CThemeGrid& grid = Grid30();
    skin::testing::ScratchFolder folder;
    skin::testing::WriteBmp(folder.Path() / "one.bmp", 1, 5, [](int, int) { return RGB(0, 0, 0); });
    skin::testing::WriteBmp(folder.Path() / "strip.bmp", 26, 13, [](int x, int) { return x < 13 ? RGB(255, 255, 255) : RGB(0, 0, 0); });
    skin::testing::WriteBmp(folder.Path() / "box.bmp", 20, 8, [](int, int) { return RGB(255, 0, 255); });
    // One pixel holds no pair: refused, the built-in boxes stay.
    EXPECT_FALSE(grid.SetCheckImage(folder.File("one.bmp")));
    EXPECT_EQ(grid.GetCheckImageList(), nullptr);
    EXPECT_FALSE(grid.SetCheckImage(folder.File("missing.bmp")));
    EXPECT_TRUE(grid.SetCheckImage(folder.File("strip.bmp")));
    ASSERT_NE(grid.GetCheckImageList(), nullptr);
    EXPECT_EQ(grid.GetCheckImageList()->GetImageCount(), 2);
    // "(Check)" then "(CheckBox)": the later one wins.
    EXPECT_TRUE(grid.SetCheckImage(folder.File("box.bmp")));
    IMAGEINFO info {};
    ASSERT_TRUE(grid.GetCheckImageList()->GetImageInfo(1, &info));
    EXPECT_EQ(info.rcImage.right - info.rcImage.left, 10);
    EXPECT_FALSE(grid.SetCheckImage(folder.File("one.bmp")));
    EXPECT_EQ(grid.GetCheckImageList()->GetImageCount(), 2);

    grid.SetToolTipText(L"first");
    grid.SetToolTipText(L"second");
    ASSERT_NE(grid.GetToolTip().GetSafeHwnd(), nullptr);
    EXPECT_EQ(grid.GetToolTip().GetToolCount(), 1);
    EXPECT_EQ(grid.GetToolTip().GetTipText(), CString(L"second"));
}

} // namespace
