// A small skinned-looking dialog for snapshot tests: a layered popup with magenta round
// corners cut by its colour key, a gradient back image with a framed caption and a shadowed
// title, two image-strip buttons in different states, a progress bar and a dotted rule.
#pragma once

#include "core/WinTypes.h"

namespace morvel::gdi::testing {

struct DemoDialog {
    HWND dialog { nullptr };
    HWND play { nullptr };
    HWND stop { nullptr };

    static constexpr int kWidth = 240;
    static constexpr int kHeight = 150;

    // Creates it at (x, y) on the screen, shown; the caller pumps messages to paint it.
    static DemoDialog Create(int x, int y);
};

} // namespace morvel::gdi::testing
