// A fixture frame for themed dialog tests: the 17 frame pieces at their sizes, each in a colour
// of its own so that a pixel tells which piece was copied there. The two keyed top corners
// have a magenta outer pixel (the rounded corner the colour key cuts away).
#pragma once

#include "FixtureSkin.h"
#include "ThemeDialog.h"

#include <array>

namespace skin::testing {

struct FramePieceSpec {
    const wchar_t* name; // key property and file name stem: "TopLeft" -> "Dlg(TopLeft)", "TopLeft.bmp"
    int width;
    int height;
    COLORREF color;
};

// In FRAME_PIECE order.
const std::array<FramePieceSpec, kFramePieces>& FramePieceSpecs();

// The magenta pixel of a keyed corner piece, in the piece's own coordinates; (-1, -1) for
// pieces without one.
POINT FrameKeyPixel(int piece);

// Writes the pieces into the skin folder and their keys into `section` of ConfigImage.ini, with
// "Dlg(Resize)" 1. The XP corner keys name the same images in other colours (xpColor).
void WriteFrameSkin(FixtureSkin& skin, const CString& section);
COLORREF XpCornerColor(int piece);

// Sets the version GetVersionEx reports while the object lives, and makes the cached version
// of the skin framework be read again.
class ScopedWindowsVersion {
public:
    ScopedWindowsVersion(DWORD major, DWORD minor);
    ~ScopedWindowsVersion();
    ScopedWindowsVersion(const ScopedWindowsVersion&) = delete;
    ScopedWindowsVersion& operator=(const ScopedWindowsVersion&) = delete;
};

} // namespace skin::testing
