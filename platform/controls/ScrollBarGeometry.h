// Where the parts of a scroll bar lie: two arrows at the ends, the track between them and the
// thumb in the track, sized by the page and placed by the position. Window bars, scroll bar
// controls, their painting and their tracking share it.
#pragma once

#include "controls/RangeModels.h"

#include <optional>

namespace morvel {

enum class ScrollPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

struct ScrollBarLayout {
    bool vertical { true };
    RECT bar {};
    RECT lineUp {};
    RECT lineDown {};
    RECT track {};
    // Empty when there is nothing to scroll or no room for a thumb.
    RECT thumb {};
    // Position range that the thumb covers, for dragging.
    int minPos { 0 };
    int maxPos { 0 };

    bool Scrollable() const { return maxPos > minPos; }
    bool HasThumb() const { return thumb.right > thumb.left && thumb.bottom > thumb.top; }
    // Along the bar's axis: the track's start and length, the thumb's start and length.
    int TrackStart() const { return vertical ? track.top : track.left; }
    int TrackLength() const { return vertical ? track.bottom - track.top : track.right - track.left; }
    int ThumbStart() const { return vertical ? thumb.top : thumb.left; }
    int ThumbLength() const { return vertical ? thumb.bottom - thumb.top : thumb.right - thumb.left; }
    // The part under a point, None outside the bar.
    ScrollPart HitTest(POINT point) const;
    // The rectangle of a part (the page parts run from the arrow to the thumb).
    RECT PartRect(ScrollPart part) const;
    // The position a thumb whose leading edge lies `thumbStart` pixels into the track stands for.
    int PositionForThumb(int thumbStart) const;
};

// Smallest thumb, as the system draws it.
inline constexpr int kMinScrollThumb = 8;

// thumbStart, when given, places the thumb at that offset into the track (a thumb being dragged).
ScrollBarLayout LayOutScrollBar(const RECT& bar, bool vertical, const ScrollModel& model, std::optional<int> thumbStart = std::nullopt);

} // namespace morvel
