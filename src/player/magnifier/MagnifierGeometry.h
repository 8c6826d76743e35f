// The magnifier's arithmetic: the zoom steps a click walks through, where the channel marker
// stands, and which 300 x 300 square of video pixels lies under the pointer.
#pragma once

#include "Win32.h"

#include <optional>

namespace player {

inline constexpr int kMagnifierSide = 300;
inline constexpr int kDefaultZoomStep = 3;

// 3, 2, 1, 0, then 3 again (3 and 0 show 1:1, 2 zooms 1.5 times, 1 three times).
int NextZoomStep(int step);

// The channel marker's x for channels 0 to 3; 74 for the view of all channels.
int PicChanelPosX(int channel);

// The top-left of the square centred on `pointer` (client coordinates of a channel window of
// size `window`) in a picture of size `video`; a picture larger than `screen` either way counts
// as the screen's size. Nothing for a window without width or height.
std::optional<POINT> MagnifierSquareOrigin(POINT pointer, SIZE video, SIZE window, SIZE screen);

} // namespace player
