// Window scroll bars keep their state in a table beside the window manager; scroll bar
// controls keep theirs in the control and are reached through their SBM_ messages. A window
// bar shows while its range exceeds its page and hides otherwise, whatever style the window
// was created with; the client area shrinks by the bars shown.
#include "controls/ScrollBars.h"

#include "controls/RangeModels.h"
#include "controls/ScrollBarPainter.h"
#include "controls/ScrollBarTracking.h"
#include "gdi/NonClientFrame.h"
#include "user/FrameMetrics.h"
#include "user/PaintSupport.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>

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

// As the system does: a bar is needed while there is more than a page to show.
bool Needed(const morvel::ScrollModel& model)
{
    return model.MaxPosition() > model.Min();
}

DWORD StyleBit(int bar) { return bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL; }

// The bar's look follows its state at once; the bar shows or hides with its range and page.
void Settle(HWND hwnd, int bar, std::optional<bool> show, BOOL redraw)
{
    const bool shown = (GetWindowLongPtrW(hwnd, GWL_STYLE) & StyleBit(bar)) != 0;
    if (show && *show != shown) {
        ShowScrollBar(hwnd, bar, *show);
        return;
    }
    if (redraw && shown)
        morvel::RepaintScrollBar({ hwnd, bar });
}

} // namespace

int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw)
{
    if (!info)
        return 0;
    if (bar == SB_CTL)
        return static_cast<int>(SendMessageW(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
    int pos = 0;
    std::optional<bool> show;
    {
        std::lock_guard lock(g_barsMutex);
        morvel::ScrollModel* model = WindowBar(hwnd, bar);
        if (!model)
            return 0;
        pos = model->SetInfo(*info);
        if (info->fMask & (SIF_RANGE | SIF_PAGE))
            show = Needed(*model) || (info->fMask & SIF_DISABLENOSCROLL);
    }
    // Outside the lock: showing a bar sends WM_SIZE, whose handler may set the bars again.
    Settle(hwnd, bar, show, redraw);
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
        // The window keeps its size but its client area changed.
        RECT client {};
        GetClientRect(hwnd, &client);
        const DWORD now = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
        const WPARAM kind = (now & WS_MAXIMIZE) ? SIZE_MAXIMIZED : (now & WS_MINIMIZE) ? SIZE_MINIMIZED : SIZE_RESTORED;
        SendMessageW(hwnd, WM_SIZE, kind, MAKELPARAM(client.right, client.bottom));
    }
    return TRUE;
}

namespace morvel {

void PaintWindowScrollBars(HWND hwnd)
{
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    if (!(style & (WS_VSCROLL | WS_HSCROLL)))
        return;
    HDC hdc = GetWindowDC(hwnd);
    if (!hdc)
        return;
    for (int bar : { SB_VERT, SB_HORZ }) {
        if (auto layout = LayOutScrollBarOf({ hwnd, bar }))
            PaintScrollBar(hdc, *layout, PressedScrollPart({ hwnd, bar }), ScrollBarEnabled({ hwnd, bar }));
    }
    if ((style & WS_VSCROLL) && (style & WS_HSCROLL)) {
        // The square where the two bars meet.
        auto vertical = LayOutScrollBarOf({ hwnd, SB_VERT });
        auto horizontal = LayOutScrollBarOf({ hwnd, SB_HORZ });
        if (vertical && horizontal) {
            RECT corner { vertical->bar.left, horizontal->bar.top, vertical->bar.right, horizontal->bar.bottom };
            FillRect(hdc, &corner, GetSysColorBrush(COLOR_BTNFACE));
        }
    }
    ReleaseDC(hwnd, hdc);
}

void InstallWindowScrollBars()
{
    SetDefaultMessageHandler(WM_NCPAINT, [](HWND hwnd, UINT, WPARAM, LPARAM) -> LRESULT {
        gdi::PaintNonClientFrame(hwnd);
        PaintWindowScrollBars(hwnd);
        return 0;
    });
    // A press on a window's bar starts the bar's tracking; other presses keep their default.
    for (UINT message : { WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK }) {
        SetDefaultMessageHandler(message, [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            if (wParam != static_cast<WPARAM>(HTVSCROLL) && wParam != static_cast<WPARAM>(HTHSCROLL))
                return BuiltInDefWindowProc(hwnd, message, wParam, lParam);
            BeginScrollBarTracking({ hwnd, wParam == static_cast<WPARAM>(HTVSCROLL) ? SB_VERT : SB_HORZ },
                POINT { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) });
            return 0;
        });
    }
}

} // namespace morvel
