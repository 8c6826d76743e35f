// Where the main window goes when its 308-pixel side panel folds or spreads in the normal
// window: it becomes 308 pixels narrower or wider and stays on the monitor where most of it
// lies. Every further monitor counts as lying right of the primary one. And where the bottom
// controls go in full-screen mode, where the window keeps its size.
#pragma once

#include "Win32.h"

namespace player {

inline constexpr int kSidePanelWidth = 308;

struct PanelPlacement {
    int X { 0 };
    int Y { 0 };
    int Width { 0 };
    UINT Flags { SWP_NOZORDER }; // SWP_NOMOVE added when only the size changes
};

// `window` in screen coordinates, the client width, the primary monitor's width
// (SM_CXSCREEN) and the virtual screen's (SM_CXVIRTUALSCREEN).
PanelPlacement FoldPlacement(const RECT& window, int clientWidth, int primaryWidth, int virtualWidth);
PanelPlacement SpreadPlacement(const RECT& window, int clientWidth, int primaryWidth, int virtualWidth);

// The bottom controls of the full-screen window, by the window's width and height.
struct BottomPlacement {
    int ExpandX, ExpandY;
    int MuteX, MuteY;
    int VolumeX, VolumeY;
    int RateButtonX, RateButtonY;
    int RateX, RateY;
    int SeekX, SeekY, SeekWidth;
    int VersionX, VersionY;
};
BottomPlacement FullScreenBottomPlacement(int width, int height, bool spread, int expandHeight);

} // namespace player
