// The grid on a real X11 screen: an Xvfb server of the test's own, the pointer and the keys
// driven by xdotool. The scene first looks as its committed picture; then clicks, Shift and
// Ctrl clicks, a drag over rows, a divider drag, the wheel, PageDown and the arrows, each read
// back from the grid. Skips when Xvfb or xdotool is missing.
#include "GridHost.h"
#include "GridScene.h"
#include "backends/gtk/GtkBackend.h"
#include "controls/ScrollBarTracking.h"
#include "testing/GtkScreenTest.h"
#include "user/Backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

using grid::testing::GridHost;

class GridScreen : public morvel::testing::GtkScreenTest {
protected:
    static void SetUpTestSuite() { StartScreen(800, 600); }

    static std::string At(CWnd& window, int x, int y)
    {
        POINT p { x, y };
        window.ClientToScreen(&p);
        return std::to_string(p.x) + " " + std::to_string(p.y);
    }
    static std::string AtCell(CThemeGrid& grid, int row, int col)
    {
        CRect rect;
        EXPECT_TRUE(grid.GetCellRect(row, col, &rect)) << row << "," << col;
        return At(grid, rect.CenterPoint().x, rect.CenterPoint().y);
    }
    // Moves, then clicks. The grid reads the move before the press, as the server queued them;
    // presses on different cells never pair into a double click, however close in time.
    static void ClickAt(const std::string& where, const std::string& modifier = "")
    {
        if (modifier.empty())
            Xdotool("mousemove --sync " + where + " click 1");
        else
            Xdotool("mousemove --sync " + where + " keydown " + modifier + " click 1 keyup " + modifier);
    }

    // How many pixels of the grid on the screen differ from its part of the committed picture
    // of the host; the screen is saved beside the test's output when they differ.
    static int DifferencesFromSnapshot(CWnd& host, CWnd& grid)
    {
        const std::string path = std::string(GRID_EXPECTED_DIR) + "/grid_scene.png";
        const auto expected = morvel::testing::LoadPng(path);
        if (!expected)
            return -1;
        // Inside the grid's one-pixel frame, which each backend draws in its own shade.
        CRect hostRect, rect;
        host.GetWindowRect(&hostRect);
        grid.GetWindowRect(&rect);
        rect.DeflateRect(1, 1);
        const CSize offset(rect.left - hostRect.left, rect.top - hostRect.top);
        const std::vector<uint32_t> screen = s_backend->CaptureScreen(rect);
        if (screen.size() != static_cast<size_t>(rect.Width()) * static_cast<size_t>(rect.Height())
            || expected->width < offset.cx + rect.Width() || expected->height < offset.cy + rect.Height())
            return -2;
        int different = 0;
        for (int y = 0; y < rect.Height(); ++y)
            for (int x = 0; x < rect.Width(); ++x)
                different += (expected->at(x + offset.cx, y + offset.cy) & 0xFFFFFF)
                    != (screen[static_cast<size_t>(y) * static_cast<size_t>(rect.Width()) + x] & 0xFFFFFF);
        if (different != 0)
            morvel::testing::SavePixelsPng(screen, rect.Width(), rect.Height(), ::testing::TempDir() + "grid_screen_actual.png");
        return different;
    }
};

TEST_F(GridScreen, ClicksDragsWheelAndKeysUnderThePointer)
{
    GridHost host;
    ASSERT_TRUE(host.CreateAt(grid::testing::kSceneHost));
    CThemeGrid grid;
    grid::testing::BuildScene(grid, host, 90);
    ASSERT_TRUE(PumpUntil([&] { return s_backend->IsOnScreen(host.GetSafeHwnd()); }));
    int different = -1;
    PumpUntil([&] { return (different = DifferencesFromSnapshot(host, grid)) == 0; });
    EXPECT_EQ(different, 0) << "the screen differs from the headless snapshot";

    // A click, a Shift click and a Ctrl click.
    ClickAt(AtCell(grid, 10, 3));
    ASSERT_TRUE(PumpUntil([&] { return grid.GetFocusCell() == CCellID(10, 3); }));
    EXPECT_EQ(grid.GetSelectedCellBlock(), CCellBlock(10, 3, 10, 3));
    ClickAt(AtCell(grid, 12, 5), "shift");
    ASSERT_TRUE(PumpUntil([&] { return grid.GetSelectedCount() == 9; }));
    EXPECT_EQ(grid.GetSelectedCellBlock(), CCellBlock(10, 3, 12, 5));
    ClickAt(AtCell(grid, 14, 8), "ctrl");
    ASSERT_TRUE(PumpUntil([&] { return grid.GetSelectedCount() == 10; }));
    EXPECT_EQ(grid.GetFocusCell(), CCellID(14, 8));

    // A drag down the header column selects whole rows.
    Xdotool("mousemove --sync " + AtCell(grid, 3, 0) + " mousedown 1");
    ASSERT_TRUE(PumpUntil([&] { return grid.GetMouseMode() == GRID_MOUSE_SELECT_ROWS; })) << grid.GetMouseMode();
    Xdotool("mousemove --sync " + AtCell(grid, 5, 0));
    Xdotool("mousemove --sync " + AtCell(grid, 6, 0) + " mouseup 1");
    ASSERT_TRUE(PumpUntil([&] { return grid.GetSelectedCellBlock() == CCellBlock(3, 1, 6, 11); }));

    // Column 4's right divider in the header row, dragged 20 pixels right.
    CRect header;
    ASSERT_TRUE(grid.GetCellRect(0, 4, &header));
    const int width = grid.GetColumnWidth(4);
    Xdotool("mousemove --sync " + At(grid, header.right, header.bottom - 2));
    ASSERT_TRUE(PumpUntil([&] { return grid.GetMouseMode() == GRID_MOUSE_OVER_COL_EDGE; }));
    Xdotool("mousedown 1");
    ASSERT_TRUE(PumpUntil([&] { return grid.GetMouseMode() == GRID_MOUSE_SIZING_COL; })) << grid.GetMouseMode();
    Xdotool("mousemove --sync " + At(grid, header.right + 10, header.bottom - 2));
    Xdotool("mousemove --sync " + At(grid, header.right + 20, header.bottom - 2) + " mouseup 1");
    // Released 20 pixels right of the column's last pixel: one pixel less wider.
    ASSERT_TRUE(PumpUntil([&] { return grid.GetColumnWidth(4) == width + 19; })) << grid.GetColumnWidth(4);

    // The wheel: three rows a notch.
    const int rowHeight = grid.GetRowHeight(5);
    Xdotool("mousemove --sync " + AtCell(grid, 8, 8) + " click 5");
    ASSERT_TRUE(PumpUntil([&] { return grid.GetScrollPos32(SB_VERT) == 3 * rowHeight; }));
    EXPECT_EQ(grid.GetTopLeftNonFixedCell().row, 4);

    // Keys: PageDown pages the focus down as far as the rows scrolled; arrows move it.
    const CCellID start(grid.GetTopLeftNonFixedCell().row + 1, 3);
    ClickAt(AtCell(grid, start.row, start.col));
    ASSERT_TRUE(PumpUntil([&] { return grid.GetFocusCell() == start; }));
    const int top = grid.GetTopLeftNonFixedCell().row;
    Xdotool("key Next");
    ASSERT_TRUE(PumpUntil([&] { return grid.GetTopLeftNonFixedCell().row > top; }));
    const int moved = grid.GetTopLeftNonFixedCell().row - top;
    EXPECT_EQ(grid.GetFocusCell(), CCellID(start.row + moved, 3));
    Xdotool("key Down Right Right");
    ASSERT_TRUE(PumpUntil([&] { return grid.GetFocusCell() == CCellID(start.row + moved + 1, 5); }));
    EXPECT_TRUE(grid.IsCellVisible(grid.GetFocusCell()));

    // The window bar: its down arrow scrolls on, its thumb dragged to the end shows the last row.
    auto bar = morvel::LayOutScrollBarOf({ grid.GetSafeHwnd(), SB_VERT });
    ASSERT_TRUE(bar && bar->HasThumb());
    CRect window;
    grid.GetWindowRect(&window);
    auto onBar = [&](int x, int y) { return std::to_string(window.left + x) + " " + std::to_string(window.top + y); };
    const int scrolled = grid.GetScrollPos32(SB_VERT);
    Xdotool("mousemove --sync " + onBar((bar->lineDown.left + bar->lineDown.right) / 2, (bar->lineDown.top + bar->lineDown.bottom) / 2) + " click 1");
    ASSERT_TRUE(PumpUntil([&] { return grid.GetScrollPos32(SB_VERT) > scrolled; })) << grid.GetScrollPos32(SB_VERT);
    bar = morvel::LayOutScrollBarOf({ grid.GetSafeHwnd(), SB_VERT });
    const int thumbX = (bar->thumb.left + bar->thumb.right) / 2;
    const int thumbY = (bar->thumb.top + bar->thumb.bottom) / 2;
    Xdotool("mousemove --sync " + onBar(thumbX, thumbY) + " mousedown 1");
    ASSERT_TRUE(PumpUntil([&] { return morvel::PressedScrollPart({ grid.GetSafeHwnd(), SB_VERT }) == morvel::ScrollPart::Thumb; }));
    for (int step = 1; step <= 4; ++step)
        Xdotool("mousemove --sync " + onBar(thumbX, thumbY + (window.Height() - thumbY) * step / 4));
    Xdotool("mouseup 1");
    EXPECT_TRUE(PumpUntil([&] { return grid.IsCellVisible(CCellID(grid.GetRowCount() - 1, 3)) != FALSE; }))
        << "top row " << grid.GetTopLeftNonFixedCell().row;

    grid.DestroyWindow();
    host.DestroyWindow();
}

// A double click on each column divider of the header row fits the column to its texts: the
// grid sees the pointer over the divider again once the first click's release lets it go.
TEST_F(GridScreen, DoubleClickOnEachColumnDividerAutoSizes)
{
    GridHost host;
    ASSERT_TRUE(host.CreateAt(grid::testing::kSceneHost));
    CThemeGrid grid;
    grid::testing::BuildScene(grid, host, 90);
    ASSERT_TRUE(PumpUntil([&] { return s_backend->IsOnScreen(host.GetSafeHwnd()); }));
    for (int col = 0; col < grid.GetColCount(); ++col) {
        SCOPED_TRACE(col);
        const int width = grid.GetColumnWidth(col);
        grid.AutoSizeCol(col);
        const int fitted = grid.GetColumnWidth(col);
        grid.SetColumnWidth(col, fitted + 15);
        grid.Invalidate();
        CRect header;
        ASSERT_TRUE(grid.GetCellRect(0, col, &header));
        // The last pair ended in a double click, so the next press starts a new pair.
        Xdotool("mousemove --sync " + At(grid, header.right, header.bottom - 2));
        ASSERT_TRUE(PumpUntil([&] { return grid.GetMouseMode() == GRID_MOUSE_OVER_COL_EDGE; }));
        Xdotool("click --repeat 2 --delay 80 1");
        ASSERT_TRUE(PumpUntil([&] { return grid.GetColumnWidth(col) == fitted; }))
            << "width " << grid.GetColumnWidth(col) << ", fitted " << fitted << ", at first " << width;
    }
    grid.DestroyWindow();
    host.DestroyWindow();
}

} // namespace
