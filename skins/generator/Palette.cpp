/*
 * Holds the colour arithmetic and the three palettes from which a skin is drawn. Drawing code
 * takes a variant's palette, passes it through InkFor for the surface it draws on, and looks up
 * that surface's fill with On. InkFor relies on IsDarkEverywhere to decide when a light variant
 * must borrow the black palette's inks. The palettes are constants built on first use and handed
 * out by reference.
 */
#include "Palette.h"

#include <algorithm>
#include <cmath>

namespace skingen {

// Blends from a at t = 0 to b at t = 1. Each channel is rounded: 10 to 20 at 0.25 gives 12.5,
// stored as 13. Keep t within 0 to 1, as the result is not clamped before it becomes a byte.
Rgb Mix(Rgb a, Rgb b, double t)
{
    const auto channel = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::lround(x + (y - x) * t));
    };
    return { channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b) };
}

// A negative amount darkens. The sum is an int, so 250 + 20 = 270 is clamped to 255 instead of
// wrapping round to 14.
Rgb Lighter(Rgb c, int amount)
{
    const auto channel = [amount](std::uint8_t x) {
        return static_cast<std::uint8_t>(std::clamp(x + amount, 0, 255));
    };
    return { channel(c.r), channel(c.g), channel(c.b) };
}

std::string IniColour(Rgb c)
{
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

Rgb Palette::On(Surface surface) const
{
    switch (surface) {
    case Surface::Top: return top;
    case Surface::Video: return video;
    case Surface::Seek: return seek;
    case Surface::Bottom: return bottom;
    case Surface::Panel: return panel;
    case Surface::Page: return page;
    case Surface::Box: return box;
    case Surface::Field: return kField;
    case Surface::Backdrop: return kSettingBackdrop;
    }
    // Reached only by a value outside the enumeration; each named surface returns above.
    return video;
}

bool IsDarkEverywhere(Surface surface)
{
    return surface == Surface::Video || surface == Surface::Field || surface == Surface::Backdrop;
}

Palette InkFor(const Palette& variant, Surface on)
{
    if (!IsDarkEverywhere(on))
        return variant;
    // Starts from a copy of the black palette, so text, glyphs, lines and mark become the dark
    // variant's. The loop then puts the variant's seven surfaces back: white on Video keeps its
    // fill of 24, 24, 26 but gets text at 235 instead of 30.
    Palette ink = BlackPalette();
    for (Rgb Palette::*surface : { &Palette::top, &Palette::video, &Palette::seek, &Palette::bottom, &Palette::panel, &Palette::page, &Palette::box })
        ink.*surface = variant.*surface;
    return ink;
}

const Palette& BlackPalette()
{
    static const Palette palette {
        .name = "black",
        .top = { 30, 30, 33 },
        .video = { 10, 10, 11 },
        .seek = { 24, 24, 27 },
        .bottom = { 36, 36, 40 },
        .panel = { 20, 20, 22 },
        .page = { 24, 24, 27 },
        .box = { 30, 30, 33 },
        .line = { 58, 58, 64 },
        .border = { 112, 112, 120 },
        .mark = kAccent,
        .text = { 235, 235, 235 },
        .textDim = { 150, 150, 158 },
        .glyph = { 210, 210, 214 },
        .glyphHover = { 255, 255, 255 },
        .hover = { 58, 58, 64 },
        .pressed = { 16, 16, 18 },
        .track = { 64, 64, 70 },
    };
    return palette;
}

const Palette& GrayPalette()
{
    static const Palette palette {
        .name = "gray",
        .top = { 92, 92, 96 },
        .video = { 46, 46, 48 },
        .seek = { 78, 78, 82 },
        .bottom = { 86, 86, 90 },
        .panel = { 62, 62, 66 },
        .page = { 66, 66, 70 },
        .box = { 84, 84, 88 },
        .line = { 120, 120, 126 },
        .border = { 170, 170, 176 },
        .mark = kAccent,
        .text = { 240, 240, 240 },
        .textDim = { 196, 196, 200 },
        .glyph = { 232, 232, 236 },
        .glyphHover = { 255, 255, 255 },
        .hover = { 116, 116, 122 },
        .pressed = { 56, 56, 60 },
        .track = { 120, 120, 126 },
    };
    return palette;
}

const Palette& WhitePalette()
{
    // Hover and pressed both go darker than the bar here, 244 to 214 to 190, whereas the black
    // palette lightens for hover and darkens for pressed. The video colour must stay dark, because
    // InkFor puts light inks on it.
    static const Palette palette {
        .name = "white",
        .top = { 236, 236, 238 },
        .video = { 24, 24, 26 },
        .seek = { 226, 226, 230 },
        .bottom = { 244, 244, 246 },
        .panel = { 250, 250, 251 },
        .page = { 246, 246, 248 },
        .box = { 246, 246, 248 },
        .line = { 200, 200, 206 },
        .border = { 118, 118, 126 },
        .mark = { 204, 84, 0 },
        .text = { 30, 30, 34 },
        .textDim = { 92, 92, 100 },
        .glyph = { 54, 54, 60 },
        .glyphHover = { 0, 0, 0 },
        .hover = { 214, 214, 220 },
        .pressed = { 190, 190, 198 },
        .track = { 196, 196, 204 },
    };
    return palette;
}

} // namespace skingen
