/*
 * Keeps the list of registered window classes and answers the Win32 class calls from it. The
 * exported functions check or repack their arguments and pass them to ClassRegistry, whose methods
 * take the user lock and then search the list through Lookup. The helpers in the unnamed namespace
 * take no lock themselves, so a new caller has to hold it first. Failure is reported by a plain 0,
 * FALSE or null, and no last-error code is set here.
 */
#include "user/WindowClass.h"

#include "core/TextCase.h"
#include "user/WindowTable.h"

#include <algorithm>

namespace morvel {

namespace {

struct Classes {
    std::vector<std::shared_ptr<WindowClass>> list;
    // The first class gets 0xC000, the next 0xC001. Unregistering a class does not give its number
    // back.
    ATOM nextAtom { 0xC000 };
};

Classes& TheClasses()
{
    static Classes classes;
    return classes;
}

// The iterator points into the shared vector, so the caller must hold the user lock until it is
// done with it.
std::vector<std::shared_ptr<WindowClass>>::iterator Lookup(LPCWSTR name)
{
    auto& list = TheClasses().list;
    // A value that fits in 16 bits is an atom and not an address; comparing it as text would read
    // from an invalid pointer.
    if (IS_INTRESOURCE(name)) {
        const ATOM atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(name));
        return std::find_if(list.begin(), list.end(), [&](const auto& c) { return c->atom == atom; });
    }
    return std::find_if(list.begin(), list.end(), [&](const auto& c) { return EqualsNoCase(c->name, name); });
}

} // namespace

ATOM ClassRegistry::Register(const WNDCLASSEXW& wc)
{
    // Negative extra sizes are refused because they are cast to size_t later, where -1 would
    // become a huge allocation.
    if (!wc.lpszClassName || !wc.lpfnWndProc || IS_INTRESOURCE(wc.lpszClassName) || wc.cbWndExtra < 0 || wc.cbClsExtra < 0)
        return 0;
    UserGuard guard(UserLock());
    // With "Viewer" registered, "VIEWER" fails here, before an atom is used up.
    if (Lookup(wc.lpszClassName) != TheClasses().list.end())
        return 0;
    auto entry = std::make_shared<WindowClass>();
    entry->atom = TheClasses().nextAtom++;
    entry->name = wc.lpszClassName;
    entry->style = wc.style;
    entry->proc = wc.lpfnWndProc;
    entry->classExtra = wc.cbClsExtra;
    entry->windowExtra = wc.cbWndExtra;
    entry->instance = wc.hInstance;
    entry->icon = wc.hIcon;
    entry->smallIcon = wc.hIconSm;
    entry->cursor = wc.hCursor;
    entry->background = wc.hbrBackground;
    if (wc.lpszMenuName && !IS_INTRESOURCE(wc.lpszMenuName))
        entry->menuName = wc.lpszMenuName;
    entry->extra.assign(static_cast<size_t>(wc.cbClsExtra), 0);
    TheClasses().list.push_back(entry);
    return entry->atom;
}

bool ClassRegistry::Unregister(LPCWSTR name)
{
    if (!name)
        return false;
    UserGuard guard(UserLock());
    auto it = Lookup(name);
    if (it == TheClasses().list.end())
        return false;
    // Windows of the class keep their shared record alive.
    TheClasses().list.erase(it);
    return true;
}

std::shared_ptr<WindowClass> ClassRegistry::Find(LPCWSTR name)
{
    if (!name)
        return nullptr;
    UserGuard guard(UserLock());
    auto it = Lookup(name);
    // The shared pointer is copied while the guard is still held, so the caller can use the record
    // after the lock is gone.
    return it == TheClasses().list.end() ? nullptr : *it;
}

} // namespace morvel

using morvel::ClassRegistry;

ATOM RegisterClassExW(const WNDCLASSEXW* wc)
{
    return wc ? ClassRegistry::Register(*wc) : 0;
}

ATOM RegisterClassW(const WNDCLASSW* wc)
{
    if (!wc)
        return 0;
    // Members are filled by position and must follow the order of WNDCLASSEXW; the closing nullptr
    // is the small icon, which WNDCLASSW lacks.
    const WNDCLASSEXW ex { sizeof(WNDCLASSEXW), wc->style, wc->lpfnWndProc, wc->cbClsExtra, wc->cbWndExtra, wc->hInstance,
                           wc->hIcon, wc->hCursor, wc->hbrBackground, wc->lpszMenuName, wc->lpszClassName, nullptr };
    return ClassRegistry::Register(ex);
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE)
{
    return ClassRegistry::Unregister(className) ? TRUE : FALSE;
}

BOOL GetClassInfoExW(HINSTANCE, LPCWSTR className, WNDCLASSEXW* wc)
{
    auto entry = ClassRegistry::Find(className);
    // The name handed back is the caller's own pointer, so an atom passed in comes out as an atom.
    if (!entry || !wc)
        return FALSE;
    *wc = WNDCLASSEXW { sizeof(WNDCLASSEXW), entry->style, entry->proc, entry->classExtra, entry->windowExtra, entry->instance,
                        entry->icon, entry->cursor, entry->background, nullptr, className, entry->smallIcon };
    return TRUE;
}

BOOL GetClassInfoW(HINSTANCE instance, LPCWSTR className, WNDCLASSW* wc)
{
    WNDCLASSEXW ex {};
    if (!wc || !GetClassInfoExW(instance, className, &ex))
        return FALSE;
    *wc = WNDCLASSW { ex.style, ex.lpfnWndProc, ex.cbClsExtra, ex.cbWndExtra, ex.hInstance,
                      ex.hIcon, ex.hCursor, ex.hbrBackground, nullptr, ex.lpszClassName };
    return TRUE;
}
