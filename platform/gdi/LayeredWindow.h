// What the screen shows of a top-level window: its backing store, with the colour key of a
// layered window cut out and its constant alpha applied. Backends present this; the pointer
// passes through exactly the cut-out pixels.
#pragma once

#include "core/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace morvel::gdi {

struct LayeredLook {
    bool colorKey { false };
    COLORREF key { 0 };
    BYTE opacity { 255 };
};

// The look of a top-level window; an opaque one for windows that are not layered.
LayeredLook LayeredLookOf(HWND topLevel);

// A store pixel as presented: premultiplied ARGB, fully transparent where it matches the key.
constexpr uint32_t PresentedPixel(uint32_t stored, const LayeredLook& look)
{
    if (look.colorKey && (stored & 0xFFFFFF) == (((look.key & 0xFF) << 16) | (look.key & 0xFF00) | ((look.key >> 16) & 0xFF)))
        return 0;
    if (look.opacity == 255)
        return stored | 0xFF000000u;
    uint32_t out = static_cast<uint32_t>(look.opacity) << 24;
    for (int shift = 0; shift < 24; shift += 8)
        out |= ((((stored >> shift) & 0xFF) * look.opacity + 127) / 255) << shift;
    return out;
}

struct PresentedImage {
    int width { 0 };
    int height { 0 };
    std::vector<uint32_t> pixels; // rows of 0xAARRGGBB, premultiplied
};

// The whole top-level window (frame included) as the screen shows it.
PresentedImage PresentedPixels(HWND topLevel);
bool SavePresentedPng(HWND topLevel, const std::string& path);

// True where a screen point falls on a cut-out (exact key) pixel of a layered window.
bool IsTransparentAt(HWND topLevel, POINT screen);

} // namespace morvel::gdi
