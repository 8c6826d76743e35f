// A window that owns a themed tip as the skinned windows do: it relays its mouse messages,
// renews the tool after a resize, removes it when destroyed, and notes the tip's notifications.
#pragma once

#include "ThemeToolTip.h"

#include <vector>

namespace skin::testing {

class TipOwner : public CWnd {
public:
    CThemeToolTip tip;
    std::vector<UINT> notifications;

    // A plain top-level popup at the screen rectangle, white.
    BOOL CreateAt(const RECT& screen)
    {
        WNDCLASSEXW wc {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = L"SkinTipOwner";
        RegisterClassExW(&wc);
        return CreateEx(0, L"SkinTipOwner", L"Owner", WS_POPUP | WS_VISIBLE, screen.left, screen.top, screen.right - screen.left,
            screen.bottom - screen.top, nullptr, nullptr);
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        tip.RelayOwnerMessage(this, message, wParam, lParam);
        if (message == WM_NOTIFY)
            notifications.push_back(reinterpret_cast<NMHDR*>(lParam)->code);
        if (message == WM_DESTROY)
            tip.OnOwnerDestroy();
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        if (message == WM_SIZE)
            tip.OnOwnerSize(LOWORD(lParam), HIWORD(lParam));
        return result;
    }
};

} // namespace skin::testing
