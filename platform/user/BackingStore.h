// The pixels of one top-level window, in cairo's ARGB32 layout (premultiplied, native endian).
// The UI thread paints into it; a renderer on another thread may write its own area under mutex().
#pragma once

#include "core/WinTypes.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace morvel {

class BackingStore {
public:
    BackingStore(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    int stride() const { return m_width * 4; }
    uint32_t* pixels() { return m_pixels.data(); }
    const uint32_t* pixels() const { return m_pixels.data(); }
    uint32_t pixel(int x, int y) const { return m_pixels[static_cast<size_t>(y) * m_width + x]; }
    std::mutex& mutex() { return m_mutex; }

    // Keeps the pixels that still fit; new area is opaque black.
    void resize(int width, int height);

    // Marks an area (store coordinates) for the backend to present; FlushBackingStore presents it.
    // Both with mutex() held.
    void damageLocked(const RECT& rect);
    RECT takeDamageLocked();

private:
    int m_width { 0 };
    int m_height { 0 };
    std::vector<uint32_t> m_pixels;
    std::mutex m_mutex;
    RECT m_damage { 0, 0, 0, 0 };
};

// The store of the window's top-level ancestor, created on first use; null for a stale handle.
BackingStore* BackingStoreOf(HWND hwnd);
// Where the window's client area starts inside that store.
POINT WindowOriginInStore(HWND hwnd);
// The window's whole rectangle (frame included) inside that store.
RECT WindowRectInStore(HWND hwnd);
// Hands the store's damaged area to the backend. Any thread.
void FlushBackingStore(HWND hwnd);

} // namespace morvel
