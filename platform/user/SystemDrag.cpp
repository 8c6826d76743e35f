/*
 * Tracks a caption or border drag without a loop of its own. Begin records the pointer, the
 * window's rectangle and its size limits; each event given to Follow then yields a new rectangle,
 * which the window may correct before it is applied or kept for the end. Releasing the left button
 * or calling Cancel leads to End, which clears the state and reports the end of the drag. All of
 * them share the single record behind Current.
 */
#include "user/SystemDrag.h"

#include "user/TrackLimits.h"

#include <algorithm>
#include <optional>

namespace morvel {

namespace {

struct Drag {
    HWND hwnd { nullptr };
    LRESULT hit { HTNOWHERE };
    POINT start { 0, 0 };
    RECT startRect { 0, 0, 0, 0 };
    POINT minTrack { 0, 0 };
    POINT maxTrack { 0, 0 };
    // Without full-window dragging the window only gets its final rectangle, at the end.
    bool fullWindows { true };
    // The latest corrected rectangle, set only when full-window dragging is off; End applies it.
    std::optional<RECT> pending;
};

// One record for the whole process, so only one drag runs at a time; a null hwnd means none does.
Drag& Current()
{
    static Drag drag;
    return drag;
}

// Which edges of the rectangle follow the pointer: left, top, right, bottom.
struct Edges {
    LRESULT hit;
    bool left, top, right, bottom;
    // The edge code sent as wParam of WM_SIZING; 0 for the caption, since WM_MOVING names no edge.
    WPARAM sizing;
};

constexpr Edges kEdges[] = {
    { HTCAPTION, true, true, true, true, 0 },
    { HTLEFT, true, false, false, false, WMSZ_LEFT },
    { HTRIGHT, false, false, true, false, WMSZ_RIGHT },
    { HTTOP, false, true, false, false, WMSZ_TOP },
    { HTBOTTOM, false, false, false, true, WMSZ_BOTTOM },
    { HTTOPLEFT, true, true, false, false, WMSZ_TOPLEFT },
    { HTTOPRIGHT, false, true, true, false, WMSZ_TOPRIGHT },
    { HTBOTTOMLEFT, true, false, false, true, WMSZ_BOTTOMLEFT },
    { HTBOTTOMRIGHT, false, false, true, true, WMSZ_BOTTOMRIGHT },
};

const Edges* EdgesFor(LRESULT hit)
{
    for (const Edges& edges : kEdges)
        if (edges.hit == hit)
            return &edges;
    return nullptr;
}

void Apply(const Drag& drag, const RECT& rect)
{
    // A move leaves the size alone: SWP_NOSIZE makes the two zeros meaningless.
    if (drag.hit == HTCAPTION)
        SetWindowPos(drag.hwnd, nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    else
        SetWindowPos(drag.hwnd, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void End()
{
    // Copied and cleared first, because the calls below can run window procedures: they must find
    // no drag active, and a nested Cancel must not end it twice.
    Drag drag = Current();
    Current() = Drag {};
    if (drag.pending && IsWindow(drag.hwnd))
        Apply(drag, *drag.pending);
    if (GetCapture() == drag.hwnd)
        ReleaseCapture();
    SendMessageW(drag.hwnd, WM_EXITSIZEMOVE, 0, 0);
}

} // namespace

void SystemDrag::Begin(HWND hwnd, LRESULT hit)
{
    // Only a held left button drags: a stray message starts nothing.
    if (!IsWindow(hwnd) || !EdgesFor(hit) || !(GetKeyState(VK_LBUTTON) & 0x8000) || IsZoomed(hwnd))
        return;
    Drag drag;
    drag.hwnd = hwnd;
    drag.hit = hit;
    GetCursorPos(&drag.start);
    GetWindowRect(hwnd, &drag.startRect);
    BOOL fullWindows = TRUE;
    SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &fullWindows, 0);
    drag.fullWindows = fullWindows != FALSE;
    if (hit != HTCAPTION) {
        // The window states its limits once, as the loop starts.
        const MINMAXINFO info = AskTrackLimits(hwnd);
        drag.minTrack = info.ptMinTrackSize;
        drag.maxTrack = info.ptMaxTrackSize;
    }
    // Stored before the message goes out, so that Active() already holds while the window handles
    // WM_ENTERSIZEMOVE.
    Current() = drag;
    SendMessageW(hwnd, WM_ENTERSIZEMOVE, 0, 0);
    SetCapture(hwnd);
}

void SystemDrag::Cancel(HWND hwnd)
{
    if (Current().hwnd == hwnd) {
        // Dropped so that End does not apply a rectangle from a cancelled drag.
        Current().pending.reset();
        End();
    }
}

bool SystemDrag::Active()
{
    return Current().hwnd != nullptr;
}

void SystemDrag::Follow(const InputEvent& raw)
{
    Drag& drag = Current();
    if (!IsWindow(drag.hwnd)) {
        Current() = Drag {};
        return;
    }
    if (raw.kind == InputEvent::Kind::ButtonUp && raw.button == MouseButton::Left) {
        End();
        return;
    }
    if (raw.kind != InputEvent::Kind::Move)
        return;
    // Never null here, as Begin accepts only hit codes found in the table.
    const Edges& edges = *EdgesFor(drag.hit);
    const int dx = raw.screen.x - drag.start.x;
    const int dy = raw.screen.y - drag.start.y;
    // Worked out from the starting rectangle and the whole pointer travel, not from the last step,
    // so limits and corrections do not add up as drift.
    RECT rect = drag.startRect;
    if (edges.left)
        rect.left += dx;
    if (edges.right)
        rect.right += dx;
    if (edges.top)
        rect.top += dy;
    if (edges.bottom)
        rect.bottom += dy;
    if (drag.hit != HTCAPTION) {
        // The moving edge stops where the size limits say.
        const int width = std::clamp<int>(rect.right - rect.left, drag.minTrack.x, drag.maxTrack.x);
        const int height = std::clamp<int>(rect.bottom - rect.top, drag.minTrack.y, drag.maxTrack.y);
        // The opposite edge stays put. Dragging the left edge of 100..400 by 250 leaves a width of
        // 50; with a minimum of 112 the left edge stops at 400 - 112 = 288.
        if (edges.left)
            rect.left = rect.right - width;
        else
            rect.right = rect.left + width;
        if (edges.top)
            rect.top = rect.bottom - height;
        else
            rect.bottom = rect.top + height;
    }
    // The window may correct the proposal in place.
    SendMessageW(drag.hwnd, drag.hit == HTCAPTION ? WM_MOVING : WM_SIZING, edges.sizing, reinterpret_cast<LPARAM>(&rect));
    if (drag.fullWindows)
        Apply(drag, rect);
    else
        drag.pending = rect;
}

} // namespace morvel
