#pragma once

#include "Image.h"

#include <array>

namespace enhance {

using Histogram = std::array<int, 256>;

// Histogram of byte 1 over the 300 x 300 window whose top-left corner is (x0, y0).
Histogram windowHistogram(const SourceImage& source, int x0, int y0);

}
