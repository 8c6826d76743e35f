#pragma once

#include "Image.h"

namespace enhance {

// Stretches byte 1 of the 300 x 300 window at (x0, y0) from the range of its well-filled
// levels onto [0, 255] and scales byte 0 by the same gain. A level is well filled when it
// holds more than a 768th of the whole source's pixel count. Without two such levels
// there is nothing to stretch: bytes 0 and 1 pass through. Byte 2 always repeats the
// output's byte 1.
void contrastStretch(const SourceImage& source, int x0, int y0, std::uint8_t* destination);

}
