/*
 * Stands in for a page engine without loading or running anything: it keeps what it was asked and
 * answers from its own flags and the window's client size.
 */
#include "web/FakeWebView.h"

#include "core/Trace.h"
#include "user/WinUser.h"

namespace morvel::web {

void FakeWebView::Navigate(const std::wstring& url)
{
    m_url = url;
    m_navigations.push_back(url);
    // Unless pages complete at once, this also clears the completion of the page before.
    m_complete = m_completeOnNavigate;
}

bool FakeWebView::RunScript(const std::wstring& script)
{
    if (!m_complete)
        return false;
    m_scripts.push_back(script);
    return true;
}

// Goes through RunScript, so the script is recorded, or refused while loading.
std::optional<std::string> FakeWebView::Evaluate(const std::wstring& script, int)
{
    if (!RunScript(script))
        return std::nullopt;
    return "null";
}

PagePicture FakeWebView::Snapshot(int)
{
    RECT client {};
    GetClientRect(m_browser, &client);
    PagePicture picture;
    picture.width = client.right - client.left;
    picture.height = client.bottom - client.top;
    if (picture.width <= 0 || picture.height <= 0)
        return {};
    picture.pixels.assign(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height), 0xFFFFFFFFu);
    return picture;
}

void FakeWebView::Place(HWND, const RECT& rect, bool visible)
{
    m_rect = rect;
    m_visible = visible;
}

} // namespace morvel::web
