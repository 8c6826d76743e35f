// Native child widgets: a GtkOverlay fills the top-level GTK window without asking for any size
// of its own, so the program alone sizes the window; each hosted widget is an overlay child
// placed exactly at its rectangle. The window's own drawing (our pixels) comes first, the
// children over it.
#include "backends/gtk/GtkBackend.h"
#include "backends/gtk/ScreenWindow.h"
#include "user/WinUser.h"

namespace morvel::gtk {

namespace {

constexpr char kRectKey[] = "morvel-native-child-rect";

gboolean ChildPosition(GtkOverlay*, GtkWidget* widget, GdkRectangle* allocation, gpointer)
{
    const auto* rect = static_cast<const GdkRectangle*>(g_object_get_data(G_OBJECT(widget), kRectKey));
    if (!rect)
        return FALSE;
    *allocation = *rect;
    return TRUE;
}

} // namespace

void ScreenWindow::HostChild(GtkWidget* widget, const RECT& rect, bool visible)
{
    if (!m_childLayer) {
        m_childLayer = gtk_overlay_new();
        g_signal_connect(m_childLayer, "get-child-position", G_CALLBACK(ChildPosition), nullptr);
        gtk_container_add(GTK_CONTAINER(m_window), m_childLayer);
        gtk_widget_show(m_childLayer);
    }
    auto* place = g_new(GdkRectangle, 1);
    *place = { rect.left, rect.top, std::max<int>(1, rect.right - rect.left), std::max<int>(1, rect.bottom - rect.top) };
    g_object_set_data_full(G_OBJECT(widget), kRectKey, place, g_free);
    GtkWidget* parent = gtk_widget_get_parent(widget);
    if (parent != m_childLayer) {
        if (parent)
            gtk_container_remove(GTK_CONTAINER(parent), widget);
        gtk_overlay_add_overlay(GTK_OVERLAY(m_childLayer), widget);
    }
    gtk_widget_set_visible(widget, visible && rect.right > rect.left && rect.bottom > rect.top);
    gtk_widget_queue_resize(widget);
}

void ScreenWindow::RemoveChild(GtkWidget* widget)
{
    if (GtkWidget* parent = gtk_widget_get_parent(widget))
        gtk_container_remove(GTK_CONTAINER(parent), widget);
}

void GtkBackend::PlaceNativeChild(HWND topLevel, GtkWidget* widget, const RECT& rect, bool visible)
{
    // A place asked for while the top-level window went makes no new screen window.
    if (!IsWindow(topLevel))
        return;
    WindowTraits traits;
    traits.style = static_cast<DWORD>(GetWindowLongPtrW(topLevel, GWL_STYLE));
    traits.exStyle = static_cast<DWORD>(GetWindowLongPtrW(topLevel, GWL_EXSTYLE));
    WindowFor(topLevel, traits).HostChild(widget, rect, visible);
}

void GtkBackend::RemoveNativeChild(GtkWidget* widget) { ScreenWindow::RemoveChild(widget); }

} // namespace morvel::gtk
