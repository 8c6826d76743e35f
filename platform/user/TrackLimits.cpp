/*
 * Seeds a MINMAXINFO from the system metrics, lets the window rewrite it through WM_GETMINMAXINFO,
 * then raises a maximum that fell below the minimum.
 */
#include "user/TrackLimits.h"

#include "user/FrameMetrics.h"
#include "user/SystemMetrics.h"

#include <algorithm>

namespace morvel {

MINMAXINFO AskTrackLimits(HWND hwnd)
{
    MINMAXINFO info {};
    info.ptMaxSize = { GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED) };
    info.ptMaxPosition = { -kSizingFrame, -kSizingFrame };
    info.ptMinTrackSize = { GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK) };
    info.ptMaxTrackSize = { GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK) };
    SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // Runs after the send, since the window may have changed either point: minimum 500 with
    // maximum 300 gives 500.
    info.ptMaxTrackSize.x = std::max(info.ptMaxTrackSize.x, info.ptMinTrackSize.x);
    info.ptMaxTrackSize.y = std::max(info.ptMaxTrackSize.y, info.ptMinTrackSize.y);
    return info;
}

} // namespace morvel
