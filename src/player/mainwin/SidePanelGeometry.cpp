/*
 * Works out window positions and widths by plain arithmetic, without touching a window.
 * FoldPlacement and SpreadPlacement take `s` as the primary monitor's right edge and `v` as the
 * virtual screen's, and choose the side that holds the larger part. FullScreenBottomPlacement
 * measures the controls from the window's edges.
 */
#include "SidePanelGeometry.h"

#include <algorithm>

namespace player {

namespace {

constexpr int kHalfPanel = kSidePanelWidth / 2;

int WidthOf(const RECT& r) { return r.right - r.left; }

} // namespace

PanelPlacement FoldPlacement(const RECT& w, int clientWidth, int s, int v)
{
    const int folded = clientWidth - kSidePanelWidth;
    if (w.right <= v && w.left <= s && w.right >= s + kSidePanelWidth) {
        const int d = w.right - s - kSidePanelWidth; // what would lie right of the primary monitor
        // Compares the overhang with half the folded width. With s 1920 and a window from 1400 to
        // 2600, d is 372, below 600 - 154 = 446, so the window goes to 1028 and ends at 1920.
        if (d < WidthOf(w) / 2 - kHalfPanel) {
            if (folded > s)
                return { 0, w.top, s, SWP_NOZORDER };
            return { w.left - d, w.top, folded, SWP_NOZORDER };
        }
        return { s, w.top, folded > v - s ? v - s - 1 : folded, SWP_NOZORDER };
    }
    if (w.right < s && w.left < 0)
        return { 0, w.top, folded, SWP_NOZORDER };
    return { 0, 0, folded, SWP_NOMOVE | SWP_NOZORDER };
}

PanelPlacement SpreadPlacement(const RECT& w, int clientWidth, int s, int v)
{
    const int spread = clientWidth + kSidePanelWidth;
    if (w.right + kSidePanelWidth < s)
        return { 0, 0, spread, SWP_NOMOVE | SWP_NOZORDER };
    // Ending at the primary's right edge, or filling it when the wider window cannot fit.
    auto onPrimary = [&](int width) -> PanelPlacement {
        if (width > s)
            return { 0, w.top, s - 1, SWP_NOZORDER };
        return { s - WidthOf(w) - kSidePanelWidth, w.top, spread, SWP_NOZORDER };
    };
    if (w.right < s)
        return onPrimary(WidthOf(w) + kSidePanelWidth);
    // From 1400 to 2300 with s 1920, 2 * 520 exceeds 900, so the window goes to the primary, at
    // 1920 - 900 - 308 = 712.
    if (2 * (s - w.left) > WidthOf(w))
        return onPrimary(spread);
    const int r = v - s;
    if (spread > r)
        return { s, w.top, r - 1, SWP_NOZORDER };
    if (w.right + kSidePanelWidth > v)
        return { v - clientWidth - kSidePanelWidth, w.top, spread, SWP_NOZORDER };
    return { std::max<int>(s, w.left), w.top, spread, SWP_NOZORDER };
}

BottomPlacement FullScreenBottomPlacement(int width, int height, bool spread, int expandHeight)
{
    // Offsets from the right edge, spread and folded.
    auto right = [&](int spreadOffset, int foldedOffset) { return width - (spread ? spreadOffset : foldedOffset); };
    // The values must follow BottomPlacement's field order. The seek bar keeps its left edge at
    // 150 and gives up width: in a window 1920 wide it takes 1303 spread and 1615 folded.
    return {
        right(314, 6), (height - 115 - expandHeight) / 2,
        right(455, 143), height - 74,
        right(412, 104), height - 70,
        right(575, 267), height - 46,
        right(530, 222), height - 36,
        150, height - 68, right(617, 305),
        right(482, 174), height - 105,
    };
}

} // namespace player
