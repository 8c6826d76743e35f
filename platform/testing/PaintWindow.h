// Test windows whose WM_PAINT (and optionally WM_ERASEBKGND) run a lambda given per window.
#pragma once

#include "gdi/Gdi.h"
#include "user/User.h"

#include <functional>
#include <map>

namespace morvel::gdi::testing {

// Creates windows of one shared class and keeps a painter, an eraser and a paint count for each
// handle in static maps. The window procedure looks up the handle of each message and leaves it to
// DefWindowProcW when no lambda is set. Entries stay in the maps after their window is destroyed,
// until Reset clears them for all windows at once.
class PaintWindow {
public:
    using Painter = std::function<void(HDC, const PAINTSTRUCT&)>;
    using Eraser = std::function<LRESULT(HDC)>;

    // A window of the test class; the class brush is white.
    static HWND Create(DWORD style, int x, int y, int w, int h, HWND parent = nullptr, DWORD exStyle = 0)
    {
        Register();
        return CreateWindowExW(exStyle, kClass, L"", style, x, y, w, h, parent, nullptr, nullptr, nullptr);
    }
    static void OnPaint(HWND hwnd, Painter painter) { Painters()[hwnd] = std::move(painter); }
    static void OnErase(HWND hwnd, Eraser eraser) { Erasers()[hwnd] = std::move(eraser); }
    // Counts only paints that ran a painter; a window without one gives 0, as operator[] adds a
    // zero entry.
    static int PaintCount(HWND hwnd) { return Counts()[hwnd]; }
    static void Reset()
    {
        Painters().clear();
        Erasers().clear();
        Counts().clear();
    }

private:
    static constexpr const wchar_t* kClass = L"GdiPaintWindow";

    static void Register()
    {
        // The initializer of a local static runs once, so later calls don't register the same
        // class name again.
        static bool done = [] {
            WNDCLASSEXW wc {};
            wc.cbSize = sizeof wc;
            wc.lpfnWndProc = Proc;
            wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
            wc.lpszClassName = kClass;
            return RegisterClassExW(&wc) != 0;
        }();
        (void)done;
    }

    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_PAINT && Painters().count(hwnd)) {
            // Counted before the painter runs, so a painter that asks for PaintCount during the
            // first paint gets 1.
            ++Counts()[hwnd];
            PAINTSTRUCT ps;
            // BeginPaint validates the update region; without it WM_PAINT would keep coming back.
            HDC hdc = BeginPaint(hwnd, &ps);
            Painters()[hwnd](hdc, ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        // The eraser's result is the message's result: nonzero says that the background is done.
        if (message == WM_ERASEBKGND && Erasers().count(hwnd))
            return Erasers()[hwnd](reinterpret_cast<HDC>(wParam));
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    static std::map<HWND, Painter>& Painters()
    {
        static std::map<HWND, Painter> painters;
        return painters;
    }
    static std::map<HWND, Eraser>& Erasers()
    {
        static std::map<HWND, Eraser> erasers;
        return erasers;
    }
    static std::map<HWND, int>& Counts()
    {
        static std::map<HWND, int> counts;
        return counts;
    }
};

inline void Fill(HDC hdc, const RECT& r, COLORREF color)
{
    // The brush belongs to this function, which deletes it once the fill is over.
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(hdc, &r, brush);
    DeleteObject(brush);
}

} // namespace morvel::gdi::testing
