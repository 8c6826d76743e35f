// Window scroll bars keep their state in a table beside the window manager; scroll bar
// controls keep theirs in the control and are reached through their SBM_ messages.
#include "controls/ScrollBars.h"

#include "controls/RangeModels.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace {

struct WindowBars {
    morvel::ScrollModel horizontal;
    morvel::ScrollModel vertical;
};

std::mutex g_barsMutex;
std::map<HWND, WindowBars> g_bars;

// The bar of a window; entries of windows that are gone are dropped on the way.
morvel::ScrollModel* WindowBar(HWND hwnd, int bar)
{
    if (!IsWindow(hwnd) || (bar != SB_HORZ && bar != SB_VERT))
        return nullptr;
    if (g_bars.size() > 64)
        std::erase_if(g_bars, [](const auto& entry) { return !IsWindow(entry.first); });
    WindowBars& bars = g_bars[hwnd];
    return bar == SB_HORZ ? &bars.horizontal : &bars.vertical;
}

void Redraw(HWND hwnd, BOOL redraw)
{
    if (redraw)
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

} // namespace

int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw)
{
    if (!info)
        return 0;
    if (bar == SB_CTL)
        return static_cast<int>(SendMessageW(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
    int pos = 0;
    {
        std::lock_guard lock(g_barsMutex);
        morvel::ScrollModel* model = WindowBar(hwnd, bar);
        if (!model)
            return 0;
        pos = model->SetInfo(*info);
    }
    Redraw(hwnd, redraw);
    return pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info)
{
    if (!info)
        return FALSE;
    if (bar == SB_CTL)
        return static_cast<BOOL>(SendMessageW(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
    std::lock_guard lock(g_barsMutex);
    morvel::ScrollModel* model = WindowBar(hwnd, bar);
    if (!model)
        return FALSE;
    model->GetInfo(*info);
    return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw)
{
    SCROLLINFO previous { sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0 };
    GetScrollInfo(hwnd, bar, &previous);
    SCROLLINFO info { sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0 };
    SetScrollInfo(hwnd, bar, &info, redraw);
    return previous.nPos;
}

int GetScrollPos(HWND hwnd, int bar)
{
    SCROLLINFO info { sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0 };
    return GetScrollInfo(hwnd, bar, &info) ? info.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw)
{
    SCROLLINFO info { sizeof(SCROLLINFO), SIF_RANGE, min, max, 0, 0, 0 };
    SetScrollInfo(hwnd, bar, &info, redraw);
    return IsWindow(hwnd);
}

BOOL GetScrollRange(HWND hwnd, int bar, LPINT min, LPINT max)
{
    SCROLLINFO info { sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0 };
    if (!GetScrollInfo(hwnd, bar, &info))
        return FALSE;
    if (min)
        *min = info.nMin;
    if (max)
        *max = info.nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show)
{
    if (bar == SB_CTL)
        return ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE), TRUE;
    DWORD bits = (bar == SB_HORZ ? WS_HSCROLL : 0) | (bar == SB_VERT ? WS_VSCROLL : 0) | (bar == SB_BOTH ? WS_HSCROLL | WS_VSCROLL : 0);
    auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    DWORD changed = show ? style | bits : style & ~bits;
    if (changed != style) {
        SetWindowLongPtrW(hwnd, GWL_STYLE, static_cast<LONG_PTR>(changed));
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    return TRUE;
}
