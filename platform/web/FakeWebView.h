// The headless page engine: it records navigations and scripts, completes a page only when
// told to (or at once, when asked to) and takes plain white pictures at the window's size.
#pragma once

#include "web/WebView.h"

#include <functional>
#include <vector>

namespace morvel::web {

class FakeWebView final : public WebView {
public:
    explicit FakeWebView(HWND browser) : m_browser(browser) { }

    void Navigate(const std::wstring& url) override;
    std::wstring Url() const override { return m_url; }
    bool IsComplete() const override { return m_complete; }
    bool RunScript(const std::wstring& script) override;
    std::optional<std::string> Evaluate(const std::wstring& script, int timeoutMs) override;
    PagePicture Snapshot(int timeoutMs) override;
    void Place(HWND topLevel, const RECT& rect, bool visible) override;

    // What the test reads and sets.
    void SetComplete(bool complete) { m_complete = complete; }
    // Every later navigation completes the page at once.
    void SetCompleteOnNavigate(bool complete) { m_completeOnNavigate = complete; }
    const std::vector<std::wstring>& Navigations() const { return m_navigations; }
    // The scripts that ran, in order; those refused while loading are not among them.
    const std::vector<std::wstring>& Scripts() const { return m_scripts; }
    void ClearScripts() { m_scripts.clear(); }
    RECT PlacedRect() const { return m_rect; }
    bool PlacedVisible() const { return m_visible; }

private:
    HWND m_browser { nullptr };
    std::wstring m_url;
    bool m_complete { false };
    bool m_completeOnNavigate { false };
    std::vector<std::wstring> m_navigations;
    std::vector<std::wstring> m_scripts;
    RECT m_rect {};
    bool m_visible { false };
};

// The fake engine of a browser window, when it has one.
FakeWebView* FakeViewOf(HWND browser);

} // namespace morvel::web
