/*
 * Keeps the window records in one process-wide table and edits the tree that gives them parents
 * and z-order. The handle map owns the records through shared pointers, while the tree links them
 * by raw pointer. Lookups go through the map, with the desktop held apart from it, and screen
 * positions come from walking up the parents. The functions that work on this state take the one
 * recursive lock themselves, so they can call each other while holding it.
 */
#include "user/WindowTable.h"

#include "user/BackingStore.h"

#include <algorithm>
#include <unordered_map>

namespace morvel {

namespace {

struct Table {
    std::unordered_map<HWND, std::shared_ptr<Window>> windows;
    uintptr_t nextHandle { 0x10010 };
    // Kept out of `windows`, so Find and Hold have to handle it separately.
    std::shared_ptr<Window> desktop;
};

Table& TheTable()
{
    static Table table;
    return table;
}

} // namespace

std::recursive_mutex& UserLock()
{
    static std::recursive_mutex lock;
    return lock;
}

std::shared_ptr<Window> WindowTable::Create()
{
    UserGuard guard(UserLock());
    Table& table = TheTable();
    auto window = std::make_shared<Window>();
    window->handle = reinterpret_cast<HWND>(table.nextHandle);
    // Even values only, like real handles; never reused, so a stale handle stays invalid.
    table.nextHandle += 4;
    table.windows.emplace(window->handle, window);
    return window;
}

void WindowTable::Remove(HWND hwnd)
{
    UserGuard guard(UserLock());
    TheTable().windows.erase(hwnd);
}

Window* WindowTable::Find(HWND hwnd)
{
    UserGuard guard(UserLock());
    if (!hwnd)
        return nullptr;
    Window& desktop = Desktop();
    if (hwnd == desktop.handle)
        return &desktop;
    auto& windows = TheTable().windows;
    auto it = windows.find(hwnd);
    // A window marked destroyed counts as gone even while its map entry remains.
    return it == windows.end() || it->second->destroyed ? nullptr : it->second.get();
}

std::shared_ptr<Window> WindowTable::Hold(HWND hwnd)
{
    UserGuard guard(UserLock());
    Window* window = Find(hwnd);
    if (!window)
        return nullptr;
    if (window == &Desktop())
        return TheTable().desktop;
    // Find has just proved under the same lock that the entry exists, so operator[] cannot add an
    // empty one.
    return TheTable().windows[hwnd];
}

Window& WindowTable::Desktop()
{
    UserGuard guard(UserLock());
    Table& table = TheTable();
    if (!table.desktop) {
        table.desktop = std::make_shared<Window>();
        // Just below 0x10010, the first handle Create gives out, so the two cannot clash.
        table.desktop->handle = reinterpret_cast<HWND>(0x10000);
        table.desktop->style = WS_VISIBLE | WS_CLIPCHILDREN;
        table.desktop->created = true;
    }
    return *table.desktop;
}

void WindowTable::Link(Window& parent, Window& child, bool atTop)
{
    UserGuard guard(UserLock());
    child.parent = &parent;
    auto& siblings = parent.children;
    if (atTop) {
        // Top-most windows stay above the others.
        auto it = siblings.begin();
        if (!(child.exStyle & WS_EX_TOPMOST))
            while (it != siblings.end() && ((*it)->exStyle & WS_EX_TOPMOST))
                ++it;
        siblings.insert(it, &child);
    } else {
        auto it = siblings.end();
        // The bottom for a topmost window is the end of the topmost group: with two topmost
        // siblings followed by a plain one, it goes in at index 2.
        if (child.exStyle & WS_EX_TOPMOST)
            it = std::find_if(siblings.begin(), siblings.end(), [](Window* w) { return !(w->exStyle & WS_EX_TOPMOST); });
        siblings.insert(it, &child);
    }
}

void WindowTable::Unlink(Window& child)
{
    UserGuard guard(UserLock());
    if (!child.parent)
        return;
    auto& siblings = child.parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &child), siblings.end());
    child.parent = nullptr;
}

void WindowTable::PlaceAfter(Window& child, Window* after)
{
    UserGuard guard(UserLock());
    Window* parent = child.parent;
    if (!parent || after == &child)
        return;
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &child), siblings.end());
    // When `after` is null or not a sibling, the search ends at end() and the child goes to the
    // bottom.
    auto it = std::find(siblings.begin(), siblings.end(), after);
    siblings.insert(it == siblings.end() ? siblings.end() : it + 1, &child);
}

void WindowTable::ForEachDescendant(Window& root, const std::function<void(Window&)>& visit)
{
    UserGuard guard(UserLock());
    // A copy, so that the visitor may relink windows.
    const std::vector<Window*> children = root.children;
    // Each child is read again after its visit, so the visitor must not free it. Its own children
    // are copied only then, and so include what the visit linked.
    for (Window* child : children) {
        visit(*child);
        ForEachDescendant(*child, visit);
    }
}

POINT ClientOriginOnScreen(const Window& window)
{
    UserGuard guard(UserLock());
    const RECT client = window.ClientRectInParent();
    POINT origin { client.left, client.top };
    // A window directly under the desktop already has screen coordinates, so the climb stops
    // there. A child's client area at (10, 10) inside a top-level client area at (100, 100) gives
    // (110, 110).
    if (window.parent && window.parent->parent) {
        const POINT parentOrigin = ClientOriginOnScreen(*window.parent);
        origin.x += parentOrigin.x;
        origin.y += parentOrigin.y;
    }
    return origin;
}

RECT WindowRectOnScreen(const Window& window)
{
    UserGuard guard(UserLock());
    RECT rect = window.rect;
    if (window.parent && window.parent->parent) {
        const POINT parentOrigin = ClientOriginOnScreen(*window.parent);
        OffsetRect(&rect, parentOrigin.x, parentOrigin.y);
    }
    return rect;
}

Window& TopLevelOf(Window& window)
{
    UserGuard guard(UserLock());
    Window* w = &window;
    while (w->parent && w->parent->parent)
        w = w->parent;
    return *w;
}

} // namespace morvel
