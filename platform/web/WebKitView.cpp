/*
 * Shows pages with WebKitGTK in place of the fake engine. The widget lives on the GTK thread, so
 * each operation on it is posted there as a closure holding the shared State rather than the
 * WebKitView, which may be gone by the time the closure runs. Completion comes back through
 * atomics that callers poll, while Evaluate and Snapshot wait for a promise that a WebKit callback
 * fulfils. That callback needs the GTK thread's loop, so those two have to be called from another
 * thread.
 */
#include "web/WebKitView.h"

#include "backends/gtk/GtkBackend.h"
#include "backends/gtk/GtkThread.h"
#include "core/FileSystem.h"
#include "core/Trace.h"
#include "core/Utf.h"
#include "web/BrowserWindow.h"
#include "web/ResourceUrl.h"

#include <webkit2/webkit2.h>

#include <atomic>
#include <future>

namespace morvel::web {

namespace {

// An IE-era body attribute that WebKit does not know: the page keeps to its window.
constexpr char kNoScrollScript[] = "if (document.body && document.body.getAttribute('scroll') === 'no')"
                                   " document.documentElement.style.overflow = document.body.style.overflow = 'hidden';";

std::string ProgramPath()
{
    wchar_t path[4096] {};
    const DWORD length = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
    // Takes the returned length rather than searching for a terminator; a length of 0 gives an
    // empty path, and then no program prefix is stripped from addresses.
    return WideToUtf8(std::wstring_view(path, length));
}

// Serves "res:" addresses from the program's resources; GTK thread.
void ServeResource(WebKitURISchemeRequest* request, gpointer)
{
    static const std::string program = ProgramPath();
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    if (auto content = LoadResourceUrl(uri ? uri : "", program)) {
        // The stream neither copies nor frees the bytes, so the resource data has to stay in place
        // until WebKit has read it.
        GInputStream* stream = g_memory_input_stream_new_from_data(content->bytes.data(), static_cast<gssize>(content->bytes.size()), nullptr);
        webkit_uri_scheme_request_finish(request, stream, static_cast<gint64>(content->bytes.size()), content->mimeType.c_str());
        // Drops only this function's reference; the request keeps its own while it reads.
        g_object_unref(stream);
        return;
    }
    TraceWrite(Utf8ToWide(std::string("web: no resource for ") + (uri ? uri : "") + "\n"));
    GError* error = g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "no such resource");
    // A request has to be finished even when nothing is found, or the page would go on waiting for
    // it. The error is still ours to free afterwards.
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
}

// The program's one web context, made on the GTK thread and kept for the process's life. Not
// WebKit's default context: that one is released by an exit handler on the main thread, which
// is not the thread WebKit runs on here, and WebKit stops the process for it.
WebKitWebContext* ProgramContext()
{
    static WebKitWebContext* const context = [] {
        WebKitWebContext* made = webkit_web_context_new();
        // The scheme is registered before any view uses the context, and without the colon that
        // ResourceUrl.cpp compares with.
        webkit_web_context_register_uri_scheme(made, "res", ServeResource, nullptr, nullptr);
        webkit_security_manager_register_uri_scheme_as_local(webkit_web_context_get_security_manager(made), "res");
        return made;
    }();
    return context;
}

// A path as a "file:" URL; anything else as it is.
std::string UrlFor(const std::wstring& url)
{
    std::string text = WideToUtf8(url);
    if (text.starts_with('/')) {
        if (gchar* file = g_filename_to_uri(text.c_str(), nullptr, nullptr)) {
            text = file;
            g_free(file);
        }
    }
    return text;
}

// The engine behind one browser window. The object itself belongs to the caller's side, and
// m_state is what it shares with the GTK thread. The backend is held by reference and must outlive
// the object and the work it has posted.
class WebKitView final : public WebView {
public:
    explicit WebKitView(gtk::GtkBackend& backend) : m_backend(backend), m_state(std::make_shared<State>())
    {
        // The widget is made later, on the GTK thread, so the constructor returns before it
        // exists. The other closures therefore test state->view before using it.
        m_backend.Thread().Post([state = m_state] {
            WebKitUserContentManager* content = webkit_user_content_manager_new();
            WebKitUserScript* noScroll = webkit_user_script_new(kNoScrollScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END, nullptr, nullptr);
            webkit_user_content_manager_add_script(content, noScroll);
            webkit_user_script_unref(noScroll);
            // Context and content manager can only be given while the view is being constructed,
            // hence g_object_new with properties.
            state->view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", ProgramContext(), "user-content-manager", content, nullptr));
            g_object_unref(content);
            // Turns the floating reference into one of our own, so the view survives being taken
            // out of a container. The destructor's closure gives it back.
            g_object_ref_sink(state->view);
            // The signal gets a bare pointer and does not keep State alive; the destructor's
            // closure does, until it has disconnected the handler.
            g_signal_connect(state->view, "load-changed", G_CALLBACK(OnLoadChanged), state.get());
        });
    }

    ~WebKitView() override
    {
        // Order matters here. The handler goes first, so that nothing emitted while loading stops
        // can reach State; then the widget leaves its parent, is destroyed and loses our
        // reference. Clearing the pointer turns closures that run later into no-ops.
        m_backend.Thread().Post([this_backend = &m_backend, state = m_state] {
            if (!state->view)
                return;
            g_signal_handlers_disconnect_by_data(state->view, state.get());
            webkit_web_view_stop_loading(state->view);
            this_backend->RemoveNativeChild(GTK_WIDGET(state->view));
            gtk_widget_destroy(GTK_WIDGET(state->view));
            g_object_unref(state->view);
            state->view = nullptr;
        });
    }

    void Navigate(const std::wstring& url) override
    {
        m_url = url;
        // The number goes up before the flag is cleared. The other way round, the old page could
        // finish in between with both numbers still equal and mark the new page complete.
        const unsigned generation = ++m_state->requested;
        m_state->complete = false;
        m_backend.Thread().Post([state = m_state, target = UrlFor(url), generation] {
            // Set on the GTK thread just before the load, so it tells which request that thread
            // has reached.
            state->started = generation;
            if (state->view)
                webkit_web_view_load_uri(state->view, target.c_str());
        });
    }

    std::wstring Url() const override { return m_url; }
    bool IsComplete() const override { return m_state->complete; }

    // True means the script was queued for a complete page, not that it ran. Errors in it only
    // show up in the trace.
    bool RunScript(const std::wstring& script) override
    {
        if (!IsComplete())
            return false;
        m_backend.Thread().Post([state = m_state, text = WideToUtf8(script)] {
            if (state->view)
                webkit_web_view_evaluate_javascript(state->view, text.c_str(), -1, nullptr, nullptr, nullptr, OnScriptRan, nullptr);
        });
        return true;
    }

    // Waits for the script's value as JSON. Nothing comes back when the page is still loading, the
    // script fails or the time runs out, and the caller cannot tell these apart.
    std::optional<std::string> Evaluate(const std::wstring& script, int timeoutMs) override
    {
        if (!IsComplete())
            return std::nullopt;
        // Shared because the caller may give up first: the callback then still has a live promise
        // to set, and the late answer is dropped with it.
        auto answer = std::make_shared<std::promise<std::optional<std::string>>>();
        auto result = answer->get_future();
        m_backend.Thread().Post([state = m_state, text = WideToUtf8(script), answer] {
            if (!state->view) {
                answer->set_value(std::nullopt);
                return;
            }
            // A C callback carries one plain pointer, so the shared pointer is wrapped in a heap
            // object that OnEvaluated takes over and deletes.
            auto* waiting = new std::shared_ptr<std::promise<std::optional<std::string>>>(answer);
            webkit_web_view_evaluate_javascript(state->view, text.c_str(), -1, nullptr, nullptr, nullptr, OnEvaluated, waiting);
        });
        if (result.wait_for(std::chrono::milliseconds(timeoutMs)) != std::future_status::ready)
            return std::nullopt;
        return result.get();
    }

    PagePicture Snapshot(int timeoutMs) override
    {
        auto answer = std::make_shared<std::promise<PagePicture>>();
        auto result = answer->get_future();
        m_backend.Thread().Post([state = m_state, answer] {
            // An unmapped widget has nothing on screen to picture, so the answer is an empty
            // picture at once instead of a wait.
            if (!state->view || !gtk_widget_get_mapped(GTK_WIDGET(state->view))) {
                answer->set_value({});
                return;
            }
            auto* waiting = new std::shared_ptr<std::promise<PagePicture>>(answer);
            webkit_web_view_get_snapshot(state->view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr, OnSnapshot, waiting);
        });
        if (result.wait_for(std::chrono::milliseconds(timeoutMs)) != std::future_status::ready)
            return {};
        return result.get();
    }

    void Place(HWND topLevel, const RECT& rect, bool visible) override
    {
        // The rectangle is copied into the closure, as the caller's may be gone when it runs.
        m_backend.Thread().Post([backend = &m_backend, state = m_state, topLevel, rect, visible] {
            if (state->view)
                backend->PlaceNativeChild(topLevel, GTK_WIDGET(state->view), rect, visible);
        });
    }

private:
    // What the GTK thread's callbacks reach; the view itself is touched on that thread only.
    struct State {
        // Null until the constructor's closure has run, and again after the destructor's.
        WebKitWebView* view { nullptr };
        // Raised by Navigate on the caller's side; started follows it on the GTK thread.
        std::atomic<unsigned> requested { 0 };
        std::atomic<unsigned> started { 0 };
        std::atomic<bool> complete { false };
    };

    // For example, Navigate is called twice, so requested is 2. If the first page finishes before
    // the second closure has run, started is still 1 and the event is ignored. Once started is 2
    // as well, a finish sets the flag. WebKit also reports a failed load as finished, so complete
    // does not mean successful.
    static void OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, State* state)
    {
        // A page that finishes after a newer navigation was asked for does not count.
        if (event == WEBKIT_LOAD_FINISHED && state->started == state->requested)
            state->complete = true;
    }

    static void OnScriptRan(GObject* view, GAsyncResult* result, gpointer)
    {
        GError* error = nullptr;
        // The value is of no interest, but finishing the call is how a script error is learned,
        // and the returned value is ours to release.
        if (JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error))
            g_object_unref(value);
        if (error) {
            TRACE_ERR_AT("WebKitView", L"script error: %hs\n", error->message);
            g_error_free(error);
        }
    }

    static void OnEvaluated(GObject* view, GAsyncResult* result, gpointer data)
    {
        // Takes over the heap object made in Evaluate, so it is freed on each way out.
        std::unique_ptr<std::shared_ptr<std::promise<std::optional<std::string>>>> answer(
            static_cast<std::shared_ptr<std::promise<std::optional<std::string>>>*>(data));
        GError* error = nullptr;
        JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
        if (!value) {
            if (error)
                g_error_free(error);
            (*answer)->set_value(std::nullopt);
            return;
        }
        std::string json = "null";
        // Undefined has no JSON form, so it is reported as "null", as is a value that cannot be
        // converted. A script that throws gives no value and took the branch above.
        if (!jsc_value_is_undefined(value)) {
            if (char* text = jsc_value_to_json(value, 0)) {
                json = text;
                g_free(text);
            }
        }
        g_object_unref(value);
        (*answer)->set_value(json);
    }

    static void OnSnapshot(GObject* view, GAsyncResult* result, gpointer data)
    {
        std::unique_ptr<std::shared_ptr<std::promise<PagePicture>>> answer(static_cast<std::shared_ptr<std::promise<PagePicture>>*>(data));
        GError* error = nullptr;
        cairo_surface_t* surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(view), result, &error);
        if (!surface) {
            if (error)
                g_error_free(error);
            (*answer)->set_value({});
            return;
        }
        PagePicture picture;
        picture.width = gtk_widget_get_allocated_width(GTK_WIDGET(view));
        picture.height = gtk_widget_get_allocated_height(GTK_WIDGET(view));
        // An image surface knows its own pixel size, which can differ from the widget's allocation
        // on a scaled display; the allocation serves for other surface kinds.
        if (cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE) {
            picture.width = cairo_image_surface_get_width(surface);
            picture.height = cairo_image_surface_get_height(surface);
        }
        // Redrawing onto a fresh surface guarantees 32-bit pixels whatever the snapshot's format.
        // The white laid down first shows through where the page is transparent, so the picture
        // comes out opaque.
        cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
        cairo_t* cr = cairo_create(image);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        // Cairo may hold back drawing; the pixels may be read directly only after a flush.
        cairo_surface_flush(image);
        const unsigned char* data8 = cairo_image_surface_get_data(image);
        const int stride = cairo_image_surface_get_stride(image);
        picture.pixels.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
        for (int y = 0; y < picture.height; ++y) {
            // The stride counts bytes and may include padding, while the target is packed. In a
            // picture 300 wide, row 2 is read from byte 2 * stride and written from pixel 600.
            const auto* row = reinterpret_cast<const uint32_t*>(data8 + static_cast<size_t>(y) * static_cast<size_t>(stride));
            std::copy(row, row + picture.width, picture.pixels.begin() + static_cast<ptrdiff_t>(y) * picture.width);
        }
        cairo_surface_destroy(image);
        cairo_surface_destroy(surface);
        (*answer)->set_value(std::move(picture));
    }

    gtk::GtkBackend& m_backend;
    std::shared_ptr<State> m_state;
    std::wstring m_url;
};

} // namespace

// Does nothing unless the current backend is the GTK one, so headless runs keep the fake engine.
// Windows created before this call keep theirs too. The factory holds a plain pointer to the
// backend, which must therefore outlive its use.
void UseWebKitOnScreen()
{
    auto* screen = dynamic_cast<gtk::GtkBackend*>(&Backend::Current());
    if (!screen)
        return;
    InstallWebViewFactory([screen](HWND) -> std::unique_ptr<WebView> { return std::make_unique<WebKitView>(*screen); });
}

} // namespace morvel::web
