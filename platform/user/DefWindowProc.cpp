// The default handling of every message a window procedure passes on.
#include "user/Backend.h"
#include "user/DragDrop.h"
#include "user/FrameMetrics.h"
#include "user/Icons.h"
#include "user/InputRouter.h"
#include "user/PaintSupport.h"
#include "user/ScreenChanges.h"
#include "user/SystemDrag.h"
#include "user/TrackLimits.h"
#include "user/UpdateRegions.h"
#include "user/WindowTable.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

namespace morvel {

namespace {

std::mutex g_hooksMutex;
// Built on first use, so a handler can be installed while other statics are still being
// constructed. Callers hold g_hooksMutex for as long as they use the map or an iterator into it.
std::map<UINT, DefaultMessageHandler>& Hooks()
{
    static std::map<UINT, DefaultMessageHandler> hooks;
    return hooks;
}

// Settles the client area first, then the resize edges, the caption and the scroll bars; what is
// left is plain border. The order matters because the areas overlap: the top edge of a resizable
// window lies within its caption and has to win there, or the window could not be sized from the
// top. A stale handle or a point outside the window gives HTNOWHERE.
LRESULT HitTestFrame(HWND hwnd, POINT screen)
{
    UserGuard guard(UserLock());
    Window* window = WindowTable::Find(hwnd);
    if (!window)
        return HTNOWHERE;
    const RECT rect = WindowRectOnScreen(*window);
    if (!PtInRect(&rect, screen))
        return HTNOWHERE;
    const POINT origin = ClientOriginOnScreen(*window);
    const RECT inParent = window->ClientRectInParent();
    // The size comes from the rectangle in the parent and the position from the screen origin, so
    // that everything compared here is in screen coordinates.
    const RECT client { origin.x, origin.y, origin.x + inParent.right - inParent.left, origin.y + inParent.bottom - inParent.top };
    if (PtInRect(&client, screen))
        return HTCLIENT;
    const RECT frame = FrameInsetsFor(window->style, window->exStyle, false);
    // The left inset serves as the edge width on all four sides, since the top inset also covers
    // the caption.
    const int edge = frame.left;
    if (window->style & WS_THICKFRAME) {
        const bool left = screen.x < rect.left + edge;
        const bool right = screen.x >= rect.right - edge;
        const bool top = screen.y < rect.top + edge;
        const bool bottom = screen.y >= rect.bottom - edge;
        static constexpr LRESULT kCodes[3][3] = {
            { HTTOPLEFT, HTTOP, HTTOPRIGHT },
            { HTLEFT, HTBORDER, HTRIGHT },
            { HTBOTTOMLEFT, HTBOTTOM, HTBOTTOMRIGHT },
        };
        // Top wins over bottom and left over right in a window too small to keep them apart. With
        // a window from (100,100) to (500,400) and an edge of 8, the point (103,396) gives row 2
        // and column 0, HTBOTTOMLEFT. The middle cell is never returned: it falls through to the
        // caption and scroll bar tests.
        const int row = top ? 0 : bottom ? 2 : 1;
        const int column = left ? 0 : right ? 2 : 1;
        if (row != 1 || column != 1)
            return kCodes[row][column];
    }
    if ((window->style & WS_CAPTION) == WS_CAPTION && screen.y < rect.top + frame.top)
        return HTCAPTION;
    if (window->style & WS_VSCROLL && screen.x >= client.right)
        return HTVSCROLL;
    if (window->style & WS_HSCROLL && screen.y >= client.bottom)
        return HTHSCROLL;
    return HTBORDER;
}

LPCWSTR CursorForHit(LRESULT hit)
{
    switch (hit) {
    case HTLEFT: case HTRIGHT: return IDC_SIZEWE;
    case HTTOP: case HTBOTTOM: return IDC_SIZENS;
    case HTTOPLEFT: case HTBOTTOMRIGHT: return IDC_SIZENWSE;
    case HTTOPRIGHT: case HTBOTTOMLEFT: return IDC_SIZENESW;
    default: return IDC_ARROW;
    }
}

LRESULT OnSetCursor(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The cast restores the sign: HTERROR is -2 and travels as 0xFFFE, which would not match below
    // without it.
    const LRESULT hit = static_cast<SHORT>(LOWORD(lParam));
    // A parent gets the first say over its children's cursor.
    if (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD) {
        if (HWND parent = GetParent(hwnd); parent && SendMessageW(parent, WM_SETCURSOR, wParam, lParam))
            return TRUE;
    }
    if (hit == HTERROR) {
        const UINT mouse = HIWORD(lParam);
        // The high word names the mouse message behind this one, so a press beeps and a mere move
        // stays silent.
        if (mouse == WM_LBUTTONDOWN || mouse == WM_RBUTTONDOWN || mouse == WM_MBUTTONDOWN)
            MessageBeep(0);
        return FALSE;
    }
    if (hit == HTCLIENT) {
        // Without a class cursor the shape is left alone, and FALSE tells the sender that nothing
        // was set.
        if (auto cursor = reinterpret_cast<HCURSOR>(GetClassLongPtrW(hwnd, GCLP_HCURSOR))) {
            SetCursor(cursor);
            return TRUE;
        }
        return FALSE;
    }
    SetCursor(LoadCursorW(nullptr, CursorForHit(hit)));
    return TRUE;
}

// Edits the proposed size in place, which is how the limits reach the sender of
// WM_WINDOWPOSCHANGING. Children, and windows that are minimized or maximized, keep the size they
// were given.
void OnWindowPosChanging(HWND hwnd, WINDOWPOS& pos)
{
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    if ((pos.flags & SWP_NOSIZE) || (style & WS_CHILD) || (style & (WS_MINIMIZE | WS_MAXIMIZE)))
        return;
    if (!(style & WS_THICKFRAME) && (style & WS_CAPTION) != WS_CAPTION)
        return;
    // Resizable and captioned windows get to state their limits.
    const MINMAXINFO info = AskTrackLimits(hwnd);
    // With limits of 200 and 800, a requested width of 50 becomes 200 and one of 900 becomes 800.
    // std::clamp needs the minimum to be no greater than the maximum.
    pos.cx = std::clamp<int>(pos.cx, info.ptMinTrackSize.x, info.ptMaxTrackSize.x);
    pos.cy = std::clamp<int>(pos.cy, info.ptMinTrackSize.y, info.ptMaxTrackSize.y);
}

// Turns one finished position change into WM_MOVE and WM_SIZE. The window's values are copied
// under the lock, which is released before those messages run the window's procedure.
void OnWindowPosChanged(HWND hwnd, const WINDOWPOS& pos)
{
    RECT client {};
    RECT inParent {};
    DWORD style = 0;
    {
        UserGuard guard(UserLock());
        Window* window = WindowTable::Find(hwnd);
        if (!window)
            return;
        inParent = window->ClientRectInParent();
        style = window->style;
    }
    GetClientRect(hwnd, &client);
    // The position is that of the client area, in the parent's coordinates. Each half is cut to 16
    // bits, so -5 travels as 0xFFFB and the receiver has to read it back as signed.
    if (!(pos.flags & SWP_NOMOVE))
        SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(inParent.left), static_cast<WORD>(inParent.top)));
    if (!(pos.flags & SWP_NOSIZE)) {
        // Minimized wins when both style bits are set. The client rectangle starts at (0,0), so
        // its right and bottom are the width and height.
        const WPARAM kind = (style & WS_MINIMIZE) ? SIZE_MINIMIZED : (style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
        SendMessageW(hwnd, WM_SIZE, kind, MAKELPARAM(client.right, client.bottom));
    }
}

LRESULT OnSysCommand(HWND hwnd, WPARAM command, LPARAM lParam)
{
    // The low four bits are not part of the command and are masked off: 0xF012 counts as 0xF010,
    // SC_MOVE.
    switch (command & 0xFFF0) {
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); return 0;
    case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); return 0;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); return 0;
    case SC_CLOSE: SendMessageW(hwnd, WM_CLOSE, 0, 0); return 0;
    // A command names no part of the frame, so moving acts as a drag of the caption, and sizing as
    // one of the bottom right corner, which changes both width and height.
    case SC_MOVE: SystemDrag::Begin(hwnd, HTCAPTION); return 0;
    case SC_SIZE: SystemDrag::Begin(hwnd, HTBOTTOMRIGHT); return 0;
    default: return 0;
    }
}

} // namespace

// A message has one handler at a time: a new one replaces the old, and an empty one brings the
// built-in handling back.
void SetDefaultMessageHandler(UINT message, DefaultMessageHandler handler)
{
    std::lock_guard<std::mutex> guard(g_hooksMutex);
    if (handler)
        Hooks()[message] = std::move(handler);
    else
        Hooks().erase(message);
}

} // namespace morvel

using namespace morvel;

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    {
        // The handler is copied under the lock and called after its release, so it may install or
        // remove handlers itself; with the non-recursive mutex still held, that would deadlock. To
        // fall back on the standard behaviour it has to call BuiltInDefWindowProc, since
        // DefWindowProcW with the same message would lead straight back to it.
        DefaultMessageHandler hook;
        {
            std::lock_guard<std::mutex> guard(g_hooksMutex);
            auto it = Hooks().find(message);
            if (it != Hooks().end())
                hook = it->second;
        }
        if (hook)
            return hook(hwnd, message, wParam, lParam);
    }
    return BuiltInDefWindowProc(hwnd, message, wParam, lParam);
}

// Window data is read and changed under UserLock, while calls that send messages or notify the
// backend wait until the guard's scope has ended. A new case should keep to that.
LRESULT morvel::BuiltInDefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE:
        return TRUE;
    case WM_SETTEXT: {
        bool topLevel = false;
        {
            UserGuard guard(UserLock());
            Window* window = WindowTable::Find(hwnd);
            if (!window)
                return FALSE;
            const auto* text = reinterpret_cast<LPCWSTR>(lParam);
            // A null pointer clears the text.
            window->text = text ? text : L"";
            topLevel = !window->IsChild();
        }
        if (topLevel)
            Backend::Current().WindowTextChanged(hwnd);
        return TRUE;
    }
    case WM_GETTEXT: {
        UserGuard guard(UserLock());
        Window* window = WindowTable::Find(hwnd);
        auto* buffer = reinterpret_cast<LPWSTR>(lParam);
        if (!window || !buffer || wParam == 0)
            return 0;
        // wParam counts the terminator too: with room for 4, "Hello" is cut to "Hel" and the
        // answer is 3. Zero was turned away above, because subtracting 1 from it would wrap round.
        const size_t count = std::min(window->text.size(), static_cast<size_t>(wParam) - 1);
        std::wmemcpy(buffer, window->text.data(), count);
        buffer[count] = 0;
        return static_cast<LRESULT>(count);
    }
    case WM_GETTEXTLENGTH: {
        UserGuard guard(UserLock());
        Window* window = WindowTable::Find(hwnd);
        return window ? static_cast<LRESULT>(window->text.size()) : 0;
    }
    case WM_SETICON: {
        HICON previous = nullptr;
        bool topLevel = false;
        {
            UserGuard guard(UserLock());
            Window* window = WindowTable::Find(hwnd);
            if (!window)
                return 0;
            // Types other than ICON_BIG share the small slot. The old handle goes back to the
            // sender and is not destroyed here.
            HICON& slot = wParam == ICON_BIG ? window->bigIcon : window->smallIcon;
            previous = slot;
            slot = reinterpret_cast<HICON>(lParam);
            topLevel = !window->IsChild();
        }
        if (topLevel)
            Backend::Current().WindowIconChanged(hwnd);
        return reinterpret_cast<LRESULT>(previous);
    }
    case WM_GETICON: {
        UserGuard guard(UserLock());
        Window* window = WindowTable::Find(hwnd);
        if (!window)
            return 0;
        HICON icon = wParam == ICON_BIG ? window->bigIcon : window->smallIcon;
        // Only ICON_SMALL2 falls back on the big icon; ICON_SMALL reports an empty slot as null.
        if (!icon && wParam == ICON_SMALL2)
            icon = window->bigIcon;
        return reinterpret_cast<LRESULT>(icon);
    }
    case WM_NCHITTEST:
        // The macros read signed halves, which keeps points left of or above the primary monitor
        // negative.
        return HitTestFrame(hwnd, POINT { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) });
    case WM_SETCURSOR:
        return OnSetCursor(hwnd, wParam, lParam);
    case WM_MOUSEACTIVATE:
        // A non-zero answer from the parent decides; zero counts as no opinion and the window is
        // activated.
        if (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD) {
            if (HWND parent = GetParent(hwnd))
                if (LRESULT answer = SendMessageW(parent, WM_MOUSEACTIVATE, wParam, lParam))
                    return answer;
        }
        return MA_ACTIVATE;
    case WM_ACTIVATE:
        // The high word is set for a minimized window, which gets no focus.
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam))
            SetFocus(hwnd);
        return 0;
    case WM_NCACTIVATE:
        return TRUE;
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU:
        // Unhandled, these climb to the parent.
        if (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD)
            if (HWND parent = GetParent(hwnd))
                return SendMessageW(parent, message, wParam, lParam);
        return 0;
    case WM_FOREIGNDRAG:
        drag_drop::ServeForeignReports();
        return 0;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_PAINT:
        UpdateRegions::RunDefault(hwnd);
        return 0;
    case WM_WINDOWPOSCHANGING:
        if (lParam)
            OnWindowPosChanging(hwnd, *reinterpret_cast<WINDOWPOS*>(lParam));
        return 0;
    // WM_MOVE and WM_SIZE are sent from here, so a procedure that handles this message without
    // passing it on receives neither.
    case WM_WINDOWPOSCHANGED:
        if (lParam)
            OnWindowPosChanged(hwnd, *reinterpret_cast<const WINDOWPOS*>(lParam));
        return 0;
    case WM_SYSCOMMAND:
        return OnSysCommand(hwnd, wParam, lParam);
    case WM_NCLBUTTONDOWN:
        // The eight sizing codes are consecutive, HTLEFT (10) to HTBOTTOMRIGHT (17). HTBORDER (18)
        // lies just outside, so a fixed border starts no drag.
        if (wParam == HTCAPTION || (wParam >= HTLEFT && wParam <= HTBOTTOMRIGHT))
            SystemDrag::Begin(hwnd, static_cast<LRESULT>(wParam));
        return 0;
    case WM_NCLBUTTONDBLCLK:
        if (wParam == HTCAPTION && (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_MAXIMIZEBOX))
            ShowWindow(hwnd, IsZoomed(hwnd) ? SW_RESTORE : SW_MAXIMIZE);
        return 0;
    case WM_SHOWWINDOW:
        // Acts only when the owner is closing or opening; a plain ShowWindow sends 0 here.
        if (lParam == SW_PARENTCLOSING || lParam == SW_PARENTOPENING) {
            bool change = false;
            {
                UserGuard guard(UserLock());
                if (Window* window = WindowTable::Find(hwnd)) {
                    change = wParam ? window->hiddenWithOwner : window->IsVisible();
                    window->hiddenWithOwner = !wParam;
                }
            }
            if (change)
                SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE
                                                            | (wParam ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        }
        return 0;
    case WM_SETREDRAW: {
        // Redrawing off clears the visible bit without hiding anything; on sets it back. The
        // window is repainted when its owner invalidates it afterwards.
        UserGuard guard(UserLock());
        if (Window* window = WindowTable::Find(hwnd))
            window->style = wParam ? (window->style | WS_VISIBLE) : (window->style & ~WS_VISIBLE);
        return 0;
    }
    case WM_CANCELMODE:
        SystemDrag::Cancel(hwnd);
        if (GetCapture() == hwnd)
            ReleaseCapture();
        return 0;
    case WM_SYSKEYDOWN:
        // Alt+F4 closes the top-level window.
        if (wParam == VK_F4 && (lParam & (1 << 29)))
            if (HWND top = GetAncestor(hwnd, GA_ROOT))
                SendMessageW(top, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_ERASEBKGND:
    case WM_NCPAINT:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return 0;
    default:
        if (message == ScreenPlacedMessage())
            return OnScreenPlaced(hwnd);
        return 0;
    }
}
