/*
 * Plans a composed picture and copies pixels into it. A layout function gives the total size and
 * each piece's corner, or nothing when a size is unusable. MakeStill allocates the black picture
 * for such a layout, and PlaceClipped writes one source into it per call. Layouts may let pieces
 * reach past the edges, since cutting them off is left to PlaceClipped.
 */
#include "StillComposer.h"

#include <algorithm>
#include <cstring>

namespace player {

namespace {

std::optional<StillLayout> Checked(StillLayout layout)
{
    // At 4 bytes a pixel, 23170 x 23170 takes 2147395600 bytes and passes; 23171 x 23171 does not.
    const int64_t bytes = int64_t(layout.Width) * int64_t(layout.Height) * 4;
    if (layout.Width <= 0 || layout.Height <= 0 || bytes > kMaxStillBytes)
        return std::nullopt;
    return layout;
}

// a + b + c, or nothing when it does not fit an int.
std::optional<int> Sum(std::initializer_list<int64_t> parts)
{
    int64_t total = 0;
    for (int64_t part : parts)
        total += part;
    if (total > INT32_MAX)
        return std::nullopt;
    return static_cast<int>(total);
}

} // namespace

std::optional<StillLayout> OneChannelLayout(SIZE video, bool map)
{
    if (video.cx <= 0 || video.cy <= 0)
        return std::nullopt;
    StillLayout layout;
    const auto width = Sum({ video.cx, map ? video.cx : 0 });
    if (!width)
        return std::nullopt;
    layout.Width = *width;
    layout.Height = video.cy;
    layout.Pieces.push_back({ 0, 0, 0 });
    if (map)
        layout.Pieces.push_back({ kMapPiece, video.cx, 0 });
    return Checked(std::move(layout));
}

SIZE TwoChannelCaptureSize(SIZE channel0, SIZE channel1)
{
    return channel0.cx > channel1.cx ? channel0 : channel1;
}

std::optional<StillLayout> TwoChannelLayout(SIZE size, bool map, bool sideBySide)
{
    if (size.cx <= 0 || size.cy <= 0)
        return std::nullopt;
    const int64_t count = map ? 3 : 2;
    StillLayout layout;
    const auto across = Sum({ sideBySide ? count * size.cx : size.cx });
    const auto down = Sum({ sideBySide ? size.cy : count * size.cy });
    if (!across || !down)
        return std::nullopt;
    layout.Width = *across;
    layout.Height = *down;
    // For 1920 x 1080 side by side with the map, the picture is 5760 x 1080 and the pieces start
    // at 0, 1920 and 3840. Piece 2 is the map.
    for (int piece = 0; piece < count; ++piece) {
        const int source = piece < 2 ? piece : kMapPiece;
        layout.Pieces.push_back(sideBySide ? StillPiece { source, piece * size.cx, 0 } : StillPiece { source, 0, piece * size.cy });
    }
    return Checked(std::move(layout));
}

std::optional<StillLayout> FourChannelLayout(const std::array<SIZE, 4>& channels, SIZE map)
{
    for (const SIZE& size : channels)
        if (size.cx <= 0 || size.cy <= 0)
            return std::nullopt;
    const auto [w0, h0] = channels[0];
    const auto [w1, h1] = channels[1];
    const auto [w2, h2] = channels[2];
    const auto [w3, h3] = channels[3];
    const auto width = Sum({ w1, w2, w3 });
    const auto height = Sum({ h0, h1 });
    if (!width || !height)
        return std::nullopt;
    StillLayout layout;
    layout.Width = *width;
    layout.Height = *height;
    // Four channels of 640 x 360 give a picture of 1920 x 720: channel 0 at (640, 0), 1 at (640,
    // 360), 2 at (0, 360) and 3 at (1280, 360). A channel 2 or 3 taller than the picture gets a
    // negative Y and loses its top rows.
    layout.Pieces = {
        { 0, w2, 0 },
        { 1, w2, h0 },
        { 2, 0, layout.Height - h2 },
        { 3, w2 + w1, layout.Height - h3 },
    };
    if (map.cx > 0 && map.cy > 0) {
        const auto mapX = Sum({ w0, w2 });
        if (mapX)
            layout.Pieces.push_back({ kMapPiece, *mapX, 0 });
    }
    return Checked(std::move(layout));
}

StillPicture MakeStill(const StillLayout& layout)
{
    StillPicture picture;
    const int64_t bytes = int64_t(layout.Width) * int64_t(layout.Height) * 4;
    if (layout.Width <= 0 || layout.Height <= 0 || bytes > kMaxStillBytes)
        return picture;
    // The size is set only past the check, so a refused picture has zero size and no pixels, and
    // PlaceClipped does nothing with it.
    picture.Width = layout.Width;
    picture.Height = layout.Height;
    picture.Pixels.assign(static_cast<size_t>(bytes), 0);
    return picture;
}

void PlaceClipped(StillPicture& target, int x, int y, const BYTE* source, int width, int height, int stride, bool bottomUp)
{
    if (!source || width <= 0 || height <= 0 || target.Pixels.empty())
        return;
    // Edges in target coordinates, in 64 bits because x + width may pass the int range. With x
    // -10, width 100 and a target 80 wide, columns 0 to 79 are filled from source column 10 on.
    const int64_t left = std::max<int64_t>(x, 0);
    const int64_t right = std::min<int64_t>(int64_t(x) + width, target.Width);
    const int64_t top = std::max<int64_t>(y, 0);
    const int64_t bottom = std::min<int64_t>(int64_t(y) + height, target.Height);
    if (left >= right || top >= bottom)
        return;
    const size_t bytes = static_cast<size_t>(right - left) * 4;
    for (int64_t row = top; row < bottom; ++row) {
        // In a bottom-up source of 100 rows placed at y 0, the top target row comes from source
        // row 99.
        const int64_t sourceRow = bottomUp ? height - 1 - (row - y) : row - y;
        const BYTE* from = source + sourceRow * stride + (left - x) * 4;
        BYTE* to = target.Pixels.data() + (row * target.Width + left) * 4;
        std::memcpy(to, from, bytes);
    }
}

} // namespace player
