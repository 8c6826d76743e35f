/*
 * Paints the skin's pictures onto a Canvas from Palette colours. Drawing starts by filling a
 * ground colour, since shapes are antialiased against it, and magenta corners are cut after the
 * shapes they trim; DrawSwatches and DrawLabelText instead add to a picture already there. Button
 * strips hold four state blocks side by side, which DrawButtonStrip clips and hands to the block
 * painter for the look. Window frame parts go by name: FramePieces lists names and sizes, and
 * DrawFramePiece chooses the painting from the name.
 */
#include "Images.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace skingen {

namespace {

constexpr double kFaceRadius = 4;

// The half-pixel inset puts the edge on the middle of the line that Outline draws, so the face
// stays within the outline's outer edge.
void Face(cairo_t* cr, double x, double y, double w, double h, Rgb colour)
{
    SetSource(cr, colour);
    RoundRectPath(cr, x + 0.5, y + 0.5, w - 1, h - 1, kFaceRadius);
    cairo_fill(cr);
}

// A 1-pixel stroke centred on half coordinates covers exactly one pixel column or row along the
// straight sides, where whole coordinates would blur over two.
void Outline(cairo_t* cr, double x, double y, double w, double h, Rgb colour)
{
    SetSource(cr, colour);
    cairo_set_line_width(cr, 1);
    RoundRectPath(cr, x + 0.5, y + 0.5, w - 1, h - 1, kFaceRadius);
    cairo_stroke(cr);
}

// Two pixels of margin on the shorter side, at most 24 overall: 20 x 30 gives 16, 40 x 32 gives
// 24.
double GlyphSize(double w, double h)
{
    return std::min(std::min(w, h) - 4, 24.0);
}

// States 1 and 2 use the palette's hover and pressed faces, state 3 a mixed one; state 0 paints no
// face, so the glyph stands on the surface the strip was filled with.
void IconBlock(cairo_t* cr, const Palette& p, Rgb surface, int state, Glyph glyph, double x, double w, double h)
{
    Rgb glyphColour = p.glyph;
    switch (state) {
    case 1:
        Face(cr, x, 0, w, h, p.hover);
        glyphColour = p.glyphHover;
        break;
    case 2:
        Face(cr, x, 0, w, h, p.pressed);
        glyphColour = kAccent;
        break;
    case 3:
        Face(cr, x, 0, w, h, Mix(surface, p.hover, 0.5));
        glyphColour = kAccent;
        break;
    default: break;
    }
    const double size = GlyphSize(w, h);
    const double shift = state == 2 ? 1 : 0;
    DrawGlyph(cr, glyph, x + (w - size) / 2 + shift, (h - size) / 2 + shift, size, glyphColour);
}

void PillBlock(cairo_t* cr, const Palette& p, Rgb surface, int state, double x, double w, double h)
{
    const Rgb faces[4] = { Mix(surface, p.hover, 0.45), p.hover, p.pressed, Mix(surface, kAccent2, 0.35) };
    Face(cr, x, 0, w, h, faces[state]);
    Outline(cr, x, 0, w, h, state == 3 ? kAccent2 : p.line);
}

void ToggleBlock(cairo_t* cr, const Palette& p, Rgb surface, int state, bool on, Glyph glyph, double x, double w, double h)
{
    // State 3 borrows the hover look, so the tinted face and kAccent2 edge of a plain pill do not
    // appear on a switch.
    PillBlock(cr, p, surface, state == 3 ? 1 : state, x, w, h);
    // The switch light on the left; the program writes the caption to its right.
    const double size = std::min(h - 8, 18.0);
    const double gx = x + 6 + (state == 2 ? 1 : 0);
    DrawGlyph(cr, glyph, gx, (h - size) / 2, size, on ? kAccent : p.textDim);
    SetSource(cr, on ? kAccent : p.line);
    RoundRectPath(cr, x + w - 12, h / 2 - 3, 6, 6, 3);
    cairo_fill(cr);
}

void TabBlock(cairo_t* cr, const Palette& p, int state, Glyph glyph, double x, double w, double h)
{
    const Rgb faces[4] = { p.line, p.hover, p.pressed, p.hover };
    cairo_save(cr);
    cairo_rectangle(cr, x, 0, w, h);
    cairo_clip(cr);
    SetSource(cr, faces[state]);
    RoundRectPath(cr, x, 0, w, h, 2);
    cairo_fill(cr);
    // Wider than the tab by one pixel on each side, which the clip above cuts off: a 10-pixel tab
    // gets a 12-pixel glyph.
    const double size = w + 2;
    DrawGlyph(cr, glyph, x + (w - size) / 2, (h - size) / 2, size, state == 2 ? kAccent : p.glyphHover);
    cairo_restore(cr);
}

} // namespace

void DrawButtonStrip(Canvas& canvas, const Palette& palette, Surface on, ButtonLook look, Glyph glyph)
{
    const Rgb surface = palette.On(on);
    canvas.Fill(surface);
    // Integer division keeps the blocks on whole pixels: a width of 122 gives blocks of 30, and
    // the last two columns keep the plain surface.
    const double w = canvas.Width() / 4;
    const double h = canvas.Height();
    cairo_t* cr = canvas.Cr();
    for (int state = 0; state < 4; ++state) {
        const double x = state * w;
        cairo_save(cr);
        cairo_rectangle(cr, x, 0, w, h);
        // Clipping can only narrow, so each state needs its own save and restore; without them the
        // second block would be left with an empty clip.
        cairo_clip(cr);
        switch (look) {
        case ButtonLook::Icon: IconBlock(cr, palette, surface, state, glyph, x, w, h); break;
        case ButtonLook::Pill: PillBlock(cr, palette, surface, state, x, w, h); break;
        // Uses the black palette and a fixed dark tone for mixing, whatever palette was passed;
        // the ground around the pill is still the surface filled above.
        case ButtonLook::DarkPill: PillBlock(cr, BlackPalette(), Rgb { 30, 30, 33 }, state, x, w, h); break;
        case ButtonLook::Toggle: ToggleBlock(cr, palette, surface, state, false, glyph, x, w, h); break;
        case ButtonLook::ToggleOn: ToggleBlock(cr, palette, surface, state, true, glyph, x, w, h); break;
        case ButtonLook::Tab: TabBlock(cr, palette, state, glyph, x, w, h); break;
        }
        cairo_restore(cr);
    }
}

void DrawLabelBack(Canvas& canvas, const Palette& palette, Surface on, Glyph picture, bool field)
{
    const Rgb surface = palette.On(on);
    canvas.Fill(surface);
    const double w = canvas.Width();
    const double h = canvas.Height();
    if (field) {
        // Values the code colours: a near-black field in every variant, edged to show the box.
        Face(canvas.Cr(), 0, 0, w, h, kField);
        Outline(canvas.Cr(), 0, 0, w, h, palette.border);
    }
    if (picture != Glyph::None) {
        const double size = std::min(w, h) - 2;
        DrawGlyph(canvas.Cr(), picture, (w - size) / 2, (h - size) / 2, size, kAccent2);
    }
}

void DrawCornerStrip(Canvas& canvas, const Palette& palette, Surface on)
{
    canvas.Fill(palette.On(on));
    // The window's outline continues beyond the strip's right and bottom edges.
    const double w = canvas.Width() + 20;
    // The extra 20 also moves three of the four rounded corners off the canvas, so the top left is
    // the only one drawn and cut.
    const double h = canvas.Height() + 20;
    cairo_t* cr = canvas.Cr();
    SetSource(cr, palette.line);
    cairo_set_line_width(cr, 1);
    RoundRectPath(cr, 0.5, 0.5, w - 1, h - 1, 6);
    cairo_stroke(cr);
    canvas.CutOutsideRoundRect(0, 0, w, h, 6);
}

void DrawSliderTrack(Canvas& canvas, const Palette& palette, Surface on, bool progress)
{
    canvas.Fill(palette.On(on));
    // The slider stretches the whole picture over its width: the bar runs edge to edge.
    canvas.FillRect(0, canvas.Height() / 2 - 2, canvas.Width(), 4, progress ? kAccent : palette.track);
}

void DrawSliderThumb(Canvas& canvas, const Palette& palette, Surface on)
{
    canvas.Fill(palette.On(on));
    const double w = canvas.Width() / 4;
    const double h = canvas.Height();
    cairo_t* cr = canvas.Cr();
    const Rgb rims[4] = { palette.glyph, palette.glyphHover, kAccent, kAccent };
    for (int state = 0; state < 4; ++state) {
        const double cx = state * w + w / 2;
        // One pixel of margin keeps the disc within its block without a clip: a 64 x 16 strip has
        // 16-pixel blocks and a radius of 7.
        const double r = std::min(w, h) / 2 - 1;
        SetSource(cr, rims[state]);
        cairo_arc(cr, cx, h / 2, r, 0, 2 * M_PI);
        cairo_fill(cr);
        SetSource(cr, state >= 2 ? palette.glyphHover : kAccent);
        cairo_arc(cr, cx, h / 2, r * 0.4, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void DrawChannelMarker(Canvas& canvas, const Palette& palette, Surface on)
{
    canvas.Fill(palette.On(on));
    const double w = canvas.Width();
    const double h = canvas.Height();
    cairo_t* cr = canvas.Cr();
    SetSource(cr, kAccent);
    RoundRectPath(cr, 2, 0, w - 4, 2, 1);
    cairo_fill(cr);
    cairo_move_to(cr, w / 2 - 4, 2);
    cairo_line_to(cr, w / 2 + 4, 2);
    cairo_line_to(cr, w / 2, h);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void DrawDialogBack(Canvas& canvas, const Palette& palette, int captionHeight)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    canvas.Fill(palette.box);
    canvas.FillRect(0, 0, w, captionHeight, palette.top);
    canvas.FillRect(0, captionHeight, w, 1, palette.line);
    cairo_t* cr = canvas.Cr();
    DrawWordMark(cr, 14, (captionHeight - 14) / 2.0, 14, palette.text, kAccent);
    SetSource(cr, palette.line);
    cairo_set_line_width(cr, 1);
    RoundRectPath(cr, 0.5, 0.5, w - 1, h - 1, 6);
    cairo_stroke(cr);
    canvas.CutOutsideRoundRect(0, 0, w, h, 6);
}

// The list is built on the first call and the reference stays valid afterwards. Every name, less
// an XP ending, needs a branch in DrawFramePiece, which also relies on these sizes for its fixed
// coordinates.
const std::vector<FramePiece>& FramePieces()
{
    static const std::vector<FramePiece> pieces {
        { "TopLeft", 3, 35 }, { "TopMiddle", 1, 35 }, { "TopRight", 3, 35 }, { "TopLogo", 214, 18 },
        { "MiddleLeft", 3, 1 }, { "MiddleVideo", 1, 1 }, { "MiddleCenter", 1, 1 }, { "MiddleRight", 3, 1 },
        { "MiddleLogo", 374, 212 }, { "MiddleFileList", 309, 1 }, { "SeekLeft", 2, 32 }, { "SeekMiddle", 1, 32 },
        { "SeekRight", 3, 32 }, { "BottomLeft", 4, 48 }, { "BottomMiddle", 1, 48 }, { "BottomRight", 13, 48 },
        { "MiniVideo", 309, 338 },
        { "TopLeftXP", 3, 35 }, { "TopRightXP", 3, 35 }, { "BottomLeftXP", 4, 48 }, { "BottomRightXP", 13, 48 },
    };
    return pieces;
}

namespace {

// Rows of the top bar: a lit first line, the bar, a separator as its last line.
void TopBar(Canvas& c, const Palette& p)
{
    c.Fill(p.top);
    c.FillRect(0, 0, c.Width(), 1, Lighter(p.top, 14));
    c.FillRect(0, c.Height() - 1, c.Width(), 1, p.line);
}

void BottomBar(Canvas& c, const Palette& p)
{
    c.Fill(p.bottom);
    c.FillRect(0, 0, c.Width(), 1, p.line);
}

void Grip(Canvas& c, const Palette& p)
{
    // Three diagonal rows of dots in the 13 x 13 corner the window resizes from.
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i <= row; ++i) {
            // Row 0 has one dot, 4 from the right and bottom; row 2 has three, at (10,4), (7,7)
            // and (4,10) from those edges, so the rows slant across the corner.
            const int x = c.Width() - 4 - (row - i) * 3;
            const int y = c.Height() - 4 - i * 3;
            c.FillRect(x - 1, y - 1, 2, 2, p.textDim);
        }
}

void MiniVideo(Canvas& c, const Palette& p)
{
    c.Fill(p.panel);
    // The magnifier's 300 x 300 view lies at (6, 37) of this piece; it gets a frame and a
    // faint lens while the magnifier is off.
    cairo_t* cr = c.Cr();
    SetSource(cr, p.line);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, 5.5, 36.5, 301, 301);
    cairo_stroke(cr);
    c.FillRect(6, 37, 300, 300, p.video);
    DrawGlyph(cr, Glyph::Magnifier, 156 - 24, 187 - 24, 48, Mix(p.video, p.textDim, 0.35));
    c.FillRect(0, 0, 1, c.Height(), p.line);
}

void MiddleLogo(Canvas& c, const Palette& p)
{
    c.Fill(p.video);
    const Rgb ink = Mix(p.video, Rgb { 235, 235, 235 }, 0.22);
    const Rgb accent = Mix(p.video, kAccent, 0.45);
    DrawWordMark(c.Cr(), (374 - 8.2 * 42) / 2, 106 - 21, 42, ink, accent);
    cairo_t* cr = c.Cr();
    SetSource(cr, Mix(p.video, Rgb { 235, 235, 235 }, 0.10));
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, 60, 150.5);
    cairo_line_to(cr, 314, 150.5);
    cairo_stroke(cr);
}

} // namespace

void DrawFramePiece(Canvas& c, const Palette& p, const std::string& property)
{
    const bool xp = property.size() > 2 && property.ends_with("XP");
    const std::string piece = xp ? property.substr(0, property.size() - 2) : property;
    if (piece == "TopLeft" || piece == "TopMiddle" || piece == "TopRight") {
        // The two corners are halves of one shape 6 wide and 70 tall, so the piece's inner side
        // and its bottom stay square. With radius 3 one pixel goes: (0,0) lies 3.54 from the
        // corner centre, while (1,0) at 2.92 stays.
        TopBar(c, p);
        // Before Vista no colour key applies: the corners stay square there.
        if (!xp && piece != "TopMiddle")
            c.CutOutsideRoundRect(piece == "TopLeft" ? 0 : -3, 0, 6, 70, 3);
        // Side line on the outermost column, rows 3 to 33: below the rounded corner and above the
        // separator in row 34.
        if (piece != "TopMiddle")
            c.FillRect(piece == "TopLeft" ? 0 : 2, 3, 1, 31, p.line);
    } else if (piece == "TopLogo") {
        c.Fill(p.top);
        DrawWordMark(c.Cr(), 0, 0, 18, p.text, kAccent);
    } else if (piece == "MiddleLeft" || piece == "MiddleRight") {
        c.Fill(p.top);
        c.FillRect(piece == "MiddleLeft" ? 0 : 2, 0, 1, 1, p.line);
    } else if (piece == "MiddleVideo") {
        c.Fill(p.video);
    } else if (piece == "MiddleCenter") {
        c.Fill(p.line);
    } else if (piece == "MiddleLogo") {
        MiddleLogo(c, p);
    } else if (piece == "MiddleFileList") {
        c.Fill(p.panel);
        c.FillRect(0, 0, 1, 1, p.line);
    } else if (piece == "MiniVideo") {
        MiniVideo(c, p);
    } else if (piece == "SeekLeft" || piece == "SeekMiddle" || piece == "SeekRight") {
        c.Fill(p.seek);
        c.FillRect(0, 0, c.Width(), 1, p.line);
    } else if (piece == "BottomLeft" || piece == "BottomMiddle" || piece == "BottomRight") {
        BottomBar(c, p);
        if (piece == "BottomRight")
            Grip(c, p);
        // The shape starts 10 above the piece and ends 6 beyond its inner side, so the lower outer
        // corner is the one rounded. Radius 4 cuts three pixels: (0,47), (1,47) and (0,46).
        if (!xp && piece == "BottomLeft")
            c.CutOutsideRoundRect(0, -10, 10, 58, 4);
        if (!xp && piece == "BottomRight")
            c.CutOutsideRoundRect(-10, -10, 23, 58, 4);
    } else {
        throw std::logic_error("unknown frame piece " + property);
    }
}

} // namespace skingen

namespace skingen {

// Paints no ground, so it belongs after the strip itself has been drawn. Each swatch is 11 x 11,
// 8.5 pixels into its block and centred on the height.
void DrawSwatches(Canvas& canvas, Rgb colour, bool lit)
{
    cairo_t* cr = canvas.Cr();
    const double w = canvas.Width() / 4.0;
    const double h = canvas.Height();
    for (int state = 0; state < 4; ++state) {
        const double x = state * w + 8;
        RoundRectPath(cr, x + 0.5, h / 2 - 5.5, 11, 11, 3);
        SetSource(cr, colour);
        if (lit) {
            cairo_fill(cr);
        } else {
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
    }
}

// y is the middle of the line, not the baseline: with ascent 12, descent 4 and y = 20 the baseline
// is 24 and the text spans 12 to 28.
void DrawLabelText(Canvas& canvas, const std::string& text, double x, double y, double size, Rgb colour, bool bold)
{
    cairo_t* cr = canvas.Cr();
    cairo_save(cr);
    cairo_select_font_face(cr, "NanumGothic", CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    // Grey antialiasing avoids coloured fringes, and with hinting off the letters keep their
    // outline shapes and unrounded widths.
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_font_extents_t extents;
    cairo_font_extents(cr, &extents);
    SetSource(cr, colour);
    cairo_move_to(cr, x, y + (extents.ascent - extents.descent) / 2);
    cairo_show_text(cr, text.c_str());
    // cairo_show_text leaves a current point after the text, and restore does not cover the path;
    // a later arc would be joined to it.
    cairo_new_path(cr);
    cairo_restore(cr);
}

} // namespace skingen
