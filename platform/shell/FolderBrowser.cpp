/*
 * Lets the user choose a folder through the shell host and hands the choice back as an item list.
 * An item here is simply the 0-terminated path in a malloc block, cast to the pointer type.
 * SHBrowseForFolderW first lets the program's callback adjust the request by way of a hidden
 * window, then waits for the chooser. The SHGetPath functions read the path back out of the item.
 */
#include "shell/ModalWait.h"
#include "shell/Shell.h"
#include "shell/ShellHost.h"

#include "user/User.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace morvel {

namespace {

// Stands for the chooser while the program's callback runs: it takes the initial selection.
constexpr const wchar_t* kProxyClass = L"MorvelFolderChooser";

LRESULT CALLBACK ProxyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null for the messages sent during creation, since CreateProxy stores the request only
    // afterwards; those go to the default procedure.
    auto* request = reinterpret_cast<FolderRequest*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (message == BFFM_SETSELECTIONW && request && lParam) {
        // By path when wParam is TRUE, by item otherwise; both hold the path here.
        request->initialFolder = reinterpret_cast<const wchar_t*>(lParam);
        return 0;
    }
    if (message == BFFM_SETSTATUSTEXTW)
        return 0;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND CreateProxy(FolderRequest& request)
{
    // Registration is tried once per process, and a failure is remembered too.
    static const bool registered = [] {
        WNDCLASSEXW wc {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = ProxyProc;
        wc.lpszClassName = kProxyClass;
        return RegisterClassExW(&wc) != 0;
    }();
    if (!registered)
        return nullptr;
    HWND proxy = CreateWindowExW(0, kProxyClass, request.title.c_str(), WS_POPUP, 0, 0, 0, 0, request.owner, nullptr, nullptr, nullptr);
    if (proxy)
        SetWindowLongPtrW(proxy, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&request));
    return proxy;
}

// Null when memory runs out, which the caller of SHBrowseForFolderW cannot tell from a cancelled
// choice.
PIDLIST_ABSOLUTE MakeItem(const std::wstring& path)
{
    auto* item = static_cast<wchar_t*>(std::malloc((path.size() + 1) * sizeof(wchar_t)));
    if (!item)
        return nullptr;
    std::wmemcpy(item, path.c_str(), path.size() + 1);
    return reinterpret_cast<PIDLIST_ABSOLUTE>(item);
}

// Trailing separators are dropped first: "/srv/data/" gives "data", where a plain search for the
// last slash would give nothing.
std::wstring LastComponent(const std::wstring& path)
{
    std::wstring trimmed = path;
    while (trimmed.size() > 1 && (trimmed.back() == L'/' || trimmed.back() == L'\\'))
        trimmed.pop_back();
    const size_t slash = trimmed.find_last_of(L"/\\");
    return slash == std::wstring::npos ? trimmed : trimmed.substr(slash + 1);
}

} // namespace

PIDLIST_ABSOLUTE SHBrowseForFolderW(LPBROWSEINFOW info)
{
    if (!info)
        return nullptr;
    FolderRequest request;
    request.owner = info->hwndOwner;
    request.title = info->lpszTitle ? info->lpszTitle : L"";
    if (info->lpfn) {
        HWND proxy = CreateProxy(request);
        // Runs before the chooser is asked for, so a selection set by the callback is in the
        // request in time. The callback is called even when no proxy could be made, then with a
        // null window.
        info->lpfn(proxy, BFFM_INITIALIZED, 0, info->lParam);
        // The proxy points at the request on this stack frame, so it must not outlive the call.
        if (proxy)
            DestroyWindow(proxy);
    }
    std::optional<std::wstring> chosen = WaitModally(request.owner, ShellHost::Current().ChooseFolder(request));
    if (!chosen || chosen->empty())
        return nullptr;
    if (info->pszDisplayName) {
        // The display name buffer holds MAX_PATH characters, the last kept for the 0.
        const std::wstring name = LastComponent(*chosen).substr(0, MAX_PATH - 1);
        std::wmemcpy(info->pszDisplayName, name.c_str(), name.size() + 1);
    }
    return MakeItem(*chosen);
}

BOOL SHGetPathFromIDListW(PCIDLIST_ABSOLUTE item, LPWSTR path)
{
    return SHGetPathFromIDListEx(item, path, MAX_PATH, GPFIDL_DEFAULT);
}

BOOL SHGetPathFromIDListEx(PCIDLIST_ABSOLUTE item, LPWSTR path, DWORD size, GPFIDL_FLAGS)
{
    if (!path || size == 0)
        return FALSE;
    // Cleared before the checks that follow, so a failure leaves an empty string rather than old
    // contents.
    path[0] = L'\0';
    if (!item)
        return FALSE;
    const auto* text = reinterpret_cast<const wchar_t*>(item);
    const size_t length = std::wcslen(text);
    // A path that does not fit is refused, not cut: with size 260, 259 characters pass and 260 do
    // not.
    if (length >= static_cast<size_t>(size))
        return FALSE;
    std::wmemcpy(path, text, length + 1);
    return TRUE;
}

// Items come from malloc in MakeItem, so this and ILFree must both stay with free.
void CoTaskMemFree(void* memory)
{
    std::free(memory);
}

void ILFree(PIDLIST_ABSOLUTE item)
{
    std::free(item);
}

} // namespace morvel
