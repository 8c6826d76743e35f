// A top-level window that holds a grid in tests and writes down every notification the grid
// sends it: code, row and column.
#pragma once

#include "ThemeGrid.h"

#include <vector>

namespace grid::testing {

// Records what a grid reports to its parent. CreateAt opens the window, WindowProc turns each
// WM_NOTIFY into a Notice appended in order of arrival, and tests compare the list, or just its
// codes, with what they expect. The list grows until a test clears it.
struct Notice {
    UINT code { 0 };
    int row { -1 };
    int col { -1 };
    bool operator==(const Notice&) const = default;
};

class GridHost : public CWnd {
public:
    std::vector<Notice> notices;

    BOOL CreateAt(const RECT& screen)
    {
        WNDCLASSEXW wc {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hbrBackground = ::CreateSolidBrush(RGB(236, 236, 236));
        wc.lpszClassName = L"GridTestHost";
        ::RegisterClassExW(&wc);
        return CreateEx(0, L"GridTestHost", L"Grid", WS_POPUP | WS_VISIBLE, screen.left, screen.top, screen.right - screen.left,
            screen.bottom - screen.top, nullptr, nullptr);
    }

    std::vector<UINT> Codes() const
    {
        std::vector<UINT> codes;
        for (const Notice& n : notices)
            codes.push_back(n.code);
        return codes;
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY) {
            // Every WM_NOTIFY is read as ST_GRID_NOTIFY, so a child sending another layout would
            // give wrong cells. The values are copied because the pointer need not outlive the
            // message.
            const auto* n = reinterpret_cast<const ST_GRID_NOTIFY*>(lParam);
            notices.push_back({ n->hdr.code, n->row, n->col });
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace grid::testing
