/*
 * Mirrors top-level windows, cursor and monitors onto an X11 display. Window calls read what they
 * need (styles, title, rectangle, pixels) on the calling thread, then post a closure that owns
 * those copies to the GTK thread, where the window map and cursor live. The monitor list is the
 * one member guarded by a mutex, as the GTK thread writes it and callers read it. Calls whose
 * result the caller needs, such as a capture, wait for the GTK thread instead of posting.
 */
#include "backends/gtk/GtkBackend.h"

#include "backends/gtk/GtkShellHost.h"
#include "backends/gtk/GtkThread.h"
#include "backends/gtk/ScreenWindow.h"
#include "core/Thread.h"
#include "core/Utf.h"
#include "user/BackingStore.h"
#include "user/Icons.h"
#include "user/PaintSupport.h"
#include "user/TrackLimits.h"
#include "user/WinUser.h"

#include <array>
#include <cstring>

namespace morvel::gtk {

namespace {

// System cursor ids to the names of the cursor theme.
constexpr std::array<std::pair<int, const char*>, 17> kCursorNames { {
    { 32512, "default" },
    { 32513, "text" },
    { 32514, "wait" },
    { 32515, "crosshair" },
    { 32516, "default" },
    { 32642, "nwse-resize" },
    { 32643, "nesw-resize" },
    { 32644, "ew-resize" },
    { 32645, "ns-resize" },
    { 32646, "move" },
    { 32648, "not-allowed" },
    { 32649, "pointer" },
    { 32650, "progress" },
    { 32651, "help" },
    { 32760, "no-drop" },
    { 32761, "copy" },
    { 32762, "grabbing" },
} };

// Both ids zero mean a hidden pointer. A shape with only a resource id matches no row of the table
// and gets the default arrow.
const char* CursorName(const CursorShape& shape)
{
    if (shape.systemId == 0 && shape.resourceId == 0)
        return "none";
    for (const auto& [id, name] : kCursorNames) {
        if (id == shape.systemId)
            return name;
    }
    return "default";
}

// Styles only: safe from any thread, since reading them sends no message.
WindowTraits StylesOf(HWND hwnd)
{
    WindowTraits traits;
    traits.style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    traits.exStyle = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
    return traits;
}

// Styles, and on the window's own thread the least size it takes, which the window manager is
// told for a person's resizes.
WindowTraits SizingTraitsOf(HWND hwnd)
{
    WindowTraits traits = StylesOf(hwnd);
    // Asking for the limits is left to the window's own thread, and child windows have none to ask
    // for. In both other cases minTrack keeps its initial value.
    if (GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId() && !(traits.style & WS_CHILD)) {
        const MINMAXINFO limits = AskTrackLimits(hwnd);
        traits.minTrack = { limits.ptMinTrackSize.x, limits.ptMinTrackSize.y };
    }
    return traits;
}

// On the window's own thread: the title too, for the window manager's lists.
WindowTraits TraitsOf(HWND hwnd)
{
    WindowTraits traits = SizingTraitsOf(hwnd);
    // One more than the length leaves room for the terminator; the count GetWindowTextW returns
    // excludes it, so the resize cuts it off. "Save" takes a buffer of 5 and ends with 4.
    std::wstring title(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    title.resize(static_cast<size_t>(GetWindowTextW(hwnd, title.data(), static_cast<int>(title.size()))));
    traits.title = WideToUtf8(title);
    return traits;
}

// GDK gives an origin and a size, RECT wants exclusive right and bottom edges: x 1920 with width
// 1280 gives left 1920, right 3200.
RECT ToRect(const GdkRectangle& r)
{
    return { r.x, r.y, r.x + r.width, r.y + r.height };
}

} // namespace

std::unique_ptr<GtkBackend> GtkBackend::Open()
{
    auto thread = GtkThread::Start();
    if (!thread)
        return nullptr;
    std::unique_ptr<GtkBackend> backend(new GtkBackend);
    backend->m_thread = std::move(thread);
    // Waits for the first reading, so Monitors() has an answer as soon as the caller holds the
    // backend. The handlers keep a bare pointer to it, which is why the destructor must disconnect
    // them.
    backend->m_thread->Call([self = backend.get()] {
        self->ReadMonitors();
        auto changed = +[](GdkDisplay*, GdkMonitor*, GtkBackend* self) { self->ReadMonitors(); };
        GdkDisplay* display = gdk_display_get_default();
        g_signal_connect(display, "monitor-added", G_CALLBACK(changed), self);
        g_signal_connect(display, "monitor-removed", G_CALLBACK(changed), self);
    });
    return backend;
}

GtkBackend::~GtkBackend()
{
    // Call and not Post: the block uses this object, so the destructor may not go on before it has
    // run. The windows and the cursor belong to the GTK thread and are released there, and the
    // flush sends the resulting requests to the server.
    m_thread->Call([this] {
        g_signal_handlers_disconnect_by_data(gdk_display_get_default(), this);
        m_windows.clear();
        if (m_cursor)
            g_object_unref(m_cursor);
        gdk_display_flush(gdk_display_get_default());
    });
}

// GTK thread.
void GtkBackend::ReadMonitors()
{
    GdkDisplay* display = gdk_display_get_default();
    std::vector<MonitorDesc> monitors;
    const int count = gdk_display_get_n_monitors(display);
    GdkMonitor* primary = gdk_display_get_primary_monitor(display);
    for (int i = 0; i < count; ++i) {
        GdkMonitor* monitor = gdk_display_get_monitor(display, i);
        GdkRectangle geometry {};
        GdkRectangle work {};
        gdk_monitor_get_geometry(monitor, &geometry);
        gdk_monitor_get_workarea(monitor, &work);
        MonitorDesc desc;
        desc.rect = ToRect(geometry);
        desc.work = ToRect(work);
        // The primary monitor goes to the front, and the first one stands in when GDK reports no
        // primary. For A, B (primary), C the list becomes B, A, C.
        if (monitor == primary || (!primary && i == 0))
            monitors.insert(monitors.begin(), desc);
        else
            monitors.push_back(desc);
    }
    // Names follow the final order, so they are given only after sorting: the primary monitor is
    // always DISPLAY1.
    for (size_t i = 0; i < monitors.size(); ++i)
        monitors[i].name = L"\\\\.\\DISPLAY" + std::to_wstring(i + 1);
    // Callers find at least one entry, even while no monitor is connected.
    if (monitors.empty())
        monitors.push_back(MonitorDesc {});
    // The lock covers only the swap; the GDK queries above run without it, so a reader never waits
    // for them.
    std::lock_guard<std::mutex> guard(m_monitorMutex);
    m_monitors = std::move(monitors);
}

// Returns a copy, since a monitor change may replace the list on the GTK thread as soon as the
// lock is released.
std::vector<MonitorDesc> GtkBackend::Monitors() const
{
    std::lock_guard<std::mutex> guard(m_monitorMutex);
    return m_monitors;
}

// GTK thread only. Makes the screen window on first use, so calls that carry state can come before
// the window is first shown. The traits matter here only when the window is made; callers pass
// them on again where an existing window needs them.
ScreenWindow& GtkBackend::WindowFor(HWND hwnd, const WindowTraits& traits)
{
    auto& window = m_windows[hwnd];
    if (!window) {
        window = std::make_unique<ScreenWindow>(hwnd, traits);
        // SetCursorShape reaches only the windows in the map at that time, so a new one has to be
        // given the current cursor here.
        if (m_cursor)
            window->SetCursor(static_cast<GdkCursor*>(m_cursor));
    }
    return *window;
}

// GTK thread only. Null for a window not yet made; used where there is nothing to do for such a
// window and making it would be wrong.
ScreenWindow* GtkBackend::Find(HWND hwnd)
{
    auto found = m_windows.find(hwnd);
    return found == m_windows.end() ? nullptr : found->second.get();
}

void GtkBackend::WindowShown(HWND topLevel, bool visible)
{
    RECT rect {};
    GetWindowRect(topLevel, &rect);
    // The captures are evaluated here, on the calling thread, and the GTK thread sees only the
    // values. Place comes before Show so that the window appears at its right position and size;
    // hiding needs no placing.
    m_thread->Post([this, topLevel, traits = TraitsOf(topLevel), rect, visible] {
        ScreenWindow& window = WindowFor(topLevel, traits);
        if (visible)
            window.Place(traits, rect);
        window.Show(traits, visible);
    });
}

void GtkBackend::WindowMoved(HWND topLevel, const RECT& screenRect)
{
    // Takes the sizing traits, so a changed least size travels with each move, but not the title,
    // which has its own call.
    m_thread->Post([this, topLevel, traits = SizingTraitsOf(topLevel), screenRect] { WindowFor(topLevel, traits).Place(traits, screenRect); });
}

void GtkBackend::WindowRaised(HWND topLevel)
{
    m_thread->Post([this, topLevel, traits = StylesOf(topLevel)] {
        if (ScreenWindow* window = Find(topLevel))
            window->Raise(traits);
    });
}

void GtkBackend::BringToForeground(HWND topLevel)
{
    m_thread->Post([this, topLevel] {
        if (ScreenWindow* window = Find(topLevel))
            window->Present();
    });
}

void GtkBackend::WindowDestroyed(HWND topLevel)
{
    // Erasing in the closure makes the ScreenWindow's destructor run on the GTK thread.
    m_thread->Post([this, topLevel] { m_windows.erase(topLevel); });
}

// A window the screen already shows takes its new title at once; one not yet made takes it
// when it is shown.
void GtkBackend::WindowTextChanged(HWND topLevel)
{
    m_thread->Post([this, topLevel, traits = TraitsOf(topLevel)] {
        if (ScreenWindow* window = Find(topLevel))
            window->SetTitle(traits.title);
    });
}

void GtkBackend::WindowIconChanged(HWND topLevel)
{
    // Goes through WindowFor and not Find, so an icon set before the window is first shown is kept
    // by the window made for it.
    m_thread->Post([this, topLevel, traits = StylesOf(topLevel), images = WindowIconImages(topLevel)] {
        WindowFor(topLevel, traits).SetIcons(images);
    });
}

void GtkBackend::LayeredAttributesChanged(HWND topLevel)
{
    // The presented pixels depend on the key and alpha: present the whole store again.
    if (BackingStore* store = BackingStoreOf(topLevel))
        Present(topLevel, *store, { 0, 0, store->width(), store->height() });
}

// Copies the damaged part out of the store, filters the copy and posts it, so the caller may draw
// again at once. In a 100 by 80 store, damage (-5, 10, 50, 20) is cut to (0, 10, 50, 20): 500
// pixels, the first row read from index 10 * 100 + 0 = 1000.
void GtkBackend::Present(HWND topLevel, BackingStore& store, const RECT& damage)
{
    RECT area {};
    std::vector<uint32_t> pixels;
    int storeWidth = 0;
    int storeHeight = 0;
    {
        // Size and pixels are read under one lock, so they belong to the same state of the store.
        // Damage wholly outside the store, or empty, ends here with nothing posted.
        std::lock_guard<std::mutex> guard(store.mutex());
        storeWidth = store.width();
        storeHeight = store.height();
        const RECT bounds { 0, 0, storeWidth, storeHeight };
        if (!IntersectRect(&area, &damage, &bounds))
            return;
        const int width = area.right - area.left;
        pixels.resize(static_cast<size_t>(width) * (area.bottom - area.top));
        for (int y = area.top; y < area.bottom; ++y)
            std::memcpy(pixels.data() + static_cast<size_t>(y - area.top) * width, store.pixels() + static_cast<size_t>(y) * storeWidth + area.left,
                        static_cast<size_t>(width) * 4);
    }
    // Works on the copy after the lock is released. The store keeps its unfiltered pixels, from
    // which LayeredAttributesChanged can present again with another key or alpha.
    ApplyPresentFilter(topLevel, pixels.data(), pixels.size());
    m_thread->Post([this, topLevel, traits = StylesOf(topLevel), area, pixels = std::move(pixels), storeWidth, storeHeight]() mutable {
        WindowFor(topLevel, traits).Update(area, std::move(pixels), storeWidth, storeHeight);
    });
}

void GtkBackend::SetCursorShape(const CursorShape& shape)
{
    // The name is a string literal, so the bare pointer is still valid when the closure runs
    // later.
    m_thread->Post([this, name = CursorName(shape)] {
        if (m_cursor)
            g_object_unref(m_cursor);
        m_cursor = gdk_cursor_new_from_name(gdk_display_get_default(), name);
        for (auto& [hwnd, window] : m_windows)
            window->SetCursor(static_cast<GdkCursor*>(m_cursor));
    });
}

// The pointer stands at its new place once this returns, as after SetCursorPos on Windows: input
// that comes after it (a person's next move, a test's click) is not overtaken by the warp.
void GtkBackend::WarpPointer(POINT screen)
{
    const auto warp = [screen] {
        GdkDisplay* display = gdk_display_get_default();
        GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
        gdk_device_warp(pointer, gdk_display_get_default_screen(display), screen.x, screen.y);
        // The sync waits until the server has processed the warp; without it the request could
        // still be in the output buffer on return.
        gdk_display_sync(display);
    };
    // Already on the GTK thread the warp runs directly, with no need to hand it over and wait.
    if (m_thread->OnThisThread())
        warp();
    else
        m_thread->Call(warp);
}

std::unique_ptr<ShellHost> GtkBackend::MakeShellHost() const
{
    // The host shares ownership of the thread, so it can outlast the backend, as it does in
    // RemoveBackend.
    return std::make_unique<GtkShellHost>(m_thread);
}

bool GtkBackend::IsOnScreen(HWND topLevel)
{
    return m_thread->Call([this, topLevel] {
        // Sends what is still buffered and waits for the server, so the answer reflects the
        // requests made before it.
        gdk_display_sync(gdk_display_get_default());
        ScreenWindow* window = Find(topLevel);
        return window && window->Viewable();
    });
}

std::vector<uint32_t> GtkBackend::CaptureScreen(const RECT& rect)
{
    return m_thread->Call([rect] {
        gdk_display_sync(gdk_display_get_default());
        std::vector<uint32_t> pixels;
        GdkPixbuf* shot = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), rect.left, rect.top, rect.right - rect.left,
                                                     rect.bottom - rect.top);
        if (!shot)
            return pixels;
        // The size is taken from the image itself and not from the rectangle asked for.
        const int width = gdk_pixbuf_get_width(shot);
        const int height = gdk_pixbuf_get_height(shot);
        const int channels = gdk_pixbuf_get_n_channels(shot);
        const int stride = gdk_pixbuf_get_rowstride(shot);
        const guchar* data = gdk_pixbuf_read_pixels(shot);
        pixels.reserve(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y) {
            // Rows start stride bytes apart, which may be more than width * channels because of
            // padding. Stepping by channels skips an alpha byte if there is one; the bytes 10 20
            // 30 (hex) become 0xFF102030.
            const guchar* p = data + static_cast<ptrdiff_t>(y) * stride;
            for (int x = 0; x < width; ++x, p += channels)
                pixels.push_back(0xFF000000u | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]);
        }
        g_object_unref(shot);
        return pixels;
    });
}

} // namespace morvel::gtk
