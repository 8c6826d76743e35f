// Creating and destroying windows.
#include "user/Backend.h"
#include "user/BackingStore.h"
#include "user/CreationHook.h"
#include "user/InputRouter.h"
#include "user/MessageQueue.h"
#include "user/Monitors.h"
#include "user/UpdateRegions.h"
#include "user/WindowTable.h"

#include <vector>

namespace morvel {

namespace {

// Where a top-level window goes when the program leaves the choice to the system.
RECT DefaultPlacement(int x, int y, int width, int height)
{
    // The first monitor is taken as the primary one, so the list must not be empty here.
    const MonitorDesc primary = CurrentMonitors().front();
    const RECT& work = primary.work;
    // The default in x decides for both coordinates, and y is then ignored; width does the same
    // for height.
    if (x == CW_USEDEFAULT) {
        x = work.left + 26;
        y = work.top + 26;
    }
    if (width == CW_USEDEFAULT) {
        // A work area of 1920 by 1040 at the origin gives 1440 by 780, so a fully defaulted window
        // becomes { 26, 26, 1466, 806 }.
        width = (work.right - work.left) * 3 / 4;
        height = (work.bottom - work.top) * 3 / 4;
    }
    return { x, y, x + width, y + height };
}

// A pop-up left to the system's choice simply starts empty at the origin.
RECT PopupPlacement(int x, int y, int width, int height)
{
    // Each value is tested on its own here: x = 10 with a default width keeps the 10 and gives a
    // rectangle of no width.
    auto orZero = [](int value) { return value == CW_USEDEFAULT ? 0 : value; };
    x = orZero(x);
    y = orZero(y);
    return { x, y, x + orZero(width), y + orZero(height) };
}

// Sends WM_DESTROY down the tree, parent before child. The children are read after the parent's
// handler has run, so those it destroyed itself are no longer in the list. Handles are collected
// and not pointers, because handlers run without the lock and may free any sibling.
void SendDestroyMessages(HWND hwnd)
{
    SendMessageW(hwnd, WM_DESTROY, 0, 0);
    std::vector<HWND> children;
    {
        UserGuard guard(UserLock());
        if (Window* window = WindowTable::Find(hwnd))
            for (Window* child : window->children)
                children.push_back(child->handle);
    }
    for (HWND child : children) {
        // A child already on its own way out (destroyed from a WM_DESTROY) hears nothing twice.
        {
            UserGuard guard(UserLock());
            Window* window = WindowTable::Find(child);
            if (!window || window->destroyStarted)
                continue;
            // Testing and setting the flag under one lock makes a DestroyWindow call from the
            // child's own handler return at once; FreeWindow releases the child later.
            window->destroyStarted = true;
        }
        SendDestroyMessages(child);
    }
}

// Children go first; the handle stays valid until its own WM_NCDESTROY has returned.
void FreeWindow(HWND hwnd)
{
    // Copied first because each recursive call unlinks a child from the list that would be walked.
    std::vector<HWND> children;
    {
        UserGuard guard(UserLock());
        if (Window* window = WindowTable::Find(hwnd))
            for (Window* child : window->children)
                children.push_back(child->handle);
    }
    for (HWND child : children)
        FreeWindow(child);

    SendMessageW(hwnd, WM_NCDESTROY, 0, 0);

    // The shared reference keeps the Window object alive past its removal from the table below.
    // Null means that the WM_NCDESTROY handler has already led to its release.
    std::shared_ptr<Window> window = WindowTable::Hold(hwnd);
    if (!window)
        return;
    // Read while the window is still linked; the backend is told after the lock is released.
    const bool topLevel = window->parent == &WindowTable::Desktop();
    {
        UserGuard guard(UserLock());
        WindowTable::Unlink(*window);
        window->destroyed = true;
        window->queue->ForgetWindow(hwnd);
        WindowTable::Remove(hwnd);
    }
    if (topLevel)
        Backend::Current().WindowDestroyed(hwnd);
}

} // namespace

} // namespace morvel

using namespace morvel;

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    std::shared_ptr<WindowClass> windowClass = ClassRegistry::Find(className);
    if (!windowClass)
        return nullptr;

    std::shared_ptr<Window> window;
    {
        UserGuard guard(UserLock());
        // HWND_MESSAGE is no real handle and is not looked up. Such a window gets no owner and is
        // linked under the desktop, and with WS_CHILD it fails for want of a parent.
        Window* parentWindow = parent && parent != HWND_MESSAGE ? WindowTable::Find(parent) : nullptr;
        const bool child = (style & WS_CHILD) != 0;
        if (child && !parentWindow)
            return nullptr;
        if (parent && parent != HWND_MESSAGE && !parentWindow)
            return nullptr;

        // This reference is held until the function returns, so the window's fields stay readable
        // even when a message handler destroys the window.
        window = WindowTable::Create();
        window->windowClass = windowClass;
        window->queue = MessageQueue::Current();
        window->threadId = CurrentThreadId();
        // Overlapped windows always have a caption.
        if (!(style & (WS_CHILD | WS_POPUP)))
            style |= WS_CAPTION | WS_CLIPSIBLINGS;
        // The window starts hidden and in its normal state, whatever was asked. The local style
        // keeps the three bits, and ShowWindow applies them at the end, once the window has been
        // created.
        window->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
        window->exStyle = exStyle;
        window->instance = instance;
        window->proc = windowClass->proc;
        window->extra.assign(static_cast<size_t>(windowClass->windowExtra), 0);
        window->text = windowName && !IS_INTRESOURCE(windowName) ? windowName : L"";
        if (child) {
            // For a child the menu argument carries the control's id.
            window->id = reinterpret_cast<UINT_PTR>(menu);
            if (x == CW_USEDEFAULT)
                x = y = 0;
            if (width == CW_USEDEFAULT)
                width = height = 0;
            window->rect = { x, y, x + width, y + height };
            // A new child starts at the bottom of its siblings.
            WindowTable::Link(*parentWindow, *window, false);
        } else {
            // An owner has to be top-level: given a button as parent, the new window is owned by
            // the window that contains the button.
            if (parentWindow)
                window->owner = TopLevelOf(*parentWindow).handle;
            window->rect = (style & WS_POPUP) ? PopupPlacement(x, y, width, height) : DefaultPlacement(x, y, width, height);
            WindowTable::Link(WindowTable::Desktop(), *window, true);
        }
        window->normalRect = window->rect;
    }

    HWND hwnd = window->handle;
    // CREATESTRUCTW lists height, width, y and x in this reverse order, so the positions must not
    // be swapped.
    CREATESTRUCTW create { param, instance, menu, parent, height, width, y, x, static_cast<LONG>(style), windowName, className, exStyle };
    // The handlers are told the placement that was worked out above, in place of the raw
    // arguments.
    create.x = window->rect.left;
    create.y = window->rect.top;
    create.cx = window->Width();
    create.cy = window->Height();

    // From here on outside code runs without the lock and may destroy the window, hence the
    // repeated IsWindow tests.
    RunCreationHook(hwnd, create);
    if (!IsWindow(hwnd))
        return nullptr;
    // A refusal here frees the window with WM_NCDESTROY alone. A -1 from WM_CREATE goes through
    // DestroyWindow instead, so that window hears WM_DESTROY as well.
    if (!SendMessageW(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
        FreeWindow(hwnd);
        return nullptr;
    }
    if (SendMessageW(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!IsWindow(hwnd))
        return nullptr;
    window->created = true;

    RECT client {};
    GetClientRect(hwnd, &client);
    const RECT inParent = window->ClientRectInParent();
    SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    // WM_MOVE reports the corner of the client area within the parent, not the corner of the
    // frame.
    SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(inParent.left, inParent.top));

    if (style & WS_VISIBLE) {
        // With both state bits set, maximised wins.
        int command = SW_SHOW;
        if (style & WS_MAXIMIZE)
            command = SW_SHOWMAXIMIZED;
        else if (style & WS_MINIMIZE)
            command = SW_SHOWMINIMIZED;
        ShowWindow(hwnd, command);
    }
    return IsWindow(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd)
{
    std::shared_ptr<Window> window = WindowTable::Hold(hwnd);
    // A window can be destroyed only by the thread that created it, and the desktop not at all.
    if (!window || window.get() == &WindowTable::Desktop() || window->threadId != CurrentThreadId())
        return FALSE;
    // A child that its parent destroys from its own WM_DESTROY goes at once, as it would
    // have a moment later: the parent may delete the child's object right after.
    std::vector<HWND> owned;
    {
        UserGuard guard(UserLock());
        // The test is on destroyStarted because the loop below marks descendants as destroying
        // only, which lets a child still pass here during its parent's WM_DESTROY.
        if (window->destroyStarted)
            return TRUE;
        window->destroyStarted = true;
        WindowTable::ForEachDescendant(*window, [](Window& w) { w.destroying = true; });
        window->destroying = true;
        // Ownership is not part of the parent tree, so owned windows are found by scanning the
        // top-level list. They are destroyed after the lock is released, since that sends messages
        // and changes this list.
        for (Window* top : WindowTable::Desktop().children)
            if (top->owner == hwnd)
                owned.push_back(top->handle);
    }
    // Owned pop-ups go before their owner.
    for (HWND popup : owned)
        DestroyWindow(popup);

    // Hiding comes while the window is still whole, so its handler gets WM_SHOWWINDOW before
    // WM_DESTROY.
    if (IsWindowVisible(hwnd))
        ShowWindow(hwnd, SW_HIDE);
    InputRouter::WindowDestroying(hwnd);

    // The parent hears WM_DESTROY before its children.
    SendDestroyMessages(hwnd);
    // Two passes give the order for a parent P with child C: WM_DESTROY to P, then C, then
    // WM_NCDESTROY to C, then P.
    FreeWindow(hwnd);
    return TRUE;
}

BOOL IsWindow(HWND hwnd)
{
    UserGuard guard(UserLock());
    return WindowTable::Find(hwnd) ? TRUE : FALSE;
}
