// One top-level window of ours on the X11 screen: an undecorated GTK window that shows a copy
// of the window's presented pixels and turns GDK input into raw input for the router.
// GTK thread only.
#pragma once

#include "core/WinTypes.h"

#include <gtk/gtk.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace morvel {
struct IconImage;
}

namespace morvel::gtk {

// What the screen needs to know of a window, read on the window manager's side.
struct WindowTraits {
    std::string title;
    DWORD style { 0 };
    DWORD exStyle { 0 };
    // The least size the window takes by sizing (WM_GETMINMAXINFO), which the window manager is
    // told; none when it was not asked.
    SIZE minTrack { 0, 0 };
};

class ScreenWindow {
public:
    ScreenWindow(HWND hwnd, const WindowTraits& traits);
    ~ScreenWindow();

    ScreenWindow(const ScreenWindow&) = delete;
    ScreenWindow& operator=(const ScreenWindow&) = delete;

    // A minimised window is iconified where it stands instead of parked off screen. Without a
    // window manager to iconify it and give it back, the window is restored instead.
    void Place(const WindowTraits& traits, const RECT& screen);
    void Show(const WindowTraits& traits, bool visible);
    void Raise(const WindowTraits& traits);
    // Raised and given the keyboard, as far as the window manager lets it.
    void Present();
    // `pixels` are the presented pixels of `area` (store coordinates), rows of area width.
    void Update(const RECT& area, std::vector<uint32_t> pixels, int storeWidth, int storeHeight);
    void SetCursor(GdkCursor* cursor);
    // The window manager's icons of the window, largest first; none clears them.
    void SetIcons(const std::vector<std::shared_ptr<const IconImage>>& images);
    void SetTitle(const std::string& title);
    bool Viewable() const;
    // Widgets of other libraries (a web view) over the window's pixels at `rect`, in window
    // coordinates; NativeChildren.cpp.
    void HostChild(GtkWidget* widget, const RECT& rect, bool visible);
    static void RemoveChild(GtkWidget* widget);
    GdkWindow* gdkWindow() const { return gtk_widget_get_window(m_window); }

private:
    static gboolean OnDraw(GtkWidget*, cairo_t*, ScreenWindow*);
    static gboolean OnMotion(GtkWidget*, GdkEventMotion*, ScreenWindow*);
    static gboolean OnButton(GtkWidget*, GdkEventButton*, ScreenWindow*);
    static gboolean OnScroll(GtkWidget*, GdkEventScroll*, ScreenWindow*);
    static gboolean OnCrossing(GtkWidget*, GdkEventCrossing*, ScreenWindow*);
    static gboolean OnKey(GtkWidget*, GdkEventKey*, ScreenWindow*);
    static gboolean OnFocus(GtkWidget*, GdkEventFocus*, ScreenWindow*);
    static gboolean OnDelete(GtkWidget*, GdkEvent*, ScreenWindow*);
    // What the desktop does to the window on its own reaches the window tree; ScreenPlacement.cpp.
    static gboolean OnConfigure(GtkWidget*, GdkEventConfigure*, ScreenWindow*);
    static gboolean OnWindowState(GtkWidget*, GdkEventWindowState*, ScreenWindow*);
    static gboolean OnSettled(gpointer self);
    void FollowDesktop();
    bool ServerPlace(RECT& screen) const;
    void Ask(const RECT& screen);
    void Shown(const RECT& screen);
    void Settle(gint64 delayUs);
    bool DesktopIconifies() const;
    void LimitSize(SIZE minTrack, int width, int height);
    static void OnRealize(GtkWidget*, ScreenWindow*);
    // Drags of other programs over the window: files and text; ScreenDragDrop.cpp.
    void AcceptDrags();
    static gboolean OnDragMotion(GtkWidget*, GdkDragContext*, int x, int y, guint time, ScreenWindow*);
    static void OnDragLeave(GtkWidget*, GdkDragContext*, guint time, ScreenWindow*);
    static gboolean OnDragDrop(GtkWidget*, GdkDragContext*, int x, int y, guint time, ScreenWindow*);
    static void OnDropped(GtkWidget*, GdkDragContext*, int x, int y, GtkSelectionData*, guint info, guint time, ScreenWindow*);
    void ReportDrag(int step, GdkDragContext* context, guint time);
    static void OnCommit(GtkIMContext*, const char* text, ScreenWindow*);
    static void OnPreeditChanged(GtkIMContext*, ScreenWindow*);

    void UpdateShape();

    HWND m_hwnd { nullptr };
    GtkWidget* m_window { nullptr };
    GtkIMContext* m_im { nullptr };
    GtkWidget* m_childLayer { nullptr }; // GtkOverlay, made with the first hosted child
    cairo_surface_t* m_image { nullptr };
    bool m_composited { false };
    bool m_layered { false };
    bool m_shaped { false };
    // What the window tree holds: minimised or not.
    bool m_iconified { false };
    // Top-level windows the desktop manages (not pop-ups such as tooltips) report its changes.
    bool m_followsDesktop { false };
    // The places asked of the screen whose answer has not come yet, oldest first; the screen's
    // answers come in the same order, so an answer found here ends the wait for older ones.
    struct Asked {
        RECT rect;
        gint64 when;
    };
    std::vector<Asked> m_asked;
    gint64 m_lastAsked { 0 };
    RECT m_lastPlace { 0, 0, 0, 0 };
    RECT m_shown { 0, 0, 0, 0 };
    guint m_settleSource { 0 };
    SIZE m_minSize { 0, 0 };
    bool m_composing { false };
    bool m_inKeyFilter { false };
    std::u16string m_committed;

    // The drag of another program over the window: its text, once fetched, and where it is.
    GdkDragContext* m_dragContext { nullptr };
    std::string m_dragText;
    bool m_dragTextKnown { false };
    bool m_dragTextAsked { false };
    bool m_dropping { false };
    POINT m_dragPoint { 0, 0 };

public:
    // Carries a drag of ours on from this window to other programs: GTK runs it from here on and
    // `done` gets the action they chose (0 when none took the text).
    void CarryDragOut(const std::string& text, GdkDragAction actions, std::function<void(GdkDragAction)> done);
};

} // namespace morvel::gtk
