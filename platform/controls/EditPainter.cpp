#include "controls/EditPainter.h"

#include "controls/ControlDefs.h"
#include "controls/ControlWindow.h"
#include "gdi/Gdi.h"

namespace morvel {

namespace {

constexpr int kTextMargin = 2;

} // namespace

void PaintEdit(HWND edit, const EditModel& model)
{
    PAINTSTRUCT ps {};
    HDC dc = BeginPaint(edit, &ps);
    RECT client {};
    GetClientRect(edit, &client);
    auto style = static_cast<DWORD>(GetWindowLongPtrW(edit, GWL_STYLE));
    bool greyed = model.ReadOnly() || !IsWindowEnabled(edit);
    COLORREF back = GetSysColor(greyed ? COLOR_BTNFACE : COLOR_WINDOW);
    SetTextColor(dc, GetSysColor(IsWindowEnabled(edit) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    SetBkColor(dc, back);
    HWND parent = GetParent(edit);
    UINT ask = greyed ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
    auto brush = parent ? reinterpret_cast<HBRUSH>(SendMessageW(parent, ask, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit))) : nullptr;
    if (brush) {
        FillRect(dc, &client, brush);
    } else {
        HBRUSH fill = CreateSolidBrush(back);
        FillRect(dc, &client, fill);
        DeleteObject(fill);
    }

    auto font = static_cast<HFONT>(GetPropW(edit, kControlFontProperty));
    HGDIOBJ oldFont = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    std::wstring shown = model.PasswordChar() ? std::wstring(model.Text().size(), model.PasswordChar()) : model.Text();
    RECT text { client.left + kTextMargin, client.top + kTextMargin, client.right - kTextMargin, client.bottom - kTextMargin };
    UINT align = (style & ES_CENTER) ? DT_CENTER : (style & ES_RIGHT) ? DT_RIGHT : DT_LEFT;
    UINT lines = (style & ES_MULTILINE) ? DT_WORDBREAK | DT_EXPANDTABS : DT_SINGLELINE | DT_VCENTER;
    DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &text, align | lines | DT_NOPREFIX);
    SelectObject(dc, oldFont);
    EndPaint(edit, &ps);
}

} // namespace morvel
