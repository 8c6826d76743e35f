/*
 * Checks the final picture of a layered demo dialog, after colour key and constant alpha have been
 * applied. The tests create the dialog, pump messages until it has painted, and then read its
 * presented pixels as 32-bit values with alpha in the top byte. The picture is compared with a
 * stored PNG, single pixels are checked for transparency, and hit testing is checked at matching
 * screen points.
 */
#include "gdi/LayeredWindow.h"
#include "testing/DemoDialog.h"
#include "testing/PaintWindow.h"
#include "testing/PlatformTest.h"

#include <cairo.h>

#include <cstdlib>
#include <string>

namespace {

using morvel::gdi::testing::DemoDialog;
using morvel::gdi::testing::PaintWindow;

const std::string kExpected = std::string(MORVEL_GDI_EXPECTED_DIR) + "/demo_dialog.png";

// Resets PaintWindow after each test, before the base class tears down, so that one test's windows
// don't carry over into the next.
class Snapshot : public morvel::PlatformTest {
protected:
    void TearDown() override
    {
        PaintWindow::Reset();
        PlatformTest::TearDown();
    }
};

// The presented picture against the committed one. MORVEL_UPDATE_SNAPSHOTS=1 rewrites it.
TEST_F(Snapshot, DemoDialogLooksAsCommitted)
{
    DemoDialog demo = DemoDialog::Create(100, 80);
    PumpUntilIdle();
    auto image = morvel::gdi::PresentedPixels(demo.dialog);
    // The sizes are asserted, not just expected, because the loops below index both pictures with
    // them.
    ASSERT_EQ(image.width, DemoDialog::kWidth);
    ASSERT_EQ(image.height, DemoDialog::kHeight);

    if (std::getenv("MORVEL_UPDATE_SNAPSHOTS")) {
        ASSERT_TRUE(morvel::gdi::SavePresentedPng(demo.dialog, kExpected));
        // Skipping ends the test here and makes the run report a rewritten picture instead of a
        // passed comparison.
        GTEST_SKIP() << "snapshot rewritten: " << kExpected;
    }

    cairo_surface_t* expected = cairo_image_surface_create_from_png(kExpected.c_str());
    ASSERT_EQ(cairo_surface_status(expected), CAIRO_STATUS_SUCCESS) << kExpected;
    ASSERT_EQ(cairo_image_surface_get_width(expected), image.width);
    ASSERT_EQ(cairo_image_surface_get_height(expected), image.height);
    cairo_surface_flush(expected);
    const unsigned char* data = cairo_image_surface_get_data(expected);
    int stride = cairo_image_surface_get_stride(expected);
    int different = 0;
    for (int y = 0; y < image.height; ++y) {
        // Rows are found by the byte stride, which may include padding, while image.pixels is
        // indexed by width alone.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < image.width; ++x)
            different += row[x] != image.pixels[static_cast<size_t>(y) * image.width + x];
    }
    cairo_surface_destroy(expected);
    if (different)
        morvel::gdi::SavePresentedPng(demo.dialog, testing::TempDir() + "demo_dialog_actual.png");
    EXPECT_EQ(different, 0) << "actual picture saved as " << testing::TempDir() << "demo_dialog_actual.png";
}

TEST_F(Snapshot, ColourKeyedCornersAreCutOutAndLetThePointerThrough)
{
    DemoDialog demo = DemoDialog::Create(100, 80);
    PumpUntilIdle();
    auto image = morvel::gdi::PresentedPixels(demo.dialog);
    EXPECT_EQ(image.pixels[0], 0u);                                   // top-left corner: cut out
    EXPECT_EQ(image.pixels[static_cast<size_t>(image.width) * 75 + 120] >> 24, 0xFFu); // body: opaque
    // These are screen coordinates. With the window at (100, 80), the point (220, 155) is window
    // pixel (120, 75), the same body pixel as above.
    EXPECT_TRUE(morvel::gdi::IsTransparentAt(demo.dialog, { 100, 80 }));
    EXPECT_FALSE(morvel::gdi::IsTransparentAt(demo.dialog, { 220, 155 }));
    // The magenta corners of the buttons' strip leave the dialog's own pixels there.
    EXPECT_FALSE(morvel::gdi::IsTransparentAt(demo.dialog, { 140, 192 }));
}

TEST_F(Snapshot, ConstantAlphaScalesThePresentedPixels)
{
    DemoDialog demo = DemoDialog::Create(0, 0);
    // Both flags together: keyed pixels stay fully transparent at 0, while the opaque body's alpha
    // drops from 255 to 128.
    SetLayeredWindowAttributes(demo.dialog, RGB(255, 0, 255), 128, LWA_COLORKEY | LWA_ALPHA);
    PumpUntilIdle();
    auto image = morvel::gdi::PresentedPixels(demo.dialog);
    EXPECT_EQ(image.pixels[0], 0u);
    EXPECT_EQ(image.pixels[static_cast<size_t>(image.width) * 75 + 120] >> 24, 128u);
}

} // namespace

namespace {

// Through the window manager: the pointer over a cut-out corner reaches the window below, and
// the headless PNG carries the cut-out as transparent pixels.
TEST_F(Snapshot, WindowManagerAndHeadlessPngSeeTheCutOut)
{
    // Covers x from 50 to 450 and y from 50 to 350, so both probe points lie over it. It is
    // created first so that the dialog ends up above it.
    HWND below = PaintWindow::Create(WS_POPUP | WS_VISIBLE, 50, 50, 400, 300);
    DemoDialog demo = DemoDialog::Create(100, 80);
    PumpUntilIdle();
    EXPECT_EQ(WindowFromPoint({ 100, 80 }), below);
    EXPECT_EQ(WindowFromPoint({ 220, 155 }), demo.dialog);

    std::string path = testing::TempDir() + "demo_dialog_headless.png";
    ASSERT_TRUE(SavePng(demo.dialog, path));
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    cairo_surface_flush(png);
    const auto* first = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(png));
    // Zero means that alpha and colour are both 0, so the corner is saved as truly transparent and
    // not as magenta.
    EXPECT_EQ(first[0], 0u);
    cairo_surface_destroy(png);
}

} // namespace
