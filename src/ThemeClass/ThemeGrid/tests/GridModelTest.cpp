// The grid's data model and shape without a window: accessors, modified flags, the selection
// map, counts, inserts and deletes, choices, check columns, groups, sorting and searching.
#include "ThemeGrid.h"
#include "testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

namespace {

// Most tests fill a grid through its setters and read it back through its getters, with each test
// building grids of its own. The GridModelTest cases create no window, so rows and columns keep
// the built-in sizes of 10 and 30. The GridWindowTest cases further down attach grids to real
// windows under a host, and there the row height comes from the skin font. ColumnText,
// Inconsistent and ByData serve the sorting tests: one reads the resulting order as a single
// string, the other two are compare callbacks.
class GridModelTest : public morvel::PlatformTest { };

TEST_F(GridModelTest, ConstructionGivesTheShapeAndTheSkinDefaults)
{
    CThemeGrid grid(5, 4, 1, 1);
    EXPECT_EQ(grid.GetRowCount(), 5);
    EXPECT_EQ(grid.GetColCount(), 4);
    EXPECT_EQ(grid.GetFixedRowCount(), 1);
    EXPECT_EQ(grid.GetFixedColCount(), 1);
    EXPECT_EQ(grid.GetRowHeight(4), 10);
    EXPECT_EQ(grid.GetColumnWidth(3), 30);
    // Five rows of 10 make 50, and the single fixed column accounts for all 30 of the fixed width.
    EXPECT_EQ(grid.GetVirtualHeight(), 50);
    EXPECT_EQ(grid.GetFixedColumnWidth(), 30);
    // A COLORREF keeps red in its lowest byte, so this is red 255, green 255, blue 224.
    EXPECT_EQ(grid.GetNormalBackColor(), 0x00E0FFFFu);
    EXPECT_EQ(grid.GetFrameColor(), 0x00C0C0C0u);
    EXPECT_EQ(grid.GetSkinRect(), CRect(-1, -1, -1, -1));
    EXPECT_EQ(grid.GetFontSize(), 12);
    EXPECT_EQ(grid.GetCellFormat(2, 2), static_cast<UINT>(DT_CENTER | DT_VCENTER | DT_SINGLELINE));
    EXPECT_EQ(grid.GetCellImage(2, 2), -1);
    EXPECT_EQ(grid.GetCellBackColor(2, 2), GRID_CLR_DEFAULT);
    // The message font of the system's non-client metrics.
    EXPECT_EQ(grid.GetGridLogFont().lfHeight, -12);
    // CreateObject hands over an object the caller must delete, hence the unique_ptr.
    const std::unique_ptr<CObject> made(grid.GetRuntimeClass()->CreateObject());
    EXPECT_TRUE(made && made->IsKindOf(RUNTIME_CLASS(CThemeGrid)));
}

TEST_F(GridModelTest, AccessorsInsideOutsideAndOnMissingCells)
{
    CThemeGrid grid(3, 3);
    LOGFONTW own {};
    // The height differs from the grid font's -12, so a getter that falls back to the grid font
    // can be told from one that returns the cell's own.
    own.lfHeight = -20;
    struct Case {
        int row, col;
        bool inside;
    };
    // In a 3 by 3 grid, index 3 is the first one past the end. The INT_MAX and INT_MIN pair
    // catches a range check that does arithmetic on the indexes before comparing them.
    for (const Case& c : { Case { 1, 1, true }, Case { -1, 0, false }, Case { 3, 0, false }, Case { 0, 3, false }, Case { INT_MAX, INT_MIN, false } }) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        EXPECT_EQ(grid.SetCellText(c.row, c.col, L"x") != FALSE, c.inside);
        EXPECT_EQ(grid.SetCellImage(c.row, c.col, 1) != FALSE, c.inside);
        EXPECT_EQ(grid.SetCellData(c.row, c.col, 7) != FALSE, c.inside);
        EXPECT_EQ(grid.SetCellBackColor(c.row, c.col, 0) != FALSE, c.inside);
        EXPECT_EQ(grid.SetCellFont(c.row, c.col, &own) != FALSE, c.inside);
        EXPECT_EQ(grid.GetCellText(c.row, c.col), CString(c.inside ? L"x" : L""));
        EXPECT_EQ(grid.GetCellImage(c.row, c.col), c.inside ? 1 : -1);
        EXPECT_EQ(grid.GetCellData(c.row, c.col), c.inside ? 7 : 0);
        // A font is returned even for a cell outside the grid, so callers may dereference the
        // result without a null check.
        EXPECT_EQ(grid.GetCellFont(c.row, c.col)->lfHeight, c.inside ? -20 : grid.GetGridLogFont().lfHeight);
    }
    // A cell taken out of the grid is missing: getters give the neutral values, setters refuse.
    CGridCell* taken = grid.GetCell(2, 2);
    // SetCell does not delete the cell it replaces. The pointer has to be fetched beforehand, and
    // whoever removes the cell then owns it.
    ASSERT_TRUE(grid.SetCell(2, 2, nullptr));
    delete taken;
    EXPECT_EQ(grid.GetCellText(2, 2), CString());
    EXPECT_FALSE(grid.SetCellText(2, 2, L"y"));
    // The addresses are compared, not the contents: without a cell the getter returns the grid's
    // own LOGFONT, so a later change of the grid font shows through this pointer.
    EXPECT_EQ(grid.GetCellFont(2, 2), &grid.GetGridLogFont());
    ST_GRID_ITEM item;
    item.row = 2;
    item.col = 2;
    item.mask = GRID_ITEM_TEXT;
    EXPECT_FALSE(grid.GetCellItem(&item));
    EXPECT_FALSE(grid.GetCellItem(nullptr));
}

TEST_F(GridModelTest, CellItemCopiesTheMaskedFieldsOnly)
{
    CThemeGrid grid(2, 2);
    ST_GRID_ITEM item;
    item.row = 1;
    item.col = 1;
    item.mask = GRID_ITEM_TEXT | GRID_ITEM_STATE | GRID_ITEM_TEXTCOLOR;
    item.text = L"abc";
    item.state = GRID_CELL_SELECTED;
    item.textColor = 0;
    // The mask has no data bit, so this 99 must be ignored and the cell's data must still read 0
    // below.
    item.data = 99;
    ASSERT_TRUE(grid.SetCellItem(&item));
    EXPECT_EQ(grid.GetCellText(1, 1), CString(L"abc"));
    EXPECT_EQ(grid.GetCellTextColor(1, 1), 0u);
    EXPECT_EQ(grid.GetCellData(1, 1), 0);
    // The state is stored as it is: the selection map is not touched.
    EXPECT_EQ(grid.GetCellState(1, 1), GRID_CELL_SELECTED);
    EXPECT_EQ(grid.GetSelectedCount(), 0);
    ST_GRID_ITEM read;
    read.row = 1;
    read.col = 1;
    read.mask = GRID_ITEM_TEXT | GRID_ITEM_FORMAT;
    ASSERT_TRUE(grid.GetCellItem(&read));
    EXPECT_EQ(read.text, CString(L"abc"));
    EXPECT_EQ(read.format, grid.GetCellFormat(1, 1));
    EXPECT_EQ(read.textColor, 0u);
}

TEST_F(GridModelTest, ModifiedFlags)
{
    CThemeGrid grid(3, 6);
    // Marking one cell also marks the grid as a whole, which the call without arguments reports.
    grid.SetModified(TRUE, 1, 2);
    EXPECT_TRUE(grid.IsModified());
    EXPECT_TRUE(grid.IsModified(1, 2));
    // Row 0 addresses the grid, not the cell.
    grid.SetModified(TRUE, 0, 5);
    EXPECT_FALSE(grid.GetCellState(0, 5) & GRID_CELL_MODIFIED);
    // Without a cell given, clearing reaches the cells too: the flag set on cell 1,2 goes together
    // with the grid's own.
    grid.SetModified(FALSE);
    EXPECT_FALSE(grid.IsModified());
    EXPECT_FALSE(grid.IsModified(1, 2));
}

TEST_F(GridModelTest, SelectionMapKeysOnTheWholeCell)
{
    // Cells 65,536 rows apart folded onto one key before: both stay selected here.
    CThemeGrid grid(70000, 2);
    ASSERT_EQ(grid.GetRowCount(), 70000);
    ASSERT_TRUE(grid.SetCellState(3, 1, GRID_CELL_SELECTED));
    ASSERT_TRUE(grid.SetCellState(3 + 65536, 1, GRID_CELL_SELECTED));
    // Selecting a cell that is already selected must not add a second entry, so the count stays at
    // 2.
    ASSERT_TRUE(grid.SetCellState(3 + 65536, 1, GRID_CELL_SELECTED));
    EXPECT_EQ(grid.GetSelectedCount(), 2);
    // The block is the bounding box of the selected cells, given as top, left, bottom, right. It
    // spans 65,537 rows here although just two cells are selected.
    EXPECT_EQ(grid.GetSelectedCellBlock(), CCellBlock(3, 1, 3 + 65536, 1));
    grid.SetCellState(3, 1, 0);
    EXPECT_EQ(grid.GetSelectedCount(), 1);
    EXPECT_EQ(grid.GetSelectedCellBlock(), CCellBlock(3 + 65536, 1, 3 + 65536, 1));
    // 70,000 rows by 2 columns give the 140,000 entries expected next.
    grid.SelectRange(0, 0, 69999, 1);
    EXPECT_EQ(grid.GetSelectedCount(), 140000);
    // A range of all -1 clears the selection. Both the map and the state bits in the cells must be
    // emptied, so the last cell's state is checked as well as the count.
    grid.SelectRange(-1, -1, -1, -1);
    EXPECT_EQ(grid.GetSelectedCount(), 0);
    EXPECT_EQ(grid.GetCellState(69999, 1), 0u);
}

TEST_F(GridModelTest, CountsRefuseNegativeAndOverflowingShapes)
{
    CThemeGrid grid(4, 3, 1, 1);
    grid.SetCellText(2, 2, L"kept");
    struct Case {
        const char* name;
        BOOL (CThemeGrid::*set)(int);
        int value;
    };
    // INT_MAX / 2 rows by 3 columns is 3,221,225,469 cells, past the int limit of 2,147,483,647.
    // INT_MAX / 20 columns by 4 rows is a cell count that still fits, but at 30 each their total
    // width is 3,221,225,460 and does not.
    for (const Case& c : { Case { "rows -1", &CThemeGrid::SetRowCount, -1 }, Case { "cols -5", &CThemeGrid::SetColCount, -5 },
             Case { "fixed rows -1", &CThemeGrid::SetFixedRowCount, -1 }, Case { "fixed cols -1", &CThemeGrid::SetFixedColCount, -1 },
             Case { "cells past int", &CThemeGrid::SetRowCount, INT_MAX / 2 },
             Case { "width past int", &CThemeGrid::SetColCount, INT_MAX / 20 } }) {
        SCOPED_TRACE(c.name);
        // All cases run on the same grid, so a refused call must leave the shape and the texts as
        // they were; a partial change would show up in the checks below.
        EXPECT_FALSE((grid.*c.set)(c.value));
        EXPECT_EQ(grid.GetRowCount(), 4);
        EXPECT_EQ(grid.GetColCount(), 3);
        EXPECT_EQ(grid.GetFixedRowCount(), 1);
        EXPECT_EQ(grid.GetCellText(2, 2), CString(L"kept"));
    }
    // A negative height is ignored and the rows keep their 10.
    grid.SetCellHeight(-3);
    EXPECT_EQ(grid.GetRowHeight(0), 10);
}

TEST_F(GridModelTest, ShrinkingBelowTheFixedCountsLowersThem)
{
    CThemeGrid grid(5, 5, 3, 3);
    EXPECT_TRUE(grid.SetRowCount(2));
    EXPECT_EQ(grid.GetFixedRowCount(), 2);
    EXPECT_TRUE(grid.SetColCount(1));
    EXPECT_EQ(grid.GetFixedColCount(), 1);
    // The other direction works by growing: four fixed rows do not fit in the two rows left, so
    // the row count rises to 4 instead of the call being refused.
    EXPECT_TRUE(grid.SetFixedRowCount(4));
    EXPECT_EQ(grid.GetRowCount(), 4);
}

TEST_F(GridModelTest, ChoiceListsFollowTheirColumns)
{
    CThemeGrid grid(2, 5);
    // A line break ends a choice, so the one after "two" does not start an empty third entry.
    grid.SetColChoicesFromText(1, L"one\ntwo\n");
    CStringArray choices;
    ASSERT_TRUE(grid.GetColChoices(1, choices));
    ASSERT_EQ(choices.GetSize(), 2);
    EXPECT_EQ(choices[1], CString(L"two"));
    grid.SetColChoicesFromText(3, L"");
    EXPECT_FALSE(grid.GetColChoices(3, choices));

    // Inserting a column before it keeps the choices on the column they belong to.
    EXPECT_EQ(grid.InsertColumn(L"new", DT_LEFT, 0), 0);
    // The list set on column 1 now answers for column 2, and neither the new column 0 nor the
    // shifted column 1 has one.
    EXPECT_FALSE(grid.GetColChoices(0, choices));
    EXPECT_FALSE(grid.GetColChoices(1, choices));
    EXPECT_TRUE(grid.GetColChoices(2, choices));
    // The list goes with its column. The column that slides into position 2 must not inherit it.
    EXPECT_TRUE(grid.DeleteCol(2));
    EXPECT_FALSE(grid.GetColChoices(2, choices));

    const wchar_t* items[] = { L"a", L"b", L"c" };
    grid.SetColChoices(4, items, 3);
    // The grid has five columns again after one insert and one delete, so this call changes
    // nothing and the list stays. The call with 6 is a real change of the count and drops the
    // list, although column 4 still exists.
    EXPECT_TRUE(grid.SetColCount(5));
    EXPECT_TRUE(grid.GetColChoices(4, choices));
    EXPECT_TRUE(grid.SetColCount(6));
    EXPECT_FALSE(grid.GetColChoices(4, choices));
}

TEST_F(GridModelTest, InsertAndDeleteKeepTheShape)
{
    CThemeGrid empty;
    // A column heading needs a row to stand in, so inserting a column into an empty grid also
    // creates row 0.
    EXPECT_EQ(empty.InsertColumn(L"Head"), 0);
    EXPECT_EQ(empty.GetRowCount(), 1);
    EXPECT_EQ(empty.GetCellText(0, 0), CString(L"Head"));
    // With one column present, position 5 lies past the end, and the insert reports -1 instead of
    // appending.
    EXPECT_EQ(empty.InsertColumn(L"Late", DT_LEFT, 5), -1);

    CThemeGrid grid(4, 3, 1, 1);
    EXPECT_EQ(grid.InsertRow(L"r", 2), 2);
    EXPECT_EQ(grid.GetRowCount(), 5);
    EXPECT_EQ(grid.GetCellText(2, 0), CString(L"r"));
    EXPECT_FALSE(grid.DeleteRow(5));
    // Row 0 was the one fixed row, so deleting it lowers the fixed count to 0. The remaining four
    // rows then all count as non-fixed, and the next delete empties the grid of rows.
    EXPECT_TRUE(grid.DeleteRow(0));
    EXPECT_EQ(grid.GetFixedRowCount(), 0);
    EXPECT_TRUE(grid.DeleteNonFixedRows());
    EXPECT_EQ(grid.GetRowCount(), 0);
    EXPECT_TRUE(grid.DeleteAllCells());
    EXPECT_EQ(grid.GetColCount(), 0);
}

TEST_F(GridModelTest, CheckColumnsOutsideTheGridAreSkipped)
{
    CThemeGrid grid(3, 3, 1, 0);
    // Existing cells below the fixed row get image 0 at once, while the header cell keeps -1,
    // meaning no image.
    grid.SetCheckColumn(1);
    EXPECT_EQ(grid.GetCellImage(1, 1), 0);
    EXPECT_EQ(grid.GetCellImage(0, 1), -1);
    grid.SetCheckColumn(7);
    EXPECT_TRUE(grid.IsCheckColumn(7));
    // The list outlives the cells; a later shape without column 7 must not reach it.
    grid.DeleteAllCells();
    EXPECT_TRUE(grid.SetColCount(2));
    EXPECT_TRUE(grid.SetRowCount(4));
    // Column 1 is still on the list, so its newly made cells start with image 0; column 0 was
    // never listed and has none.
    EXPECT_EQ(grid.GetCellImage(3, 1), 0);
    EXPECT_EQ(grid.GetCellImage(3, 0), -1);
}

TEST_F(GridModelTest, ColumnGroups)
{
    CThemeGrid grid(2, 6);
    const int cols[] = { 2, 3, 4 };
    grid.AddColGroup(cols, 3, L"Group");
    int position = 0, first = 0, last = 0;
    CString name;
    // The position is the index within the group, so column 3 answers 1. The last member is marked
    // with -1 in place of its index, as column 4 shows below.
    ASSERT_TRUE(grid.FindColGroup(3, &position, &first, &last, &name));
    EXPECT_EQ(position, 1);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 4);
    EXPECT_EQ(name, CString(L"Group"));
    // Each output the caller does not need may be null.
    ASSERT_TRUE(grid.FindColGroup(4, &position, nullptr, nullptr, nullptr));
    EXPECT_EQ(position, -1);
    EXPECT_FALSE(grid.FindColGroup(5, &position, &first, &last, &name));
    // A null column array adds no group, whatever count comes with it.
    grid.AddColGroup(nullptr, 4, nullptr);
    EXPECT_FALSE(grid.FindColGroup(0, &position, &first, &last, &name));
}

// Joins the texts of the non-fixed rows from top to bottom, so one string comparison checks a
// whole row order.
CString ColumnText(const CThemeGrid& grid, int col)
{
    CString all;
    for (int row = grid.GetFixedRowCount(); row < grid.GetRowCount(); ++row)
        all += grid.GetCellText(row, col);
    return all;
}

TEST_F(GridModelTest, SortingIsStableAndOrdinal)
{
    struct Case {
        const wchar_t* keys;
        BOOL ascending;
        const wchar_t* sortedTags;
    };
    // Keys in column 0, tags in column 1: ties keep their order.
    for (const Case& c : { Case { L"bBa", TRUE, L"120" }, Case { L"bBa", FALSE, L"021" }, Case { L"xxxx", TRUE, L"0123" },
             Case { L"baba", TRUE, L"1302" }, Case { L"baba", FALSE, L"0213" } }) {
        const std::wstring keys = c.keys;
        // One extra row holds the header, so key number i sits in row i + 1.
        CThemeGrid grid(static_cast<int>(keys.size()) + 1, 2, 1, 0);
        for (size_t i = 0; i < keys.size(); ++i) {
            grid.SetCellText(static_cast<int>(i) + 1, 0, CString(std::wstring(1, keys[i])));
            grid.SetCellText(static_cast<int>(i) + 1, 1, CString(std::to_wstring(i)));
        }
        grid.SetCellText(0, 0, L"head");
        // Ordinal order puts B (66) before a (97) and b (98), so "bBa" ascending gives tags 1, 2,
        // 0. Descending does not reverse ties: "baba" yields the b rows 0 and 2, then the a rows 1
        // and 3.
        EXPECT_TRUE(grid.SortByColumn(0, c.ascending));
        EXPECT_EQ(ColumnText(grid, 1), CString(c.sortedTags)) << keys;
        EXPECT_EQ(grid.GetCellText(0, 0), CString(L"head"));
    }
    // A character beyond U+FFFF sorts by its first UTF-16 unit: before U+E000.
    CThemeGrid grid(3, 1);
    grid.SetCellText(0, 0, L"\U0001F600");
    grid.SetCellText(1, 0, L"\uE000");
    grid.SetCellText(2, 0, L"a");
    // A high row of -1 stands for the last row. Comparing whole code points would put 0x1F600
    // after 0xE000, but its first unit is 0xD83D, which is lower.
    grid.SortTextItems(0, TRUE, 0, -1);
    EXPECT_EQ(ColumnText(grid, 0), CString(L"a\U0001F600\uE000"));

    // Texts alike in their first four units are ordered by the rest; a text that another
    // starts with comes first.
    CThemeGrid alike(5, 1);
    const wchar_t* texts[] = { L"abcdz", L"abcda", L"abc", L"abcd\U0001F600", L"abcd\uE000" };
    for (int row = 0; row < 5; ++row)
        alike.SetCellText(row, 0, texts[row]);
    // The fifth units decide here: a is 0x61, z is 0x7A, the emoji starts with 0xD83D, and 0xE000
    // comes last.
    alike.SortTextItems(0, TRUE, 0, -1);
    EXPECT_EQ(ColumnText(alike, 0), CString(L"abcabcdaabcdzabcd\U0001F600abcd\uE000"));
}

// A sort needs at least two rows, in rising order, all inside the non-fixed area. With row 0 fixed
// and row 5 the last, that rules out 0..5, 1..6, the single row 3..3, the reversed 4..2 and the
// negative start.
TEST_F(GridModelTest, SortsRefuseBadRangesAndKeepSelectionAndFocus)
{
    CThemeGrid grid(6, 2, 1, 0);
    for (int row = 1; row < 6; ++row)
        grid.SetCellText(row, 0, CString(std::wstring(1, static_cast<wchar_t>(L'f' - row))));
    // Rows 1..5 hold e d c b a.
    for (auto [low, high] : { std::pair { 0, 5 }, std::pair { 1, 6 }, std::pair { 3, 3 }, std::pair { 4, 2 }, std::pair { -2, 4 } })
        EXPECT_FALSE(grid.SortTextItems(0, TRUE, low, high)) << low << ".." << high;
    EXPECT_FALSE(grid.SortTextItems(2, TRUE, 1, 5));

    grid.SetCurrentCell(1, 0);
    grid.SetCellState(2, 1, GRID_CELL_SELECTED);
    ASSERT_TRUE(grid.SortTextItems(0, TRUE, 1, -1));
    EXPECT_EQ(ColumnText(grid, 0), CString(L"abcde"));
    // "e" moved from row 1 to row 5 with its focus; "d"'s selected neighbour to row 4.
    EXPECT_EQ(grid.GetFocusCell(), CCellID(5, 0));
    EXPECT_TRUE(grid.GetCellState(5, 0) & GRID_CELL_FOCUSED);
    EXPECT_EQ(grid.GetSelectedCellBlock(), CCellBlock(4, 1, 4, 1));
    EXPECT_TRUE(grid.GetCellState(4, 1) & GRID_CELL_SELECTED);
}

// Answers -1, 0 or 1 from a fixed pseudo-random sequence, whatever the arguments, so it
// contradicts itself between calls. Such a callback breaks the ordering std::sort requires, and
// the grid's sort has to end without reading out of range. The a - a and b - b terms add zero and
// merely use the parameters.
int Inconsistent(LPARAM a, LPARAM b, LPARAM)
{
    static unsigned seed = 1;
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>(seed >> 16) % 3 - 1 + static_cast<int>(a - a) + static_cast<int>(b - b);
}

// Returns the extreme ints so that only the sign can be relied on. Negating INT_MIN overflows, so
// a descending sort must not be made by flipping the result.
int ByData(LPARAM a, LPARAM b, LPARAM) { return a < b ? INT_MIN : (a > b ? INT_MAX : 0); }

TEST_F(GridModelTest, DataSortsWithAnyCompareFunction)
{
    CThemeGrid grid(2001, 1, 1, 0);
    // 7919 shares no factor with 2000, so the 2,000 rows get each value from 0 to 1999 exactly
    // once. The checks below depend on there being no duplicates.
    for (int row = 1; row <= 2000; ++row)
        grid.SetCellData(row, 0, (row * 7919) % 2000);
    EXPECT_TRUE(grid.SortByColumnWith(Inconsistent, 0, TRUE, 0));
    // Whatever the answers, the rows are a permutation of the old ones.
    std::vector<bool> seen(2000, false);
    for (int row = 1; row <= 2000; ++row)
        seen[static_cast<size_t>(grid.GetCellData(row, 0))] = true;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 2000);

    EXPECT_TRUE(grid.SortByColumnWith(ByData, 0, FALSE, 0));
    for (int row = 1; row < 2000; ++row)
        ASSERT_GT(grid.GetCellData(row, 0), grid.GetCellData(row + 1, 0));
}

TEST_F(GridModelTest, NextCellByState)
{
    CThemeGrid grid(5, 4, 1, 1);
    grid.SetCellState(2, 3, GRID_CELL_MODIFIED);
    grid.SetCellState(4, 1, GRID_CELL_MODIFIED);
    grid.SetCellState(1, 3, GRID_CELL_READONLY);
    EXPECT_EQ(grid.GetNextCell(CCellID(-1, -1), GRID_CELL_MODIFIED | GRID_NEXT_BELOW), CCellID(2, 3));
    // The search to the right goes on into later rows, so it finds column 1 of row 4 although that
    // lies left of the starting column.
    EXPECT_EQ(grid.GetNextCell(CCellID(2, 3), GRID_CELL_MODIFIED | GRID_NEXT_TORIGHT), CCellID(4, 1));
    // The starting cell itself is not a match, and when nothing follows the result is a default
    // CCellID.
    EXPECT_EQ(grid.GetNextCell(CCellID(4, 1), GRID_CELL_MODIFIED | GRID_NEXT_BELOW), CCellID());
    EXPECT_EQ(grid.GetNextCell(CCellID(4, 3), GRID_CELL_READONLY | GRID_NEXT_ABOVE), CCellID(1, 3));
    // One of the given flags is enough, and the nearest match above wins over row 1. Cell 4,1 is
    // flagged too, but it lies in the starting row and is passed over.
    EXPECT_EQ(grid.GetNextCell(CCellID(4, 3), GRID_CELL_MODIFIED | GRID_CELL_READONLY | GRID_NEXT_ABOVE), CCellID(2, 3));
}

} // namespace

namespace {

class GridWindowTest : public morvel::PlatformTest { };

TEST_F(GridWindowTest, CreatedAsTheFrameworkCreatesIt)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    auto grid = std::make_unique<CThemeGrid>(0, 0, 0, 0);
    ASSERT_TRUE(grid->Create(0x50810000, CRect(10, 10, 310, 210), &host, 1234));
    wchar_t name[32] {};
    GetClassNameW(grid->GetSafeHwnd(), name, 32);
    EXPECT_EQ(std::wstring(name), L"MFCGridCtrl");
    grid->SetName(L"Grid");
    grid->SetSkinRect(1, 2, 3, 4);
    grid->SetRowCount(3);
    grid->SetColCount(2);
    // Rows take the height the skin font needs.
    EXPECT_GT(grid->GetDefCellHeight(), 10);
    EXPECT_EQ(grid->GetRowHeight(2), grid->GetDefCellHeight());
    // Resetting brings back the skin rectangle of a new grid but leaves the name alone.
    grid->ResetSkin();
    EXPECT_EQ(grid->GetSkinRect(), CRect(-1, -1, -1, -1));
    EXPECT_EQ(grid->GetName(), CString(L"Grid"));
    PumpUntilIdle();
    grid->DestroyWindow();
    grid.reset();
    host.DestroyWindow();
}

TEST_F(GridWindowTest, CreateGivesAnUntitledGridWindowOrFalse)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    CThemeGrid grid(4, 2, 1, 0);
    ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 6, 205, 106), &host, 77));
    CString title;
    grid.GetWindowText(title);
    EXPECT_EQ(title, L"");
    EXPECT_EQ(grid.GetDlgCtrlID(), 77);
    EXPECT_EQ(host.GetDlgItem(77), &grid);
    EXPECT_TRUE(grid.GetStyle() & WS_BORDER);
    CRect placed;
    grid.GetWindowRect(&placed);
    // Create takes its rectangle in the parent's client coordinates while GetWindowRect answers in
    // screen coordinates, so the result is converted before comparing.
    host.ScreenToClient(&placed);
    EXPECT_EQ(placed, CRect(5, 6, 205, 106));
    EXPECT_EQ(grid.GetRowHeight(3), grid.GetDefCellHeight()) << "InitGridWindow sized the rows";

    // A child window without a parent is not made.
    CThemeGrid orphan;
    EXPECT_FALSE(orphan.Create(WS_CHILD, CRect(0, 0, 10, 10), nullptr, 78));
    EXPECT_EQ(orphan.GetSafeHwnd(), nullptr);
    grid.DestroyWindow();
    host.DestroyWindow();
}

// The data exchange takes over a dialog's control once, saving or loading alike.
TEST_F(GridWindowTest, DataExchangeTakesOverTheControlOnce)
{
    CWnd dialog;
    ASSERT_TRUE(dialog.CreateEx(0, nullptr, L"dialog", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    const auto control = [&](int id) {
        return CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 10, 10 + id, 100, 50, dialog.m_hWnd,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    };
    const HWND first = control(1);
    const HWND second = control(2);
    for (BOOL save : { FALSE, TRUE }) {
        CThemeGrid grid;
        const HWND target = save ? second : first;
        CDataExchange exchange(&dialog, save);
        DDX_ThemeGrid(&exchange, save ? 2 : 1, grid);
        EXPECT_FALSE(exchange.m_bFailed) << save;
        EXPECT_EQ(grid.GetSafeHwnd(), target) << save;
        EXPECT_EQ(CWnd::FromHandlePermanent(target), &grid) << save;
        // Owned already: a second exchange, even naming another control, changes nothing.
        CDataExchange again(&dialog, !save);
        DDX_ThemeGrid(&again, save ? 1 : 2, grid);
        EXPECT_FALSE(again.m_bFailed) << save;
        EXPECT_EQ(grid.GetSafeHwnd(), target) << save;
        // Detaches the grid before it goes out of scope, leaving the control alive. The first
        // control is needed again below, where another object takes it.
        grid.UnsubclassWindow();
    }

    // No such control, or one that another object owns: the exchange fails.
    CThemeGrid missing;
    CDataExchange none(&dialog, FALSE);
    DDX_ThemeGrid(&none, 99, missing);
    EXPECT_TRUE(none.m_bFailed);
    EXPECT_EQ(missing.GetSafeHwnd(), nullptr);
    CWnd owner;
    ASSERT_TRUE(owner.SubclassWindow(first));
    CThemeGrid refused;
    CDataExchange taken(&dialog, TRUE);
    DDX_ThemeGrid(&taken, 1, refused);
    EXPECT_TRUE(taken.m_bFailed);
    EXPECT_EQ(refused.GetSafeHwnd(), nullptr);
    owner.UnsubclassWindow();
    dialog.DestroyWindow();
}

} // namespace
