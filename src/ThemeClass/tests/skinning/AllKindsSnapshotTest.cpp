// The all-kinds fixture dialog as the screen shows it, against its committed picture
// (expected/all_kinds_dialog.png; MORVEL_UPDATE_SNAPSHOTS=1 rewrites it).
#include "AllKindsDialog.h"
#include "FixtureDialog.h"
#include "FixtureSkin.h"
#include "gdi/LayeredWindow.h"
#include "testing/PlatformTest.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using namespace skin::testing;

class AllKindsSnapshotTest : public morvel::PlatformTest { };

TEST_F(AllKindsSnapshotTest, DialogOfEveryKind)
{
    // ScopedUserData is declared first, so C++ destroys it last, after the dialog, the template
    // and the skin built on top of it.
    ScopedUserData userData;
    FixtureSkin skin;
    WriteAllKindsSkin(skin);
    AllKindsTemplate templ;
    FixtureDialog dialog(kAllKindsTemplate);
    ASSERT_TRUE(dialog.Open(kAllKindsTemplate, kAllKindsSection));
    // Skinned before it shows, as a dialog's initialisation does.
    SkinAllKinds(dialog);
    dialog.ShowWindow(SW_SHOW);
    AdvanceClock(20);
    PumpUntilIdle();

    const std::string path = std::string(SKINNING_EXPECTED_DIR) + "/all_kinds_dialog.png";
    // Only the presence of the variable counts, so even an empty value rewrites the picture. That
    // run ends as skipped, not passed, since nothing was compared.
    if (std::getenv("MORVEL_UPDATE_SNAPSHOTS")) {
        ASSERT_TRUE(morvel::gdi::SavePresentedPng(dialog.GetSafeHwnd(), path));
        GTEST_SKIP() << "snapshot rewritten: " << path;
    }
    const auto image = morvel::gdi::PresentedPixels(dialog.GetSafeHwnd());
    cairo_surface_t* expected = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(expected), CAIRO_STATUS_SUCCESS) << path;
    // The pixel loop below indexes both pictures by the presented image's size, so a mismatch has
    // to end the test here.
    ASSERT_EQ(cairo_image_surface_get_width(expected), image.width);
    ASSERT_EQ(cairo_image_surface_get_height(expected), image.height);
    cairo_surface_flush(expected);
    const unsigned char* data = cairo_image_surface_get_data(expected);
    const int stride = cairo_image_surface_get_stride(expected);
    int different = 0;
    for (int y = 0; y < image.height; ++y) {
        // Cairo gives the stride in bytes and may pad rows, so each row start is found in bytes
        // before the cast, while image.pixels is indexed as packed rows. Whole 32-bit pixels are
        // compared, with no tolerance.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < image.width; ++x)
            different += row[x] != image.pixels[static_cast<size_t>(y) * image.width + x];
    }
    // data points into the surface, so it can be released only once the loop is done.
    cairo_surface_destroy(expected);
    const std::string actual = ::testing::TempDir() + "actual_all_kinds_dialog.png";
    // The picture is saved from the still open dialog, and only on a mismatch.
    if (different != 0)
        morvel::gdi::SavePresentedPng(dialog.GetSafeHwnd(), actual);
    EXPECT_EQ(different, 0) << "actual picture saved as " << actual;
}

} // namespace
