// Icons: images the window manager keeps by handle, shown by the screen as a window's icon
// (WM_SETICON). Pixels are 0xAARRGGBB with straight alpha, top row first.
#pragma once

#include "core/WinTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

constexpr WPARAM ICON_SMALL = 0;
constexpr WPARAM ICON_BIG = 1;
constexpr WPARAM ICON_SMALL2 = 2;

// A shared icon (LR_SHARED) stays for the whole process; destroying it does nothing.
BOOL DestroyIcon(HICON icon);

namespace morvel {

struct IconImage {
    int width { 0 };
    int height { 0 };
    std::vector<uint32_t> pixels;
};

// Null for an empty image or one whose pixel count does not match its size.
HICON CreateIconFromImage(IconImage image, bool shared);
// The icon's image, or null for a handle that names no icon.
std::shared_ptr<const IconImage> FindIconImage(HICON icon);
// The images of the window's big and small icons (WM_SETICON) that exist, big first.
std::vector<std::shared_ptr<const IconImage>> WindowIconImages(HWND hwnd);

} // namespace morvel
