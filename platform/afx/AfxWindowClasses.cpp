// The window classes of the MFC layer: the default procedure under a C++ object's message map.
#include "afx/AfxState.h"
#include "afx/CWinApp.h"

#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace {

using ClassKey = std::tuple<UINT, HCURSOR, HBRUSH, HICON>;

} // namespace

// Equal arguments get the same class name back. The pointer stays valid after the lock is
// released, because the map is static, its nodes do not move and no entry is erased.
LPCWSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    static std::mutex mutex;
    static std::map<ClassKey, std::wstring> names;
    // Held to the end, so two threads cannot both name or register the same class.
    std::lock_guard lock(mutex);
    std::wstring& name = names[ClassKey { nClassStyle, hCursor, hbrBackground, hIcon }];
    // operator[] has already inserted the entry, so the size counts it: the first class, with
    // style 8, becomes "Afx:1:8".
    if (name.empty())
        name = L"Afx:" + std::to_wstring(names.size()) + L":" + std::to_wstring(nClassStyle);
    WNDCLASSEXW wc {};
    if (!GetClassInfoExW(nullptr, name.c_str(), &wc)) {
        wc = {};
        wc.cbSize = sizeof(wc);
        wc.style = nClassStyle;
        wc.lpfnWndProc = &DefWindowProcW;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hCursor = hCursor;
        wc.hbrBackground = hbrBackground;
        wc.hIcon = hIcon;
        wc.lpszClassName = name.c_str();
        RegisterClassExW(&wc);
    }
    return name.c_str();
}

LPCWSTR AfxDefaultWindowClass()
{
    return AfxRegisterWndClass(CS_DBLCLKS, LoadCursorW(nullptr, IDC_ARROW));
}
