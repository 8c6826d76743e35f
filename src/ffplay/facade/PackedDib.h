// Bitmaps and screen areas as packed device-independent bitmaps: a BITMAPINFOHEADER, the palette
// (2^bits entries up to 8 bits per pixel) and the rows, bottom-up, each padded to 4 bytes.
#pragma once

#include "Win32.h"

#include <vector>

// Empty when the bitmap cannot be read.
std::vector<BYTE> DIBFromBitmap(HBITMAP bitmap, int bitsPerPixel);
// The screen rectangle (x, y, sourceWidth, sourceHeight) scaled to targetWidth x targetHeight, at
// 32 bits per pixel; empty on failure.
std::vector<BYTE> CaptureScreenRect(int x, int y, int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);
