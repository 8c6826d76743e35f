// The scene's picture against the committed PNG; MORVEL_UPDATE_SNAPSHOTS=1 rewrites it.
#include "GridHost.h"
#include "GridScene.h"
#include "gdi/LayeredWindow.h"
#include "testing/PlatformTest.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using grid::testing::GridHost;

// Builds the sample scene in a hosted grid, lets it paint, then compares the presented picture
// pixel by pixel with the stored one. In update mode the picture is written instead and the test
// ends there. After the comparison a few single pixels are checked against the current system and
// grid colours, so a wrongly coloured picture cannot pass merely because it was committed that
// way.
class GridSnapshot : public morvel::PlatformTest { };

TEST_F(GridSnapshot, SceneLooksAsCommitted)
{
    GridHost host;
    ASSERT_TRUE(host.CreateAt(grid::testing::kSceneHost));
    CThemeGrid grid;
    grid::testing::BuildScene(grid, host, 90);
    PumpUntilIdle();

    const std::string path = std::string(GRID_EXPECTED_DIR) + "/grid_scene.png";
    // Skipping returns from the test, so a run that rewrites the picture is never reported as a
    // passed comparison.
    if (std::getenv("MORVEL_UPDATE_SNAPSHOTS")) {
        ASSERT_TRUE(morvel::gdi::SavePresentedPng(host.GetSafeHwnd(), path));
        GTEST_SKIP() << "snapshot rewritten: " << path;
    }
    const auto image = morvel::gdi::PresentedPixels(host.GetSafeHwnd());
    cairo_surface_t* expected = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(expected), CAIRO_STATUS_SUCCESS) << path;
    ASSERT_EQ(cairo_image_surface_get_width(expected), image.width);
    ASSERT_EQ(cairo_image_surface_get_height(expected), image.height);
    cairo_surface_flush(expected);
    const unsigned char* data = cairo_image_surface_get_data(expected);
    const int stride = cairo_image_surface_get_stride(expected);
    int different = 0;
    for (int y = 0; y < image.height; ++y) {
        // Cairo rows are stride bytes apart, while image.pixels is packed at width pixels a row,
        // so the two sides are indexed differently. The top byte is forced to FF on both because
        // only the colour counts, not alpha.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * static_cast<size_t>(stride));
        for (int x = 0; x < image.width; ++x)
            different += (row[x] | 0xFF000000u) != (image.pixels[static_cast<size_t>(y) * image.width + x] | 0xFF000000u);
    }
    cairo_surface_destroy(expected);
    const std::string actual = ::testing::TempDir() + "grid_scene_actual.png";
    // The actual picture is saved only on a mismatch.
    if (different != 0)
        morvel::gdi::SavePresentedPng(host.GetSafeHwnd(), actual);
    EXPECT_EQ(different, 0) << "actual picture saved as " << actual;

    // The pixels the picture promises: selected cells in the highlight colour, the back
    // beyond the last column, the normal back.
    CRect cell;
    ASSERT_TRUE(grid.GetCellRect(7, 6, &cell));
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const uint32_t selected = PixelAt(grid.GetSafeHwnd(), cell.left + 2, cell.top + 2);
    // COLORREF keeps red in the low byte and the picture keeps blue there, so the channels are
    // swapped: RGB(0, 120, 215) is compared as 0x0078D7.
    EXPECT_EQ(selected & 0xFFFFFF, static_cast<uint32_t>((GetRValue(highlight) << 16) | (GetGValue(highlight) << 8) | GetBValue(highlight)));
    CRect area;
    grid.GetVisibleCellBlock(&area);
    ASSERT_LT(area.right, 590);
    const COLORREF back = grid.GetBackColor();
    EXPECT_EQ(PixelAt(grid.GetSafeHwnd(), area.right + 5, 100) & 0xFFFFFF,
        static_cast<uint32_t>((GetRValue(back) << 16) | (GetGValue(back) << 8) | GetBValue(back)));
    grid.DestroyWindow();
    host.DestroyWindow();
}

} // namespace
