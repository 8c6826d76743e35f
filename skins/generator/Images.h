// The drawings of a skin's images: the main window's frame pieces, button strips, label and
// slider pieces, dialog backs. Each fills the whole canvas it is given.
#pragma once

#include "Canvas.h"
#include "SkinModel.h"

namespace skingen {

// The four display states side by side, each w pixels wide.
void DrawButtonStrip(Canvas& canvas, const Palette& palette, Surface on, ButtonLook look, Glyph glyph);
// A label's back: the surface, or a field with a picture for labels that show one.
void DrawLabelBack(Canvas& canvas, const Palette& palette, Surface on, Glyph picture, bool field);
// A label at the top-left corner of a rounded window: the surface with the window's outline
// along its top and left edges, cut to magenta outside the corner.
void DrawCornerStrip(Canvas& canvas, const Palette& palette, Surface on);
// A series colour mark at the left of each block; dim draws it hollow (series hidden).
void DrawSwatches(Canvas& canvas, Rgb colour, bool lit);
// Text in the generator's own images (settings pages only; everything else is drawn by the
// program). Left-aligned at x, vertically centred on y.
void DrawLabelText(Canvas& canvas, const std::string& text, double x, double y, double size, Rgb colour, bool bold = false);
void DrawSliderTrack(Canvas& canvas, const Palette& palette, Surface on, bool progress);
void DrawSliderThumb(Canvas& canvas, const Palette& palette, Surface on);
void DrawChannelMarker(Canvas& canvas, const Palette& palette, Surface on);
// A dialog body: a rounded panel with a caption strip, cut to magenta at the corners.
void DrawDialogBack(Canvas& canvas, const Palette& palette, int captionHeight);

// The 17 pieces of the main window's frame, by key property ("TopLeft", ...).
struct FramePiece {
    const char* property;
    int width, height;
};
const std::vector<FramePiece>& FramePieces();
void DrawFramePiece(Canvas& canvas, const Palette& palette, const std::string& property);

} // namespace skingen
