// The "Static" window class: text, frames and images. Without SS_NOTIFY a static is
// transparent to the mouse, so clicks reach whatever lies below it.
#include "controls/ControlDefs.h"
#include "controls/ControlWindow.h"
#include "controls/DialogDefs.h"
#include "controls/StandardControls.h"
#include "controls/StaticPainter.h"

#include <utility>

namespace morvel {

namespace {

// Holds just the image handle; the text stays with DefWindowProcW. PaintStatic fetches the image
// by sending STM_GETIMAGE back to this window.
class StaticWindow {
public:
    StaticWindow(HWND hwnd, const CREATESTRUCTW&) : m_hwnd(hwnd) { }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam)
    {
        // Read for every message, so a change of SS_NOTIFY takes effect at once.
        bool notify = (GetWindowLongPtrW(m_hwnd, GWL_STYLE) & SS_NOTIFY) != 0;
        switch (message) {
        case WM_NCHITTEST:
            return notify ? HTCLIENT : HTTRANSPARENT;
        case WM_LBUTTONDOWN:
            if (notify)
                NotifyParent(m_hwnd, STN_CLICKED);
            return 0;
        case WM_LBUTTONDBLCLK:
            if (notify)
                NotifyParent(m_hwnd, STN_DBLCLK);
            return 0;
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        case WM_SETTEXT: {
            // The default handling stores the new text first; the repaint then erases the
            // background so that no old text shows through.
            const LRESULT result = DefWindowProcW(m_hwnd, message, wParam, lParam);
            InvalidateRect(m_hwnd, nullptr, TRUE);
            return result;
        }
        case WM_PAINT:
            // Kinds that PaintStatic declines go to the default handling, which also validates the
            // window.
            return PaintStatic(m_hwnd) ? 0 : DefWindowProcW(m_hwnd, message, wParam, lParam);
        case STM_SETIMAGE:
        case STM_SETICON: {
            // STM_SETICON carries the handle in wParam, STM_SETIMAGE in lParam. Both share one
            // slot, so an icon replaces a bitmap; the previous handle goes back to the sender and
            // is not deleted here.
            HANDLE previous = std::exchange(m_image, reinterpret_cast<HANDLE>(message == STM_SETICON ? wParam : lParam));
            InvalidateRect(m_hwnd, nullptr, TRUE);
            return reinterpret_cast<LRESULT>(previous);
        }
        case STM_GETIMAGE:
        case STM_GETICON:
            return reinterpret_cast<LRESULT>(m_image);
        default:
            return DefWindowProcW(m_hwnd, message, wParam, lParam);
        }
    }

private:
    HWND m_hwnd;
    HANDLE m_image { nullptr };
};

} // namespace

WNDPROC StaticWindowProc() { return &ControlWindowProc<StaticWindow>; }

} // namespace morvel
