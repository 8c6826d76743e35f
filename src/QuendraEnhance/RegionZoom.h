#pragma once

#include "Image.h"

namespace enhance {

enum class ZoomMethod { Bilinear = 2, Cubic = 3 };

// Side of the source square for a zoom step: 1 magnifies three times, 2 one and a half
// times, every other step shows the picture 1:1.
int zoomSquareSide(int zoom);

// Scales the square [x0, x0 + side) x [y0, y0 + side) of `source`, which must lie inside
// it, to a 300 x 300 picture in `destination`. `side` is 100, 200 or 300.
void zoomRegion(const SourceImage& source, std::uint8_t* destination, int x0, int y0, int side,
                ZoomMethod method);

}
