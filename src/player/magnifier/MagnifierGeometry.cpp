/*
 * Works out zoom steps, marker positions and the square under the pointer from its arguments
 * alone, with no state kept.
 */
#include "MagnifierGeometry.h"

namespace player {

// Step 0 and any step outside 1 to 3 go back to 3.
int NextZoomStep(int step) { return step > 0 && step <= kDefaultZoomStep ? step - 1 : kDefaultZoomStep; }

int PicChanelPosX(int channel)
{
    constexpr int kX[] = { 124, 170, 216, 262 };
    return channel >= 0 && channel < 4 ? kX[channel] : 74;
}

std::optional<POINT> MagnifierSquareOrigin(POINT pointer, SIZE video, SIZE window, SIZE screen)
{
    if (window.cx <= 0 || window.cy <= 0)
        return std::nullopt;
    // Both sides are replaced even if only one is too large: 1000 x 1200 on a 1920 x 1080 screen
    // counts as 1920 x 1080.
    if (video.cx > screen.cx || video.cy > screen.cy)
        video = screen;
    const float sx = static_cast<float>(video.cx) / static_cast<float>(window.cx);
    const float sy = static_cast<float>(video.cy) / static_cast<float>(window.cy);
    const int half = kMagnifierSide / 2;
    // Pointer x 320 in a 960-wide window over 1920 pixels is 640, less 150 gives 490. Near an edge
    // the result is negative, as it is not limited here.
    return POINT { static_cast<int>(static_cast<float>(pointer.x) * sx) - half, static_cast<int>(static_cast<float>(pointer.y) * sy) - half };
}

} // namespace player
