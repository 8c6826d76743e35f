// The skins' own vector glyphs, drawn into a square box with cairo. Each is made of a few
// strokes and fills on a 24-unit grid, so it reads the same from 12 to 48 pixels.
#pragma once

#include "Palette.h"

#include <cairo.h>

namespace skingen {

enum class Glyph {
    None,
    Play,
    Pause,
    Stop,
    Prev,
    Next,
    Folder,
    Camera,
    Gear,
    Close,
    Minimise,
    FullScreen,
    ReturnScreen,
    Volume,
    Mute,
    RateReset,
    ArrowLeft,
    ArrowRight,
    ArrowDown,
    Magnifier,
    Layout1,
    Layout2,
    Layout4,
    Target,
    TargetOff,
    Check,
    Marker,
    Refresh,
    Settings2,
};

// Draws the glyph centred in the square (x, y, size, size).
void DrawGlyph(cairo_t* cr, Glyph glyph, double x, double y, double size, Rgb colour);

// The program's word mark, drawn from strokes of its own, in the box (x, y, w, h).
void DrawWordMark(cairo_t* cr, double x, double y, double h, Rgb colour, Rgb accent);

} // namespace skingen
