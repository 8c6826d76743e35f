/*
 * Brings changes made on the screen to the window's own thread. Iconifying and restoring become
 * posted system commands. A new place is left in the Window record under the user lock with a
 * posted message to announce it; OnScreenPlaced then takes it out and moves the window.
 */
#include "user/ScreenChanges.h"

#include "user/Backend.h"
#include "user/TrackLimits.h"
#include "user/WindowTable.h"

#include <algorithm>

namespace morvel {

void ScreenIconified(HWND topLevel, bool iconified)
{
    PostMessageW(topLevel, WM_SYSCOMMAND, iconified ? SC_MINIMIZE : SC_RESTORE, 0);
}

void ScreenPlaced(HWND topLevel, const RECT& screenRect)
{
    {
        UserGuard guard(UserLock());
        Window* window = WindowTable::Find(topLevel);
        if (!window)
            return;
        // A rectangle still waiting means its message is still to be handled, so replacing the
        // value is enough: three quick reports cost one message.
        const bool posted = window->screenPlaced.has_value();
        window->screenPlaced = screenRect;
        if (posted)
            return;
    }
    PostMessageW(topLevel, ScreenPlacedMessage(), 0, 0);
}

UINT ScreenPlacedMessage()
{
    static const UINT message = RegisterWindowMessageW(L"MorvelScreenPlaced");
    return message;
}

LRESULT OnScreenPlaced(HWND hwnd)
{
    RECT placed {};
    {
        UserGuard guard(UserLock());
        Window* window = WindowTable::Find(hwnd);
        if (!window || !window->screenPlaced)
            return 0;
        placed = *window->screenPlaced;
        // Cleared even if nothing is moved below; otherwise later reports would never post again.
        window->screenPlaced.reset();
        // A minimised window's place is its parking place; the screen's restore brings it back.
        if (window->style & WS_MINIMIZE)
            return 0;
        if (EqualRect(&placed, &window->rect))
            return 0;
    }
    // As under a sizing border, the window's limits hold, and the screen follows the window.
    const MINMAXINFO limits = AskTrackLimits(hwnd);
    const int width = std::clamp<int>(placed.right - placed.left, limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x);
    const int height = std::clamp<int>(placed.bottom - placed.top, limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y);
    const RECT target { placed.left, placed.top, placed.left + width, placed.top + height };
    RECT current {};
    GetWindowRect(hwnd, &current);
    // If the limits lead back to the present size and place, SetWindowPos would change nothing, so
    // the backend is told directly where the window really is.
    if (EqualRect(&target, &current))
        Backend::Current().WindowMoved(hwnd, current);
    else
        SetWindowPos(hwnd, nullptr, target.left, target.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

} // namespace morvel
