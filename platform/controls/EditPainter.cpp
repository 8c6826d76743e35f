/*
 * Draws the edit from the model and view state passed in, changing neither. PaintEdit picks the
 * colours and then the path: multiline text is wrapped by PaintLines, without selection or caret,
 * while PaintLine places a single line through EditLayout. ShownText feeds both, and the same
 * string must be used for measuring and drawing, or the selection and caret would drift from the
 * characters.
 */
#include "controls/EditPainter.h"

#include "controls/ControlCanvas.h"
#include "controls/ControlDefs.h"
#include "controls/EditLayout.h"

namespace morvel {

std::wstring ShownText(const EditModel& model)
{
    // The mask has the length of the text, so positions in the model hold for the shown string
    // too.
    return model.PasswordChar() ? std::wstring(model.Text().size(), model.PasswordChar()) : model.Text();
}

namespace {

void PaintLines(const ControlCanvas& canvas, const std::wstring& shown, UINT align)
{
    const RECT& client = canvas.client();
    RECT text { client.left + EditLayout::kMargin, client.top + EditLayout::kMargin, client.right - EditLayout::kMargin,
        client.bottom - EditLayout::kMargin };
    canvas.Text(shown, text, align | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
}

void PaintLine(HWND edit, const ControlCanvas& canvas, const EditModel& model, const EditView& view, bool showSelection)
{
    std::wstring shown = ShownText(model);
    EditLayout layout(edit, shown);
    const RECT& area = layout.TextArea();
    HDC dc = canvas.dc();
    // The saved state covers the clip region as well as the colours, so the RestoreDC below undoes
    // both clips at once.
    int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    int top = area.top + (area.bottom - area.top - layout.LineHeight()) / 2;
    int left = layout.XOf(0, view.scroll);
    RECT line { left, top, left + layout.TextWidth() + 1, top + layout.LineHeight() };
    canvas.Text(shown, line, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);

    auto [start, end] = model.Selection();
    if (showSelection && start != end) {
        RECT band { layout.XOf(start, view.scroll), top, layout.XOf(end, view.scroll), top + layout.LineHeight() };
        canvas.Fill(band, GetSysColor(COLOR_HIGHLIGHT));
        // The whole line is drawn again, clipped to the band, so the highlighted characters fall
        // exactly on those of the first pass.
        IntersectClipRect(dc, band.left, band.top, band.right, band.bottom);
        COLORREF oldText = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        int oldMode = SetBkMode(dc, TRANSPARENT);
        canvas.Text(shown, line, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        SetBkMode(dc, oldMode);
        SetTextColor(dc, oldText);
    }
    RestoreDC(dc, saved);

    if (view.focused && view.caretVisible) {
        int x = layout.XOf(model.Caret(), view.scroll);
        // Drawn after RestoreDC because the caret may stand a pixel outside the text area: text
        // exactly as wide as the area puts its end caret at area.right.
        if (x >= area.left - 1 && x < area.right + 1)
            canvas.Fill({ x, top, x + 1, top + layout.LineHeight() }, GetTextColor(dc));
    }
}

} // namespace

void PaintEdit(HWND edit, const EditModel& model, const EditView& view)
{
    auto style = static_cast<DWORD>(GetWindowLongPtrW(edit, GWL_STYLE));
    bool enabled = IsWindowEnabled(edit);
    // Read-only and disabled share the grey background, but read-only text keeps the normal text
    // colour as its default.
    bool greyed = model.ReadOnly() || !enabled;
    ControlCanvas canvas(edit, greyed ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT,
        greyed ? COLOR_BTNFACE : COLOR_WINDOW);
    // Whatever colour the parent chose, disabled text is grey.
    if (!enabled)
        SetTextColor(canvas.dc(), GetSysColor(COLOR_GRAYTEXT));
    if (style & ES_MULTILINE) {
        UINT align = (style & ES_CENTER) ? DT_CENTER : (style & ES_RIGHT) ? DT_RIGHT : DT_LEFT;
        PaintLines(canvas, ShownText(model), align);
        return;
    }
    PaintLine(edit, canvas, model, view, enabled && (view.focused || (style & ES_NOHIDESEL)));
}

} // namespace morvel
