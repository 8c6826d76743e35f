// Pictures loaded from a stream (OleLoadPicture) as IPicture-shaped objects: BMP, PNG and
// JPEG through gdk-pixbuf, GIF through giflib (its first image, at the image descriptor's
// size). Sizes are in HIMETRIC at 96 pixels an inch: pixels x 2540 / 96, rounded, so that
// MulDiv(size, 96, 2540) gives the pixels back exactly.
#pragma once

#include "core/ComBase.h"
#include "core/Stream.h"
#include "core/WinTypes.h"

inline constexpr IID IID_IPicture { 0x7BF80980, 0xBF32, 0x101A, { 0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB } };

// Our handles are addresses, so a picture's handle is pointer-wide.
using OLE_HANDLE = UINT_PTR;
using OLE_XPOS_HIMETRIC = LONG;
using OLE_YPOS_HIMETRIC = LONG;
using OLE_XSIZE_HIMETRIC = LONG;
using OLE_YSIZE_HIMETRIC = LONG;

constexpr SHORT PICTYPE_BITMAP = 1;
constexpr HRESULT CTL_E_INVALIDPICTURE = static_cast<HRESULT>(0x800A017C);

struct IPicture : IUnknown {
    // The picture's bitmap, owned by the picture.
    virtual HRESULT get_Handle(OLE_HANDLE* handle) = 0;
    virtual HRESULT get_Type(SHORT* type) = 0;
    virtual HRESULT get_Width(OLE_XSIZE_HIMETRIC* width) = 0;
    virtual HRESULT get_Height(OLE_YSIZE_HIMETRIC* height) = 0;
    // Draws the source part of the picture, in HIMETRIC with y counted up from the bottom,
    // stretched onto (x, y, cx, cy) of the device context: (0, height, width, -height) is
    // the whole picture upright; negative extents mirror. Transparent pixels leave the
    // destination as it was. `bounds` is for metafiles and ignored.
    virtual HRESULT Render(HDC dc, LONG x, LONG y, LONG cx, LONG cy, OLE_XPOS_HIMETRIC xSrc, OLE_YPOS_HIMETRIC ySrc,
        OLE_XSIZE_HIMETRIC cxSrc, OLE_YSIZE_HIMETRIC cySrc, LPCRECT bounds) = 0;
};
using LPPICTURE = IPicture*;

// Reads `size` bytes from the stream's position (0 or less: to its end) and decodes them.
// CTL_E_INVALIDPICTURE for data no decoder takes, E_NOINTERFACE for an interface other than
// IPicture or IUnknown.
HRESULT OleLoadPicture(LPSTREAM stream, LONG size, BOOL runMode, REFIID iid, LPVOID* picture);
