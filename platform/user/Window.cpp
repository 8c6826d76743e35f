#include "user/Window.h"

#include "user/BackingStore.h"
#include "user/FrameMetrics.h"

namespace morvel {

Window::~Window() = default;

RECT Window::FrameInsets() const
{
    RECT insets = FrameInsetsFor(style, exStyle, false);
    if (style & WS_VSCROLL)
        insets.right += kScrollBar;
    if (style & WS_HSCROLL)
        insets.bottom += kScrollBar;
    return insets;
}

RECT Window::ClientRectInParent() const
{
    if (style & WS_MINIMIZE)
        return { rect.left, rect.top, rect.left, rect.top };
    const RECT insets = FrameInsets();
    RECT client { rect.left + insets.left, rect.top + insets.top, rect.right - insets.right, rect.bottom - insets.bottom };
    // A window smaller than its frame has an empty client area, never a negative one.
    if (client.right < client.left)
        client.right = client.left;
    if (client.bottom < client.top)
        client.bottom = client.top;
    return client;
}

} // namespace morvel
