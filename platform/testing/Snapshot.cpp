/*
 * Compares the presented pixels of a window with a PNG loaded through cairo, or rewrites that PNG
 * when the environment variable is set. The match is exact, with no tolerance, and a failure
 * leaves the actual picture on disk.
 */
#include "Snapshot.h"

#include "gdi/LayeredWindow.h"

#include <cairo.h>

#include <cstdlib>
#include <filesystem>

namespace morvel::testing {

::testing::AssertionResult MatchesSnapshot(HWND topLevel, const std::string& path)
{
    // Only the presence of the variable counts: a value of "0" rewrites the PNG too.
    if (std::getenv("MORVEL_UPDATE_SNAPSHOTS")) {
        if (!gdi::SavePresentedPng(topLevel, path))
            return ::testing::AssertionFailure() << "could not write " << path;
        return ::testing::AssertionSuccess() << "rewritten";
    }
    const gdi::PresentedImage image = gdi::PresentedPixels(topLevel);
    cairo_surface_t* expected = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(expected) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(expected);
        return ::testing::AssertionFailure() << "no snapshot " << path;
    }
    // Stays -1 when the sizes differ; otherwise it counts the differing pixels, so only 0 is a
    // match.
    int different = -1;
    if (cairo_image_surface_get_width(expected) == image.width && cairo_image_surface_get_height(expected) == image.height) {
        // Cairo asks for a flush before its pixel memory is read directly.
        cairo_surface_flush(expected);
        const unsigned char* data = cairo_image_surface_get_data(expected);
        const int stride = cairo_image_surface_get_stride(expected);
        different = 0;
        for (int y = 0; y < image.height; ++y) {
            // Cairo's stride is in bytes and may exceed width * 4, while image.pixels is packed
            // without padding.
            const auto* row = reinterpret_cast<const uint32_t*>(data + ptrdiff_t(y) * stride);
            for (int x = 0; x < image.width; ++x)
                different += row[x] != image.pixels[size_t(y) * image.width + x];
        }
    }
    cairo_surface_destroy(expected);
    if (different == 0)
        return ::testing::AssertionSuccess();
    // A snapshot "box.png" gives "actual_box.png".
    const std::string actual = ::testing::TempDir() + "actual_" + std::filesystem::path(path).filename().string();
    gdi::SavePresentedPng(topLevel, actual);
    return ::testing::AssertionFailure() << (different < 0 ? "size differs from " : "pixels differ from ") << path
                                         << "; actual picture saved as " << actual;
}

} // namespace morvel::testing
