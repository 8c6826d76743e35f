// The window classes of the MFC layer. Their procedure runs the creation hook, so the C++
// object of a window created with them sees its first message.
#include "afx/AfxState.h"
#include "afx/CWinApp.h"
#include "controls/CreationHook.h"

#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace {

LRESULT CALLBACK AfxClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT hooked = 0;
    if (morvel::RunCreationHook(hwnd, message, wParam, lParam, hooked))
        return hooked;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

using ClassKey = std::tuple<UINT, HCURSOR, HBRUSH, HICON>;

} // namespace

LPCWSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    static std::mutex mutex;
    static std::map<ClassKey, std::wstring> names;
    std::lock_guard lock(mutex);
    std::wstring& name = names[ClassKey { nClassStyle, hCursor, hbrBackground, hIcon }];
    if (name.empty())
        name = L"Afx:" + std::to_wstring(names.size()) + L":" + std::to_wstring(nClassStyle);
    WNDCLASSEXW wc {};
    if (!GetClassInfoExW(nullptr, name.c_str(), &wc)) {
        wc = {};
        wc.cbSize = sizeof(wc);
        wc.style = nClassStyle;
        wc.lpfnWndProc = &AfxClassProc;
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
