// Deleting rows and columns of a grid in a window: where the focus and the selection go, what
// the owner is told, and what the grid shows once redrawn.
#include "GridFixture.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using grid::testing::GridFixture;

class GridDeleteTest : public GridFixture {
protected:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;

    // Every cell names the row and column it was made in, so a moved cell can be followed.
    CThemeGrid& MakeLabelledGrid(int rows, int cols, int fixedRows, int fixedCols)
    {
        CThemeGrid& grid = MakeGrid(rows, cols, kWidth, kHeight, fixedRows, fixedCols);
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col)
                grid.SetCellText(row, col, CString(std::to_wstring(row) + L"," + std::to_wstring(col)));
        return grid;
    }
    // The cells whose state holds `flag`.
    static std::vector<CCellID> CellsWith(const CThemeGrid& grid, UINT flag)
    {
        std::vector<CCellID> found;
        for (int row = 0; row < grid.GetRowCount(); ++row)
            for (int col = 0; col < grid.GetColCount(); ++col)
                if (grid.GetCellState(row, col) & flag)
                    found.emplace_back(row, col);
        return found;
    }
    // The grid's whole client area as painted after a full redraw.
    std::vector<uint32_t> Redrawn()
    {
        m_grid->Invalidate();
        PumpUntilIdle();
        std::vector<uint32_t> pixels;
        pixels.reserve(static_cast<size_t>(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                pixels.push_back(PixelAt(Hwnd(), x, y));
        return pixels;
    }
    static void SavePicture(std::vector<uint32_t> pixels, const std::string& name)
    {
        cairo_surface_t* surface = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_RGB24, kWidth, kHeight, kWidth * 4);
        cairo_surface_write_to_png(surface, (::testing::TempDir() + name).c_str());
        cairo_surface_destroy(surface);
    }
};

enum class Delete { Col, Row, NonFixedRows };

struct Case {
    const char* name;
    Delete what;
    int index;
    CCellID focus;
    CCellID after;
};

// An 8 x 6 grid with one header row and one header column. A cell left of (above) the focus
// takes it one place left (up); the focus cell's own column (row) drops it; one right of (below)
// it leaves it where it is. A header cell may hold the focus too.
const Case kCases[] = {
    { "column left of the focus", Delete::Col, 1, { 3, 3 }, { 3, 2 } },
    { "header column left of the focus", Delete::Col, 0, { 3, 3 }, { 3, 2 } },
    { "the focus column", Delete::Col, 3, { 3, 3 }, { -1, -1 } },
    { "column right of the focus", Delete::Col, 5, { 3, 3 }, { 3, 3 } },
    { "column left of a header focus", Delete::Col, 2, { 0, 3 }, { 0, 2 } },
    { "row above the focus", Delete::Row, 2, { 3, 3 }, { 2, 3 } },
    { "header row above the focus", Delete::Row, 0, { 3, 3 }, { 2, 3 } },
    { "the focus row", Delete::Row, 3, { 3, 3 }, { -1, -1 } },
    { "row below the focus", Delete::Row, 7, { 3, 3 }, { 3, 3 } },
    { "every normal row under a normal focus", Delete::NonFixedRows, 0, { 3, 3 }, { -1, -1 } },
    { "every normal row under a header focus", Delete::NonFixedRows, 0, { 0, 3 }, { 0, 3 } },
};

TEST_F(GridDeleteTest, TheFocusFollowsItsCellWithoutANotice)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CThemeGrid& grid = MakeLabelledGrid(8, 6, 1, 1);
        grid.SetCurrentCell(c.focus);
        grid.SelectRange(5, 1, 6, 4);
        const CString focusLabel = grid.GetCellText(c.focus.row, c.focus.col);
        m_host.notices.clear();

        switch (c.what) {
        case Delete::Col: ASSERT_TRUE(grid.DeleteCol(c.index)); break;
        case Delete::Row: ASSERT_TRUE(grid.DeleteRow(c.index)); break;
        case Delete::NonFixedRows: ASSERT_TRUE(grid.DeleteNonFixedRows()); break;
        }

        EXPECT_EQ(grid.GetFocusCell(), c.after);
        EXPECT_TRUE(m_host.notices.empty()) << m_host.notices.size() << " notices, the first code " << static_cast<int>(m_host.notices.front().code);
        EXPECT_EQ(grid.GetSelectedCount(), 0);
        EXPECT_TRUE(CellsWith(grid, GRID_CELL_SELECTED).empty());
        // The mark is on the focus cell alone, and that is the cell that had the focus.
        if (c.after.row >= 0) {
            EXPECT_EQ(CellsWith(grid, GRID_CELL_FOCUSED), std::vector<CCellID> { c.after });
            EXPECT_EQ(grid.GetCellText(c.after.row, c.after.col), focusLabel);
        } else {
            EXPECT_TRUE(CellsWith(grid, GRID_CELL_FOCUSED).empty());
        }

        // Redrawn, the grid looks like one built in its new shape with the focus set there.
        const std::vector<uint32_t> shown = Redrawn();
        const int rows = grid.GetRowCount();
        const int cols = grid.GetColCount();
        std::vector<CString> texts;
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col)
                texts.push_back(grid.GetCellText(row, col));
        CThemeGrid& built = MakeGrid(rows, cols, kWidth, kHeight, grid.GetFixedRowCount(), grid.GetFixedColCount());
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col)
                built.SetCellText(row, col, texts[static_cast<size_t>(row * cols + col)]);
        built.SetCurrentCell(c.after);
        const std::vector<uint32_t> expected = Redrawn();
        int different = 0;
        for (size_t i = 0; i < shown.size(); ++i)
            different += shown[i] != expected[i];
        EXPECT_EQ(different, 0) << "pictures saved as grid_delete_shown.png and grid_delete_expected.png in " << ::testing::TempDir();
        if (different != 0) {
            SavePicture(shown, "grid_delete_shown.png");
            SavePicture(expected, "grid_delete_expected.png");
        }
    }
}

} // namespace
