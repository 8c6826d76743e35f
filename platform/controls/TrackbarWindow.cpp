// The "msctls_trackbar32" window class: a track bar that answers its range and position messages
// from its model. Keyboard stepping reports to the parent with WM_HSCROLL or WM_VSCROLL, as the
// control does.
#include "controls/ControlCanvas.h"
#include "controls/ControlDefs.h"
#include "controls/ControlWindow.h"
#include "controls/DialogDefs.h"
#include "controls/RangeModels.h"
#include "controls/StandardControls.h"
#include "user/VirtualKeys.h"

#include <algorithm>

namespace morvel {

namespace {

// Keeps range, position and step sizes in the model and turns keys and mouse into new positions.
// User input is reported to the parent, while positions set by message only redraw, so a parent
// may set one from its own scroll handler without starting a loop.
class TrackbarWindow {
public:
    TrackbarWindow(HWND hwnd, const CREATESTRUCTW&) : m_hwnd(hwnd) { }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case TBM_GETPOS:
            return m_model.Position();
        case TBM_SETPOS:
            m_model.SetPosition(static_cast<int>(lParam));
            return Redrawn(0, wParam);
        case TBM_GETRANGEMIN:
            return m_model.Min();
        case TBM_GETRANGEMAX:
            return m_model.Max();
        case TBM_SETRANGE:
            // Both ends are packed as signed 16-bit words: 0xFFF6 in the low word is a minimum of
            // -10. Without the casts it would read as 65526.
            m_model.SetRange(static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)));
            return Redrawn(0, wParam);
        case TBM_SETRANGEMIN:
            m_model.SetMin(static_cast<int>(lParam));
            return Redrawn(0, wParam);
        case TBM_SETRANGEMAX:
            m_model.SetMax(static_cast<int>(lParam));
            return Redrawn(0, wParam);
        case TBM_SETPAGESIZE:
            return m_model.SetPageSize(static_cast<int>(lParam));
        case TBM_GETPAGESIZE:
            return m_model.PageSize();
        case TBM_SETLINESIZE:
            return m_model.SetLineSize(static_cast<int>(lParam));
        case TBM_GETLINESIZE:
            return m_model.LineSize();
        case TBM_SETTICFREQ:
            return 0;
        case WM_KEYDOWN:
            // Keys without a step go on to the default handling.
            return KeyDown(static_cast<UINT>(wParam)) ? 0 : DefWindowProcW(m_hwnd, message, wParam, lParam);
        case WM_LBUTTONDOWN:
            // A click takes the focus so that the arrow keys work afterwards.
            if (GetFocus() != m_hwnd)
                SetFocus(m_hwnd);
            Press(Along(lParam));
            return 0;
        case WM_MOUSEMOVE:
            if (m_dragging)
                Drag(Along(lParam));
            return 0;
        case WM_LBUTTONUP:
            if (m_dragging)
                Release();
            return 0;
        case WM_CAPTURECHANGED:
            // Another window took the capture, so the drag ends where it is, without reports.
            // ReleaseCapture in Release leads here as well, with the flag already false.
            m_dragging = false;
            return 0;
        case WM_GETDLGCODE:
            // In a dialog the arrow keys would otherwise move the focus between controls.
            return DLGC_WANTARROWS;
        case WM_PAINT:
            Paint();
            return 0;
        default:
            return DefWindowProcW(m_hwnd, message, wParam, lParam);
        }
    }

private:
    // The thumb's size in pixels along the track.
    static constexpr int kThumbLength = 11;

    bool Vertical() const { return (GetWindowLongPtrW(m_hwnd, GWL_STYLE) & TBS_VERT) != 0; }
    int Along(LPARAM point) const { return Vertical() ? GET_Y_LPARAM(point) : GET_X_LPARAM(point); }
    // The distance the thumb's start can move: a bar 211 pixels long leaves 200. It is at least 1
    // because PositionAt divides by it.
    int Travel() const
    {
        RECT client;
        GetClientRect(m_hwnd, &client);
        int length = Vertical() ? client.bottom - client.top : client.right - client.left;
        return std::max(length - kThumbLength, 1);
    }
    int ThumbStart() const
    {
        // At least 1, so an empty range does not divide by zero. For 0 to 100 at position 25 and a
        // travel of 200 the thumb starts at pixel 50.
        int span = std::max(m_model.Max() - m_model.Min(), 1);
        return (m_model.Position() - m_model.Min()) * Travel() / span;
    }
    // The reverse of ThumbStart. Half the thumb is taken off so that its middle follows the
    // pointer: pixel 55 with a travel of 200 and a range of 0 to 100 gives (55 - 5) * 100 / 200 =
    // 25. Clamp catches points beyond the ends.
    int PositionAt(int along) const
    {
        int span = m_model.Max() - m_model.Min();
        return m_model.Clamp(m_model.Min() + (along - kThumbLength / 2) * span / Travel());
    }

    // A press on the thumb starts a drag; a press beside it pages toward the press.
    void Press(int along)
    {
        int thumb = ThumbStart();
        if (along >= thumb && along < thumb + kThumbLength) {
            m_dragging = true;
            // With the capture, moves and the button release arrive even when the pointer is
            // outside the bar.
            SetCapture(m_hwnd);
            return;
        }
        UINT code = along < thumb ? TB_PAGEUP : TB_PAGEDOWN;
        // Set before reporting, so a parent that asks for the position in its handler gets the new
        // one.
        m_model.SetPosition(Target(code));
        InvalidateRect(m_hwnd, nullptr, FALSE);
        Report(code);
        Report(TB_ENDTRACK);
    }

    void Drag(int along)
    {
        int pos = PositionAt(along);
        // Many pixels can map to one position; the parent hears of changes, not of each mouse
        // move.
        if (pos == m_model.Position())
            return;
        m_model.SetPosition(pos);
        InvalidateRect(m_hwnd, nullptr, FALSE);
        Report(TB_THUMBTRACK);
    }

    // The end of a drag: the final position, the end of tracking, and the release notification.
    void Release()
    {
        // Cleared before the capture is released, since that sends WM_CAPTURECHANGED to this
        // window at once.
        m_dragging = false;
        // Leaves the capture alone if another window holds it by now.
        if (GetCapture() == m_hwnd)
            ReleaseCapture();
        Report(TB_THUMBPOSITION);
        Report(TB_ENDTRACK);
        if (HWND parent = GetParent(m_hwnd)) {
            NMHDR header { m_hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(m_hwnd)), NM_RELEASEDCAPTURE };
            SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
        }
    }

    // A sunken channel across the middle and a raised thumb at the position.
    void Paint()
    {
        ControlCanvas canvas(m_hwnd, WM_CTLCOLORSTATIC, COLOR_BTNTEXT, COLOR_BTNFACE);
        RECT client = canvas.client();
        bool vertical = (GetWindowLongPtrW(m_hwnd, GWL_STYLE) & TBS_VERT) != 0;
        int length = vertical ? client.bottom - client.top : client.right - client.left;
        int across = vertical ? client.right - client.left : client.bottom - client.top;
        int span = std::max(m_model.Max() - m_model.Min(), 1);
        // Zero is fine here because travel is multiplied, not divided by; on a bar shorter than
        // the thumb, the thumb stays at the start.
        int travel = std::max(length - kThumbLength, 0);
        int at = (m_model.Position() - m_model.Min()) * travel / span;
        // Begins and ends half a thumb in, so the thumb's middle meets the channel's ends at the
        // minimum and maximum.
        RECT channel = vertical ? RECT { across / 2 - 2, kThumbLength / 2, across / 2 + 2, length - kThumbLength / 2 }
                                : RECT { kThumbLength / 2, across / 2 - 2, length - kThumbLength / 2, across / 2 + 2 };
        DrawEdge(canvas.dc(), &channel, EDGE_SUNKEN, BF_RECT);
        RECT thumb = vertical ? RECT { 2, at, across - 2, at + kThumbLength } : RECT { at, 2, at + kThumbLength, across - 2 };
        // Drawn after the channel, so the fill hides the part of it behind the thumb.
        canvas.Fill(thumb, GetSysColor(COLOR_BTNFACE));
        DrawEdge(canvas.dc(), &thumb, EDGE_RAISED, BF_RECT);
    }

    struct KeyStep {
        UINT key;
        UINT code;
    };

    // Answers whether the key is one of the track bar's. A key that cannot move further, such as
    // VK_RIGHT at the maximum, sends TB_ENDTRACK alone and still counts as handled.
    bool KeyDown(UINT key)
    {
        static constexpr KeyStep steps[] = {
            { VK_LEFT, TB_LINEUP }, { VK_UP, TB_LINEUP }, { VK_RIGHT, TB_LINEDOWN }, { VK_DOWN, TB_LINEDOWN },
            { VK_PRIOR, TB_PAGEUP }, { VK_NEXT, TB_PAGEDOWN }, { VK_HOME, TB_TOP }, { VK_END, TB_BOTTOM },
        };
        for (const KeyStep& step : steps) {
            if (step.key != key)
                continue;
            int target = Target(step.code);
            if (target != m_model.Position()) {
                m_model.SetPosition(target);
                InvalidateRect(m_hwnd, nullptr, FALSE);
                Report(step.code);
            }
            Report(TB_ENDTRACK);
            return true;
        }
        return false;
    }

    // Works out where a code leads without moving there. Up means toward the minimum: from 50 with
    // a page size of 20, TB_PAGEUP gives 30 and TB_PAGEDOWN 70.
    int Target(UINT code) const
    {
        int pos = m_model.Position();
        switch (code) {
        case TB_LINEUP: return m_model.Clamp(pos - m_model.LineSize());
        case TB_LINEDOWN: return m_model.Clamp(pos + m_model.LineSize());
        case TB_PAGEUP: return m_model.Clamp(pos - m_model.PageSize());
        case TB_PAGEDOWN: return m_model.Clamp(pos + m_model.PageSize());
        case TB_TOP: return m_model.Min();
        case TB_BOTTOM: return m_model.Max();
        default: return pos;
        }
    }

    void Report(UINT code)
    {
        HWND parent = GetParent(m_hwnd);
        // The position travels with the two thumb codes; for the others the high word is 0 and the
        // parent asks with TBM_GETPOS. That message also gives the full value, as the word holds
        // 16 bits.
        WORD pos = code == TB_THUMBTRACK || code == TB_THUMBPOSITION ? static_cast<WORD>(m_model.Position()) : 0;
        if (parent)
            SendMessageW(parent, Vertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, pos), reinterpret_cast<LPARAM>(m_hwnd));
    }

    // For messages whose wParam says whether to redraw; a caller making several changes can pass 0
    // until the last.
    LRESULT Redrawn(LRESULT result, WPARAM redraw)
    {
        if (redraw)
            InvalidateRect(m_hwnd, nullptr, FALSE);
        return result;
    }

    HWND m_hwnd;
    TrackbarModel m_model;
    // True from a press on the thumb until the button is released or the capture is lost.
    bool m_dragging { false };
};

} // namespace

WNDPROC TrackbarWindowProc() { return &ControlWindowProc<TrackbarWindow>; }

} // namespace morvel
