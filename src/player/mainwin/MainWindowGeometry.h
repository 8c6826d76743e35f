// The main window's geometry as plain arithmetic: where the resizable controls go for a window
// size, where the window first stands, how a moved window snaps to the work area, the resize
// grip and the click zones over the play list's header. The window applies the results.
#pragma once

#include "Win32.h"

#include <optional>
#include <span>

namespace player {

// The side panel (magnifier and play list) adds this much to the window's width.
inline constexpr int kPanelWidth = 308;
// The resize grip: the client area's bottom-right square.
inline constexpr int kGripSize = 13;
// The rate slider and its button need this window width, the panel's width more while it is spread.
bool RateBarShown(int windowWidth, bool panelSpread);

// A control that LayoutControls moves. x and y come from the window's width W and height H;
// width and height are -1 where the control keeps its own.
enum class LaidOut {
    StaticProgramVer,
    BtnResize,
    BtnLowResize,
    BtnOnOff,
    BtnExpand,
    PlayList,
    SliderSeekTime,
    BtnMute,
    SliderVolume,
    BtnRate,
    SliderRate,
    BtnDel,
    BtnDelAll,
    MagnifierView,
};

struct Placement {
    LaidOut control;
    CRect rect;      // left, top; right and bottom from the size below
    bool sized;      // the size is given (else the control keeps its own)
    bool repainted;  // moved with a repaint
};

// Where `control` goes in a window of W x H. `ownSize` is the control's current size.
Placement PlaceControl(LaidOut control, int windowWidth, int windowHeight, bool panelSpread, CSize ownSize);
std::span<const LaidOut> LaidOutControls();

// The first placement on the primary monitor's work area for the window's client size.
struct DefaultPlacement {
    CRect window;            // the whole window, or only its position (size unchanged) when !resized
    bool resized { false };  // the work area was smaller than the client area
    CSize minTrack;          // the minimum tracking size from now on
};
DefaultPlacement PlaceByDefault(const CRect& workArea, CSize clientSize, CSize minTrack);

bool InGrip(const CRect& client, CPoint point);

struct HeaderZones {
    CRect all;
    CRect date;
    CRect name;
};
HeaderZones CalcHeaderZones(const CRect& client);

// The minimum tracking size: the panel's width less while it is folded.
CSize MinTrackSize(CSize minTrack, bool panelSpread);

} // namespace player
