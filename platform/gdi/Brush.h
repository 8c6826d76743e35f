// A brush: solid colour, hatch, pattern bitmap (copied at creation, as GDI does) or nothing.
#pragma once

#include "gdi/GdiObject.h"
#include "gdi/GdiTypes.h"

#include <memory>

namespace morvel::gdi {

// A forward declaration is enough, as the brush only holds a shared pointer.
class Bitmap;

class Brush : public GdiObject {
public:
    static constexpr ObjectKind Kind = ObjectKind::Brush;
    Brush(UINT style, COLORREF color, int hatch = 0) : GdiObject(Kind), m_style(style), m_color(color), m_hatch(hatch) { }
    // Shares the bitmap it is given without copying, so the copy has to be made before this call.
    // Colour and hatch stay 0.
    explicit Brush(std::shared_ptr<const Bitmap> pattern) : GdiObject(Kind), m_style(BS_PATTERN), m_pattern(std::move(pattern)) { }

    UINT style() const { return m_style; }
    COLORREF color() const { return m_color; }
    int hatch() const { return m_hatch; }
    const std::shared_ptr<const Bitmap>& pattern() const { return m_pattern; }
    bool isNull() const { return m_style == BS_NULL; }

private:
    UINT m_style;
    COLORREF m_color { 0 };
    int m_hatch { 0 };
    // Null unless the pattern constructor was used.
    std::shared_ptr<const Bitmap> m_pattern;
};

} // namespace morvel::gdi
