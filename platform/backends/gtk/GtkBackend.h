// The window manager presented on an X11 screen through GTK 3. Top-level windows become
// undecorated GTK windows placed by the program; everything inside them stays ours. All GTK
// work runs on one thread of its own, so any thread may present and the UI thread never
// waits for the screen.
#pragma once

#include "user/Backend.h"

#include <gtk/gtk.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace morvel {
class ShellHost;
}

namespace morvel::gtk {

class GtkThread;
class ScreenWindow;
struct WindowTraits;

class GtkBackend final : public Backend {
public:
    // Null when no X11 display can be opened.
    static std::unique_ptr<GtkBackend> Open();
    ~GtkBackend() override;

    std::vector<MonitorDesc> Monitors() const override;
    void WindowShown(HWND topLevel, bool visible) override;
    void WindowMoved(HWND topLevel, const RECT& screenRect) override;
    void WindowRaised(HWND topLevel) override;
    void WindowDestroyed(HWND topLevel) override;
    void BringToForeground(HWND topLevel) override;
    void LayeredAttributesChanged(HWND topLevel) override;
    void WindowIconChanged(HWND topLevel) override;
    void WindowTextChanged(HWND topLevel) override;
    void Present(HWND topLevel, BackingStore& store, const RECT& damage) override;
    void SetCursorShape(const CursorShape& shape) override;
    void WarpPointer(POINT screen) override;
    bool CarryDragOut(HWND source, const std::wstring& text, DWORD allowed, std::function<void(DWORD)> done) override;

    // The shell's choosers and clipboard on this screen.
    std::unique_ptr<ShellHost> MakeShellHost() const;

    // True once the window is mapped and everything posted before has reached the X server.
    bool IsOnScreen(HWND topLevel);
    // The screen's pixels in a rectangle as rows of 0xFFRRGGBB (what X shows, after every
    // earlier call has been drawn); empty when the rectangle leaves the screen.
    std::vector<uint32_t> CaptureScreen(const RECT& rect);

    // Widgets made by other libraries on this screen (a web view), shown over a top-level
    // window's pixels; NativeChildren.cpp. The thread is the one to make and call them on.
    GtkThread& Thread() const { return *m_thread; }
    // GTK thread only. `rect` is in the top-level's window coordinates. The widget stays the
    // caller's: the window holds it only while it shows it.
    void PlaceNativeChild(HWND topLevel, GtkWidget* widget, const RECT& rect, bool visible);
    void RemoveNativeChild(GtkWidget* widget);

private:
    GtkBackend() = default;
    void ReadMonitors();
    ScreenWindow& WindowFor(HWND hwnd, const WindowTraits& traits);
    ScreenWindow* Find(HWND hwnd);

    std::shared_ptr<GtkThread> m_thread;
    mutable std::mutex m_monitorMutex;
    std::vector<MonitorDesc> m_monitors;
    // GTK thread only.
    std::map<HWND, std::unique_ptr<ScreenWindow>> m_windows;
    void* m_cursor { nullptr }; // GdkCursor
};

} // namespace morvel::gtk
