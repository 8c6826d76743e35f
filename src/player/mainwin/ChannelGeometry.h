// Where the channel video windows go in the main window: the video area, one channel alone,
// two stacked, or four as one above three. Plain arithmetic; the window applies the results.
#pragma once

#include "Win32.h"

#include <array>

namespace player {

// The picture size assumed for a channel that reports none.
inline constexpr SIZE kDefaultPictureSize { 1280, 720 };

// The client rectangle less the borders: 3 left, 60 top, 143 bottom, and on the right 315 with
// the side panel spread or 7 with it folded.
CRect VideoArea(const CRect& client, bool panelSpread);
// A zero width or height stands for the default size.
SIZE PictureSizeOr(int width, int height);

// One channel of picture size `picture`, as large as the area allows at its aspect.
CRect SingleChannelRect(const CRect& area, SIZE picture);
// Channel 0 above channel 1, both at channel 0's aspect.
std::array<CRect, 2> TwoChannelRects(const CRect& area, SIZE picture);
// Channel 0 centred on top; below it, left to right, channels 2, 1 and 3; all at 16:9.
std::array<CRect, 4> FourChannelRects(const CRect& area);

} // namespace player
