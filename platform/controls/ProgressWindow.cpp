// The "msctls_progress32" window class: a progress bar that answers its range and position
// messages from its model.
#include "controls/ControlCanvas.h"
#include "controls/ControlDefs.h"
#include "controls/ControlWindow.h"
#include "controls/RangeModels.h"
#include "controls/StandardControls.h"

#include <algorithm>
#include <utility>

namespace morvel {

namespace {

// Connects ProgressModel to the window: messages change the model, and Paint reads it back
// together with the colours and the window style.
class ProgressWindow {
public:
    ProgressWindow(HWND hwnd, const CREATESTRUCTW&) : m_hwnd(hwnd) { }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case PBM_SETRANGE:
            // LOWORD and HIWORD are unsigned, so this message carries limits from 0 to 65535;
            // PBM_SETRANGE32 takes full ints, negative ones included.
            return Redrawn(m_model.SetRange(LOWORD(lParam), HIWORD(lParam)));
        case PBM_SETRANGE32:
            return Redrawn(m_model.SetRange(static_cast<int>(wParam), static_cast<int>(lParam)));
        case PBM_GETRANGE:
            if (lParam)
                *reinterpret_cast<PBRANGE*>(lParam) = { m_model.Min(), m_model.Max() };
            // A nonzero wParam asks for the lower limit, zero for the upper; the struct is filled
            // only when lParam points to one.
            return wParam ? m_model.Min() : m_model.Max();
        case PBM_SETPOS:
            return Redrawn(m_model.SetPosition(static_cast<int>(wParam)));
        case PBM_GETPOS:
            return m_model.Position();
        case PBM_DELTAPOS:
            return Redrawn(m_model.DeltaPosition(static_cast<int>(wParam)));
        case PBM_SETSTEP:
            // The step does not show in the bar, so no repaint is asked for.
            return m_model.SetStep(static_cast<int>(wParam));
        case PBM_STEPIT:
            return Redrawn(m_model.StepIt());
        case PBM_SETBARCOLOR:
            return static_cast<LRESULT>(std::exchange(m_barColor, static_cast<COLORREF>(lParam)));
        case PBM_SETBKCOLOR:
            return static_cast<LRESULT>(std::exchange(m_backColor, static_cast<COLORREF>(lParam)));
        case WM_PAINT:
            Paint();
            return 0;
        default:
            return DefWindowProcW(m_hwnd, message, wParam, lParam);
        }
    }

private:
    static constexpr COLORREF kDefaultColor = CLR_DEFAULT;

    // The done part of the range filled with the bar colour, from the left (or the bottom).
    void Paint()
    {
        ControlCanvas canvas(m_hwnd, 0, COLOR_BTNTEXT, COLOR_BTNFACE, m_backColor == kDefaultColor);
        RECT client = canvas.client();
        // A chosen background is filled before the bar, which would otherwise be covered by it.
        if (m_backColor != kDefaultColor)
            canvas.Fill(client, m_backColor);
        // At least 1, so that an empty range does not divide by zero; `done` is then 0 and the bar
        // is empty.
        long long span = std::max(m_model.Max() - m_model.Min(), 1);
        long long done = m_model.Position() - m_model.Min();
        RECT bar = client;
        // The style is read at each paint. With a range of 0 to 100 and position 25, a client 200
        // wide gets a bar of 200 * 25 / 100 = 50 pixels.
        if (GetWindowLongPtrW(m_hwnd, GWL_STYLE) & PBS_VERTICAL)
            bar.top = bar.bottom - static_cast<LONG>((bar.bottom - bar.top) * done / span);
        else
            bar.right = bar.left + static_cast<LONG>((bar.right - bar.left) * done / span);
        canvas.Fill(bar, m_barColor == kDefaultColor ? GetSysColor(COLOR_HIGHLIGHT) : m_barColor);
    }

    // The argument is evaluated before the call, so the model has already changed when the window
    // is invalidated. The model's answer passes through as the message result.
    LRESULT Redrawn(LRESULT result)
    {
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return result;
    }

    HWND m_hwnd;
    ProgressModel m_model;
    COLORREF m_barColor { kDefaultColor };
    COLORREF m_backColor { kDefaultColor };
};

} // namespace

WNDPROC ProgressWindowProc() { return &ControlWindowProc<ProgressWindow>; }

} // namespace morvel
