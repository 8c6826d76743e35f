// The still capture's picture: the open channels' pictures, and the map's when there is one,
// joined into one 32-bit top-down picture (blue, green, red, unused), black where nothing lies.
// The layouts say where each piece goes; every piece is clipped to the composed picture, and
// sizes are worked out in 64 bits, so no layout of odd sizes writes outside it.
#pragma once

#include "Win32.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace player {

// What a piece of the composed picture shows.
inline constexpr int kMapPiece = 4; // channels are 0 to 3

struct StillPiece {
    int Source { 0 };   // channel 0 to 3, or kMapPiece
    int X { 0 }, Y { 0 };

    bool operator==(const StillPiece&) const = default;
};

struct StillLayout {
    int Width { 0 }, Height { 0 };
    std::vector<StillPiece> Pieces;
};

// A composed picture larger than this many bytes is not made.
inline constexpr int64_t kMaxStillBytes = int64_t(1) << 31;

// One channel of `video`, the map of the same size to its right when there is one.
std::optional<StillLayout> OneChannelLayout(SIZE video, bool map);
// Two channels, both taken at `size` (the wider channel's): side by side for layout 20, else one
// above the other; the map follows them.
std::optional<StillLayout> TwoChannelLayout(SIZE size, bool map, bool sideBySide);
// The size both channels of a two-channel capture are taken at: the wider one's, channel 1's
// when the widths are equal.
SIZE TwoChannelCaptureSize(SIZE channel0, SIZE channel1);
// Four channels at their own sizes: channel 0 at (w2, 0), 1 at (w2, h0), 2 at (0, H - h2),
// 3 at (w2 + w1, H - h3) in a picture of w1 + w2 + w3 by h0 + h1; the map (when it has a
// size) last at (w0 + w2, 0).
std::optional<StillLayout> FourChannelLayout(const std::array<SIZE, 4>& channels, SIZE map);

// A picture of `width` x `height` 32-bit pixels, rows `stride` bytes apart, top row first.
struct StillPicture {
    int Width { 0 }, Height { 0 };
    std::vector<BYTE> Pixels; // Width x Height x 4, top-down
};

// A black picture of the layout's size; empty pixels when it is too large.
StillPicture MakeStill(const StillLayout& layout);
// Copies `source` (width x height, rows `stride` bytes apart, bottom row first when `bottomUp`)
// into `target` at (x, y), leaving out whatever falls outside it.
void PlaceClipped(StillPicture& target, int x, int y, const BYTE* source, int width, int height, int stride, bool bottomUp = false);

} // namespace player
