// What the desktop does to a window on its own: a window manager's move, resize, maximise,
// iconify or restore, a tiling desktop, a tool. The X server has the last word on where a window
// stands; the window tree hears of each change (user/ScreenChanges.h) and lays itself out again.
#include "backends/gtk/ScreenWindow.h"

#include "user/ScreenChanges.h"

#include <gdk/gdkx.h>

#include <algorithm>
#include <utility>

namespace morvel::gtk {

namespace {

// After the window tree asks for a place, the screen's reports of other places may still be
// answers to its earlier requests, on their way through the window manager: a report that no
// request explains waits until the tree has asked nothing for this long.
constexpr gint64 kQuietUs = 1'000'000;
// Requests whose answer never came (folded by GTK, or changed by the window manager) are
// forgotten after this long.
constexpr gint64 kForgetUs = 5'000'000;
constexpr size_t kMaxAsked = 32;

} // namespace

// Only a window manager that shows hidden windows in its lists iconifies at all; on a bare X
// server the request would go nowhere and leave the window on the screen.
bool ScreenWindow::DesktopIconifies() const
{
    GdkScreen* screen = gtk_widget_get_screen(m_window);
    return GDK_IS_X11_SCREEN(screen) && gdk_x11_screen_supports_net_wm_hint(screen, gdk_atom_intern_static_string("_NET_WM_STATE_HIDDEN"));
}

// The window manager keeps the window at least this size when a person resizes it; never more
// than the size the tree asks for, which GTK would otherwise refuse to give.
void ScreenWindow::LimitSize(SIZE minTrack, int width, int height)
{
    if (!m_followsDesktop || (minTrack.cx <= 0 && minTrack.cy <= 0))
        return;
    const SIZE minimum { std::clamp<LONG>(minTrack.cx, 1, width), std::clamp<LONG>(minTrack.cy, 1, height) };
    if (minimum.cx == m_minSize.cx && minimum.cy == m_minSize.cy)
        return;
    m_minSize = minimum;
    GdkGeometry geometry {};
    geometry.min_width = minimum.cx;
    geometry.min_height = minimum.cy;
    gtk_window_set_geometry_hints(GTK_WINDOW(m_window), nullptr, &geometry, GDK_HINT_MIN_SIZE);
}

void ScreenWindow::Ask(const RECT& screen)
{
    const gint64 now = g_get_monotonic_time();
    std::erase_if(m_asked, [&](const Asked& asked) { return now - asked.when > kForgetUs; });
    if (m_asked.size() == kMaxAsked)
        m_asked.erase(m_asked.begin());
    m_asked.push_back({ screen, now });
    m_lastAsked = now;
}

// The screen shows the window at `screen` (root coordinates of its own top-left corner).
void ScreenWindow::Shown(const RECT& screen)
{
    m_shown = screen;
    if (!m_followsDesktop || m_iconified)
        return;
    const auto answer = std::find_if(m_asked.begin(), m_asked.end(), [&](const Asked& asked) { return EqualRect(&asked.rect, &screen) != FALSE; });
    if (answer != m_asked.end()) {
        m_asked.erase(m_asked.begin(), answer + 1);
        if (m_settleSource)
            g_source_remove(std::exchange(m_settleSource, 0));
        return;
    }
    const gint64 quietFor = g_get_monotonic_time() - m_lastAsked;
    if (quietFor >= kQuietUs)
        FollowDesktop();
    else
        Settle(kQuietUs - quietFor);
}

void ScreenWindow::Settle(gint64 delayUs)
{
    if (m_settleSource)
        g_source_remove(m_settleSource);
    m_settleSource = g_timeout_add(static_cast<guint>(delayUs / 1000) + 1, OnSettled, this);
}

gboolean ScreenWindow::OnSettled(gpointer data)
{
    auto* self = static_cast<ScreenWindow*>(data);
    self->m_settleSource = 0;
    const gint64 quietFor = g_get_monotonic_time() - self->m_lastAsked;
    if (quietFor < kQuietUs)
        self->Settle(kQuietUs - quietFor);
    else if (!self->m_iconified)
        self->FollowDesktop();
    return G_SOURCE_REMOVE;
}

// The place the X server gives the window now, which a report held back for a quiet second may no
// longer be (a window manager's late report of an earlier place).
bool ScreenWindow::ServerPlace(RECT& screen) const
{
    GdkWindow* window = gtk_widget_get_window(m_window);
    if (!window || !GDK_IS_X11_WINDOW(window))
        return false;
    GdkDisplay* display = gdk_window_get_display(window);
    Display* xdisplay = GDK_DISPLAY_XDISPLAY(display);
    const Window xid = GDK_WINDOW_XID(window);
    Window root = 0, child = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    gdk_x11_display_error_trap_push(display);
    const bool known = XGetGeometry(xdisplay, xid, &root, &x, &y, &width, &height, &border, &depth)
        && XTranslateCoordinates(xdisplay, xid, root, 0, 0, &x, &y, &child);
    gdk_x11_display_error_trap_pop_ignored(display);
    if (known)
        screen = { x, y, x + static_cast<LONG>(width), y + static_cast<LONG>(height) };
    return known;
}

// The tree follows the screen: what it asks next is the place the screen shows.
void ScreenWindow::FollowDesktop()
{
    m_asked.clear();
    ServerPlace(m_shown);
    ScreenPlaced(m_hwnd, m_shown);
}

gboolean ScreenWindow::OnConfigure(GtkWidget*, GdkEventConfigure* event, ScreenWindow* self)
{
    self->Shown({ event->x, event->y, event->x + event->width, event->y + event->height });
    return FALSE;
}

gboolean ScreenWindow::OnWindowState(GtkWidget*, GdkEventWindowState* event, ScreenWindow* self)
{
    if (!self->m_followsDesktop || !(event->changed_mask & GDK_WINDOW_STATE_ICONIFIED))
        return FALSE;
    const bool iconified = (event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
    if (iconified != self->m_iconified)
        ScreenIconified(self->m_hwnd, iconified);
    return FALSE;
}

} // namespace morvel::gtk
