#include "backends/gtk/ScreenWindow.h"

#include "backends/gtk/EventTime.h"
#include "backends/gtk/KeyMap.h"
#include "core/Clock.h"
#include "core/Path.h"
#include "shell/ShellHost.h"
#include "user/Icons.h"
#include "user/InputRouter.h"
#include "user/ScreenChanges.h"
#include "user/WinUser.h"

#include <cstring>

namespace morvel::gtk {

namespace {

// Stands for a key the input method consumed; its text follows as characters.
constexpr int kVkProcessKey = 0xE5;
constexpr int kWheelDelta = 120;

// Input keeps the times the X server gave it (the router tells double clicks by them); input
// without one (GDK_CURRENT_TIME) is stamped when it is delivered.
DWORD TimeOf(guint32 serverTime)
{
    thread_local EventTime times;
    if (serverTime == GDK_CURRENT_TIME)
        return 0;
    return static_cast<DWORD>(times.Stamp(serverTime, Clock::Now()));
}

void Deliver(InputEvent::Kind kind, double rootX, double rootY, guint32 serverTime)
{
    InputEvent event;
    event.kind = kind;
    event.screen = { static_cast<LONG>(rootX), static_cast<LONG>(rootY) };
    event.time = TimeOf(serverTime);
    DeliverInput(event);
}

void DeliverKey(InputEvent::Kind kind, guint32 serverTime, int virtualKey, wchar_t character = 0)
{
    InputEvent event;
    event.kind = kind;
    event.virtualKey = virtualKey;
    event.character = character;
    event.time = TimeOf(serverTime);
    DeliverInput(event);
}

void DeliverText(const std::u16string& text, guint32 serverTime)
{
    for (char16_t unit : text)
        DeliverKey(InputEvent::Kind::Char, serverTime, 0, static_cast<wchar_t>(unit));
}

std::u16string Utf16(const char* utf8)
{
    glong length = 0;
    gunichar2* units = g_utf8_to_utf16(utf8, -1, nullptr, &length, nullptr);
    if (!units)
        return {};
    std::u16string text(reinterpret_cast<const char16_t*>(units), static_cast<size_t>(length));
    g_free(units);
    return text;
}

// The virtual key a hardware key stands for in the first group without modifiers, so that
// shifted and unshifted presses name the same key.
int VirtualKeyOf(const GdkEventKey* key)
{
    guint base = 0;
    GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_window_get_display(key->window));
    if (gdk_keymap_translate_keyboard_state(keymap, key->hardware_keycode, static_cast<GdkModifierType>(0), 0, &base,
                                            nullptr, nullptr, nullptr)) {
        if (int vk = VirtualKeyFromKeyval(base))
            return vk;
    }
    return VirtualKeyFromKeyval(key->keyval);
}

// Without a compositor the window shows its colour as is: undo the premultiplication by a
// constant alpha so that a translucent window at least shows the right colours.
void Unpremultiply(std::vector<uint32_t>& pixels)
{
    for (uint32_t& pixel : pixels) {
        const uint32_t alpha = pixel >> 24;
        if (alpha == 0 || alpha == 255)
            continue;
        uint32_t out = 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8)
            out |= std::min<uint32_t>(255, (((pixel >> shift) & 0xFF) * 255 + alpha / 2) / alpha) << shift;
        pixel = out;
    }
}

template<typename Event>
gboolean Connect(GtkWidget* widget, const char* signal, gboolean (*handler)(GtkWidget*, Event*, ScreenWindow*), ScreenWindow* self)
{
    return g_signal_connect(widget, signal, G_CALLBACK(handler), self) != 0;
}

} // namespace

ScreenWindow::ScreenWindow(HWND hwnd, const WindowTraits& traits)
    : m_hwnd(hwnd)
    , m_layered((traits.exStyle & WS_EX_LAYERED) != 0)
{
    // A window that never takes activation (a tooltip) is left alone by the window manager
    // (override-redirect), so it never takes the keyboard from the window it belongs to.
    const bool neverActive = (traits.exStyle & WS_EX_NOACTIVATE) != 0;
    m_window = gtk_window_new(neverActive ? GTK_WINDOW_POPUP : GTK_WINDOW_TOPLEVEL);
    g_object_ref_sink(m_window);
    GtkWindow* window = GTK_WINDOW(m_window);
    gtk_window_set_title(window, traits.title.c_str());
    gtk_window_set_decorated(window, FALSE);
    gtk_window_set_resizable(window, TRUE);
    gtk_widget_set_app_paintable(m_window, TRUE);
    // The window tree places a window by its own top-left corner, whatever frame a window
    // manager puts around it.
    gtk_window_set_gravity(window, GDK_GRAVITY_STATIC);
    m_followsDesktop = !neverActive;
    if (neverActive) {
        gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_TOOLTIP);
        gtk_window_set_accept_focus(window, FALSE);
        gtk_window_set_focus_on_map(window, FALSE);
    } else if (traits.exStyle & WS_EX_TOOLWINDOW) {
        gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_UTILITY);
        gtk_window_set_skip_taskbar_hint(window, TRUE);
    }
    // A layered window's alpha reaches the screen through an RGBA visual when a compositor
    // blends it; without one the colour key becomes a shape mask.
    GdkScreen* screen = gtk_widget_get_screen(m_window);
    GdkVisual* rgba = gdk_screen_get_rgba_visual(screen);
    m_composited = m_layered && rgba && gdk_screen_is_composited(screen);
    if (m_composited)
        gtk_widget_set_visual(m_window, rgba);

    gtk_widget_add_events(m_window, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_SCROLL_MASK
                                        | GDK_SMOOTH_SCROLL_MASK | GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK | GDK_ENTER_NOTIFY_MASK
                                        | GDK_LEAVE_NOTIFY_MASK | GDK_FOCUS_CHANGE_MASK);
    Connect(m_window, "draw", OnDraw, this);
    Connect(m_window, "motion-notify-event", OnMotion, this);
    Connect(m_window, "button-press-event", OnButton, this);
    Connect(m_window, "button-release-event", OnButton, this);
    Connect(m_window, "scroll-event", OnScroll, this);
    Connect(m_window, "enter-notify-event", OnCrossing, this);
    Connect(m_window, "leave-notify-event", OnCrossing, this);
    Connect(m_window, "key-press-event", OnKey, this);
    Connect(m_window, "key-release-event", OnKey, this);
    Connect(m_window, "focus-in-event", OnFocus, this);
    Connect(m_window, "focus-out-event", OnFocus, this);
    Connect(m_window, "delete-event", OnDelete, this);
    Connect(m_window, "configure-event", OnConfigure, this);
    Connect(m_window, "window-state-event", OnWindowState, this);
    g_signal_connect(m_window, "realize", G_CALLBACK(OnRealize), this);

    AcceptDrags();

    m_im = gtk_im_multicontext_new();
    g_signal_connect(m_im, "commit", G_CALLBACK(OnCommit), this);
    g_signal_connect(m_im, "preedit-changed", G_CALLBACK(OnPreeditChanged), this);
}

ScreenWindow::~ScreenWindow()
{
    if (m_settleSource)
        g_source_remove(m_settleSource);
    gtk_im_context_set_client_window(m_im, nullptr);
    g_signal_handlers_disconnect_by_data(m_im, this);
    g_object_unref(m_im);
    g_signal_handlers_disconnect_by_data(m_window, this);
    gtk_widget_destroy(m_window);
    g_object_unref(m_window);
    if (m_image)
        cairo_surface_destroy(m_image);
}

void ScreenWindow::Place(const WindowTraits& traits, const RECT& screen)
{
    GtkWindow* window = GTK_WINDOW(m_window);
    const bool minimized = (traits.style & WS_MINIMIZE) != 0;
    if (minimized != m_iconified) {
        m_iconified = minimized;
        if (!minimized)
            gtk_window_deiconify(window);
        else if (DesktopIconifies())
            gtk_window_iconify(window);
        else
            ScreenIconified(m_hwnd, false); // nothing would take it away, nor give it back
    }
    if (minimized)
        return;
    const int width = std::max<int>(1, screen.right - screen.left);
    const int height = std::max<int>(1, screen.bottom - screen.top);
    LimitSize(traits.minTrack, width, height);
    const RECT place { screen.left, screen.top, screen.left + width, screen.top + height };
    // GTK sends no request for the place it asked last, even when the screen has moved the
    // window since: the tree keeping its place against the screen's goes to the server itself.
    const bool keptAgainstScreen = EqualRect(&place, &m_lastPlace) && !EqualRect(&place, &m_shown);
    m_lastPlace = place;
    Ask(place);
    gtk_window_set_default_size(window, width, height);
    gtk_window_resize(window, width, height);
    gtk_window_move(window, screen.left, screen.top);
    if (keptAgainstScreen && gdkWindow())
        gdk_window_move_resize(gdkWindow(), screen.left, screen.top, width, height);
}

void ScreenWindow::Show(const WindowTraits& traits, bool visible)
{
    GtkWindow* window = GTK_WINDOW(m_window);
    if (!visible) {
        gtk_widget_hide(m_window);
        return;
    }
    // The window may have been made by a move or a present before it had its title.
    gtk_window_set_title(window, traits.title.c_str());
    gtk_window_set_keep_above(window, (traits.exStyle & WS_EX_TOPMOST) != 0);
    gtk_widget_show(m_window);
}

void ScreenWindow::SetTitle(const std::string& title)
{
    gtk_window_set_title(GTK_WINDOW(m_window), title.c_str());
}

void ScreenWindow::Raise(const WindowTraits& traits)
{
    gtk_window_set_keep_above(GTK_WINDOW(m_window), (traits.exStyle & WS_EX_TOPMOST) != 0);
    if (GdkWindow* window = gdkWindow())
        gdk_window_raise(window);
}

void ScreenWindow::Present()
{
    if (!gtk_window_get_accept_focus(GTK_WINDOW(m_window))) {
        if (GdkWindow* window = gdkWindow())
            gdk_window_raise(window);
        return;
    }
    gtk_window_present(GTK_WINDOW(m_window));
    if (GdkWindow* window = gdkWindow())
        gdk_window_focus(window, GDK_CURRENT_TIME);
}

void ScreenWindow::SetIcons(const std::vector<std::shared_ptr<const IconImage>>& images)
{
    GList* list = nullptr;
    for (const auto& image : images) {
        GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, image->width, image->height);
        if (!pixbuf)
            continue;
        guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
        const int stride = gdk_pixbuf_get_rowstride(pixbuf);
        for (int y = 0; y < image->height; ++y) {
            for (int x = 0; x < image->width; ++x) {
                const uint32_t argb = image->pixels[static_cast<size_t>(y) * image->width + x];
                guchar* at = pixels + static_cast<size_t>(y) * stride + x * 4;
                at[0] = static_cast<guchar>(argb >> 16);
                at[1] = static_cast<guchar>(argb >> 8);
                at[2] = static_cast<guchar>(argb);
                at[3] = static_cast<guchar>(argb >> 24);
            }
        }
        list = g_list_append(list, pixbuf);
    }
    gtk_window_set_icon_list(GTK_WINDOW(m_window), list);
    g_list_free_full(list, g_object_unref);
}

bool ScreenWindow::Viewable() const
{
    GdkWindow* window = gdkWindow();
    return window && gdk_window_is_viewable(window);
}

void ScreenWindow::SetCursor(GdkCursor* cursor)
{
    if (GdkWindow* window = gdkWindow())
        gdk_window_set_cursor(window, cursor);
}

void ScreenWindow::Update(const RECT& area, std::vector<uint32_t> pixels, int storeWidth, int storeHeight)
{
    // A minimised window's store is its parked caption; the screen keeps the last picture until
    // the window is restored and paints again.
    if (m_iconified)
        return;
    if (!m_image || cairo_image_surface_get_width(m_image) != storeWidth || cairo_image_surface_get_height(m_image) != storeHeight) {
        if (m_image)
            cairo_surface_destroy(m_image);
        m_image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, storeWidth, storeHeight);
    }
    // An ordinary window's store is opaque: only a layered one can hold translucent pixels.
    if (m_layered && !m_composited)
        Unpremultiply(pixels);
    const int width = area.right - area.left;
    cairo_surface_flush(m_image);
    unsigned char* data = cairo_image_surface_get_data(m_image);
    const int stride = cairo_image_surface_get_stride(m_image);
    for (int y = area.top; y < area.bottom; ++y)
        std::memcpy(data + static_cast<ptrdiff_t>(y) * stride + area.left * 4, pixels.data() + static_cast<size_t>(y - area.top) * width,
                    static_cast<size_t>(width) * 4);
    cairo_surface_mark_dirty_rectangle(m_image, area.left, area.top, width, area.bottom - area.top);
    if (m_layered)
        UpdateShape();
    gtk_widget_queue_draw_area(m_window, area.left, area.top, width, area.bottom - area.top);
}

// The pointer passes through the cut-out pixels, and without a compositor they are not drawn at all.
void ScreenWindow::UpdateShape()
{
    const int width = cairo_image_surface_get_width(m_image);
    const int height = cairo_image_surface_get_height(m_image);
    const unsigned char* data = cairo_image_surface_get_data(m_image);
    const int stride = cairo_image_surface_get_stride(m_image);
    cairo_region_t* region = cairo_region_create();
    bool cut = false;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width;) {
            while (x < width && (row[x] >> 24) == 0) {
                cut = true;
                ++x;
            }
            const int start = x;
            while (x < width && (row[x] >> 24) != 0)
                ++x;
            if (x > start) {
                cairo_rectangle_int_t run { start, y, x - start, 1 };
                cairo_region_union_rectangle(region, &run);
            }
        }
    }
    if (cut || m_shaped) {
        if (m_composited)
            gtk_widget_input_shape_combine_region(m_window, cut ? region : nullptr);
        else
            gtk_widget_shape_combine_region(m_window, cut ? region : nullptr);
        m_shaped = cut;
    }
    cairo_region_destroy(region);
}

gboolean ScreenWindow::OnDraw(GtkWidget*, cairo_t* cr, ScreenWindow* self)
{
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    if (self->m_image)
        cairo_set_source_surface(cr, self->m_image, 0, 0);
    else
        cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    if (self->m_childLayer) {
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        gtk_container_propagate_draw(GTK_CONTAINER(self->m_window), self->m_childLayer, cr);
    }
    return TRUE;
}

gboolean ScreenWindow::OnMotion(GtkWidget*, GdkEventMotion* motion, ScreenWindow*)
{
    Deliver(InputEvent::Kind::Move, motion->x_root, motion->y_root, motion->time);
    return TRUE;
}

gboolean ScreenWindow::OnButton(GtkWidget*, GdkEventButton* button, ScreenWindow* self)
{
    // Double clicks are the router's to recognise; X's own repeats are ignored.
    if (button->type != GDK_BUTTON_PRESS && button->type != GDK_BUTTON_RELEASE)
        return TRUE;
    // A window manager that ignored the iconify left the window on the screen: a press on it
    // gives it back first (the restore is posted, so the window has it before the press).
    if (self->m_iconified && button->type == GDK_BUTTON_PRESS)
        ScreenIconified(self->m_hwnd, false);
    InputEvent event;
    event.kind = button->type == GDK_BUTTON_PRESS ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp;
    event.screen = { static_cast<LONG>(button->x_root), static_cast<LONG>(button->y_root) };
    event.time = TimeOf(button->time);
    switch (button->button) {
    case GDK_BUTTON_PRIMARY: event.button = MouseButton::Left; break;
    case GDK_BUTTON_MIDDLE: event.button = MouseButton::Middle; break;
    case GDK_BUTTON_SECONDARY: event.button = MouseButton::Right; break;
    default: return TRUE;
    }
    DeliverInput(event);
    return TRUE;
}

gboolean ScreenWindow::OnScroll(GtkWidget*, GdkEventScroll* scroll, ScreenWindow*)
{
    InputEvent event;
    event.kind = InputEvent::Kind::Wheel;
    event.screen = { static_cast<LONG>(scroll->x_root), static_cast<LONG>(scroll->y_root) };
    event.time = TimeOf(scroll->time);
    switch (scroll->direction) {
    case GDK_SCROLL_UP: event.wheelDelta = kWheelDelta; break;
    case GDK_SCROLL_DOWN: event.wheelDelta = -kWheelDelta; break;
    case GDK_SCROLL_SMOOTH: event.wheelDelta = static_cast<int>(-scroll->delta_y * kWheelDelta); break;
    default: break;
    }
    if (event.wheelDelta)
        DeliverInput(event);
    return TRUE;
}

// Entering starts hovering at once; leaving lets the router see the pointer outside the
// window (it sends WM_MOUSELEAVE to a window that tracks it).
gboolean ScreenWindow::OnCrossing(GtkWidget*, GdkEventCrossing* crossing, ScreenWindow*)
{
    if (crossing->detail != GDK_NOTIFY_INFERIOR)
        Deliver(InputEvent::Kind::Move, crossing->x_root, crossing->y_root, crossing->time);
    return FALSE;
}

gboolean ScreenWindow::OnKey(GtkWidget*, GdkEventKey* key, ScreenWindow* self)
{
    const bool down = key->type == GDK_KEY_PRESS;
    const int vk = VirtualKeyOf(key);
    const bool wasComposing = self->m_composing;
    self->m_committed.clear();
    self->m_inKeyFilter = true;
    const bool filtered = gtk_im_context_filter_keypress(self->m_im, key);
    self->m_inKeyFilter = false;
    if (!down) {
        if (vk)
            DeliverKey(InputEvent::Kind::KeyUp, key->time, vk);
        return TRUE;
    }
    // A plain printable key keeps its own virtual key; TranslateMessage makes the character.
    const std::u16string& text = self->m_committed;
    const bool plain = text.size() == 1 && text[0] >= 0x20 && text[0] < 0x7F && !wasComposing;
    if (!filtered || (plain && vk)) {
        if (vk)
            DeliverKey(InputEvent::Kind::KeyDown, key->time, vk);
        return TRUE;
    }
    DeliverKey(InputEvent::Kind::KeyDown, key->time, kVkProcessKey);
    DeliverText(text, key->time);
    return TRUE;
}

gboolean ScreenWindow::OnFocus(GtkWidget*, GdkEventFocus* focus, ScreenWindow* self)
{
    if (focus->in)
        gtk_im_context_focus_in(self->m_im);
    else
        gtk_im_context_focus_out(self->m_im);
    return FALSE;
}

// The window manager's close button asks the window, as the system menu would.
gboolean ScreenWindow::OnDelete(GtkWidget*, GdkEvent*, ScreenWindow* self)
{
    PostMessageW(self->m_hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    return TRUE;
}

void ScreenWindow::OnRealize(GtkWidget* widget, ScreenWindow* self)
{
    gtk_im_context_set_client_window(self->m_im, gtk_widget_get_window(widget));
}

void ScreenWindow::OnCommit(GtkIMContext*, const char* text, ScreenWindow* self)
{
    if (self->m_inKeyFilter)
        self->m_committed += Utf16(text);
    else
        DeliverText(Utf16(text), GDK_CURRENT_TIME);
}

void ScreenWindow::OnPreeditChanged(GtkIMContext* im, ScreenWindow* self)
{
    gchar* preedit = nullptr;
    gtk_im_context_get_preedit_string(im, &preedit, nullptr, nullptr);
    self->m_composing = preedit && *preedit;
    g_free(preedit);
}

} // namespace morvel::gtk
