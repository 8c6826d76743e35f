// What the window manager asks of the screen it runs on. One backend serves the process:
// the headless one in tests, a real display later. Calls come from the UI thread unless noted.
#pragma once

#include "core/WinTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace morvel {

class BackingStore;

struct MonitorDesc {
    RECT rect { 0, 0, 1920, 1080 };
    RECT work { 0, 0, 1920, 1040 };
    std::wstring name { L"\\\\.\\DISPLAY1" };
};

// The shapes a cursor can take; program cursors carry their resource id.
struct CursorShape {
    int systemId { 32512 };
    int resourceId { 0 };
    bool operator==(const CursorShape&) const = default;
};

class Backend {
public:
    virtual ~Backend() = default;

    // The first monitor is the primary one.
    virtual std::vector<MonitorDesc> Monitors() const = 0;

    virtual void WindowShown(HWND topLevel, bool visible) { }
    virtual void WindowMoved(HWND topLevel, const RECT& screenRect) { }
    virtual void WindowRaised(HWND topLevel) { }
    virtual void WindowDestroyed(HWND topLevel) { }
    // SetForegroundWindow: the screen raises the window and gives it the keyboard.
    virtual void BringToForeground(HWND topLevel) { }
    virtual void LayeredAttributesChanged(HWND topLevel) { }
    // WM_SETICON changed the window's icons (user/Icons.h).
    virtual void WindowIconChanged(HWND topLevel) { }
    // WM_SETTEXT changed the window's text, which the screen shows as its title.
    virtual void WindowTextChanged(HWND topLevel) { }
    // Any thread; `damage` is in store coordinates.
    virtual void Present(HWND topLevel, BackingStore& store, const RECT& damage) { }
    virtual void SetCursorShape(const CursorShape& shape) { }
    virtual void WarpPointer(POINT screen) { }
    // A drag of ours left every window of the process: the screen carries its text on to the
    // program under the pointer, from the top-level window of `source`. `done` gets the effect
    // that program chose (DROPEFFECT_NONE when none took it), on any thread. False when the
    // screen carries no drags.
    virtual bool CarryDragOut(HWND source, const std::wstring& text, DWORD allowed, std::function<void(DWORD)> done) { return false; }

    // The installed backend; without one, a screenless backend with the default monitor.
    static Backend& Current();
    // Installs a backend for the rest of the process (or until the next Install) and returns the previous one.
    static std::unique_ptr<Backend> Install(std::unique_ptr<Backend> backend);
};

} // namespace morvel
