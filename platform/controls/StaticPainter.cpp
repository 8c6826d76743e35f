/*
 * Paints a static control according to the SS_TYPEMASK part of its style. Bitmaps are handled
 * first; other kinds are looked up in kKinds, where a fill colour of 0 or more means a plain
 * rectangle and -1 means text. A kind missing from the table returns false before any canvas is
 * made, leaving the caller to handle the message.
 */
#include "controls/StaticPainter.h"

#include "controls/ControlCanvas.h"
#include "controls/ControlDefs.h"

namespace morvel {

namespace {

struct StaticKind {
    DWORD type;
    UINT format;   // text kinds
    int fillColor; // rectangle kinds: a system colour, -1 for text
};

constexpr StaticKind kKinds[] = {
    { SS_LEFT, DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS, -1 },
    { SS_CENTER, DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS, -1 },
    { SS_RIGHT, DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS, -1 },
    { SS_SIMPLE, DT_LEFT | DT_SINGLELINE, -1 },
    { SS_LEFTNOWORDWRAP, DT_LEFT | DT_SINGLELINE | DT_EXPANDTABS, -1 },
    { SS_BLACKRECT, 0, COLOR_WINDOWFRAME },
    { SS_GRAYRECT, 0, COLOR_BTNSHADOW },
    { SS_WHITERECT, 0, COLOR_WINDOW },
};

} // namespace

bool PaintStatic(HWND control)
{
    auto style = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE));
    if ((style & SS_TYPEMASK) == SS_BITMAP) {
        // The image at the top-left corner in its own size, over the background.
        ControlCanvas canvas(control, WM_CTLCOLORSTATIC, COLOR_WINDOWTEXT, COLOR_BTNFACE);
        auto bitmap = reinterpret_cast<HBITMAP>(SendMessageW(control, STM_GETIMAGE, IMAGE_BITMAP, 0));
        BITMAP info {};
        // Without a bitmap, or with a handle GetObjectW cannot describe as one, only the canvas
        // background is left.
        if (bitmap && GetObjectW(bitmap, sizeof info, &info)) {
            HDC memory = CreateCompatibleDC(canvas.dc());
            HGDIOBJ old = SelectObject(memory, bitmap);
            BitBlt(canvas.dc(), 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
            // The bitmap must leave the memory DC before that is deleted; it is not deleted
            // itself, as the control still holds it.
            SelectObject(memory, old);
            DeleteDC(memory);
        }
        return true;
    }
    // The type is a number, not a set of flags, so it is compared whole: SS_ICON is 3 and would
    // pass bit tests for both SS_CENTER (1) and SS_RIGHT (2).
    const StaticKind* kind = nullptr;
    for (const StaticKind& k : kKinds)
        if (k.type == (style & SS_TYPEMASK))
            kind = &k;
    if (!kind)
        return false;

    if (kind->fillColor >= 0) {
        ControlCanvas canvas(control, 0, COLOR_WINDOWTEXT, kind->fillColor);
        return true;
    }
    ControlCanvas canvas(control, WM_CTLCOLORSTATIC, COLOR_WINDOWTEXT, COLOR_BTNFACE);
    UINT format = kind->format;
    if (style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    // DT_VCENTER works only together with DT_SINGLELINE, so word wrapping has to go.
    if (style & SS_CENTERIMAGE)
        format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    if (style & SS_ENDELLIPSIS)
        format |= DT_END_ELLIPSIS;
    canvas.Text(WindowTextOf(control), canvas.client(), format);
    return true;
}

} // namespace morvel
