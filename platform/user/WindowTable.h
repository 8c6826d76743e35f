// Every live window by handle, the desktop at the root of the tree, and the lock that guards them.
#pragma once

#include "user/Window.h"

#include <functional>
#include <memory>
#include <mutex>

namespace morvel {

// The one lock of the window manager's data. Never held while a window procedure runs.
std::recursive_mutex& UserLock();
using UserGuard = std::lock_guard<std::recursive_mutex>;

class WindowTable {
public:
    // A new window record with a fresh handle; handles are never reused.
    static std::shared_ptr<Window> Create();
    static void Remove(HWND hwnd);
    // The live window, or null for a stale or foreign handle. Call under the lock.
    static Window* Find(HWND hwnd);
    static std::shared_ptr<Window> Hold(HWND hwnd);
    static Window& Desktop();

    // Tree edits; the child goes to the given z-order position (top = index 0).
    static void Link(Window& parent, Window& child, bool atTop);
    static void Unlink(Window& child);
    // Places `child` right below `after` among its siblings.
    static void PlaceAfter(Window& child, Window* after);
    // Depth-first, parents before children, top of the z-order first.
    static void ForEachDescendant(Window& root, const std::function<void(Window&)>& visit);
};

// Offset of the window's client area and of its window rectangle from the screen origin.
POINT ClientOriginOnScreen(const Window& window);
RECT WindowRectOnScreen(const Window& window);
Window& TopLevelOf(Window& window);

} // namespace morvel
