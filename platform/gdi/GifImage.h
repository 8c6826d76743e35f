// The first image of a GIF, decoded with giflib into a bitmap of the image descriptor's
// rectangle (not the logical screen): the graphic control extension before it makes its
// transparent index fully transparent (premultiplied 0).
#pragma once

#include "core/WinTypes.h"

#include <cstddef>

namespace morvel::gdi {

struct GifImage {
    HBITMAP bitmap { nullptr };
    bool transparent { false }; // a transparent index was given
};

// Null bitmap when the data is no GIF, holds no whole image, has no colour table, or declares
// an image larger than a bitmap may be or than its bytes can encode.
GifImage DecodeGifFirstImage(const void* data, size_t size);

} // namespace morvel::gdi
