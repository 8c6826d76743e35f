// The pixel loops behind the BitBlt family: ternary raster operations, brush patterns,
// nearest-neighbour and filtered stretching, colour keys, masks and alpha blending.
// Everything here works in canvas coordinates on clipped spans and writes opaque pixels.
#pragma once

#include "gdi/DrawScope.h"

#include <cstdint>
#include <vector>

namespace morvel::gdi {

uint32_t Rop3(uint8_t code, uint32_t pattern, uint32_t source, uint32_t dest);
uint32_t Rop2(int mode, uint32_t pen, uint32_t dest);

// The selected brush as a pixel source aligned to the brush origin.
class PatternSampler {
public:
    PatternSampler(const DeviceContext& dc, const DrawScope& scope, bool destMonochrome);
    explicit PatternSampler(uint32_t solid) : m_solid(solid) { }
    bool isNull() const { return m_null; }
    bool isSolid() const { return !m_pattern; }
    uint32_t at(int x, int y) const;

private:
    bool m_null { false };
    uint32_t m_solid { kBlack };
    const Bitmap* m_pattern { nullptr };
    std::shared_ptr<const Bitmap> m_hold;
    uint32_t m_fore { kBlack };
    uint32_t m_back { kWhite };
    POINT m_origin { 0, 0 };
};

void FillPattern(DrawScope& scope, const RECT& canvasRect, const PatternSampler& pattern, uint8_t rop = 0xF0);
// The context's selected brush over a device rectangle.
void FillWithBrush(DeviceContext& dc, DrawScope& scope, const RECT& deviceRect, uint8_t rop = 0xF0);

// A source of pixels for a blit and how its pixels convert into the destination's format.
struct BlitSource {
    const uint32_t* pixels { nullptr };
    int width { 0 };
    int height { 0 };
    int stride { 0 };
    bool monochrome { false };
    COLORREF bkColor { 0xFFFFFF }; // the source context's background: colour -> monochrome
    const uint32_t* row(int y) const { return pixels + static_cast<ptrdiff_t>(y) * stride; }
};

struct BlitTarget {
    bool monochrome { false };
    COLORREF textColor { 0 };     // monochrome 0 bits become this
    COLORREF bkColor { 0xFFFFFF }; // monochrome 1 bits become this
};

// Source rectangle (x, y, signed width, signed height) onto a destination of signed size at
// (dx, dy) in canvas coordinates; opposite signs mirror.
struct StretchGeometry {
    int dx, dy, dw, dh;
    int sx, sy, sw, sh;
};

enum class StretchFilter { Nearest, Smooth };

void StretchRop(DrawScope& scope, const BlitTarget& target, const StretchGeometry& g, const BlitSource* source,
    const PatternSampler* pattern, DWORD rop, StretchFilter filter);
void StretchKeyed(DrawScope& scope, const BlitTarget& target, const StretchGeometry& g, const BlitSource& source, COLORREF key);
void StretchAlpha(DrawScope& scope, const StretchGeometry& g, const BlitSource& source, BYTE constantAlpha, bool sourceAlpha);
// Mask 1 bits take the foreground operation, 0 bits the background one (MAKEROP4 order).
void MaskRop(DrawScope& scope, const BlitTarget& target, int dx, int dy, int w, int h, const BlitSource* source, int sx,
    int sy, const BlitSource& mask, int mx, int my, const PatternSampler* pattern, DWORD rop4);

} // namespace morvel::gdi
