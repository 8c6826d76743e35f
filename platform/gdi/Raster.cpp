/*
 * Does the pixel work of fills and copies on 32-bit canvases: raster operations, brush patterns,
 * and stretched, colour-keyed, alpha-blended and masked copies. Each drawing function writes the
 * row pieces that DrawScope::forEachSpan hands it and then reports its rectangle with touch. The
 * stretching functions turn signed extents into positive rectangles with mirror flags, then build
 * an index map for each axis, so the inner loops only look up a source column and skip those
 * marked -1. Converter translates pixels between monochrome and colour, and PatternSampler
 * supplies the brush pixel for a canvas position.
 */
#include "gdi/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace morvel::gdi {

// Works on all colour bits at once. The complements also set bits in the top byte, which is why
// the result is masked to 24 bits and made opaque at the end.
uint32_t Rop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d)
{
    uint32_t r;
    switch (code) {
    // The listed codes are shortcuts that give the same result as the table loop in the default
    // case.
    case 0x00: r = 0; break;
    case 0xFF: r = 0xFFFFFF; break;
    case 0xCC: r = s; break;
    case 0xF0: r = p; break;
    case 0xAA: r = d; break;
    case 0x88: r = s & d; break;
    case 0xEE: r = s | d; break;
    case 0x66: r = s ^ d; break;
    case 0x55: r = ~d; break;
    case 0x33: r = ~s; break;
    case 0x22: r = ~s & d; break;
    case 0x44: r = s & ~d; break;
    case 0xBB: r = ~s | d; break;
    case 0x5A: r = p ^ d; break;
    case 0xC0: r = p & s; break;
    default:
        // Bit i of the code is the result for pattern = bit 2, source = bit 1, dest = bit 0 of i.
        r = 0;
        // Each set bit adds one combination of the three inputs. Code 0xB8 has bits 3, 4, 5 and 7
        // set: 3 and 7 together give s & d, 4 and 5 give p & ~s, so the source chooses between
        // destination and pattern.
        for (int i = 0; i < 8; ++i) {
            if (code & (1 << i))
                r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
        }
    }
    return (r & 0xFFFFFF) | kOpaque;
}

uint32_t Rop2(int mode, uint32_t p, uint32_t d)
{
    if (mode == R2_COPYPEN)
        return p | kOpaque;
    // R2 codes minus one are truth tables: bit (pen << 1 | dest).
    unsigned table = static_cast<unsigned>(mode - 1) & 0xF;
    uint32_t r = 0;
    // For R2_XORPEN (7) the table is 6, bits 1 and 2: (~p & d) | (p & ~d), which is p ^ d.
    for (int i = 0; i < 4; ++i) {
        if (table & (1u << i))
            r |= ((i & 2) ? p : ~p) & ((i & 1) ? d : ~d);
    }
    return (r & 0xFFFFFF) | kOpaque;
}

namespace {

// Only exact white stays white; every other colour, however light, becomes black.
uint32_t ToMonochrome(uint32_t pixel) { return (pixel & 0xFFFFFF) == 0xFFFFFF ? kWhite : kBlack; }

// 8 x 8 hatch patterns, one byte per row, bit 7 leftmost.
constexpr uint8_t kHatches[6][8] = {
    { 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00 }, // horizontal
    { 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08 }, // vertical
    { 0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01 }, // forward diagonal
    { 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80 }, // backward diagonal
    { 0x08, 0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08 }, // cross
    { 0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81 }, // diagonal cross
};

std::shared_ptr<const Bitmap> HatchBitmap(int hatch, uint32_t fore, uint32_t back)
{
    auto bitmap = std::make_shared<Bitmap>(8, 8);
    // Hatch numbers outside the table are moved to the nearest valid one, which keeps the index in
    // range.
    const auto& rows = kHatches[std::clamp(hatch, 0, 5)];
    for (int y = 0; y < 8; ++y) {
        // Column x tests bit 7 - x, so a row byte of 0x08 sets column 4 alone.
        for (int x = 0; x < 8; ++x)
            bitmap->row(y)[x] = (rows[y] & (0x80 >> x)) ? fore : back;
    }
    return bitmap;
}

} // namespace

// Resolves the brush once, so that at() has little to do for each pixel. m_hold shares ownership
// of the bitmap and keeps it alive while m_pattern points to it.
PatternSampler::PatternSampler(const DeviceContext& dc, const DrawScope& scope, bool destMonochrome)
{
    const auto& state = dc.state();
    const Brush& brush = *state.brush;
    // The scope's origin is added because at() takes canvas coordinates, not device ones.
    m_origin = { state.brushOrg.x + scope.origin().x, state.brushOrg.y + scope.origin().y };
    switch (brush.style()) {
    case BS_NULL:
        m_null = true;
        break;
    case BS_HATCHED:
        m_hold = HatchBitmap(brush.hatch(), PixelFromColor(brush.color()), PixelFromColor(state.bkColor));
        m_pattern = m_hold.get();
        break;
    case BS_PATTERN:
        m_hold = brush.pattern();
        m_pattern = m_hold.get();
        if (m_pattern && m_pattern->isMonochrome()) {
            // Monochrome patterns draw 0 bits in the text colour and 1 bits in the background colour.
            m_fore = PixelFromColor(state.textColor);
            m_back = PixelFromColor(state.bkColor);
        }
        break;
    default:
        m_solid = PixelFromColor(dc.brushColor());
    }
    // A pattern without width or height would make at() divide by zero, so it is dropped and the
    // solid colour is used.
    if (m_pattern && (m_pattern->width() == 0 || m_pattern->height() == 0))
        m_pattern = nullptr;
    if (destMonochrome && !m_pattern)
        m_solid = ToMonochrome(m_solid);
}

uint32_t PatternSampler::at(int x, int y) const
{
    if (!m_pattern)
        return m_solid;
    int w = m_pattern->width();
    int h = m_pattern->height();
    // The remainder of a negative number is negative in C++, so the width is added and the
    // remainder taken again: an offset of -3 with width 8 gives -3, then 5, so the pattern repeats
    // evenly left of its origin too.
    int px = ((x - m_origin.x) % w + w) % w;
    int py = ((y - m_origin.y) % h + h) % h;
    uint32_t pixel = m_pattern->row(py)[px];
    if (m_pattern->isMonochrome())
        return pixel == kWhite ? m_back : m_fore;
    return pixel | kOpaque;
}

void FillPattern(DrawScope& scope, const RECT& r, const PatternSampler& pattern, uint8_t rop)
{
    // A null brush paints nothing, except with the three codes that ignore the pattern: invert
    // (0x55), black (0x00) and white (0xFF).
    if (pattern.isNull() && rop != 0x55 && rop != 0x00 && rop != 0xFF)
        return;
    const Canvas& c = scope.canvas();
    scope.forEachSpan(r, [&](int x0, int x1, int y) {
        uint32_t* row = c.row(y);
        // A solid copy needs neither the old destination nor a position, so one sample fills the
        // whole span.
        if (rop == 0xF0 && pattern.isSolid()) {
            std::fill(row + x0, row + x1, pattern.at(0, 0));
            return;
        }
        // There is no source in a fill, so it enters the operation as 0, as does a null brush.
        for (int x = x0; x < x1; ++x)
            row[x] = Rop3(rop, pattern.isNull() ? 0 : pattern.at(x, y), 0, row[x]);
    });
    scope.touch(r);
}

void FillWithBrush(DeviceContext& dc, DrawScope& scope, const RECT& deviceRect, uint8_t rop)
{
    PatternSampler pattern(dc, scope, dc.isMonochrome());
    FillPattern(scope, scope.toCanvas(deviceRect), pattern, rop);
}

namespace {

// For each destination column (or row), the source column it samples, or -1 outside the source.
// Nearest sampling takes the source pixel under the destination pixel's centre.
std::vector<int> SampleMap(int dstSize, int srcStart, int srcSize, bool mirror, int srcLimit)
{
    // Enlarging 2 columns to 4 gives 0, 0, 1, 1; shrinking 4 to 2 gives 1, 3. The 64-bit
    // arithmetic keeps the product from overflowing with large sizes.
    std::vector<int> map(dstSize);
    for (int i = 0; i < dstSize; ++i) {
        long long j = (2LL * i + 1) * srcSize / (2LL * dstSize);
        // Counts from the far end of the source part, so the 2-to-4 example becomes 1, 1, 0, 0.
        if (mirror)
            j = srcSize - 1 - j;
        int s = srcStart + static_cast<int>(j);
        map[i] = (s >= 0 && s < srcLimit) ? s : -1;
    }
    return map;
}

// Direction lives only in the mirror flags, so the sizes can be used directly as lengths and
// divisors.
struct Normalised {
    RECT dst;        // canvas rectangle, left < right
    int sx, sy, sw, sh; // source rectangle, positive size
    bool mirrorX, mirrorY;
};

bool Normalise(const StretchGeometry& g, Normalised& n)
{
    // An empty rectangle on either side means nothing to draw, and n is then left unset. Callers
    // must return on false; SmoothScale, for one, divides by the source size.
    if (g.dw == 0 || g.dh == 0 || g.sw == 0 || g.sh == 0)
        return false;
    // A negative extent reaches back from its start: dx = 50, dw = -20 covers 30 to 50.
    n.dst = { std::min(g.dx, g.dx + g.dw), std::min(g.dy, g.dy + g.dh), std::max(g.dx, g.dx + g.dw),
        std::max(g.dy, g.dy + g.dh) };
    n.sx = std::min(g.sx, g.sx + g.sw);
    n.sy = std::min(g.sy, g.sy + g.sh);
    n.sw = std::abs(g.sw);
    n.sh = std::abs(g.sh);
    // Negative extents on both sides cancel out, leaving an unmirrored copy.
    n.mirrorX = (g.dw < 0) != (g.sw < 0);
    n.mirrorY = (g.dh < 0) != (g.sh < 0);
    return true;
}

// Converts a source pixel into the destination's format.
class Converter {
public:
    // The mode is fixed for the whole copy. From monochrome, white takes the target's background
    // colour and the rest its text colour; to monochrome, pixels in the source's background colour
    // become white and all others black.
    Converter(const BlitSource& s, const BlitTarget& t)
    {
        if (s.monochrome && !t.monochrome) {
            m_mode = Mode::FromMono;
            m_one = PixelFromColor(t.bkColor);
            m_zero = PixelFromColor(t.textColor);
        } else if (!s.monochrome && t.monochrome) {
            m_mode = Mode::ToMono;
            m_key = PixelFromColor(s.bkColor) & 0xFFFFFF;
        }
    }
    // True when conversion does no more than set the opaque bits, which lets callers use a tighter
    // loop.
    bool identity() const { return m_mode == Mode::Same; }
    uint32_t operator()(uint32_t p) const
    {
        switch (m_mode) {
        case Mode::FromMono: return p == kWhite ? m_one : m_zero;
        case Mode::ToMono: return (p & 0xFFFFFF) == m_key ? kWhite : kBlack;
        default: return p | kOpaque;
        }
    }

private:
    enum class Mode { Same, FromMono, ToMono } m_mode { Mode::Same };
    uint32_t m_one { kWhite }, m_zero { kBlack }, m_key { 0 };
};

// A dst-sized copy of the source scaled with cairo's smoothing filter (HALFTONE).
std::vector<uint32_t> SmoothScale(const BlitSource& s, const Normalised& n)
{
    int dw = n.dst.right - n.dst.left;
    int dh = n.dst.bottom - n.dst.top;
    std::vector<uint32_t> out(static_cast<size_t>(dw) * dh, kBlack);
    // cairo wants a non-const pointer, but this surface is only read. Both surfaces work directly
    // on the given memory, without a copy, and strides are passed in bytes, hence the factor 4.
    cairo_surface_t* src = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(s.pixels)), CAIRO_FORMAT_ARGB32, s.width, s.height, s.stride * 4);
    cairo_surface_t* dst = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(out.data()), CAIRO_FORMAT_ARGB32, dw, dh, dw * 4);
    cairo_t* cr = cairo_create(dst);
    // For a mirrored axis the origin moves to the far edge and the scale turns negative: at width
    // 100, source column 0 lands at 100 and the last edge at 0.
    cairo_translate(cr, n.mirrorX ? dw : 0, n.mirrorY ? dh : 0);
    cairo_scale(cr, (n.mirrorX ? -1.0 : 1.0) * dw / n.sw, (n.mirrorY ? -1.0 : 1.0) * dh / n.sh);
    // Shifts the source so that its part starts at the origin of the rectangle filled below.
    cairo_set_source_surface(cr, src, -n.sx, -n.sy);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Repeats the edge pixels outward, so that the filter does not mix transparency into the
    // borders.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    // Replaces the black starting pixels instead of blending over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_rectangle(cr, 0, 0, n.sw, n.sh);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(dst);
    cairo_surface_destroy(src);
    return out;
}

} // namespace

void StretchRop(DrawScope& scope, const BlitTarget& target, const StretchGeometry& g, const BlitSource* source,
    const PatternSampler* pattern, DWORD rop, StretchFilter filter)
{
    Normalised n;
    // The operation code sits in bits 16 to 23 of the rop: SRCCOPY, 0x00CC0020, gives 0xCC.
    uint8_t code = static_cast<uint8_t>(rop >> 16);
    // An input matters if flipping its index bit changes the result. Source pairs are bits i and i
    // + 2, pattern pairs i and i + 4. For 0xF0 the first test gives 0 and the second 0x0F: pattern
    // only.
    bool usesSource = ((code >> 2) ^ code) & 0x33;
    bool usesPattern = ((code >> 4) ^ code) & 0x0F;
    // Without a source this is a plain fill. The rectangle is ordered by hand, because Normalise
    // would refuse a source size of 0, which is harmless here.
    if (!usesSource) {
        RECT r { g.dx, g.dy, g.dx + g.dw, g.dy + g.dh };
        if (r.left > r.right)
            std::swap(r.left, r.right);
        if (r.top > r.bottom)
            std::swap(r.top, r.bottom);
        // A solid black sampler stands in when the code needs no pattern or none was given.
        PatternSampler none(kBlack);
        FillPattern(scope, r, usesPattern && pattern ? *pattern : none, code);
        return;
    }
    if (!source || !Normalise(g, n))
        return;
    // A missing or null pattern enters the operation as 0 in the loop below.
    if (usesPattern && (!pattern || pattern->isNull()))
        usesPattern = false;

    const Canvas& c = scope.canvas();
    Converter convert(*source, target);
    int dw = n.dst.right - n.dst.left;
    int dh = n.dst.bottom - n.dst.top;

    BlitSource scaled = *source;
    std::vector<uint32_t> smooth;
    std::vector<int> xs, ys;
    // Monochrome sources are never smoothed: Converter matches white exactly, so blended greys
    // would all turn into the text colour.
    bool direct = filter == StretchFilter::Smooth && !source->monochrome && (dw != n.sw || dh != n.sh);
    if (direct) {
        // scaled points into smooth, so that vector has to live until the spans are done. Scaling
        // and mirroring are finished at this point, so the maps become one to one.
        smooth = SmoothScale(*source, n);
        scaled = { smooth.data(), dw, dh, dw, false, source->bkColor };
        xs = SampleMap(dw, 0, dw, false, dw);
        ys = SampleMap(dh, 0, dh, false, dh);
    } else {
        xs = SampleMap(dw, n.sx, n.sw, n.mirrorX, source->width);
        ys = SampleMap(dh, n.sy, n.sh, n.mirrorY, source->height);
    }

    // Copies without stretching read the source row straight, the common case of every blit.
    bool unscaled = !direct && dw == n.sw && !n.mirrorX;
    // The source column for x is x + shift. With the destination at 10 and the source at 4, shift
    // is -6 and x = 10 reads column 4.
    int shift = n.sx - n.dst.left;
    bool copy = code == 0xCC;
    scope.forEachSpan(n.dst, [&](int x0, int x1, int y) {
        // The maps have entries for n.dst alone, so the spans must stay inside that rectangle.
        int sy = ys[y - n.dst.top];
        if (sy < 0)
            return;
        const uint32_t* srow = scaled.row(sy);
        uint32_t* drow = c.row(y);
        // Moved back by the left edge so that canvas x can index it directly.
        const int* map = xs.data() - n.dst.left;
        if (copy && unscaled) {
            // Limits the span to columns the source has, which replaces the -1 test for each
            // pixel.
            int from = std::max(x0, -shift);
            int to = std::min(x1, scaled.width - shift);
            if (convert.identity()) {
                for (int x = from; x < to; ++x)
                    drow[x] = srow[x + shift] | kOpaque;
            } else {
                for (int x = from; x < to; ++x)
                    drow[x] = convert(srow[x + shift]);
            }
            return;
        }
        // A stretched or mirrored copy still needs no pattern or old destination, so it avoids
        // Rop3.
        if (copy) {
            for (int x = x0; x < x1; ++x) {
                int sx = map[x];
                if (sx >= 0)
                    drow[x] = convert(srow[sx]);
            }
            return;
        }
        for (int x = x0; x < x1; ++x) {
            int sx = map[x];
            if (sx < 0)
                continue;
            uint32_t p = usesPattern ? pattern->at(x, y) : 0;
            // The source is converted first, so the operation works on pixels in the destination's
            // format.
            uint32_t result = Rop3(code, p, convert(srow[sx]), drow[x]);
            // The operation can mix a colour pattern into a monochrome target, so the result is
            // reduced to black or white again.
            drow[x] = target.monochrome ? ToMonochrome(result) : result;
        }
    });
    scope.touch(n.dst);
}

void StretchKeyed(DrawScope& scope, const BlitTarget& target, const StretchGeometry& g, const BlitSource& source, COLORREF key)
{
    Normalised n;
    if (!Normalise(g, n))
        return;
    const Canvas& c = scope.canvas();
    Converter convert(source, target);
    // The top byte is left out of the comparison, so a pixel's alpha cannot keep it from matching
    // the key.
    uint32_t keyPixel = PixelFromColor(key) & 0xFFFFFF;
    int dw = n.dst.right - n.dst.left;
    auto xs = SampleMap(dw, n.sx, n.sw, n.mirrorX, source.width);
    auto ys = SampleMap(n.dst.bottom - n.dst.top, n.sy, n.sh, n.mirrorY, source.height);
    // The fast loop stores source pixels as they are, so it also requires that no format
    // conversion is due.
    bool unscaled = dw == n.sw && !n.mirrorX && convert.identity();
    int shift = n.sx - n.dst.left;
    scope.forEachSpan(n.dst, [&](int x0, int x1, int y) {
        int sy = ys[y - n.dst.top];
        if (sy < 0)
            return;
        const uint32_t* srow = source.row(sy);
        uint32_t* drow = c.row(y);
        if (unscaled) {
            int from = std::max(x0, -shift);
            int to = std::min(x1, source.width - shift);
            for (int x = from; x < to; ++x) {
                uint32_t s = srow[x + shift];
                if ((s & 0xFFFFFF) != keyPixel)
                    drow[x] = s | kOpaque;
            }
            return;
        }
        const int* map = xs.data() - n.dst.left;
        for (int x = x0; x < x1; ++x) {
            int sx = map[x];
            if (sx < 0)
                continue;
            // The key is compared on the stretched source pixels, before any format conversion.
            uint32_t s = srow[sx];
            if ((s & 0xFFFFFF) != keyPixel)
                drow[x] = convert(s);
        }
    });
    scope.touch(n.dst);
}

void StretchAlpha(DrawScope& scope, const StretchGeometry& g, const BlitSource& source, BYTE constantAlpha, bool sourceAlpha)
{
    Normalised n;
    if (!Normalise(g, n))
        return;
    const Canvas& c = scope.canvas();
    auto xs = SampleMap(n.dst.right - n.dst.left, n.sx, n.sw, n.mirrorX, source.width);
    auto ys = SampleMap(n.dst.bottom - n.dst.top, n.sy, n.sh, n.mirrorY, source.height);
    const unsigned sca = constantAlpha;
    scope.forEachSpan(n.dst, [&](int x0, int x1, int y) {
        int sy = ys[y - n.dst.top];
        if (sy < 0)
            return;
        const uint32_t* srow = source.row(sy);
        uint32_t* drow = c.row(y);
        const int* map = xs.data() - n.dst.left;
        for (int x = x0; x < x1; ++x) {
            int sx = map[x];
            if (sx < 0)
                continue;
            uint32_t s = srow[sx];
            uint32_t d = drow[x];
            // Source pixels are premultiplied: dst = src * sca + dst * (1 - srcAlpha * sca).
            unsigned a = sourceAlpha ? (s >> 24) : 255;
            // The source's real weight, rounded: alpha 128 with a constant of 128 gives (16384 +
            // 127) / 255 = 64, so the destination keeps 191 parts of 255.
            unsigned effective = (a * sca + 127) / 255;
            uint32_t out = kOpaque;
            for (int shift = 0; shift < 24; shift += 8) {
                unsigned sc = (s >> shift) & 0xFF;
                unsigned dc = (d >> shift) & 0xFF;
                // The source is multiplied by the constant alone, as its own alpha is already in
                // the colour. Source 100 at alpha 128 over 50, constant 255: (25500 + 50 * 127 +
                // 127) / 255 = 125.
                unsigned v = (sc * sca + dc * (255 - effective) + 127) / 255;
                // A colour value larger than its alpha can push the sum past 255; the limit stops
                // it from spilling into the next channel.
                out |= std::min(v, 255u) << shift;
            }
            drow[x] = out;
        }
    });
    scope.touch(n.dst);
}

void MaskRop(DrawScope& scope, const BlitTarget& target, int dx, int dy, int w, int h, const BlitSource* source, int sx,
    int sy, const BlitSource& mask, int mx, int my, const PatternSampler* pattern, DWORD rop4)
{
    if (w <= 0 || h <= 0)
        return;
    // Two operation codes are packed into rop4: bits 16 to 23 apply where the mask is white, bits
    // 24 to 31 elsewhere.
    uint8_t fore = static_cast<uint8_t>(rop4 >> 16);
    uint8_t back = static_cast<uint8_t>(rop4 >> 24);
    const Canvas& c = scope.canvas();
    // Optional because a Converter can only be built from a source; it is used only where a source
    // row exists.
    std::optional<Converter> convert;
    if (source)
        convert.emplace(*source, target);
    RECT r { dx, dy, dx + w, dy + h };
    // The skin's keyed copy: keep the destination under set mask bits, copy the source elsewhere.
    if (fore == 0xAA && back == 0xCC && source && convert->identity()) {
        scope.forEachSpan(r, [&](int x0, int x1, int y) {
            int mrow = my + (y - dy);
            int srow = sy + (y - dy);
            if (mrow < 0 || mrow >= mask.height || srow < 0 || srow >= source->height)
                return;
            // The row pointers are offset so that canvas x indexes mask and source directly. They
            // are only valid within the from and to limits below, which keep x inside the span,
            // the mask and the source.
            const uint32_t* m = mask.row(mrow) + mx - dx;
            const uint32_t* s = source->row(srow) + sx - dx;
            uint32_t* d = c.row(y);
            int from = std::max({ x0, dx - mx, dx - sx });
            int to = std::min({ x1, dx - mx + mask.width, dx - sx + source->width });
            for (int x = from; x < to; ++x) {
                if ((m[x] & 0xFFFFFF) != 0xFFFFFF)
                    d[x] = s[x] | kOpaque;
            }
        });
        scope.touch(r);
        return;
    }
    scope.forEachSpan(r, [&](int x0, int x1, int y) {
        int mrow = my + (y - dy);
        int srow = sy + (y - dy);
        if (mrow < 0 || mrow >= mask.height)
            return;
        const uint32_t* m = mask.row(mrow);
        // A source row that does not exist becomes null, and its pixels count as 0 below. Pixels
        // outside the mask, by contrast, are left as they are.
        const uint32_t* s = source && srow >= 0 && srow < source->height ? source->row(srow) : nullptr;
        uint32_t* d = c.row(y);
        for (int x = x0; x < x1; ++x) {
            int mcol = mx + (x - dx);
            int scol = sx + (x - dx);
            if (mcol < 0 || mcol >= mask.width)
                continue;
            bool maskBit = (m[mcol] & 0xFFFFFF) == 0xFFFFFF;
            uint8_t code = maskBit ? fore : back;
            // Code 0xAA keeps the destination, so the pixel needs no further work.
            if (code == 0xAA)
                continue;
            uint32_t sp = 0;
            if (s && scol >= 0 && scol < source->width)
                sp = (*convert)(s[scol]);
            uint32_t p = pattern && !pattern->isNull() ? pattern->at(x, y) : 0;
            // A plain copy skips Rop3, which would give the same colour. As in StretchRop, a
            // monochrome target gets its result reduced to black or white.
            uint32_t result = code == 0xCC ? (sp | kOpaque) : Rop3(code, p, sp, d[x]);
            d[x] = target.monochrome ? ToMonochrome(result) : result;
        }
    });
    scope.touch(r);
}

} // namespace morvel::gdi
