#pragma once

#include "WindowHistogram.h"

namespace enhance {

using LevelTable = std::array<std::uint8_t, 256>;

// The level table that lifts a dark window: dark and bright ends from the histogram of
// byte 1, softened, and a linear stretch between them onto [16, 240).
LevelTable lowLightLevels(const Histogram& histogram);

// Maps the window through `levels`: bytes 0 and 1 by their own value, byte 2 by byte 1.
void applyLevels(const SourceImage& source, int x0, int y0, const LevelTable& levels,
                 std::uint8_t* destination);

}
