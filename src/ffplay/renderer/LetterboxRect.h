#pragma once

#include "core/WinTypes.h"

// Shrinks a rectangle to the aspect w : h, centred, leaving equal bars on two sides.
void LetterboxRect(RECT& rect, int w, int h);
