// The BitBlt family over our own raster loops.
#include "gdi/DeviceContext.h"
#include "gdi/DrawScope.h"
#include "gdi/GdiFunctions.h"
#include "gdi/Raster.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace gdi = morvel::gdi;

namespace {

// GDI turns monochrome sources into colour with the destination's text and background colours, so
// both travel with the target.
gdi::BlitTarget TargetOf(const gdi::DeviceContext& dc)
{
    bool mono = dc.isMonochrome();
    return { mono, dc.state().textColor, dc.state().bkColor };
}

// A source context's pixels. A window's pixels, or the very pixels being drawn on, are copied
// first: the window's lock is not held twice, and overlapping copies read the old pixels.
class SourcePixels {
public:
    // The lock is local to the constructor, so it is released before the callers open their
    // DrawScope on the destination.
    SourcePixels(gdi::DeviceContext& src, const gdi::Canvas& destination)
    {
        m_source.bkColor = src.state().bkColor;
        gdi::Canvas c;
        src.refresh();
        std::unique_lock<std::mutex> lock;
        // A context without a mutex is read without locking.
        if (std::mutex* mutex = src.mutex())
            lock = std::unique_lock(*mutex);
        c = src.canvas();
        m_origin = src.canvasOrigin();
        m_source.monochrome = src.isMonochrome();
        if (!src.isMemory() || c.pixels == destination.pixels) {
            m_copy.resize(static_cast<size_t>(c.width) * c.height);
            // Goes row by row because the canvas stride may exceed its width; the copy is packed,
            // so its stride is the width.
            for (int y = 0; y < c.height; ++y)
                std::copy(c.row(y), c.row(y) + c.width, m_copy.data() + static_cast<size_t>(y) * c.width);
            m_source.pixels = m_copy.data();
            m_source.stride = c.width;
        } else {
            // Borrowed, not copied: the source's pixels must stay in place until the blit is done.
            m_source.pixels = c.pixels;
            m_source.stride = c.stride;
        }
        m_source.width = c.width;
        m_source.height = c.height;
    }
    const gdi::BlitSource& get() const { return m_source; }
    POINT origin() const { return m_origin; }

private:
    gdi::BlitSource m_source;
    // m_source.pixels may point into this buffer, so it must not be resized after construction,
    // and a copied object would still point at the original's buffer.
    std::vector<uint32_t> m_copy;
    POINT m_origin { 0, 0 };
};

// A negative width or height means the box runs left or up from its corner.
struct DeviceBox {
    int x, y, w, h; // signed sizes
};

// Maps both corners and subtracts, so scale and flips end up in the size. If the mapping doubles
// x, x 10 with w 5 becomes 20 with w 10; an axis that is turned round gives a negative size.
DeviceBox ToDevice(const gdi::DeviceContext& dc, int x, int y, int w, int h)
{
    POINT a = dc.toDevice(POINT { x, y });
    POINT b = dc.toDevice(POINT { x + w, y + h });
    return { a.x, a.y, b.x - a.x, b.y - a.y };
}

// The shared path of PatBlt, BitBlt and StretchBlt. The source is captured first, then the
// destination scope is opened, then both boxes are shifted by their canvas origins.
BOOL Stretch(HDC hdc, int x, int y, int w, int h, HDC hsrc, int sx, int sy, int sw, int sh, DWORD rop, bool allowSmooth)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc)
        return FALSE;
    gdi::DeviceContext* src = gdi::LookupDC(hsrc);
    uint8_t code = static_cast<uint8_t>(rop >> 16);
    // Bits 16 to 23 of rop are a truth table in which source 0 and source 1 entries lie two bits
    // apart; if all the pairs agree, the source doesn't matter. SRCCOPY, 0xCC, gives 0x33 and
    // needs one; PATCOPY, 0xF0, gives 0 and does not.
    bool usesSource = ((code >> 2) ^ code) & 0x33;
    if (usesSource && !src)
        return FALSE;

    DeviceBox d = ToDevice(*dc, x, y, w, h);
    // Stays empty when the operation ignores the source, so no pixels are copied and a null source
    // context is accepted.
    std::optional<SourcePixels> source;
    if (usesSource)
        source.emplace(*src, dc->canvas());
    gdi::DrawScope scope(*dc);
    gdi::PatternSampler pattern(*dc, scope, TargetOf(*dc).monochrome);
    gdi::StretchGeometry g { d.x + scope.origin().x, d.y + scope.origin().y, d.w, d.h, 0, 0, 0, 0 };
    if (!usesSource) {
        gdi::StretchRop(scope, TargetOf(*dc), g, nullptr, &pattern, rop, gdi::StretchFilter::Nearest);
        return TRUE;
    }
    const SourcePixels& pixels = *source;
    DeviceBox s = ToDevice(*src, sx, sy, sw, sh);
    g.sx = s.x + pixels.origin().x;
    g.sy = s.y + pixels.origin().y;
    g.sw = s.w;
    g.sh = s.h;
    // Smoothing needs both StretchBlt and the HALFTONE mode on the destination; the other callers
    // get nearest pixels.
    auto filter = allowSmooth && dc->state().stretchMode == HALFTONE ? gdi::StretchFilter::Smooth : gdi::StretchFilter::Nearest;
    gdi::StretchRop(scope, TargetOf(*dc), g, &pixels.get(), &pattern, rop, filter);
    return TRUE;
}

} // namespace

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop)
{
    // With no source context, an operation that needs one returns FALSE.
    return Stretch(hdc, x, y, width, height, nullptr, 0, 0, 0, 0, rop, false);
}

BOOL BitBlt(HDC hdc, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop)
{
    // The size is shared in logical units, so contexts with different mappings still stretch.
    return Stretch(hdc, x, y, width, height, src, srcX, srcY, width, height, rop, false);
}

BOOL StretchBlt(HDC hdc, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth, int srcHeight, DWORD rop)
{
    return Stretch(hdc, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight, rop, true);
}

BOOL TransparentBlt(HDC hdc, int x, int y, int width, int height, HDC hsrc, int srcX, int srcY, int srcWidth,
    int srcHeight, UINT transparentColor)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    gdi::DeviceContext* src = gdi::LookupDC(hsrc);
    // Empty and flipped boxes are refused here, unlike in StretchBlt.
    if (!dc || !src || width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0)
        return FALSE;
    DeviceBox d = ToDevice(*dc, x, y, width, height);
    SourcePixels pixels(*src, dc->canvas());
    gdi::DrawScope scope(*dc);
    DeviceBox s = ToDevice(*src, srcX, srcY, srcWidth, srcHeight);
    gdi::StretchGeometry g { d.x + scope.origin().x, d.y + scope.origin().y, d.w, d.h, s.x + pixels.origin().x,
        s.y + pixels.origin().y, s.w, s.h };
    gdi::StretchKeyed(scope, TargetOf(*dc), g, pixels.get(), transparentColor);
    return TRUE;
}

BOOL MaskBlt(HDC hdc, int x, int y, int width, int height, HDC hsrc, int srcX, int srcY, HBITMAP mask, int maskX,
    int maskY, DWORD rop)
{
    // Without a mask MaskBlt is BitBlt with the foreground operation.
    auto maskBitmap = gdi::Lookup<gdi::Bitmap>(mask);
    // Tests the handle, not the lookup: a handle that is no bitmap fails below instead of falling
    // back to BitBlt. The masking drops the top byte, which holds the background operation.
    if (!mask)
        return BitBlt(hdc, x, y, width, height, hsrc, srcX, srcY, rop & 0x00FFFFFF);
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    gdi::DeviceContext* src = gdi::LookupDC(hsrc);
    if (!dc || !maskBitmap || !maskBitmap->isMonochrome())
        return FALSE;
    DeviceBox d = ToDevice(*dc, x, y, width, height);
    std::optional<SourcePixels> pixels;
    if (src)
        pixels.emplace(*src, dc->canvas());
    gdi::DrawScope scope(*dc);
    gdi::PatternSampler pattern(*dc, scope, TargetOf(*dc).monochrome);
    // The mask is used in place, with its width as the stride. maskX and maskY are not mapped, so
    // they count mask pixels.
    gdi::BlitSource maskSource { maskBitmap->pixels(), maskBitmap->width(), maskBitmap->height(), maskBitmap->width(), true, 0 };
    POINT s { 0, 0 };
    if (src) {
        // Only the corner is mapped; the size comes from the destination, as MaskBlt does not
        // stretch.
        s = src->toDevice(POINT { srcX, srcY });
        s = { s.x + pixels->origin().x, s.y + pixels->origin().y };
    }
    gdi::MaskRop(scope, TargetOf(*dc), d.x + scope.origin().x, d.y + scope.origin().y, d.w, d.h,
        pixels ? &pixels->get() : nullptr, s.x, s.y, maskSource, maskX, maskY, &pattern, rop);
    return TRUE;
}

BOOL AlphaBlend(HDC hdc, int x, int y, int width, int height, HDC hsrc, int srcX, int srcY, int srcWidth, int srcHeight,
    BLENDFUNCTION blend)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    gdi::DeviceContext* src = gdi::LookupDC(hsrc);
    // Negative sizes are refused, but zero is let through. AC_SRC_OVER is the only blend operation
    // taken.
    if (!dc || !src || blend.BlendOp != AC_SRC_OVER || width < 0 || height < 0 || srcWidth < 0 || srcHeight < 0)
        return FALSE;
    DeviceBox d = ToDevice(*dc, x, y, width, height);
    SourcePixels pixels(*src, dc->canvas());
    gdi::DrawScope scope(*dc);
    DeviceBox s = ToDevice(*src, srcX, srcY, srcWidth, srcHeight);
    gdi::StretchGeometry g { d.x + scope.origin().x, d.y + scope.origin().y, d.w, d.h, s.x + pixels.origin().x,
        s.y + pixels.origin().y, s.w, s.h };
    // The constant alpha is always passed on; per-pixel alpha counts only when AC_SRC_ALPHA is
    // set.
    gdi::StretchAlpha(scope, g, pixels.get(), blend.SourceConstantAlpha, (blend.AlphaFormat & AC_SRC_ALPHA) != 0);
    return TRUE;
}
