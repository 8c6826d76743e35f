// Short constructors for the controls of a section description.
#pragma once

#include "SkinModel.h"

namespace skingen {

// A glyph button; its template caption, if any, is blanked.
Control Icon(std::string name, Pos pos, Surface on, Glyph glyph, std::string tooltip, std::string image = {});
// A rounded button with a caption drawn by the program.
Control Pill(std::string name, Pos pos, Surface on, std::string caption, std::string tooltip = {});
// A switch button: glyph lit or dim, caption to its right.
Control Toggle(std::string name, Pos pos, Surface on, Glyph glyph, std::string caption, std::string tooltip, std::string image);
// A label; its tip tells what the label shows (every label carries one).
Control Label(std::string name, Pos pos, Surface on, std::string caption, unsigned align, std::string tooltip);
Control Slider(std::string name, Pos pos, Surface on, std::string tooltip, int max, int position);

// A second strip for a button whose image the window's code swaps in; the section's default
// size decodes the button's position.
CodeImage Variant(const Section& section, const Control& button, std::string file, ButtonLook look, Glyph glyph);

} // namespace skingen
