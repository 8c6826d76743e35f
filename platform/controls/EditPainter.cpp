#include "controls/EditPainter.h"

#include "controls/ControlCanvas.h"
#include "controls/ControlDefs.h"

namespace morvel {

namespace {
constexpr int kTextMargin = 2;
}

void PaintEdit(HWND edit, const EditModel& model)
{
    auto style = static_cast<DWORD>(GetWindowLongPtrW(edit, GWL_STYLE));
    bool enabled = IsWindowEnabled(edit);
    bool greyed = model.ReadOnly() || !enabled;
    ControlCanvas canvas(edit, greyed ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT,
        greyed ? COLOR_BTNFACE : COLOR_WINDOW);
    std::wstring shown = model.PasswordChar() ? std::wstring(model.Text().size(), model.PasswordChar()) : model.Text();
    const RECT& client = canvas.client();
    RECT text { client.left + kTextMargin, client.top + kTextMargin, client.right - kTextMargin, client.bottom - kTextMargin };
    UINT align = (style & ES_CENTER) ? DT_CENTER : (style & ES_RIGHT) ? DT_RIGHT : DT_LEFT;
    UINT lines = (style & ES_MULTILINE) ? DT_WORDBREAK | DT_EXPANDTABS : DT_SINGLELINE | DT_VCENTER;
    canvas.Text(shown, text, align | lines | DT_NOPREFIX);
}

} // namespace morvel
