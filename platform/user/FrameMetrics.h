// The non-client frame that a style word implies. No frame is drawn by the window manager;
// the frame only takes its room, so client sizes agree with AdjustWindowRectEx.
#pragma once

#include "core/WinTypes.h"

namespace morvel {

constexpr int kBorder = 1;
constexpr int kFixedFrame = 3;
constexpr int kSizingFrame = 4;
constexpr int kEdge = 2;
constexpr int kCaption = 19;
constexpr int kSmallCaption = 15;
constexpr int kMenuBar = 19;
constexpr int kScrollBar = 17;

// Frame thickness per edge (left, top, right, bottom), scroll bars excluded.
RECT FrameInsetsFor(DWORD style, DWORD exStyle, bool menu);

} // namespace morvel
