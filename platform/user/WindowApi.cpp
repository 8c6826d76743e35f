// Window attributes, the window tree, text and properties.
#include "core/TextCase.h"
#include "user/Backend.h"
#include "user/BackingStore.h"
#include "user/ForeignWindows.h"
#include "user/InputRouter.h"
#include "user/MessageQueue.h"
#include "user/WindowTable.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>

using namespace morvel;

namespace {

// Reads or writes the class's extra window bytes; false when the index runs past them.
bool ExtraSlot(Window& window, int index, size_t& width)
{
    const size_t size = window.extra.size();
    // Without this test -4 would become a huge size_t, and adding 8 would wrap round to 4 and pass
    // the bounds check.
    if (index < 0)
        return false;
    const size_t at = static_cast<size_t>(index);
    // Picks the wider type that still fits. With 12 extra bytes, an 8-byte LONG_PTR and a 4-byte
    // LONG, indexes 0 to 4 give 8, 5 to 8 give 4, and 9 gives 0, which the caller sees as failure.
    width = at + sizeof(LONG_PTR) <= size ? sizeof(LONG_PTR) : at + sizeof(LONG) <= size ? sizeof(LONG) : 0;
    return width != 0;
}

// A window without a parent, such as the desktop, yields a null handle.
HWND HandleOf(const Window* window)
{
    return window ? window->handle : nullptr;
}

} // namespace

// Zero stands both for failure and for a stored zero, so the result alone does not show whether
// the window exists.
LONG_PTR GetWindowLongPtrW(HWND hwnd, int index)
{
    UserGuard guard(UserLock());
    Window* window = WindowTable::Find(hwnd);
    if (!window)
        return 0;
    switch (index) {
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(window->proc);
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(window->instance);
    case GWLP_HWNDPARENT:
        // One index serves two relations: the parent for a child window, the owner for any other.
        return reinterpret_cast<LONG_PTR>(window->IsChild() ? HandleOf(window->parent) : window->owner);
    case GWLP_ID:
        return static_cast<LONG_PTR>(window->id);
    case GWL_STYLE:
        // Passing through LONG sign-extends the value: a style with WS_POPUP, the top bit, comes
        // back negative.
        return static_cast<LONG>(window->style);
    case GWL_EXSTYLE:
        return static_cast<LONG>(window->exStyle);
    case GWLP_USERDATA:
        return window->userData;
    default:
        break;
    }
    size_t width = 0;
    if (!ExtraSlot(*window, index, width))
        return 0;
    if (width == sizeof(LONG)) {
        LONG value = 0;
        // Copied bytewise because an index need not be aligned for the type.
        std::memcpy(&value, window->extra.data() + index, sizeof value);
        return value;
    }
    LONG_PTR value = 0;
    std::memcpy(&value, window->extra.data() + index, sizeof value);
    return value;
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value)
{
    // Style changes are announced by messages, so this path takes the lock in two short steps and
    // sends with it released. Other indexes are exchanged under one lock without a message.
    if (index == GWL_STYLE || index == GWL_EXSTYLE) {
        STYLESTRUCT change {};
        {
            UserGuard guard(UserLock());
            Window* window = WindowTable::Find(hwnd);
            if (!window)
                return 0;
            change.styleOld = index == GWL_STYLE ? window->style : window->exStyle;
        }
        change.styleNew = static_cast<DWORD>(value);
        // The handler receives a pointer to change and may edit styleNew; what it leaves there is
        // what gets stored.
        SendMessageW(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
        {
            UserGuard guard(UserLock());
            Window* window = WindowTable::Find(hwnd);
            // The handler may have destroyed the window, so the earlier pointer is not reused.
            if (!window)
                return 0;
            (index == GWL_STYLE ? window->style : window->exStyle) = change.styleNew;
        }
        // Sent after the store, so a handler that reads the style back sees the new value.
        SendMessageW(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
        return static_cast<LONG>(change.styleOld);
    }

    UserGuard guard(UserLock());
    Window* window = WindowTable::Find(hwnd);
    if (!window)
        return 0;
    LONG_PTR previous = 0;
    switch (index) {
    case GWLP_WNDPROC:
        previous = reinterpret_cast<LONG_PTR>(window->proc);
        // Returning the old procedure lets a subclassing caller forward messages to it through
        // CallWindowProcW.
        window->proc = reinterpret_cast<WNDPROC>(value);
        return previous;
    case GWLP_HINSTANCE:
        previous = reinterpret_cast<LONG_PTR>(window->instance);
        window->instance = reinterpret_cast<HINSTANCE>(value);
        return previous;
    case GWLP_HWNDPARENT:
        // A child's parent is not changed here, since that also means relinking the children
        // lists, which SetParent does.
        if (window->IsChild())
            return 0;
        previous = reinterpret_cast<LONG_PTR>(window->owner);
        window->owner = reinterpret_cast<HWND>(value);
        return previous;
    case GWLP_ID:
        previous = static_cast<LONG_PTR>(window->id);
        window->id = static_cast<UINT_PTR>(value);
        return previous;
    case GWLP_USERDATA:
        previous = window->userData;
        window->userData = value;
        return previous;
    default:
        break;
    }
    size_t width = 0;
    if (!ExtraSlot(*window, index, width))
        return 0;
    if (width == sizeof(LONG)) {
        LONG old = 0;
        // Near the end of the extra bytes just a LONG fits, so the upper part of value is dropped.
        const LONG narrow = static_cast<LONG>(value);
        std::memcpy(&old, window->extra.data() + index, sizeof old);
        std::memcpy(window->extra.data() + index, &narrow, sizeof narrow);
        return old;
    }
    // The old value has to be read before the next copy overwrites it.
    std::memcpy(&previous, window->extra.data() + index, sizeof previous);
    std::memcpy(window->extra.data() + index, &value, sizeof value);
    return previous;
}

int GetClassNameW(HWND hwnd, LPWSTR buffer, int size)
{
    UserGuard guard(UserLock());
    Window* window = WindowTable::Find(hwnd);
    if (!window || !window->windowClass || !buffer || size <= 0)
        return 0;
    const std::wstring& name = window->windowClass->name;
    // Leaves room for the terminator: the name "Button" with size 4 is stored as "But" and returns
    // 3; size 1 stores an empty string and returns 0.
    const int count = std::min(static_cast<int>(name.size()), size - 1);
    std::wmemcpy(buffer, name.data(), static_cast<size_t>(count));
    buffer[count] = 0;
    return count;
}

ULONG_PTR GetClassLongPtrW(HWND hwnd, int index)
{
    UserGuard guard(UserLock());
    Window* window = WindowTable::Find(hwnd);
    if (!window || !window->windowClass)
        return 0;
    const WindowClass& c = *window->windowClass;
    switch (index) {
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(c.background);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(c.cursor);
    case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(c.icon);
    case GCLP_HMODULE: return reinterpret_cast<ULONG_PTR>(c.instance);
    case GCL_CBWNDEXTRA: return static_cast<ULONG_PTR>(c.windowExtra);
    case GCL_CBCLSEXTRA: return static_cast<ULONG_PTR>(c.classExtra);
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(c.proc);
    case GCL_STYLE: return c.style;
    default: return 0;
    }
}

// The class object is shared, so a change reaches every window that refers to it. A new
// GCLP_WNDPROC leaves the proc field of existing windows as it was.
ULONG_PTR SetClassLongPtrW(HWND hwnd, int index, LONG_PTR value)
{
    UserGuard guard(UserLock());
    Window* window = WindowTable::Find(hwnd);
    if (!window || !window->windowClass)
        return 0;
    WindowClass& c = *window->windowClass;
    // Reads the old value before the switch overwrites it. The call takes the user lock a second
    // time on this thread.
    ULONG_PTR previous = GetClassLongPtrW(hwnd, index);
    switch (index) {
    case GCLP_HBRBACKGROUND: c.background = reinterpret_cast<HBRUSH>(value); break;
    case GCLP_HCURSOR: c.cursor = reinterpret_cast<HCURSOR>(value); break;
    case GCLP_HICON: c.icon = reinterpret_cast<HICON>(value); break;
    case GCLP_WNDPROC: c.proc = reinterpret_cast<WNDPROC>(value); break;
    case GCL_STYLE: c.style = static_cast<UINT>(value); break;
    // Module handle and extra byte counts can be read but not set; for them and for unknown
    // indexes nothing changes.
    default: return 0;
    }
    return previous;
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text)
{
    if (!IsWindow(hwnd))
        return FALSE;
    // The text travels as a message, so the window's own procedure can react to it or refuse it.
    // Null becomes an empty string, which spares handlers the test.
    return SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : L"")) ? TRUE : FALSE;
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    // Done before the lookup, so the caller finds an empty string even when the window is unknown.
    buffer[0] = 0;
    DWORD thread = 0;
    {
        UserGuard guard(UserLock());
        Window* window = WindowTable::Find(hwnd);
        if (!window)
            return 0;
        thread = window->threadId;
        // Another thread's window answers from its stored text rather than being sent a message.
        if (thread != CurrentThreadId()) {
            const int count = std::min(static_cast<int>(window->text.size()), size - 1);
            std::wmemcpy(buffer, window->text.data(), static_cast<size_t>(count));
            buffer[count] = 0;
            return count;
        }
    }
    // Reached for the calling thread's own windows, after the guard's scope has ended, so the
    // procedure runs without the lock taken here.
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND hwnd)
{
    {
        UserGuard guard(UserLock());
        Window* window = WindowTable::Find(hwnd);
        if (!window)
            return 0;
        // Splits by thread just as GetWindowTextW does, so length and text come from the same
        // source: the stored text or the window's answer.
        if (window->threadId != CurrentThreadId())
            return static_cast<int>(window->text.size());
    }
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetPropW(HWND hwnd, LPCWSTR name, HANDLE data)
{
    UserGuard guard(UserLock());
    Window* window = WindowTable::Find(hwnd);
    if (!window || !name)
        return FALSE;
    // A name given as an atom becomes "#" and its decimal number: atom 5 uses the key "#5", the
    // same as the string "#5". GetPropW and RemovePropW must build the key in the same way.
    window->properties[IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<UINT_PTR>(name)) : name] = data;
    return TRUE;
}

HANDLE GetPropW(HWND hwnd, LPCWSTR name)
{
    UserGuard guard(UserLock());
    Window* window = WindowTable::Find(hwnd);
    if (!window || !name)
        return nullptr;
    auto it = window->properties.find(IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<UINT_PTR>(name)) : name);
    // A property stored as null looks the same as a missing one.
    return it == window->properties.end() ? nullptr : it->second;
}

HANDLE RemovePropW(HWND hwnd, LPCWSTR name)
{
    UserGuard guard(UserLock());
    Window* window = WindowTable::Find(hwnd);
    if (!window || !name)
        return nullptr;
    auto it = window->properties.find(IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<UINT_PTR>(name)) : name);
    if (it == window->properties.end())
        return nullptr;
    // Taken out first, because erase() makes the iterator invalid.
    HANDLE data = it->second;
    window->properties.erase(it);
    return data;
}

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags)
{
    {
        UserGuard guard(UserLock());
        Window* window = WindowTable::Find(hwnd);
        if (!window || !(window->exStyle & WS_EX_LAYERED))
            return FALSE;
        window->layeredKey = key;
        window->layeredAlpha = alpha;
        // Bits other than these two are dropped. Key and alpha are stored even if their flag is
        // absent, and the flags tell which one counts.
        window->layeredFlags = flags & (LWA_COLORKEY | LWA_ALPHA);
    }
    // Called once the lock is released and the new values are stored, so the backend can read them
    // back.
    Backend::Current().LayeredAttributesChanged(hwnd);
    return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags)
{
    UserGuard guard(UserLock());
    Window* window = WindowTable::Find(hwnd);
    if (!window || !(window->exStyle & WS_EX_LAYERED))
        return FALSE;
    if (key)
        *key = window->layeredKey;
    if (alpha)
        *alpha = window->layeredAlpha;
    if (flags)
        *flags = window->layeredFlags;
    return TRUE;
}

BOOL IsChild(HWND parent, HWND hwnd)
{
    UserGuard guard(UserLock());
    Window* window = WindowTable::Find(hwnd);
    Window* ancestor = WindowTable::Find(parent);
    if (!window || !ancestor)
        return FALSE;
    // The walk ends at the first window without WS_CHILD, so ownership does not count and a
    // top-level window is not a child of the desktop. A window is not its own child either.
    for (Window* w = window; w && w->IsChild(); w = w->parent)
        if (w->parent == ancestor)
            return TRUE;
    return FALSE;
}

BOOL IsWindowVisible(HWND hwnd)
{
    UserGuard guard(UserLock());
    Window* window = WindowTable::Find(hwnd);
    if (!window)
        return FALSE;
    // Begins with the window itself and climbs through the desktop; one hidden link is enough for
    // FALSE.
    for (Window* w = window; w; w = w->parent)
        if (!w->IsVisible())
            return FALSE;
    return TRUE;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    UserGuard guard(UserLock());
    Window* window = WindowTable::Find(hwnd);
    return window && window->IsEnabled() ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    bool wasDisabled = false;
    {
        UserGuard guard(UserLock());
        Window* window = WindowTable::Find(hwnd);
        if (!window)
            return FALSE;
        wasDisabled = !window->IsEnabled();
    }
    // Nothing to change, so no message is sent. Disabling a disabled window compares true with
    // true and returns TRUE; enabling an enabled one compares false with false and returns FALSE.
    if (wasDisabled == !enable)
        return wasDisabled ? TRUE : FALSE;
    if (!enable) {
        // Sent while the window is still enabled, so it can end a drag or a menu before it stops
        // receiving input.
        SendMessageW(hwnd, WM_CANCELMODE, 0, 0);
        HWND focus = GetFocus();
        // Focus in a descendant is dropped too, since otherwise the keyboard would keep reaching
        // the inside of a disabled window.
        if (focus == hwnd || IsChild(hwnd, focus))
            SetFocus(nullptr);
    }
    {
        UserGuard guard(UserLock());
        Window* window = WindowTable::Find(hwnd);
        // WM_CANCELMODE or the focus change may have destroyed the window.
        if (!window)
            return wasDisabled ? TRUE : FALSE;
        window->style = enable ? (window->style & ~WS_DISABLED) : (window->style | WS_DISABLED);
    }
    // Follows the style change, so a handler that calls IsWindowEnabled gets the new state.
    SendMessageW(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

HWND GetDesktopWindow()
{
    return WindowTable::Desktop().handle;
}

HWND GetParent(HWND hwnd)
{
    UserGuard guard(UserLock());
    Window* window = WindowTable::Find(hwnd);
    if (!window)
        return nullptr;
    if (window->IsChild())
        return HandleOf(window->parent);
    // An owned window without WS_POPUP gives null here; GetWindow with GW_OWNER still reports its
    // owner.
    return (window->style & WS_POPUP) ? window->owner : nullptr;
}

HWND SetParent(HWND child, HWND newParent)
{
    UserGuard guard(UserLock());
    Window* window = WindowTable::Find(child);
    Window* parent = newParent ? WindowTable::Find(newParent) : &WindowTable::Desktop();
    if (!window || !parent || window == &WindowTable::Desktop())
        return nullptr;
    // Refuses the window itself and its descendants as the new parent. Such a link would close a
    // loop, and the walks along parent would never end.
    for (Window* w = parent; w; w = w->parent)
        if (w == window)
            return nullptr;
    // Has to be read before Unlink and Link change the parent. The WS_CHILD style is not adjusted
    // to the new place.
    HWND previous = HandleOf(window->parent);
    const bool wasTopLevel = window->parent == &WindowTable::Desktop();
    WindowTable::Unlink(*window);
    WindowTable::Link(*parent, *window, true);
    // A top-level window that moves inside another gives up its own store and is reported to the
    // backend as destroyed, although its Window record lives on.
    if (wasTopLevel && parent != &WindowTable::Desktop()) {
        window->store.reset();
        Backend::Current().WindowDestroyed(child);
    }
    return previous;
}

HWND GetAncestor(HWND hwnd, UINT flags)
{
    UserGuard guard(UserLock());
    Window* window = WindowTable::Find(hwnd);
    Window& desktop = WindowTable::Desktop();
    if (!window || window == &desktop)
        return nullptr;
    switch (flags) {
    case GA_PARENT:
        // Follows the tree rather than the style, so a top-level window yields the desktop here
        // and not the null or owner that GetParent gives.
        return HandleOf(window->parent);
    case GA_ROOT:
        return TopLevelOf(*window).handle;
    case GA_ROOTOWNER: {
        Window* root = &TopLevelOf(*window);
        // Climbs from owner to owner and ends at the first window whose owner cannot be found. If
        // a dialog is owned by a tool window which the main window owns, the result is the main
        // window.
        while (Window* owner = WindowTable::Find(root->owner))
            root = owner;
        return root->handle;
    }
    default:
        return nullptr;
    }
}

HWND GetWindow(HWND hwnd, UINT command)
{
    UserGuard guard(UserLock());
    Window* window = WindowTable::Find(hwnd);
    if (!window)
        return nullptr;
    if (command == GW_CHILD)
        return window->children.empty() ? nullptr : window->children.front()->handle;
    if (command == GW_OWNER)
        return window->IsChild() ? nullptr : window->owner;
    // The desktop has no parent and so no siblings.
    if (!window->parent)
        return nullptr;
    // The list runs from the top of the z-order down, so GW_HWNDFIRST is the topmost and
    // GW_HWNDNEXT the one just below. The first or last sibling may be the window itself.
    const auto& siblings = window->parent->children;
    auto it = std::find(siblings.begin(), siblings.end(), window);
    switch (command) {
    case GW_HWNDFIRST:
        return siblings.front()->handle;
    case GW_HWNDLAST:
        return siblings.back()->handle;
    case GW_HWNDNEXT:
        // The end() test comes first, because it + 1 would be invalid there.
        return it == siblings.end() || it + 1 == siblings.end() ? nullptr : (*(it + 1))->handle;
    case GW_HWNDPREV:
        return it == siblings.begin() || it == siblings.end() ? nullptr : (*(it - 1))->handle;
    default:
        return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd)
{
    // A null handle asks for the topmost of the top-level windows.
    return GetWindow(hwnd ? hwnd : GetDesktopWindow(), GW_CHILD);
}

HWND GetNextWindow(HWND hwnd, UINT command)
{
    return GetWindow(hwnd, command);
}

// Takes a snapshot of handles, so callers can run callbacks after the lock is released while those
// callbacks create, move or destroy windows.
static std::vector<HWND> Descendants(Window& root, bool deep)
{
    std::vector<HWND> handles;
    UserGuard guard(UserLock());
    if (deep)
        WindowTable::ForEachDescendant(root, [&](Window& w) { handles.push_back(w.handle); });
    else
        for (Window* child : root.children)
            handles.push_back(child->handle);
    return handles;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param)
{
    Window* root = nullptr;
    {
        UserGuard guard(UserLock());
        root = parent ? WindowTable::Find(parent) : &WindowTable::Desktop();
    }
    if (!root || !proc)
        return FALSE;
    // IsWindow skips handles that an earlier callback destroyed, and windows created meanwhile are
    // not visited. Stopping early still returns TRUE.
    for (HWND hwnd : Descendants(*root, true))
        if (IsWindow(hwnd) && !proc(hwnd, param))
            break;
    return TRUE;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM param)
{
    if (!proc)
        return FALSE;
    // Direct children of the desktop are enough here, so the snapshot is not deep.
    for (HWND hwnd : Descendants(WindowTable::Desktop(), false))
        if (IsWindow(hwnd) && !proc(hwnd, param))
            break;
    return TRUE;
}

HWND FindWindowExW(HWND parent, HWND childAfter, LPCWSTR className, LPCWSTR windowName)
{
    UserGuard guard(UserLock());
    Window* root = parent ? WindowTable::Find(parent) : &WindowTable::Desktop();
    if (!root)
        return nullptr;
    std::shared_ptr<WindowClass> wanted = className ? ClassRegistry::Find(className) : nullptr;
    // A class that is not registered can have no windows, so the search ends instead of ignoring
    // the class.
    if (className && !wanted)
        return nullptr;
    // With childAfter set, entries are skipped up to and including that window. If it is not a
    // direct child of root, searching stays false and the result is null.
    bool searching = childAfter == nullptr;
    for (Window* w : root->children) {
        if (!searching) {
            searching = w->handle == childAfter;
            continue;
        }
        // Compares the class objects themselves, not their names.
        if (wanted && w->windowClass != wanted)
            continue;
        // Uses the stored text and sends no WM_GETTEXT, so no window procedure runs under the
        // lock.
        if (windowName && !EqualsNoCase(w->text, windowName))
            continue;
        return w->handle;
    }
    return nullptr;
}

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName)
{
    // This process's windows come first; a match here hides a foreign window with the same title.
    if (HWND local = FindWindowExW(nullptr, nullptr, className, windowName))
        return local;
    // By title alone the search reaches the top-level windows of the session's other processes.
    ForeignWindows* foreign = ForeignWindows::Current();
    if (className || !windowName || !foreign)
        return nullptr;
    return foreign->Find(windowName);
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId)
{
    UserGuard guard(UserLock());
    Window* window = WindowTable::Find(hwnd);
    if (!window)
        return 0;
    if (processId)
        *processId = static_cast<DWORD>(getpid());
    return window->threadId;
}

int GetDlgCtrlID(HWND hwnd)
{
    UserGuard guard(UserLock());
    Window* window = WindowTable::Find(hwnd);
    // For windows without WS_CHILD the stored id is not a control id, hence zero.
    return window && window->IsChild() ? static_cast<int>(window->id) : 0;
}
