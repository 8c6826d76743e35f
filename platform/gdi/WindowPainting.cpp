// Window DCs and the window manager's default painting: WM_PAINT through BeginPaint and
// EndPaint, WM_ERASEBKGND with the class brush, WM_NCPAINT and WM_CTLCOLOR* in the system
// colours; and what the screen shows of layered windows, for the backends and hit testing.
#include "gdi/WindowPainting.h"

#include "gdi/DeviceContext.h"
#include "gdi/GdiFunctions.h"
#include "gdi/LayeredWindow.h"
#include "gdi/NonClientFrame.h"
#include "gdi/WindowDcSurface.h"
#include "user/BackingStore.h"
#include "user/PaintSupport.h"
#include "user/User.h"

#include <algorithm>

namespace gdi = morvel::gdi;

namespace {

// The screen's DC: there is no desktop to draw on here, but text can be measured and
// compatible bitmaps made in the screen's colour format.
HDC ScreenDC()
{
    auto dc = std::make_unique<gdi::DeviceContext>();
    // A one-pixel bitmap is enough here, as it only gives the context a colour format.
    dc->state().bitmap = std::make_shared<gdi::Bitmap>(1, 1);
    return gdi::RegisterDC(std::move(dc));
}

// A null window gives the screen context and an invalid handle gives null. Every successful call
// registers a new context, which stays registered until CloseWindowDC removes it.
HDC WindowDC(HWND hwnd, bool wholeWindow, std::optional<std::vector<RECT>> limit = std::nullopt)
{
    if (!hwnd)
        return ScreenDC();
    if (!IsWindow(hwnd))
        return nullptr;
    return gdi::RegisterDC(std::make_unique<gdi::DeviceContext>(std::make_unique<gdi::WindowDcSurface>(hwnd, wholeWindow, std::move(limit))));
}

// Ends a window DC and hands what it drew to the screen.
int CloseWindowDC(HDC hdc)
{
    // Unregistering hands ownership to this function, so closing the same handle again finds
    // nothing and returns 0.
    auto dc = gdi::UnregisterDC(hdc);
    if (!dc)
        return 0;
    // A memory context has no window to flush, so it has to be sorted out before its surface is
    // used.
    if (dc->isMemory())
        return 1;
    HWND hwnd = dc->surface()->window();
    // The window handle is read first because the surface goes away with the context, and the
    // context is destroyed before the flush so that drawing has ended by then.
    dc.reset();
    morvel::FlushBackingStore(hwnd);
    return 1;
}

LRESULT EraseWithClassBrush(HWND hwnd, UINT, WPARAM wParam, LPARAM)
{
    auto brush = reinterpret_cast<HBRUSH>(GetClassLongPtrW(hwnd, GCLP_HBRBACKGROUND));
    HDC hdc = reinterpret_cast<HDC>(wParam);
    // Returning 0 tells BeginPaint that nothing was erased, which it passes on to the application
    // in fErase.
    if (!brush || !hdc)
        return 0;
    RECT client {};
    GetClientRect(hwnd, &client);
    FillRect(hdc, &client, brush);
    return 1;
}

// Controls ask their parent for colours; without an answer they get the system's.
LRESULT DefaultControlColours(HWND, UINT message, WPARAM wParam, LPARAM)
{
    HDC hdc = reinterpret_cast<HDC>(wParam);
    bool window = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
    int back = window ? COLOR_WINDOW : COLOR_BTNFACE;
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hdc, GetSysColor(back));
    // The brush matches the background colour just set, so the cells behind opaque text blend into
    // the control.
    return reinterpret_cast<LRESULT>(GetSysColorBrush(back));
}

} // namespace

void gdi::InstallDefaultPainting()
{
    morvel::SetDefaultPaintHandler([](HWND hwnd) {
        PAINTSTRUCT ps;
        // The pair draws nothing itself, but BeginPaint takes the update region and sends
        // WM_ERASEBKGND, so an unhandled WM_PAINT still gets its background.
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
    });
    morvel::SetDefaultMessageHandler(WM_ERASEBKGND, EraseWithClassBrush);
    morvel::SetDefaultMessageHandler(WM_NCPAINT, [](HWND hwnd, UINT, WPARAM, LPARAM) -> LRESULT {
        gdi::PaintNonClientFrame(hwnd);
        return 0;
    });
    for (UINT message : { WM_CTLCOLORMSGBOX, WM_CTLCOLOREDIT, WM_CTLCOLORLISTBOX, WM_CTLCOLORBTN, WM_CTLCOLORDLG,
             WM_CTLCOLORSCROLLBAR, WM_CTLCOLORSTATIC })
        morvel::SetDefaultMessageHandler(message, DefaultControlColours);
    morvel::SetPresentFilter([](HWND top, uint32_t* pixels, size_t count) {
        // The look is fetched once for the whole run of pixels, which are then changed in place.
        gdi::LayeredLook look = gdi::LayeredLookOf(top);
        for (size_t i = 0; i < count; ++i)
            pixels[i] = gdi::PresentedPixel(pixels[i], look);
    });
    morvel::SetPassThroughTest(gdi::IsTransparentAt);
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps)
{
    if (!ps || !IsWindow(hwnd))
        return nullptr;
    morvel::UpdateRegion update = morvel::TakeUpdateRegion(hwnd);
    // The update rectangles become the drawing limit. With an empty list the limit still applies,
    // so the context is valid but can draw nothing.
    HDC hdc = WindowDC(hwnd, false, update.rects);
    *ps = {};
    ps->hdc = hdc;
    RECT bounds { 0, 0, 0, 0 };
    // UnionRect ignores empty rectangles, so starting from zeros does not pull in the origin:
    // {10,10,20,20} and {30,5,40,15} give {10,5,40,20}.
    for (const RECT& r : update.rects)
        UnionRect(&bounds, &bounds, &r);
    ps->rcPaint = bounds;
    ps->fErase = FALSE;
    // The context must exist before this message, as the handler draws through it and so under the
    // same update limit. A nonzero answer means the background is done and clears fErase.
    if (update.erase && hdc)
        ps->fErase = SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
    return hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* ps)
{
    if (!ps)
        return FALSE;
    // The window to flush comes from the context itself, so the window argument is not needed.
    CloseWindowDC(ps->hdc);
    return TRUE;
}

HDC GetDC(HWND hwnd) { return WindowDC(hwnd, false); }

HDC GetWindowDC(HWND hwnd) { return WindowDC(hwnd, true); }

int ReleaseDC(HWND, HDC hdc) { return CloseWindowDC(hdc); }

HWND WindowFromDC(HDC hdc)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    return dc && !dc->isMemory() ? dc->surface()->window() : nullptr;
}

int GetUpdateRgn(HWND hwnd, HRGN region, BOOL)
{
    auto target = gdi::Lookup<gdi::Region>(region);
    if (!target || !IsWindow(hwnd))
        return ERROR;
    // The region's old content is cleared first, so with no pending updates the caller gets an
    // empty region.
    target->setRect({ 0, 0, 0, 0 });
    for (const RECT& r : morvel::PeekUpdateRegion(hwnd).rects)
        target->addRect(r.left, r.top, r.right, r.bottom);
    return target->complexity();
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase)
{
    auto source = gdi::Lookup<gdi::Region>(region);
    // Without a region the whole client area is invalidated. An existing but empty region runs no
    // loop pass and invalidates nothing.
    if (!source)
        return InvalidateRect(hwnd, nullptr, erase);
    int n = cairo_region_num_rectangles(source->get());
    for (int i = 0; i < n; ++i) {
        cairo_rectangle_int_t c;
        cairo_region_get_rectangle(source->get(), i, &c);
        // Cairo stores a size where RECT stores edges: x 5 with width 10 becomes left 5, right 15.
        RECT r { c.x, c.y, c.x + c.width, c.y + c.height };
        InvalidateRect(hwnd, &r, erase);
    }
    return TRUE;
}
