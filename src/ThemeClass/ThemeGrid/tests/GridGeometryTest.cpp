// Where cells lie, what is visible, how the grid scrolls and how sizes follow fits, measuring
// and fonts.
#include "GridFixture.h"

#include <gtest/gtest.h>

namespace {

using grid::testing::GridFixture;

// Tests that put a real grid window through its layout code and compare the result with pixel
// numbers. Each one gets its grid from MakeGrid, which fixes the cell sizes, then changes sizes,
// scrolls or fits and reads back rectangles, positions and widths. Expectations that depend on
// scroll bar thickness are computed from the client rectangle, the rest are literals. A second
// MakeGrid in a test destroys the first grid, so the earlier reference must not be used after it.
class GridGeometryTest : public GridFixture { };

TEST_F(GridGeometryTest, OriginsRectanglesAndHitTests)
{
    CThemeGrid& grid = MakeGrid(50, 20);
    CPoint origin;
    ASSERT_TRUE(grid.GetCellOrigin(2, 3, &origin));
    // Header column plus columns 1 and 2 give x = 60 + 120 = 180; header row plus row 1 give y =
    // 40.
    EXPECT_EQ(origin, CPoint(kCol + 2 * kCol, kRow + kRow));
    CRect rect;
    ASSERT_TRUE(grid.GetCellRect(2, 3, &rect));
    // The right and bottom edges name the cell's last pixel, one short of the next cell: 180 + 60
    // - 1 = 239 and 40 + 20 - 1 = 59.
    EXPECT_EQ(rect, CRect(180, 40, 239, 59));
    EXPECT_FALSE(grid.GetCellRect(50, 0, &rect));
    ASSERT_TRUE(grid.GetBlockRect(CCellBlock(1, 1, 2, 2), &rect));
    EXPECT_EQ(rect, CRect(60, 20, 179, 59));

    struct Case {
        CPoint point;
        BOOL allowFixed;
        CCellID expected;
    };
    // Row and column resolve separately, and -1 marks the one that has no match. A header hit
    // counts as no match unless allowFixed is set, and x = -1 matches no column even then. The
    // last two points are the final pixel of cell (1, 1) and the first of cell (2, 2).
    for (const Case& c : { Case { { 65, 25 }, FALSE, { 1, 1 } }, Case { { 10, 25 }, FALSE, { 1, -1 } }, Case { { 10, 25 }, TRUE, { 1, 0 } },
             Case { { 70, 5 }, FALSE, { -1, 1 } }, Case { { 5, 5 }, TRUE, { 0, 0 } }, Case { { -1, 30 }, TRUE, { 1, -1 } },
             Case { { 119, 39 }, FALSE, { 1, 1 } }, Case { { 120, 40 }, FALSE, { 2, 2 } } }) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(grid.HitTestCell(c.point, c.allowFixed), c.expected);
    }
    // Past the last column.
    CThemeGrid& narrow = MakeGrid(5, 3);
    EXPECT_EQ(narrow.HitTestCell(CPoint(300, 30), FALSE), CCellID(1, -1));
}

TEST_F(GridGeometryTest, VisibleBlocksAndTheTopLeftCellFollowTheScrollPosition)
{
    CThemeGrid& grid = MakeGrid(50, 20, 400, 300);
    // Both bars show: the client area is what they leave.
    CRect client;
    grid.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 400 - GetSystemMetrics(SM_CXVSCROLL), 300 - GetSystemMetrics(SM_CYHSCROLL)));
    CRect area;
    // Rows and columns whose start lies inside the client area, cut ones included.
    const int lastRow = (client.bottom - kRow + kRow - 1) / kRow, lastCol = (client.right - kCol + kCol - 1) / kCol;
    // With bars 17 pixels thick the client is 383 x 283: row 14 starts at 280 and column 6 at 360,
    // so both count though cut. The wholly visible block then ends at row 13, column 5.
    EXPECT_EQ(grid.GetVisibleCellBlock(&area), CCellBlock(1, 1, lastRow, lastCol));
    EXPECT_EQ(area, client);
    EXPECT_EQ(grid.GetWhollyVisibleCellBlock(), CCellBlock(1, 1, (client.bottom - kRow) / kRow, (client.right - kCol) / kCol));
    EXPECT_TRUE(grid.IsCellVisible(lastRow, lastCol));
    EXPECT_FALSE(grid.IsCellVisible(lastRow + 1, lastCol));

    // A position inside a column skips it: the top-left column starts at or after it.
    grid.SetScrollPos32(SB_HORZ, 30);
    grid.SetScrollPos32(SB_VERT, 40);
    // Position 30 cuts column 1, so column 2 comes first; 40 is exactly rows 1 and 2, so row 3
    // does.
    EXPECT_EQ(grid.GetTopLeftNonFixedCell(), CCellID(3, 2));
    CPoint origin;
    EXPECT_FALSE(grid.GetCellOrigin(2, 1, &origin));
    EXPECT_FALSE(grid.IsCellVisible(2, 1));
    ASSERT_TRUE(grid.GetCellOrigin(3, 2, &origin));
    // Column 2 sits flush against the header, with no trace of the 30-pixel offset.
    EXPECT_EQ(origin, CPoint(kCol, kRow));
    ASSERT_TRUE(grid.GetCellOrigin(0, 2, &origin));
    EXPECT_EQ(origin, CPoint(kCol, 0));

    // Cells that end before the client edge: the area ends with them.
    CThemeGrid& small = MakeGrid(4, 3, 400, 300);
    small.GetVisibleCellBlock(&area);
    EXPECT_EQ(area, CRect(0, 0, 180, 80));
}

TEST_F(GridGeometryTest, ScrollBarsAppearOnlyPastTheSixteenPixelAllowance)
{
    // 26 pixels below a 10-pixel header row; the scrolling area reaches 16 pixels further.
    CThemeGrid& grid = MakeGrid(5, 2, 200, 36);
    // This resizes the rows that exist now; the row added below gets its height explicitly, so the
    // total stays predictable.
    grid.SetCellHeight(10);
    grid.UpdateScrollBars();
    EXPECT_EQ(grid.GetVScrollMax(), 0) << "four rows of 10 fit 26 + 16";
    grid.SetRowCount(6);
    grid.SetRowHeight(5, 10);
    grid.UpdateScrollBars();
    // Five rows of 10 exceed the 42 pixels available. The maximum is the last position, counted
    // from 0, hence 49 and not 50.
    EXPECT_EQ(grid.GetVScrollMax(), 49);
    SCROLLINFO info { sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0 };
    ASSERT_TRUE(::GetScrollInfo(Hwnd(), SB_VERT, &info));
    EXPECT_EQ(info.nMax, 49);
    EXPECT_EQ(info.nPage, 42u);
}

TEST_F(GridGeometryTest, LineScrollsMoveByTheColumnThatLeavesOrEnters)
{
    CThemeGrid& grid = MakeGrid(50, 20);
    grid.SetColumnWidth(1, 45);
    grid.SetColumnWidth(2, 70);
    grid.UpdateScrollBars();
    grid.SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
    // Scrolling right moves by the width of the column that leaves, 45 and then 70; scrolling left
    // moves back by the 70 of the column that returns.
    EXPECT_EQ(HPos(), 45);
    grid.SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
    EXPECT_EQ(HPos(), 115);
    grid.SendMessage(WM_HSCROLL, SB_LINELEFT, 0);
    EXPECT_EQ(HPos(), 45);
    grid.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(VPos(), kRow);
    grid.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    // The bar stops a page before its maximum: the page is the client height below the
    // header row and 16 pixels more.
    CRect client;
    grid.GetClientRect(&client);
    const int page = client.Height() - kRow + 16;
    EXPECT_EQ(grid.GetVScrollMax(), 49 * kRow - 1);
    EXPECT_EQ(VPos(), 49 * kRow - page);
    grid.SendMessage(WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(VPos(), 0);
    grid.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    // A page down moves by the whole client height, header row included, which is not the page
    // size given to the bar.
    EXPECT_EQ(VPos(), client.Height());
    // Codes past SB_ENDSCROLL do nothing.
    grid.SendMessage(WM_VSCROLL, 9, 0);
    EXPECT_EQ(VPos(), client.Height());
}

TEST_F(GridGeometryTest, TheWindowsScrollBarScrollsTheGrid)
{
    CThemeGrid& grid = MakeGrid(200, 8, 400, 300);
    ASSERT_TRUE(::GetWindowLongW(Hwnd(), GWL_STYLE) & WS_VSCROLL);
    CRect client;
    grid.GetClientRect(&client);
    // The bar lies outside the client area, so its points are given as client coordinates past the
    // right edge.
    const int bar = GetSystemMetrics(SM_CXVSCROLL), arrow = GetSystemMetrics(SM_CYVSCROLL);
    // The down arrow: one row.
    Drag({ At(client.right + bar / 2, client.bottom - arrow / 2), At(client.right + bar / 2, client.bottom - arrow / 2) });
    EXPECT_EQ(VPos(), kRow);
    EXPECT_EQ(grid.GetTopLeftNonFixedCell().row, 2);
    // The thumb dragged down: the grid follows the track position while it moves.
    Drag({ At(client.right + bar / 2, arrow + 3), At(client.right + bar / 2, arrow + 60), At(client.right + bar / 2, arrow + 120) });
    // Only a lower bound, because the exact position depends on the thumb and track sizes.
    EXPECT_GT(VPos(), 20 * kRow);
    CPoint origin;
    const CCellID top = grid.GetTopLeftNonFixedCell();
    ASSERT_TRUE(grid.GetCellOrigin(top, &origin));
    EXPECT_EQ(origin.y, kRow);
    // The track position may fall inside a row, and the top row then starts after it: at 405, row
    // 22 starts at 420.
    EXPECT_GE(grid.GetRowHeight(1) * (top.row - 1), VPos());
}

TEST_F(GridGeometryTest, EnsureVisibleBringsTheCellWholeIntoView)
{
    CThemeGrid& grid = MakeGrid(200, 30);
    CRect client;
    grid.GetClientRect(&client);
    // Each cell starts from the scroll position the previous one left, so the order makes the grid
    // scroll both ways on both axes.
    for (CCellID cell : { CCellID(150, 1), CCellID(150, 25), CCellID(3, 2), CCellID(199, 29), CCellID(1, 1) }) {
        SCOPED_TRACE(testing::Message() << cell.row << "," << cell.col);
        grid.EnsureVisible(cell);
        CRect rect;
        ASSERT_TRUE(grid.GetCellRect(cell, &rect));
        EXPECT_LE(rect.bottom, client.bottom);
        EXPECT_LE(rect.right, client.right);
        // This covers the top and left sides. It also accepts cells cut at the bottom or right,
        // which is why those edges are compared separately above.
        EXPECT_TRUE(grid.IsCellVisible(cell));
    }
}

TEST_F(GridGeometryTest, FitsSpreadTheDifferenceAndNeverGoNegative)
{
    CThemeGrid& grid = MakeGrid(2, 3, 173, 100, 0, 0);
    grid.ExpandColumnsToFit();
    // The columns are 180 wide, 7 too many: each loses 2 and the first also takes the remainder,
    // giving 57 + 58 + 58 = 173.
    EXPECT_EQ(grid.GetColumnWidth(0), 57);
    EXPECT_EQ(grid.GetColumnWidth(1), 58);
    EXPECT_EQ(grid.GetColumnWidth(2), 58);
    grid.ExpandRowsToFit();
    CRect client;
    grid.GetClientRect(&client);
    EXPECT_EQ(grid.GetRowHeight(0), (client.Height() + 1) / 2);
    EXPECT_EQ(grid.GetRowHeight(1), client.Height() / 2);

    CThemeGrid& wide = MakeGrid(2, 3, 20, 100, 0, 0);
    wide.ExpandColumnToFit(0);
    // Column 0 alone would have to absorb 20 - 180 = -160, so it stops at 0.
    EXPECT_EQ(wide.GetColumnWidth(0), 0);
    // What the empty column cannot give up is not passed on: the others end at 60 - 33 = 27 each,
    // still wider than the client.
    wide.ExpandColumnsToFit();
    for (int col = 0; col < 3; ++col)
        EXPECT_GE(wide.GetColumnWidth(col), 0);
    // 100 pixels too wide: 34 off the first (already empty), 33 off the others.
    EXPECT_EQ(wide.GetVirtualWidth(), 54);
    EXPECT_FALSE(wide.SetColumnWidth(1, -4));
}

TEST_F(GridGeometryTest, MeasuringAndAutoSizing)
{
    CThemeGrid& grid = MakeGrid(4, 3);
    grid.SetCellText(2, 1, L"a rather long text for one cell");
    const int margin = grid.GetCellMargin();
    EXPECT_GT(margin, 0);
    CDC* dc = grid.GetDC();
    const CSize text = grid.MeasureCell(2, 1, dc);
    const CSize empty = grid.MeasureCell(1, 1, dc);
    grid.SetCellImage(1, 1, 0);
    const CSize boxed = grid.MeasureCell(1, 1, dc);
    grid.ReleaseDC(dc);
    // Even an empty cell takes four margins of width, and a box image adds 12 pixels to that.
    EXPECT_EQ(empty.cx, 4 * margin);
    EXPECT_EQ(boxed.cx, empty.cx + 12);
    EXPECT_TRUE(grid.AutoSizeCol(1));
    // The column takes its widest cell, here the long text in row 2.
    EXPECT_EQ(grid.GetColumnWidth(1), text.cx);
    EXPECT_FALSE(grid.AutoSizeCol(3));
    grid.AutoSizeRows();
    EXPECT_EQ(grid.GetRowHeight(2), text.cy);
    grid.AutoSizeCells();
    EXPECT_EQ(grid.GetColumnWidth(1), text.cx);

    // A choice column is as wide as its widest choice.
    grid.SetColChoicesFromText(2, L"x\na much longer choice than the text\n");
    EXPECT_TRUE(grid.AutoSizeCol(2));
    // The cells of this column hold no text, so the extra width can only come from the choices.
    // The bound is loose because text width depends on the font.
    EXPECT_GT(grid.GetColumnWidth(2), 4 * margin + 50);
}

TEST_F(GridGeometryTest, FontChangesSetTheDefaultSizesAndKeepTheRows)
{
    CThemeGrid& grid = MakeGrid(3, 3);
    const int height = grid.GetDefCellHeight();
    grid.SetFontSize(30);
    EXPECT_EQ(grid.GetFontSize(), 30);
    EXPECT_GT(grid.GetDefCellHeight(), height);
    EXPECT_EQ(grid.GetRowHeight(1), kRow);
    EXPECT_EQ(grid.GetGridLogFont().lfHeight, 30);
    // A cell without a font of its own returns the address of the grid's font, so pointers are
    // compared.
    EXPECT_EQ(grid.GetCellFont(1, 1), &grid.GetGridLogFont());
    grid.SetFontHeight(16);
    // SetFontHeight changes the LOGFONT height alone, while SetFontSize above changed both values.
    EXPECT_EQ(grid.GetFontSize(), 30);
    EXPECT_EQ(grid.GetGridLogFont().lfHeight, 16);
    EXPECT_EQ(reinterpret_cast<HFONT>(grid.SendMessage(WM_GETFONT)) != nullptr, true);
}

} // namespace
