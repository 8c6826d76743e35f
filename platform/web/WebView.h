// The page engine behind a browser window: navigation, the document-complete state, scripts
// and a picture of the page. One engine per browser window (BrowserWindow.h); the screen's
// engine runs the page for real, the headless one records what it is asked (FakeWebView.h).
//
// Every call comes from the UI thread that owns the browser window.
#pragma once

#include "core/WinTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace morvel::web {

// A picture of the page: rows of 0xAARRGGBB, top row first.
struct PagePicture {
    int width { 0 };
    int height { 0 };
    std::vector<uint32_t> pixels;
};

class WebView {
public:
    virtual ~WebView() = default;

    // Starts loading `url`: "res:" program resources (ResourceUrl.h), "file:" URLs, absolute
    // file paths (taken as "file:" URLs) or web addresses. The page is not complete until it
    // has loaded.
    virtual void Navigate(const std::wstring& url) = 0;
    virtual std::wstring Url() const = 0;
    // The page and everything it loads have arrived (the browser's ready state 4).
    virtual bool IsComplete() const = 0;
    // Runs `script` on the complete page without waiting for it; false (nothing run) while the
    // page is not complete. Errors inside the script are the page's own.
    virtual bool RunScript(const std::wstring& script) = 0;
    // Runs `script` and waits up to `timeoutMs` for its value as JSON ("null" for undefined);
    // nothing when the page is not complete, the script throws or time runs out.
    virtual std::optional<std::string> Evaluate(const std::wstring& script, int timeoutMs) = 0;
    // The page as it shows at the view's size; empty when there is no picture to take.
    virtual PagePicture Snapshot(int timeoutMs) = 0;
    // The browser window moved, resized, was shown or hidden: `rect` is its place in its
    // top-level window's coordinates (the top-level's window rectangle at (0, 0)).
    virtual void Place(HWND topLevel, const RECT& rect, bool visible) = 0;
};

// Makes the engine of each new browser window. The default makes a FakeWebView.
using WebViewFactory = std::function<std::unique_ptr<WebView>(HWND browser)>;
// Installs `factory` for the browser windows created from now on; an empty one restores the
// default. Returns the previous one.
WebViewFactory InstallWebViewFactory(WebViewFactory factory);

} // namespace morvel::web
