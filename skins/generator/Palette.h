// Colours of one skin variant. Every image and every colour key of a skin comes from here, so
// the three variants differ only in their palettes.
#pragma once

#include <cstdint>
#include <string>

namespace skingen {

struct Rgb {
    std::uint8_t r { 0 }, g { 0 }, b { 0 };
    bool operator==(const Rgb&) const = default;
};

constexpr Rgb kMagenta { 255, 0, 255 };
// The colours the program's code draws with: the current play list row, the second accent,
// the settings labels.
constexpr Rgb kAccent { 255, 120, 0 };
constexpr Rgb kAccent2 { 0, 129, 220 };
constexpr Rgb kCodeLabel { 235, 235, 235 };
// The fill the settings dialog paints behind its pages, whatever the skin.
constexpr Rgb kSettingBackdrop { 17, 17, 17 };
// The field behind texts whose colour the code fixes (light grey, orange, blue): dark enough
// for all of them in every variant.
constexpr Rgb kField { 14, 14, 16 };

Rgb Mix(Rgb a, Rgb b, double t);
Rgb Lighter(Rgb c, int amount);
std::string IniColour(Rgb c);

// The surfaces a control can sit on, in the order the main window stacks them; then the field
// of code-coloured texts and the settings dialog's backdrop, dark in every variant.
enum class Surface { Top, Video, Seek, Bottom, Panel, Page, Box, Field, Backdrop };

struct Palette {
    std::string name;
    Rgb top;        // caption bar
    Rgb video;      // video area and window body
    Rgb seek;       // seek strip
    Rgb bottom;     // control bar
    Rgb panel;      // side panel and list areas
    Rgb page;       // settings pages
    Rgb box;        // message box body
    Rgb line;       // one-pixel separators and outlines
    Rgb border;     // edges that show a control (boxes, switch rings): 3:1 on page, panel and box
    Rgb mark;       // the accent for marks on the variant's own surfaces (switch dots, headings)
    Rgb text;       // captions and labels
    Rgb textDim;    // secondary texts
    Rgb glyph;      // button glyphs at rest
    Rgb glyphHover;
    Rgb hover;      // button face under the mouse
    Rgb pressed;    // button face while pressed
    Rgb track;      // slider track

    Rgb On(Surface surface) const;
};

// Surfaces dark in every variant: the video area, the field and the settings backdrop.
bool IsDarkEverywhere(Surface surface);
// The palette for drawing on a surface: the variant itself, except on the surfaces dark in
// every variant, where the dark variant's inks meet the variant's surfaces.
Palette InkFor(const Palette& variant, Surface on);

const Palette& BlackPalette();
const Palette& GrayPalette();
const Palette& WhitePalette();

} // namespace skingen
