/*
 * Paints a window's border, caption and client edge through its window DC, with the client area
 * clipped out first. The insets derived from the styles fix the geometry: the left one less the
 * client edge is the frame, and the top one also holds the caption. Painting runs from the outside
 * in, so caption and client edge land on top of the face-coloured fill.
 */
#include "gdi/NonClientFrame.h"

#include "gdi/GdiFunctions.h"
#include "gdi/WindowPainting.h"
#include "user/FrameMetrics.h"
#include "user/User.h"

#include <algorithm>

namespace morvel::gdi {

namespace {

void FillSolid(HDC hdc, const RECT& r, int sysColor)
{
    FillRect(hdc, &r, GetSysColorBrush(sysColor));
}

void DrawCaption(HDC hdc, HWND hwnd, RECT bar, bool small)
{
    bool active = GetActiveWindow() == hwnd || GetForegroundWindow() == hwnd;
    COLORREF from = GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    COLORREF to = GetSysColor(active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION);
    // Gradient vertices take 16-bit channels, so a colour byte moves to the high half: 0x80
    // becomes 0x8000.
    TRIVERTEX v[2] = { { bar.left, bar.top, static_cast<COLOR16>(GetRValue(from) << 8), static_cast<COLOR16>(GetGValue(from) << 8),
                           static_cast<COLOR16>(GetBValue(from) << 8), 0 },
        { bar.right, bar.bottom, static_cast<COLOR16>(GetRValue(to) << 8), static_cast<COLOR16>(GetGValue(to) << 8),
            static_cast<COLOR16>(GetBValue(to) << 8), 0 } };
    GRADIENT_RECT mesh { 0, 1 };
    GradientFill(hdc, v, 2, &mesh, 1, GRADIENT_FILL_RECT_H);

    wchar_t title[256] {};
    int length = GetWindowTextW(hwnd, title, 256);
    if (length <= 0)
        return;
    HFONT font = CreateFontW(small ? -11 : -12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"MS Shell Dlg");
    HGDIOBJ old = SelectObject(hdc, font);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    RECT text { bar.left + 4, bar.top, bar.right - 4, bar.bottom };
    DrawTextW(hdc, title, length, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    // The old font goes back first, because a font should not be deleted while it is selected into
    // a DC.
    SelectObject(hdc, old);
    DeleteObject(font);
}

} // namespace

void PaintNonClientFrame(HWND hwnd)
{
    auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
    RECT insets = FrameInsetsFor(style, exStyle, false);
    if (insets.left == 0 && insets.top == 0)
        return;
    RECT window {};
    GetWindowRect(hwnd, &window);
    int w = window.right - window.left;
    int h = window.bottom - window.top;
    HDC hdc = GetWindowDC(hwnd);
    if (!hdc)
        return;
    // The client area is the client's own to paint.
    ExcludeClipRect(hdc, insets.left, insets.top, w - insets.right, h - insets.bottom);

    // When both edge styles are set, WS_EX_CLIENTEDGE wins.
    int clientEdge = (exStyle & WS_EX_CLIENTEDGE) ? kEdge : (exStyle & WS_EX_STATICEDGE) ? kBorder : 0;
    int frame = insets.left - clientEdge;
    RECT outer { 0, 0, w, h };
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, and a plain border has one of them, so
    // both must be present.
    bool caption = (style & WS_CAPTION) == WS_CAPTION;
    if (frame == kBorder) {
        FrameRect(hdc, &outer, GetSysColorBrush(COLOR_WINDOWFRAME));
    } else if (frame > 0) {
        FillSolid(hdc, outer, COLOR_BTNFACE);
        DrawEdge(hdc, &outer, EDGE_RAISED, BF_RECT);
    }
    if (caption) {
        // One row stays free under the bar. A top inset of 24 with a frame of 3 and no client edge
        // gives height 20: the bar fills rows 3 to 22 and row 23 is left.
        int height = insets.top - frame - clientEdge - 1;
        DrawCaption(hdc, hwnd, { frame, frame, w - frame, frame + height }, (exStyle & WS_EX_TOOLWINDOW) != 0);
    }
    if (clientEdge) {
        RECT edge { insets.left - clientEdge, insets.top - clientEdge, w - insets.right + clientEdge, h - insets.bottom + clientEdge };
        DrawEdge(hdc, &edge, clientEdge == kEdge ? EDGE_SUNKEN : BDR_SUNKENOUTER, BF_RECT);
    }
    ReleaseDC(hwnd, hdc);
}

} // namespace morvel::gdi
