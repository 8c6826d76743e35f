#include "user/SystemDrag.h"

namespace morvel {

namespace {

struct Drag {
    HWND hwnd { nullptr };
    LRESULT hit { HTNOWHERE };
    POINT start { 0, 0 };
    RECT startRect { 0, 0, 0, 0 };
};

Drag& Current()
{
    static Drag drag;
    return drag;
}

void End()
{
    HWND hwnd = Current().hwnd;
    Current() = Drag {};
    if (GetCapture() == hwnd)
        ReleaseCapture();
    SendMessageW(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

} // namespace

void SystemDrag::Begin(HWND hwnd, LRESULT hit)
{
    // Only a held left button drags: a stray message starts nothing.
    if (!IsWindow(hwnd) || !(GetKeyState(VK_LBUTTON) & 0x8000) || IsZoomed(hwnd))
        return;
    Drag& drag = Current();
    drag.hwnd = hwnd;
    drag.hit = hit;
    GetCursorPos(&drag.start);
    GetWindowRect(hwnd, &drag.startRect);
    SendMessageW(hwnd, WM_ENTERSIZEMOVE, 0, 0);
    SetCapture(hwnd);
}

void SystemDrag::Cancel(HWND hwnd)
{
    if (Current().hwnd == hwnd)
        End();
}

bool SystemDrag::Active()
{
    return Current().hwnd != nullptr;
}

void SystemDrag::Follow(const InputEvent& raw)
{
    Drag& drag = Current();
    if (!IsWindow(drag.hwnd)) {
        Current() = Drag {};
        return;
    }
    if (raw.kind == InputEvent::Kind::ButtonUp && raw.button == MouseButton::Left) {
        End();
        return;
    }
    if (raw.kind != InputEvent::Kind::Move)
        return;
    const int dx = raw.screen.x - drag.start.x;
    const int dy = raw.screen.y - drag.start.y;
    RECT rect = drag.startRect;
    WPARAM edge = 0;
    switch (drag.hit) {
    case HTCAPTION: OffsetRect(&rect, dx, dy); break;
    case HTLEFT: rect.left += dx; edge = WMSZ_LEFT; break;
    case HTRIGHT: rect.right += dx; edge = WMSZ_RIGHT; break;
    case HTTOP: rect.top += dy; edge = WMSZ_TOP; break;
    case HTBOTTOM: rect.bottom += dy; edge = WMSZ_BOTTOM; break;
    case HTTOPLEFT: rect.left += dx; rect.top += dy; edge = WMSZ_TOPLEFT; break;
    case HTTOPRIGHT: rect.right += dx; rect.top += dy; edge = WMSZ_TOPRIGHT; break;
    case HTBOTTOMLEFT: rect.left += dx; rect.bottom += dy; edge = WMSZ_BOTTOMLEFT; break;
    case HTBOTTOMRIGHT: rect.right += dx; rect.bottom += dy; edge = WMSZ_BOTTOMRIGHT; break;
    default: return;
    }
    // The window may correct the proposal in place.
    SendMessageW(drag.hwnd, drag.hit == HTCAPTION ? WM_MOVING : WM_SIZING, edge, reinterpret_cast<LPARAM>(&rect));
    if (drag.hit == HTCAPTION)
        SetWindowPos(drag.hwnd, nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    else
        SetWindowPos(drag.hwnd, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace morvel
