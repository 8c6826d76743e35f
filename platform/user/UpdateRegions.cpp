/*
 * Keeps the invalid client area of a window as a list of rectangles and turns it into WM_NCPAINT
 * and WM_PAINT. InvalidateRect and ValidateRect go through RedrawWindow, whose Redraw edits
 * updateRects down the window tree. The painting then happens at once through PaintNow, or later
 * when WindowNeedingPaint picks the window. TakeUpdateRegion hands the area over and clears it.
 * The window state is guarded by the user lock, which functions here take again while a caller
 * holds it, so it must stay re-entrant; messages are sent outside the guards taken here.
 */
#include "user/UpdateRegions.h"

#include "user/MessageQueue.h"
#include "user/PaintSupport.h"
#include "user/WindowProcedure.h"
#include "user/WindowTable.h"

#include <algorithm>

namespace morvel {

namespace {

// Beyond this many pieces the region collapses into its bounding box: cheaper, and still covers it.
constexpr size_t kMaxUpdateRects = 16;

// Client rectangle moved to the origin. A minimised window gives an empty box, so nothing can be
// invalidated in it.
RECT ClientBox(const Window& window)
{
    const RECT client = window.ClientRectInParent();
    return { 0, 0, client.right - client.left, client.bottom - client.top };
}

// Keeps the list free of rectangles that lie wholly inside another. Partial overlaps stay, so the
// same pixel may be covered twice.
void AddRect(std::vector<RECT>& rects, const RECT& add)
{
    for (const RECT& r : rects)
        if (r.left <= add.left && r.top <= add.top && r.right >= add.right && r.bottom >= add.bottom)
            return;
    std::erase_if(rects, [&](const RECT& r) {
        return add.left <= r.left && add.top <= r.top && add.right >= r.right && add.bottom >= r.bottom;
    });
    rects.push_back(add);
    // The seventeenth rectangle triggers the collapse. The single box left may also cover pixels
    // that were never invalidated.
    if (rects.size() > kMaxUpdateRects) {
        RECT box = rects.front();
        for (const RECT& r : rects)
            UnionRect(&box, &box, &r);
        rects.assign(1, box);
    }
}

// Cutting {40,40,60,60} out of {0,0,100,100} leaves {0,0,100,40} above, {0,60,100,100} below,
// {0,40,40,60} to the left and {60,40,100,60} to the right. The pieces of one rectangle never
// overlap each other.
void SubtractFrom(std::vector<RECT>& rects, const RECT& cut)
{
    std::vector<RECT> kept;
    for (const RECT& r : rects) {
        RECT overlap {};
        if (!IntersectRect(&overlap, &r, &cut)) {
            kept.push_back(r);
            continue;
        }
        // Up to four pieces of r survive around the cut.
        const RECT pieces[] = {
            { r.left, r.top, r.right, overlap.top },
            { r.left, overlap.bottom, r.right, r.bottom },
            { r.left, overlap.top, overlap.left, overlap.bottom },
            { overlap.right, overlap.top, r.right, overlap.bottom },
        };
        // A cut that reaches an edge of r leaves a piece without width or height there, which is
        // dropped; a cut covering r leaves nothing.
        for (const RECT& piece : pieces)
            if (!IsRectEmpty(&piece))
                kept.push_back(piece);
    }
    rects.swap(kept);
}

// The walk starts at the window itself and runs through the desktop, so both need WS_VISIBLE as
// well.
bool AncestorsVisible(const Window& window)
{
    for (const Window* w = &window; w; w = w->parent)
        if (!w->IsVisible())
            return false;
    return true;
}

// A function-local static is constructed on first use, so a handler can be set before main without
// depending on initialisation order.
std::function<void(HWND)>& DefaultPaint()
{
    static std::function<void(HWND)> handler;
    return handler;
}

} // namespace

// A filter of null or -1 searches from the desktop. The region is left as it is, so the same
// window is found again until something validates or takes it.
HWND UpdateRegions::WindowNeedingPaint(DWORD threadId, HWND filter)
{
    UserGuard guard(UserLock());
    Window* root = &WindowTable::Desktop();
    if (filter && filter != reinterpret_cast<HWND>(-1)) {
        root = WindowTable::Find(filter);
        if (!root)
            return nullptr;
        // search() looks at children and below, so a filtered window has to be tested here.
        if (root->threadId == threadId && !root->updateRects.empty() && AncestorsVisible(*root))
            return root->handle;
    }
    HWND found = nullptr;
    std::function<bool(Window&)> search = [&](Window& parent) {
        for (Window* child : parent.children) {
            // A hidden child ends its whole branch: its descendants cannot be seen, whatever their
            // own style says.
            if (!child->IsVisible() || child->destroyed)
                continue;
            if (child->threadId == threadId && !child->updateRects.empty()) {
                found = child->handle;
                return true;
            }
            // Descends even when the child belongs to another thread, because windows of this
            // thread may sit below it.
            if (search(*child))
                return true;
        }
        return false;
    };
    // search() checks visibility from the children down; the filtered window and its ancestors are
    // checked here.
    if (root == &WindowTable::Desktop() || AncestorsVisible(*root))
        search(*root);
    return found;
}

void UpdateRegions::Invalidate(Window& window, const RECT* rect, bool erase)
{
    UserGuard guard(UserLock());
    const RECT box = ClientBox(window);
    RECT area = box;
    // An area outside the client box changes nothing, not even erasePending.
    if (rect && !IntersectRect(&area, rect, &box))
        return;
    if (IsRectEmpty(&area))
        return;
    AddRect(window.updateRects, area);
    // Erase requests add up: a later call without erase does not cancel an earlier one.
    window.erasePending = window.erasePending || erase;
}

void UpdateRegions::Validate(Window& window, const RECT* rect)
{
    UserGuard guard(UserLock());
    if (!rect) {
        window.updateRects.clear();
    } else {
        SubtractFrom(window.updateRects, *rect);
    }
    // With no area left there is nothing to erase, so the request must not carry over to the next
    // invalidation.
    if (window.updateRects.empty())
        window.erasePending = false;
}

void UpdateRegions::InvalidateScreenArea(Window& window, const RECT& screen, bool children)
{
    UserGuard guard(UserLock());
    const POINT origin = ClientOriginOnScreen(window);
    RECT local = screen;
    OffsetRect(&local, -origin.x, -origin.y);
    Invalidate(window, &local, true);
    if (!children)
        return;
    for (Window* child : window.children) {
        if (!child->IsVisible())
            continue;
        const RECT childRect = WindowRectOnScreen(*child);
        RECT overlap {};
        // Passes down the overlap alone, so the area shrinks at each level and the recursion ends
        // at children it misses.
        if (IntersectRect(&overlap, &childRect, &screen)) {
            // Set as soon as the window rectangle is touched, without testing whether the frame
            // itself is.
            child->framePending = true;
            InvalidateScreenArea(*child, overlap, true);
        }
    }
}

RECT UpdateRegions::Bounds(const Window& window)
{
    UserGuard guard(UserLock());
    // front() on an empty vector is undefined, so this test has to come first.
    if (window.updateRects.empty())
        return { 0, 0, 0, 0 };
    RECT box = window.updateRects.front();
    for (const RECT& r : window.updateRects)
        UnionRect(&box, &box, &r);
    return box;
}

UpdateRegion PeekUpdateRegion(HWND hwnd)
{
    UserGuard guard(UserLock());
    Window* window = WindowTable::Find(hwnd);
    if (!window)
        return {};
    return { window->updateRects, window->erasePending };
}

// Copies and clears under one lock, so an area invalidated during the painting starts a new region
// instead of being lost.
UpdateRegion TakeUpdateRegion(HWND hwnd)
{
    UserGuard guard(UserLock());
    Window* window = WindowTable::Find(hwnd);
    if (!window)
        return {};
    UpdateRegion region { window->updateRects, window->erasePending };
    window->updateRects.clear();
    window->erasePending = false;
    // Cleared without being returned, so a pending WM_NCPAINT must be sent before this call, as
    // PaintNow does.
    window->framePending = false;
    return region;
}

std::vector<RECT> VisibleClientRects(HWND hwnd, bool clipChildren, bool clipSiblings)
{
    UserGuard guard(UserLock());
    Window* window = WindowTable::Find(hwnd);
    if (!window)
        return {};
    std::vector<RECT> rects { ClientBox(*window) };
    if (IsRectEmpty(&rects.front()))
        return {};
    // Other windows are measured on screen and shifted by this origin, because rects holds client
    // coordinates.
    const POINT origin = ClientOriginOnScreen(*window);
    auto cut = [&](const Window& other) {
        RECT r = WindowRectOnScreen(other);
        OffsetRect(&r, -origin.x, -origin.y);
        SubtractFrom(rects, r);
    };
    if (clipChildren)
        for (const Window* child : window->children)
            if (child->IsVisible())
                cut(*child);
    // Siblings above a window come before it in its parent's list, at every level up to the top.
    if (clipSiblings) {
        // Ends before the level whose parent is the desktop, so top-level windows are not cut by
        // one another.
        for (const Window* w = window; w->parent && w->parent->parent; w = w->parent) {
            // The window itself follows the clipSiblings argument; its ancestors follow their own
            // WS_CLIPSIBLINGS.
            if (!(w->style & WS_CLIPSIBLINGS) && w != window)
                continue;
            for (const Window* sibling : w->parent->children) {
                // Siblings after w lie below it and cover none of it.
                if (sibling == w)
                    break;
                if (sibling->IsVisible())
                    cut(*sibling);
            }
        }
    }
    return rects;
}

void SetDefaultPaintHandler(std::function<void(HWND)> handler)
{
    DefaultPaint() = std::move(handler);
}

namespace {

PresentFilter& CurrentPresentFilter()
{
    static PresentFilter filter;
    return filter;
}

PassThroughTest& CurrentPassThroughTest()
{
    static PassThroughTest test;
    return test;
}

} // namespace

void SetPresentFilter(PresentFilter filter) { CurrentPresentFilter() = std::move(filter); }

void ApplyPresentFilter(HWND topLevel, uint32_t* pixels, size_t count)
{
    // Calling an empty std::function throws, so without a filter the pixels stay as they are.
    if (CurrentPresentFilter())
        CurrentPresentFilter()(topLevel, pixels, count);
}

void SetPassThroughTest(PassThroughTest test) { CurrentPassThroughTest() = std::move(test); }

bool PassesThrough(HWND topLevel, POINT screen)
{
    return CurrentPassThroughTest() && CurrentPassThroughTest()(topLevel, screen);
}

void UpdateRegions::SendPendingFramePaint(HWND hwnd)
{
    {
        UserGuard guard(UserLock());
        Window* window = WindowTable::Find(hwnd);
        if (!window || !window->framePending)
            return;
        // Cleared before the send, so a frame invalidated while WM_NCPAINT is handled stays
        // pending. A window without a frame loses the flag without a message.
        window->framePending = false;
        const RECT insets = window->FrameInsets();
        if (insets.left == 0 && insets.top == 0 && insets.right == 0 && insets.bottom == 0)
            return;
    }
    // wParam 1: the whole frame.
    SendMessageW(hwnd, WM_NCPAINT, 1, 0);
}

void UpdateRegions::RunDefault(HWND hwnd)
{
    if (DefaultPaint()) {
        DefaultPaint()(hwnd);
        return;
    }
    // Validating the whole client area empties the region; otherwise WindowNeedingPaint would keep
    // returning this window.
    ValidateRect(hwnd, nullptr);
}

} // namespace morvel

using namespace morvel;

namespace {

// RedrawWindow reaches the children unless told otherwise or the parent clips them.
bool IncludesChildren(const Window& window, UINT flags)
{
    // Tested first, so it wins when both child flags are given.
    if (flags & RDW_ALLCHILDREN)
        return true;
    if (flags & RDW_NOCHILDREN)
        return false;
    return !(window.style & WS_CLIPCHILDREN);
}

void Redraw(Window& window, const RECT* rect, UINT flags)
{
    if (flags & RDW_INVALIDATE) {
        UpdateRegions::Invalidate(window, rect, (flags & RDW_ERASE) != 0);
        if (flags & RDW_FRAME)
            window.framePending = true;
    } else if (flags & RDW_VALIDATE) {
        UpdateRegions::Validate(window, rect);
        if (flags & RDW_NOERASE)
            window.erasePending = false;
    }
    if (!IncludesChildren(window, flags))
        return;
    // The rectangle goes from client to screen, is cut to the child, then moves into the child's
    // client coordinates. With the origin at (100,100), {0,0,50,50} becomes {100,100,150,150}; a
    // frameless child at {120,120,200,200} receives {0,0,30,30}.
    const POINT origin = ClientOriginOnScreen(window);
    for (Window* child : window.children) {
        if (!child->IsVisible())
            continue;
        const RECT childScreen = WindowRectOnScreen(*child);
        RECT area = childScreen;
        if (rect) {
            RECT screen = *rect;
            OffsetRect(&screen, origin.x, origin.y);
            if (!IntersectRect(&area, &screen, &childScreen))
                continue;
        }
        const POINT childOrigin = ClientOriginOnScreen(*child);
        OffsetRect(&area, -childOrigin.x, -childOrigin.y);
        // The choice made for the first window holds for the subtree: RDW_ALLCHILDREN overrides
        // WS_CLIPCHILDREN further down.
        Redraw(*child, &area, flags | RDW_ALLCHILDREN);
    }
}

void PaintNow(HWND hwnd, bool children)
{
    bool needsPaint = false;
    std::vector<HWND> kids;
    {
        UserGuard guard(UserLock());
        Window* window = WindowTable::Find(hwnd);
        if (!window || !IsWindowVisible(hwnd))
            return;
        needsPaint = !window->updateRects.empty();
        // Handles are collected rather than pointers, because the WM_PAINT below may destroy
        // children; PaintNow looks each one up again.
        if (children)
            for (Window* child : window->children)
                kids.push_back(child->handle);
    }
    if (needsPaint) {
        UpdateRegions::SendPendingFramePaint(hwnd);
        SendMessageW(hwnd, WM_PAINT, 0, 0);
    }
    for (HWND kid : kids)
        PaintNow(kid, true);
}

} // namespace

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    return RedrawWindow(hwnd, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL ValidateRect(HWND hwnd, const RECT* rect)
{
    // RDW_NOCHILDREN keeps the children's own invalid areas when a single window is validated.
    return RedrawWindow(hwnd, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase)
{
    bool empty = true;
    {
        UserGuard guard(UserLock());
        Window* window = WindowTable::Find(hwnd);
        if (!window)
            return FALSE;
        // Reports the bounding box of the pieces, or a zero rectangle when there are none.
        const RECT bounds = UpdateRegions::Bounds(*window);
        empty = IsRectEmpty(&bounds);
        if (rect)
            *rect = bounds;
    }
    // Asking for the erase now sends WM_ERASEBKGND through the drawing layer's default handling.
    (void)erase;
    return empty ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return FALSE;
    PaintNow(hwnd, false);
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN, UINT flags)
{
    {
        UserGuard guard(UserLock());
        // A null handle means the desktop: every top-level window.
        Window* window = hwnd ? WindowTable::Find(hwnd) : &WindowTable::Desktop();
        if (!window)
            return FALSE;
        if (window == &WindowTable::Desktop()) {
            for (Window* top : window->children)
                Redraw(*top, nullptr, flags | RDW_ALLCHILDREN);
        } else {
            Redraw(*window, rect, flags);
        }
        // A thread waiting for messages must notice that it has painting to do.
        if (window->queue && window->threadId != CurrentThreadId())
            window->queue->Wake();
    }
    if (hwnd && (flags & (RDW_UPDATENOW | RDW_ERASENOW))) {
        bool children = false;
        {
            // The lock was released in between, so the window is looked up again and may be gone.
            UserGuard guard(UserLock());
            Window* window = WindowTable::Find(hwnd);
            children = window && IncludesChildren(*window, flags);
        }
        PaintNow(hwnd, children);
    }
    return TRUE;
}
