/*
 * Fills one triangle at a time on a 32-bit surface. DrawTriangle turns the vertices to one
 * winding, sets up edges and attribute planes once, then finds the covered span of each row. A
 * span is either copied straight from a texture row or shaded pixel by pixel: Sampler fetches the
 * texel, Combine works out each channel from texture and diffuse, and Shade blends the result with
 * the pixel already there. Nothing is kept between calls, and since blending reads the target, the
 * order of triangles matters.
 */
#include "d3d9/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace morvel::d3d9 {

namespace {

// Channels are plain ints, so products and sums have headroom beyond 255. Pointers to these
// members let one function serve all four channels.
struct Rgba {
    int r, g, b, a;
};

Rgba Unpack(uint32_t argb) { return { int(argb >> 16) & 0xFF, int(argb >> 8) & 0xFF, int(argb) & 0xFF, int(argb >> 24) }; }

// Nothing is masked here, so a channel outside 0 to 255 would spill into its neighbour; callers
// clamp first.
uint32_t Pack(Rgba c) { return uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b); }

// Multiplies two 0 to 255 values as fractions of 255, rounding to nearest: 255 by 255 stays 255,
// and 128 by 128 gives 16511 / 255 = 64.
int Mul255(int a, int b) { return (a * b + 127) / 255; }

class Sampler {
public:
    // Any filter other than D3DTEXF_LINEAR samples points. Without a texture the sizes stay 0, so
    // sample() must return before it reaches texel().
    Sampler(Surface* texture, D3DTEXTUREFILTERTYPE filter) : m_texture(texture), m_linear(filter == D3DTEXF_LINEAR)
    {
        if (texture) {
            m_width = texture->width();
            m_height = texture->height();
            m_opaque = !texture->format().hasAlpha;
        }
    }

    Rgba sample(double u, double v) const
    {
        if (!m_texture)
            return { 255, 255, 255, 255 };
        double x = u * m_width, y = v * m_height;
        if (!m_linear)
            return texel(int(std::floor(x)), int(std::floor(y)));
        // Texel centres sit at half coordinates, so the shift makes whole numbers mean centres.
        // With width 4 and u = 0.5, x goes from 2 to 1.5, an equal mix of texels 1 and 2.
        x -= 0.5, y -= 0.5;
        int x0 = int(std::floor(x)), y0 = int(std::floor(y));
        int fx = int((x - x0) * 256), fy = int((y - y0) * 256);
        Rgba p00 = texel(x0, y0), p10 = texel(x0 + 1, y0), p01 = texel(x0, y0 + 1), p11 = texel(x0 + 1, y0 + 1);
        auto mix = [&](int c00, int c10, int c01, int c11) {
            int top = c00 * (256 - fx) + c10 * fx, bottom = c01 * (256 - fx) + c11 * fx;
            // Each pass has weights that sum to 256, so the total scale is 65536; the shift
            // removes it and the added half rounds to nearest.
            return (top * (256 - fy) + bottom * fy + (1 << 15)) >> 16;
        };
        return { mix(p00.r, p10.r, p01.r, p11.r), mix(p00.g, p10.g, p01.g, p11.g), mix(p00.b, p10.b, p01.b, p11.b),
            mix(p00.a, p10.a, p01.a, p11.a) };
    }

    // Texture addresses clamp to the edge.
    Rgba texel(int x, int y) const
    {
        x = std::clamp(x, 0, m_width - 1);
        y = std::clamp(y, 0, m_height - 1);
        Rgba c = Unpack(m_texture->readRow32(y)[x]);
        // Without an alpha channel the top byte can hold anything, so it must not reach the
        // combiner.
        if (m_opaque)
            c.a = 255;
        return c;
    }

    Surface* texture() const { return m_texture; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool opaque() const { return m_opaque; }
    bool linear() const { return m_linear; }

private:
    Surface* m_texture { nullptr };
    bool m_linear { false };
    int m_width { 0 };
    int m_height { 0 };
    bool m_opaque { true };
};

int Argument(DWORD argument, const Rgba& texture, const Rgba& diffuse, int Rgba::* channel)
{
    // Only the low four bits select the source; modifier flags above them have no effect. With a
    // single stage, CURRENT is the same as DIFFUSE.
    switch (argument & 0xF) {
    case D3DTA_TEXTURE:
        return texture.*channel;
    case D3DTA_DIFFUSE:
    case D3DTA_CURRENT:
        return diffuse.*channel;
    case D3DTA_TFACTOR:
        // PipelineState carries no texture factor, so it reads as white.
        return 255;
    default: // specular is black, as no lighting runs
        return channel == &Rgba::a ? 255 : 0;
    }
}

int Combine(DWORD op, DWORD arg1, DWORD arg2, const Rgba& texture, const Rgba& diffuse, int Rgba::* channel)
{
    switch (op) {
    case D3DTOP_SELECTARG1:
        return Argument(arg1, texture, diffuse, channel);
    case D3DTOP_SELECTARG2:
        return Argument(arg2, texture, diffuse, channel);
    case D3DTOP_MODULATE:
        return Mul255(Argument(arg1, texture, diffuse, channel), Argument(arg2, texture, diffuse, channel));
    // Any other operation, D3DTOP_DISABLE included, passes diffuse through.
    default:
        return diffuse.*channel;
    }
}

int BlendFactor(DWORD blend, int sourceAlpha)
{
    switch (blend) {
    case D3DBLEND_ZERO:
        return 0;
    case D3DBLEND_SRCALPHA:
        return sourceAlpha;
    case D3DBLEND_INVSRCALPHA:
        return 255 - sourceAlpha;
    // D3DBLEND_ONE lands here, as does any blend mode not listed above.
    default:
        return 255;
    }
}

uint32_t Shade(const PipelineState& state, const Rgba& texture, const Rgba& diffuse, uint32_t destination, bool keepAlpha)
{
    Rgba out;
    for (int Rgba::* channel : { &Rgba::r, &Rgba::g, &Rgba::b })
        out.*channel = Combine(state.colorOp, state.colorArg1, state.colorArg2, texture, diffuse, channel);
    out.a = Combine(state.alphaOp, state.alphaArg1, state.alphaArg2, texture, diffuse, &Rgba::a);
    if (state.blend) {
        Rgba dst = Unpack(destination);
        // Both factors are taken before the loop, because its last step overwrites out.a. At alpha
        // 128, 200 over 100 gives 100 + 50 = 150.
        int s = BlendFactor(state.sourceBlend, out.a), d = BlendFactor(state.destinationBlend, out.a);
        for (int Rgba::* channel : { &Rgba::r, &Rgba::g, &Rgba::b, &Rgba::a })
            out.*channel = std::min(255, Mul255(out.*channel, s) + Mul255(dst.*channel, d));
    }
    if (!keepAlpha)
        out.a = 255;
    return Pack(out);
}

// Twice the signed area of a, b and the point: positive when the three run clockwise in y-down
// pixels, zero on the line. For (0,0), (4,0), (0,4) it is 16.
double Edge(const ScreenVertex& a, const ScreenVertex& b, double x, double y)
{
    return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

// With clockwise winding in y-down pixels, a top edge runs exactly horizontally to the right and a
// left edge runs upwards.
bool IsTopLeft(const ScreenVertex& a, const ScreenVertex& b)
{
    // Two triangles of the same winding run along a shared edge in opposite directions, so exactly
    // one of them owns the centres on it. That leaves no gap and blends no pixel twice.
    return (a.y == b.y && b.x > a.x) || b.y < a.y;
}

} // namespace

void DrawTriangle(Surface& target, Surface* texture, const ScreenVertex& a, const ScreenVertex& b0,
    const ScreenVertex& c0, const PipelineState& state)
{
    double area = Edge(a, b0, c0.x, c0.y);
    // The area divides the planes and weights below, and NaN would slip past the comparison with
    // zero.
    if (area == 0 || !std::isfinite(area))
        return;
    // Culling is off: every triangle is drawn, turned to one winding first.
    const ScreenVertex& b = area > 0 ? b0 : c0;
    const ScreenVertex& c = area > 0 ? c0 : b0;
    // Swapping two vertices only flips the sign, so the absolute value is the area of the
    // reordered triangle.
    area = std::abs(area);

    // Edge i lies opposite vertex i and has the interior on its positive side.
    const ScreenVertex* edges[3][2] = { { &b, &c }, { &c, &a }, { &a, &b } };
    bool topLeft[3];
    for (int i = 0; i < 3; ++i)
        topLeft[i] = IsTopLeft(*edges[i][0], *edges[i][1]);

    auto covers = [&](double x, double y) {
        for (int i = 0; i < 3; ++i) {
            double e = Edge(*edges[i][0], *edges[i][1], x, y);
            if (e < 0 || (e == 0 && !topLeft[i]))
                return false;
        }
        return true;
    };

    // A default PipelineState has an empty clip, so nothing is drawn until the caller sets one.
    // Clipping to the target keeps the row writes below in bounds.
    RECT bounds = state.clip;
    bounds.left = std::max<LONG>(bounds.left, 0);
    bounds.top = std::max<LONG>(bounds.top, 0);
    bounds.right = std::min<LONG>(bounds.right, target.width());
    bounds.bottom = std::min<LONG>(bounds.bottom, target.height());
    double minX = std::min({ a.x, b.x, c.x }), maxX = std::max({ a.x, b.x, c.x });
    double minY = std::min({ a.y, b.y, c.y }), maxY = std::max({ a.y, b.y, c.y });
    // The box is deliberately a little too wide; covers() decides on the pixels at its rim.
    int x0 = std::max<int>(bounds.left, int(std::floor(minX - 0.5)));
    int x1 = std::min<int>(bounds.right, int(std::ceil(maxX + 0.5)));
    int y0 = std::max<int>(bounds.top, int(std::floor(minY - 0.5)));
    int y1 = std::min<int>(bounds.bottom, int(std::ceil(maxY + 0.5)));
    if (x0 >= x1 || y0 >= y1)
        return;

    // Attributes are planes over the triangle: value = base + dx * x + dy * y.
    auto plane = [&](double ScreenVertex::* attribute, double& base, double& dx, double& dy) {
        // Solves the plane from the differences along a-b and a-c. For (0,0), (4,0), (0,4) with u
        // of 0, 1, 0, dx is 4 / 16 = 0.25, so pixel 1 samples u at 0.375, the centre of texel 1 of
        // 4.
        double va = a.*attribute, vb = b.*attribute, vc = c.*attribute;
        dx = ((vb - va) * (c.y - a.y) - (vc - va) * (b.y - a.y)) / area;
        dy = ((vc - va) * (b.x - a.x) - (vb - va) * (c.x - a.x)) / area;
        base = va - dx * a.x - dy * a.y;
    };
    double u0, dudx, dudy, v0, dvdx, dvdy;
    plane(&ScreenVertex::u, u0, dudx, dudy);
    plane(&ScreenVertex::v, v0, dvdx, dvdy);

    Sampler sampler(texture, state.filter);
    const Rgba colors[3] = { Unpack(a.diffuse), Unpack(b.diffuse), Unpack(c.diffuse) };
    bool flatDiffuse = a.diffuse == b.diffuse && b.diffuse == c.diffuse;
    bool keepAlpha = target.format().hasAlpha;

    // A picture copied texel for texel: opaque texture, colour from the texture alone, no change of
    // scale along the row (mirrored rows step backwards).
    // Vertices pass through float matrices, so "one to one" holds to float precision only.
    constexpr double kSlack = 1e-5;
    // A v that is constant along the row means one source row is enough. Blending is allowed only
    // where it changes nothing: texture and diffuse alpha are both 255, so the source counts fully
    // and the destination not at all.
    bool copyRows = texture && sampler.opaque() && std::abs(dvdx * sampler.height()) < kSlack
        && std::abs(std::abs(dudx * sampler.width()) - 1) < kSlack
        && state.colorOp == D3DTOP_SELECTARG1 && (state.colorArg1 & 0xF) == D3DTA_TEXTURE && flatDiffuse
        && (!state.blend
            || (state.sourceBlend == D3DBLEND_SRCALPHA && state.destinationBlend == D3DBLEND_INVSRCALPHA
                && colors[0].a == 255
                && (state.alphaOp == D3DTOP_MODULATE || state.alphaOp == D3DTOP_SELECTARG1)));

    for (int y = y0; y < y1; ++y) {
        double cy = y + 0.5;
        // Each edge bounds the row on one side; the exact test then settles the pixel at either end.
        double low = x0, high = x1;
        for (int i = 0; i < 3; ++i) {
            const ScreenVertex &from = *edges[i][0], &to = *edges[i][1];
            // Edge at this row's centre, rewritten as slope * x + offset. It crosses zero at
            // -offset / slope, a left bound if rising and a right bound if falling; a horizontal
            // edge accepts or rejects the whole row.
            double slope = -(to.y - from.y), offset = (to.x - from.x) * (cy - from.y) + (to.y - from.y) * from.x;
            if (slope > 0)
                low = std::max(low, -offset / slope);
            else if (slope < 0)
                high = std::min(high, -offset / slope);
            else if (offset < 0)
                high = low;
        }
        // Starts up to a pixel outside to absorb rounding in the division. With low at 10, left
        // starts at 9, and covers() moves it to 10.
        int left = std::max(x0, int(std::floor(low - 0.5)));
        int right = std::min(x1, int(std::ceil(high + 0.5)));
        while (left < right && !covers(left + 0.5, cy))
            ++left;
        while (right > left && !covers(right - 0.5, cy))
            --right;
        if (left >= right)
            continue;
        uint32_t* row = target.row32(y);

        if (copyRows) {
            double u = u0 + dudx * (left + 0.5) + dudy * cy, v = v0 + dvdy * cy;
            double texelX = u * sampler.width();
            int tx = int(std::floor(texelX));
            // Linear filtering of a one-to-one row falls on texel centres and equals point sampling.
            bool onCentres = !sampler.linear() || std::abs(texelX - tx - 0.5) < 1e-6;
            int ty = std::clamp(int(std::floor(v * sampler.height())), 0, sampler.height() - 1);
            int step = dudx > 0 ? 1 : -1;
            int last = tx + step * (right - left - 1);
            // The copies below index the source directly, without the clamping texel() does, so a
            // row reaching past either side goes to the per-pixel loop. Mirrored, tx = 7 over 8
            // pixels ends at last = 0.
            if (onCentres && std::min(tx, last) >= 0 && std::max(tx, last) < sampler.width()) {
                const uint32_t* source = texture->readRow32(ty);
                uint32_t* out = row + left;
                if (step > 0 && !keepAlpha) {
                    // The X byte of an X8R8G8B8 target means nothing, so the row is a plain copy.
                    std::memcpy(out, source + tx, size_t(right - left) * 4);
                } else if (step > 0) {
                    // This target keeps alpha, but the texture's top byte has no meaning, so it is
                    // forced to 255.
                    for (int i = 0; i < right - left; ++i)
                        out[i] = source[tx + i] | 0xFF000000;
                } else {
                    for (int i = 0; i < right - left; ++i)
                        out[i] = source[tx - i] | 0xFF000000;
                }
                continue;
            }
        }

        for (int x = left; x < right; ++x) {
            double px = x + 0.5;
            double u = u0 + dudx * px + dudy * cy, v = v0 + dvdx * px + dvdy * cy;
            Rgba diffuse = colors[0];
            if (!flatDiffuse) {
                // Each weight is the edge value opposite its vertex over the area; taking the
                // third as the remainder makes them sum to one.
                double wa = Edge(b, c, px, cy) / area, wb = Edge(c, a, px, cy) / area, wc = 1 - wa - wb;
                for (int Rgba::* channel : { &Rgba::r, &Rgba::g, &Rgba::b, &Rgba::a })
                    diffuse.*channel = std::clamp(
                        int(std::lround(wa * colors[0].*channel + wb * colors[1].*channel + wc * colors[2].*channel)),
                        0, 255);
            }
            row[x] = Shade(state, sampler.sample(u, v), diffuse, row[x], keepAlpha);
        }
    }
}

} // namespace morvel::d3d9
