/*
 * Draws small pictures as cairo paths on a 24-unit grid, which DrawGlyph scales to the wanted
 * size. The helpers rely on that grid and on the colour, line width and caps that DrawGlyph has
 * set, and some shapes change the pen; its save and restore pair keeps all this from the caller. A
 * fill or stroke uses up the path, so the next shape starts afresh. DrawWordMark stands apart,
 * with an 18-unit grid and pen settings of its own.
 */
#include "Glyphs.h"

#include "Canvas.h"

#include <cmath>

namespace skingen {

namespace {

void Triangle(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2)
{
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void Box(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    RoundRectPath(cr, x, y, w, h, radius);
    cairo_fill(cr);
}

// Round caps add half the line width beyond both ends, unless the caller has set butt caps.
void Line(cairo_t* cr, double x0, double y0, double x1, double y1)
{
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

// A 4 x 6 block and a cone, both centred on y = 12. Nothing passes x = 12, so the right half stays
// free for waves or a cross.
void Speaker(cairo_t* cr)
{
    cairo_move_to(cr, 3, 9);
    cairo_line_to(cr, 7, 9);
    cairo_line_to(cr, 12, 4.5);
    cairo_line_to(cr, 12, 19.5);
    cairo_line_to(cr, 7, 15);
    cairo_line_to(cr, 3, 15);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void Corners(cairo_t* cr, bool outward)
{
    // Four L shapes; outward ones point to the corners, inward ones to the centre.
    for (int sx : { -1, 1 })
        for (int sy : { -1, 1 }) {
            // For the top left (sx = sy = -1) the outward stroke runs (4,9), (4,4), (9,4) and the
            // inward one (9,4), (9,9), (4,9).
            const double cx = 12 + sx * 8;
            const double cy = 12 + sy * 8;
            const double ix = 12 + sx * (outward ? 3 : 8);
            const double iy = 12 + sy * (outward ? 3 : 8);
            if (outward) {
                cairo_move_to(cr, cx, iy);
                cairo_line_to(cr, cx, cy);
                cairo_line_to(cr, ix, cy);
            } else {
                cairo_move_to(cr, 12 + sx * 3, cy);
                cairo_line_to(cr, 12 + sx * 3, 12 + sy * 3);
                cairo_line_to(cr, cx, 12 + sy * 3);
            }
            cairo_stroke(cr);
        }
}

void Lens(cairo_t* cr)
{
    cairo_arc(cr, 10, 10, 6, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 3);
    // The ring crosses the diagonal at 10 + 6 x 0.707 = 14.24, so a handle from 14.5 touches it.
    Line(cr, 14.5, 14.5, 20, 20);
}

void Target(cairo_t* cr, bool filled)
{
    cairo_arc(cr, 12, 12, 6.5, 0, 2 * M_PI);
    cairo_stroke(cr);
    Line(cr, 12, 2, 12, 7);
    Line(cr, 12, 17, 12, 22);
    Line(cr, 2, 12, 7, 12);
    Line(cr, 17, 12, 22, 12);
    if (filled) {
        cairo_arc(cr, 12, 12, 2.5, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

} // namespace

void DrawGlyph(cairo_t* cr, Glyph glyph, double x, double y, double size, Rgb colour)
{
    if (glyph == Glyph::None)
        return;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Scales the pen too: a width of 2 is 1 pixel at size 12 and 4 pixels at size 48.
    cairo_scale(cr, size / 24.0, size / 24.0);
    SetSource(cr, colour);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // No default case: a new Glyph value draws nothing until it gets a case here.
    switch (glyph) {
    case Glyph::None: break;
    case Glyph::Play: Triangle(cr, 7, 4, 20, 12, 7, 20); break;
    case Glyph::Pause:
        Box(cr, 6, 4.5, 4, 15, 1);
        Box(cr, 14, 4.5, 4, 15, 1);
        break;
    case Glyph::Stop: Box(cr, 6, 6, 12, 12, 1.5); break;
    case Glyph::Prev:
        // Prev and Next mirror each other about x = 12, so a change to one needs the same in the
        // other.
        Box(cr, 5, 5, 2.5, 14, 0.8);
        Triangle(cr, 19, 5, 9, 12, 19, 19);
        break;
    case Glyph::Next:
        Box(cr, 16.5, 5, 2.5, 14, 0.8);
        Triangle(cr, 5, 5, 15, 12, 5, 19);
        break;
    case Glyph::Folder:
        cairo_move_to(cr, 3, 7);
        cairo_line_to(cr, 3, 19);
        cairo_line_to(cr, 21, 19);
        cairo_line_to(cr, 21, 8.5);
        cairo_line_to(cr, 11.5, 8.5);
        cairo_line_to(cr, 9.5, 5.5);
        cairo_line_to(cr, 4.5, 5.5);
        cairo_close_path(cr);
        cairo_stroke(cr);
        Line(cr, 3, 11, 21, 11);
        break;
    case Glyph::Camera:
        RoundRectPath(cr, 3, 7.5, 18, 12, 2);
        cairo_stroke(cr);
        Box(cr, 8, 4.5, 8, 3, 1);
        cairo_arc(cr, 12, 13.5, 3.5, 0, 2 * M_PI);
        cairo_stroke(cr);
        break;
    case Glyph::Gear:
        for (int i = 0; i < 8; ++i) {
            // Eight teeth 45 degrees apart. For i = 2 the tooth runs from (12, 18) to (12, 21.5),
            // straight down since y grows downwards.
            const double a = i * M_PI / 4;
            cairo_set_line_width(cr, 3.2);
            // Butt caps give the teeth flat ends; round ones would add 1.6 units to each.
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
            Line(cr, 12 + 6 * std::cos(a), 12 + 6 * std::sin(a), 12 + 9.5 * std::cos(a), 12 + 9.5 * std::sin(a));
        }
        // Drawn after the teeth, the ring covers radius 4.8 to 7.2 and hides their inner ends at
        // radius 6.
        cairo_set_line_width(cr, 2.4);
        cairo_arc(cr, 12, 12, 6, 0, 2 * M_PI);
        cairo_stroke(cr);
        cairo_arc(cr, 12, 12, 2, 0, 2 * M_PI);
        cairo_fill(cr);
        break;
    case Glyph::Close:
        cairo_set_line_width(cr, 2.2);
        Line(cr, 6.5, 6.5, 17.5, 17.5);
        Line(cr, 17.5, 6.5, 6.5, 17.5);
        break;
    case Glyph::Minimise:
        cairo_set_line_width(cr, 2.2);
        Line(cr, 6, 16, 18, 16);
        break;
    case Glyph::FullScreen: Corners(cr, true); break;
    case Glyph::ReturnScreen: Corners(cr, false); break;
    case Glyph::Volume:
        Speaker(cr);
        // Angle 0 points right, so each arc opens 56.25 degrees above and below the speaker's
        // axis.
        cairo_arc(cr, 12, 12, 4.5, -M_PI / 3.2, M_PI / 3.2);
        cairo_stroke(cr);
        cairo_arc(cr, 12, 12, 8.5, -M_PI / 3.2, M_PI / 3.2);
        cairo_stroke(cr);
        break;
    case Glyph::Mute:
        Speaker(cr);
        Line(cr, 15, 9, 21, 15);
        Line(cr, 21, 9, 15, 15);
        break;
    case Glyph::RateReset:
        // Sweeps from -63 to 243 degrees and leaves a 54-degree gap centred on the top; the
        // arrowhead sits at the start, near (15.2, 5.8).
        cairo_arc(cr, 12, 12, 7, -M_PI * 0.35, M_PI * 1.35);
        cairo_stroke(cr);
        Triangle(cr, 15.5, 2.5, 20.5, 7.5, 13.5, 9);
        cairo_arc(cr, 12, 12, 1.8, 0, 2 * M_PI);
        cairo_fill(cr);
        break;
    case Glyph::ArrowLeft: Triangle(cr, 16, 4, 8, 12, 16, 20); break;
    case Glyph::ArrowRight: Triangle(cr, 8, 4, 16, 12, 8, 20); break;
    case Glyph::ArrowDown: Triangle(cr, 5, 9, 19, 9, 12, 17); break;
    case Glyph::Magnifier: Lens(cr); break;
    case Glyph::Layout1:
        RoundRectPath(cr, 3, 5, 18, 14, 1.5);
        cairo_stroke(cr);
        break;
    case Glyph::Layout2:
        RoundRectPath(cr, 6, 3, 12, 8, 1);
        cairo_stroke(cr);
        RoundRectPath(cr, 6, 13, 12, 8, 1);
        cairo_stroke(cr);
        break;
    case Glyph::Layout4:
        cairo_set_line_width(cr, 1.6);
        RoundRectPath(cr, 8.5, 4, 7, 6.5, 1);
        cairo_stroke(cr);
        for (int i = 0; i < 3; ++i) {
            // The boxes start at 1.5, 8.5 and 15.5 and share their edges; the middle one lies
            // right under the upper box.
            RoundRectPath(cr, 1.5 + i * 7, 13.5, 7, 6.5, 1);
            cairo_stroke(cr);
        }
        break;
    case Glyph::Target: Target(cr, true); break;
    case Glyph::TargetOff: Target(cr, false); break;
    case Glyph::Check:
        cairo_set_line_width(cr, 2.6);
        cairo_move_to(cr, 5, 12.5);
        cairo_line_to(cr, 10, 17.5);
        cairo_line_to(cr, 19.5, 6.5);
        cairo_stroke(cr);
        break;
    case Glyph::Marker: Triangle(cr, 4, 7, 20, 7, 12, 17); break;
    case Glyph::Refresh:
        cairo_arc(cr, 12, 12, 7, M_PI * 0.15, M_PI * 1.75);
        cairo_stroke(cr);
        Triangle(cr, 21, 4, 21, 11, 14.5, 9);
        break;
    case Glyph::Settings2:
        Line(cr, 4, 7, 20, 7);
        Line(cr, 4, 17, 20, 17);
        cairo_arc(cr, 9, 7, 2.5, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_arc(cr, 15, 17, 2.5, 0, 2 * M_PI);
        cairo_fill(cr);
        break;
    }
    cairo_restore(cr);
}

void DrawWordMark(cairo_t* cr, double x, double y, double h, Rgb colour, Rgb accent)
{
    // A lens ring, then six letters of straight strokes and arcs, each h/2 wide.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    const double u = h / 18.0;
    cairo_scale(cr, u, u);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    SetSource(cr, accent);
    cairo_arc(cr, 9, 9, 7.5, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_arc(cr, 9, 9, 3, 0, 2 * M_PI);
    cairo_fill(cr);
    SetSource(cr, colour);
    // Left edge of the letter being drawn. It moves from 24 to 96, and the last letter adds 8.5,
    // so the mark is 104.5 units wide, about 81 pixels for h = 14.
    double at = 24;
    const double top = 2.5;
    const double bottom = 15.5;
    // M
    cairo_move_to(cr, at, bottom);
    cairo_line_to(cr, at, top);
    cairo_line_to(cr, at + 5.5, 10);
    cairo_line_to(cr, at + 11, top);
    cairo_line_to(cr, at + 11, bottom);
    cairo_stroke(cr);
    at += 15;
    // O
    cairo_save(cr);
    // A unit circle stretched to 5.5 x 6.5, which reaches exactly from top to bottom.
    cairo_translate(cr, at + 5.5, 9);
    cairo_scale(cr, 5.5, 6.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path survives the restore while the scale does not, so the stroke has the same thickness
    // all round.
    cairo_restore(cr);
    cairo_stroke(cr);
    at += 15;
    // R
    cairo_move_to(cr, at, bottom);
    cairo_line_to(cr, at, top);
    cairo_line_to(cr, at + 6, top);
    // The bowl's centre is at y = 6, so the arc ends at 9.5, where the line back to the stem
    // starts.
    cairo_arc(cr, at + 6, top + 3.5, 3.5, -M_PI / 2, M_PI / 2);
    cairo_line_to(cr, at, top + 7);
    cairo_move_to(cr, at + 5, top + 7);
    cairo_line_to(cr, at + 10, bottom);
    cairo_stroke(cr);
    at += 14;
    // V
    cairo_move_to(cr, at, top);
    cairo_line_to(cr, at + 5.5, bottom);
    cairo_line_to(cr, at + 11, top);
    cairo_stroke(cr);
    at += 15;
    // E
    cairo_move_to(cr, at + 9, top);
    cairo_line_to(cr, at, top);
    cairo_line_to(cr, at, bottom);
    cairo_line_to(cr, at + 9, bottom);
    cairo_move_to(cr, at, 9);
    cairo_line_to(cr, at + 7, 9);
    cairo_stroke(cr);
    at += 13;
    // L
    cairo_move_to(cr, at, top);
    cairo_line_to(cr, at, bottom);
    cairo_line_to(cr, at + 8.5, bottom);
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace skingen
