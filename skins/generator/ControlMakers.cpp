/*
 * Fills in Control records for a section description, each function setting the fields its kind of
 * control needs and leaving the rest as Control starts out. Toggle builds on Pill, and Variant
 * produces an extra image entry whose drawing runs later through DrawButtonStrip.
 */
#include "ControlMakers.h"

#include "Images.h"

namespace skingen {

Control Icon(std::string name, Pos pos, Surface on, Glyph glyph, std::string tooltip, std::string image)
{
    Control c;
    c.name = std::move(name);
    c.kind = Kind::Button;
    c.pos = pos;
    c.on = on;
    c.glyph = glyph;
    c.look = ButtonLook::Icon;
    c.caption = kBlank;
    c.tooltip = std::move(tooltip);
    c.image = std::move(image);
    return c;
}

Control Pill(std::string name, Pos pos, Surface on, std::string caption, std::string tooltip)
{
    Control c;
    c.name = std::move(name);
    c.kind = Kind::Button;
    c.pos = pos;
    c.on = on;
    c.look = ButtonLook::Pill;
    c.caption = std::move(caption);
    // Reads c.caption because the parameter has already been moved from; the caption must be
    // stored first.
    c.tooltip = tooltip.empty() ? c.caption : std::move(tooltip);
    return c;
}

Control Toggle(std::string name, Pos pos, Surface on, Glyph glyph, std::string caption, std::string tooltip, std::string image)
{
    Control c = Pill(std::move(name), pos, on, std::move(caption), std::move(tooltip));
    c.look = ButtonLook::Toggle;
    c.glyph = glyph;
    c.image = std::move(image);
    // ToggleBlock draws the glyph from 6 to at most 24 pixels, one further when pressed, and the
    // light 12 to 6 pixels from the right edge; these numbers go with that picture.
    c.captionArea = { 26, 0, -16, 0 };
    return c;
}

Control Label(std::string name, Pos pos, Surface on, std::string caption, unsigned align, std::string tooltip)
{
    Control c;
    c.name = std::move(name);
    c.kind = Kind::Static;
    c.pos = pos;
    c.on = on;
    c.caption = std::move(caption);
    c.tooltip = std::move(tooltip);
    c.align = align | kDtVCenter | kDtSingleLine;
    return c;
}

Control Slider(std::string name, Pos pos, Surface on, std::string tooltip, int max, int position)
{
    Control c;
    c.name = std::move(name);
    c.kind = Kind::Slider;
    c.pos = pos;
    c.on = on;
    c.tooltip = std::move(tooltip);
    c.rangeMax = max;
    c.position = position;
    return c;
}

CodeImage Variant(const Section& section, const Control& button, std::string file, ButtonLook look, Glyph glyph)
{
    const int w = DecodePos(button.pos.r, section.width) - DecodePos(button.pos.l, section.width);
    const int h = DecodePos(button.pos.b, section.height) - DecodePos(button.pos.t, section.height);
    // Four states side by side: a 30-pixel button gives a 120-pixel strip. The lambda copies what
    // it needs, so the button need not outlive this call.
    return { std::move(file), w * 4, h, [on = button.on, look, glyph](Canvas& c, const Palette& p) { DrawButtonStrip(c, InkFor(p, on), on, look, glyph); } };
}

} // namespace skingen
