/*
 * Implements the window class of the browser control and ties one page engine to each window of
 * it. Creating a window makes its engine through the installed factory, moving or showing it
 * passes the new place on, and destroying it destroys the engine. The factory and the map from
 * window to engine share one mutex, which is not recursive and is therefore released before any
 * engine or factory code runs.
 */
#include "web/BrowserWindow.h"

#include "gdi/Gdi.h"
#include "gdi/WindowPainting.h"
#include "user/WinUser.h"
#include "web/FakeWebView.h"

#include <map>
#include <mutex>

namespace morvel::web {

namespace {

std::mutex g_mutex;
WebViewFactory g_factory;
// Owns the engines; an entry lives from its window's WM_CREATE to its WM_DESTROY.
std::map<HWND, std::unique_ptr<WebView>> g_views;

// Copies the factory under the lock and calls it outside, so a factory may itself use BrowserView
// without deadlock. With no factory, or one that returns null, the window gets the fake engine.
std::unique_ptr<WebView> MakeView(HWND browser)
{
    WebViewFactory factory;
    {
        std::lock_guard<std::mutex> guard(g_mutex);
        factory = g_factory;
    }
    if (factory)
        if (auto view = factory(browser))
            return view;
    return std::make_unique<FakeWebView>(browser);
}

// Tells the engine where the window now stands within its top-level window.
void PlaceView(HWND browser)
{
    WebView* view = BrowserView(browser);
    HWND topLevel = GetAncestor(browser, GA_ROOT);
    if (!view || !topLevel)
        return;
    RECT window {};
    RECT top {};
    GetWindowRect(browser, &window);
    GetWindowRect(topLevel, &top);
    // Both rectangles are in screen coordinates. A window at x 130 in a top-level window at x 100
    // is placed at 30, measured from the outer frame.
    const RECT rect { window.left - top.left, window.top - top.top, window.right - top.left, window.bottom - top.top };
    // This is the window's own style bit; a hidden parent does not clear it.
    const bool visible = (GetWindowLongPtrW(browser, GWL_STYLE) & WS_VISIBLE) != 0;
    view->Place(topLevel, rect, visible);
}

LRESULT CALLBACK BrowserWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        auto view = MakeView(hwnd);
        {
            std::lock_guard<std::mutex> guard(g_mutex);
            g_views[hwnd] = std::move(view);
        }
        // Must stay outside the locked block above, since PlaceView takes the mutex again through
        // BrowserView.
        PlaceView(hwnd);
        return 0;
    }
    case WM_WINDOWPOSCHANGED:
        PlaceView(hwnd);
        return 0;
    case WM_SHOWWINDOW: {
        LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
        PlaceView(hwnd);
        return result;
    }
    case WM_ERASEBKGND:
        // Claims the background is erased, leaving the filling to WM_PAINT.
        return 1;
    case WM_PAINT: {
        // The page engine draws over the window. Under it the window is plain white, never the
        // colour a layered top-level window cuts out.
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_DESTROY: {
        // Declared outside the locked block so that the engine is destroyed after the mutex is
        // released, when BrowserView already answers null for this window.
        std::unique_ptr<WebView> view;
        {
            std::lock_guard<std::mutex> guard(g_mutex);
            auto found = g_views.find(hwnd);
            if (found != g_views.end()) {
                view = std::move(found->second);
                g_views.erase(found);
            }
        }
        return 0;
    }
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

} // namespace

// Swaps the factories and hands back the previous one, so a caller can restore it. Windows that
// already exist keep their engines.
WebViewFactory InstallWebViewFactory(WebViewFactory factory)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    std::swap(g_factory, factory);
    return factory;
}

void RegisterBrowserClass()
{
    WNDCLASSEXW wc {};
    if (GetClassInfoExW(nullptr, kBrowserClassName, &wc))
        return;
    wc = {};
    wc.cbSize = sizeof(wc);
    // A global class can be used by any module without naming the one that registered it.
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = BrowserWindowProc;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kBrowserClassName;
    RegisterClassExW(&wc);
}

// The pointer still belongs to the map and dangles once the window is destroyed, so don't keep it.
WebView* BrowserView(HWND browser)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    auto found = g_views.find(browser);
    return found == g_views.end() ? nullptr : found->second.get();
}

FakeWebView* FakeViewOf(HWND browser) { return dynamic_cast<FakeWebView*>(BrowserView(browser)); }

} // namespace morvel::web
