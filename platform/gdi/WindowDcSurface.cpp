/*
 * Computes which part of a window a context may draw on and where that part lies in the backing
 * store. The constructor works out the visible region once, in device coordinates, while refresh
 * looks up the store, canvas and origin again and can be repeated. Locking and damage reports use
 * the store found by the latest refresh, and do without one if there is none.
 */
#include "gdi/WindowDcSurface.h"

#include "user/BackingStore.h"
#include "user/PaintSupport.h"
#include "user/User.h"

namespace morvel::gdi {

namespace {

// The rectangles are united first and the region is cut once, since cutting by each in turn would
// leave only their common overlap. An empty list therefore empties the region.
void IntersectRects(cairo_region_t* region, const std::vector<RECT>& rects)
{
    cairo_region_t* allowed = cairo_region_create();
    for (const RECT& r : rects) {
        cairo_rectangle_int_t c { r.left, r.top, r.right - r.left, r.bottom - r.top };
        if (c.width > 0 && c.height > 0)
            cairo_region_union_rectangle(allowed, &c);
    }
    cairo_region_intersect(region, allowed);
    cairo_region_destroy(allowed);
}

} // namespace

WindowDcSurface::WindowDcSurface(HWND hwnd, bool wholeWindow, std::optional<std::vector<RECT>> limit)
    : m_hwnd(hwnd)
    , m_wholeWindow(wholeWindow)
    , m_visible(cairo_region_create())
{
    // Offset of the device origin from the client origin (the frame, for a whole-window DC).
    POINT clientOrigin = WindowOriginInStore(hwnd);
    RECT windowRect = WindowRectInStore(hwnd);
    // For a window at 100,100 with its client area at 108,130, the shift is 8,30. It turns client
    // coordinates into whole-window device coordinates.
    POINT shift = wholeWindow ? POINT { clientOrigin.x - windowRect.left, clientOrigin.y - windowRect.top } : POINT { 0, 0 };

    LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    if (wholeWindow) {
        cairo_rectangle_int_t all { 0, 0, windowRect.right - windowRect.left, windowRect.bottom - windowRect.top };
        cairo_region_union_rectangle(m_visible, &all);
    } else {
        for (const RECT& r : VisibleClientRects(hwnd, (style & WS_CLIPCHILDREN) != 0, (style & WS_CLIPSIBLINGS) != 0)) {
            cairo_rectangle_int_t c { r.left, r.top, r.right - r.left, r.bottom - r.top };
            cairo_region_union_rectangle(m_visible, &c);
        }
        if (limit)
            IntersectRects(m_visible, *limit);
    }

    // A child shows only inside the client areas of all its ancestors.
    for (HWND child = hwnd, parent = GetParent(hwnd); parent && (GetWindowLongPtrW(child, GWL_STYLE) & WS_CHILD);
         child = parent, parent = GetParent(parent)) {
        // The walk stops at the first window without WS_CHILD, because GetParent returns the owner
        // of a popup and an owner does not clip it.
        RECT client {};
        GetClientRect(parent, &client);
        MapWindowPoints(parent, hwnd, reinterpret_cast<LPPOINT>(&client), 2);
        OffsetRect(&client, shift.x, shift.y);
        IntersectRects(m_visible, { client });
    }
    refresh();
}

WindowDcSurface::~WindowDcSurface() { cairo_region_destroy(m_visible); }

void WindowDcSurface::refresh()
{
    m_store = BackingStoreOf(m_hwnd);
    if (!m_store) {
        // The canvas is emptied so that no pointer into a vanished store remains.
        m_canvas = {};
        return;
    }
    m_canvas = { m_store->pixels(), m_store->width(), m_store->height(), m_store->width() };
    if (m_wholeWindow) {
        RECT r = WindowRectInStore(m_hwnd);
        m_origin = { r.left, r.top };
    } else {
        m_origin = WindowOriginInStore(m_hwnd);
    }
}

// Null when there is no store, so callers must test it before locking.
std::mutex* WindowDcSurface::mutex() const { return m_store ? &m_store->mutex() : nullptr; }

void WindowDcSurface::damageLocked(const RECT& storeRect)
{
    // Takes no lock itself.
    if (m_store)
        m_store->damageLocked(storeRect);
}

} // namespace morvel::gdi
