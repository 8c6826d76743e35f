/*
 * Converts between scroll positions and pixels. LayOutScrollBar divides the bar into arrows, track
 * and thumb from the model's range, page and position. HitTest and PartRect then answer from the
 * stored rectangles, and PositionForThumb reverses the thumb placement for dragging. Span hides
 * the orientation, so the calculations run along one axis.
 */
#include "controls/ScrollBarGeometry.h"

#include <algorithm>

namespace morvel {

namespace {

// Builds a rectangle from a span along the bar's axis and the bar's extent across it.
RECT Span(const ScrollBarLayout& layout, int start, int end)
{
    const RECT& b = layout.bar;
    return layout.vertical ? RECT { b.left, start, b.right, end } : RECT { start, b.top, end, b.bottom };
}

} // namespace

ScrollBarLayout LayOutScrollBar(const RECT& bar, bool vertical, const ScrollModel& model, std::optional<int> thumbStart)
{
    ScrollBarLayout layout;
    layout.vertical = vertical;
    layout.bar = bar;
    layout.minPos = model.Min();
    layout.maxPos = model.MaxPosition();

    const int start = vertical ? bar.top : bar.left;
    const int end = vertical ? bar.bottom : bar.right;
    const int thickness = vertical ? bar.right - bar.left : bar.bottom - bar.top;
    const int length = std::max(end - start, 0);
    // Arrows are square until the bar is too short for two of them.
    const int arrow = std::min(thickness, length / 2);
    layout.lineUp = Span(layout, start, start + arrow);
    layout.lineDown = Span(layout, end - arrow, end);
    layout.track = Span(layout, start + arrow, end - arrow);

    const int trackLength = layout.TrackLength();
    // Returning here leaves the thumb empty and guarantees that `steps` below is above zero.
    if (!layout.Scrollable())
        return layout;
    const long long span = static_cast<long long>(model.Max()) - model.Min() + 1;
    // The thumb takes the page's share of the range: a track of 200, a range of 0 to 99 and a page
    // of 10 give 200 * 10 / 100 = 20. Without a page it is as long as the bar is thick.
    int thumbLength = model.Page() > 0 ? static_cast<int>(trackLength * static_cast<long long>(model.Page()) / span) : thickness;
    thumbLength = std::max(thumbLength, kMinScrollThumb);
    // A thumb that fills the track could not move, so none is laid out.
    if (thumbLength >= trackLength)
        return layout;
    const int room = trackLength - thumbLength;
    int offset = 0;
    if (thumbStart) {
        offset = std::clamp(*thumbStart, 0, room);
    } else {
        const long long steps = static_cast<long long>(layout.maxPos) - layout.minPos;
        // With a thumb of 20 in a track of 200 the room is 180, and position 45 of 0 to 90 lies at
        // 45 * 180 / 90 = 90.
        offset = static_cast<int>((static_cast<long long>(model.Position()) - layout.minPos) * room / steps);
    }
    layout.thumb = Span(layout, layout.TrackStart() + offset, layout.TrackStart() + offset + thumbLength);
    return layout;
}

RECT ScrollBarLayout::PartRect(ScrollPart part) const
{
    switch (part) {
    case ScrollPart::LineUp: return lineUp;
    case ScrollPart::LineDown: return lineDown;
    case ScrollPart::Thumb: return thumb;
    // The page areas are measured from the thumb, so without one they are empty and a hit on the
    // track gives None.
    case ScrollPart::PageUp: return HasThumb() ? Span(*this, TrackStart(), ThumbStart()) : RECT {};
    case ScrollPart::PageDown: return HasThumb() ? Span(*this, ThumbStart() + ThumbLength(), TrackStart() + TrackLength()) : RECT {};
    case ScrollPart::None: break;
    }
    return {};
}

ScrollPart ScrollBarLayout::HitTest(POINT point) const
{
    if (!PtInRect(&bar, point))
        return ScrollPart::None;
    for (ScrollPart part : { ScrollPart::LineUp, ScrollPart::LineDown, ScrollPart::Thumb, ScrollPart::PageUp, ScrollPart::PageDown }) {
        RECT r = PartRect(part);
        // PtInRect leaves out the right and bottom edges, so neighbouring parts do not share a
        // pixel.
        if (PtInRect(&r, point))
            return part;
    }
    return ScrollPart::None;
}

int ScrollBarLayout::PositionForThumb(int thumbStart) const
{
    const int room = TrackLength() - ThumbLength();
    if (!HasThumb() || room <= 0)
        return minPos;
    const long long steps = static_cast<long long>(maxPos) - minPos;
    const long long offset = std::clamp(thumbStart, 0, room);
    // Rounded to the nearest position, so that the thumb lands where it is dropped.
    return static_cast<int>(minPos + (offset * steps + room / 2) / room);
}

} // namespace morvel
