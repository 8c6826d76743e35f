#include "controls/ScrollBarPainter.h"

#include <algorithm>

namespace morvel {

namespace {

void Fill(HDC hdc, const RECT& rect, int sysColor)
{
    FillRect(hdc, &rect, GetSysColorBrush(sysColor));
}

// A solid triangle pointing along or against the bar's axis, centred in the arrow button; one
// pixel row (or column) per step so that it is exact at every size.
void DrawArrowGlyph(HDC hdc, const RECT& button, bool vertical, bool towardsEnd, int sysColor, bool pressed)
{
    const int size = std::min(button.right - button.left, button.bottom - button.top);
    const int steps = std::max(size / 4, 1);
    const int shift = pressed ? 1 : 0;
    const int cx = (button.left + button.right) / 2 + shift;
    const int cy = (button.top + button.bottom) / 2 + shift;
    HBRUSH brush = GetSysColorBrush(sysColor);
    // Row k is 2k + 1 pixels long; the tip row is nearest the end the arrow points to.
    for (int k = 0; k < steps; ++k) {
        const int along = towardsEnd ? steps / 2 - k : k - steps / 2;
        RECT row = vertical ? RECT { cx - k, cy + along, cx + k + 1, cy + along + 1 }
                            : RECT { cx + along, cy - k, cx + along + 1, cy + k + 1 };
        FillRect(hdc, &row, brush);
    }
}

void DrawArrow(HDC hdc, const ScrollBarLayout& layout, ScrollPart part, bool pressed, bool enabled)
{
    RECT button = layout.PartRect(part);
    if (button.right <= button.left || button.bottom <= button.top)
        return;
    Fill(hdc, button, COLOR_BTNFACE);
    RECT edge = button;
    DrawEdge(hdc, &edge, pressed ? EDGE_SUNKEN : EDGE_RAISED, pressed ? (BF_RECT | BF_FLAT) : BF_RECT);
    const bool usable = enabled && layout.Scrollable();
    DrawArrowGlyph(hdc, button, layout.vertical, part == ScrollPart::LineDown, usable ? COLOR_BTNTEXT : COLOR_GRAYTEXT, pressed);
}

} // namespace

void PaintScrollBar(HDC hdc, const ScrollBarLayout& layout, ScrollPart pressed, bool enabled)
{
    Fill(hdc, layout.track, COLOR_SCROLLBAR);
    for (ScrollPart page : { ScrollPart::PageUp, ScrollPart::PageDown })
        if (pressed == page)
            Fill(hdc, layout.PartRect(page), COLOR_BTNSHADOW);
    DrawArrow(hdc, layout, ScrollPart::LineUp, pressed == ScrollPart::LineUp, enabled);
    DrawArrow(hdc, layout, ScrollPart::LineDown, pressed == ScrollPart::LineDown, enabled);
    if (enabled && layout.HasThumb()) {
        RECT thumb = layout.thumb;
        Fill(hdc, thumb, COLOR_BTNFACE);
        DrawEdge(hdc, &thumb, EDGE_RAISED, BF_RECT);
    }
}

} // namespace morvel
