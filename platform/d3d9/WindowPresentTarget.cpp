// Presents into the window system: the window's area of its top-level backing store, written under
// the store's lock from whatever thread presents, then flushed to the screen.
#include "d3d9/PresentTarget.h"

#include <algorithm>
#include <cstring>

#include "user/BackingStore.h"
#include "user/User.h"

namespace morvel::d3d9 {

namespace {

// The X byte of the device's pixels means nothing; the store's alpha must be opaque.
void CopyOpaque(uint32_t* __restrict to, const uint32_t* __restrict from, int count)
{
    for (int x = 0; x < count; ++x)
        to[x] = from[x] | 0xFF000000;
}

class WindowPresentTarget final : public PresentTarget {
public:
    bool clientSize(HWND window, SIZE& size) override
    {
        RECT client {};
        if (!GetClientRect(window, &client))
            return false;
        size = { client.right - client.left, client.bottom - client.top };
        return true;
    }

    // `pixels` points at the top-left pixel of `area`, which is in client coordinates, and
    // `stride` is in bytes. Whatever falls outside the client area or the store is cut off.
    void show(HWND window, const uint32_t* pixels, int stride, const RECT& area) override
    {
        // A hidden window owns no pixels of the store.
        if (!IsWindowVisible(window))
            return;
        BackingStore* store = BackingStoreOf(window);
        RECT client {};
        if (!store || !GetClientRect(window, &client))
            return;
        POINT origin = WindowOriginInStore(window);
        {
            // Clipping happens in client coordinates before the origin is added. With origin.x 10,
            // a store 100 wide and a client 200 wide, an area from -5 to 120 becomes 10 to 100 in
            // the store.
            std::lock_guard lock(store->mutex());
            // The area in store coordinates, kept inside the client area and the store.
            RECT target { std::max({ area.left, client.left, -origin.x }) + origin.x,
                std::max({ area.top, client.top, -origin.y }) + origin.y,
                std::min({ area.right, client.right, store->width() - origin.x }) + origin.x,
                std::min({ area.bottom, client.bottom, store->height() - origin.y }) + origin.y };
            if (target.right <= target.left || target.bottom <= target.top)
                return;
            for (LONG y = target.top; y < target.bottom; ++y) {
                // Taking the origin and the area's corner off again skips the source pixels that
                // were clipped: in the example above, 10 - 10 + 5 starts each row at its sixth
                // pixel.
                const uint32_t* from = pixels + ptrdiff_t(y - origin.y - area.top) * (stride / 4)
                    + (target.left - origin.x - area.left);
                uint32_t* to = store->pixels() + ptrdiff_t(y) * (store->stride() / 4) + target.left;
                CopyOpaque(to, from, target.right - target.left);
            }
            store->damageLocked(target);
        }
        FlushBackingStore(window);
    }

    // All or nothing, unlike show: `draw` gets no clip rectangle, so an area that sticks out of
    // the client area or the store is refused before anything is written.
    bool drawInPlace(HWND window, const RECT& area, const std::function<void(uint32_t*, int)>& draw) override
    {
        BackingStore* store = BackingStoreOf(window);
        RECT client {};
        if (!IsWindowVisible(window) || !store || !GetClientRect(window, &client))
            return false;
        POINT origin = WindowOriginInStore(window);
        {
            std::lock_guard lock(store->mutex());
            RECT target { area.left + origin.x, area.top + origin.y, area.right + origin.x, area.bottom + origin.y };
            bool whole = area.left >= client.left && area.top >= client.top && area.right <= client.right
                && area.bottom <= client.bottom && target.left >= 0 && target.top >= 0
                && target.right <= store->width() && target.bottom <= store->height();
            if (!whole || target.right <= target.left || target.bottom <= target.top)
                return false;
            // The callback receives the area's first pixel and the stride in bytes, and runs with
            // the store's lock held. It writes the store directly, so setting opaque alpha is up
            // to it.
            draw(store->pixels() + ptrdiff_t(target.top) * (store->stride() / 4) + target.left, store->stride());
            store->damageLocked(target);
        }
        // The inner block has released the store's lock by now, as in show.
        FlushBackingStore(window);
        return true;
    }

    SIZE desktopSize() override { return { GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) }; }
};

} // namespace

PresentTarget& WindowSystemTarget()
{
    // Built on first use, once even when threads race; it holds no state, so all callers can share
    // it.
    static WindowPresentTarget target;
    return target;
}

} // namespace morvel::d3d9
