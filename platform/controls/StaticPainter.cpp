#include "controls/StaticPainter.h"

#include "controls/ControlDefs.h"
#include "controls/ControlWindow.h"
#include "gdi/Gdi.h"

#include <string>

namespace morvel {

namespace {

struct StaticKind {
    DWORD type;
    UINT format;     // text kinds
    int fillColor;   // rectangle kinds: a system colour, -1 for text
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

void FillWith(HDC dc, const RECT& rect, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

} // namespace

bool PaintStatic(HWND control)
{
    auto style = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE));
    const StaticKind* kind = nullptr;
    for (const StaticKind& k : kKinds)
        if (k.type == (style & SS_TYPEMASK))
            kind = &k;
    if (!kind)
        return false;

    PAINTSTRUCT ps {};
    HDC dc = BeginPaint(control, &ps);
    RECT client {};
    GetClientRect(control, &client);
    if (kind->fillColor >= 0) {
        FillWith(dc, client, GetSysColor(kind->fillColor));
        EndPaint(control, &ps);
        return true;
    }

    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    HWND parent = GetParent(control);
    auto brush = parent ? reinterpret_cast<HBRUSH>(SendMessageW(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control))) : nullptr;
    if (brush)
        FillRect(dc, &client, brush);
    else
        FillWith(dc, client, GetSysColor(COLOR_BTNFACE));

    auto font = static_cast<HFONT>(GetPropW(control, kControlFontProperty));
    HGDIOBJ oldFont = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    UINT format = kind->format;
    if (style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    if (style & SS_CENTERIMAGE)
        format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    if (style & SS_ENDELLIPSIS)
        format |= DT_END_ELLIPSIS;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &client, format);
    SelectObject(dc, oldFont);
    EndPaint(control, &ps);
    return true;
}

} // namespace morvel
