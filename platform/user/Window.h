// The window manager's record of one window. Guarded by the user lock (UserLock()); the fields
// change on the window's own thread, other threads only read them or post to it.
#pragma once

#include "user/WinUser.h"
#include "user/WindowClass.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace morvel {

class BackingStore;
class MessageQueue;

struct Window {
    HWND handle { nullptr };
    std::shared_ptr<WindowClass> windowClass;
    std::shared_ptr<MessageQueue> queue;
    DWORD threadId { 0 };

    // Children are kept top of the z-order first; top-level windows are the desktop's children.
    Window* parent { nullptr };
    HWND owner { nullptr };
    std::vector<Window*> children;

    DWORD style { 0 };
    DWORD exStyle { 0 };
    UINT_PTR id { 0 };
    HINSTANCE instance { nullptr };
    WNDPROC proc { nullptr };
    LONG_PTR userData { 0 };
    std::vector<BYTE> extra;
    std::wstring text;
    std::map<std::wstring, HANDLE> properties;

    // Window rectangle in the parent's client coordinates (screen coordinates for top-level windows).
    RECT rect { 0, 0, 0, 0 };
    // Where minimised or maximised windows go back to.
    RECT normalRect { 0, 0, 0, 0 };

    // Invalid part of the client area, in client coordinates.
    std::vector<RECT> updateRects;
    bool erasePending { false };
    bool framePending { false };

    COLORREF layeredKey { 0 };
    BYTE layeredAlpha { 255 };
    DWORD layeredFlags { 0 };

    // WM_SETICON's icons; the window does not own them.
    HICON bigIcon { nullptr };
    HICON smallIcon { nullptr };

    // Hidden because its owner was minimised; shown again when the owner is restored.
    bool hiddenWithOwner { false };
    // Where the screen last showed the window on its own (a window manager's resize), until
    // the window's thread follows it.
    std::optional<RECT> screenPlaced;

    bool created { false };
    // Set on the window and its descendants as DestroyWindow starts on it or an ancestor.
    bool destroying { false };
    // Its own WM_DESTROY has been sent: a further DestroyWindow has nothing left to do.
    bool destroyStarted { false };
    bool destroyed { false };

    std::unique_ptr<BackingStore> store;

    bool IsChild() const { return (style & WS_CHILD) != 0; }
    bool IsVisible() const { return (style & WS_VISIBLE) != 0; }
    bool IsEnabled() const { return (style & WS_DISABLED) == 0; }
    // Size of the non-client frame that the style implies, per edge.
    RECT FrameInsets() const;
    // Client rectangle in the parent's client coordinates.
    RECT ClientRectInParent() const;
    int Width() const { return rect.right - rect.left; }
    int Height() const { return rect.bottom - rect.top; }

    ~Window();
};

} // namespace morvel
