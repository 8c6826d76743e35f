// The "ScrollBar" window class: a scroll bar control that answers its range and position
// messages from its model, paints itself and reports presses to its parent.
#include "controls/ControlDefs.h"
#include "controls/ControlWindow.h"
#include "controls/RangeModels.h"
#include "controls/ScrollBarPainter.h"
#include "controls/ScrollBarTracking.h"
#include "controls/StandardControls.h"

namespace morvel {

namespace {

// Its model is where a control's range and position live: SetScrollInfo and GetScrollInfo with
// SB_CTL arrive here as SBM_ messages, and painting reads the model back the same way through
// LayOutScrollBarOf.
class ScrollBarWindow {
public:
    ScrollBarWindow(HWND hwnd, const CREATESTRUCTW&) : m_hwnd(hwnd) { }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case SBM_SETPOS:
            return Redrawn(m_model.SetPosition(static_cast<int>(wParam)), lParam);
        case SBM_GETPOS:
            return m_model.Position();
        case SBM_SETRANGE:
        case SBM_SETRANGEREDRAW: {
            // Both range messages answer with the position from before the change, so it is read
            // first.
            int previous = m_model.Position();
            m_model.SetRange(static_cast<int>(wParam), static_cast<int>(lParam));
            return Redrawn(previous, message == SBM_SETRANGEREDRAW);
        }
        case SBM_GETRANGE:
            // Either pointer may be null when the caller wants just one end of the range.
            if (wParam)
                *reinterpret_cast<int*>(wParam) = m_model.Min();
            if (lParam)
                *reinterpret_cast<int*>(lParam) = m_model.Max();
            return 0;
        case SBM_SETSCROLLINFO:
            // Here wParam is the redraw flag and lParam the structure; a null structure changes
            // nothing and answers 0.
            return lParam ? Redrawn(m_model.SetInfo(*reinterpret_cast<const SCROLLINFO*>(lParam)), wParam) : 0;
        case SBM_GETSCROLLINFO:
            if (!lParam)
                return FALSE;
            m_model.GetInfo(*reinterpret_cast<SCROLLINFO*>(lParam));
            return TRUE;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(m_hwnd, &ps);
            // The shared layout puts a dragged thumb where the pointer holds it, not where the
            // model's position would.
            if (auto layout = LayOutScrollBarOf({ m_hwnd, SB_CTL }))
                PaintScrollBar(hdc, *layout, PressedScrollPart({ m_hwnd, SB_CTL }), IsWindowEnabled(m_hwnd) != FALSE);
            EndPaint(m_hwnd, &ps);
            return 0;
        }
        case WM_LBUTTONDOWN:
        // The class has CS_DBLCLKS, so the second of two quick clicks comes as a double click;
        // handling it as a press keeps rapid clicking on an arrow scrolling every time.
        case WM_LBUTTONDBLCLK: {
            POINT screen { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) };
            ClientToScreen(m_hwnd, &screen);
            BeginScrollBarTracking({ m_hwnd, SB_CTL }, screen);
            return 0;
        }
        // Claims the background as erased: painting fills the whole track itself, and a separate
        // erase would flicker.
        case WM_ERASEBKGND:
            return 1;
        default:
            return DefWindowProcW(m_hwnd, message, wParam, lParam);
        }
    }

private:
    // Passes the message's answer through unchanged; the repaint waits for the next WM_PAINT.
    LRESULT Redrawn(int result, WPARAM redraw)
    {
        if (redraw)
            InvalidateRect(m_hwnd, nullptr, FALSE);
        return result;
    }

    HWND m_hwnd;
    ScrollModel m_model;
};

} // namespace

WNDPROC ScrollBarWindowProc() { return &ControlWindowProc<ScrollBarWindow>; }

} // namespace morvel
