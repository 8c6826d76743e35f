// A pen: style, width in logical units and colour; width 0 or 1 draws one-pixel lines.
#pragma once

#include "gdi/GdiObject.h"
#include "gdi/GdiTypes.h"

namespace morvel::gdi {

class Pen : public GdiObject {
public:
    static constexpr ObjectKind Kind = ObjectKind::Pen;
    Pen(int style, int width, COLORREF color) : GdiObject(Kind), m_style(style), m_width(width < 0 ? 0 : width), m_color(color) { }

    int style() const { return m_style & PS_STYLE_MASK; }
    int fullStyle() const { return m_style; }
    int width() const { return m_width; }
    COLORREF color() const { return m_color; }
    bool isNull() const { return style() == PS_NULL; }

private:
    int m_style;
    int m_width;
    COLORREF m_color;
};

} // namespace morvel::gdi
