/*
 * Widens one source row of the square to 16-bit lanes and pads both its ends for the
 * interpolation.
 */
#include "ZoomRowCache.h"

#include "VectorClones.h"

#include <algorithm>

namespace enhance {

ENHANCE_VECTOR_CLONES void padRow(const std::uint8_t* row, int x0, int side, PaddedRow& padded)
{
    const std::uint8_t* square = row + std::size_t(x0) * kBytesPerPixel;
    // At x0 = 0 this is the square's own first pixel.
    const std::uint8_t* before = row + std::size_t(std::max(x0 - 1, 0)) * kBytesPerPixel;
    // The right padding repeats this pixel even where the picture goes on beyond the square.
    const std::uint8_t* last = square + std::size_t(side - 1) * kBytesPerPixel;
    std::uint16_t* out = padded.data();
    std::copy_n(before, kBytesPerPixel, out);
    std::copy_n(square, side * kBytesPerPixel, out + kPadBefore * kBytesPerPixel);
    for (int n = 0; n < kPadAfter; ++n)
        std::copy_n(last, kBytesPerPixel, out + (kPadBefore + side + n) * kBytesPerPixel);
}

}
