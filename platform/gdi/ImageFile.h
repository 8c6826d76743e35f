// Image files into bitmaps through gdk-pixbuf: BMP, PNG, JPEG, GIF (its first frame).
#pragma once

#include "core/WinTypes.h"

#include <cstddef>

namespace morvel::gdi {

// A new bitmap, or null when the file cannot be read or decoded, is truncated, or declares a
// size no bitmap may have (checked before decoding). Pixels with alpha stay
// premultiplied, ready for AlphaBlend; opaque images are plain bitmaps.
HBITMAP LoadBitmapFile(LPCWSTR path);
HBITMAP LoadBitmapMemory(const void* data, size_t size);

} // namespace morvel::gdi
