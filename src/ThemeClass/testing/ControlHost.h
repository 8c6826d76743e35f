// A plain top-level window that holds skinned controls in tests and writes down every
// notification it gets from them: commands, the button messages and relayed mouse presses.
#pragma once

#include "Afx.h"

#include <functional>
#include <vector>

namespace skin::testing {

struct HostMessage {
    UINT message { 0 };
    WPARAM wParam { 0 };
    LPARAM lParam { 0 };
    bool operator==(const HostMessage&) const = default;
};

class ControlHost : public CWnd {
public:
    std::vector<HostMessage> received;
    // Runs on each WM_COMMAND after it is written down.
    std::function<void(WPARAM)> onCommand;

    // One window class per background colour: a class keeps the brush it was first registered with.
    BOOL CreateAt(const RECT& screen, COLORREF background = RGB(236, 236, 236), LPCWSTR className = L"SkinControlHost")
    {
        WNDCLASSEXW wc {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hbrBackground = ::CreateSolidBrush(background);
        wc.lpszClassName = className;
        ::RegisterClassExW(&wc);
        return CreateEx(0, className, L"Host", WS_POPUP | WS_VISIBLE, screen.left, screen.top, screen.right - screen.left,
            screen.bottom - screen.top, nullptr, nullptr);
    }

    // The messages of one kind, in order.
    std::vector<HostMessage> Of(UINT message) const
    {
        std::vector<HostMessage> found;
        for (const HostMessage& m : received)
            if (m.message == message)
                found.push_back(m);
        return found;
    }
    void Clear() { received.clear(); }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const bool noted = message == WM_COMMAND || (message >= WM_USER && message < WM_USER + 0x400) || message == WM_LBUTTONDOWN
            || message == WM_LBUTTONUP;
        if (noted)
            received.push_back({ message, wParam, lParam });
        if (message == WM_COMMAND && onCommand) {
            onCommand(wParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace skin::testing
