/*
 * Keeps one pixel buffer per top-level window, shared by its child windows, together with the area
 * changed since the last flush. Drawing code finds the buffer through BackingStoreOf and its place
 * in it through the origin and rectangle functions; FlushBackingStore then hands the damage to the
 * backend. The user lock guards the window lookups, the store's own mutex its pixels, size and
 * damage.
 */
#include "user/BackingStore.h"

#include "user/Backend.h"
#include "user/WindowTable.h"

#include <algorithm>
#include <cstring>

namespace morvel {

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000;

} // namespace

// Negative sizes count as 0, and the size_t cast keeps the product from overflowing int.
BackingStore::BackingStore(int width, int height)
    : m_width(std::max(width, 0))
    , m_height(std::max(height, 0))
    , m_pixels(static_cast<size_t>(m_width) * m_height, kOpaqueBlack)
{
}

void BackingStore::resize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    std::lock_guard<std::mutex> guard(m_mutex);
    if (width == m_width && height == m_height)
        return;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, kOpaqueBlack);
    const int keepWidth = std::min(width, m_width);
    // Rows are copied one by one because their length changes. Going from 100x50 to 80x60 copies
    // 80 pixels of each of 50 rows, and the 10 new rows stay opaque black.
    for (int y = 0; y < std::min(height, m_height); ++y)
        std::memcpy(&pixels[static_cast<size_t>(y) * width], &m_pixels[static_cast<size_t>(y) * m_width], static_cast<size_t>(keepWidth) * 4);
    m_pixels.swap(pixels);
    m_width = width;
    m_height = height;
    // Replaces the old damage, which may lie outside the new size, with the whole surface.
    m_damage = { 0, 0, width, height };
}

// The caller holds the mutex. Damage is one bounding box: {0,0,10,10} and {90,90,100,100} join to
// {0,0,100,100}.
void BackingStore::damageLocked(const RECT& rect)
{
    RECT clipped {};
    const RECT bounds { 0, 0, m_width, m_height };
    if (!IntersectRect(&clipped, &rect, &bounds))
        return;
    UnionRect(&m_damage, &m_damage, &clipped);
}

// Reading and clearing belong under one hold of the caller's lock, or damage added in between
// would be lost.
RECT BackingStore::takeDamageLocked()
{
    const RECT damage = m_damage;
    m_damage = { 0, 0, 0, 0 };
    return damage;
}

BackingStore* BackingStoreOf(HWND hwnd)
{
    UserGuard guard(UserLock());
    Window* window = WindowTable::Find(hwnd);
    if (!window || window == &WindowTable::Desktop())
        return nullptr;
    Window& top = TopLevelOf(*window);
    // Made on first use, at the size of the top-level window even when a child asks.
    if (!top.store)
        top.store = std::make_unique<BackingStore>(top.Width(), top.Height());
    return top.store.get();
}

POINT WindowOriginInStore(HWND hwnd)
{
    UserGuard guard(UserLock());
    Window* window = WindowTable::Find(hwnd);
    if (!window)
        return { 0, 0 };
    const RECT topRect = WindowRectOnScreen(TopLevelOf(*window));
    const POINT origin = ClientOriginOnScreen(*window);
    // With the top-level window at (100,100) and the client area at (108,130) on screen, the
    // result is (8,30).
    return { origin.x - topRect.left, origin.y - topRect.top };
}

RECT WindowRectInStore(HWND hwnd)
{
    UserGuard guard(UserLock());
    Window* window = WindowTable::Find(hwnd);
    if (!window)
        return { 0, 0, 0, 0 };
    const RECT topRect = WindowRectOnScreen(TopLevelOf(*window));
    RECT rect = WindowRectOnScreen(*window);
    // Unlike WindowOriginInStore this takes the full window rectangle, so a top-level window
    // starts at (0,0).
    OffsetRect(&rect, -topRect.left, -topRect.top);
    return rect;
}

void FlushBackingStore(HWND hwnd)
{
    HWND top = nullptr;
    BackingStore* store = nullptr;
    {
        UserGuard guard(UserLock());
        Window* window = WindowTable::Find(hwnd);
        if (!window || window == &WindowTable::Desktop())
            return;
        top = TopLevelOf(*window).handle;
        // Doesn't create a store: a window without one has nothing to present.
        store = TopLevelOf(*window).store.get();
    }
    if (!store)
        return;
    RECT damage {};
    {
        std::lock_guard<std::mutex> guard(store->mutex());
        // Both locks are released before Present runs, so the backend can take the store's mutex
        // itself to read the pixels.
        damage = store->takeDamageLocked();
    }
    if (!IsRectEmpty(&damage))
        Backend::Current().Present(top, *store, damage);
}

} // namespace morvel
