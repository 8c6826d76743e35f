// Icon resources (RT_ICON): a DIB as an icon file holds it, the colour image (24 or 32 bits,
// bottom-up) and the one-bit AND mask below it, the header's height counting both. A 32-bit
// image carries its own alpha; a 24-bit one takes its transparency from the mask.
#pragma once

#include "core/WinTypes.h"

#include <cstddef>
#include <span>

namespace morvel::gdi {

// LoadImage's IMAGE_ICON: a new icon, the same one every time with LR_SHARED, or null when the
// resource is missing or malformed. Icons do not load from files here.
HANDLE LoadIconResource(LPCWSTR name, UINT flags);
HICON CreateIconFromDib(std::span<const std::byte> dib, bool shared);

} // namespace morvel::gdi
