// Window geometry, z-order and visibility.
#include "user/Backend.h"
#include "user/BackingStore.h"
#include "user/ForeignWindows.h"
#include "user/FrameMetrics.h"
#include "user/InputRouter.h"
#include "user/Monitors.h"
#include "user/PaintSupport.h"
#include "user/UpdateRegions.h"
#include "user/WindowTable.h"

#include <algorithm>

using namespace morvel;

namespace {

bool IsTopLevel(const Window& window)
{
    return window.parent == &WindowTable::Desktop();
}

// Owned pop-ups stay above their owner: raising the owner raises them too, in their order.
void RaiseOwned(Window& owner)
{
    // Collected first, because relinking changes the list being walked. The caller holds the user
    // lock.
    std::vector<Window*> owned;
    for (Window* top : WindowTable::Desktop().children)
        if (top->owner == owner.handle)
            owned.push_back(top);
    // Each window goes to the very top, so the lowest is moved first: with A above B, B is raised
    // and then A, and A ends above B again.
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
        WindowTable::Unlink(**it);
        WindowTable::Link(WindowTable::Desktop(), **it, true);
    }
    // Pop-ups owned by these pop-ups follow once this level is in place, so they land above their
    // own owners.
    for (Window* popup : owned)
        RaiseOwned(*popup);
}

// Changes the order among siblings under the caller's lock. The two topmost values set or clear
// the style bit and then act as HWND_TOP.
void Restack(Window& window, HWND insertAfter)
{
    if (insertAfter == HWND_TOPMOST) {
        window.exStyle |= WS_EX_TOPMOST;
        insertAfter = HWND_TOP;
    } else if (insertAfter == HWND_NOTOPMOST) {
        window.exStyle &= ~WS_EX_TOPMOST;
        insertAfter = HWND_TOP;
    }
    Window* parent = window.parent;
    if (!parent)
        return;
    // HWND_TOP is the null handle, so a null insertAfter without SWP_NOZORDER raises the window.
    if (insertAfter == HWND_TOP || insertAfter == HWND_BOTTOM) {
        WindowTable::Unlink(window);
        WindowTable::Link(*parent, window, insertAfter == HWND_TOP);
        if (insertAfter == HWND_TOP && IsTopLevel(window))
            RaiseOwned(window);
        return;
    }
    // A handle that is unknown or belongs to another parent leaves the order as it was.
    Window* after = WindowTable::Find(insertAfter);
    if (after && after->parent == parent)
        WindowTable::PlaceAfter(window, after);
}

// Makes sure the top-level store matches the window's size.
void SyncStore(Window& window)
{
    // Children have no pixels of their own to resize, and a top-level window may have no store
    // yet.
    if (!IsTopLevel(window) || !window.store)
        return;
    window.store->resize(std::max(window.Width(), 0), std::max(window.Height(), 0));
}

RECT MaximizedRect(const Window& window)
{
    HMONITOR monitor = MonitorFromRect(&window.rect, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info { sizeof(MONITORINFO), {}, {}, 0 };
    GetMonitorInfoW(monitor, &info);
    RECT rect = info.rcWork;
    if (!IsTopLevel(window) && window.parent) {
        // A child fills its parent's client area. Its rectangle is relative to that area, so it
        // starts at 0, 0.
        rect = { 0, 0, window.parent->ClientRectInParent().right - window.parent->ClientRectInParent().left,
                 window.parent->ClientRectInParent().bottom - window.parent->ClientRectInParent().top };
    }
    // The frame hangs outside the work area, so that the client area fills it.
    const RECT frame = FrameInsetsFor(window.style, window.exStyle, false);
    // The left inset serves all four sides, because the top one also covers the caption, which has
    // to stay on screen. A work area of { 0, 0, 1920, 1040 } and an inset of 8 give { -8, -8,
    // 1928, 1048 }.
    const int edge = frame.left;
    return { rect.left - edge, rect.top - edge, rect.right + edge, rect.bottom + edge };
}

// A minimised owner takes its visible pop-ups away with it and brings them back on restore;
// each hears WM_SHOWWINDOW with the reason, which DefWindowProc acts on.
void ShowOwnedPopups(HWND owner, bool show)
{
    // On the way back only pop-ups marked hiddenWithOwner are chosen, so one that the program hid
    // itself stays hidden. Messages go out after the lock is released, as a handler may destroy
    // windows or change the list.
    std::vector<HWND> popups;
    {
        UserGuard guard(UserLock());
        for (Window* top : WindowTable::Desktop().children)
            if (top->owner == owner && (show ? top->hiddenWithOwner : top->IsVisible()))
                popups.push_back(top->handle);
    }
    for (HWND popup : popups)
        SendMessageW(popup, WM_SHOWWINDOW, show ? TRUE : FALSE, show ? SW_PARENTOPENING : SW_PARENTCLOSING);
}

} // namespace

// The common path for moving, sizing, restacking, showing and hiding. It works in steps: complete
// the request under the lock, let the window amend it, apply it under the lock again, then tell
// the backend and the window. No message is sent by this function while it holds the lock.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    WINDOWPOS pos { hwnd, insertAfter, x, y, cx, cy, flags };
    RECT before {};
    {
        UserGuard guard(UserLock());
        Window* window = WindowTable::Find(hwnd);
        if (!window || window == &WindowTable::Desktop())
            return FALSE;
        before = window->rect;
        // Ignored values are replaced by the current ones, so the window sees real numbers and the
        // new rectangle can be built without looking at the flags. BringWindowToTop passes zeros;
        // for a window at { 100, 50, 500, 350 } they become 100, 50, 400, 300.
        if (flags & SWP_NOMOVE) {
            pos.x = before.left;
            pos.y = before.top;
        }
        if (flags & SWP_NOSIZE) {
            pos.cx = before.right - before.left;
            pos.cy = before.bottom - before.top;
        }
        if (window->IsChild())
            pos.flags |= SWP_NOACTIVATE;
    }
    // The handler may change pos through the pointer, so everything below reads pos and pos.flags
    // and not the arguments.
    if (!(flags & SWP_NOSENDCHANGING))
        SendMessageW(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));

    bool topLevel = false;
    bool visibleBefore = false;
    bool visibleAfter = false;
    RECT screenBefore {};
    RECT screenAfter {};
    {
        UserGuard guard(UserLock());
        // Looked up again because the handler may have destroyed the window.
        Window* window = WindowTable::Find(hwnd);
        if (!window)
            return FALSE;
        topLevel = IsTopLevel(*window);
        // A negative size becomes 0, so right and bottom cannot fall before left and top.
        pos.cx = std::max(pos.cx, 0);
        pos.cy = std::max(pos.cy, 0);
        const RECT after { pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy };
        // A move or resize to the same place is turned into no change, which spares the backend
        // call and tells the WM_WINDOWPOSCHANGED handler what really happened.
        if (after.left == before.left && after.top == before.top)
            pos.flags |= SWP_NOMOVE;
        if (after.right - after.left == before.right - before.left && after.bottom - after.top == before.bottom - before.top)
            pos.flags |= SWP_NOSIZE;

        // Both values must be taken before the style and rectangle change, as they are compared
        // with the new state further down.
        visibleBefore = IsWindowVisible(hwnd);
        screenBefore = WindowRectOnScreen(*window);
        if (!(pos.flags & SWP_NOZORDER))
            Restack(*window, pos.hwndInsertAfter);
        if (pos.flags & SWP_SHOWWINDOW)
            window->style |= WS_VISIBLE;
        // Hiding is applied last, so it wins when both flags are given.
        if (pos.flags & SWP_HIDEWINDOW)
            window->style &= ~WS_VISIBLE;
        window->rect = after;
        // The store takes its size from window->rect, so this has to follow the assignment.
        SyncStore(*window);
        visibleAfter = IsWindowVisible(hwnd);
        screenAfter = WindowRectOnScreen(*window);

        const bool geometryChanged = !(pos.flags & SWP_NOMOVE) || !(pos.flags & SWP_NOSIZE);
        const bool shownOrHidden = visibleBefore != visibleAfter;
        const bool restacked = !(pos.flags & SWP_NOZORDER);
        if (!(pos.flags & SWP_NOREDRAW) && (geometryChanged || shownOrHidden || restacked || (pos.flags & SWP_FRAMECHANGED))) {
            // Children share their top-level window's pixels: whatever they uncover is the parent's to repaint.
            if (!topLevel && visibleBefore && window->parent)
                UpdateRegions::InvalidateScreenArea(*window->parent, screenBefore, true);
            // A top-level window that only moved keeps its pixels.
            const bool onlyMoved = topLevel && (pos.flags & SWP_NOSIZE) && !shownOrHidden && !(pos.flags & SWP_FRAMECHANGED);
            // Raising a top-level window without resizing it also counts as only moved and
            // repaints nothing, while a restacked child is repainted because it shares its pixels
            // with others.
            if (visibleAfter && !onlyMoved) {
                window->framePending = true;
                UpdateRegions::InvalidateScreenArea(*window, screenAfter, true);
            }
        }
    }

    // The backend hears of top-level windows only, after the lock is released. The position goes
    // first, so a window being shown is already in its place.
    if (topLevel) {
        Backend& backend = Backend::Current();
        if (!(pos.flags & SWP_NOMOVE) || !(pos.flags & SWP_NOSIZE))
            backend.WindowMoved(hwnd, screenAfter);
        if (visibleBefore != visibleAfter)
            backend.WindowShown(hwnd, visibleAfter);
        if (!(pos.flags & SWP_NOZORDER))
            backend.WindowRaised(hwnd);
    }

    SendMessageW(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));

    // A window that was visible before is activated too, so callers that only want to move it have
    // to pass SWP_NOACTIVATE.
    if (topLevel && visibleAfter && !(pos.flags & SWP_NOACTIVATE) && !(pos.flags & SWP_HIDEWINDOW))
        SetActiveWindow(hwnd);
    // Input state is released after the window has heard of the change.
    if (visibleBefore && !visibleAfter)
        InputRouter::WindowHidden(hwnd);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd)
{
    // SWP_NOACTIVATE is left out, so a visible top-level window is activated as well as raised.
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// Turns a show command into a new style, a target rectangle and flags, and leaves the work to
// SetWindowPos. The result tells whether the window was visible before, not whether the call
// succeeded.
BOOL ShowWindow(HWND hwnd, int command)
{
    if (IsForeignHandle(hwnd)) {
        ForeignWindows* foreign = ForeignWindows::Current();
        return foreign && foreign->Show(hwnd, command) ? TRUE : FALSE;
    }
    DWORD style = 0;
    RECT target {};
    {
        UserGuard guard(UserLock());
        Window* window = WindowTable::Find(hwnd);
        if (!window || window == &WindowTable::Desktop())
            return FALSE;
        style = window->style;
        target = window->rect;
    }
    // This is the window's own bit; a child in a hidden parent can count as visible here.
    const bool wasVisible = (style & WS_VISIBLE) != 0;
    const bool minimized = (style & WS_MINIMIZE) != 0;
    const bool maximized = (style & WS_MAXIMIZE) != 0;

    // The z-order is left alone by default; the commands that raise the window clear this flag
    // again.
    UINT flags = SWP_NOZORDER;
    DWORD newStyle = style;
    bool placementChanged = false;
    switch (command) {
    case SW_HIDE:
        // Hiding a hidden window sends no messages.
        if (!wasVisible)
            return FALSE;
        SendMessageW(hwnd, WM_SHOWWINDOW, FALSE, 0);
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return TRUE;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
        if (!minimized) {
            newStyle = (style | WS_MINIMIZE) & ~WS_MAXIMIZE;
            // Minimised windows park far outside every monitor, as on the real system.
            target = { -32000, -32000, -32000 + 160, -32000 + 28 };
            placementChanged = true;
        }
        flags |= SWP_NOACTIVATE;
        break;
    case SW_SHOWMAXIMIZED:
        // A window that is already maximised keeps its rectangle and is just shown and raised.
        if (!maximized) {
            newStyle = (style | WS_MAXIMIZE) & ~WS_MINIMIZE;
            placementChanged = true;
        }
        flags &= ~SWP_NOZORDER;
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
        if (minimized || maximized) {
            newStyle = style & ~(WS_MINIMIZE | WS_MAXIMIZE);
            placementChanged = true;
        }
        flags &= ~SWP_NOZORDER;
        break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
        flags |= SWP_NOACTIVATE;
        break;
    case SW_SHOW:
    // An unknown command is treated as SW_SHOW.
    default:
        flags &= ~SWP_NOZORDER;
        break;
    }

    // Showing a child neither raises nor activates it.
    if (style & WS_CHILD)
        flags |= SWP_NOZORDER | SWP_NOACTIVATE;

    if (placementChanged) {
        UserGuard guard(UserLock());
        Window* window = WindowTable::Find(hwnd);
        if (!window)
            return FALSE;
        // The normal rectangle is saved only when leaving the normal state. A window at { 100,
        // 100, 500, 400 } that is maximised and then minimised still restores to that place;
        // saving each time would store the maximised rectangle instead.
        if (!minimized && !maximized)
            window->normalRect = window->rect;
        // Set before MaximizedRect is called, because the frame insets are worked out from the
        // style.
        window->style = newStyle;
        if (newStyle & WS_MAXIMIZE)
            target = MaximizedRect(*window);
        else if (!(newStyle & WS_MINIMIZE))
            target = window->normalRect;
        // Forces the frame to be repainted even when the rectangle comes out unchanged.
        flags |= SWP_FRAMECHANGED;
    } else {
        flags |= SWP_NOMOVE | SWP_NOSIZE;
    }

    if (!wasVisible)
        SendMessageW(hwnd, WM_SHOWWINDOW, TRUE, 0);
    // HWND_TOP has an effect only where SWP_NOZORDER was cleared above. When the placement is
    // unchanged, the target is ignored in the same way through SWP_NOMOVE and SWP_NOSIZE.
    SetWindowPos(hwnd, HWND_TOP, target.left, target.top, target.right - target.left, target.bottom - target.top, flags | SWP_SHOWWINDOW);

    // Runs after the owner has its new place. Maximising counts as opening, so a minimised owner
    // that is maximised also gets its pop-ups back.
    if (placementChanged)
        ShowOwnedPopups(hwnd, !(newStyle & WS_MINIMIZE));
    // A minimised window keeps WS_VISIBLE, so SetWindowPos does not see it as hidden, and the
    // active window has to be reported here.
    if ((newStyle & WS_MINIMIZE) && GetActiveWindow() == hwnd)
        InputRouter::WindowHidden(hwnd);
    return wasVisible ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd)
{
    if (IsForeignHandle(hwnd)) {
        ForeignWindows* foreign = ForeignWindows::Current();
        // Without a ForeignWindows object, or when it has no answer, the window counts as not
        // minimised.
        return foreign && foreign->IsIconic(hwnd).value_or(false) ? TRUE : FALSE;
    }
    return (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd)
{
    return (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_MAXIMIZE) ? TRUE : FALSE;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect)
{
    UserGuard guard(UserLock());
    Window* window = WindowTable::Find(hwnd);
    if (!window || !rect)
        return FALSE;
    // The desktop spans the virtual screen of the monitor layout of the moment.
    *rect = window == &WindowTable::Desktop() ? VirtualScreenRect() : WindowRectOnScreen(*window);
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect)
{
    UserGuard guard(UserLock());
    Window* window = WindowTable::Find(hwnd);
    if (!window || !rect)
        return FALSE;
    if (window == &WindowTable::Desktop()) {
        const RECT screen = VirtualScreenRect();
        *rect = { 0, 0, screen.right - screen.left, screen.bottom - screen.top };
        return TRUE;
    }
    // Only the size is kept: a client area of { 8, 31, 408, 331 } within the parent is returned as
    // { 0, 0, 400, 300 }.
    const RECT client = window->ClientRectInParent();
    *rect = { 0, 0, client.right - client.left, client.bottom - client.top };
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point)
{
    UserGuard guard(UserLock());
    Window* window = WindowTable::Find(hwnd);
    if (!window || !point)
        return FALSE;
    // With the client area starting at 108, 131 on screen, the point 5, 5 becomes 113, 136.
    // ScreenToClient subtracts the same origin.
    const POINT origin = ClientOriginOnScreen(*window);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point)
{
    UserGuard guard(UserLock());
    Window* window = WindowTable::Find(hwnd);
    if (!window || !point)
        return FALSE;
    const POINT origin = ClientOriginOnScreen(*window);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count)
{
    UserGuard guard(UserLock());
    POINT fromOrigin { 0, 0 };
    POINT toOrigin { 0, 0 };
    // Null and the desktop both stand for screen coordinates, with an origin of 0, 0.
    if (from && from != GetDesktopWindow()) {
        Window* window = WindowTable::Find(from);
        if (!window)
            return 0;
        fromOrigin = ClientOriginOnScreen(*window);
    }
    if (to && to != GetDesktopWindow()) {
        Window* window = WindowTable::Find(to);
        if (!window)
            return 0;
        toOrigin = ClientOriginOnScreen(*window);
    }
    // One offset serves all points: from an origin of 108, 131 to one of 58, 31 it is 50, 100.
    const int dx = fromOrigin.x - toOrigin.x;
    const int dy = fromOrigin.y - toOrigin.y;
    // Null points are allowed; the caller then gets just the offset.
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // The low word holds dx and the high word dy, each as 16 bits. A result of 0 can mean an
    // unknown window or two equal origins.
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle)
{
    if (!rect)
        return FALSE;
    // Grows a wanted client area to the window around it: with insets of 8, 31, 8 and 8, { 0, 0,
    // 400, 300 } becomes { -8, -31, 408, 308 }.
    const RECT insets = FrameInsetsFor(style, exStyle, menu != FALSE);
    rect->left -= insets.left;
    rect->top -= insets.top;
    rect->right += insets.right;
    rect->bottom += insets.bottom;
    return TRUE;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu)
{
    return AdjustWindowRectEx(rect, style, menu, 0);
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement)
{
    UserGuard guard(UserLock());
    Window* window = WindowTable::Find(hwnd);
    if (!window || !placement)
        return FALSE;
    placement->flags = 0;
    placement->showCmd = (window->style & WS_MINIMIZE) ? SW_SHOWMINIMIZED : (window->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    placement->ptMinPosition = { -1, -1 };
    placement->ptMaxPosition = { -1, -1 };
    // SetWindowPos does not update normalRect, so for a window in its normal state the current
    // rectangle is the right one.
    placement->rcNormalPosition = (window->style & (WS_MINIMIZE | WS_MAXIMIZE)) ? window->normalRect : window->rect;
    return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement)
{
    if (!placement || !IsWindow(hwnd))
        return FALSE;
    const RECT& r = placement->rcNormalPosition;
    {
        UserGuard guard(UserLock());
        // Stored first, so that ShowWindow restores a minimised or maximised window to the new
        // place.
        if (Window* window = WindowTable::Find(hwnd))
            window->normalRect = r;
    }
    // A window in its normal state is moved at once; if showCmd then maximises it, ShowWindow
    // saves this rectangle as the normal one.
    if (!IsIconic(hwnd) && !IsZoomed(hwnd))
        SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(hwnd, static_cast<int>(placement->showCmd));
    return TRUE;
}

// Siblings are listed from top to bottom, so the first match is the one in front. A hidden or
// disabled child is passed over, and the point falls to a sibling below it or to the parent.
static Window* VisibleEnabledChildAt(Window& parent, POINT screen)
{
    for (Window* child : parent.children) {
        if (!child->IsVisible() || !child->IsEnabled())
            continue;
        const RECT rect = WindowRectOnScreen(*child);
        // The cut-out pixels of a layered top-level window belong to whatever lies below it.
        if (PtInRect(&rect, screen) && !(&parent == &WindowTable::Desktop() && PassesThrough(child->handle, screen)))
            return child;
    }
    return nullptr;
}

HWND WindowFromPoint(POINT point)
{
    UserGuard guard(UserLock());
    Window* hit = VisibleEnabledChildAt(WindowTable::Desktop(), point);
    if (!hit)
        return nullptr;
    // Goes down one level at a time until no child contains the point, so the deepest window is
    // returned.
    while (Window* child = VisibleEnabledChildAt(*hit, point))
        hit = child;
    return hit->handle;
}

HWND ChildWindowFromPoint(HWND parent, POINT point)
{
    UserGuard guard(UserLock());
    Window* window = WindowTable::Find(parent);
    if (!window)
        return nullptr;
    const RECT client = window->ClientRectInParent();
    // The right and bottom edges lie outside: in a client area 400 wide, x = 399 is accepted and
    // 400 is not.
    if (point.x < 0 || point.y < 0 || point.x >= client.right - client.left || point.y >= client.bottom - client.top)
        return nullptr;
    // The children's rectangles are on screen, so the client point is moved there before the
    // comparison.
    POINT screen = point;
    const POINT origin = ClientOriginOnScreen(*window);
    screen.x += origin.x;
    screen.y += origin.y;
    // Looks at direct children only and, unlike WindowFromPoint, also finds hidden and disabled
    // ones.
    for (Window* child : window->children) {
        const RECT rect = WindowRectOnScreen(*child);
        if (PtInRect(&rect, screen))
            return child->handle;
    }
    // Inside the client area but over no child, the answer is the parent itself.
    return parent;
}
