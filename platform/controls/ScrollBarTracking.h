// What a press on a scroll bar starts: an arrow or a page area scrolls at once, again after a
// pause and then steadily while the button stays down over it; the thumb follows the pointer,
// reporting SB_THUMBTRACK with each new position (also readable as nTrackPos) and
// SB_THUMBPOSITION when dropped; SB_ENDSCROLL ends every press. Window bars (SB_HORZ,
// SB_VERT) report to their window with lParam 0, scroll bar controls (SB_CTL) to their parent
// with their own handle.
#pragma once

#include "controls/ScrollBarGeometry.h"

#include <optional>

namespace morvel {

struct ScrollBarRef {
    HWND hwnd { nullptr };
    int bar { SB_VERT };
    bool operator==(const ScrollBarRef&) const = default;
};

// First repeat after this pause, then one step every kScrollRepeatInterval, in milliseconds.
inline constexpr UINT kScrollRepeatDelay = 400;
inline constexpr UINT kScrollRepeatInterval = 50;

// The bar's parts in the coordinates it is painted in (the window's for window bars, the
// client area's for controls), the thumb where a running drag holds it; none for a hidden bar.
std::optional<ScrollBarLayout> LayOutScrollBarOf(ScrollBarRef ref);
// Whether a bar's window receives presses: a disabled window's bar is drawn disabled.
bool ScrollBarEnabled(ScrollBarRef ref);
// The part that a running press holds down on this bar and the pointer is over, else None.
ScrollPart PressedScrollPart(ScrollBarRef ref);

// Starts following a press at a screen point on the bar; a press on nothing starts nothing.
void BeginScrollBarTracking(ScrollBarRef ref, POINT screen);

// Draws the bar now: window bars into the window's frame, controls through their WM_PAINT.
void RepaintScrollBar(ScrollBarRef ref);

} // namespace morvel
